// The test signals and options of the server's mixer: the answer and body of "/api/mixer_config"
// and the payload of its change notification. Every member is optional and written only when set.
#pragma once

#include <cstdint>
#include <optional>

#include "base/json/JsonValue.h"

namespace RestApi {

class MixerConfig {
 public:
  // Always an object, "{}" when nothing is set.
  void ToJson(JSON::Value& out) const;
  // A member that is absent or does not fit its type becomes unset. Always true.
  bool FromJson(const JSON::Value& in);

  std::optional<std::uint32_t> Sine1Freq;  // Hz
  std::optional<std::uint32_t> Sine2Freq;  // Hz
  std::optional<std::int32_t> Sine1dBFS;
  std::optional<std::int32_t> Sine2dBFS;
  std::optional<bool> ApplyNominalLevel;
  std::optional<bool> ChannelsCycleStatisticsEnabled;  // per-device mixer cycle statistics
};

}  // namespace RestApi
