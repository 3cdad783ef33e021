// Fuzz target of the audio processing JSON readers: the input is taken as one JSON text and
// read as processor settings, as a pool configuration, as quality-meter settings with a meter
// result, and as a sine listener report. No reader may throw or refuse, and whatever was read
// must write a text that reads back to the same value and writes the same text again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "JsonRoundTrip.h"
#include "audioproc/AudioProcessorSettings.h"
#include "base/json/JsonValue.h"
#include "mediatypes/AudioQualityMeterInfo.h"
#include "mediatypes/SinusListenerState.h"

namespace {

// Reading never fails; what was read is stable.
template <class T>
void ReadAndCheck(const JSON::Value& value) {
  T read;
  FUZZ_CHECK(read.SetFromJson(value));
  fuzz::CheckStable(read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  JSON::Value value;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;

  ReadAndCheck<Media::AudioProcessing::AudioProcessorInfo>(value);
  ReadAndCheck<Media::AudioProcessing::AudioProcessorPoolConfig>(value);
  ReadAndCheck<media::AudioQualityMeterInfo>(value);
  ReadAndCheck<media::AudioQualityMeterInfo::MeterData>(value);
  ReadAndCheck<media::SinusListenerState>(value);
  return 0;
}
