// The base of every live metric: its kind, its collection into one snapshot record, and Clear.
#pragma once

#include <cstdint>

namespace metrics {

class ClientMetric;

class Metric {
 public:
  // Also the index of the value alternative of a collected record; Untyped occurs only there.
  enum class Type : std::int32_t {
    Counter = 0,
    Gauge = 1,
    Summary = 2,
    DurationStat = 3,
    ValueStat = 4,
    Histogram = 5,
    Info = 6,
    Untyped = 7,
  };

  explicit Metric(Type type) noexcept : type_(type) {}
  Metric(const Metric&) = delete;
  Metric& operator=(const Metric&) = delete;
  virtual ~Metric() = default;

  // The current value without labels; the family adds them.
  virtual ClientMetric Collect() const = 0;
  virtual void Clear() = 0;

  Type GetType() const noexcept { return type_; }

 private:
  const Type type_;
};

}  // namespace metrics
