// The server's automation state machines for the automation tab: one row per machine in arrival
// order, following the server's list and notifications. Every connection end whose abonent an
// active machine refers to carries the machine's id and name, and the device and tree rows
// concerned are refreshed, so the device and connection views show what automation uses.
// Creations and removals leave as requests; rows change only with the server's notifications.
// GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPersistentModelIndex>
#include <QProperty>
#include <QString>
#include <QVariantList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/data/LanguageHook.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/UiEnums.h"
#include "ui/models/IBaseItemModel.h"

namespace RestApi {
class IRestClient;
class AutomationStateMachine;
}  // namespace RestApi

namespace TolVoder::Ui {

class NotificationRouter;

class AutomationStateMachineObject;
class IAutomationStateMachineEditDataSource;
class IAutomationUseViews;
class IcomConnectionEntry;
class IcomAbonentEntry;
class AbonentEntry;
class DeviceEntry;

class AutomationStateMachineModel : public QAbstractTableModel, public IBaseItemModel {
  Q_OBJECT

 public:
  // The console's error list.
  using ErrorReporter = std::function<void(const QString& text, ErrorType type)>;
  using MachineList = std::shared_ptr<const std::vector<RestApi::AutomationStateMachine>>;

  AutomationStateMachineModel(RestApi::IRestClient& rest, ErrorReporter report,
                              IAutomationStateMachineEditDataSource& source, IAutomationUseViews& views);
  ~AutomationStateMachineModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override { return _rolesDict; }

  const ColumnHeaders& GetColumnHeaders() const override { return m_columns; }
  QProperty<QVariantList>* GetAllColumnsProperty() override { return &m_allColumns; }
  QAbstractItemModel* ToModel() override { return this; }
  QPersistentModelIndex GetPersistentModelIndex(const EntryBase& entry) const override;

  // The server's feed; a null list empties the table (session reset).
  void Reset(const MachineList& machines);
  void OnAutomationStateMachineCreated(const RestApi::AutomationStateMachine& machine, bool notify);
  void OnAutomationStateMachineChanged(const RestApi::AutomationStateMachine& machine);
  void OnAutomationStateMachineDeleted(const std::wstring& id);
  // Registers this object's handlers of the server's notifications.
  void RegisterNotificationHandlers(NotificationRouter& router);
  // The data manager made, changed or dropped the ends of connection `connectionId` (an empty
  // id: it rebuilt the whole list); `endsGone`: the abonents whose ends it dropped. The ends get
  // the marks the active machines give them, and a device whose marked ends went loses its flag,
  // whatever order the lists came in.
  void OnConnectionEndsChanged(const QString& connectionId, const std::set<AbonentEntry*>& endsGone = {});

  AutomationStateMachineEntry* GetAutomationStateMachineEntryById(const QString& id) const;
  // Only a handle of one of this table's live entries; null otherwise.
  AutomationStateMachineEntry* EntryFromHandle(quint64 handle) const;

  Q_INVOKABLE int getColumnRole(int column) const;
  Q_INVOKABLE QPersistentModelIndex getStateMachinePersistentModelIndex(const QString& state_machine_id) const;
  // The handle of the machine last added, once after each creation the user asked for; 0 otherwise.
  Q_INVOKABLE quint64 getSwitchToCreatedIdPtr();
  Q_INVOKABLE void createStateMachine(TolVoder::Ui::AutomationStateMachineObject* obj);
  // The server refused request `requestId`: a refused creation selects nothing later.
  void OnRequestFailed(int requestId);
  Q_INVOKABLE void removeStateMachine(const QString& id);

  static QString GetRoleName(AutomationStateMachineRole role);
  static const QHash<int, QByteArray> _rolesDict;

 private:
  using AbonentMap = AutomationStateMachineEntry::AbonentMap;
  // The abonents each id list names: start, on and off variables, on and off events, on and off
  // actions. A change replaces the parts it carries, so the lists it leaves out keep theirs.
  using AbonentParts = std::array<AbonentMap, 7>;
  static AbonentMap Union(const AbonentParts& parts);
  // Connections by automation id, in list order; built for the span of a reset.
  using ConnectionIndex = std::multimap<QString, IcomConnectionEntry*>;

  QVariant Value(const AutomationStateMachineEntry& entry, int role, bool asText, int column) const;
  void OnDataChanged(const AutomationStateMachineEntry& entry, const QList<int>& roles);
  void AddAutomationInfoToAbonentsEntry(const AutomationStateMachineEntry& entry, const AbonentMap& map);
  void DeleteAutomationInfoFromAbonentsEntry(const QString& machineId, const AbonentMap& map);
  // Takes every mark of this table off the connection ends.
  void RemoveAllMarks();
  // Gives the ends of `connection` exactly the marks `uses` asks for: by automation id, the
  // abonents with their active machines.
  using Uses = std::map<QString, std::vector<std::pair<QString, const AutomationStateMachineEntry*>>>;
  void Remark(IcomConnectionEntry& connection, const Uses& uses,
              std::map<IcomAbonentEntry*, std::map<QString, QString>>& touched) const;
  // Before an end's marks change: refreshed at once, or, inside a reset, once at its end when its
  // marks differ from what they were.
  void Touch(IcomAbonentEntry& end);
  void RefreshEnd(const IcomAbonentEntry& end);
  void RefreshDevice(DeviceEntry& device);
  void FlushTouched(const std::map<IcomAbonentEntry*, std::map<QString, QString>>& touched);
  template <class Visit>
  void ForConnections(const QString& automationId, bool withEmpty, Visit visit) const;
  void InitRebuildOnError(const QString& message);
  void LogError(const QString& text) const;
  void LogWarning(const QString& text) const;

  RestApi::IRestClient& m_rest;
  ErrorReporter m_report;
  IAutomationStateMachineEditDataSource& m_source;
  IAutomationUseViews& m_views;
  ColumnHeaders m_columns;
  QProperty<QVariantList> m_allColumns;
  std::unique_ptr<LanguageHook> m_languageHook;
  std::map<QString, std::unique_ptr<AutomationStateMachineEntry>> m_entries;
  std::vector<AutomationStateMachineEntry*> m_rows;
  std::map<QString, AbonentParts> m_parts;
  bool m_switchToCreated = false;
  QString m_switchToCreatedId;
  int m_createRequestId = -1;
  // A reload asked for and its list not back yet: a lasting contradiction asks only once.
  bool m_reloadPending = false;
  const ConnectionIndex* m_index = nullptr;
  // Inside a reset: the ends touched, with their marks before it; after: refreshed.
  std::map<IcomAbonentEntry*, std::map<QString, QString>>* m_touched = nullptr;
};

}  // namespace TolVoder::Ui
