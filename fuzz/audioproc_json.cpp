// Fuzz target of the audio processing JSON readers: the input is taken as one JSON text and
// read as processor settings, as a pool configuration, as quality-meter settings with a meter
// result, and as a sine listener report. No reader may throw, and whatever was read must write
// a text that reads back to the same value and writes the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "JsonRoundTrip.h"
#include "audioproc/AudioProcessorSettings.h"
#include "base/json/JsonValue.h"
#include "mediatypes/AudioQualityMeterInfo.h"
#include "mediatypes/SinusListenerState.h"

namespace fuzz {

namespace {

// Reading never fails; what was read is stable.
template <class T>
void ReadAndCheck(const JSON::Value& value) {
  T read;
  if (!read.SetFromJson(value)) std::abort();
  CheckStable(read);
}

}  // namespace

int AudioProcJsonOneInput(const std::uint8_t* data, std::size_t size) {
  JSON::Value value;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;

  ReadAndCheck<Media::AudioProcessing::AudioProcessorInfo>(value);
  ReadAndCheck<Media::AudioProcessing::AudioProcessorPoolConfig>(value);
  ReadAndCheck<media::AudioQualityMeterInfo>(value);
  ReadAndCheck<media::AudioQualityMeterInfo::MeterData>(value);
  ReadAndCheck<media::SinusListenerState>(value);
  return 0;
}

}  // namespace fuzz

// The test program links the entry above directly, beside other fuzz targets.
#ifndef IC_FUZZ_ENTRY_IN_TEST
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::AudioProcJsonOneInput(data, size);
}
#endif
