// The editors' smaller operations: state-machine switches, trunk data, the user's automation
// device filter and pin values are sent as they come; a slot's collapsed flag is interface state
// only and never leaves the console.
#include <memory>
#include <vector>

#include "rest/AutomationStateMachine.h"
#include "rest/GPIO.h"
#include "rest/IRestClient.h"
#include "rest/TrunkData.h"
#include "rest/UserFilters.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/SlotEntries.h"
#include "ui/data/TolBaseObject.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace {

// Short name for the conversion, because the REST records below hold std::wstring ids while the
// interface passes QString.
std::wstring W(const QString& text) { return QtCommon::qToStdWString(text); }

// Copies interface pins into REST pins, each through its own CopyTo into a fresh record. The
// result is a shared list, as the client's pin requests expect; an empty input gives an empty
// list, not a null one.
template <class Rest, class Pin>
std::shared_ptr<std::vector<Rest>> Pins(const std::vector<Pin>& pins) {
  auto out = std::make_shared<std::vector<Rest>>();
  out->reserve(pins.size());
  for (const Pin& pin : pins) pin.CopyTo(out->emplace_back());
  return out;
}

}  // namespace

// Sends what the editor object of this entry has changed. Without a held object, or when
// applyChangesTo returns false, nothing is sent and the result is -1; otherwise the client's own
// result is passed on.
int IntercomDataManager::ChangeAutomationStateMachine(const AutomationStateMachineEntry& entry) {
  const auto* object = qobject_cast<const AutomationStateMachineObject*>(entry.HeldObject());
  if (object == nullptr) return -1;
  auto machine = std::make_shared<RestApi::AutomationStateMachine>();
  machine->Id = W(entry.record.id);
  if (!object->applyChangesTo(*machine)) return -1;
  return m_client.ChangeAutomationStateMachine(machine);
}

// The record carries just the id and the switch; the other members stay as a new record has them,
// so an open editor's changes are not sent along.
int IntercomDataManager::ChangeAutomationStateMachineEnabled(const QString& id, bool enabled) {
  auto machine = std::make_shared<RestApi::AutomationStateMachine>();
  machine->Id = W(id);
  machine->Enabled = enabled;
  return m_client.ChangeAutomationStateMachine(machine);
}

int IntercomDataManager::ResetAutomationStateMachineTriggerCounter(const QString& id) {
  auto machine = std::make_shared<RestApi::AutomationStateMachine>();
  machine->Id = W(id);
  machine->TriggerCounter = 0;
  return m_client.ChangeAutomationStateMachine(machine);
}

int IntercomDataManager::ChangeTrunkData(const RestApi::TrunkData& trunk) {
  return m_client.ChangeTrunk(std::make_shared<RestApi::TrunkData>(trunk));
}

// Ties a request id to the object that waits for its answer; OnRequestAnswered and OnRequestFailed
// look it up. Example: an object followed under 5 applies again as 8; entry 5 is erased, so a late
// answer to 5 is not found and only 8 reaches the object.
void IntercomDataManager::FollowApply(int requestId, TolEditableObject& object) {
  // An object waits for its last apply only: older entries of it and of gone objects leave, so
  // the map stays as small as the objects with an apply under way.
  std::erase_if(m_followedApplies, [&](const auto& item) { return !item.second || item.second == &object; });
  m_followedApplies[requestId] = &object;
}

bool IntercomDataManager::OnRequestAnswered(int requestId) {
  const auto found = m_followedApplies.find(requestId);
  if (found == m_followedApplies.end()) return false;
  // The pointer is copied and the entry erased before the object is told, so the map is already
  // settled if the object starts another apply from OnApplyAnswered.
  const QPointer<TolEditableObject> object = found->second;
  m_followedApplies.erase(found);
  if (object) object->OnApplyAnswered(requestId);
  // True even if the object is gone meanwhile: the id was a followed one.
  return true;
}

