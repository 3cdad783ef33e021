/*
 * Turns REST objects into the rows of the flat tables: each constructor copies its source into a
 * UI record and keeps the row index handed in beside it. A state-machine row also carries a map of
 * the abonents its identifiers refer to, either computed in the constructor or passed in
 * ready-made. To compute it, the variable, event and action lists go one after another through one
 * template, which parses each identifier and writes the matching ones into the same map.
 */
#include "ui/data/OtherEntries.h"

#include "intercom/AutomationIds.h"
#include "rest/AutomationStateMachine.h"
#include "rest/Device.h"
#include "rest/User.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

using QtCommon::stdWToQString;
namespace Automation = TolvaneCommon::Automation;

namespace {

// QT_TRANSLATE_NOOP only marks the literal for extraction and yields it unchanged, so the context
// has to be spelled alike in both places for a look-up to match.
const CachedText kActive("AutomationStateMachineObject", QT_TRANSLATE_NOOP("AutomationStateMachineObject", "Active"));
const CachedText kInactive("AutomationStateMachineObject",
                           QT_TRANSLATE_NOOP("AutomationStateMachineObject", "Inactive"));

// Stores the abonent-state reference of each identifier that is one of kind T.
template <class T, class Variant, class Ids, class Parse>
void CollectAbonentStates(const std::optional<Ids>& ids, AutomationStateMachineEntry::AbonentMap& map, Parse parse) {
  // An absent list leaves the map as it is, so what earlier calls collected stays.
  if (!ids) return;
  for (const std::wstring& id : *ids) {
    const std::optional<Variant> parsed = parse(id);
    if (!parsed) continue;
    // A parsed identifier may hold another kind of variable, event or action; get_if then gives
    // null and the identifier adds nothing.
    if (const T* state = std::get_if<T>(&*parsed))
      map[stdWToQString(state->abonentId)] = stdWToQString(state->automationId);
  }
}

}  // namespace

AutomationStateMachineEntry::AutomationStateMachineEntry(const RestApi::AutomationStateMachine& machine,
                                                         std::uint64_t index_)
    : EntryBase(EntryType::AutomationStateMachine), record(machine), index(index_), abonentMap(AbonentMapOf(machine)) {}

// The map is taken by value and moved, so a caller that moves its map in pays for no copy and the
// identifiers are not parsed again.
AutomationStateMachineEntry::AutomationStateMachineEntry(const RestApi::AutomationStateMachine& machine,
                                                         std::uint64_t index_, AbonentMap map)
    : EntryBase(EntryType::AutomationStateMachine), record(machine), index(index_), abonentMap(std::move(map)) {}

AutomationStateMachineEntry::AbonentMap AutomationStateMachineEntry::AbonentMapOf(
    const RestApi::AutomationStateMachine& machine) {
  AbonentMap map;
  // The order decides who wins when an abonent occurs in several lists, since each write replaces
  // the last. If abonent A is tied to automation id 1 in OnVarIds and to 2 in ActionsOnId, the map
  // ends with A at 2.
  UpdateAbonentsInAutomationVars(machine.StartOnVarIds, map);
  UpdateAbonentsInAutomationVars(machine.OnVarIds, map);
  UpdateAbonentsInAutomationVars(machine.OffVarIds, map);
  UpdateAbonentsInAutomationEvents(machine.EventsOnId, map);
  UpdateAbonentsInAutomationEvents(machine.EventsOffId, map);
  UpdateAbonentsInAutomationActions(machine.ActionsOnId, map);
  UpdateAbonentsInAutomationActions(machine.ActionsOffId, map);
  return map;
}

void AutomationStateMachineEntry::UpdateAbonentsInAutomationVars(const std::optional<std::set<std::wstring>>& ids,
                                                                 AbonentMap& map) {
  using T = Automation::SingleData<Automation::AbonentStateData, Automation::AbonentStateVariableName>;
  // T selects the one alternative to keep, and the variant named beside it must be the one the
  // parser returns.
  CollectAbonentStates<T, Automation::VariableVariant>(ids, map, &Automation::ParseVariableId);
}

void AutomationStateMachineEntry::UpdateAbonentsInAutomationEvents(const std::optional<std::vector<std::wstring>>& ids,
                                                                   AbonentMap& map) {
  using T = Automation::BoolData<Automation::AbonentStateData, Automation::AbonentStateEventName>;
  CollectAbonentStates<T, Automation::EventVariant>(ids, map, &Automation::ParseEventId);
}

void AutomationStateMachineEntry::UpdateAbonentsInAutomationActions(const std::optional<std::vector<std::wstring>>& ids,
                                                                    AbonentMap& map) {
  using T = Automation::SingleData<Automation::AbonentStateData, Automation::SetAbonentStateActionName>;
  CollectAbonentStates<T, Automation::ActionVariant>(ids, map, &Automation::ParseActionId);
}

QVariant AutomationStateMachineEntry::GetAutomationStateMachineType(bool asText) const {
  return GetEnumValue(record.automatonType, asText);
}

// Reflects the enabled flag alone: a machine that is enabled but has an error still reads "Active"
// here, while IsActive answers false for it.
QVariant AutomationStateMachineEntry::GetAutomationStateMachineEnabled(bool asText) const {
  if (!asText) return record.enabled;
  return record.enabled ? kActive.Get() : kInactive.Get();
}

bool AutomationStateMachineEntry::IsActive() const {
  return record.enabled && record.errorStr.isEmpty() && record.validationErrorStr.isEmpty();
}

GPIOInfoEntry::GPIOInfoEntry(const RestApi::Device& device, std::uint64_t index_)
    : EntryBase(EntryType::GPIOInfo), record(device), index(index_) {}

GPIOInfoEntry::GPIOInfoEntry(std::uint64_t index_, const Device& device, const std::vector<RestApi::GPOData>* gpos,
                             const std::vector<RestApi::GPIData>* gpis)
    : EntryBase(EntryType::GPIOInfo), record(device, gpos, gpis), index(index_) {}

QString GPIOInfoEntry::GetTitleOrId() const { return record.title.isEmpty() ? record.deviceId : record.title; }

EchoCancellerItemEntry::EchoCancellerItemEntry(const EchoCancellerItem::Rest& item, std::uint64_t index_)
    : EntryBase(EntryType::EchoCancellerItem), record(item), index(index_) {}

EchoCancellerItemEntry::EchoCancellerItemEntry(EchoCancellerItem item, std::uint64_t index_)
    : EntryBase(EntryType::EchoCancellerItem), record(std::move(item)), index(index_) {}

// The index keeps its initial 0 and the record its default values.
UserEntry::UserEntry() : EntryBase(EntryType::UserInfo) {}

UserEntry::UserEntry(const RestApi::User& user, std::uint64_t index_)
    : EntryBase(EntryType::UserInfo), record(user), index(index_) {}

}  // namespace TolVoder::Ui
