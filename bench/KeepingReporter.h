// The measuring of every benchmark program: our code and its peer run in alternating paired
// rounds (ours then the peer, then the peer then ours, ...), and a compared figure is the median
// of the rounds' ratios. On a shared machine a slow spell then lands on both sides of a pair and
// moves one ratio of many, where the fastest repetition of each side, measured one side after
// the other, lets it decide the figure. Every paired run also measures the CPU time of the whole
// process (all its threads), the figure to compare where ours and the peer use different threads.
//
// A run that fails (SkipWithError, or a set-up that `Fail`s) ends the program with an error
// after the run; its ratio lines are left out rather than printed as 0.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Rounds of a comparison: odd, so that the median is one round's ratio.
constexpr int kRounds = 9;

// Which time a comparison's ratio takes.
enum class Measure {
  Wall,  // elapsed (or manual) time: both sides do the same work on the same threads
  Cpu,   // CPU time of the process, summed over its threads: where ours and the peer differ in threads
};

// One side's time of one round, in seconds per iteration, and its counters.
struct Sample {
  double wall = 0;
  double cpu = 0;
  std::map<std::string, double> counters;
};

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The rounds of one comparison.
struct PairRounds {
  std::string peerName;
  Measure measure = Measure::Wall;
  int rounds = kRounds;
  std::vector<Sample> ours, peer;  // by round; missing rounds stay zero
  std::vector<bool> oursDone, peerDone;

  bool Complete() const {
    return std::count(oursDone.begin(), oursDone.end(), true) == rounds &&
           std::count(peerDone.begin(), peerDone.end(), true) == rounds;
  }
  // Median of ours over the peer, round by round, by a figure of a sample.
  template <class Figure>
  std::optional<double> MedianRatio(Figure figure) const {
    std::vector<double> r;
    for (int i = 0; i < rounds; ++i) {
      if (!oursDone[i] || !peerDone[i]) continue;
      const double a = figure(ours[i]), b = figure(peer[i]);
      if (!(a > 0) || !(b > 0) || !std::isfinite(a / b)) return std::nullopt;
      r.push_back(a / b);
    }
    if (r.empty()) return std::nullopt;
    return Median(r);
  }
  std::optional<double> Ratio(Measure m) const {
    return MedianRatio([m](const Sample& s) { return m == Measure::Cpu ? s.cpu : s.wall; });
  }
  std::optional<double> Ratio() const { return Ratio(measure); }
  // Median over the rounds of one side's time.
  double Time(bool ofOurs, Measure m) const {
    std::vector<double> v;
    const auto& side = ofOurs ? ours : peer;
    const auto& done = ofOurs ? oursDone : peerDone;
    for (int i = 0; i < rounds; ++i)
      if (done[i]) v.push_back(m == Measure::Cpu ? side[i].cpu : side[i].wall);
    return Median(v);
  }
};

// Every comparison registered in the program, and the registered names of their rounds.
struct Registry {
  struct Round {
    std::string comparison;
    bool ours;
    int round;
  };
  std::map<std::string, Round> rounds;  // by registered name
  std::map<std::string, PairRounds> comparisons;
  std::vector<std::string> errors;

  static Registry& Get() {
    static Registry r;
    return r;
  }
};

// Ends the program with an error after the run (a set-up that failed outside a benchmark).
inline void Fail(const std::string& what) {
  std::fprintf(stderr, "bench: %s\n", what.c_str());
  Registry::Get().errors.push_back(what);
}

using Configure = std::function<void(benchmark::internal::Benchmark*)>;

// The process's CPU time by default: all threads summed, and on a shared machine it leaves out
// the time a side spent preempted. Elapsed time where waiting is part of the work (disk, sleeps,
// manual times of latency).
struct CompareOptions {
  Measure measure = Measure::Cpu;
  int rounds = kRounds;
  double minTime = 0.05;  // seconds per side and round; 0 where `configure` fixes the iterations
};

