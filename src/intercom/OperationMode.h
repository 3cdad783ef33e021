// The 18 operation modes of a connection end and their rule table: the states a mode allows, its
// rest state, the state after a listen or speak key event, the mode classes, and the narrowing
// of a mode to ends that can only speak or only listen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "intercom/AudioIoMode.h"
#include "intercom/IntercomEnums.h"

namespace TolvaneCommon {

enum class IntercomOperationMode : std::uint32_t {
  Any = 0,
  Vox = 1,
  ListenTap = 2,
  ListenDialog = 3,     // also read from "AlwaysListen"
  ListenTapDialog = 4,
  OffListenDialog = 5,  // also read from "Dialog"
  OffTapDialog = 6,
  OffListen = 7,        // also read from "OnlyListen"
  OffSpeak = 8,         // also read from "OnlySpeak"
  OffDialog = 9,
  OffTap = 10,
  ForcedOff = 11,       // also read from "Mute"
  ForcedListen = 12,
  ForcedTap = 13,
  ForcedSpeak = 14,
  ForcedDialog = 15,
  IndependentDialog = 16,
  IndependentTapDialog = 17,
};

const std::wstring& IntercomOperationModeToStr(IntercomOperationMode mode);
const std::wstring& ToWstring(IntercomOperationMode mode);
IntercomOperationMode StrToIntercomOperationMode(std::wstring_view text);  // ForcedOff

// Modes above 17 have no row: their fallbacks are Off, an empty list and Disabled.
IntercomConnectionState GetDefaultConnectionState(IntercomOperationMode mode);
std::vector<IntercomConnectionState> GetConStatesForOperMode(IntercomOperationMode mode);
IntercomConnectionState GetConStatesForIntercomPrimEvent(IntercomOperationMode mode, IntercomStatePrimitiveEvent event);
IntercomConnectionState ValidateConnectionState(IntercomOperationMode mode, IntercomConnectionState state);
bool IsConnectionStateAllowed(IntercomOperationMode mode, IntercomConnectionState state);
// The classic switch; an event that leads to the current state returns the rest state.
IntercomConnectionState GetConnectionStateForEvent(IntercomOperationMode mode, IntercomConnectionState current,
                                                   IntercomStatePrimitiveEvent event);
bool IsOperationModeForced(IntercomOperationMode mode);
bool IsOperationModeControllable(IntercomOperationMode mode);
bool IsSpeakControlModeAvailableForOperationMode(IntercomOperationMode mode);
IntercomOperationMode GetOnlyInputConstrainedOperationMode(IntercomOperationMode mode);
IntercomOperationMode GetOnlyOutputConstrainedOperationMode(IntercomOperationMode mode);
IntercomOperationMode StrengthenOperationModeWithIoMode(IntercomOperationMode mode, IntercomIoMode io);
// `own`: the audio IO mode is the end's own (true) or its partner's (false).
bool IsOperationModeAllowed(IntercomOperationMode mode, EAudioIoMode audio, bool own);
bool IsOnlyListenOperationMode(IntercomOperationMode mode);
bool IsTwoStateOperationMode(IntercomOperationMode mode);
IntercomOperationMode GetTelHybridOperationModeFromAudioIoMode(EAudioIoMode audio);

}  // namespace TolvaneCommon
