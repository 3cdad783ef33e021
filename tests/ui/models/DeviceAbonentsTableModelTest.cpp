// The abonents of one device as a table over the device tree: its rows follow the tree below the
// root, its columns and descriptions follow the tree's, and a removed device leaves no rows.
#include <gtest/gtest.h>

#include <QPropertyNotifier>
#include <QSignalSpy>

#include "DeviceTreeFixture.h"
#include "ui/models/DeviceAbonentsTableModel.h"

namespace {

using namespace test;

class AbonentsTable : public DeviceTree {
 protected:
  void SetUp() override {
    DeviceTree::SetUp();
    table.setSourceDevAboSlotTreeModel(model.get());
    table.setRootIndex(model->GetIndex(*multi));
    tableTester =
        std::make_unique<QAbstractItemModelTester>(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
    tableLog = std::make_unique<SignalLog>(table);
  }

  DeviceAbonentsTableModel table;
  std::unique_ptr<QAbstractItemModelTester> tableTester;
  std::unique_ptr<SignalLog> tableLog;
};

TEST_F(AbonentsTable, ShowsTheDevicesAbonentsAndFollowsTheTree) {
  ASSERT_EQ(table.rowCount(), static_cast<int>(multi->abonents.size()));
  EXPECT_EQ(table.columnCount(), model->columnCount());
  EXPECT_EQ(table.data(table.index(1, 2)), model->data(model->GetIndex(Abonent(1)).siblingAtColumn(2)));
  EXPECT_EQ(table.GetPersistentModelIndex(Abonent(1)), QPersistentModelIndex(table.index(1, 0)));
  EXPECT_FALSE(table.GetPersistentModelIndex(*multi).isValid());
  EXPECT_EQ(table.getColumnRole(1), R(Role::DeviceTitle));
  EXPECT_EQ(table.getColumnRole(-1), -1);
  EXPECT_EQ(table.getColumnRole(model->columnCount()), -1);
  EXPECT_EQ(table.GetColumnHeaders(), model->GetColumnHeaders());
  EXPECT_EQ(table.ToModel(), &table);

  // Abonents inserted into the device show up; changes of other devices do not.
  model->OnBeginInsertAbonents(*multi, 2, 1);
  multi->abonents.emplace_back(*multi, FirstDevice(false).Abonents.front(), 2);
  model->OnEndInsertRows();
  model->OnDeviceChanged(*single, {R(Role::DeviceTitle)});
  model->OnDeviceChanged(*multi, {R(Role::DeviceTitle)});  // the root's own row
  EXPECT_EQ(tableLog->Take(), QStringList{"+rows / 2 2"});
  model->OnAbonentChanged(Abonent(2), {R(Role::AbonentTitle)});
  EXPECT_EQ(
      tableLog->Take(),
      QStringList{QString("data /2:0-3 %1,%2,%3").arg(R(Role::AbonentTitle)).arg(Qt::DisplayRole).arg(Qt::EditRole)});

  // The device goes: no rows, and no root, until a new one is set.
  model->OnBeginRemoveDevice(0);
  source.RemoveDevice(0);
  model->OnEndRemoveRows();
  EXPECT_EQ(tableLog->Take(), QStringList{"reset"});
  EXPECT_FALSE(table.rootIndex().isValid());
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_FALSE(table.index(0, 0).isValid());
  model->OnDeviceChanged(*single, {R(Role::DeviceTitle)});
  EXPECT_TRUE(tableLog->Take().isEmpty());
  table.setRootIndex(model->GetIndex(*single));
  EXPECT_EQ(table.rowCount(), model->rowCount(model->GetIndex(*single)));
}

TEST_F(AbonentsTable, ColumnDescriptionsFollowTheTree) {
  int notified = 0;
  QPropertyNotifier notifier = table.GetAllColumnsProperty()->addNotifier([&] { ++notified; });
  EXPECT_EQ(table.allColumns(), model->allColumns());
  model->SetColumnHeaders({{R(Role::AbonentId), "Id", "I"}});
  EXPECT_EQ(table.allColumns(), model->allColumns());
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(table.property("allColumns").toList().size(), 1);
  // The header copy was taken when the tree was set.
  EXPECT_EQ(table.GetColumnHeaders().size(), 4u);
}

TEST_F(AbonentsTable, SettingTheTree) {
  QSignalSpy treeChanged(&table, &DeviceAbonentsTableModel::sourceDevAboSlotTreeModelChanged);
  const QModelIndex root = table.rootIndex();
  table.setSourceDevAboSlotTreeModel(model.get());  // the same tree: a reset, the root kept
  EXPECT_EQ(tableLog->Take(), QStringList{"reset"});
  EXPECT_EQ(table.rootIndex(), root);
  EXPECT_EQ(treeChanged.count(), 1);

  table.setSourceDevAboSlotTreeModel(nullptr);
  EXPECT_EQ(treeChanged.count(), 2);
  EXPECT_TRUE(table.allColumns().isEmpty());
  EXPECT_TRUE(table.GetColumnHeaders().empty());
  EXPECT_EQ(table.getColumnRole(0), -1);
  EXPECT_EQ(table.rowCount(), 0);

  // A root set before the tree is lost: the table shows the whole tree.
  DeviceAbonentsTableModel early;
  early.setRootIndex(model->GetIndex(*multi));
  early.setSourceDevAboSlotTreeModel(model.get());
  EXPECT_FALSE(early.rootIndex().isValid());
  EXPECT_EQ(early.rowCount(), model->rowCount());
  EXPECT_EQ(early.allColumns(), model->allColumns());
}

}  // namespace
