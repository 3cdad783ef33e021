// The console's pre-fade listening selection as the server reports it, the toggles that ask for a
// new one, and the reset of the test modes this user switched on.
#include <memory>

#include "rest/Abonent.h"
#include "rest/IRestClient.h"
#include "rest/PflParams.h"
#include "rest/SessionData.h"
#include "ui/data/AbonentObject.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

namespace U = TolvaneCommon::Ui;
using Pfl = U::PflType;

namespace {

// Switches the server side of the selection. Off and ServerListen, Listen and AbonentListen,
// Dialog and MixDialog swap with each other, so two presses lead back. ServerDialog and
// ServerSpeak end at Off, and Speak and MixSpeak become ServerListen.
Pfl NextServerListen(Pfl current) {
  switch (current) {
    case Pfl::Off: return Pfl::ServerListen;
    case Pfl::Listen: return Pfl::AbonentListen;
    case Pfl::Dialog: return Pfl::MixDialog;
    case Pfl::AbonentListen: return Pfl::Listen;
    case Pfl::ServerListen:
    case Pfl::ServerDialog: return Pfl::Off;
    case Pfl::MixDialog: return Pfl::Dialog;
    case Pfl::Speak:
    case Pfl::ServerSpeak:
    case Pfl::MixSpeak: return Pfl::ServerListen;
  }
  // Reached only by a value outside the enumeration; it stays unchanged, so TogglePfl sends
  // nothing.
  return current;
}

// Switches the abonent side in the same manner: Off and AbonentListen, Listen and ServerListen,
// ServerDialog and MixDialog swap. Dialog and the three Speak values go to Off.
Pfl NextAbonentListen(Pfl current) {
  switch (current) {
    case Pfl::Off: return Pfl::AbonentListen;
    case Pfl::Listen: return Pfl::ServerListen;
    case Pfl::Dialog:
    case Pfl::AbonentListen: return Pfl::Off;
    case Pfl::ServerListen: return Pfl::Listen;
    case Pfl::ServerDialog: return Pfl::MixDialog;
    case Pfl::MixDialog: return Pfl::ServerDialog;
    case Pfl::Speak:
    case Pfl::ServerSpeak:
    case Pfl::MixSpeak: return Pfl::Off;
  }
  return current;
}

// Switches speaking on top of listening: Listen and MixDialog, AbonentListen and Dialog,
// ServerListen and ServerDialog swap. From Off it stays Off, which TogglePfl takes as no change.
Pfl NextSpeak(Pfl current) {
  switch (current) {
    case Pfl::Off: return Pfl::Off;  // nothing to speak into
    case Pfl::Listen: return Pfl::MixDialog;
    case Pfl::Dialog: return Pfl::AbonentListen;
    case Pfl::AbonentListen: return Pfl::Dialog;
    case Pfl::ServerListen: return Pfl::ServerDialog;
    case Pfl::ServerDialog: return Pfl::ServerListen;
    case Pfl::MixDialog: return Pfl::Listen;
    case Pfl::Speak:
    case Pfl::ServerSpeak:
    case Pfl::MixSpeak: return Pfl::Off;
  }
  return current;
}

}  // namespace

void IntercomDataManager::OnSessionDataChanged(const RestApi::SessionData& data) {
  // Session data may come without a PFL part; the selection then stays as it is.
  if (data.PflPars) OnPflParamsChanged(*data.PflPars);
}

// Writes the type into the abonent and tells its object, if one is held, and its tree row. The
// device is checked even when the abonent's type was already right, and its row is refreshed only
// if UpdatePflType reports a change.
void IntercomDataManager::SetAbonentPflType(AbonentEntry& abonent, Pfl type) {
  if (abonent.abonent.config.pflType != type) {
    abonent.abonent.config.pflType = type;
    if (AbonentObject* object = abonent.GetHeldObject()) emit object->pflTypeChanged();
    OnAbonentChanged(abonent, {static_cast<int>(Role::PflType)}, false);
  }
  if (abonent.device->UpdatePflType())
    m_devAboSlotTree->OnDeviceChanged(*abonent.device, {static_cast<int>(Role::PflType)});
}

