// Fuzz target of the audio processing JSON readers: the input is taken as one JSON text and
// read as processor settings, as a pool configuration, as quality-meter settings with a meter
// result, and as a sine listener report. No reader may throw, and whatever was read must write
// a text that reads back to the same value and writes the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "audioproc/AudioProcessorSettings.h"
#include "base/json/JsonValue.h"
#include "mediatypes/AudioQualityMeterInfo.h"
#include "mediatypes/SinusListenerState.h"

namespace fuzz {

namespace {

template <class T>
std::wstring Written(const T& value) {
  JSON::Value out;
  out.SetTypeObject();
  value.GetToJson(out);
  return out.GetString();
}

// Read, write, read: the second reading writes the first text.
template <class T>
void CheckStable(const T& first) {
  const std::wstring text = Written(first);
  JSON::Value parsed;
  if (!JSON::Value::Parse(text, parsed)) std::abort();
  T second;
  if (!second.SetFromJson(parsed)) std::abort();
  if (Written(second) != text) std::abort();
}

}  // namespace

int AudioProcJsonOneInput(const std::uint8_t* data, std::size_t size) {
  JSON::Value value;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;

  Media::AudioProcessing::AudioProcessorInfo info;
  if (!info.SetFromJson(value)) std::abort();
  CheckStable(info);

  Media::AudioProcessing::AudioProcessorPoolConfig pool;
  if (!pool.SetFromJson(value)) std::abort();
  CheckStable(pool);

  media::AudioQualityMeterInfo meter;
  if (!meter.SetFromJson(value)) std::abort();
  CheckStable(meter);
  media::AudioQualityMeterInfo::MeterData figure;
  if (!figure.SetFromJson(value)) std::abort();
  CheckStable(figure);

  media::SinusListenerState state;
  if (!state.SetFromJson(value)) std::abort();
  CheckStable(state);
  return 0;
}

}  // namespace fuzz

// The test program links the entry above directly, beside other fuzz targets.
#ifndef IC_FUZZ_ENTRY_IN_TEST
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::AudioProcJsonOneInput(data, size);
}
#endif
