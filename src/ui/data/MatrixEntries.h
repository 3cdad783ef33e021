// The operator's matrix as entries: a matrix group with the abonents assigned to it, a layout
// with its button field, and one button, which may stand for an abonent and one of its slots.
// Group membership and button assignment link both sides through cross-reference cells, so
// either side may die first. GUI thread only.
#pragma once

#include <QString>
#include <boost/container/stable_vector.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "rest/Layout.h"
#include "ui/data/EntryBase.h"
#include "ui/data/EntryCell.h"
#include "ui/data/ObjectEntry.h"
#include "ui/data/UiMatrixRecords.h"

namespace RestApi {
class Group;
}  // namespace RestApi

namespace TolVoder::Ui {

class AbonentEntry;
class SlotEntry;
class IcomAbonentEntry;
class IMatrixButtonAssignment;
class MatrixGroupObject;
class MatrixLayoutEntry;

class MatrixGroupEntry : public EntryBase, public ObjectEntry<MatrixGroupEntry, MatrixGroupObject> {
 public:
  MatrixGroupEntry(const RestApi::Group& group, std::uint64_t index);
  // Every live member leaves the group (its object resets the group name).
  ~MatrixGroupEntry() override;

  // Defined with the matrix group object.
  MatrixGroupObject* CreateObject(IUiDataEditor& editor) const;
  EntryRef<MatrixGroupEntry> GetHandle() const { return m_self.Handle(); }

  // The abonent joins (leaving any earlier group's cell behind it).
  void AddAbonent(AbonentEntry& abonent);
  // The abonent's group cell empties, its object resets the group name, and its first live cell
  // here goes; cells of gone abonents stay.
  void DeleteAbonent(AbonentEntry& abonent);

  MatrixGroup record;
  std::uint64_t index;
  std::vector<EntryRef<AbonentEntry>> members;

 private:
  SelfCell<MatrixGroupEntry> m_self;
};

class MatrixButtonEntry : public EntryBase {
 public:
  MatrixButtonEntry(MatrixLayoutEntry& layout, std::uint64_t index);
  MatrixButtonEntry(MatrixLayoutEntry& layout, const RestApi::LayoutButton& button, std::uint64_t index);
  // The copy of `source` in another layout, registered with a live abonent under that layout.
  MatrixButtonEntry(MatrixLayoutEntry& layout, const MatrixButtonEntry& source, std::uint64_t index);
  ~MatrixButtonEntry() override;

  EntryRef<MatrixButtonEntry> GetHandle() const { return m_self.Handle(); }
  void AssignAbonent(AbonentEntry& abonent);
  // Unregisters from a live abonent; always empties both cells (the record stays).
  void ClearAbonent();
  bool Equals(const MatrixButtonEntry& other) const;

  AbonentEntry* GetAbonentEntry() const { return abonentCell.Get(); }
  QString GetAbonentId() const;
  QString GetAbonentTitleOrId() const;
  QString GetAbonentAliasOrTitleOrId() const;
  QString GetMatrixGroupId() const;
  QString GetMatrixGroupName() const;
  int GetVuIndicator() const;
  int GetAbonentTestMode() const;
  int GetDeviceConnectionState() const;
  SlotType GetSlotType() const;
  int GetFreeSlotType() const;
  long long GetChannelSlotIdx() const;
  SlotEntry* GetChannelSlotEntry() const;
  QString GetChannelSlotPrefix() const;
  bool GetChannelSlotOccupied() const;
  IcomAbonentEntry* GetSelfIcomAbonentEntry() const;
  QString GetMatrixConnectionId() const;
  int GetConnectionType() const;
  int GetConnectionRole() const;
  int GetConnectionOperationMode() const;
  int GetConnectionState() const;
  bool GetConnectionBlocked() const;
  bool GetConnectionHasReplicationMaster() const;

  MatrixLayoutEntry* const layout;
  MatrixLayoutButton record;
  std::uint64_t index;
  EntryRef<AbonentEntry> abonentCell;
  EntryRef<SlotEntry> slotCell;
  std::uint64_t rightAdjacentSameGroupCount = 0;

 private:
  void RegisterWith(AbonentEntry& abonent);

  SelfCell<MatrixButtonEntry> m_self;
};

class MatrixLayoutEntry : public EntryBase {
 public:
  explicit MatrixLayoutEntry(IMatrixButtonAssignment& owner);
  MatrixLayoutEntry(IMatrixButtonAssignment& owner, const RestApi::Layout& layout, std::uint64_t index);
  // A copy with copies of the buttons (the editing buffer of the buttons table).
  MatrixLayoutEntry(IMatrixButtonAssignment& owner, const MatrixLayoutEntry& source, std::uint64_t index);

  // The info, the field sizes and, position by position, the buttons.
  bool Equals(const MatrixLayoutEntry& other) const;
  void CopyTo(RestApi::Layout& layout) const;
  // Appends empty buttons up to `count`; never removes one.
  void EnsureButtonsCount(std::uint64_t count);
  void InitDefault();
  void UpdateRightAdjacentSameGroupCount();
  // Runs never cross a grid row: after a change within one row, recounting that row is enough.
  void UpdateRightAdjacentSameGroupCountInRow(std::uint64_t row);

  IMatrixButtonAssignment& owner;
  std::uint64_t index = 0;
  MatrixLayoutInfo info;
  std::uint64_t btnFieldColumns = 0;
  std::uint64_t btnFieldRows = 0;
  boost::container::stable_vector<MatrixButtonEntry> buttons;
  std::vector<std::wstring> vuAbonentIds;
  std::uint64_t vuFieldColumns = 0;
  std::uint64_t vuFieldRows = 0;
  std::uint64_t vuFieldTotal = 0;
  bool enableButtonField = true;
  bool enableControlField = true;
  bool canControlEdit = true;
  RestApi::Layout::EControlFieldMode controlFieldMode = RestApi::Layout::EControlFieldMode::Simple;
  std::wstring controlFieldName;

 private:
  void CopyFieldsFrom(const MatrixLayoutEntry& source);
  void RecountRuns(std::size_t first, std::size_t end);
};

}  // namespace TolVoder::Ui
