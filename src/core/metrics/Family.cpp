/*
 * Keeps one live metric per label set and turns them all into one snapshot record. A label hash
 * picks a bucket in metrics_, and a full label comparison settles collisions; hashByMetric_ leads
 * back from a metric's address to its bucket for removal. Both maps change together under mutex_,
 * while the name, type and constant labels are fixed at construction and read without it. A metric
 * handed out is used after the lock is released and lives until Remove or the family's end.
 */
#include "core/metrics/Family.h"

#include "core/metrics/MetricFamily.h"

#include <algorithm>
#include <stdexcept>

namespace metrics {

namespace {

// Plain ranges make the test independent of the locale; the bytes of non-ASCII UTF-8 characters
// fail it.
bool IsNameByte(char c, bool colonAllowed) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         (colonAllowed && c == ':');
}

// "cpu:load" passes only with colonAllowed. The start test is also what refuses the empty name,
// which all_of alone would accept.
bool CheckName(std::string_view name, bool colonAllowed) {
  return Family::nameStartsValid(name) &&
         std::all_of(name.begin(), name.end(), [colonAllowed](char c) { return IsNameByte(c, colonAllowed); });
}

}  // namespace

Family::Family(Metric::Type type, std::string name, std::string help, Labels constantLabels)
    : type_(type), name_(std::move(name)), help_(std::move(help)), constantLabels_(std::move(constantLabels)) {
  // The checks read the members, because the parameters have been moved from.
  if (!CheckMetricName(name_)) throw std::invalid_argument("Invalid metric name");
  for (const auto& label : constantLabels_) {
    if (!CheckLabelName(label.first)) throw std::invalid_argument("Invalid label name");
  }
}

Family::~Family() = default;

std::uint64_t Family::HashLabels(const Labels& labels) noexcept { return HashLabelSet(labels); }

std::uint64_t Family::HashLabels(const std::vector<ClientMetric::Label>& labels) noexcept {
  return HashLabelList(labels);
}

// The empty test must come first, as name[0] needs a character. "_a" passes, "__a" does not.
bool Family::nameStartsValid(std::string_view name) noexcept {
  return !name.empty() && !(name[0] >= '0' && name[0] <= '9') && !name.starts_with("__");
}

bool Family::CheckMetricName(std::string_view name) noexcept { return CheckName(name, true); }

bool Family::CheckLabelName(std::string_view name) noexcept { return CheckName(name, false); }

// The result points into a bucket vector, so it holds only until that bucket changes; callers take
// the metric out before unlocking.
const Family::Entry* Family::Locate(std::uint64_t hash, const Labels& labels) const {
  const auto it = metrics_.find(hash);
  if (it == metrics_.end()) return nullptr;
  for (const Entry& entry : it->second) {
    if (entry.labels == labels) return &entry;
  }
  return nullptr;
}

// For known labels make is never called, so new constructor arguments have no effect. It runs
// under mutex_, which is not recursive, so it must not call back into this family.
Metric& Family::AddMetric(const Labels& labels, const std::function<std::unique_ptr<Metric>()>& make) {
  const std::uint64_t hash = HashLabels(labels);
  std::lock_guard lock(mutex_);
  if (const Entry* entry = Locate(hash, labels)) {
    entry->metric->Clear();
    return *entry->metric;
  }
  // Checked before anything is stored, so a throw leaves both maps as they were.
  for (const auto& label : labels) {
    if (!CheckLabelName(label.first)) throw std::invalid_argument("Invalid label name");
    if (constantLabels_.contains(label.first))
      throw std::invalid_argument("Label name already present in constant labels");
  }
  // Made before metrics_[hash] creates a bucket, so a failing make leaves no trace.
  std::unique_ptr<Metric> metric = make();
  Metric& result = *metric;
  std::vector<Entry>& bucket = metrics_[hash];
  bucket.push_back(Entry{labels, std::move(metric)});
  try {
    // If this throws, the new entry is taken back so that the maps agree; a bucket left empty does
    // no harm to Locate or Collect.
    hashByMetric_.emplace(&result, hash);
  } catch (...) {
    bucket.pop_back();
    throw;
  }
  return result;
}

Metric* Family::Find(const Labels& labels) const {
  const std::uint64_t hash = HashLabels(labels);
  std::lock_guard lock(mutex_);
  const Entry* entry = Locate(hash, labels);
  return entry != nullptr ? entry->metric.get() : nullptr;
}

bool Family::Has(const Labels& labels) const { return Find(labels) != nullptr; }

// With constant labels a=1 and b=2, {a=1} matches, {a=2} and {c=1} do not.
bool Family::HasConstLabels(const Labels& labels) const {
  return std::all_of(labels.begin(), labels.end(), [this](const LabelPair& label) {
    const auto it = constantLabels_.find(label.first);
    return it != constantLabels_.end() && it->second == label.second;
  });
}

// The pointer serves only as a key and is not dereferenced, so null or an unknown address ends at
// the first lookup.
void Family::Remove(Metric* metric) {
  std::lock_guard lock(mutex_);
  const auto it = hashByMetric_.find(metric);
  if (it == hashByMetric_.end()) return;
  // Uses the stored hash, so it must precede the erase that invalidates it.
  const auto bucket = metrics_.find(it->second);
  hashByMetric_.erase(it);
  if (bucket == metrics_.end()) return;
  std::erase_if(bucket->second, [metric](const Entry& entry) { return entry.metric.get() == metric; });
  if (bucket->second.empty()) metrics_.erase(bucket);
}

std::vector<MetricFamily> Family::Collect() const {
  std::lock_guard lock(mutex_);
  // Counts metrics, where metrics_ counts buckets.
  if (hashByMetric_.empty()) return {};
  MetricFamily family;
  family.kind = type_;
  family.name = name_;
  family.help = help_;
  family.metrics.reserve(hashByMetric_.size());
  for (const auto& [hash, entries] : metrics_) {
    for (const Entry& entry : entries) {
      ClientMetric collected = entry.metric->Collect();
      collected.labels.reserve(constantLabels_.size() + entry.labels.size());
      for (const auto& [name, value] : constantLabels_) collected.labels.emplace_back(name, value);
      for (const auto& [name, value] : entry.labels) collected.labels.emplace_back(name, value);
      family.metrics.push_back(std::move(collected));
    }
  }
  // Constant labels were put before the metric's own, so the list may be out of name order until
  // this sorts it for Find.
  family.UpdateLookupTables();
  std::vector<MetricFamily> result;
  result.push_back(std::move(family));
  return result;
}

// The filter takes the whole family or nothing; labels of single metrics play no part.
std::vector<MetricFamily> Family::Collect(const Labels& constLabels) const {
  if (!HasConstLabels(constLabels)) return {};
  return Collect();
}

}  // namespace metrics
