// Fuzz target of the audio configuration: the input read as JSON into a device reference and
// the audio system's configuration (errors, never exceptions), and the same bytes decoded as
// I2S capture words by a routing driver. Decoded samples stay within full scale.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "base/json/JsonValue.h"
#include "media/devices/AudioRouting.h"
#include "media/devices/AudioSystem.h"
#include "mediatypes/AudioDeviceRef.h"

namespace {

media::AudioRoutingDriver& I2sDriver() {
  static media::AudioSystem system;
  static media::AudioRoutingDriver driver = [] {
    media::AudioRoutingDriverInfo info;
    info.NumChannels = 8;
    info.SampleRate = 48000;
    info.PeriodSizeSamples = 4;
    info.BufferSizeSamples = 16;
    info.DeviceType = media::AudioDeviceType::Capture;
    info.TargetDeviceName = L"fuzz";
    info.RoutingDeviceName = L"Fuzz";
    info.I2s8x32Mode = true;
    return media::AudioRoutingDriver(info, system);
  }();
  return driver;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Capture words arrive in the device's own aligned period block.
  std::vector<std::int32_t> words(size / 4);
  if (!words.empty()) std::memcpy(words.data(), data, words.size() * 4);
  for (std::uint32_t channels : {4u, 8u, 16u}) {
    std::vector<float> samples(words.size(), 0.0f);
    media::ReadI2sWords(words.data(), words.size(), channels, samples.data());
    for (float v : samples) FUZZ_CHECK(std::abs(v) <= 1.0000002f);  // 24 bits over 1/8388607
  }
  I2sDriver()._PutMediaData(reinterpret_cast<const unsigned char*>(words.data()), words.size() * 4);

  JSON::Value value;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;
  media::AudioDeviceRef ref;
  FUZZ_CHECK(ref.SetFromJson(value));
  JSON::Value written;
  ref.GetToJson(written);
  media::AudioDeviceRef back;
  back.SetFromJson(written);
  FUZZ_CHECK(back.Name == ref.Name);

  media::AudioSystemInitInfo info;
  ErrInfo err = info.FromJson(value);
  err.Silent();
  for (const media::AudioRoutingDriverInfo& router : info.Routers) {
    if (!err.IsOk()) break;
    FUZZ_CHECK(router.NumChannels > 0 && router.SampleRate > 0 && router.PeriodSizeSamples > 0);
    FUZZ_CHECK(!router.TargetDeviceName.empty() && !router.RoutingDeviceName.empty());
  }
  return 0;
}
