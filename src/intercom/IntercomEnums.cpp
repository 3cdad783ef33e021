#include "intercom/IntercomEnums.h"

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

using S = IntercomConnectionState;

const cmn::EnumConvert<S>& StateConv() {
  static const cmn::EnumConvert<S> t({{S::Off, L"Off"},
                                      {S::Listen, L"Listen"},
                                      {S::Speak, L"Speak"},
                                      {S::Dialog, L"Dialog"},
                                      {S::Tap, L"Tap"},
                                      {S::Disabled, L"Disabled"}});
  return t;
}

const cmn::EnumConvert<IntercomDialogMode>& DialogConv() {
  static const cmn::EnumConvert<IntercomDialogMode> t({{IntercomDialogMode::ListeningDialog, L"ListeningDialog"},
                                                       {IntercomDialogMode::TappingDialog, L"TappingDialog"}});
  return t;
}

const cmn::EnumConvert<IntercomIoMode>& IoConv() {
  static const cmn::EnumConvert<IntercomIoMode> t(
      {{IntercomIoMode::Io, L"Io"}, {IntercomIoMode::In, L"In"}, {IntercomIoMode::Out, L"Out"}});
  return t;
}

const cmn::EnumConvertEx<IntercomRole>& RoleConv() {
  using R = IntercomRole;
  static const cmn::EnumConvertEx<IntercomRole> t({
      {R::Default, {L"Default"}},
      {R::Master, {L"Master"}},
      {R::Program, {L"Program"}},
      {R::ReplicationMaster, {L"ReplicationMaster"}},
      {R::TelephoneHybridAir, {L"TelephoneHybridAir"}},
      {R::Assistant, {L"Assistant"}},
      {R::Reporter, {L"Reporter"}},
      {R::InGroupSource, {L"InGroupSource"}},
      {R::InGroupDestination, {L"InGroupDestination"}},
      {R::InGroupExternal, {L"InGroupExternal", L"InGroupReturn"}},
      {R::InGroupOut, {L"InGroupOut"}},
      {R::InGroupMaster, {L"InGroupMaster"}},
  });
  return t;
}

const cmn::EnumConvert<IntercomTapMode>& TapConv() {
  using T = IntercomTapMode;
  static const cmn::EnumConvert<IntercomTapMode> t({{T::TapIn, L"TapIn"},
                                                    {T::TapOut, L"TapOut"},
                                                    {T::TapAbonent, L"TapAbonent"},
                                                    {T::TapDeviceIn, L"TapDeviceIn"},
                                                    {T::TapDevice, L"TapDevice"}});
  return t;
}

const cmn::EnumConvert<IntercomVoxMode>& VoxConv() {
  using V = IntercomVoxMode;
  static const cmn::EnumConvert<IntercomVoxMode> t({{V::OffSpeak, L"OffSpeak"},
                                                    {V::OffDialog, L"OffDialog"},
                                                    {V::ListenSpeak, L"ListenSpeak"},
                                                    {V::ListenDialog, L"ListenDialog"},
                                                    {V::TapSpeak, L"TapSpeak"},
                                                    {V::TapDialog, L"TapDialog"}});
  return t;
}

const cmn::EnumConvertEx<IntercomAbonentTypes>& AbonentTypeConv() {
  static const cmn::EnumConvertEx<IntercomAbonentTypes> t(
      {{IntercomAbonentTypes::Abonent, {L"Abonent", L"GatewayChannel"}}, {IntercomAbonentTypes::Group, {L"Group"}}});
  return t;
}

std::uint32_t Bits(S state) { return static_cast<std::uint32_t>(state); }
std::uint32_t Bits(IntercomTapMode mode) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(mode)); }

bool IsNoState(S s) { return s == S::VoxControlled || s == S::NoState || s == S::Disabled; }

}  // namespace

const std::wstring& IntercomConnectionStateToStr(S state) { return StateConv().ToStr(state); }
const std::wstring& ToWstr(S state) { return StateConv().ToStr(state); }
S StrToIntercomConnectionState(std::wstring_view text) { return StateConv().ToType(text, S::Off); }
std::optional<S> StrToIntercomConnectionStateOpt(std::wstring_view text) { return StateConv().Find(text); }

