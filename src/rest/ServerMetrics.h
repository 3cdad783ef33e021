// The metric families of the server's mixer, in the collected-metrics form.
#pragma once

#include <vector>

#include "base/json/JsonValue.h"
#include "core/metrics/MetricFamily.h"

namespace RestApi {

class ServerMetrics {
 public:
  void ToJson(JSON::Value& out) const;  // "Mixer", always an array
  // Raises JSON::Exception when there is no "Mixer" member (or the value is no object); false
  // with an empty list when it is no array. A family that does not read is left out with a
  // warning line and the later ones are read; the result is then false.
  bool FromJson(const JSON::Value& in);

  std::vector<metrics::MetricFamily> Mixer;
};

}  // namespace RestApi
