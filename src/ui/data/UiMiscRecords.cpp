/*
 * Converts the smaller domain records between REST objects, editor maps and Qt values. Optional
 * REST fields fall back to fixed defaults on reading, and enumerations pass through the shared
 * conversion maps. Custom attributes, echo-canceller items and their list can also be written back
 * with CopyTo. Several equality operators are written by hand because they leave out some fields,
 * so equal records are not always identical ones.
 */
#include "ui/data/UiMiscRecords.h"

#include <algorithm>

#include "rest/AutomationStateMachine.h"
#include "rest/User.h"
#include "ui/data/RecordReading.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using detail::Text;
using detail::TextList;
using QtCommon::qToStdWString;
using QtCommon::stdWToQString;
using namespace TolvaneCommon::Ui;

// ---- custom attributes

void CustomAttribute::Reset() { *this = CustomAttribute(); }

// Fills the record from the REST attribute. It starts from a reset, so a reused object keeps no
// title or flag of the attribute it held before.
bool CustomAttribute::From(const TolvaneCommon::CustomAttribute& attribute) {
  Reset();
  id = stdWToQString(attribute.Id);
  if (id.isEmpty()) return false;
  // Empty titles and languages without an interface counterpart are dropped here. An attribute
  // titled only in such languages therefore ends with no titles and is refused below.
  for (const auto& [language, title] : attribute.Titles)
    if (!title.empty() && UiLanguageConv.HasForward(language))
      titles[UiLanguageConv.Forward(language)] = stdWToQString(title);
  if (titles.empty()) {
    Reset();  // no half-read attribute (an id without a title) is left behind
    return false;
  }
  enableFilter = attribute.EnableFilter;
  enableForDevices = attribute.EnableForDevices;
  enableForAbonents = attribute.EnableForAbonents;
  enableForGroups = attribute.EnableForGroups;
  return true;
}

// Reads the editor's map under the same rules for the id. A title counts as soon as its key is
// present, even with empty text; GetTitle and CopyTo pass over such an entry later, so an
// attribute with only empty titles shows its id.
bool CustomAttribute::From(const QMap<QString, QVariant>& map) {
  Reset();
  const auto idIt = map.find(QStringLiteral("id"));
  if (idIt == map.end()) return false;
  id = idIt->toString();
  if (id.isEmpty()) return false;
  if (const auto it = map.find(QStringLiteral("titleEn")); it != map.end()) titles[UiLanguage::en_US] = it->toString();
  if (const auto it = map.find(QStringLiteral("titleRu")); it != map.end()) titles[UiLanguage::ru_RU] = it->toString();
  if (titles.empty()) {
    Reset();
    return false;
  }
  // A missing key yields an invalid QVariant, which toBool reads as false, so the editor may leave
  // out flags that are off.
  enableFilter = map.value(QStringLiteral("enableFilter")).toBool();
  enableForDevices = map.value(QStringLiteral("enableForDevices")).toBool();
  enableForAbonents = map.value(QStringLiteral("enableForAbonents")).toBool();
  enableForGroups = map.value(QStringLiteral("enableForGroups")).toBool();
  return true;
}

void CustomAttribute::CopyTo(TolvaneCommon::CustomAttribute& attribute) const {
  attribute.Id = qToStdWString(id);
  // Titles are assigned one by one into the target's map without clearing it. A title emptied in
  // this record thus leaves the target's earlier text for that language in place.
  for (const auto& [language, title] : titles)
    if (!title.isEmpty() && UiLanguageConv.HasBackward(language))
      attribute.Titles[UiLanguageConv.Backward(language)] = qToStdWString(title);
  attribute.EnableFilter = enableFilter;
  attribute.EnableForDevices = enableForDevices;
  attribute.EnableForAbonents = enableForAbonents;
  attribute.EnableForGroups = enableForGroups;
}

QString CustomAttribute::GetTitle(UiLanguage language) const {
  // An empty title counts as missing. With only an English "Room" stored, asking for ru_RU returns
  // "Room"; with no usable title the id is returned.
  if (const auto it = titles.find(language); it != titles.end() && !it->second.isEmpty()) return it->second;
  if (language != UiLanguage::en_US)
    if (const auto it = titles.find(UiLanguage::en_US); it != titles.end() && !it->second.isEmpty()) return it->second;
  return id;
}

// ---- automation

AutomationStateMachine::AutomationStateMachine(const RestApi::AutomationStateMachine& m)
    : id(Text(m.Id)),
      enabled(m.Enabled.value_or(false)),
      userName(Text(m.UserName)),
      automatonType(m.Type ? AutomatonTypeConv.Forward(*m.Type) : AutomatonType::ConditionOperated),
      startActionsEnabled(m.StartActionsEnabled.value_or(false)),
      comment(Text(m.Comment)),
      startConditionOn(Text(m.StartConditionOn)),
      conditionOn(Text(m.ConditionOn)),
      conditionOff(Text(m.ConditionOff)),
      eventsOnId(TextList(m.EventsOnId)),
      eventsOffId(TextList(m.EventsOffId)),
      actionsOnId(TextList(m.ActionsOnId)),
      actionsOffId(TextList(m.ActionsOffId)),
      errorStr(Text(m.ErrorStr)),
      validationErrorStr(Text(m.ValidationErrorStr)),
      triggerCounter(m.TriggerCounter.value_or(0)) {}

