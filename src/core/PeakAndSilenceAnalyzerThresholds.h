// The levels and the count by which a stream is classed as carrying signal or silent. Shared by
// the peak-and-silence analyser (dsp), the protocol types and the REST records, so it sits below
// all of them.
#pragma once

#include <cstdint>

namespace JSON {
class Value;
}

namespace dsp {

struct PeakAndSilenceAnalyzerThresholds {
  std::uint32_t signalDeactivationCount = 3000;  // quiet blocks before an active stream is silent
  float signalActivationLevel = -45.0f;          // dB; a block above it makes the stream active
  float signalDeactivationLevel = -52.0f;        // dB; a block at or below it counts as quiet

  // "SignalActivationLevel", "SignalDeactivationLevel", "SignalDeactivationCount"; other members
  // are kept. A value that is neither null nor an object throws JSON::Exception.
  void GetToJson(JSON::Value& json) const;
  // Each missing or unreadable member takes its default; always true.
  bool SetFromJson(const JSON::Value& json);

  bool operator==(const PeakAndSilenceAnalyzerThresholds& o) const {
    return signalDeactivationCount == o.signalDeactivationCount && signalActivationLevel == o.signalActivationLevel &&
           signalDeactivationLevel == o.signalDeactivationLevel;
  }
  bool operator!=(const PeakAndSilenceAnalyzerThresholds& o) const { return !(*this == o); }
};

}  // namespace dsp
