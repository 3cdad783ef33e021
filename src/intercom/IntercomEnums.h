// The values that describe one end of an intercom connection: connection state, dialog mode,
// audio direction, role, tap and vox modes, the abonent reference type and the key events; with
// their wire texts and the rules over them (sum and group fold of states, role and tap classes,
// IO directions, vox validation).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "intercom/AudioIoMode.h"

namespace TolvaneCommon {

// Bit 0 listens, bit 1 speaks. The three top values are no state of an end.
enum class IntercomConnectionState : std::uint8_t {
  Off = 0,
  Listen = 1,
  Speak = 2,
  Dialog = 3,
  Tap = 4,
  VoxControlled = 0xD0,  // in the operation-mode rules: the vox mode decides
  NoState = 0xE0,        // known only to the sum of two states
  Disabled = 0xF0,       // not allowed, or: the event changes nothing
};

enum class IntercomStatePrimitiveEvent : std::int32_t {
  ListenEvent = 0,
  SpeakEvent = 1,
};

// In Dialog: whether the listening half is plain listening or tapping.
enum class IntercomDialogMode : std::int32_t {
  ListeningDialog = 0,
  TappingDialog = 1,
};

enum class IntercomIoMode : std::int32_t {
  Io = 0,
  In = 1,   // audio input only: the end can only speak
  Out = 2,  // audio output only: the end can only listen
};

enum class IntercomRole : std::uint64_t {
  Default = 0,
  Master = 1,
  Program = 2,
  ReplicationMaster = 3,
  TelephoneHybridAir = 4,
  Assistant = 5,
  Reporter = 6,
  InGroupSource = 7,
  InGroupDestination = 8,
  InGroupExternal = 9,
  InGroupOut = 10,
  InGroupMaster = 11,
};

// Bit 0 taps the input, bit 1 the output, bit 2 the device instead of the abonent.
enum class IntercomTapMode : std::int32_t {
  TapIn = 1,
  TapOut = 2,
  TapAbonent = 3,
  TapDeviceIn = 5,
  TapDevice = 7,
};

// Low byte: the state in silence; second byte: the state with voice.
enum class IntercomVoxMode : std::int32_t {
  OffSpeak = 0x200,
  OffDialog = 0x300,
  ListenSpeak = 0x201,
  ListenDialog = 0x301,
  TapSpeak = 0x204,
  TapDialog = 0x304,
};

enum class IntercomAbonentTypes : std::int32_t {
  Abonent = 0,  // also read from "GatewayChannel"
  Group = 1,
};

// Texts compare exactly; the plain readers fall back to the value named, Opt readers give empty.
const std::wstring& IntercomConnectionStateToStr(IntercomConnectionState state);
const std::wstring& ToWstr(IntercomConnectionState state);
IntercomConnectionState StrToIntercomConnectionState(std::wstring_view text);  // Off
std::optional<IntercomConnectionState> StrToIntercomConnectionStateOpt(std::wstring_view text);
const std::wstring& IntercomDialogModeToStr(IntercomDialogMode mode);
IntercomDialogMode StrToIntercomDialogMode(std::wstring_view text);  // ListeningDialog
const std::wstring& IntercomIoModeToStr(IntercomIoMode mode);
const std::wstring& ToWstring(IntercomIoMode mode);
IntercomIoMode StrToIntercomIoMode(std::wstring_view text);  // Io
IntercomIoMode ToIntercomIoMode(std::wstring_view text);
std::wstring IntercomRoleToStr(IntercomRole role);
IntercomRole StrToIntercomRole(std::wstring_view text);  // "InGroupReturn": InGroupExternal; Default
std::optional<IntercomRole> StrToIntercomRoleOpt(std::wstring_view text);
const std::wstring& IntercomTapModeToStr(IntercomTapMode mode);
IntercomTapMode StrToIntercomTapMode(std::wstring_view text);  // TapAbonent
const std::wstring& IntercomVoxModeToStr(IntercomVoxMode mode);
const std::wstring& ToWstring(IntercomVoxMode mode);
IntercomVoxMode StrToIntercomVoxMode(std::wstring_view text);  // ListenDialog
const std::wstring& IntercomAbonentTypeToStr(IntercomAbonentTypes type);
IntercomAbonentTypes StrToIntercomAbonentType(std::wstring_view text);  // Abonent
std::optional<IntercomAbonentTypes> StrOptToIntercomAbonentTypeOpt(const std::optional<std::wstring>& text);

bool IsListeningState(IntercomConnectionState state);
bool IsSpeakingState(IntercomConnectionState state);
IntercomConnectionState TurnOffSpeaking(IntercomConnectionState state);   // Speak: Off, Dialog: Listen
IntercomConnectionState TurnOffListening(IntercomConnectionState state);  // Listen: Off, Dialog: Speak
// Commutative: no state gives way to a state, Listen + Speak is Dialog, Tap gives way to speaking.
IntercomConnectionState operator+(IntercomConnectionState a, IntercomConnectionState b);
IntercomConnectionState& operator+=(IntercomConnectionState& a, IntercomConnectionState b);
// One step of folding a group's state from Off over its members; Tap never shows.
IntercomConnectionState ResolveIntercomGroupConnectionState(IntercomConnectionState accumulated,
                                                            IntercomConnectionState member);

bool IsAbonentTypeGroup(IntercomAbonentTypes type);
bool IsDefaultRole(IntercomRole role);
bool IsNeutralRole(IntercomRole role);
bool IsSuppressedRole(IntercomRole role);
bool IsSuppressingRole(IntercomRole role);
std::uint64_t IntercomRoleToIndex(IntercomRole role);
IntercomRole IntercomRoleFromIndex(std::uint64_t index);

bool IsTapIn(IntercomTapMode mode);
bool IsTapOut(IntercomTapMode mode);
bool IsTapForced(IntercomTapMode mode);  // taps the device
bool IsTapDevice(IntercomTapMode mode);
// Whether a device with this audio IO mode can be tapped so.
bool IsTapModeValid(EAudioIoMode audio, IntercomTapMode tap);

bool IsIntercomIoModesCompatible(IntercomIoMode a, IntercomIoMode b);  // (Io,Io), (In,Out), (Out,In)
IntercomIoMode GetPairedIntercomIoMode(IntercomIoMode mode);
IntercomIoMode GetIntercomIoMode(EAudioIoMode audio);

IntercomConnectionState GetVoxSilentState(IntercomVoxMode vox);
IntercomConnectionState GetVoxVoiceState(IntercomVoxMode vox);
// The state when it is one of the vox mode's two states; else the silent state.
IntercomConnectionState ValidateConnectionState(IntercomVoxMode vox, IntercomConnectionState state);
IntercomVoxMode GetOnlyInputConstrainedVoxMode(IntercomVoxMode vox);  // OffSpeak
IntercomVoxMode StrengthenVoxModeWithIoMode(IntercomVoxMode vox, IntercomIoMode io);

}  // namespace TolvaneCommon
