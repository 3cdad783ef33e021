// A metric family: the metrics of one name, kind and set of constant labels, one per label set.
#pragma once

#include "core/metrics/ClientMetric.h"
#include "core/metrics/Collectable.h"
#include "core/metrics/Labels.h"
#include "core/metrics/Metric.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace metrics {

class Family : public Collectable {
 public:
  // Throws std::invalid_argument for a bad metric name or a bad constant label name.
  Family(Metric::Type type, std::string name, std::string help, Labels constantLabels);
  ~Family() override;

  // The label hash of a map (name order) or of a list (list order).
  static std::uint64_t HashLabels(const Labels& labels) noexcept;
  static std::uint64_t HashLabels(const std::vector<ClientMetric::Label>& labels) noexcept;

  // Not empty, no leading digit, no leading "__".
  static bool nameStartsValid(std::string_view name) noexcept;
  // Letters, digits, '_' and ':'.
  static bool CheckMetricName(std::string_view name) noexcept;
  // Letters, digits and '_'.
  static bool CheckLabelName(std::string_view name) noexcept;

  // The metric of exactly these labels, or null.
  Metric* Find(const Labels& labels) const;
  bool Has(const Labels& labels) const;
  // Every pair of labels is one of the constant labels; true for the empty map.
  bool HasConstLabels(const Labels& labels) const;
  // Destroys one metric of this family; any other pointer is ignored.
  void Remove(Metric* metric);

  // One record with every metric, constant labels included; nothing when there is no metric.
  std::vector<MetricFamily> Collect() const override;
  std::vector<MetricFamily> Collect(const Labels& constLabels) const override;

  Metric::Type GetType() const noexcept { return type_; }
  const std::string& GetName() const noexcept { return name_; }
  const std::string& GetHelp() const noexcept { return help_; }
  const Labels& GetConstantLabels() const noexcept { return constantLabels_; }

 protected:
  // The metric of these labels, cleared, or a new one from make. Throws std::invalid_argument for
  // a bad label name or one that repeats a constant label.
  Metric& AddMetric(const Labels& labels, const std::function<std::unique_ptr<Metric>()>& make);

 private:
  struct Entry {
    Labels labels;  // without the constant labels
    std::unique_ptr<Metric> metric;
  };

  // Under mutex_.
  const Entry* Locate(std::uint64_t hash, const Labels& labels) const;

  const Metric::Type type_;
  const std::string name_;
  const std::string help_;
  const Labels constantLabels_;
  // Label hash to the metrics with that hash: equal hashes may come from different label sets.
  std::unordered_map<std::uint64_t, std::vector<Entry>> metrics_;
  std::unordered_map<const Metric*, std::uint64_t> hashByMetric_;
  mutable std::mutex mutex_;
};

// The family of metrics of kind T, through which a component makes or finds its metric.
template <class T>
class CustomFamily : public Family {
 public:
  using Family::Family;

  // The metric of kind T for these labels: a new one made from args, or the existing one after
  // its Clear.
  template <class... Args>
  T& Add(const Labels& labels, Args&&... args) {
    Metric& metric = AddMetric(
        labels, [&]() -> std::unique_ptr<Metric> { return std::make_unique<T>(std::forward<Args>(args)...); });
    return dynamic_cast<T&>(metric);
  }
};

}  // namespace metrics
