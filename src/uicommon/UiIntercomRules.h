// Intercom rules in interface terms, shared by the editable objects, the data manager, the item
// entries, the automation editor and the selection lists. Values outside an enumeration fall to
// stated defaults; nothing throws.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "intercom/ConnectionSubtype.h"
#include "intercom/IntercomEnums.h"
#include "uicommon/UiEnums.h"

namespace TolvaneCommon::Ui {

// One or more Latin or basic Cyrillic letters, digits, "_", "-", "#" or ".".
bool IsIdValid(const QString& text);

// The voice-state bits (AbonentVoiceState) of an own end and its partner: Listen gives the own
// or remote listen bit, Speak the talk bit, Dialog both; other states none.
int GetVoiceState(TolvaneCommon::IntercomConnectionState self, TolvaneCommon::IntercomConnectionState partner);
// Back from the bits: Off, Listen, Speak or Dialog of the own end (of the partner).
TolvaneCommon::IntercomConnectionState GetSelfIntercomState(int voice_state);
TolvaneCommon::IntercomConnectionState GetPartnerIntercomState(int voice_state);

// The order the screens list an end's modes in; 1000 + value for modes without a place.
int GetIntercomOperationModeOrderNum(IntercomOperationMode mode);
void SortIntercomOperationModes(std::vector<IntercomOperationMode>& modes);
IntercomOperationModeComment GetIntercomOperationModeComment(IntercomOperationMode mode);

bool IsStereoMode(AudioIoMode mode);

// The parts of a test mode.
bool hasTone(ETestMode mode);
bool hasTone2(ETestMode mode);
bool hasToneServer(ETestMode mode);
bool hasTone2Server(ETestMode mode);
bool hasLoop(ETestMode mode);
bool hasLoopBack(ETestMode mode);

// The native text key of an automation parameter type, and back (exact text; no match: Undefined).
QString AutomationParameterType2Str(AutomationParameterType type);
AutomationParameterType Str2AutomationParameterType(const QString& text);
// True for the interface-only UiDeviceId, which an identifier never carries.
bool NotUsedAutomationParameter(AutomationParameterType type);

IntercomConnectionSubtype GetIntercomConnectionSubtype(
    const std::optional<TolvaneCommon::IntercomConnectionSubtypeData>& subtype);

// The connection states (Undefined never among them) that the native rule lets the mode take.
std::vector<IntercomConnectionState> AllowedConnectionStates(IntercomOperationMode mode);

}  // namespace TolvaneCommon::Ui
