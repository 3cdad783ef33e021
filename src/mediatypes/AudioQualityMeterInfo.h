// The settings of the THD+N and signal-to-noise meter and one figure it reports, with the JSON
// forms that the abonent record, the diagnostic-test configuration and the quality-meter result
// record embed; the window names of the quality analyser go with them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/EnumConvert.h"
#include "core/SpectrumWindowType.h"

namespace JSON {
class Value;
}

namespace media {

extern const cmn::EnumConvert<dsp::spectrum::WindowType> WINDOW_TYPE_CONV;

// The name; the empty text for a value outside the table.
const std::wstring& WindowType2Str(dsp::spectrum::WindowType type);
// Exact names; Hanning for any other text.
dsp::spectrum::WindowType Str2WindowType(std::wstring_view text);

class AudioQualityMeterInfo {
 public:
  // Minimum, average and maximum of one figure over a measurement.
  struct MeterData {
    double ValueMin = 0;
    double ValueAvg = 0;
    double ValueMax = 0;

    // "ValueMin", "ValueAvg", "ValueMax" as numbers; other members stay.
    void GetToJson(JSON::Value& out) const;
    // A missing, non-number or non-finite value reads 0; always true.
    bool SetFromJson(const JSON::Value& in);
    bool operator==(const MeterData& other) const = default;
  };

  // First THD+N in percent, then signal-to-noise in dB.
  using JobCompletedCallback = std::function<void(const MeterData& thdN, const MeterData& signalToNoise)>;

  virtual ~AudioQualityMeterInfo() = default;

  virtual void SetJobCompletedCallback(JobCompletedCallback callback) { JobCompleted = std::move(callback); }

  // "SampleFreqHz", "Steps", "WindowSize" as unsigned numbers, "AsyncMode" as a boolean and
  // "WindowType" as its name; other members stay.
  void GetToJson(JSON::Value& out) const;
  // Every key on its own; a missing or unfit one gives 8 steps (not the constructor's 16),
  // 16384, 48000, Hanning and true. The callback stays. Always true.
  bool SetFromJson(const JSON::Value& in);

  std::uint32_t Steps = 16;  // windows per measurement
  std::uint32_t WindowSize = 16384;
  std::uint32_t SampleFreqHz = 48000;
  dsp::spectrum::WindowType WindowType = dsp::spectrum::WindowType::Hanning;
  bool AsyncMode = true;              // read by the meter's owner, never by the meters
  JobCompletedCallback JobCompleted;  // not written to JSON
};

}  // namespace media
