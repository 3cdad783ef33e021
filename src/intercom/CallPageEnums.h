// Small intercom enumerations that travel as text: call state and its inverse, dialog-change
// source, page switching, PFL type, source transmission, incoming-call indication, error
// severity, and the key-panel modes (isolated pages, device class, KP401 mode).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TolvaneCommon {

enum class IntercomCallState : std::uint8_t {
  Initial = 0,
  OutgoingCall = 1,
  IncomingCall = 2,
  NoAnswer = 3,
  MissedCall = 4,
  Dialog = 5,
};

enum class LastSrcDialogChanging : std::uint8_t {
  Device = 0,
  NotDevice = 1,
};

enum class EPageSwitchingMode : std::int32_t {
  Cycle = 0,
  Shift = 1,
  Combined = 2,
};

enum class PflType : std::int32_t {
  Off = 0,
  Listen = 1,
  Dialog = 2,
  AbonentListen = 3,
  ServerListen = 4,
  ServerDialog = 5,
  MixDialog = 6,
  Speak = 7,
  ServerSpeak = 8,
  MixSpeak = 9,
};

enum class SourceTransmissionMode : std::int32_t {
  Default = 0,
  ToAll = 1,
  FlashingScreen = 2,  // sent by newer servers
};

enum class EIncomingConnectionIndication : std::int32_t {
  FlashingScreen = 0,
  FlashingIcon = 1,
  Off = 2,
};

enum class ErrorNotifySeverity : std::int32_t {
  Error = 0,  // the most severe first
  Warning = 1,
  Info = 2,
};

enum class Kp4xxIsolatedPageMode : std::int32_t {
  None = 0,
  SwitchSelfConnectionStateToDefault = 1,
  SwitchPartnerIgnoringStateInConnections = 2,
};

enum class Kp4xxDeviceClass : std::int32_t {
  Hardware = 0,
  Emulator = 1,
};

enum class Kp401Mode : std::int32_t {
  Default = 0,
  Program = 1,
};

// Exact texts; an unknown text reads as the value 0; Opt forms give empty.
const std::wstring& IntercomCallStateToStr(IntercomCallState state);
IntercomCallState StrToIntercomCallState(std::wstring_view text);
// The state the other end of the same call sees.
IntercomCallState GetInverseIntercomCallState(IntercomCallState state);
const std::wstring& LastSrcDialogChangingToStr(LastSrcDialogChanging value);
LastSrcDialogChanging StrToLastSrcDialogChanging(std::wstring_view text);
const std::wstring& PageSwitchingMode2Str(EPageSwitchingMode mode);
EPageSwitchingMode Str2PageSwitchingMode(std::wstring_view text);
std::optional<EPageSwitchingMode> StrOptToPageSwitchingModeOpt(const std::optional<std::wstring>& text);
std::optional<EPageSwitchingMode> StrToPageSwitchingModeOpt(std::wstring_view text);
const std::wstring& PflTypeToStr(PflType type);
PflType StrToPflType(std::wstring_view text);
const std::wstring& SourceTransmissionMode2Str(SourceTransmissionMode mode);
SourceTransmissionMode Str2SourceTransmissionMode(std::wstring_view text);
std::optional<SourceTransmissionMode> StrOpt2SourceTransmissionModeOpt(const std::optional<std::wstring>& text);
const std::wstring& IncomingConnectionIndicationToStr(EIncomingConnectionIndication value);
EIncomingConnectionIndication StrToIncomingConnectionIndication(std::wstring_view text);
const std::wstring& ErrorNotifySeverityToStr(ErrorNotifySeverity value);
ErrorNotifySeverity StrToErrorNotifySeverity(std::wstring_view text);
const std::wstring& Kp4xxIsolatedPageModeToStr(Kp4xxIsolatedPageMode mode);
Kp4xxIsolatedPageMode StrToKp4xxIsolatedPageMode(std::wstring_view text);
const std::wstring& Kp4xxDeviceClassToStr(Kp4xxDeviceClass value);
Kp4xxDeviceClass StrToKp4xxDeviceClass(std::wstring_view text);
const std::wstring& Kp401ModeToStr(Kp401Mode mode);
Kp401Mode StrToKp401Mode(std::wstring_view text);

}  // namespace TolvaneCommon