bool IntercomDataManager::OnRequestFailed(int requestId, bool answered, const QString& reason) {
  const auto found = m_followedApplies.find(requestId);
  if (found == m_followedApplies.end()) return false;
  const QPointer<TolEditableObject> object = found->second;
  m_followedApplies.erase(found);
  // Unlike an answer, a failure whose object is gone counts as not handled, because no message has
  // been shown for it here.
  if (!object) return false;
  // The id names it for sure; the title (maybe an unsaved edit) as the page shows it.
  const QString id = object->id();
  const QString title = object->getTitle();
  // Title "Desk" with id "K1" gives "Desk (K1)"; an empty title, or one equal to the id, gives
  // "K1" alone. Both values go into one arg call, so a "%2" typed into the title is not taken for
  // a marker.
  const QString name = title.isEmpty() || title == id ? id : QString("%1 (%2)").arg(title, id);
  const QString text =
      answered ? tr("The changes of %1 were not applied: %2").arg(name, reason)
               : tr("The changes of %1 were not applied: %2. They are kept: apply them again.").arg(name, reason);
  m_bridge.ShowError(text, ErrorType::Error);
  object->OnApplyFailed(requestId, answered);
  return true;
}

int IntercomDataManager::ChangeAutomationDevicesFilter(const QSet<QString>& ids) {
  auto filters = std::make_shared<RestApi::UserFilters>();
  // The list is made present before it is filled, so an empty set is sent as an empty filter
  // rather than as no filter at all.
  auto& list = filters->AutomationDevicesFilter.emplace();
  for (const QString& id : ids) list.push_back(W(id));
  return m_client.ChangeUserFilters(filters);
}

// The client takes a list of pins, so a single pin travels as a list of one.
int IntercomDataManager::ChangeGPI(const QString& deviceId, const GPIData& input) {
  return m_client.ChangeGPI(W(deviceId), Pins<RestApi::GPIData>(std::vector<GPIData>{input}));
}

int IntercomDataManager::ChangeGPO(const QString& deviceId, const GPOData& output) {
  return m_client.ChangeGPO(W(deviceId), Pins<RestApi::GPOData>(std::vector<GPOData>{output}));
}

int IntercomDataManager::ChangeGPO(const QString& deviceId, const std::vector<GPOData>& outputs) {
  return m_client.ChangeGPO(W(deviceId), Pins<RestApi::GPOData>(outputs));
}

void IntercomDataManager::SetAutomationCapabilities(
    const TolvaneCommon::Automation::AutomationCapabilities& capabilities) {
  // Each list is built anew and replaces the former one; the extra place is for the mail action
  // appended below.
  const auto take = [](const std::vector<TolvaneCommon::Automation::AutomationCapability>& from) {
    std::vector<AutomationCapability> out;
    out.reserve(from.size() + 1);
    for (const auto& capability : from) out.emplace_back(capability);
    return out;
  };
  m_eventTypes = take(capabilities.Events);
  m_variableTypes = take(capabilities.Variables);
  m_actionTypes = take(capabilities.Actions);
  // The mail action is added here and does not come from the capabilities. As m_actionTypes was
  // just replaced, a repeated call does not add it twice.
  AutomationCapability mail;
  mail.id = QStringLiteral("SendMail");
  mail.userName = tr("Send mail");
  m_actionTypes.push_back(mail);
}

void IntercomDataManager::SetSlotCollapsed(const SlotEntry& slot, bool collapsed) {
  // Only a slot of the shown devices; the entries are the manager's to change.
  if (slot.collapsed == collapsed || !IsShown(slot)) return;
  // The flag changes between the begin and end calls, since a Qt model has to announce a change of
  // its rows before it happens.
  m_devAboSlotTree->OnBeginResetSlotChildren(slot);
  const_cast<SlotEntry&>(slot).collapsed = collapsed;
  m_devAboSlotTree->OnEndResetSlotChildren(slot);
}

}  // namespace TolVoder::Ui
