// The stored name of an audio device: its name as its driver family reports it, capture or
// playback, and the driver family. Stored settings and records keep it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/EnumConvert.h"
#include "base/json/JsonValue.h"

namespace media {

enum class AudioDeviceType : std::uint8_t {
  Undefined = 0,
  Capture = 1,
  Playback = 2,
};

enum class AudioDeviceState : std::uint8_t {
  Created = 0,
  Initialized = 1,
  Started = 2,
  Draining = 3,
  Recovery = 4,
};

enum class AudioDriverType : std::uint8_t {
  Platform = 0,  // ALSA here
  ASIO = 1,
  Quellink = 2,
  Router = 3,
  NullDevice = 4,
  Emulation = 5,
  Internet = 6,
};

// The process-wide name tables; their look-ups write nothing to the log.
const cmn::EnumConvert<AudioDeviceType>& AudioDeviceTypeConv();
const cmn::EnumConvert<AudioDeviceState>& AudioDeviceStateConv();
const cmn::EnumConvert<AudioDriverType>& AudioDriverTypeConv();

const std::wstring& AudioDeviceTypeToStr(AudioDeviceType type);
const std::wstring& AudioDeviceStateToStr(AudioDeviceState state);
const std::wstring& AudioDriverTypeToStr(AudioDriverType type);
// Exact texts; a text without a row gives the default and writes an error record to the log.
AudioDeviceType StrToAudioDeviceType(std::wstring_view text, AudioDeviceType def = AudioDeviceType::Undefined);
AudioDeviceState StrToAudioDeviceState(std::wstring_view text, AudioDeviceState def = AudioDeviceState::Created);
AudioDriverType StrToAudioDriverType(std::wstring_view text, AudioDriverType def = AudioDriverType::Platform);

struct AudioDeviceRef {
  std::wstring Name;
  AudioDeviceType Type = AudioDeviceType::Undefined;
  AudioDriverType DriverType = AudioDriverType::Platform;

  // Replaces `out` by "Name", "Type" and "DriverType".
  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);  // always true
  bool operator==(const AudioDeviceRef& other) const = default;
};

}  // namespace media
