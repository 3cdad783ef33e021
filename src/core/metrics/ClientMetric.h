// The collected snapshot of one metric: its labels, a time stamp and one of eight kinds of value,
// with the metric JSON form.
#pragma once

#include "core/metrics/JsonSerializable.h"
#include "core/metrics/StatData.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace metrics {

// The records inside a collected metric; ClientMetric names each of them.
namespace collected {

struct Label : IJsonSerializable {
  std::string name;  // UTF-8, as the value
  std::string value;

  Label() = default;
  Label(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  void GetToJson(JSON::Value& json) const override;
  bool SetFromJson(const JSON::Value& json) override;  // false for a missing or empty name
  bool operator==(const Label&) const = default;
};

struct Quantile : IJsonSerializable {
  double quantile = 0;  // "Q"
  double value = 0;     // "V"

  Quantile() = default;
  Quantile(double q, double v) : quantile(q), value(v) {}
  void GetToJson(JSON::Value& json) const override;
  bool SetFromJson(const JSON::Value& json) override;
  bool operator==(const Quantile&) const = default;
};

struct Bucket : IJsonSerializable {
  std::uint64_t cumulativeCount = 0;
  double upperBound = 0;

  Bucket() = default;
  Bucket(std::uint64_t count, double bound) : cumulativeCount(count), upperBound(bound) {}
  void GetToJson(JSON::Value& json) const override;
  bool SetFromJson(const JSON::Value& json) override;
  bool operator==(const Bucket&) const = default;
};

// The value alternatives write "Type" and "Value" into the metric's object and read from it.
struct Counter : IJsonSerializable {
  std::int64_t value = 0;

  Counter() = default;
  explicit Counter(std::int64_t v) : value(v) {}
  void GetToJson(JSON::Value& json) const override;
  bool SetFromJson(const JSON::Value& json) override;
  bool operator==(const Counter&) const = default;
};

struct Gauge : IJsonSerializable {
  double value = 0;

  Gauge() = default;
  explicit Gauge(double v) : value(v) {}
  void GetToJson(JSON::Value& json) const override;
  bool SetFromJson(const JSON::Value& json) override;
  bool operator==(const Gauge&) const = default;
};

struct Summary : IJsonSerializable {
  std::uint64_t count = 0;
  double sum = 0;
  double avg = 0;
  double max = 0;
  double min = 0;
  std::uint64_t period = 0;       // rotation period of the time window, microseconds
  std::int64_t maxTimePoint = 0;  // microseconds since the epoch; not in JSON
  std::vector<Quantile> quantiles;

  // Reads only the count, the sum and the quantiles.
  void GetToJson(JSON::Value& json) const override;
  bool SetFromJson(const JSON::Value& json) override;
  bool operator==(const Summary&) const = default;
};

struct DurationStat : DurationStatData<long> {
  void GetToJson(JSON::Value& json) const override;
  bool SetFromJson(const JSON::Value& json) override;
  bool operator==(const DurationStat&) const = default;
};

struct ValueStat : ValueStatData<double> {
  void GetToJson(JSON::Value& json) const override;
  bool SetFromJson(const JSON::Value& json) override;
  bool operator==(const ValueStat&) const = default;
};

struct Histogram : IJsonSerializable {
  std::uint64_t count = 0;
  double sum = 0;
  std::vector<Bucket> buckets;

  void GetToJson(JSON::Value& json) const override;
  bool SetFromJson(const JSON::Value& json) override;
  bool operator==(const Histogram&) const = default;
};

struct Info : IJsonSerializable {
  std::string value;  // UTF-8

  Info() = default;
  explicit Info(std::string v) : value(std::move(v)) {}
  void GetToJson(JSON::Value& json) const override;
  bool SetFromJson(const JSON::Value& json) override;
  bool operator==(const Info&) const = default;
};

struct Untyped : IJsonSerializable {
  double value = 0;

  Untyped() = default;
  explicit Untyped(double v) : value(v) {}
  void GetToJson(JSON::Value& json) const override;
  bool SetFromJson(const JSON::Value& json) override;
  bool operator==(const Untyped&) const = default;
};

}  // namespace collected

class ClientMetric : public IJsonSerializable {
 public:
  using Label = collected::Label;
  using Quantile = collected::Quantile;
  using Bucket = collected::Bucket;
  using Counter = collected::Counter;
  using Gauge = collected::Gauge;
  using Summary = collected::Summary;
  using DurationStat = collected::DurationStat;
  using ValueStat = collected::ValueStat;
  using Histogram = collected::Histogram;
  using Info = collected::Info;
  using Untyped = collected::Untyped;

  // The index of each alternative is its Metric::Type.
  using Variant = std::variant<Counter, Gauge, Summary, DurationStat, ValueStat, Histogram, Info, Untyped>;

  std::vector<Label> labels;
  Variant value;
  std::int64_t timestamp = 0;  // microseconds since the epoch, system clock

  void GetToJson(JSON::Value& json) const override;
  // A failed read keeps the labels read so far and the previous value.
  bool SetFromJson(const JSON::Value& json) override;
  bool operator==(const ClientMetric&) const = default;

  // Sorts the labels by name, then value (byte-wise).
  void SortLabels();
};

}  // namespace metrics
