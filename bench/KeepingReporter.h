// Console output as usual, keeping the best (least disturbed) time per iteration of each
// benchmark that was run with a "min" statistic, for the ratio lines printed after the run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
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

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
        seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Time of `ours` over time of `peer`; 0 when either did not run.
  double Ratio(const std::string& ours, const std::string& peer) const {
    const auto a = seconds.find(ours), b = seconds.find(peer);
    return a == seconds.end() || b == seconds.end() ? 0.0 : a->second / b->second;
  }
};
