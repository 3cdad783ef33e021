// The control cells under the main window: an ordered list of cells, each empty or holding one
// abonent of the device tree, kept in the current connection profile. The cells hold persistent
// indexes of the tree and handles of the abonents, never owning either; a burst of tree
// removals gives one queued check that empties the cells whose abonents left. GUI thread only.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ui/data/DeviceEntries.h"
#include "ui/operator/ProfileListStorage.h"

namespace TolVoder::Ui {

class AbonentObject;
class DevAboSlotTreeModel;
class IntercomDataManager;

class ControlEntry {
 public:
  ControlEntry() = default;
  ControlEntry(const AbonentEntry& abonent, const QPersistentModelIndex& index) { Init(abonent, index); }

  void Init(const AbonentEntry& abonent, const QPersistentModelIndex& index);
  // Empty again; the device id stays for the removal notice.
  void Reset();
  bool IsValid() const { return !abonentId.isEmpty() && sourceIndex.isValid(); }
  AbonentEntry* GetAbonentEntry() const { return abonentHandle.Get(); }
  QString GetMatrixGroupId() const;
  QString GetMatrixGroupName() const;

  QString abonentId;
  QString deviceId;
  QPersistentModelIndex sourceIndex;
  bool highlighted = false;
  bool selected = false;
  EntryRef<AbonentEntry> abonentHandle;
  std::uint64_t rightAdjacentSameGroupCount = 0;
};

class ControlListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Roles {
    AbonentIdRole = Qt::UserRole,
    AbonentObjectRole,
    HighlightedRole,
    SelectedRole,
    RightAdjacentSameGroupCountRole,
    MatrixGroupTitleRole,
    MatrixGroupColorRole,
  };

  ControlListModel(DevAboSlotTreeModel& tree, IntercomDataManager& manager, IControlListStorage& storage,
                   QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override { return _rolesDict; }

  Q_INVOKABLE void addCells(int count);
  Q_INVOKABLE void deleteCell(int row);
  Q_INVOKABLE void deleteCell(const QPersistentModelIndex& idx);
  Q_INVOKABLE void deleteSelectedCells(bool reset_test_modes = false);
  Q_INVOKABLE void deleteAllCells(bool with_storage = true, bool data_loaded = true);
  Q_INVOKABLE QString checkAlreadyAssigned(const QPersistentModelIndex& idx, bool highlight = true);
  Q_INVOKABLE void resetHighlight();
  Q_INVOKABLE int getFirstHighlightedRow() const;
  Q_INVOKABLE int getLastSelectedRow() const;
  Q_INVOKABLE void clearDevAboCells(const QPersistentModelIndex& idx);
  Q_INVOKABLE void assign(const QPersistentModelIndex& idx, int row = -1);
  Q_INVOKABLE void clearAbonent(int row);
  Q_INVOKABLE void clearSelectedAbonents(bool reset_test_modes = false);
  Q_INVOKABLE void clearAllAbonents(bool with_storage = true);
  Q_INVOKABLE TolVoder::Ui::AbonentObject* getAbonentObject(int row) const;
  Q_INVOKABLE TolVoder::Ui::AbonentObject* getAbonentObject(const QString& abonent_id) const;
  Q_INVOKABLE int getFirstAbonentRow(const QString& abonent_id) const;
  Q_INVOKABLE void selectCell(int row, bool select);
  Q_INVOKABLE void clearSelection();
  Q_INVOKABLE bool inMultipleSelection() const;
  Q_INVOKABLE bool inMultipleSelectionWithTestModes() const;
  Q_INVOKABLE void shiftCells(const QString& dragged_abo_id, int source_row);
  Q_INVOKABLE void setDeviceAbonentsCells(const QString& device_id);

  void readFromStorage();
  int getAssignmentsCount(const QString& abonent_id) const;
  AbonentObject* getAbonentObject(const ControlEntry& cell) const;
  void resetAllTestModes();
  void onRowChanged(int row, const QList<int>& roles);
  void onRowReset(int row) { onRowChanged(row, _rolesList); }
  void notifyModel(int row, const QList<int>& roles);
  void UpdateRightAdjacentSameGroupCount(int row);
  void checkRefs();
  void onSourceRowsRemoved();
  void onAboutToBeRemoved(const ControlEntry& cell);
  bool clearAbonentInternal(int row);
  bool deleteCellInternal(int row);

  const std::vector<ControlEntry>& Cells() const { return m_cells; }

  static const QHash<int, QByteArray> _rolesDict;
  static const QList<int> _rolesList;

 signals:
  void controlledAbonentsReset(const std::set<std::wstring>& abonent_ids);
  void abonentAssignedToControlCell(const std::wstring& abonent_id);
  void abonentRemovedFromAllControlCells(const std::wstring& abonent_id);
  void abonentRemovedDeviceNotify(const std::wstring& device_id);

 private:
  // The entry a tree index names; null for an index of another model or without entry.
  const EntryBase* TreeEntry(const QPersistentModelIndex& idx) const;
  // The abonents an entry stands for in the cells: itself, the single abonent of a one-abonent
  // device, or every abonent of another device.
  std::vector<const AbonentEntry*> AbonentsOf(const EntryBase& entry) const;
  // Validity not asked: a drag starts from a cell that may be dangling.
  int getFirstAbonentRowAnyState(const QString& abonent_id) const;
  void Place(const AbonentEntry& abonent, const QPersistentModelIndex& index, int row, int& nextRow);
  void GrowTo(std::size_t count);
  void ClearAllWhere(const QString& abonentId);
  void DeleteAllWhere(const QString& abonentId);
  void SwitchOffTestMode(const ControlEntry& cell) const;
  QString AssignedText(const AbonentEntry& abonent, bool highlight);
  template <class Step>
  void ForSelected(bool resetTestModes, Step step);

  DevAboSlotTreeModel& m_tree;
  IntercomDataManager& m_manager;
  IControlListStorage& m_storage;
  // The rows of each abonent id, for the data manager's change bursts: built when asked, dropped
  // at every change of a cell's abonent or of the rows.
  void RowsChanged() { m_rowsByIdValid = false; }
  const std::vector<int>* RowsOf(const QString& abonentId);

  std::vector<ControlEntry> m_cells;
  QHash<QString, std::vector<int>> m_rowsById;
  bool m_rowsByIdValid = false;
  bool m_checkPending = false;
};

}  // namespace TolVoder::Ui
