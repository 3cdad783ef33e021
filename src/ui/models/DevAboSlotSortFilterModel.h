// The view between the device tree and a tree or table of QML: the common proxy's columns, text
// and sort, plus the filters that know the tree (device kinds, connection states, ids, service
// devices, DECT routers, unavailable abonents, channel-slot pages, custom attributes, connect
// and matrix-button checks), a fixed order of abonents and slots whatever the user sorts by, and
// the export of exactly what it shows. Every instance filters the one shared tree on its own.
// GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "ui/data/UiEnums.h"
#include "ui/models/BaseSortFilterProxyModel.h"
#include "ui/models/CustomAttributeFilter.h"
#include "ui/models/DevAboSlotTreeModel.h"
#include "ui/models/ProxyExport.h"
#include "uicommon/UiEnums.h"

namespace TolVoder::Ui {

// These appear here only as reference parameters, so forward declarations are enough; code that
// reads their members needs the full types.
class AbonentEntry;
class DeviceEntry;
class SlotEntry;

// Qt asks filterAcceptsRow and lessThan about source rows and remembers the resulting mapping, so
// a setter that merely stored a new value would change nothing on screen until the filter is
// invalidated.
class DevAboSlotSortFilterModel : public BaseSortFilterProxyModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(TolVoder::Ui::DevAboSlotTreeModel* sourceDevAboSlotTreeModel READ sourceDevAboSlotTreeModel WRITE
                 setSourceDevAboSlotTreeModel NOTIFY sourceDevAboSlotTreeModelChanged)
  Q_PROPERTY(TolVoder::Ui::ChannelSlotsFilterType channelSlotsFilter READ channelSlotsFilter WRITE setChannelSlotsFilter
                 NOTIFY channelSlotsFilterChanged)
  Q_PROPERTY(bool excludeDevicesWithoutAbonents READ excludeDevicesWithoutAbonents WRITE
                 setExcludeDevicesWithoutAbonents NOTIFY excludeDevicesWithoutAbonentsChanged)
  Q_PROPERTY(bool excludeDectRouterAbonents READ excludeDectRouterAbonents WRITE setExcludeDectRouterAbonents NOTIFY
                 excludeDectRouterAbonentsChanged)
  Q_PROPERTY(bool excludeUnavailableAbonents READ excludeUnavailableAbonents WRITE setExcludeUnavailableAbonents NOTIFY
                 excludeUnavailableAbonentsChanged)
  // Sets of enumeration values, assigned from arrays of numbers.
  Q_PROPERTY(QList<int> includedDeviceTypes READ includedDeviceTypes WRITE setIncludedDeviceTypes NOTIFY
                 includedDeviceTypesChanged)
  Q_PROPERTY(QList<int> excludedDeviceTypes READ excludedDeviceTypes WRITE setExcludedDeviceTypes NOTIFY
                 excludedDeviceTypesChanged)
  Q_PROPERTY(QList<int> includedDeviceConnectionStates READ includedDeviceConnectionStates WRITE
                 setIncludedDeviceConnectionStates NOTIFY includedDeviceConnectionStatesChanged)
  Q_PROPERTY(QPersistentModelIndex sourceModelIdxForCheckCanConnect READ sourceModelIdxForCheckCanConnect WRITE
                 setSourceModelIdxForCheckCanConnect NOTIFY sourceModelIdxForCheckCanConnectChanged)
  Q_PROPERTY(
      QStringList excludedDeviceIds READ excludedDeviceIds WRITE setExcludedDeviceIds NOTIFY excludedDeviceIdsChanged)
  Q_PROPERTY(QStringList includedAbonentIds READ includedAbonentIds WRITE setIncludedAbonentIds NOTIFY
                 includedAbonentIdsChanged)
  Q_PROPERTY(QStringList excludedAbonentIds READ excludedAbonentIds WRITE setExcludedAbonentIds NOTIFY
                 excludedAbonentIdsChanged)
  Q_PROPERTY(QString layoutIdForCheckAlreadyAssignedToButton READ layoutIdForCheckAlreadyAssignedToButton WRITE
                 setLayoutIdForCheckAlreadyAssignedToButton NOTIFY layoutIdForCheckAlreadyAssignedToButtonChanged)
  Q_PROPERTY(bool showSlots READ showSlots WRITE setShowSlots NOTIFY showSlotsChanged)
  Q_PROPERTY(
      DevConditionFilter conditionFilter READ conditionFilter WRITE setConditionFilter NOTIFY conditionFilterChanged)
  Q_PROPERTY(
      bool selectorDeviceView READ selectorDeviceView WRITE setSelectorDeviceView NOTIFY selectorDeviceViewChanged)
  Q_PROPERTY(bool exportRunning READ exportRunning NOTIFY exportRunningChanged)

