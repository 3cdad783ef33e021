// Console output as usual, keeping the best (least disturbed) time per iteration of each
// benchmark that was run with a "min" statistic, and every plain run (time and counters), for the
// ratio lines printed after the run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Adds the "min" statistic to a repeated benchmark and shows only the aggregates.
inline benchmark::internal::Benchmark* KeepMinimum(benchmark::internal::Benchmark* b, int repetitions) {
  return b->Repetitions(repetitions)
      ->DisplayAggregatesOnly(true)
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// Registers f under the name with that many rounds of at least 0.2 s; the least disturbed
// round counts (the machine may be shared).
inline void AddKeepingMinimum(const char* name, void (*f)(benchmark::State&), int rounds) {
  KeepMinimum(benchmark::RegisterBenchmark(name, f), rounds)->MinTime(0.2);
}

class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  // Runs without repetitions, by their full name ("Name/1/real_time").
  std::map<std::string, Run> plain;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
        seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) plain[run.benchmark_name()] = run;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The plain run whose name is `prefix` or starts with `prefix` and "/"; null when none ran.
  const Run* Find(const std::string& prefix) const {
    for (const auto& [name, run] : plain)
      if ((name + "/").rfind(prefix + "/", 0) == 0) return &run;
    return nullptr;
  }
  // Real time per iteration of the plain run `ours` over that of `peer`; 0 when either did not run.
  double PlainRatio(const std::string& ours, const std::string& peer) const {
    const Run* a = Find(ours);
    const Run* b = Find(peer);
    return a == nullptr || b == nullptr || b->GetAdjustedRealTime() <= 0
               ? 0.0
               : a->GetAdjustedRealTime() / b->GetAdjustedRealTime();
  }
  // The counter of run `num` over the counter of run `den` (the same run may give both); 0 when
  // either is missing.
  double CounterRatio(const std::string& num, const std::string& numCounter, const std::string& den,
                      const std::string& denCounter) const {
    const double a = Counter(num, numCounter), b = Counter(den, denCounter);
    return a <= 0 || b <= 0 ? 0.0 : a / b;
  }
  double Counter(const std::string& run, const std::string& counter) const {
    const Run* r = Find(run);
    if (r == nullptr) return 0;
    const auto it = r->counters.find(counter);
    return it == r->counters.end() ? 0 : static_cast<double>(it->second);
  }

  // Time of `ours` over time of `peer`; 0 when either did not run.
  double Ratio(const std::string& ours, const std::string& peer) const {
    const auto a = seconds.find(ours), b = seconds.find(peer);
    return a == seconds.end() || b == seconds.end() ? 0.0 : a->second / b->second;
  }
};

// One compared figure, as the last lines of a benchmark program carry them.
inline void PrintRatio(const std::string& name, double value) { std::printf("ratio %s %.3f\n", name.c_str(), value); }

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
  return 0;
}
