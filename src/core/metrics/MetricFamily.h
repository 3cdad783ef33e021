// The collected snapshot of one metric family: kind, name, help and one record per label set,
// with its JSON form and a look-up of a record by its labels.
#pragma once

#include "core/metrics/ClientMetric.h"
#include "core/metrics/JsonSerializable.h"
#include "core/metrics/Labels.h"
#include "core/metrics/Metric.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace metrics {

// The label hash of a label list, taken in list order.
std::uint64_t HashLabelList(const std::vector<ClientMetric::Label>& labels) noexcept;

class MetricFamily : public IJsonSerializable {
 public:
  Metric::Type kind = Metric::Type::Counter;  // "Type"
  std::string name;                           // UTF-8, as the help text
  std::string help;
  std::vector<ClientMetric> metrics;

  // "Name", "Help", "Type" and the array "Metrics".
  void GetToJson(JSON::Value& json) const override;
  // False for a missing or -1 "Type" (nothing more is read), a missing or non-array "Metrics" or
  // a metric that reads false (it stays last, filled as far as it was read).
  bool SetFromJson(const JSON::Value& json) override;

  // Sorts every metric's labels and rebuilds the look-up behind Find.
  void UpdateLookupTables();
  // The first metric whose labels are exactly these (as of the last UpdateLookupTables), or null.
  const ClientMetric* Find(const Labels& labels) const;

  bool operator==(const MetricFamily& o) const {
    return kind == o.kind && name == o.name && help == o.help && metrics == o.metrics;
  }

 private:
  // Label hash to the positions of the metrics with it, ascending.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> lookup_;
};

}  // namespace metrics