 public:
  // One mode at a time, not bit flags: 1 | 2 gives 3, which names no mode.
  enum DevConditionFilter : int { None = 0, IncludeOnlyDevices = 1, IncludeOnlyServices = 2 };
  Q_ENUM(DevConditionFilter)

  explicit DevAboSlotSortFilterModel(QObject* parent = nullptr);
  ~DevAboSlotSortFilterModel() override;

  // Null before a tree is set and again once the tree has been destroyed, because m_tree is a
  // QPointer; callers have to test it.
  DevAboSlotTreeModel* sourceDevAboSlotTreeModel() const { return m_tree; }
  void setSourceDevAboSlotTreeModel(DevAboSlotTreeModel* tree);

  ChannelSlotsFilterType channelSlotsFilter() const { return m_channelSlotsFilter; }
  void setChannelSlotsFilter(ChannelSlotsFilterType filter);
  bool excludeDevicesWithoutAbonents() const { return m_excludeDevicesWithoutAbonents; }
  void setExcludeDevicesWithoutAbonents(bool exclude);
  bool excludeDectRouterAbonents() const { return m_excludeDectRouterAbonents; }
  void setExcludeDectRouterAbonents(bool exclude);
  bool excludeUnavailableAbonents() const { return m_excludeUnavailableAbonents; }
  void setExcludeUnavailableAbonents(bool exclude);
  // The values live in a QSet, so the assigned list does not come back as it was: duplicates are
  // gone and the order is not kept. Assigning [3, 3, 1] can read back as [1, 3].
  QList<int> includedDeviceTypes() const;
  void setIncludedDeviceTypes(const QList<int>& types);
  QList<int> excludedDeviceTypes() const;
  void setExcludedDeviceTypes(const QList<int>& types);
  QList<int> includedDeviceConnectionStates() const;
  void setIncludedDeviceConnectionStates(const QList<int>& states);
  // A persistent index follows its row while the tree inserts and removes others, and turns
  // invalid when that row itself is removed or the tree is reset.
  QPersistentModelIndex sourceModelIdxForCheckCanConnect() const { return m_checkCanConnectIndex; }
  // An index of another model than the tree is refused and changes nothing.
  void setSourceModelIdxForCheckCanConnect(const QPersistentModelIndex& index);
  // As with the device types, the ids are held in a set: neither the order nor the duplicates of
  // the assigned list survive.
  QStringList excludedDeviceIds() const;
  void setExcludedDeviceIds(const QStringList& ids);
  QStringList includedAbonentIds() const;
  void setIncludedAbonentIds(const QStringList& ids);
  QStringList excludedAbonentIds() const;
  void setExcludedAbonentIds(const QStringList& ids);
  QString layoutIdForCheckAlreadyAssignedToButton() const { return m_layoutId; }
  void setLayoutIdForCheckAlreadyAssignedToButton(const QString& layoutId);
  bool showSlots() const { return m_showSlots; }
  void setShowSlots(bool show);
  DevConditionFilter conditionFilter() const { return m_conditionFilter; }
  void setConditionFilter(DevConditionFilter filter);
  bool selectorDeviceView() const { return m_selectorDeviceView; }
  void setSelectorDeviceView(bool selectorView);

  Q_INVOKABLE bool checkIndexReachable(const QPersistentModelIndex& proxy_idx) const;
  Q_INVOKABLE QPersistentModelIndex getDevicePersistentModelIndex(const QString& device_id) const;
  // 0 unless the number is a live device entry's with an abonent.
  Q_INVOKABLE qulonglong getFirstAbonentEntryPtrByDevice(qulonglong entry_ptr) const;

  // Takes a role number, whereas getCustomAttributeFilterValuesByIdx takes an index. In the tree
  // model the attribute at position k has the role Role::FirstCustom + k, so the two numbers must
  // not be swapped.
  Q_INVOKABLE void setCustomAttributeIncludedValues(int filter_attr_role, const QStringList& included_values);
  Q_INVOKABLE void setCustomAttributeIncludeAll(int filter_attr_role);
  Q_INVOKABLE QVariantList getCustomAttributeFilterValuesByIdx(int filter_attr_idx) const;
  const CustomAttributeItem* getCustomAttributeItemByRole(int role) const;

  // Started exports: false at once for an empty URL, an unknown kind, no tree or an export that
  // is still running; true once started, the outcome comes with exportFinished.
  Q_INVOKABLE bool exportToXlsx(const QString& url, TolVoder::Ui::EntryType entry_type);
  Q_INVOKABLE bool exportToCsv(const QString& url);
  // Asks m_export directly, so there is no second flag here that could fall out of step with the
  // export.
  bool exportRunning() const { return m_export.Running(); }

