#include "intercom/IntercomState.h"

#include <string>
#include <tuple>

#include "intercom/KeyCycle.h"

namespace TolvaneCommon {

namespace {

using S = IntercomConnectionState;
using M = IntercomOperationMode;

bool IsTapDialogMode(M mode) { return mode == M::OffTapDialog || mode == M::IndependentTapDialog; }

}  // namespace

void IntercomState::_SetDialogModeForState(S previous, S entered, bool accepted) {
  if (entered != S::Dialog || m_stateControlMode != IntercomStateControlMode::Classic) return;
  const bool tapping = accepted ? IsTapDialogMode(m_operationMode) ||
                                      (m_operationMode == M::ListenTapDialog && previous == S::Tap)
                                : IsTapDialogMode(m_operationMode) || m_operationMode == M::ListenTapDialog;
  m_dialogMode = tapping ? IntercomDialogMode::TappingDialog : IntercomDialogMode::ListeningDialog;
}

bool IntercomState::SetConnectionState(S state) {
  if (state == S::Disabled) return false;
  if (m_operationMode == M::Any) {
    m_connectionState = state;
    return true;
  }
  if (m_operationMode == M::Vox) {
    const S valid = ValidateConnectionState(m_voxMode, state);
    m_connectionState = valid;
    return valid == state;
  }
  const S previous = m_connectionState;
  if (ValidateConnectionState(m_operationMode, state) == state) {
    _SetDialogModeForState(previous, state, true);
    m_connectionState = state;
    return true;
  }
  m_connectionState = GetDefaultConnectionState(m_operationMode);
  _SetDialogModeForState(previous, m_connectionState, false);
  return false;
}

bool IntercomState::SetOperationMode(M mode) {
  m_operationMode = mode;
  return SetConnectionState(m_connectionState);
}

bool IntercomState::SetVoxMode(IntercomVoxMode mode) {
  m_voxMode = mode;
  return ValidateConnectionState(mode, m_connectionState) == m_connectionState;
}

bool IntercomState::SetTapMode(IntercomTapMode mode) {
  m_tapMode = mode;
  return true;
}

bool IntercomState::SetRole(IntercomRole role) {
  m_role = role;
  return true;
}

bool IntercomState::SetStateControlMode(IntercomStateControlMode mode) {
  m_stateControlMode = mode;
  return true;
}

bool IntercomState::SetDialogMode(IntercomDialogMode mode) {
  m_dialogMode = mode;
  return true;
}

bool IntercomState::SetSpeakControlMode(IntercomSpeakControlMode mode) {
  if (mode == m_speakControlMode) return true;
  m_speakControlMode = mode;
  if (m_operationMode == M::Any || m_operationMode == M::Vox || IsOperationModeForced(m_operationMode) ||
      !IsSpeakingState(m_connectionState)) {
    return true;
  }
  const S before = m_connectionState;
  m_connectionState = GetSpeakSubtractedConnectionState();
  return m_connectionState == before;
}

void IntercomState::Clear() {
  const IntercomDialogMode dialog = m_dialogMode;
  *this = IntercomState();
  m_dialogMode = dialog;
}

bool IntercomState::OnVoxSilenceStateChanged(bool silence) {
  if (m_operationMode != M::Vox) return false;
  const S next = silence ? GetVoxSilentState(m_voxMode) : GetVoxVoiceState(m_voxMode);
  const bool changed = next != m_connectionState;
  m_connectionState = next;
  return changed;
}

bool IntercomState::SwitchConnectionState(IntercomStatePrimitiveEvent event, SwitchConnectionStateHint hint) {
  switch (m_stateControlMode) {
    case IntercomStateControlMode::Classic:
      return ClassicSwitchConnectionState(event);
    case IntercomStateControlMode::Cycle:
      return hint == SwitchConnectionStateHint::Beltpack ? BeltpackCycleSwitchConnectionState(event)
                                                         : CycleSwitchConnectionState(event);
    default:
      return false;
  }
}

bool IntercomState::ClassicSwitchConnectionState(IntercomStatePrimitiveEvent event) {
  const S next = GetConnectionStateForEvent(m_operationMode, m_connectionState, event);
  if (next == S::Disabled) return false;
  return SetConnectionState(next);
}

bool IntercomState::CycleSwitchConnectionState(IntercomStatePrimitiveEvent event) {
  *this = CycleControlMode(*this).On(event);
  return true;
}

bool IntercomState::BeltpackCycleSwitchConnectionState(IntercomStatePrimitiveEvent event) {
  *this = BeltpackCycleControlMode(*this).On(event);
  return true;
}

S IntercomState::GetSpeakSubtractedConnectionState() const {
  if (IsOperationModeForced(m_operationMode) || !IsSpeakingState(m_connectionState)) return m_connectionState;
  S next = TurnOffSpeaking(m_connectionState);
  if (next == S::Listen && m_dialogMode == IntercomDialogMode::TappingDialog) next = S::Tap;
  IntercomState copy = *this;
  copy.SetConnectionState(next);
  return copy.m_connectionState;
}

bool IntercomState::CanListenButNotListening() const {
  if (IsListeningState(m_connectionState)) return false;
  return IsListeningState(ValidateConnectionState(m_operationMode, S::Listen));
}

bool IntercomState::IsTapping() const {
  if (m_connectionState == S::Tap) return true;
  return m_connectionState == S::Dialog && m_dialogMode == IntercomDialogMode::TappingDialog;
}

void IntercomState::GetToJson(JSON::Value& out) const {
  out[L"ConnectState"] = IntercomConnectionStateToStr(m_connectionState);
  out[L"OperationMode"] = IntercomOperationModeToStr(m_operationMode);
  out[L"TapMode"] = IntercomTapModeToStr(m_tapMode);
  out[L"VoxMode"] = IntercomVoxModeToStr(m_voxMode);
  out[L"Role"] = IntercomRoleToStr(m_role);
  out[L"SpeakControlMode"] = IntercomSpeakControlModeToStr(m_speakControlMode);
  out[L"DialogMode"] = IntercomDialogModeToStr(m_dialogMode);
  out[L"StateControlMode"] = ToStr(m_stateControlMode);
}

bool IntercomState::SetFromJson(const JSON::Value& in) {
  const auto text = [&in](std::wstring_view key, const wchar_t* def) { return in.TryGet<std::wstring>(key, def); };
  const S state = StrToIntercomConnectionState(text(L"ConnectState", L"Off"));
  const M mode = StrToIntercomOperationMode(text(L"OperationMode", L"ForcedOff"));
  const IntercomTapMode tap = StrToIntercomTapMode(text(L"TapMode", L"TapAbonent"));
  const IntercomVoxMode vox = StrToIntercomVoxMode(text(L"VoxMode", L"ListenDialog"));
  const IntercomRole role = StrToIntercomRole(text(L"Role", L"Default"));
  const IntercomSpeakControlMode speak = StrToIntercomSpeakControlMode(text(L"SpeakControlMode", L"Unavailable"));
  const IntercomDialogMode dialog = StrToIntercomDialogMode(text(L"DialogMode", L"ListeningDialog"));
  const IntercomStateControlMode control = ToIntercomStateControlMode(text(L"StateControlMode", L"Classic"));
  SetOperationMode(mode);
  SetSpeakControlMode(speak);
  m_tapMode = tap;
  m_role = role;
  SetVoxMode(vox);
  SetConnectionState(state);
  m_dialogMode = dialog;
  m_stateControlMode = control;
  return true;
}

bool IntercomState::SetFromIntercomStateData(const IntercomStateData& data) {
  SetTapMode(data.TapMode);
  SetVoxMode(data.VoxMode);
  SetOperationMode(data.OperationMode);
  SetRole(data.Role);
  SetSpeakControlMode(data.SpeakControlMode);
  SetStateControlMode(data.StateControlMode);
  const bool accepted = SetConnectionState(data.ConnectionState);
  SetDialogMode(data.DialogMode);
  return accepted;
}

IntercomStateData IntercomState::ToIntercomStateData() const {
  return {m_connectionState, m_operationMode, m_tapMode,    m_voxMode,
          m_role,            m_speakControlMode, m_dialogMode, m_stateControlMode};
}

bool IntercomState::operator==(const IntercomState& other) const {
  return ToIntercomStateData() == other.ToIntercomStateData();
}

bool IntercomState::operator<(const IntercomState& other) const {
  // The order of the significant fields first; the rest only breaks ties, so that states that
  // differ in any field are ordered one way.
  const auto key = [](const IntercomState& s) {
    return std::make_tuple(s.m_connectionState, s.m_operationMode, s.m_role, s.m_speakControlMode,
                           s.m_stateControlMode, s.m_voxMode, s.m_tapMode, s.m_dialogMode);
  };
  return key(*this) < key(other);
}

}  // namespace TolvaneCommon
