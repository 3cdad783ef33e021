// The server's trunks for the trunks screen: one row per trunk in arrival order, each entry with
// its editable object, the template entry of a trunk being created, and the requests that create
// and delete trunks. Rows change only with the server's list and notifications. GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QProperty>
#include <QString>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/data/LanguageHook.h"
#include "ui/data/UiEnums.h"
#include "ui/models/IBaseItemModel.h"
#include "ui/settings/TrunkStateEntry.h"

namespace RestApi {
class IRestClient;
class TrunkState;
}  // namespace RestApi

namespace TolVoder::Ui {

class NotificationRouter;

class IUiDataEditor;

class TrunksModel : public QAbstractTableModel, public IBaseItemModel {
  Q_OBJECT

 public:
  // Where the model's errors and warnings go besides the debug log: the console's error list.
  using ErrorReporter = std::function<void(const QString& text, ErrorType type)>;
  using TrunkList = std::shared_ptr<const std::vector<RestApi::TrunkState>>;

  TrunksModel(RestApi::IRestClient& rest, IUiDataEditor& editor, ErrorReporter report, QObject* parent = nullptr);
  ~TrunksModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override { return _rolesDict; }

  const ColumnHeaders& GetColumnHeaders() const override { return m_columns; }
  QProperty<QVariantList>* GetAllColumnsProperty() override { return &m_allColumns; }
  QAbstractItemModel* ToModel() override { return this; }
  QPersistentModelIndex GetPersistentModelIndex(const EntryBase& entry) const override;

  Q_INVOKABLE TolVoder::Ui::TrunkStateObject* getTrunkObject(int row) const;
  // Only a handle of one of this model's live entries (as role 257 gives it) answers; 0, stale
  // and foreign handles give null.
  Q_INVOKABLE TolVoder::Ui::TrunkStateObject* getObject(qulonglong entry_ptr) const;
  Q_INVOKABLE TolVoder::Ui::TrunkStateObject* getObject(const QString& id) const;
  Q_INVOKABLE TolVoder::Ui::TrunkStateObject* getEmptyTrunk();
  Q_INVOKABLE qulonglong getTrunkObjectPtrById(const QString& id) const;
  Q_INVOKABLE void createTrunk(const TolVoder::Ui::TrunkData& trunk_data);
  Q_INVOKABLE void createTrunk(TolVoder::Ui::TrunkStateObject* trunk_obj);
  Q_INVOKABLE void deleteTrunk(const QString& id);
  Q_INVOKABLE int getColumnRole(int column) const;
  Q_INVOKABLE qulonglong getSwitchToCreatedIdPtr() const;

  // The server's feed; a null list empties the model (session reset).
  void reset(const TrunkList& trunks);
  void onTrunkCreated(const RestApi::TrunkState& trunk);
  void onTrunkChanged(const RestApi::TrunkState& trunk);
  void onTrunkDeleted(const std::wstring& id);
  // Registers this object's handlers of the server's notifications.
  void RegisterNotificationHandlers(NotificationRouter& router);

  static const QHash<int, QByteArray> _rolesDict;

 private:
  QVariant Value(const TrunkStateEntry& entry, int role) const;
  void Add(const RestApi::TrunkState& trunk, bool signalRow);
  void Report(const QString& text, ErrorType type) const;
  const TrunkStateEntry* Find(const QString& id) const;

  RestApi::IRestClient& m_rest;
  IUiDataEditor& m_editor;
  ErrorReporter m_report;
  ColumnHeaders m_columns;
  QProperty<QVariantList> m_allColumns;
  std::unique_ptr<LanguageHook> m_languageHook;
  std::map<QString, TrunkStateEntry> m_entries;  // by unique identifier; addresses stay
  std::vector<TrunkStateEntry*> m_rows;
  std::unique_ptr<TrunkStateEntry> m_template;
  QString m_switchToCreatedId;
};

}  // namespace TolVoder::Ui
