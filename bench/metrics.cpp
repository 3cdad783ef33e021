// Cost of one update on the hot paths of the metrics and statistics: a counter increment and a
// duration begin/end pair on the real clock, beside a bare atomic increment and an uncontended mutex-guarded
// increment, in paired rounds. Reported as nanoseconds per operation; 1 and 4 threads. Ends with
// one ratio line per compared time (ours over the reference's): the counter against the bare
// atomic and the guarded increment, each duration statistic against its two clock readings.
#include "base/hrt.h"
#include "core/metrics/Counter.h"
#include "core/metrics/DurationStat.h"
#include "core/stats/DurStatistic.h"

#include <benchmark/benchmark.h>

#include "KeepingReporter.h"

#include <atomic>
#include <mutex>

namespace {

// Shared by all threads of a run, as a process-wide counter is.
std::atomic<long> g_atomic{0};
metrics::Counter<long> g_counter;

void BareAtomicIncrement(benchmark::State& state) {
  for (auto _ : state) g_atomic.fetch_add(1);
}

// Each thread its own mutex: the lock is never contended.
void UncontendedMutexIncrement(benchmark::State& state) {
  std::mutex mutex;
  long value = 0;
  for (auto _ : state) {
    std::lock_guard lock(mutex);
    ++value;
    benchmark::DoNotOptimize(value);
  }
}

void CounterIncrement(benchmark::State& state) {
  for (auto _ : state) g_counter.Increment();
}

// Begin and end read the real clock, as their callers do, and the statistic is kept observable
// after every pair, so that nothing of the update is folded away. One statistic per thread: each
// belongs to its owner's thread.
long Now() { return static_cast<long>(hrt::GetClock()); }

void DurationStatBeginEnd(benchmark::State& state) {
  metrics::DurationStat<long> stat;
  for (auto _ : state) {
    stat.Begin(Now());
    stat.End(Now());
    benchmark::DoNotOptimize(stat);
  }
  benchmark::DoNotOptimize(stat.Get(false));
}

void DurStatisticBeginEnd(benchmark::State& state) {
  DurStatistic stat(L"STATISTICS: Bench (ticks)");
  for (auto _ : state) {
    stat.Begin(Now());
    stat.End(Now());
    benchmark::DoNotOptimize(stat);
  }
  benchmark::DoNotOptimize(stat.ReadStatData().steps);
}

// The two clock readings alone, for reference.
void ClockReadings(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Now());
    benchmark::DoNotOptimize(Now());
  }
}

}  // namespace

int main(int argc, char** argv) {
  using bench::Compare;
  const auto oneAndFour = [](benchmark::internal::Benchmark* b) { b->Threads(1)->Threads(4); };
  Compare("counter", CounterIncrement, "atomic", BareAtomicIncrement, oneAndFour);
  Compare("counter_vs_mutex", CounterIncrement, "mutex", UncontendedMutexIncrement, oneAndFour);
  Compare("duration_stat", DurationStatBeginEnd, "clock", ClockReadings, oneAndFour);
  Compare("dur_statistic", DurStatisticBeginEnd, "clock", ClockReadings, oneAndFour);
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    for (const std::string threads : {"1", "4"}) {
      const std::string n = "/threads:" + threads;
      PrintRatio("metrics.counter_" + threads + "t_vs_atomic", r.Paired("counter" + n));
      PrintRatio("metrics.counter_" + threads + "t_vs_mutex", r.Paired("counter_vs_mutex" + n));
      PrintRatio("metrics.duration_stat_" + threads + "t_vs_clock", r.Paired("duration_stat" + n));
      PrintRatio("metrics.dur_statistic_" + threads + "t_vs_clock", r.Paired("dur_statistic" + n));
    }
  });
}