const std::wstring& IntercomDialogModeToStr(IntercomDialogMode mode) { return DialogConv().ToStr(mode); }
IntercomDialogMode StrToIntercomDialogMode(std::wstring_view text) {
  return DialogConv().ToType(text, IntercomDialogMode::ListeningDialog);
}

const std::wstring& IntercomIoModeToStr(IntercomIoMode mode) { return IoConv().ToStr(mode); }
const std::wstring& ToWstring(IntercomIoMode mode) { return IoConv().ToStr(mode); }
IntercomIoMode StrToIntercomIoMode(std::wstring_view text) { return IoConv().ToType(text, IntercomIoMode::Io); }
IntercomIoMode ToIntercomIoMode(std::wstring_view text) { return StrToIntercomIoMode(text); }

std::wstring IntercomRoleToStr(IntercomRole role) { return RoleConv().ToStr(role); }
IntercomRole StrToIntercomRole(std::wstring_view text) { return RoleConv().ToType(text, IntercomRole::Default); }
std::optional<IntercomRole> StrToIntercomRoleOpt(std::wstring_view text) { return RoleConv().Find(text); }

const std::wstring& IntercomTapModeToStr(IntercomTapMode mode) { return TapConv().ToStr(mode); }
IntercomTapMode StrToIntercomTapMode(std::wstring_view text) {
  return TapConv().ToType(text, IntercomTapMode::TapAbonent);
}

const std::wstring& IntercomVoxModeToStr(IntercomVoxMode mode) { return VoxConv().ToStr(mode); }
const std::wstring& ToWstring(IntercomVoxMode mode) { return VoxConv().ToStr(mode); }
IntercomVoxMode StrToIntercomVoxMode(std::wstring_view text) {
  return VoxConv().ToType(text, IntercomVoxMode::ListenDialog);
}

const std::wstring& IntercomAbonentTypeToStr(IntercomAbonentTypes type) { return AbonentTypeConv().ToStr(type); }
IntercomAbonentTypes StrToIntercomAbonentType(std::wstring_view text) {
  return AbonentTypeConv().ToType(text, IntercomAbonentTypes::Abonent);
}
std::optional<IntercomAbonentTypes> StrOptToIntercomAbonentTypeOpt(const std::optional<std::wstring>& text) {
  return text ? AbonentTypeConv().Find(*text) : std::nullopt;
}

bool IsListeningState(S state) { return (Bits(state) & 1u) != 0; }
bool IsSpeakingState(S state) { return (Bits(state) & 2u) != 0; }

S TurnOffSpeaking(S state) {
  if (state == S::Speak) return S::Off;
  if (state == S::Dialog) return S::Listen;
  return state;
}

S TurnOffListening(S state) {
  if (state == S::Listen) return S::Off;
  if (state == S::Dialog) return S::Speak;
  return state;
}

S operator+(S a, S b) {
  if (IsNoState(b)) return IsNoState(a) ? S::Off : a;
  if (IsNoState(a)) return b;
  if (a == b) return a;
  if (a != S::Tap && b != S::Tap) return static_cast<S>(Bits(a) | Bits(b));
  const S other = a == S::Tap ? b : a;
  if (other == S::Off || other == S::Listen) return S::Tap;
  if (other == S::Speak || other == S::Dialog) return S::Dialog;
  return S::Off;
}

S& operator+=(S& a, S b) {
  a = a + b;
  return a;
}

S ResolveIntercomGroupConnectionState(S accumulated, S member) {
  if (accumulated == S::Dialog) return S::Dialog;
  if (member == S::Speak) return accumulated == S::Listen ? S::Dialog : S::Speak;
  if (member == S::Dialog) return S::Dialog;
  if (member == S::Listen) return accumulated == S::Speak ? S::Dialog : S::Listen;
  return accumulated;
}

