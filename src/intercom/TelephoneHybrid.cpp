#include "intercom/TelephoneHybrid.h"

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

const cmn::EnumConvert<TelHybridOnAirState>& AirConv() {
  static const cmn::EnumConvert<TelHybridOnAirState> t(
      {{TelHybridOnAirState::OnAir, L"OnAir"}, {TelHybridOnAirState::OffAir, L"OffAir"}});
  return t;
}

const cmn::EnumConvert<TelHybridConferenceMode>& ConferenceConv() {
  static const cmn::EnumConvert<TelHybridConferenceMode> t(
      {{TelHybridConferenceMode::Off, L"Off"}, {TelHybridConferenceMode::On, L"On"}});
  return t;
}

const cmn::EnumConvert<TelephoneHybridAirSwitchMode>& AirSwitchConv() {
  static const cmn::EnumConvert<TelephoneHybridAirSwitchMode> t(
      {{TelephoneHybridAirSwitchMode::Manual, L"Manual"}, {TelephoneHybridAirSwitchMode::Auto, L"Auto"}});
  return t;
}

const cmn::EnumConvert<TelephoneHybridCallAutoHangup>& HangupConv() {
  static const cmn::EnumConvert<TelephoneHybridCallAutoHangup> t(
      {{TelephoneHybridCallAutoHangup::Off, L"Off"}, {TelephoneHybridCallAutoHangup::On, L"On"}});
  return t;
}

const cmn::EnumConvert<EConnectionSpecialAbility>& AbilityConv() {
  using A = EConnectionSpecialAbility;
  static const cmn::EnumConvert<EConnectionSpecialAbility> t({{A::NoAbility, L""},
                                                              {A::EditInGain, L"EditInGain"},
                                                              {A::EditOutGain, L"EditOutGain"},
                                                              {A::CallPreDefinedNumber, L"CallPreDefinedNumber"},
                                                              {A::OnAir, L"OnAir"},
                                                              {A::OffAir, L"OffAir"},
                                                              {A::HangUp, L"HangUp"},
                                                              {A::CallAnyNumber, L"CallAnyNumber"},
                                                              {A::AllowingOffPartner, L"AllowingOffPartner"},
                                                              {A::DialAdditionalNumber, L"DialAdditionalNumber"},
                                                              {A::SetSpeakControlMode, L"SetSpeakControlMode"}});
  return t;
}

}  // namespace

const std::wstring& TelHybridOnAirState2Str(TelHybridOnAirState state) { return AirConv().ToStr(state); }
TelHybridOnAirState Str2TelHybridOnAirState(std::wstring_view text) {
  return AirConv().ToType(text, TelHybridOnAirState::OnAir);
}
const std::wstring& TelHybridConferenceMode2Str(TelHybridConferenceMode mode) { return ConferenceConv().ToStr(mode); }
TelHybridConferenceMode Str2TelHybridConferenceMode(std::wstring_view text) {
  return ConferenceConv().ToType(text, TelHybridConferenceMode::Off);
}
const std::wstring& ToWstring(TelephoneHybridAirSwitchMode mode) { return AirSwitchConv().ToStr(mode); }
TelephoneHybridAirSwitchMode ToTelephoneHybridAirSwitchMode(std::wstring_view text) {
  return AirSwitchConv().ToType(text, TelephoneHybridAirSwitchMode::Manual);
}
const std::wstring& TelephoneHybridCallAutoHangupToStr(TelephoneHybridCallAutoHangup value) {
  return HangupConv().ToStr(value);
}
TelephoneHybridCallAutoHangup StrToTelephoneHybridCallAutoHangup(std::wstring_view text) {
  return HangupConv().ToType(text, TelephoneHybridCallAutoHangup::Off);
}
const std::wstring& EConnectionSpecialAbilityToStr(EConnectionSpecialAbility ability) {
  return AbilityConv().ToStr(ability);
}
EConnectionSpecialAbility StrToEConnectionSpecialAbility(std::wstring_view text) {
  return AbilityConv().ToType(text, EConnectionSpecialAbility::NoAbility);
}
bool FindEConnectionSpecialAbility(std::wstring_view text, EConnectionSpecialAbility& out) {
  const auto found = AbilityConv().Find(text);
  if (found) out = *found;
  return found.has_value();
}

}  // namespace TolvaneCommon
