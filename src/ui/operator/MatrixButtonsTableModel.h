// The button grid of the operator tab: one matrix layout with its buttons row by row. Edits go
// into a copy of the layout that the model owns; `applyChanges` sends the copy, and the server's
// notification brings the model back to the stored state. QML creates it and sets the data
// manager and the layout id (empty: a new layout). GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "ui/manager/IntercomDataManager.h"

namespace TolVoder::Ui {

class MatrixButtonEntry;
class MatrixLayoutEntry;

class MatrixButtonsTableModel : public QAbstractTableModel {
  Q_OBJECT
  Q_PROPERTY(QString layoutId READ layoutId WRITE setLayoutId NOTIFY layoutIdChanged)
  Q_PROPERTY(QString layoutTitle READ layoutTitle WRITE setLayoutTitle NOTIFY layoutTitleChanged)
  Q_PROPERTY(TolVoder::Ui::IntercomDataManager* intercomDataManager READ intercomDataManager WRITE
                 setIntercomDataManager NOTIFY intercomDataManagerChanged)
  Q_PROPERTY(bool modified READ modified NOTIFY modifiedChanged)
  Q_PROPERTY(int buttonRowCount READ buttonRowCount WRITE setButtonRowCount NOTIFY buttonRowCountChanged)
  Q_PROPERTY(int buttonColumnCount READ buttonColumnCount WRITE setButtonColumnCount NOTIFY buttonColumnCountChanged)
  Q_PROPERTY(int buttonsCount READ buttonsCount WRITE setButtonsCount NOTIFY buttonsCountChanged)

 public:
  enum class Role {
    EntryPtr = Qt::UserRole + 1,
    DeviceConnectionState,
    AbonentEntryPtr,
    SelfIcomAbonentEntryPtr,
    AbonentId,
    AbonentTitleOrId,
    AbonentAliasOrTitleOrId,
    AbonentTestMode,
    FreeSlotType,
    ChannelSlotOccupied,
    ChannelSlotIdx,
    ChannelSlotPrefix,
    MatrixGroupTitle,
    MatrixGroupColor,
    RightAdjacentSameGroupCount,
    VuIndicator,
    MatrixConnectionId,
    MatrixConnectionType,
    MatrixConnectionRole,
    MatrixConnectionOperationMode,
    MatrixConnectionState,
    MatrixConnectionBlocked,
    MatrixConnectionHasReplicationMaster,
  };
  Q_ENUM(Role)

  MatrixButtonsTableModel();
  ~MatrixButtonsTableModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override { return _rolesDict; }

  QString layoutId() const { return m_layoutId; }
  void setLayoutId(const QString& id);
  QString layoutTitle() const;
  void setLayoutTitle(const QString& title);
  IntercomDataManager* intercomDataManager() const { return m_manager; }
  void setIntercomDataManager(IntercomDataManager* manager);
  bool modified() const;
  int buttonRowCount() const;
  void setButtonRowCount(int count);
  int buttonColumnCount() const;
  void setButtonColumnCount(int count);
  int buttonsCount() const;
  void setButtonsCount(int count);

  Q_INVOKABLE void applyChanges();
  Q_INVOKABLE void resetChanges();
  Q_INVOKABLE void assignToButton(int row, int column, quint64 entry_ptr);
  Q_INVOKABLE void assignToButton(quint64 dest_button_entry_ptr, quint64 source_entry_ptr);
  Q_INVOKABLE void assignToButton(const QModelIndex& button_idx, quint64 entry_ptr);
  Q_INVOKABLE QPersistentModelIndex getPersistentModelIndex(quint64 entry_base_ptr) const;
  Q_INVOKABLE void removeButton(quint64 entry_base_ptr);
  Q_INVOKABLE void removeButton(const QModelIndex& button_idx);
  Q_INVOKABLE void insertButtonAfter(quint64 entry_base_ptr);
  Q_INVOKABLE void insertButtonAfter(const QModelIndex& button_idx);
  Q_INVOKABLE QString getButtonDescription(quint64 entry_base_ptr) const;

  void checkResetLayout(const QString& id);
  void resetLayout();
  MatrixLayoutEntry* getEditableLayoutPtr();
  // The copy's button for a button handle of the shown layout (stored or copy); null otherwise.
  MatrixButtonEntry* checkMapButtonToEditableLayout(quint64 handle);
  void assignToButton(MatrixButtonEntry& button, quint64 handle);
  void UpdateRightAdjacentSameGroupCount(const MatrixButtonEntry& button);
  QString getMatrixGroupColor(const MatrixButtonEntry& button) const;
  QModelIndex getIndex(const MatrixButtonEntry& button) const;
  MatrixLayoutEntry* getLayoutEntryPtr() const;

  static const QHash<int, QByteArray> _rolesDict;
  static const QList<int> _rolesList;
  static const QList<int>& ConnectionRoles();
  static const QList<int>& group_role_list();

 signals:
  void layoutIdChanged();
  void layoutTitleChanged();
  void intercomDataManagerChanged();
  void modifiedChanged(bool modified);
  void buttonRowCountChanged();
  void buttonColumnCountChanged();
  void buttonsCountChanged();

 private:
  // A button of the current layout by handle: live, and one of that layout's own buttons.
  MatrixButtonEntry* CurrentButton(quint64 handle) const;
  // The current layout's columns, never below 1: every cell computation divides by it.
  std::uint64_t Columns() const;
  QModelIndex Cell(const MatrixLayoutEntry& layout, std::uint64_t position) const;
  void Renumber(MatrixLayoutEntry& layout);
  void OnAbonentDataChanged(const QString& abonentId, const QList<int>& roles);
  void OnButtonDataChanged(quint64 handle, const QList<int>& roles);
  // A count setter's edit of the copy inside a reset, then `modified` and `changed` told.
  void EditCount(int count, int current, const std::function<void(MatrixLayoutEntry&)>& apply,
                 void (MatrixButtonsTableModel::*changed)());
  // An insertion or removal at the copy's button for `handle`, with the positions renumbered and
  // the counts recounted inside a reset; `modified` and the button count told.
  void EditAtButton(quint64 handle, const std::function<void(MatrixLayoutEntry&, std::uint64_t)>& edit);
  // Emits `modifiedChanged(true)` when the layout was not modified before the change.
  void NoteChanged(bool wasModified);
  MatrixLayoutEntry* Stored() const;

  QString m_layoutId;
  QPointer<IntercomDataManager> m_manager;
  quint64 m_storedHandle = 0;
  // The stored layout as last cast, for the handle it was cast for.
  mutable quint64 m_castHandle = 0;
  mutable MatrixLayoutEntry* m_castLayout = nullptr;
  std::unique_ptr<MatrixLayoutEntry> m_copy;
  // Set by a reset with an id the data manager does not hold.
  bool m_missing = false;
};

}  // namespace TolVoder::Ui
