/*
 * Keeps the definitions of custom attributes and converts the values of devices, abonents and
 * groups between maps keyed by attribute id and lists ordered by column. InitCustomAttributes
 * rebuilds the definitions and numbers their columns; the Update methods write values at those
 * positions, and the Get methods turn them back into maps. Since a stored value is known only by
 * its position, a new numbering makes old lists meaningless. A changed definition list therefore
 * runs in a fixed order inside the host's reset: save by id, renumber, put back.
 */
#include "ui/manager/AttributeStore.h"

#include <QVariantMap>

#include "intercom/CommonRecords.h"
#include "rest/SettingsNotifications.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/NotificationRouter.h"
#include "ui/data/UiEnums.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace U = TolvaneCommon::Ui;

namespace {

// The role of a custom column is this number plus the column's index, both in the change lists of
// the Update methods and in the filter descriptions.
constexpr int kFirstCustom = static_cast<int>(Role::FirstCustom);
QString Text(const std::wstring& text) { return QtCommon::stdWToQString(text); }
std::wstring Key(const QString& id) { return QtCommon::qToStdWString(id); }

}  // namespace

AttributeStore::AttributeStore(IAttributeStoreHost& host) : m_host(host) {}

// The handler captures this, so the store has to live for as long as the router may call it.
void AttributeStore::RegisterNotificationHandlers(NotificationRouter& router) {
  using RestApi::CustomAttributesConfigChangeNotify;
  router.On<CustomAttributesConfigChangeNotify>(
      [this](const CustomAttributesConfigChangeNotify& n) { OnCustomAttributesChanged(n.Attributes); });
}

// This method itself moves no values; only OnCustomAttributesChanged carries them over to the new
// numbering.
void AttributeStore::OnCustomAttributesListReceived(const std::vector<TolvaneCommon::CustomAttribute>& list) {
  m_host.BeginAttributesReset(true);
  if (InitCustomAttributes(list)) m_host.OnAttributeColumnsChanged();
  m_host.EndAttributesReset(false);
}

void AttributeStore::OnCustomAttributesChanged(const std::vector<TolvaneCommon::CustomAttribute>& list) {
  // Every value keyed by its attribute before the numbering changes, then put back; the trees
  // hold the former definitions until their reset ends.
  const SavedValues saved = SaveCustomAttributeValues();
  m_host.BeginAttributesReset(false);
  if (InitCustomAttributes(list)) m_host.OnAttributeColumnsChanged();
  // An attribute that moved from column 1 to column 2 takes its text along, and the values of a
  // removed attribute are dropped because their id is no longer found.
  RekeyCustomAttributeValues(saved);
  m_host.EndAttributesReset(true);
}

// The title lists and filter descriptions are left out on purpose of the comparison in
// RebuildCustomAttributesTitles: it needs the former ones to decide which signals to emit.
void AttributeStore::ClearCustomAttributeLists() {
  m_devAboModelAttributes.clear();
  m_devAboFilterAttributes.clear();
  m_deviceAttributes.clear();
  m_abonentAttributes.clear();
  m_groupAttributes.clear();
  m_groupFilterAttributes.clear();
  m_devAboItems.clear();
  m_groupItems.clear();
  m_definitions.clear();
  m_customAttributesList.clear();
}

