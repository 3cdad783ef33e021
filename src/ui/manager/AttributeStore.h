// The custom-attribute definitions as the server lists them: numbered per kind, so that each
// becomes a column of the device tree and of the connection tree, with the titles and filter
// descriptions QML shows, and the entries' value lists kept at that numbering. Owned by the data
// manager, which answers the host face and publishes the lists to QML; GUI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <string>
#include <vector>

#include "ui/data/IUiDataEditor.h"
#include "ui/data/UiDataSources.h"
#include "uicommon/UiEnums.h"

namespace TolvaneCommon {
class CustomAttribute;
}

namespace TolVoder::Ui {

class AbonentEntry;
class DeviceEntry;
class EntryBase;
class IcomConnectionEntry;
class NotificationRouter;

// What the store needs of its owner.
class IAttributeStoreHost {
 public:
  // The interface's language, for the titles.
  virtual TolvaneCommon::Ui::UiLanguage Language() const = 0;
  // The shown entries, whose values follow the definitions.
  virtual const DeviceEntryList& GetDevicesList() const = 0;
  virtual const IcomConnectionEntryList& GetIcomConnsList() const = 0;
  // Both trees' resets around new definitions; `dropEntries`: the device list that follows fills
  // the stores again, so they are emptied now (and a device reset under way is of no use).
  virtual void BeginAttributesReset(bool dropEntries) = 0;
  // The trees' custom columns changed: set again inside the open resets.
  virtual void OnAttributeColumnsChanged() = 0;
  // `filtersStale`: the views' attribute filters name the former definitions.
  virtual void EndAttributesReset(bool filtersStale) = 0;
  // One line of the error list and the debug log.
  virtual void LogError(const QString& text) const = 0;
  virtual void LogWarning(const QString& text) const = 0;

 protected:
  ~IAttributeStoreHost() = default;
};

class AttributeStore : public QObject {
  Q_OBJECT

 public:
  explicit AttributeStore(IAttributeStoreHost& host);
  AttributeStore(const AttributeStore&) = delete;
  AttributeStore& operator=(const AttributeStore&) = delete;

  void RegisterNotificationHandlers(NotificationRouter& router);

  // The server's list at a load: the entries go, the device list that follows brings them back
  // with values at the new positions.
  void OnCustomAttributesListReceived(const std::vector<TolvaneCommon::CustomAttribute>& list);
  // "CustomAttributesConfigChangeNotify": every shown entry keeps its values under the new numbering.
  void OnCustomAttributesChanged(const std::vector<TolvaneCommon::CustomAttribute>& list);
  // Both run inside a reset of the trees; true when the trees' column titles changed, so that the
  // caller sets the columns again within that reset.
  bool InitCustomAttributes(const std::vector<TolvaneCommon::CustomAttribute>& list);
  bool RebuildCustomAttributesTitles();

  // ---- the per-kind lists
  const CustomAttributeItems& DevAboModelAttributes() const { return m_devAboModelAttributes; }
  const CustomAttributeItems& DevAboFilterAttributes() const { return m_devAboFilterAttributes; }
  const CustomAttributeItems& DeviceAttributes() const { return m_deviceAttributes; }
  const CustomAttributeItems& AbonentAttributes() const { return m_abonentAttributes; }
  const CustomAttributeItems& GroupAttributes() const { return m_groupAttributes; }
  const CustomAttributeItems& GroupFilterAttributes() const { return m_groupFilterAttributes; }
  // The trees' custom column titles.
  const QStringList& DevAboModelTitles() const { return m_devAboModelTitles; }
  const QStringList& GroupModelTitles() const { return m_groupModelTitles; }
  // What QML shows.
  const QStringList& DeviceTitles() const { return m_deviceTitles; }
  const QStringList& AbonentTitles() const { return m_abonentTitles; }
  const QStringList& GroupTitles() const { return m_groupTitles; }
  const QVariantList& DevAboFilterDescriptions() const { return m_devAboFilterDescriptions; }
  const QVariantList& GroupFilterDescriptions() const { return m_groupFilterDescriptions; }
  const QVariantList& CustomAttributesList() const { return m_customAttributesList; }

  // ---- values
  // The entry's values from the server's map (attribute id to value); the changed column roles.
  QList<int> UpdateDeviceCustomAttributes(DeviceEntry& device,
                                          const std::map<std::wstring, std::wstring>& values) const;
  QList<int> UpdateAbonentCustomAttributes(AbonentEntry& abonent,
                                           const std::map<std::wstring, std::wstring>& values) const;
  QList<int> UpdateGroupCustomAttributes(IcomConnectionEntry& connection,
                                         const std::map<std::wstring, std::wstring>& values) const;
  // The entry's values keyed by attribute id, for re-keying after the definitions changed.
  std::map<std::wstring, std::wstring> GetDeviceCustomAttributeValuesMap(const DeviceEntry& device) const;
  std::map<std::wstring, std::wstring> GetAbonentCustomAttributeValuesMap(const AbonentEntry& abonent) const;
  std::map<std::wstring, std::wstring> GetGroupCustomAttributeValuesMap(const IcomConnectionEntry& connection) const;

 signals:
  void deviceCustomAttributesTitlesChanged();
  void abonentCustomAttributesTitlesChanged();
  void groupCustomAttributesTitlesChanged();
  void devAboFilterCustomAttributesDescriptionsChanged();
  void groupFilterCustomAttributesDescriptionsChanged();
  void customAttributesListChanged();

 private:
  // One definition with its position in each kind's list (-1: not in it).
  struct AttributeDefinition {
    CustomAttribute attribute;
    int devAboModel = -1;
    int groupModel = -1;
    int devAboFilter = -1;
    int groupFilter = -1;
    int device = -1;
    int abonent = -1;
    int group = -1;
  };
  using SavedValues = std::map<const EntryBase*, std::map<std::wstring, std::wstring>>;

  void ClearCustomAttributeLists();
  // The values of every shown entry by attribute id, and back at the current definitions' positions.
  SavedValues SaveCustomAttributeValues() const;
  void RekeyCustomAttributeValues(const SavedValues& saved);
  QList<int> UpdateCustomAttributes(QStringList& values, const std::map<std::wstring, std::wstring>& server,
                                    bool forDevice) const;
  std::map<std::wstring, std::wstring> GetCustomAttributeValuesMap(const QStringList& values, bool forDevice) const;

  IAttributeStoreHost& m_host;
  // Definitions by id; the device-abonent tree and the connection tree see an item each, whose
  // value index is the attribute's position in that tree's value lists.
  std::map<std::wstring, AttributeDefinition> m_definitions;
  std::map<std::wstring, CustomAttributeItem> m_devAboItems;
  std::map<std::wstring, CustomAttributeItem> m_groupItems;
  CustomAttributeItems m_devAboModelAttributes;
  CustomAttributeItems m_devAboFilterAttributes;
  CustomAttributeItems m_deviceAttributes;
  CustomAttributeItems m_abonentAttributes;
  CustomAttributeItems m_groupAttributes;
  CustomAttributeItems m_groupFilterAttributes;
  QVariantList m_customAttributesList;
  QStringList m_devAboModelTitles;
  QStringList m_groupModelTitles;
  QStringList m_deviceTitles;
  QStringList m_abonentTitles;
  QStringList m_groupTitles;
  QVariantList m_devAboFilterDescriptions;
  QVariantList m_groupFilterDescriptions;
};

}  // namespace TolVoder::Ui