// Takes over the server's selection. Example: it moves from A with Listen to B with ServerListen.
// A is set to Off first, while m_pflParams still names it; then the new id and type are stored,
// and last B is marked.
void IntercomDataManager::OnPflParamsChanged(const RestApi::PflParams& params) {
  const QString id = QtCommon::stdWToQString(params.AbonentId);
  if (id != m_pflParams->abonentId())
    if (AbonentEntry* former = GetAbonentEntryById(m_pflParams->abonentId())) SetAbonentPflType(*former, Pfl::Off);
  const bool abonentChanged = id != m_pflParams->abonentId();
  const Pfl type = U::PflTypeConv.Forward(params.PflType);
  const bool typeChanged = type != m_pflParams->pflType();
  m_pflParams->setAbonentId(id);
  m_pflParams->setPflType(type);
  // Both values are stored before these signals, so a listener to the id already reads the
  // matching type.
  if (abonentChanged) emit m_pflParams->abonentIdChanged();
  if (typeChanged) emit m_pflParams->pflTypeChanged();
  // An id that names no known abonent marks no row; the selection itself is kept all the same.
  if (AbonentEntry* now = GetAbonentEntryById(id)) SetAbonentPflType(*now, type);
  emit pflParamsChanged();
}

// Only asks the server. The shown selection changes when the server reports it and
// OnPflParamsChanged runs.
void IntercomDataManager::setPflType(const QString& abonent_id, Pfl type) {
  auto params = std::make_shared<RestApi::PflParams>();
  params->AbonentId = QtCommon::qToStdWString(abonent_id);
  params->PflType = U::PflTypeConv.Backward(type);
  m_client.SetPflParams(std::move(params));
}

// Applies one of the step functions above to the abonent's present type. An unknown abonent, or a
// step that leads to the same type, sends nothing.
void IntercomDataManager::TogglePfl(const QString& abonentId, Pfl (*next)(Pfl)) {
  const AbonentEntry* abonent = GetAbonentEntryById(abonentId);
  if (abonent == nullptr) return;
  const Pfl current = abonent->abonent.config.pflType;
  const Pfl wanted = next(current);
  if (wanted != current) setPflType(abonentId, wanted);
}

void IntercomDataManager::toggleAndApplyServerListen(const QString& abonent_id) {
  TogglePfl(abonent_id, NextServerListen);
}

void IntercomDataManager::toggleAndApplyAbonentListen(const QString& abonent_id) {
  TogglePfl(abonent_id, NextAbonentListen);
}

void IntercomDataManager::toggleAndApplySpeak(const QString& abonent_id) { TogglePfl(abonent_id, NextSpeak); }

void IntercomDataManager::toggleAndApplyServerDialog(const QString& abonent_id, Pfl type) {
  const AbonentEntry* abonent = GetAbonentEntryById(abonent_id);
  if (abonent == nullptr) return;
  const Pfl current = abonent->abonent.config.pflType;
  Pfl wanted = type;
  // Speaking and listening are two switches here, and type says which one was pressed. With
  // ServerSpeak, ServerListen becomes ServerDialog, ServerDialog becomes ServerListen and
  // ServerSpeak becomes Off. With ServerListen, ServerSpeak becomes ServerDialog, ServerDialog
  // becomes ServerSpeak and ServerListen becomes Off. From other states the pressed type itself is
  // wanted.
  switch (current) {
    case Pfl::ServerDialog: wanted = type == Pfl::ServerSpeak ? Pfl::ServerListen : Pfl::ServerSpeak; break;
    case Pfl::ServerSpeak: wanted = type == Pfl::ServerListen ? Pfl::ServerDialog : Pfl::Off; break;
    case Pfl::ServerListen: wanted = type == Pfl::ServerSpeak ? Pfl::ServerDialog : Pfl::Off; break;
    default: break;
  }
  if (wanted != current) setPflType(abonent_id, wanted);
}

// Asks the server to switch off each test mode noted in m_testModes. The notes are not erased
// here: UpdateTestModesSetByCurrentUser does that for a mode of Off, and ClearDeviceStores clears
// them together with the pending flag.
void IntercomDataManager::resetAbonentTestModes() {
  m_testModesResetPending = true;
  for (const auto& [id, mode] : m_testModes) {
    const AbonentEntry* abonent = GetAbonentEntryById(id);
    if (abonent == nullptr) continue;
    auto record = std::make_shared<RestApi::Abonent>();
    record->Id = QtCommon::qToStdWString(id);
    record->DeviceId = QtCommon::qToStdWString(abonent->abonent.deviceId);
    record->TestMode = U::TestModeConv.Backward(U::ETestMode::Off);
    m_client.ChangeAbonent(std::move(record));
  }
}

}  // namespace TolVoder::Ui