  // Synchronous, for native callers: the whole export before returning.
  bool exportToXlsxFileForModel(const QString& url, const QAbstractItemModel& model, EntryType entry_type,
                                QString* error = nullptr);
  bool exportToCsvFileForModel(const QString& url, const QAbstractItemModel* model, QString* error = nullptr);
  // Static because the answer depends on the entry type alone and not on the filters or the tree;
  // the kind is handed back through the reference, the success through the return value.
  static bool SheetKindOf(EntryType entry_type, ExportSheetKind& kind);
  ExportColumnTitle ExportColumnTitles() const;

 signals:
  // QML bindings read a property again only when its NOTIFY signal arrives, so a setter that
  // changes a value without emitting its signal leaves the bound items with the old one.
  void sourceDevAboSlotTreeModelChanged();
  void channelSlotsFilterChanged();
  void excludeDevicesWithoutAbonentsChanged();
  void excludeDectRouterAbonentsChanged();
  void excludeUnavailableAbonentsChanged();
  void includedDeviceTypesChanged();
  void excludedDeviceTypesChanged();
  void includedDeviceConnectionStatesChanged();
  void sourceModelIdxForCheckCanConnectChanged();
  void excludedDeviceIdsChanged();
  void includedAbonentIdsChanged();
  void excludedAbonentIdsChanged();
  void layoutIdForCheckAlreadyAssignedToButtonChanged();
  void showSlotsChanged();
  void conditionFilterChanged();
  void selectorDeviceViewChanged();
  void exportRunningChanged();
  // progress: rows read so far of total (top-level rows of the view).
  void exportProgress(int done, int total);
  void exportFinished(bool result, const QString& error);

 protected:
  // Row and parent are source coordinates, not proxy ones. Mapping them to the proxy from in here
  // would ask for the very mapping that Qt is building with this call.
  bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
  // For a descending sort Qt calls this with the two sides exchanged. An order that has to stay
  // fixed whichever direction the user picks therefore depends on sortOrder() as well as on the
  // two rows.
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  bool AcceptsDevice(const DeviceEntry& device, const QModelIndex& index) const;
  // Gets the row and its parent besides the entry, which is what TextTest needs. acceptsAbonent
  // has only the entry and so can judge nothing but the abonent itself.
  bool AcceptsAbonentRow(const AbonentEntry& abonent, int source_row, const QModelIndex& source_parent) const;
  bool AcceptsSlot(const SlotEntry& slot) const;
  bool acceptsAbonent(const AbonentEntry& abonent) const;
  // Fails, or passes noting whether a value of the device itself matched.
  bool DeviceCustomAttributesPass(const DeviceEntry& device, bool& matched) const;
  bool AbonentCustomAttributesPass(const AbonentEntry& abonent) const;
  // The qualified call runs the base test directly. Without the qualifier it would go to this
  // class's own override, which would recurse without end when the override itself uses TextTest.
  bool TextTest(int source_row, const QModelIndex& source_parent) const {
    return BaseSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
  }
  CustomAttributeItems ModelAttributes() const;
  void OnCustomAttributesReset();

  // Not owned: the tree is shared between views and may go first, in which case the pointer
  // becomes null instead of dangling.
  QPointer<DevAboSlotTreeModel> m_tree;
  // Keeping the handle allows this one connection to be cut alone; disconnecting by sender and
  // receiver would also drop the connections Qt's proxy has made to its source model.
  QMetaObject::Connection m_resetConnection;
  // Sets rather than lists, since a filter test runs per source row and a lookup should not grow
  // with the number of chosen values.
  QSet<TolvaneCommon::Ui::DeviceType> m_includedDeviceTypes;
  QSet<TolvaneCommon::Ui::DeviceType> m_excludedDeviceTypes;
  QSet<TolvaneCommon::Ui::DeviceConnectionState> m_includedDeviceConnectionStates;
  ChannelSlotsFilterType m_channelSlotsFilter = ChannelSlotsFilterType::All;
  // Tied to the device tree's attributes when constructed; a default member initializer, so no
  // constructor has to name it.
  CustomAttributeFilter m_customAttributeFilters{CustomAttributeTree::Devices};
  bool m_excludeDevicesWithoutAbonents = false;
  // The only one of the three exclusion flags that starts true: a view that wants the abonents of
  // DECT routers has to switch it off explicitly.
  bool m_excludeDectRouterAbonents = true;
  bool m_excludeUnavailableAbonents = false;
  QSet<QString> m_excludedDeviceIds;
  QSet<QString> m_includedAbonentIds;
  QSet<QString> m_excludedAbonentIds;
  // Starts invalid, meaning that no entry has been chosen for the check.
  QPersistentModelIndex m_checkCanConnectIndex;
  QString m_layoutId;
  bool m_showSlots = true;
  bool m_selectorDeviceView = false;
  DevConditionFilter m_conditionFilter = None;
  // Declared last, so it is destroyed first, while the filters and m_tree it was used with still
  // exist. Keep it at the end when adding members.
  ProxyExport m_export;
};

}  // namespace TolVoder::Ui
