// The state of one end of an intercom connection, kept consistent with its operation mode (or,
// in vox operation, with its vox mode), switched by key events through the classic rule of the
// operation mode or through the panel and beltpack key cycles; with its JSON form.
#pragma once

#include <cstdint>

#include "base/json/JsonValue.h"
#include "intercom/ConnectionKinds.h"
#include "intercom/IntercomEnums.h"
#include "intercom/OperationMode.h"

namespace TolvaneCommon {

// Only Beltpack means something; any other value is no hint.
enum class SwitchConnectionStateHint : std::int32_t {
  NoHint = 0,
  Beltpack = 1,
};

// The same eight fields as a plain record, without rules.
struct IntercomStateData {
  IntercomConnectionState ConnectionState = IntercomConnectionState::Off;
  IntercomOperationMode OperationMode = IntercomOperationMode::ForcedOff;
  IntercomTapMode TapMode = IntercomTapMode::TapAbonent;
  IntercomVoxMode VoxMode = IntercomVoxMode::ListenDialog;
  IntercomRole Role = IntercomRole::Default;
  IntercomSpeakControlMode SpeakControlMode = IntercomSpeakControlMode::Unavailable;
  IntercomDialogMode DialogMode = IntercomDialogMode::ListeningDialog;
  IntercomStateControlMode StateControlMode = IntercomStateControlMode::Classic;

  bool operator==(const IntercomStateData&) const = default;
};

class IntercomState {
 public:
  IntercomState() = default;
  explicit IntercomState(const IntercomStateData& data) { SetFromIntercomStateData(data); }

  IntercomConnectionState GetConnectionState() const { return m_connectionState; }
  IntercomOperationMode GetOperationMode() const { return m_operationMode; }
  IntercomVoxMode GetVoxMode() const { return m_voxMode; }
  IntercomTapMode GetTapMode() const { return m_tapMode; }
  IntercomRole GetRole() const { return m_role; }
  IntercomSpeakControlMode GetSpeakControlMode() const { return m_speakControlMode; }
  IntercomDialogMode GetDialogMode() const { return m_dialogMode; }
  IntercomStateControlMode GetStateControlMode() const { return m_stateControlMode; }

  // Disabled is refused unchanged; a state the mode (or the vox mode) refuses becomes its rest
  // state (the silent state). True when the given state was taken.
  bool SetConnectionState(IntercomConnectionState state);
  // Stores the mode, then re-applies the connection state.
  bool SetOperationMode(IntercomOperationMode mode);
  // Stores; tells whether the connection state is one of the vox mode's states.
  bool SetVoxMode(IntercomVoxMode mode);
  bool SetTapMode(IntercomTapMode mode);
  bool SetRole(IntercomRole role);
  bool SetStateControlMode(IntercomStateControlMode mode);
  bool SetDialogMode(IntercomDialogMode mode);
  // A change ends speaking in a controllable mode; false when it did.
  bool SetSpeakControlMode(IntercomSpeakControlMode mode);
  // Everything but the dialog mode back to the defaults.
  void Clear();

  // Vox operation only: the silent or the voice state; true when the state changed.
  bool OnVoxSilenceStateChanged(bool silence);
  bool SwitchConnectionState(IntercomStatePrimitiveEvent event, SwitchConnectionStateHint hint);
  bool ClassicSwitchConnectionState(IntercomStatePrimitiveEvent event);
  bool CycleSwitchConnectionState(IntercomStatePrimitiveEvent event);
  bool BeltpackCycleSwitchConnectionState(IntercomStatePrimitiveEvent event);

  // The connection state with speaking switched off, as this end's rules would take it.
  IntercomConnectionState GetSpeakSubtractedConnectionState() const;
  bool CanListenButNotListening() const;
  bool IsSpeaking() const { return IsSpeakingState(m_connectionState); }
  bool IsListening() const { return IsListeningState(m_connectionState); }
  bool IsTapping() const;

  // The eight fields as texts; other members of `out` stay.
  void GetToJson(JSON::Value& out) const;
  // Missing, mistyped or unknown texts fall back; the values go through the setters. Always true.
  bool SetFromJson(const JSON::Value& in);
  bool SetFromIntercomStateData(const IntercomStateData& data);
  IntercomStateData ToIntercomStateData() const;

  // All eight fields; the ordering is a strict weak one consistent with equality.
  bool operator==(const IntercomState& other) const;
  bool operator!=(const IntercomState& other) const { return !(*this == other); }
  bool operator<(const IntercomState& other) const;
  bool operator>(const IntercomState& other) const { return other < *this; }

 private:
  void _SetDialogModeForState(IntercomConnectionState previous, IntercomConnectionState entered, bool accepted);

  IntercomConnectionState m_connectionState = IntercomConnectionState::Off;
  IntercomOperationMode m_operationMode = IntercomOperationMode::ForcedOff;
  IntercomTapMode m_tapMode = IntercomTapMode::TapAbonent;
  IntercomVoxMode m_voxMode = IntercomVoxMode::ListenDialog;
  IntercomRole m_role = IntercomRole::Default;
  IntercomSpeakControlMode m_speakControlMode = IntercomSpeakControlMode::Unavailable;
  IntercomDialogMode m_dialogMode = IntercomDialogMode::ListeningDialog;
  IntercomStateControlMode m_stateControlMode = IntercomStateControlMode::Classic;
};

}  // namespace TolvaneCommon
