// What the data manager tells the operator's group and layout lists before and after each change
// of its lists, and the role numbers of those lists (the data manager names them in its change
// notices). The lists live above the data manager; it holds them only through these faces.
// GUI thread.
#pragma once

#include <QList>
#include <QString>

namespace TolVoder::Ui {

class MatrixGroupEntry;
class MatrixLayoutEntry;

namespace MatrixGroupListRoles {
inline constexpr int EntryPtr = 257;  // the first user role plus one
inline constexpr int Id = 258;
inline constexpr int Name = 259;
inline constexpr int Color = 260;
}  // namespace MatrixGroupListRoles

namespace MatrixLayoutsListRoles {
inline constexpr int Id = 0;
inline constexpr int Name = 1;
inline constexpr int ButtonFieldRows = 2;
inline constexpr int ButtonFieldColumns = 3;
}  // namespace MatrixLayoutsListRoles

class IMatrixGroupListView {
 public:
  virtual void OnBeginResetModel() = 0;
  virtual void OnEndResetModel() = 0;
  virtual void OnBeginInsertGroups(int row) = 0;
  virtual void OnEndInsertRows() = 0;
  virtual void OnBeginRemoveGroups(int row) = 0;
  virtual void OnEndRemoveRows() = 0;
  virtual void OnMatrixGroupChanged(const MatrixGroupEntry& entry, const QList<int>& roles) = 0;
  virtual void setSwitchToCreatedId(const QString& id) = 0;

 protected:
  ~IMatrixGroupListView() = default;
};

class IMatrixLayoutsListView {
 public:
  virtual void OnBeginResetModel() = 0;
  virtual void OnEndResetModel() = 0;
  virtual void OnBeginInsertLayouts(int row) = 0;
  virtual void OnEndInsertRows() = 0;
  virtual void OnBeginRemoveLayouts(int row) = 0;
  virtual void OnEndRemoveRows() = 0;
  virtual void OnMatrixLayoutChanged(const MatrixLayoutEntry& entry, const QList<int>& roles) = 0;

 protected:
  ~IMatrixLayoutsListView() = default;
};

}  // namespace TolVoder::Ui
