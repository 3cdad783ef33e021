/*
 * Supplies the choices for one new entry of an automation state machine field and builds its id
 * from them. The getAll methods go from a field kind to its capabilities, then to the parameters
 * of one capability, then to the values offered for a parameter, reading the data source at each
 * call. createStateMachineId stores the chosen device, abonent and automation id in three members,
 * and the lists that depend on an earlier choice (pins, abonents, automation ids, connection
 * states) read those members. A choice therefore has to pass through createStateMachineId before
 * the lists that depend on it are fetched. That method also sets canCreateId, which
 * checkCanCreateIdWithParameterValue can overwrite.
 */
#include "ui/automation/StateMachineEditObject.h"

#include <QQmlEngine>
#include <QSet>
#include <algorithm>
#include <set>

#include "intercom/DeviceTypeRules.h"
#include "intercom/IntercomEnums.h"
#include "intercom/SipRecords.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/UiDataSources.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

namespace TolVoder::Ui {

namespace {

namespace U = TolvaneCommon::Ui;
using Param = U::AutomationParameterType;
using Field = U::StateMachineField;

bool Has(const AutomationCapability& capability, Param param) {
  return std::find(capability.parameters.begin(), capability.parameters.end(), param) != capability.parameters.end();
}

// Takes the list by value because it sorts it. The order in which a caller collects its texts is
// therefore lost: "Zoo" comes before "abc" whatever the source order was.
QVariantList Datas(QStringList texts) {
  std::sort(texts.begin(), texts.end());  // by code units, case-sensitive
  QVariantList out;
  out.reserve(texts.size());
  for (const QString& text : texts) out.push_back(QVariantMap{{QStringLiteral("data"), text}});
  return out;
}

// Bounds the state numbers that ReadParameter accepts to 0 through 5. It has to grow with the
// enum, or a new state would give no text in the id.
constexpr int kConnectionStateKeys = 6;  // Undefined to Tap

}  // namespace

// The source and the machine are kept as references and must stay alive while they are used, but
// the device ids are copied. m_hasOwner is stored apart from m_owner because a QPointer whose
// object has died reads null just like one that never had an object, and CheckId treats these two
// cases differently.
StateMachineEditObject::StateMachineEditObject(Field field, const QString& stateMachineId, const QString& propertyName,
                                               IAutomationStateMachineEditDataSource& source,
                                               const AutomationStateMachine& machine,
                                               const QList<QString>& includedDeviceIds, QObject* owner)
    : m_field(field),
      m_stateMachineId(stateMachineId),
      m_propertyName(propertyName),
      m_source(source),
      m_machine(machine),
      m_owner(owner),
      m_hasOwner(owner != nullptr),
      m_includedDeviceIds(includedDeviceIds) {
  TolvaneCommon::Ui::FollowLanguage(this);
}

// Ends the following begun in the constructor, so no language change is delivered to a destroyed
// object.
StateMachineEditObject::~StateMachineEditObject() { TolvaneCommon::Ui::UnfollowLanguage(this); }

// The kind arrives from QML as a plain int, so a number outside the three kinds is possible. It
// matches no case and gives null, which the callers turn into an empty list.
const std::vector<AutomationCapability>* StateMachineEditObject::Capabilities(int field) const {
  switch (static_cast<Field>(field)) {
    case Field::EventTypes: return &m_source.GetEventTypes();
    case Field::ActionTypes: return &m_source.GetActionTypes();
    case Field::VariableTypes: return &m_source.GetVariableTypes();
  }
  return nullptr;
}

// The result points into the source's own list and is meant for immediate use, not for keeping. An
// empty id is refused before the search, so "nothing chosen yet" never matches an entry.
const AutomationCapability* StateMachineEditObject::Capability(int field, const QString& id) const {
  const std::vector<AutomationCapability>* list = Capabilities(field);
  if (list == nullptr || id.isEmpty()) return nullptr;
  const auto found =
      std::find_if(list->begin(), list->end(), [&](const AutomationCapability& c) { return c.id == id; });
  return found == list->end() ? nullptr : &*found;
}

QVariantList StateMachineEditObject::GetAllTypesInternal(const std::vector<AutomationCapability>& list) {
  QVariantList out;
  for (const AutomationCapability& c : list)
    out.push_back(QVariantMap{{QStringLiteral("id"), c.id},
                              {QStringLiteral("userName"), c.userName},
                              {QStringLiteral("desc"), c.description}});
  return out;
}

// Parameters come out in the capability's own order, the same order in which createStateMachineId
// appends their values. Those that NotUsedAutomationParameter names are not filtered out here,
// though that method skips them. An unknown id gives an empty list.
QVariantList StateMachineEditObject::GetAllParametersByIdInternal(const std::vector<AutomationCapability>& list,
                                                                  const QString& id) {
  QVariantList out;
  const auto found = std::find_if(list.begin(), list.end(), [&](const AutomationCapability& c) { return c.id == id; });
  if (found == list.end()) return out;
  for (Param param : found->parameters) out.push_back(QVariantMap{{QStringLiteral("param"), static_cast<int>(param)}});
  return out;
}

QVariantList StateMachineEditObject::getAllFieldTypes(int field) const {
  const std::vector<AutomationCapability>* list = Capabilities(field);
  return list ? GetAllTypesInternal(*list) : QVariantList();
}

QVariantList StateMachineEditObject::getAllParametersById(int field, const QString& id) const {
  const std::vector<AutomationCapability>* list = Capabilities(field);
  return list ? GetAllParametersByIdInternal(*list, id) : QVariantList();
}

// The result has two shapes. Connection states carry a text and a number and keep their order,
// while every other list goes through Datas and has sorted texts only. Parameters without a fixed
// choice, such as a message, give an empty list.
QVariantList StateMachineEditObject::getAllParameterValues(int field, int param, const QString& event_id) const {
  const auto kind = static_cast<Field>(field);
  switch (static_cast<Param>(param)) {
    case Param::IntercomConnectionState: return GetAllConnectionStates(kind, event_id);
    case Param::DeviceId: return Datas(GetAllDeviceIds(kind, event_id));
    case Param::GpioPinNum: return Datas(GetGpioAmount(event_id));
    case Param::AbonentId: return Datas(GetAllAbonentIds(kind, event_id));
    case Param::AutomationId: return Datas(GetAllAutomationIds());
    case Param::SipStatus: return Datas(GetAllSipStatuses());
    case Param::ServerRole: return Datas(GetAllServerRoles());
    case Param::OnOff: return Datas(GetAllOnOff());
    case Param::SwitchOperation: return Datas(GetAllSwitchOperations());
    case Param::Direction: return Datas(GetAllDirections());
    case Param::Undefined:
    case Param::UiDeviceId:
    case Param::Message: break;
  }
  return {};
}

// The first matching rule wins, so the order of the tests matters: the headset capability is known
// by its id and is tested before any parameter, and pins come before SIP status. A capability that
// fits none of them gets every device, but an unknown one gets no device at all.
QStringList StateMachineEditObject::GetAllDeviceIds(Field field, const QString& capabilityId) const {
  const AutomationCapability* capability = Capability(static_cast<int>(field), capabilityId);
  if (capability == nullptr) return {};
  if (capability->id == QLatin1String("UseHeadset")) return GetAllHeadsetDeviceIds();
  if (Has(*capability, Param::GpioPinNum)) return GetAllGpioDeviceIds();
  if (Has(*capability, Param::SipStatus)) return GetAllSipDeviceIds();
  return GetAllDeviceIds();
}

QStringList StateMachineEditObject::GetAllDeviceIds() const {
  QStringList out;
  for (const DeviceEntry& device : m_source.GetDevicesList()) out << CreateIdDisplayString(device);
  return out;
}

QStringList StateMachineEditObject::GetAllGpioDeviceIds() const {
  QStringList out;
  for (const GPIOInfoEntry& row : m_source.GetGPIOInfoList()) {
    const QString& id = row.record.deviceId;
    // An empty inclusion list means no restriction, not that every device is excluded.
    if (!m_includedDeviceIds.isEmpty() && !m_includedDeviceIds.contains(id)) continue;
    // A GPIO row may have no device entry to go with it. Such a row is left out, since the display
    // text is made from the entry.
    if (const DeviceEntry* device = m_source.GetDeviceEntryById(id)) out << CreateIdDisplayString(*device);
  }
  return out;
}

QStringList StateMachineEditObject::GetAllHeadsetDeviceIds() const {
  QStringList out;
  for (const DeviceEntry& device : m_source.GetDevicesList())
    if (device.hasHeadset) out << CreateIdDisplayString(device);
  return out;
}

QStringList StateMachineEditObject::GetAllSipDeviceIds() const {
  QStringList out;
  for (const DeviceEntry& device : m_source.GetDevicesList())
    if (device.device.deviceType == U::DeviceType::SipProxy) out << CreateIdDisplayString(device);
  return out;
}

// A capability with an automation id takes its abonents from the connections, any other from the
// chosen device. The two differ when nothing is chosen yet: no automation id gives the abonents of
// all connections that have one, whereas no device gives an empty list.
QStringList StateMachineEditObject::GetAllAbonentIds(Field field, const QString& capabilityId) const {
  const AutomationCapability* capability = Capability(static_cast<int>(field), capabilityId);
  if (capability == nullptr) return {};
  if (Has(*capability, Param::AutomationId)) return GetAllAbonentIdsByAutomationId(m_paramAutomationId);
  return GetAllAbonentIdsByDeviceId(m_paramDeviceId);
}

QStringList StateMachineEditObject::GetAllAbonentIdsByDeviceId(const QString& deviceId) const {
  const DeviceEntry* device = GetDeviceById(deviceId);
  if (device == nullptr) return {};
  QStringList out;
  for (const AbonentEntry& abonent : device->abonents)
    out << CreateIdDisplayString(abonent.abonent.config.title, abonent.abonent.id);
  return out;
}

QStringList StateMachineEditObject::GetAllAbonentIdsByAutomationId(const QString& automationId) const {
  QStringList out;
  // Each abonent once; the look-up only for ids not met yet.
  QSet<QString> seen;
  for (const IcomConnectionEntry& connection : m_source.GetIcomConnsList()) {
    const QString& own = connection.record.config.automationId;
    // Connections without an automation id are skipped even when no particular id is asked for.
    if (own.isEmpty() || (!automationId.isEmpty() && own != automationId)) continue;
    for (const IcomAbonentEntry& end : connection.members) {
      const QString& id = end.info.abonentId;
      if (seen.contains(id)) continue;
      const AbonentEntry* abonent = m_source.GetAbonentEntryById(id);
      if (abonent == nullptr) continue;
      // The id is marked only after its abonent was found, so the set holds just the ids that are
      // already in the list.
      seen.insert(id);
      out << CreateIdDisplayString(abonent->abonent.config.title, id);
    }
  }
  return out;
}

// Works as the counterpart of GetAllAbonentIdsByAutomationId: the chosen abonent narrows the
// automation ids here, and the chosen automation id narrows the abonents there. Clearing one
// choice widens the other list again.
QStringList StateMachineEditObject::GetAllAutomationIds() const {
  QStringList out;
  std::set<QString> taken;
  for (const IcomConnectionEntry& connection : m_source.GetIcomConnsList()) {
    const QString& id = connection.record.config.automationId;
    if (id.isEmpty() || taken.count(id) != 0) continue;
    if (!m_paramAbonentId.isEmpty() && !connection.ConnectedWithAbonent(m_paramAbonentId)) continue;
    // Marked only after the abonent test has passed. Several connections may share an automation
    // id, and if the first lacks the chosen abonent while the second has it, marking earlier would
    // hide the id.
    taken.insert(id);
    out << id;
  }
  return out;
}

QVariantList StateMachineEditObject::GetAllConnectionStates(Field field, const QString& capabilityId) const {
  const AutomationCapability* capability = Capability(static_cast<int>(field), capabilityId);
  if (capability == nullptr || !Has(*capability, Param::AutomationId)) return {};
  return GetAllConnectionStatesByAbonentId(m_paramAutomationId, m_paramAbonentId, field);
}

// Finds the chosen abonent's end in a connection with the chosen automation id and derives the
// possible states from that end's intercom settings. Both choices are needed. The first usable end
// decides, and later connections with the same automation id are not looked at.
QVariantList StateMachineEditObject::GetAllConnectionStatesByAbonentId(const QString& automationId,
                                                                       const QString& abonentId, Field field) const {
  if (automationId.isEmpty() || abonentId.isEmpty()) return {};
  const IcomAbonentEntry* found = nullptr;
  for (const IcomConnectionEntry& connection : m_source.GetIcomConnsList()) {
    if (connection.record.config.automationId != automationId) continue;
    // An end without intercom settings does not count as found, so the search goes on to the next
    // connection with this automation id.
    const auto end = std::find_if(connection.members.begin(), connection.members.end(), [&](const IcomAbonentEntry& e) {
      return e.info.abonentId == abonentId && e.intercomInfo != nullptr;
    });
    if (end != connection.members.end()) {
      found = &*end;
      break;
    }
  }
  if (found == nullptr) return {};
  const SlotIntercomInfo& settings = found->intercomInfo->info;
  std::vector<U::IntercomConnectionState> states;
  if (settings.operationMode == U::IntercomOperationMode::Vox) {
    // The converted vox mode packs two connection states into its low two bytes. A value of 0x0302
    // would give state 2 first and then state 3, each converted to its UI counterpart.
    const auto vox = static_cast<std::uint32_t>(U::IntercomVoxModeConv.Backward(settings.voxMode));
    for (std::uint32_t byte : {vox & 0xffu, (vox >> 8) & 0xffu})
      states.push_back(
          U::IntercomConnectionStateConv.Forward(static_cast<TolvaneCommon::IntercomConnectionState>(byte)));
  } else if (settings.operationMode == U::IntercomOperationMode::Any && field == Field::ActionTypes) {
    // In this mode an action is offered no states, while events and variables fall through to the
    // allowed states of the mode.
    return {};
  } else {
    states = U::AllowedConnectionStates(settings.operationMode);
  }
  QVariantList out;
  // The number goes along with the text because ReadParameter parses this parameter as a number.
  for (U::IntercomConnectionState state : states)
    out.push_back(QVariantMap{{QStringLiteral("data"), U::EnumConvert::toString(state)},
                              {QStringLiteral("value"), static_cast<int>(state)}});
  return out;
}

// HasBackward is asked first, so a status without a counterpart for Backward is left out of the
// list.
QStringList StateMachineEditObject::GetAllSipStatuses() {
  QStringList out;
  for (U::SipStatus status : {U::SipStatus::None, U::SipStatus::Disabled, U::SipStatus::SipRegError,
                              U::SipStatus::Online, U::SipStatus::Connecting, U::SipStatus::Conversation})
    if (U::SipStatusConv.HasBackward(status))
      out << QtCommon::stdWToQString(TolvaneCommon::SipStatus2Str(U::SipStatusConv.Backward(status)));
  return out;
}

// The answer is a count in the form of a list: a device with 4 inputs gives 4 entries, and the
// entries carry no pin number. The capability id decides whether inputs or outputs are counted,
// and any other id gives none. The count follows from the device type, not from the GPIO rows.
QStringList StateMachineEditObject::GetGpioAmount(const QString& capabilityId) const {
  const DeviceEntry* device = GetDeviceById(m_paramDeviceId);
  if (device == nullptr) return {};
  const auto type = U::DeviceTypeConv.Backward(device->device.deviceType);
  std::uint32_t count = 0;
  if (capabilityId == QLatin1String("Gpi") || capabilityId == QLatin1String("ShowModalWindow"))
    count = TolvaneCommon::GetGPIAmountForDevice(type);
  else if (capabilityId == QLatin1String("Gpo")) count = TolvaneCommon::GetGPOAmountForDevice(type);
  QStringList out;
  for (std::uint32_t i = 0; i < count; ++i) out << QString();
  return out;
}

// The pointer leads into the source's device list, so it should be used at once and not stored
// across a change of that list.
DeviceEntry* StateMachineEditObject::GetDeviceById(const QString& deviceId) const {
  if (deviceId.isEmpty()) return nullptr;
  for (DeviceEntry& device : m_source.GetDevicesList())
    if (device.device.deviceId == deviceId) return &device;
  return nullptr;
}

// A device of the Kp4xx types with at least one abonent also shows the first abonent, as in "Panel
// : Studio (17)". The id stays last and in parentheses in both forms, which ParseIdDisplayString
// relies on.
QString StateMachineEditObject::CreateIdDisplayString(const DeviceEntry& device) {
  const QString& id = device.device.deviceId;
  if (Tolvane::Core::IsDeviceTypeKp4xx(U::DeviceTypeConv.Backward(device.device.deviceType)) &&
      !device.abonents.empty())
    return QStringLiteral("%1 : %2 (%3)").arg(device.GetTitleOrId(), device.abonents.front().GetTitleOrId(), id);
  return CreateIdDisplayString(device.device.title, id);
}

// An empty title is replaced by the id, so id 17 without a title reads "17 (17)" and can still be
// parsed back.
QString StateMachineEditObject::CreateIdDisplayString(const QString& title, const QString& id) {
  return QStringLiteral("%1 (%2)").arg(title.isEmpty() ? id : title, id);
}

// Undoes CreateIdDisplayString by taking what stands between the last "(" and the final character.
// In "Studio (old) (17)" the last "(" is at 13 and the length is 17, so 2 characters from 14 give
// "17", and parentheses in the title do no harm.
QString StateMachineEditObject::ParseIdDisplayString(const QString& text) {
  const qsizetype open = text.lastIndexOf(QLatin1Char('('));
  const qsizetype from = open + 1;  // no "(": from the start
  // Text that ends in "(" would make the length -1, which mid reads as "up to the end", hence the
  // lower bound of 0.
  return text.mid(from, std::max<qsizetype>(0, text.size() - 1 - from));
}

bool StateMachineEditObject::CheckId(const QString& id) const {
  // Must come before any use of m_machine: once the owner is gone, the reference may point to a
  // destroyed machine. Without an owner from the start, the machine is read directly and the
  // caller has to keep it alive.
  if (m_hasOwner && m_owner.isNull()) return true;
  return !m_machine.GetListByPropertyName(m_propertyName).contains(id);
}

// With the separator, a chosen value 17 gives ":17" and a missing one gives ":<key>"; without it
// they give "17" and an empty text. An empty value counts as missing, the same as an absent key.
QString StateMachineEditObject::ReadParameter(const QVariantMap& values, Param param, bool withSeparator,
                                              bool* hasValue) {
  const QString key = U::AutomationParameterType2Str(param);
  *hasValue = false;
  const auto found = values.constFind(key);
  if (found != values.constEnd()) {
    QString text = found->toString();
    // Devices and abonents are chosen by their display texts, of which only the id belongs in the
    // result. Other parameters, automation ids among them, are used as they are.
    if (param == Param::DeviceId || param == Param::AbonentId) text = ParseIdDisplayString(text);
    if (!text.isEmpty()) {
      QString part = text;
      if (key == QLatin1String("IntercomConnectionState")) {
        bool ok = false;
        int number = text.toInt(&ok);
        if (!ok) number = 0;
        part.clear();
        // The range is tested before the cast, so the conversion sees only numbers from 0 to 5.
        if (number >= 0 && number < kConnectionStateKeys)
          part = QtCommon::stdWToQString(TolvaneCommon::IntercomConnectionStateToStr(
              U::IntercomConnectionStateConv.Backward(static_cast<U::IntercomConnectionState>(number))));
      }
      *hasValue = true;
      return withSeparator ? QLatin1Char(':') + part : part;
    }
  }
  return withSeparator ? QStringLiteral(":<%1>").arg(key) : QString();
}

QString StateMachineEditObject::createStateMachineId(const QString& id, TolvaneCommon::Ui::StateMachineField field_type,
                                                     const QVariant& obj) {
  const QVariantMap values = obj.toMap();
  // Without any values the call ends here, and the stored choices and canCreateId stay as they
  // were.
  if (values.isEmpty()) return {};
  bool ok = true;
  bool unused = false;
  const std::pair<Param, QString*> stored[] = {{Param::DeviceId, &m_paramDeviceId},
                                               {Param::AbonentId, &m_paramAbonentId},
                                               {Param::AutomationId, &m_paramAutomationId}};
  // The choices are stored whether or not the capability uses them, and a missing one clears its
  // member. Signals go out only on a real change and in the middle of the loop, so a handler of
  // paramDeviceIdChanged still sees the previous abonent and automation id.
  for (const auto& [param, value] : stored) {
    const QString read = ReadParameter(values, param, false, &unused);
    if (read == *value) continue;
    *value = read;
    if (param == Param::DeviceId) emit paramDeviceIdChanged();
    else if (param == Param::AbonentId) emit paramAbonentIdChanged();
    else emit paramAutomationIdChanged();
  }
  QString result;
  if (const AutomationCapability* capability = Capability(static_cast<int>(field_type), id)) {
    result = id;
    // The parts are appended in the capability's order. For "Gpi" with a device and then a pin,
    // the choices "Desk (17)" and 3 give "Gpi:17:3". With no pin chosen, a placeholder takes its
    // place and the id may not be added yet, but the text is still returned.
    for (Param param : capability->parameters) {
      if (U::NotUsedAutomationParameter(param)) continue;
      bool hasValue = false;
      result += ReadParameter(values, param, true, &hasValue);
      if (!hasValue) ok = false;
    }
  }
  // Has to precede CheckId, so that a variable is compared with the machine's list in its final
  // form, with the "$" in front.
  if (field_type == Field::VariableTypes) result.prepend(QLatin1Char('$'));
  else if (field_type != Field::EventTypes && field_type != Field::ActionTypes) result.clear();
  m_canCreateId = ok && CheckId(result);
  emit canCreateIdChanged();
  return result;
}

// Only a message with some text allows adding; any other parameter type turns the flag off. It
// writes the same flag as createStateMachineId, so whichever was called last decides. Unlike that
// method, it signals only a change.
void StateMachineEditObject::checkCanCreateIdWithParameterValue(
    TolvaneCommon::Ui::AutomationParameterType parameter_type, const QString& value) {
  const bool can = parameter_type == Param::Message && !value.isEmpty();
  if (can == m_canCreateId) return;
  m_canCreateId = can;
  emit canCreateIdChanged();
}

void RegisterStateMachineEditObjectFactory() {
  AutomationStateMachineObject::SetEditObjectFactory(
      [](Field field, const QString& id, const QString& property, IAutomationStateMachineEditDataSource& source,
         const AutomationStateMachine& machine, const QList<QString>& devices, QObject* owner) -> QObject* {
        auto* edit = new StateMachineEditObject(field, id, property, source, machine, devices, owner);
        // The owner is only watched and not made the QObject parent, because the QML engine does
        // not collect an object that has a parent. With this ownership the engine deletes the
        // editor when nothing in QML refers to it any more.
        QQmlEngine::setObjectOwnership(edit, QQmlEngine::JavaScriptOwnership);
        return edit;
      });
}

}  // namespace TolVoder::Ui
