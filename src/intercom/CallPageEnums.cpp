/*
 * Converts small intercom enumerations to and from text, with one table per enumeration. Each
 * accessor in the unnamed namespace builds its table on the first call and returns that same
 * object afterwards; the public functions hold no state and only choose a table and a fallback.
 * The plain readers hand the fallback to ToType, so a caller cannot tell unknown text from the
 * fallback's own text, while the Opt readers go through Find and keep the two apart. Only the
 * inverse call state works without a table.
 */
#include "intercom/CallPageEnums.h"

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

// The function-local static is built on first use, under the language's guarantee that concurrent
// first calls build it once. It can therefore also be used by static initialisers in other source
// files, whatever order those run in.
const cmn::EnumConvert<IntercomCallState>& CallStateConv() {
  using C = IntercomCallState;
  // Nothing ties this list to the enumeration at compile time: an enumerator added to the header
  // still builds without a row here, so both must be edited together.
  static const cmn::EnumConvert<IntercomCallState> t({{C::Initial, L"Initial"},
                                                      {C::OutgoingCall, L"OutgoingCall"},
                                                      {C::IncomingCall, L"IncomingCall"},
                                                      {C::NoAnswer, L"NoAnswer"},
                                                      {C::MissedCall, L"MissedCall"},
                                                      {C::Dialog, L"Dialog"}});
  return t;
}

const cmn::EnumConvert<LastSrcDialogChanging>& LastSrcConv() {
  static const cmn::EnumConvert<LastSrcDialogChanging> t(
      {{LastSrcDialogChanging::Device, L"Device"}, {LastSrcDialogChanging::NotDevice, L"NotDevice"}});
  return t;
}

const cmn::EnumConvert<EPageSwitchingMode>& PageConv() {
  static const cmn::EnumConvert<EPageSwitchingMode> t({{EPageSwitchingMode::Cycle, L"Cycle"},
                                                       {EPageSwitchingMode::Shift, L"Shift"},
                                                       {EPageSwitchingMode::Combined, L"Combined"}});
  return t;
}

const cmn::EnumConvert<PflType>& PflConv() {
  using P = PflType;
  // The same word can stand in several tables, so text must be read by the function of its own
  // enumeration: "Dialog" is value 2 here but value 5 in the call-state table.
  static const cmn::EnumConvert<PflType> t({{P::Off, L"Off"},
                                            {P::Listen, L"Listen"},
                                            {P::Dialog, L"Dialog"},
                                            {P::AbonentListen, L"AbonentListen"},
                                            {P::ServerListen, L"ServerListen"},
                                            {P::ServerDialog, L"ServerDialog"},
                                            {P::MixDialog, L"MixDialog"},
                                            {P::Speak, L"Speak"},
                                            {P::ServerSpeak, L"ServerSpeak"},
                                            {P::MixSpeak, L"MixSpeak"}});
  return t;
}

const cmn::EnumConvert<SourceTransmissionMode>& TransmissionConv() {
  using S = SourceTransmissionMode;
  // "FlashingScreen" is value 2 in this table and value 0 in the incoming-indication one, so the
  // numbers of the two enumerations must not be exchanged.
  static const cmn::EnumConvert<SourceTransmissionMode> t(
      {{S::Default, L"Default"}, {S::ToAll, L"ToAll"}, {S::FlashingScreen, L"FlashingScreen"}});
  return t;
}

const cmn::EnumConvert<EIncomingConnectionIndication>& IndicationConv() {
  using I = EIncomingConnectionIndication;
  static const cmn::EnumConvert<EIncomingConnectionIndication> t(
      {{I::FlashingScreen, L"FlashingScreen"}, {I::FlashingIcon, L"FlashingIcon"}, {I::Off, L"Off"}});
  return t;
}

const cmn::EnumConvert<ErrorNotifySeverity>& SeverityConv() {
  using E = ErrorNotifySeverity;
  static const cmn::EnumConvert<ErrorNotifySeverity> t({{E::Error, L"Error"}, {E::Warning, L"Warning"}, {E::Info, L"Info"}});
  return t;
}

const cmn::EnumConvert<Kp4xxIsolatedPageMode>& IsolatedConv() {
  using K = Kp4xxIsolatedPageMode;
  static const cmn::EnumConvert<Kp4xxIsolatedPageMode> t(
      {{K::None, L"None"},
       {K::SwitchSelfConnectionStateToDefault, L"SwitchSelfConnectionStateToDefault"},
       {K::SwitchPartnerIgnoringStateInConnections, L"SwitchPartnerIgnoringStateInConnections"}});
  return t;
}

const cmn::EnumConvert<Kp4xxDeviceClass>& DeviceClassConv() {
  static const cmn::EnumConvert<Kp4xxDeviceClass> t(
      {{Kp4xxDeviceClass::Hardware, L"Hardware"}, {Kp4xxDeviceClass::Emulator, L"Emulator"}});
  return t;
}

const cmn::EnumConvert<Kp401Mode>& Kp401Conv() {
  static const cmn::EnumConvert<Kp401Mode> t({{Kp401Mode::Default, L"Default"}, {Kp401Mode::Program, L"Program"}});
  return t;
}

}  // namespace

