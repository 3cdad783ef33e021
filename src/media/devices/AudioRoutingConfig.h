// The audio system's configuration: the routing drivers it makes (each a real device with
// routers of software devices on top) and the sine of the emulated capture device. Each record
// reads itself from a JSON object and answers the first problem as an error text.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/ErrInfo.h"
#include "base/json/JsonValue.h"
#include "mediatypes/AudioDeviceRef.h"

namespace media {

struct SinusGeneratorInfo {
  std::uint32_t Frequency = 1000;  // Hz
  double GainDb = 0.0;

  ErrInfo FromJson(const JSON::Value& json);  // always OK; a missing member keeps its field
};

struct AudioRouterInfo {
  std::uint32_t NumChannels = 0;
  std::uint32_t SampleRate = 0;
  std::uint32_t PeriodSizeSamples = 0;
  std::uint32_t BufferSizeSamples = 0;

  ErrInfo FromJson(const JSON::Value& json);
};

inline constexpr std::uint32_t kUndefinedChannel = std::numeric_limits<std::uint32_t>::max();

struct AudioRoutingPair {
  std::uint32_t SrcChannel = 0;
  std::uint32_t DstChannel = 0;
  float Mult = 1.0f;

  ErrInfo FromJson(const JSON::Value& json);
};

struct AudioRoutingDeviceInfo {
  std::wstring DeviceName;
  std::vector<AudioRoutingPair> RoutingMap;
  std::uint32_t NumChannels = 0;

  ErrInfo FromJson(const JSON::Value& json);
};

struct AudioRoutingDevicesInfo {
  bool EnableBypassDevice = true;
  bool EnableMonoDevices = true;
  bool EnableStereoDevices = true;
  std::vector<AudioRoutingDeviceInfo> Devices;

  ErrInfo FromJson(const JSON::Value& json);
};

struct AudioRoutingDriverInfo : AudioRouterInfo {
  AudioDeviceType DeviceType = AudioDeviceType::Undefined;
  AudioRoutingDevicesInfo PlaybackRoutingDevicesInfo;
  AudioRoutingDevicesInfo CaptureRoutingDevicesInfo;
  std::wstring TargetDeviceName;
  std::wstring RoutingDeviceName;
  bool I2s8x32Mode = false;

  ErrInfo FromJson(const JSON::Value& json);
};

// IAudioSystem::InitInfo.
struct AudioSystemInitInfo {
  std::vector<AudioRoutingDriverInfo> Routers;
  media::SinusGeneratorInfo SinusGeneratorInfo;

  ErrInfo FromJson(const JSON::Value& json);
};

}  // namespace media
