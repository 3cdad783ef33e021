/*
 * Converts a family snapshot to and from JSON and finds a record by its labels. Find relies on
 * lookup_, which holds positions in metrics, so UpdateLookupTables must run after metrics or their
 * labels change; SetFromJson does so itself once it has read the array.
 */
#include "core/metrics/MetricFamily.h"

#include "core/metrics/JsonFields.h"

#include <algorithm>

namespace metrics {

// Must fold exactly as HashLabelSet does: a list sorted by name then hashes like the equal map,
// which Find depends on.
std::uint64_t HashLabelList(const std::vector<ClientMetric::Label>& labels) noexcept {
  std::uint64_t h = 0;
  for (const ClientMetric::Label& label : labels) h = CombineLabelHash(h, label.name, label.value);
  return h;
}

namespace {

// The size test comes first because std::equal is given no end for labels.
bool SameLabels(const std::vector<ClientMetric::Label>& sorted, const Labels& labels) {
  return sorted.size() == labels.size() &&
         std::equal(sorted.begin(), sorted.end(), labels.begin(), [](const ClientMetric::Label& a, const LabelPair& b) {
           return a.name == b.first && a.value == b.second;
         });
}

}  // namespace

void MetricFamily::GetToJson(JSON::Value& json) const {
  JSON::Value& obj = detail::AsObject(json);
  detail::WriteText(obj[L"Name"], name);
  detail::WriteText(obj[L"Help"], help);
  obj[L"Type"] = static_cast<int>(kind);
  obj[L"Metrics"].Clear();
  obj.SetArray<ClientMetric>(L"Metrics", metrics,
                             [](JSON::Value& element, const ClientMetric& m) { m.GetToJson(element); });
}

bool MetricFamily::SetFromJson(const JSON::Value& json) {
  name = detail::ReadText(json, L"Name");
  help = detail::ReadText(json, L"Help");
  // The default of -1 makes a missing type and a literal -1 the same failure. By then name, help
  // and kind are overwritten, while metrics and lookup_ keep their former content.
  const int type = json.TryGet<int>(L"Type", -1);
  kind = static_cast<Metric::Type>(type);
  if (type == -1) return false;
  // Families come from peers: a family without its metrics is a failed read, not an exception.
  const JSON::Value* array = json.FindEx(L"Metrics").second;
  if (array == nullptr) return false;
  metrics.clear();
  bool ok = array->Type() == JSON::Type_Array;
  if (ok) {
    const size_t size = array->ArraySize();
    metrics.reserve(size);
    for (size_t i = 0; ok && i < size; ++i) {
      metrics.emplace_back();
      ok = metrics.back().SetFromJson((*array)[i]);
    }
  }
  // Runs after a failed element too, so the table matches the records that were kept.
  UpdateLookupTables();
  return ok;
}

void MetricFamily::UpdateLookupTables() {
  lookup_.clear();
  for (size_t i = 0; i < metrics.size(); ++i) {
    // Sorting precedes hashing because the hash depends on label order.
    metrics[i].SortLabels();
    lookup_[HashLabelList(metrics[i].labels)].push_back(i);
  }
}

const ClientMetric* MetricFamily::Find(const Labels& labels) const {
  const auto it = lookup_.find(HashLabelSet(labels));
  if (it == lookup_.end()) return nullptr;
  // Equal hashes do not make equal label sets.
  for (const size_t pos : it->second) {
    // metrics is public and may have shrunk since the table was built, so a stale position is
    // skipped.
    if (pos < metrics.size() && SameLabels(metrics[pos].labels, labels)) return &metrics[pos];
  }
  return nullptr;
}

}  // namespace metrics