// The action lists are asked for without the "Id" ending their members carry, unlike the event
// lists. The match is exact and case-sensitive, and an unknown name gives an empty list, the same
// answer as for a list that has no items.
QStringList AutomationStateMachine::GetListByPropertyName(const QString& name) const {
  if (name == QLatin1String("eventsOnId")) return eventsOnId;
  if (name == QLatin1String("eventsOffId")) return eventsOffId;
  if (name == QLatin1String("actionsOn")) return actionsOnId;
  if (name == QLatin1String("actionsOff")) return actionsOffId;
  return {};
}

QString AutomationStateMachine::GetInOneStr(const std::vector<std::wstring>& list) {
  return QtCommon::stdWStringVectorToQStringList(list).join(QLatin1Char('\n'));
}

// Keeping empty parts preserves positions: "a", a blank line and "b" come back as three strings.
// An empty list does not survive the round trip, since it joins to an empty text and returns as
// one empty string.
std::vector<std::wstring> AutomationStateMachine::GetFromOneStr(const QString& text) {
  return QtCommon::qStringListToStdVectorWString(text.split(QLatin1Char('\n'), Qt::KeepEmptyParts));
}

// A newly reported error or a higher trigger count leaves two records equal, so code that must
// notice those has to compare the fields itself.
bool AutomationStateMachine::operator==(const AutomationStateMachine& o) const {
  return id == o.id && enabled == o.enabled && userName == o.userName && automatonType == o.automatonType &&
         startActionsEnabled == o.startActionsEnabled && comment == o.comment &&
         startConditionOn == o.startConditionOn && conditionOn == o.conditionOn && conditionOff == o.conditionOff &&
         eventsOnId == o.eventsOnId && eventsOffId == o.eventsOffId && actionsOnId == o.actionsOnId &&
         actionsOffId == o.actionsOffId;
}

AutomationCapability::AutomationCapability(const TolvaneCommon::Automation::AutomationCapability& capability) {
  using P = TolvaneCommon::Automation::ParameterType;
  const auto& list = capability.Parameters;
  const auto has = [&](P type) { return std::find(list.begin(), list.end(), type) != list.end(); };
  // This must run before the insertion below, because it clears and refills the parameters. The
  // tests look at the REST list, which never holds the added entry. A list of just AbonentId
  // becomes UiDeviceId, AbonentId; one that also has DeviceId stays as it is.
  SetFromRest(capability);
  if (has(P::AbonentId) && !has(P::AutomationId) && !has(P::DeviceId))
    parameters.insert(parameters.begin(), AutomationParameterType::UiDeviceId);
}

// Overwrites every field, so it can be called repeatedly on one object. Parameters keep the REST
// order and any repeats.
void AutomationCapability::SetFromRest(const TolvaneCommon::Automation::AutomationCapability& capability) {
  id = stdWToQString(capability.Id);
  userName = stdWToQString(capability.UserName);
  description = stdWToQString(capability.Description);
  parameters.clear();
  for (const auto type : capability.Parameters) parameters.push_back(AutomationParameterTypeConv.Forward(type));
}

bool AutomationCapability::operator==(const AutomationCapability& o) const {
  return id == o.id && userName == o.userName && description == o.description;
}

// ---- echo canceller

EchoCancellerItem::EchoCancellerItem(const Rest& item)
    : enabled(item.Enabled),
      abonentId(stdWToQString(item.AbonentId)),
      abonentIn(item.AbonentIn),
      refAbonentId(stdWToQString(item.RefAbonentId)),
      refAbonentIn(item.RefAbonentIn),
      echoDelayMs(item.EchoDelayMs) {}

void EchoCancellerItem::CopyTo(Rest& item) const {
  item.Enabled = enabled;
  item.AbonentId = qToStdWString(abonentId);
  item.AbonentIn = abonentIn;
  item.RefAbonentId = qToStdWString(refAbonentId);
  item.RefAbonentIn = refAbonentIn;
  item.EchoDelayMs = echoDelayMs;
}

InterchannelEchoCancellerConfig::InterchannelEchoCancellerConfig(
    const RestApi::InterchannelEchoCancellerConfig& config) {
  items.reserve(config.EchoCancellerItems.size());
  for (const auto& item : config.EchoCancellerItems) items.emplace_back(item);
}

// Each item is written straight into the element emplace_back has just added, so the target's
// former items leave nothing behind.
void InterchannelEchoCancellerConfig::CopyTo(RestApi::InterchannelEchoCancellerConfig& config) const {
  config.EchoCancellerItems.clear();
  for (const EchoCancellerItem& item : items) item.CopyTo(config.EchoCancellerItems.emplace_back());
}

// ---- users

UserInfo::UserInfo(const RestApi::User& user)
    : id(stdWToQString(user.Id)),
      name(Text(user.Name)),
      role(user.Role ? UserRoleConv.Forward(*user.Role) : UserRole::Operator),
      permissions(user.Permissions.value_or(std::vector<TolvaneCommon::EUserPermissions>{})),
      blocked(user.Blocked.value_or(false)),
      blockReason(Text(user.BlockReason)),
      passwordExpirationTime(user.PasswordExpirationTime.value_or(0)) {
  // An absent history leaves the vector empty, which compares equal to a history that is present
  // but empty.
  if (user.PasswordHistory) passwordHistory.assign(user.PasswordHistory->begin(), user.PasswordHistory->end());
}

// Two records that differ only in permissions compare equal, so a change of permissions has to be
// detected separately.
bool UserInfo::operator==(const UserInfo& o) const {
  return id == o.id && name == o.name && role == o.role && blocked == o.blocked && blockReason == o.blockReason &&
         passwordExpirationTime == o.passwordExpirationTime && passwordHistory == o.passwordHistory;
}

}  // namespace TolVoder::Ui
