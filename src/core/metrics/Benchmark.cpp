/*
 * Times one start-stop pair at a time in atomics, so that other threads can read the last finished
 * duration while a new measurement runs.
 */
#include "core/metrics/Benchmark.h"

#include <utility>

namespace metrics {

Benchmark::Benchmark() : Benchmark(&NowNs) {}

Benchmark::Benchmark(TimeSource now) : Metric(kType), now_(std::move(now)) {}

void Benchmark::Start() {
  // A repeated Start keeps the first start time; likewise a repeated Stop keeps the duration.
  if (running_.load()) return;
  running_.store(true);
  start_.store(now_());
}

void Benchmark::Stop() {
  if (!running_.load()) return;
  elapsed_.store(now_() - start_.load());
  running_.store(false);
}

std::int64_t Benchmark::Get() const noexcept { return elapsed_.load() / 1000000000; }

ClientMetric Benchmark::Collect() const {
  ClientMetric m;
  m.value = ClientMetric::Counter(Get());
  m.timestamp = now_() / 1000;
  return m;
}

void Benchmark::Clear() {
  running_.store(false);
  start_.store(0);
  elapsed_.store(0);
}

}  // namespace metrics
