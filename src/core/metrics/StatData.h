// Snapshots of a value statistic and of a duration statistic: their JSON form, text form,
// reset and exact equality.
#pragma once

#include "base/DateTime.h"
#include "core/metrics/JsonSerializable.h"

#include <cstdint>
#include <ostream>

namespace metrics {

// Made for T = double, float, int, unsigned int, long, unsigned long.
template <class T>
struct ValueStatData : IJsonSerializable {
  std::uint64_t steps = 0;  // number of observed values
  T avg{};
  T min{};
  T max{};
  DateTime::SystemTimePoint maxTimePoint{};
  int precision = 0;  // digits after the point in the text form

  // "Steps", "Min", "Max", "Avg", "MaxTimePoint" (microseconds).
  void GetToJson(JSON::Value& json) const override;
  bool SetFromJson(const JSON::Value& json) override;  // always true
  std::wostream& ToStream(std::wostream& os) const;
  // Keeps the time of the maximum and the precision.
  void Reset();

  bool operator==(const ValueStatData& o) const {
    return steps == o.steps && avg == o.avg && min == o.min && max == o.max && maxTimePoint == o.maxTimePoint &&
           precision == o.precision;
  }
};

// Made for T = double, float, int, long; the durations are in the unit of their producer.
template <class T>
struct DurationStatData : IJsonSerializable {
  std::uint64_t steps = 0;
  T min{};
  T max{};
  T avg{};
  double ratio = 0;  // busy share of the observed time
  DateTime::SystemTimePoint maxTimePoint{};

  // "Steps", "Min", "Max", "Avg", "Ratio", "MaxTimePoint" (microseconds).
  void GetToJson(JSON::Value& json) const override;
  bool SetFromJson(const JSON::Value& json) override;  // always true
  std::wostream& ToStream(std::wostream& os) const;
  // Back to the empty statistic: minimum -1, everything else 0.
  void Reset();

  bool operator==(const DurationStatData& o) const {
    return steps == o.steps && min == o.min && max == o.max && avg == o.avg && ratio == o.ratio &&
           maxTimePoint == o.maxTimePoint;
  }
};

extern template struct ValueStatData<double>;
extern template struct ValueStatData<float>;
extern template struct ValueStatData<int>;
extern template struct ValueStatData<unsigned int>;
extern template struct ValueStatData<long>;
extern template struct ValueStatData<unsigned long>;
extern template struct DurationStatData<double>;
extern template struct DurationStatData<float>;
extern template struct DurationStatData<int>;
extern template struct DurationStatData<long>;

}  // namespace metrics