// Works in two passes: the first collects valid definitions by id, the second numbers them.
// Numbering only after repeats are merged keeps the columns free of gaps. Returns whether the
// column titles of either tree changed.
bool AttributeStore::InitCustomAttributes(const std::vector<TolvaneCommon::CustomAttribute>& list) {
  ClearCustomAttributeLists();
  const U::UiLanguage language = m_host.Language();
  for (const TolvaneCommon::CustomAttribute& rest : list) {
    CustomAttribute attribute;
    // A definition that can't be used is logged and passed over; the rest of the list still takes
    // effect.
    if (!attribute.From(rest)) {
      m_host.LogError(tr("Ignored custom attribute without ID or title: %1").arg(Text(rest.Id)));
      continue;
    }
    // The later definition of an id wins.
    const auto [place, inserted] = m_definitions.insert_or_assign(Key(attribute.id), AttributeDefinition{attribute});
    if (!inserted) m_host.LogError(tr("Repeated custom attribute ID, the later definition kept: %1").arg(attribute.id));
  }
  // Each counter numbers one list without gaps. Take A for devices with filter, B for groups, and
  // C for abonents with filter, visited in that order: A gets device 0, column 0 and filter 0, B
  // gets group 0 and group column 0, and C gets abonent 0, column 1 and filter 1.
  int devAboModel = 0, groupModel = 0, devAboFilter = 0, groupFilter = 0, device = 0, abonent = 0, group = 0;
  // Columns follow the order in which m_definitions is walked, not the order of the received list.
  // The value methods take a negative number to mean that the attribute is not enabled for that
  // kind.
  for (auto& [id, definition] : m_definitions) {
    CustomAttribute& attribute = definition.attribute;
    QString& en = attribute.titles[U::UiLanguage::en_US];
    QString& ru = attribute.titles[U::UiLanguage::ru_RU];
    m_customAttributesList.append(QVariantMap{{"title", attribute.GetTitle(language)},
                                              {"id", attribute.id},
                                              {"titleEn", en},
                                              {"titleRu", ru},
                                              {"enableFilter", attribute.enableFilter},
                                              {"enableForDevices", attribute.enableForDevices},
                                              {"enableForAbonents", attribute.enableForAbonents},
                                              {"enableForGroups", attribute.enableForGroups}});
    if (attribute.enableForDevices) definition.device = device++;
    if (attribute.enableForAbonents) definition.abonent = abonent++;
    if (attribute.enableForGroups) definition.group = group++;
    if (attribute.enableForDevices || attribute.enableForAbonents) {
      if (attribute.enableFilter) definition.devAboFilter = devAboFilter++;
      definition.devAboModel = devAboModel++;
      // Devices and abonents keep their values at the attribute's column in the device tree.
      CustomAttributeItem& item = m_devAboItems[id];
      item = {attribute, definition.devAboModel, definition.devAboModel, definition.devAboFilter};
      m_devAboModelAttributes.append(item);
      if (attribute.enableFilter) m_devAboFilterAttributes.append(item);
      if (attribute.enableForDevices) m_deviceAttributes.append(item);
      if (attribute.enableForAbonents) m_abonentAttributes.append(item);
    }
    if (attribute.enableForGroups) {
      if (attribute.enableFilter) definition.groupFilter = groupFilter++;
      // Advances under the same condition as group, so a group value's place and its column are
      // equal. UpdateGroupCustomAttributes depends on both: it stores by the one and reports the
      // role of the other.
      definition.groupModel = groupModel++;
      CustomAttributeItem& item = m_groupItems[id];
      item = {attribute, definition.group, definition.groupModel, definition.groupFilter};
      m_groupAttributes.append(item);
      if (attribute.enableFilter) m_groupFilterAttributes.append(item);
    }
  }
  const bool columnsChanged = RebuildCustomAttributesTitles();
  // Emitted after each rebuild, even an identical one, unlike the title signals, which need a
  // difference.
  emit customAttributesListChanged();
  return columnsChanged;
}