// Registers the comparison `name`: `ours` ("name/ours") and `peer` ("name/<peerName>") in
// alternating rounds, each round a benchmark of its own; `configure` is applied to every round
// of both sides (units, arguments, threads, fixed iterations, manual time). With arguments or
// threads, each set of them is a comparison of its own ("name/2" for Arg(2), "name/threads:4").
template <class Ours, class Peer>
void Compare(const std::string& name, Ours ours, const std::string& peerName, Peer peer,
             const Configure& configure = {}, const CompareOptions& options = {}) {
  Registry& reg = Registry::Get();
  auto add = [&](bool isOurs, int round) {
    const std::string registered =
        name + "/" + (isOurs ? std::string("ours") : peerName) + "/round:" + std::to_string(round);
    reg.rounds[registered] = {name, isOurs, round};
    benchmark::internal::Benchmark* b = isOurs ? benchmark::RegisterBenchmark(registered.c_str(), ours)
                                               : benchmark::RegisterBenchmark(registered.c_str(), peer);
    b->MeasureProcessCPUTime()->Repetitions(1);
    if (options.minTime > 0) b->MinTime(options.minTime);
    if (configure) configure(b);
  };
  // Who goes first changes every round: the second of a pair finds the caches the first left.
  for (int r = 0; r < options.rounds; ++r) {
    add(r % 2 == 0, r);
    add(r % 2 != 0, r);
  }
  PairRounds proto;
  proto.peerName = peerName;
  proto.measure = options.measure;
  proto.rounds = options.rounds;
  reg.comparisons[name] = proto;  // arguments add keys of their own when they run
}