const std::wstring& IntercomCallStateToStr(IntercomCallState state) { return CallStateConv().ToStr(state); }
IntercomCallState StrToIntercomCallState(std::wstring_view text) {
  return CallStateConv().ToType(text, IntercomCallState::Initial);
}

// Swaps the two ends' views, so applying it twice returns the starting state for each of the six
// enumerators: OutgoingCall gives IncomingCall, which gives OutgoingCall again. NoAnswer and
// MissedCall pair up the same way, and Dialog is its own inverse.
IntercomCallState GetInverseIntercomCallState(IntercomCallState state) {
  using C = IntercomCallState;
  switch (state) {
    case C::OutgoingCall:
      return C::IncomingCall;
    case C::IncomingCall:
      return C::OutgoingCall;
    case C::NoAnswer:
      return C::MissedCall;
    case C::MissedCall:
      return C::NoAnswer;
    case C::Dialog:
      return C::Dialog;
    // Initial arrives here and maps to itself. A value outside the enumeration also becomes
    // Initial, and so would a newly added state without a case of its own, usually with no
    // compiler warning because of this default.
    default:
      return C::Initial;
  }
}

const std::wstring& LastSrcDialogChangingToStr(LastSrcDialogChanging value) { return LastSrcConv().ToStr(value); }
LastSrcDialogChanging StrToLastSrcDialogChanging(std::wstring_view text) {
  return LastSrcConv().ToType(text, LastSrcDialogChanging::Device);
}
const std::wstring& PageSwitchingMode2Str(EPageSwitchingMode mode) { return PageConv().ToStr(mode); }
EPageSwitchingMode Str2PageSwitchingMode(std::wstring_view text) {
  return PageConv().ToType(text, EPageSwitchingMode::Cycle);
}
// Absent text and unknown text both come back empty; a caller that must tell them apart has to
// test its own argument. The test comes first because an empty optional must not be dereferenced.
std::optional<EPageSwitchingMode> StrOptToPageSwitchingModeOpt(const std::optional<std::wstring>& text) {
  return text ? PageConv().Find(*text) : std::nullopt;
}
std::optional<EPageSwitchingMode> StrToPageSwitchingModeOpt(std::wstring_view text) { return PageConv().Find(text); }
const std::wstring& PflTypeToStr(PflType type) { return PflConv().ToStr(type); }
PflType StrToPflType(std::wstring_view text) { return PflConv().ToType(text, PflType::Off); }
const std::wstring& SourceTransmissionMode2Str(SourceTransmissionMode mode) { return TransmissionConv().ToStr(mode); }
SourceTransmissionMode Str2SourceTransmissionMode(std::wstring_view text) {
  return TransmissionConv().ToType(text, SourceTransmissionMode::Default);
}
std::optional<SourceTransmissionMode> StrOpt2SourceTransmissionModeOpt(const std::optional<std::wstring>& text) {
  // "Default" is a row of the table, so it comes back as a filled optional holding Default, not as
  // empty.
  return text ? TransmissionConv().Find(*text) : std::nullopt;
}
const std::wstring& IncomingConnectionIndicationToStr(EIncomingConnectionIndication value) {
  return IndicationConv().ToStr(value);
}
EIncomingConnectionIndication StrToIncomingConnectionIndication(std::wstring_view text) {
  // The fallback is not Off: unknown text leaves the indication at FlashingScreen, and only the
  // exact text "Off" selects Off.
  return IndicationConv().ToType(text, EIncomingConnectionIndication::FlashingScreen);
}
const std::wstring& ErrorNotifySeverityToStr(ErrorNotifySeverity value) { return SeverityConv().ToStr(value); }
ErrorNotifySeverity StrToErrorNotifySeverity(std::wstring_view text) {
  // Unknown text counts as Error, so a severity that cannot be read is raised and never lowered to
  // Warning or Info.
  return SeverityConv().ToType(text, ErrorNotifySeverity::Error);
}
const std::wstring& Kp4xxIsolatedPageModeToStr(Kp4xxIsolatedPageMode mode) { return IsolatedConv().ToStr(mode); }
Kp4xxIsolatedPageMode StrToKp4xxIsolatedPageMode(std::wstring_view text) {
  return IsolatedConv().ToType(text, Kp4xxIsolatedPageMode::None);
}
const std::wstring& Kp4xxDeviceClassToStr(Kp4xxDeviceClass value) { return DeviceClassConv().ToStr(value); }
Kp4xxDeviceClass StrToKp4xxDeviceClass(std::wstring_view text) {
  // Only the exact text "Emulator" gives Emulator; unknown text is taken for Hardware.
  return DeviceClassConv().ToType(text, Kp4xxDeviceClass::Hardware);
}
const std::wstring& Kp401ModeToStr(Kp401Mode mode) { return Kp401Conv().ToStr(mode); }
Kp401Mode StrToKp401Mode(std::wstring_view text) { return Kp401Conv().ToType(text, Kp401Mode::Default); }

}  // namespace TolvaneCommon
