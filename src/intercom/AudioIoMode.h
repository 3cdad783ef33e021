// An abonent's audio input/output mode: whether the channel feeds the intercom, is fed by it or
// both, mono or stereo; with the partner rule and the abonent identifiers built from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "jsonmsg/CoreDeviceTypes.h"
#include "jsonmsg/rtp/RtpAudioIoMode.h"

namespace TolvaneCommon {

// Bit 0 input, bit 1 output, bits 2 and 3 the channel count.
enum class EAudioIoMode : std::int32_t {
  Default = 0,  // behaves as MonoIo
  MonoIn = 5,
  MonoOut = 6,
  MonoIo = 7,
  StereoIn = 9,
  StereoOut = 10,
  StereoIo = 11,
};

inline constexpr EAudioIoMode DefaultMode = EAudioIoMode::MonoIo;

// Every function but the text conversions first turns a number that is not one of the six
// modes (Default included) into DefaultMode.
EAudioIoMode NormalizeAudioIoMode(EAudioIoMode mode);
bool HasAudioIoModeInput(EAudioIoMode mode);
bool HasAudioIoModeOutput(EAudioIoMode mode);
bool IsAudioIoModeIO(EAudioIoMode mode);
bool IsAudioIoModeInputOnly(EAudioIoMode mode);
bool IsAudioIoModeOutputOnly(EAudioIoMode mode);
bool IsMonoAudioIoMode(EAudioIoMode mode);
bool IsStereoAudioIoMode(EAudioIoMode mode);
unsigned GetAudioIoModeDimension(EAudioIoMode mode);
bool HaveAudioIoModesSameDirection(EAudioIoMode a, EAudioIoMode b);
::EAudioIoMode ToRtpMixerAudioIoMode(EAudioIoMode mode);
// Not both input-only and not both output-only.
bool IsPartnerConnectionPossible(EAudioIoMode a, EAudioIoMode b);
// MonoOut for a logger, Default for every other service.
EAudioIoMode ResolveAudioIoMode(Tolvane::Core::ServiceType service);

// "<base>.<number, at least two digits>" with ".In" or ".Out" for one-way modes.
std::wstring CreateAbonentId(const std::wstring& base, std::uint32_t number, EAudioIoMode mode);
// As CreateAbonentId with the one-based number of a zero-based channel index.
std::wstring CreateAbonentTitle(const std::wstring& base, std::uint32_t index, EAudioIoMode mode);

// Texts compare exactly and are not normalised: an unlisted number gives the empty text, an
// unknown text Default.
const std::wstring& AudioIoModeToStr(EAudioIoMode mode);
EAudioIoMode StrToAudioIoMode(std::wstring_view text);
std::optional<EAudioIoMode> StrOptToAudioIoModeOpt(const std::optional<std::wstring>& text);

// Equality of the normalised modes: Default and any unlisted number equal MonoIo.
bool operator==(EAudioIoMode a, EAudioIoMode b);

}  // namespace TolvaneCommon