// Times one call of `f`: elapsed and process CPU seconds.
template <class F>
Sample Time(F&& f) {
  timespec c0{}, c1{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
  const auto t0 = std::chrono::steady_clock::now();
  f();
  const auto t1 = std::chrono::steady_clock::now();
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
  Sample s;
  s.wall = std::chrono::duration<double>(t1 - t0).count();
  s.cpu = static_cast<double>(c1.tv_sec - c0.tv_sec) + static_cast<double>(c1.tv_nsec - c0.tv_nsec) * 1e-9;
  return s;
}

// Paired rounds of two hand-timed sides, outside Google Benchmark: `ours()` and `peer()` each
// return one round's sample (from `Time`, or figures of their own), called in alternating order.
template <class Ours, class Peer>
PairRounds PairUp(int rounds, Ours&& ours, Peer&& peer, Measure measure = Measure::Wall) {
  PairRounds p;
  p.measure = measure;
  p.rounds = rounds;
  p.ours.resize(static_cast<std::size_t>(rounds));
  p.peer.resize(static_cast<std::size_t>(rounds));
  p.oursDone.assign(static_cast<std::size_t>(rounds), true);
  p.peerDone.assign(static_cast<std::size_t>(rounds), true);
  for (int r = 0; r < rounds; ++r) {
    if (r % 2 == 0) {
      p.ours[static_cast<std::size_t>(r)] = ours();
      p.peer[static_cast<std::size_t>(r)] = peer();
    } else {
      p.peer[static_cast<std::size_t>(r)] = peer();
      p.ours[static_cast<std::size_t>(r)] = ours();
    }
  }
  return p;
}

// Rounds timed together by hand (the sides interleaved finer than a round), as a comparison.
inline PairRounds FromSamples(std::vector<Sample> ours, std::vector<Sample> peer, Measure measure = Measure::Wall) {
  PairRounds p;
  p.measure = measure;
  p.rounds = static_cast<int>(std::min(ours.size(), peer.size()));
  ours.resize(static_cast<std::size_t>(p.rounds));
  peer.resize(static_cast<std::size_t>(p.rounds));
  p.ours = std::move(ours);
  p.peer = std::move(peer);
  p.oursDone.assign(static_cast<std::size_t>(p.rounds), true);
  p.peerDone.assign(static_cast<std::size_t>(p.rounds), true);
  return p;
}

// A time in seconds as a short text with its unit.
inline std::string ShowTime(double seconds) {
  char buf[48];
  if (seconds >= 1) std::snprintf(buf, sizeof buf, "%.3f s", seconds);
  else if (seconds >= 1e-3) std::snprintf(buf, sizeof buf, "%.3f ms", seconds * 1e3);
  else if (seconds >= 1e-6) std::snprintf(buf, sizeof buf, "%.3f us", seconds * 1e6);
  else std::snprintf(buf, sizeof buf, "%.2f ns", seconds * 1e9);
  return buf;
}

// One line for a comparison: the median times of both sides and the median of the pair ratios.
inline std::string Describe(const std::string& key, const PairRounds& p) {
  const auto wall = p.Ratio(Measure::Wall), cpu = p.Ratio(Measure::Cpu);
  std::vector<double> ratios;
  for (int i = 0; i < p.rounds; ++i) {
    const auto& a = p.ours[static_cast<std::size_t>(i)];
    const auto& b = p.peer[static_cast<std::size_t>(i)];
    const double x = p.measure == Measure::Cpu ? a.cpu / b.cpu : a.wall / b.wall;
    if (std::isfinite(x)) ratios.push_back(x);
  }
  std::sort(ratios.begin(), ratios.end());
  char line[512];
  std::snprintf(line, sizeof line,
                "%-44s ours %12s  %-12s %12s  (cpu %s / %s)  median of %d pairs: wall %.3f, cpu %.3f%s [%.3f-%.3f]\n",
                key.c_str(), ShowTime(p.Time(true, Measure::Wall)).c_str(), p.peerName.c_str(),
                ShowTime(p.Time(false, Measure::Wall)).c_str(), ShowTime(p.Time(true, Measure::Cpu)).c_str(),
                ShowTime(p.Time(false, Measure::Cpu)).c_str(), p.rounds, wall.value_or(0), cpu.value_or(0),
                p.measure == Measure::Cpu ? " (compared: cpu)" : "", ratios.empty() ? 0 : ratios.front(),
                ratios.empty() ? 0 : ratios.back());
  return line;
}

// Keeps the rounds of a comparison timed by hand (`PairUp`, or blocks of a benchmark that
// alternate by themselves) under `name`, for `Paired`, and shows its line.
inline void Keep(const std::string& name, const std::string& peerName, PairRounds p) {
  p.peerName = peerName;
  std::fputs(Describe(name, p).c_str(), stdout);
  std::fflush(stdout);
  Registry::Get().comparisons[name] = std::move(p);
}

// Console output without colour codes unless it goes to a terminal; paired rounds are kept and
// shown as one line per comparison once both sides have run all their rounds; plain runs (no
// peer: figures of ours alone) are shown as usual and kept by their full name.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, Run> plain;

  KeepingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    Registry& reg = Registry::Get();
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.error_occurred) {
        reg.errors.push_back(run.benchmark_name() + ": " + run.error_message);
        shown.push_back(run);
        continue;
      }
      const auto it = reg.rounds.find(run.run_name.function_name);
      if (it == reg.rounds.end()) {
        if (run.run_type == Run::RT_Iteration) plain[run.benchmark_name()] = run;
        shown.push_back(run);
        continue;
      }
      const Registry::Round& round = it->second;
      std::string key = round.comparison;
      if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
      if (!run.run_name.threads.empty()) key += "/" + run.run_name.threads;
      auto found = reg.comparisons.find(key);
      if (found == reg.comparisons.end()) {
        PairRounds p = reg.comparisons[round.comparison];
        found = reg.comparisons.emplace(key, p).first;
      }
      PairRounds& p = found->second;
      const auto n = static_cast<std::size_t>(p.rounds);
      if (p.ours.size() != n) {
        p.ours.resize(n);
        p.peer.resize(n);
        p.oursDone.assign(n, false);
        p.peerDone.assign(n, false);
      }
      const double iterations = static_cast<double>(run.iterations);
      Sample s;
      s.wall = run.real_accumulated_time / iterations;
      s.cpu = run.cpu_accumulated_time / iterations;
      for (const auto& [counter, value] : run.counters) s.counters[counter] = value.value;
      const auto r = static_cast<std::size_t>(round.round);
      (round.ours ? p.ours : p.peer)[r] = s;
      (round.ours ? p.oursDone : p.peerDone)[r] = true;
      if (p.Complete()) Show(key, p);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }

  // The median ratio of a comparison (ours over the peer) by its own measure, or by `m`.
  std::optional<double> Paired(const std::string& name) const {
    const PairRounds* p = Find(name);
    return p == nullptr ? std::nullopt : p->Ratio();
  }
  std::optional<double> Paired(const std::string& name, Measure m) const {
    const PairRounds* p = Find(name);
    return p == nullptr ? std::nullopt : p->Ratio(m);
  }
  // The median ratio of a counter of ours over the same (or another) counter of the peer;
  // `inverse` takes the peer's over ours (for rates: below 1, ours is ahead).
  std::optional<double> PairedCounter(const std::string& name, const std::string& oursCounter,
                                      const std::string& peerCounter, bool inverse = false) const {
    const PairRounds* p = Find(name);
    if (p == nullptr) return std::nullopt;
    std::vector<double> r;
    for (int i = 0; i < p->rounds; ++i) {
      const auto a = p->ours[static_cast<std::size_t>(i)].counters.find(oursCounter);
      const auto b = p->peer[static_cast<std::size_t>(i)].counters.find(peerCounter);
      if (a == p->ours[static_cast<std::size_t>(i)].counters.end() ||
          b == p->peer[static_cast<std::size_t>(i)].counters.end() || !(a->second > 0) || !(b->second > 0))
        return std::nullopt;
      r.push_back(inverse ? b->second / a->second : a->second / b->second);
    }
    return Median(r);
  }
  const PairRounds* Find(const std::string& name) const {
    const auto& c = Registry::Get().comparisons;
    const auto it = c.find(name);
    return it == c.end() || !it->second.Complete() ? nullptr : &it->second;
  }

  // The plain run whose name is `prefix` or starts with `prefix` and "/"; null when none ran.
  const Run* FindPlain(const std::string& prefix) const {
    for (const auto& [name, run] : plain)
      if ((name + "/").rfind(prefix + "/", 0) == 0) return &run;
    return nullptr;
  }
  std::optional<double> Counter(const std::string& run, const std::string& counter) const {
    const Run* r = FindPlain(run);
    if (r == nullptr) return std::nullopt;
    const auto it = r->counters.find(counter);
    return it == r->counters.end() ? std::nullopt : std::optional<double>(it->second.value);
  }

 private:
  void Show(const std::string& key, const PairRounds& p) { GetOutputStream() << Describe(key, p) << std::flush; }
};

// One compared figure, as the last lines of a benchmark program carry them; left out when it
// could not be measured (the run failed or was filtered out). A count against a budget may be 0.
inline void PrintRatio(const std::string& name, std::optional<double> value) {
  if (value && std::isfinite(*value) && *value >= 0) std::printf("ratio %s %.3f\n", name.c_str(), *value);
}

// Prints the errors of the run on the error stream; 1 when there were any.
inline int ExitCode() {
  const auto& errors = Registry::Get().errors;
  for (const std::string& e : errors) std::fprintf(stderr, "bench: failed: %s\n", e.c_str());
  std::fflush(stdout);
  return errors.empty() ? 0 : 1;
}

// The main of a benchmark program without set-up of its own: runs the benchmarks, then `ratios`
// prints the compared figures from what was kept.
inline int RunKeeping(int argc, char** argv, const std::function<void(const KeepingReporter&)>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n");
  ratios(reporter);
  return ExitCode();
}

}  // namespace bench

using bench::KeepingReporter;
using bench::PrintRatio;
using bench::RunKeeping;