// Stores the titles in the host's current language and signals each list that differs from the
// former one. The result covers only the column titles of the two trees; a change confined to the
// filter descriptions emits its signal but returns false.
bool AttributeStore::RebuildCustomAttributesTitles() {
  const U::UiLanguage language = m_host.Language();
  const auto titles = [language](const CustomAttributeItems& items) {
    QStringList out;
    for (const CustomAttributeItem& item : items) out.append(item.attribute.GetTitle(language));
    return out;
  };
  const auto filters = [language](const CustomAttributeItems& items) {
    QVariantList out;
    // The role comes from the column, not from the place among the filters: if only column 3 can
    // be filtered, its role is the first custom role plus 3.
    for (const CustomAttributeItem& item : items)
      out.append(QVariantMap{{"role", kFirstCustom + item.columnIndex}, {"title", item.attribute.GetTitle(language)}});
    return out;
  };
  const auto replace = [](auto& stored, const auto& now) {
    if (stored == now) return false;
    stored = now;
    return true;
  };
  bool modelTitlesChanged = false;
  // The |= evaluates both calls. A short-circuiting || would skip the second one after a change in
  // the first and leave the group titles outdated.
  modelTitlesChanged |= replace(m_devAboModelTitles, titles(m_devAboModelAttributes));
  modelTitlesChanged |= replace(m_groupModelTitles, titles(m_groupAttributes));
  if (replace(m_deviceTitles, titles(m_deviceAttributes))) emit deviceCustomAttributesTitlesChanged();
  if (replace(m_abonentTitles, titles(m_abonentAttributes))) emit abonentCustomAttributesTitlesChanged();
  if (replace(m_groupTitles, titles(m_groupAttributes))) emit groupCustomAttributesTitlesChanged();
  if (replace(m_devAboFilterDescriptions, filters(m_devAboFilterAttributes)))
    emit devAboFilterCustomAttributesDescriptionsChanged();
  if (replace(m_groupFilterDescriptions, filters(m_groupFilterAttributes)))
    emit groupFilterCustomAttributesDescriptionsChanged();
  return modelTitlesChanged;
}

// ---- values

QList<int> AttributeStore::UpdateCustomAttributes(QStringList& values,
                                                  const std::map<std::wstring, std::wstring>& server,
                                                  bool forDevice) const {
  // Merges the given values into the list and returns the roles whose text changed. Ids missing
  // from the map keep their present text, and ids without a definition are ignored, so a partial
  // map is a valid update.
  QList<int> roles;
  for (const auto& [id, text] : server) {
    const auto found = m_definitions.find(id);
    if (found == m_definitions.end()) continue;
    const AttributeDefinition& definition = found->second;
    // A value for a kind the attribute is not enabled for is not shown anywhere.
    if ((forDevice ? definition.device : definition.abonent) < 0) continue;
    // Devices and abonents share one numbering, so the list is padded up to the shared column:
    // with 1 value and index 3, three empty strings are added before the write.
    const int index = definition.devAboModel;
    while (values.size() <= index) values.append(QString());
    const QString value = Text(text);
    // A place that was only padded holds an empty string, so an empty text from the server counts
    // as no change there.
    if (values[index] == value) continue;
    values[index] = value;
    roles.append(kFirstCustom + index);
  }
  return roles;
}

QList<int> AttributeStore::UpdateDeviceCustomAttributes(DeviceEntry& device,
                                                        const std::map<std::wstring, std::wstring>& values) const {
  // Fits the list to the present number of columns: missing places become empty, surplus ones at
  // the end are cut. Places that remain are not reassigned, so after a renumbering the list must
  // be emptied first, as RekeyCustomAttributeValues does.
  device.customAttributeValues.resize(m_devAboModelAttributes.size());
  return UpdateCustomAttributes(device.customAttributeValues, values, true);
}

QList<int> AttributeStore::UpdateAbonentCustomAttributes(AbonentEntry& abonent,
                                                         const std::map<std::wstring, std::wstring>& values) const {
  abonent.customAttributeValues.resize(m_devAboModelAttributes.size());
  return UpdateCustomAttributes(abonent.customAttributeValues, values, false);
}

QList<int> AttributeStore::UpdateGroupCustomAttributes(IcomConnectionEntry& connection,
                                                       const std::map<std::wstring, std::wstring>& values) const {
  // Unlike the shared helper, this one has no padding loop; the resize gives each group attribute
  // its place, and the index check further down guards the access.
  QList<int> roles;
  connection.customAttributeValues.resize(m_groupAttributes.size());
  for (const auto& [id, text] : values) {
    const auto found = m_definitions.find(id);
    if (found == m_definitions.end() || found->second.group < 0) continue;
    const int index = found->second.group;
    if (index >= connection.customAttributeValues.size()) continue;
    const QString value = Text(text);
    if (connection.customAttributeValues[index] == value) continue;
    connection.customAttributeValues[index] = value;
    roles.append(kFirstCustom + found->second.groupModel);
  }
  return roles;
}

