/*
 * Treats a mode as a plain number, maps it to one of six known values and lets the global mixer
 * functions answer every question about direction and channel count. Each predicate runs through
 * Mixer, so the mixer code sees just those six values. The partner rule and the abonent
 * identifiers are built on these predicates. The text conversions bypass this and use the number
 * as it stands, through one shared table.
 */
#include "intercom/AudioIoMode.h"

#include <string>

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

// Plain numbers: operator== of the enumeration normalises.
std::int32_t Num(EAudioIoMode mode) { return static_cast<std::int32_t>(mode); }

// Built on the first call and kept for the rest of the program, so references taken from it stay
// usable.
const cmn::EnumConvert<EAudioIoMode>& ModeConv() {
  using M = EAudioIoMode;
  static const cmn::EnumConvert<EAudioIoMode> t({{M::Default, L"Default"},
                                                 {M::MonoIn, L"MonoIn"},
                                                 {M::MonoOut, L"MonoOut"},
                                                 {M::MonoIo, L"MonoIo"},
                                                 {M::StereoIn, L"StereoIn"},
                                                 {M::StereoOut, L"StereoOut"},
                                                 {M::StereoIo, L"StereoIo"}});
  return t;
}

::EAudioIoMode Mixer(EAudioIoMode mode) { return ToRtpMixerAudioIoMode(mode); }

}  // namespace

EAudioIoMode NormalizeAudioIoMode(EAudioIoMode mode) {
  switch (Num(mode)) {
    // The listed numbers have one channel bit and at least one direction bit. 0 and 8 name no
    // direction and 13 sets both channel bits, so all three become MonoIo (7).
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
      return mode;
    default:
      return DefaultMode;
  }
}

::EAudioIoMode ToRtpMixerAudioIoMode(EAudioIoMode mode) {
  return static_cast<::EAudioIoMode>(Num(NormalizeAudioIoMode(mode)));
}

bool HasAudioIoModeInput(EAudioIoMode mode) { return ::HasAudioIoModeInput(Mixer(mode)); }
bool HasAudioIoModeOutput(EAudioIoMode mode) { return ::HasAudioIoModeOutput(Mixer(mode)); }
bool IsAudioIoModeIO(EAudioIoMode mode) { return ::IsAudioIoModeIO(Mixer(mode)); }
bool IsAudioIoModeInputOnly(EAudioIoMode mode) { return ::IsAudioIoModeInputOnly(Mixer(mode)); }
bool IsAudioIoModeOutputOnly(EAudioIoMode mode) { return ::IsAudioIoModeOutputOnly(Mixer(mode)); }
bool IsMonoAudioIoMode(EAudioIoMode mode) { return ::IsMonoAudioIoMode(Mixer(mode)); }
bool IsStereoAudioIoMode(EAudioIoMode mode) { return ::IsStereoAudioIoMode(Mixer(mode)); }
unsigned GetAudioIoModeDimension(EAudioIoMode mode) { return ::GetAudioIoModeDimension(Mixer(mode)); }

bool HaveAudioIoModesSameDirection(EAudioIoMode a, EAudioIoMode b) {
  return ::HaveAudioIoModesSameDirection(Mixer(a), Mixer(b));
}

// Compares through Num, because == on the modes themselves would call this operator again without
// end.
bool operator==(EAudioIoMode a, EAudioIoMode b) { return Num(NormalizeAudioIoMode(a)) == Num(NormalizeAudioIoMode(b)); }

// Channel counts play no part: MonoIn with StereoIn is refused, MonoIn with StereoOut is accepted.
bool IsPartnerConnectionPossible(EAudioIoMode a, EAudioIoMode b) {
  if (IsAudioIoModeInputOnly(a) && IsAudioIoModeInputOnly(b)) return false;
  return !(IsAudioIoModeOutputOnly(a) && IsAudioIoModeOutputOnly(b));
}

EAudioIoMode ResolveAudioIoMode(Tolvane::Core::ServiceType service) {
  return service == Tolvane::Core::ServiceType::Logging ? EAudioIoMode::MonoOut : EAudioIoMode::Default;
}

std::wstring CreateAbonentId(const std::wstring& base, std::uint32_t number, EAudioIoMode mode) {
  std::wstring id = base;
  id += L'.';
  // Pads to two digits: base "X" with number 3 and MonoIn gives "X.03.In", number 12 with Default
  // gives "X.12".
  if (number < 10) id += L'0';
  id += std::to_wstring(number);
  if (IsAudioIoModeInputOnly(mode)) {
    id += L".In";
  } else if (IsAudioIoModeOutputOnly(mode)) {
    id += L".Out";
  }
  return id;
}

std::wstring CreateAbonentTitle(const std::wstring& base, std::uint32_t index, EAudioIoMode mode) {
  return CreateAbonentId(base, index + 1, mode);
}

const std::wstring& AudioIoModeToStr(EAudioIoMode mode) { return ModeConv().ToStr(mode); }

EAudioIoMode StrToAudioIoMode(std::wstring_view text) { return ModeConv().ToType(text, EAudioIoMode::Default); }

// An absent text stays absent instead of turning into Default.
std::optional<EAudioIoMode> StrOptToAudioIoModeOpt(const std::optional<std::wstring>& text) {
  return text ? ModeConv().Find(*text) : std::nullopt;
}

}  // namespace TolvaneCommon
