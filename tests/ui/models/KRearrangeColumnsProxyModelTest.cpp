// The column-rearranging proxy over the device tree: columns chosen and reordered, look-ups both
// ways, and the tree's row changes, resets and cell changes coming through under the tester.
#include <QSignalSpy>
#include <QStandardItemModel>

#include "DeviceTreeFixture.h"
#include "ui/models/KRearrangeColumnsProxyModel.h"

namespace {

using namespace test;

class Rearranged : public DeviceTree {
 protected:
  void SetUp() override {
    DeviceTree::SetUp();
    rearranged.setSourceModel(model.get());
    rearranged.setSourceColumns({2, 0});  // abonent, then name; device and level left out
    proxyTester =
        std::make_unique<QAbstractItemModelTester>(&rearranged, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxyLog = std::make_unique<SignalLog>(rearranged);
  }
  KRearrangeColumnsProxyModel rearranged;
  std::unique_ptr<QAbstractItemModelTester> proxyTester;
  std::unique_ptr<SignalLog> proxyLog;
};

TEST_F(Rearranged, ShowsTheListedColumnsInOrderAndMapsBothWays) {
  EXPECT_EQ(rearranged.columnCount(), 2);
  EXPECT_EQ(rearranged.headerData(0, Qt::Horizontal), model->headerData(2, Qt::Horizontal));
  EXPECT_EQ(rearranged.headerData(2, Qt::Horizontal), QVariant());
  EXPECT_EQ(rearranged.proxyColumnForSourceColumn(0), 1);
  EXPECT_EQ(rearranged.proxyColumnForSourceColumn(1), -1);
  EXPECT_EQ(rearranged.sourceColumnForProxyColumn(0), 2);
  EXPECT_EQ(rearranged.sourceColumnForProxyColumn(5), -1);

  // A child row keeps its parent whatever column the parent's source column is.
  const QModelIndex abonent = model->GetIndex(Abonent(1)).siblingAtColumn(2);
  const QModelIndex shown = rearranged.mapFromSource(abonent);
  EXPECT_EQ(shown.column(), 0);
  EXPECT_EQ(shown.data(), abonent.data());
  EXPECT_EQ(rearranged.mapToSource(shown), abonent);
  EXPECT_EQ(rearranged.mapToSource(shown.parent()).row(), model->GetIndex(*multi).row());
  EXPECT_EQ(shown.siblingAtColumn(1).data(), abonent.siblingAtColumn(0).data());
  EXPECT_FALSE(rearranged.mapFromSource(abonent.siblingAtColumn(1)).isValid());
}

TEST_F(Rearranged, FollowsRowChangesCellsAndResets) {
  model->OnBeginRemoveAbonent(*multi, 1);
  multi->abonents.erase(multi->abonents.begin() + 1);
  model->OnEndRemoveRows();
  model->OnBeginInsertDevice(0);
  source.InsertDevice(0, FakeDeviceSource::MakeDevice(FirstDevice(false)));
  model->OnEndInsertRows();
  EXPECT_EQ(proxyLog->Take(), (QStringList{"-rows /0 1 1", "+rows / 0 0"}));

  // A change over all four source columns reaches the two shown ones only.
  model->OnDeviceChanged(*multi, {R(Role::DeviceTitle)});
  const QStringList data = proxyLog->Take();
  ASSERT_EQ(data.size(), 1);
  EXPECT_TRUE(data.front().startsWith("data /1:0-1 ")) << data.front().toStdString();

  rearranged.setSourceColumns({});
  EXPECT_EQ(rearranged.columnCount(), 0);
  // With no column, rows below the top are not announced; the top level still is.
  model->OnBeginRemoveAbonent(*multi, 0);
  multi->abonents.erase(multi->abonents.begin());
  model->OnEndRemoveRows();
  model->OnBeginRemoveDevice(0);
  source.RemoveDevice(0);
  model->OnEndRemoveRows();
  EXPECT_EQ(proxyLog->Take(), (QStringList{"reset", "-rows / 0 0"}));

  rearranged.setSourceColumns({3, 1});
  model->OnBeginResetModel();
  source.Clear();
  model->OnEndResetModel();
  EXPECT_EQ(proxyLog->Take(), (QStringList{"reset", "reset"}));
  EXPECT_EQ(rearranged.rowCount(), 0);
}

// A source that reorders its rows in place: persistent indexes follow their rows.
TEST(RearrangedLayout, PersistentIndexesFollowASortOfTheSource) {
  App();
  QStandardItemModel source;
  for (const char* name : {"c", "a", "b"})
    source.appendRow({new QStandardItem(name), new QStandardItem(QString(name).toUpper())});
  KRearrangeColumnsProxyModel rearranged;
  rearranged.setSourceModel(&source);
  rearranged.setSourceColumns({1, 0});
  QAbstractItemModelTester tester(&rearranged, QAbstractItemModelTester::FailureReportingMode::Fatal);
  const QPersistentModelIndex c = rearranged.index(0, 1);
  const QPersistentModelIndex upperA = rearranged.index(1, 0);
  source.sort(0);
  EXPECT_EQ(c.row(), 2);
  EXPECT_EQ(c.column(), 1);
  EXPECT_EQ(c.data().toString(), "c");
  EXPECT_EQ(upperA.row(), 0);
  EXPECT_EQ(upperA.data().toString(), "A");
}

}  // namespace
