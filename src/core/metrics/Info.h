// An info metric: a UTF-8 text. It has no lock: its owner sets it before it can be collected
// or keeps setting and collecting apart itself.
#pragma once

#include "core/metrics/ClientMetric.h"
#include "core/metrics/Clock.h"
#include "core/metrics/Metric.h"

#include <string>
#include <utility>

namespace metrics {

// Made for T = std::string.
template <class T>
class Info : public Metric {
 public:
  static constexpr Type kType = Type::Info;

  Info() : Metric(kType) {}

  void Set(T text) { text_ = std::move(text); }

  ClientMetric Collect() const override {
    ClientMetric m;
    m.timestamp = NowNs() / 1000;
    m.value = ClientMetric::Info(text_);
    return m;
  }
  void Clear() override { text_.clear(); }

 private:
  T text_;
};

}  // namespace metrics