bool IsAbonentTypeGroup(IntercomAbonentTypes type) { return type == IntercomAbonentTypes::Group; }

bool IsDefaultRole(IntercomRole role) { return role == IntercomRole::Default; }

bool IsNeutralRole(IntercomRole role) { return role == IntercomRole::Assistant || role == IntercomRole::Reporter; }

bool IsSuppressedRole(IntercomRole role) {
  switch (role) {
    case IntercomRole::Program:
    case IntercomRole::TelephoneHybridAir:
    case IntercomRole::InGroupSource:
    case IntercomRole::InGroupDestination:
    case IntercomRole::InGroupExternal:
    case IntercomRole::InGroupOut:
      return true;
    default:
      return false;
  }
}

bool IsSuppressingRole(IntercomRole role) {
  return role == IntercomRole::Master || role == IntercomRole::InGroupMaster;
}

std::uint64_t IntercomRoleToIndex(IntercomRole role) { return static_cast<std::uint64_t>(role); }
IntercomRole IntercomRoleFromIndex(std::uint64_t index) { return static_cast<IntercomRole>(index); }

bool IsTapIn(IntercomTapMode mode) { return (Bits(mode) & 1u) != 0; }
bool IsTapOut(IntercomTapMode mode) { return (Bits(mode) & 2u) != 0; }
bool IsTapForced(IntercomTapMode mode) { return (Bits(mode) & 4u) != 0; }
bool IsTapDevice(IntercomTapMode mode) { return mode == IntercomTapMode::TapDevice; }

bool IsTapModeValid(EAudioIoMode audio, IntercomTapMode tap) {
  switch (tap) {
    case IntercomTapMode::TapIn:
    case IntercomTapMode::TapDeviceIn:
      return HasAudioIoModeInput(audio);
    case IntercomTapMode::TapOut:
      return HasAudioIoModeOutput(audio);
    case IntercomTapMode::TapAbonent:
    case IntercomTapMode::TapDevice:
      return IsAudioIoModeIO(audio);
    default:
      return false;
  }
}

bool IsIntercomIoModesCompatible(IntercomIoMode a, IntercomIoMode b) {
  using M = IntercomIoMode;
  return (a == M::Io && b == M::Io) || (a == M::In && b == M::Out) || (a == M::Out && b == M::In);
}

IntercomIoMode GetPairedIntercomIoMode(IntercomIoMode mode) {
  if (mode == IntercomIoMode::In) return IntercomIoMode::Out;
  if (mode == IntercomIoMode::Out) return IntercomIoMode::In;
  return IntercomIoMode::Io;
}

IntercomIoMode GetIntercomIoMode(EAudioIoMode audio) {
  if (IsAudioIoModeIO(audio)) return IntercomIoMode::Io;
  if (IsAudioIoModeInputOnly(audio)) return IntercomIoMode::In;
  if (IsAudioIoModeOutputOnly(audio)) return IntercomIoMode::Out;
  return IntercomIoMode::Io;
}

S GetVoxSilentState(IntercomVoxMode vox) {
  return static_cast<S>(static_cast<std::uint32_t>(static_cast<std::int32_t>(vox)) & 0xFFu);
}

S GetVoxVoiceState(IntercomVoxMode vox) {
  return static_cast<S>((static_cast<std::uint32_t>(static_cast<std::int32_t>(vox)) >> 8) & 0xFFu);
}

S ValidateConnectionState(IntercomVoxMode vox, S state) {
  if (state == GetVoxSilentState(vox) || state == GetVoxVoiceState(vox)) return state;
  return GetVoxSilentState(vox);
}

IntercomVoxMode GetOnlyInputConstrainedVoxMode(IntercomVoxMode) { return IntercomVoxMode::OffSpeak; }

IntercomVoxMode StrengthenVoxModeWithIoMode(IntercomVoxMode vox, IntercomIoMode io) {
  return io == IntercomIoMode::In ? GetOnlyInputConstrainedVoxMode(vox) : vox;
}

}  // namespace TolvaneCommon
