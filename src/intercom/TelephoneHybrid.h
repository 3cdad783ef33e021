// Telephone-hybrid settings of a connection (air state, conference mode, air switching, automatic
// hang-up) and the special abilities a connection end's key may offer.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace TolvaneCommon {

enum class TelHybridOnAirState : std::int32_t {
  OnAir = 0,
  OffAir = 1,
};

enum class TelHybridConferenceMode : std::int32_t {
  Off = 0,
  On = 1,
};

enum class TelephoneHybridAirSwitchMode : std::int32_t {
  Manual = 0,
  Auto = 1,
};

enum class TelephoneHybridCallAutoHangup : std::int32_t {
  Off = 0,
  On = 1,
};

enum class EConnectionSpecialAbility : std::int32_t {
  NoAbility = 0,  // the empty text
  EditInGain = 1,
  EditOutGain = 2,
  CallPreDefinedNumber = 3,
  OnAir = 4,
  OffAir = 5,
  HangUp = 6,
  CallAnyNumber = 7,
  AllowingOffPartner = 8,
  DialAdditionalNumber = 9,
  SetSpeakControlMode = 10,
};

// The abilities of a connection end: element 0 its left key menu, element 1 its channel menu.
using SpecialAbilitySet = std::set<EConnectionSpecialAbility>;
using SpecialAbilities = std::array<SpecialAbilitySet, 2>;

// Exact texts; an unknown text reads as the value 0.
const std::wstring& TelHybridOnAirState2Str(TelHybridOnAirState state);
TelHybridOnAirState Str2TelHybridOnAirState(std::wstring_view text);
const std::wstring& TelHybridConferenceMode2Str(TelHybridConferenceMode mode);
TelHybridConferenceMode Str2TelHybridConferenceMode(std::wstring_view text);
const std::wstring& ToWstring(TelephoneHybridAirSwitchMode mode);
TelephoneHybridAirSwitchMode ToTelephoneHybridAirSwitchMode(std::wstring_view text);
const std::wstring& TelephoneHybridCallAutoHangupToStr(TelephoneHybridCallAutoHangup value);
TelephoneHybridCallAutoHangup StrToTelephoneHybridCallAutoHangup(std::wstring_view text);
const std::wstring& EConnectionSpecialAbilityToStr(EConnectionSpecialAbility ability);
EConnectionSpecialAbility StrToEConnectionSpecialAbility(std::wstring_view text);
// Whether a text names an ability (the empty text names NoAbility).
bool FindEConnectionSpecialAbility(std::wstring_view text, EConnectionSpecialAbility& out);

}  // namespace TolvaneCommon