std::map<std::wstring, std::wstring> AttributeStore::GetCustomAttributeValuesMap(const QStringList& values,
                                                                                 bool forDevice) const {
  // The reverse of UpdateCustomAttributes. Empty texts are included, but a column past the end of
  // the list is left out: one value and two enabled attributes at columns 0 and 1 give a single
  // entry.
  std::map<std::wstring, std::wstring> out;
  for (const auto& [id, definition] : m_definitions) {
    if ((forDevice ? definition.device : definition.abonent) < 0) continue;
    if (definition.devAboModel < 0 || definition.devAboModel >= values.size()) continue;
    out[id] = Key(values[definition.devAboModel]);
  }
  return out;
}

std::map<std::wstring, std::wstring> AttributeStore::GetDeviceCustomAttributeValuesMap(
    const DeviceEntry& device) const {
  return GetCustomAttributeValuesMap(device.customAttributeValues, true);
}

std::map<std::wstring, std::wstring> AttributeStore::GetAbonentCustomAttributeValuesMap(
    const AbonentEntry& abonent) const {
  return GetCustomAttributeValuesMap(abonent.customAttributeValues, false);
}

std::map<std::wstring, std::wstring> AttributeStore::GetGroupCustomAttributeValuesMap(
    const IcomConnectionEntry& connection) const {
  // An empty list, as a partner connection has after a rekeying, gives an empty map.
  std::map<std::wstring, std::wstring> out;
  const QStringList& values = connection.customAttributeValues;
  for (const auto& [id, definition] : m_definitions)
    if (definition.group >= 0 && definition.group < values.size()) out[id] = Key(values[definition.group]);
  return out;
}

// Devices, abonents and connections share one map, keyed by address. It holds copies of the texts,
// so clearing the lists afterwards does not touch it.
AttributeStore::SavedValues AttributeStore::SaveCustomAttributeValues() const {
  SavedValues saved;
  for (const DeviceEntry& device : m_host.GetDevicesList()) {
    saved[&device] = GetDeviceCustomAttributeValuesMap(device);
    for (const AbonentEntry& abonent : device.abonents) saved[&abonent] = GetAbonentCustomAttributeValuesMap(abonent);
  }
  for (const IcomConnectionEntry& connection : m_host.GetIcomConnsList())
    saved[&connection] = GetGroupCustomAttributeValuesMap(connection);
  return saved;
}

void AttributeStore::RekeyCustomAttributeValues(const SavedValues& saved) {
  // An entry that was not saved gets an empty map and ends up with blank values in all columns.
  const auto valuesOf = [&saved](const EntryBase& entry) {
    const auto found = saved.find(&entry);
    return found != saved.end() ? found->second : std::map<std::wstring, std::wstring>{};
  };
  for (DeviceEntry& device : m_host.GetDevicesList()) {
    // Emptied first so that no text stays at its former position under another attribute. The
    // roles returned by the update are not used, because the host's reset is still open around
    // this call.
    device.customAttributeValues.clear();
    UpdateDeviceCustomAttributes(device, valuesOf(device));
    // Told only after the new values are in place, so that an object which reads them during the
    // call finds the new columns.
    if (DeviceObject* object = device.GetHeldObject()) object->resetCustomAttributes();
    for (AbonentEntry& abonent : device.abonents) {
      abonent.customAttributeValues.clear();
      UpdateAbonentCustomAttributes(abonent, valuesOf(abonent));
      if (AbonentObject* object = abonent.GetHeldObject()) object->resetCustomAttributes();
    }
  }
  // Only a group keeps values; a partner connection's list stays empty.
  for (IcomConnectionEntry& connection : m_host.GetIcomConnsList()) {
    connection.customAttributeValues.clear();
    if (!connection.IsGroup()) continue;
    UpdateGroupCustomAttributes(connection, valuesOf(connection));
    if (IcomConnectionObject* object = connection.GetHeldObject()) object->resetCustomAttributes();
  }
}

}  // namespace TolVoder::Ui
