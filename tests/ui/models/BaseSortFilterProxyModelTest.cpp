// The common sort and filter proxy over the device tree: columns chosen, ordered and moved by
// role, the text filter, sorting with empty texts last and ties by title, hiding every row,
// mapping to and from the data model, entry numbers from QML and a source that goes away.
#include <QItemSelectionModel>
#include <QSignalSpy>

#include "DeviceTreeFixture.h"
#include "ui/models/BaseSortFilterProxyModel.h"

namespace {

using namespace test;

const int kTitle = R(Role::TreeTitleOrId);
const int kDevice = R(Role::DeviceTitle);
const int kAbonent = R(Role::AbonentTitle);
const int kLevel = R(Role::VuIndicator);

std::unique_ptr<QAbstractItemModelTester> Tester(QAbstractItemModel& model) {
  return std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
}

// The proxy over the two-device tree of the fixture.
class SortFilterProxy : public DeviceTree {
 protected:
  void SetUp() override {
    DeviceTree::SetUp();
    proxyTester = Tester(proxy);
  }
  QStringList Roles() {
    QStringList roles;
    for (int k = 0; k < proxy.columnCount(); ++k) roles << QString::number(proxy.getColumnRole(k));
    return roles;
  }
  BaseSortFilterProxyModel proxy;
  std::unique_ptr<QAbstractItemModelTester> proxyTester;
};

QStringList Numbers(std::initializer_list<int> roles) {
  QStringList out;
  for (int role : roles) out << QString::number(role);
  return out;
}

TEST_F(SortFilterProxy, ColumnOrderIsCompletedFromTheSourceAndKeepsUnknownRoles) {
  proxy.setColumnsFilter({kTitle, kDevice, kLevel});  // stored until a source comes
  QSignalSpy orderChanged(&proxy, &BaseSortFilterProxyModel::columnsOrderChanged);
  proxy.setSourceBaseItemModel(model.get());
  EXPECT_EQ(orderChanged.count(), 1);
  EXPECT_EQ(proxy.columnsOrder(), (QList<int>{kTitle, kDevice, kAbonent, kLevel}));
  EXPECT_EQ(Roles(), Numbers({kTitle, kDevice, kLevel}));

  proxy.setColumnsOrder({kLevel, 999});
  EXPECT_EQ(orderChanged.count(), 2);
  EXPECT_EQ(proxy.columnsOrder(), (QList<int>{kLevel, 999, kTitle, kDevice, kAbonent}));
  EXPECT_EQ(Roles(), Numbers({kLevel, kTitle, kDevice}));
  EXPECT_EQ(proxy.headerData(1, Qt::Horizontal), model->headerData(0, Qt::Horizontal));
  EXPECT_EQ(proxy.getSourceColumn(0), 3);
  EXPECT_EQ(proxy.getProxyColumn(1), 2);

  // Only the title: other columns, hidden ones and out-of-range ones give -1.
  proxy.setColumnsFilter({kTitle, -4});
  EXPECT_EQ(Roles(), Numbers({kTitle}));
  EXPECT_EQ(proxy.getColumnRole(1), -1);
  EXPECT_EQ(proxy.getColumnRole(-1), -1);
  EXPECT_EQ(proxy.getProxyColumn(1), -1);
  EXPECT_EQ(proxy.getProxyColumn(-1), -1);

  // A new column of the source joins the order at its end through the bindable columns.
  model->SetColumnHeaders({{kTitle, "Name", "N"}, {kAbonent, "Abonent", "A"}, {R(Role::DeviceId), "Id", "I"}});
  EXPECT_EQ(proxy.columnsOrder(), (QList<int>{kLevel, 999, kTitle, kDevice, kAbonent, R(Role::DeviceId)}));
  proxy.setColumnsFilter({});
  EXPECT_EQ(Roles(), Numbers({kTitle, kAbonent, R(Role::DeviceId)}));
}

TEST_F(SortFilterProxy, MovingColumns) {
  struct Case {
    int from, to;
    bool accepted;
    QList<int> order;
  };
  const QList<int> start{kTitle, kDevice, kAbonent, kLevel};
  const Case cases[] = {
      {2, 0, true, {kAbonent, kTitle, kDevice, kLevel}},
      {0, 4, true, {kDevice, kAbonent, kLevel, kTitle}},  // after the last column
      {1, 2, true, start},                                // before its own neighbour: no change
      {1, 1, false, start},
      {-1, 0, false, start},
      {0, -1, false, start},
      {5, 0, false, start},
      {0, 5, false, start},
  };
  proxy.setSourceBaseItemModel(model.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    proxy.setColumnsOrder(start);
    QSignalSpy orderChanged(&proxy, &BaseSortFilterProxyModel::columnsOrderChanged);
    EXPECT_EQ(proxy.moveRootColumn(c.from, c.to), c.accepted);
    EXPECT_EQ(proxy.columnsOrder(), c.order);
    EXPECT_EQ(orderChanged.count(), c.order == start ? 0 : 1);
  }
  // Proxy columns are shown ones: a hidden role between them moves along with the order.
  proxy.setColumnsOrder(start);
  proxy.setColumnsFilter({kTitle, kLevel});
  EXPECT_TRUE(proxy.moveRootColumn(1, 0));
  EXPECT_EQ(proxy.columnsOrder(), (QList<int>{kLevel, kTitle, kDevice, kAbonent}));
  EXPECT_FALSE(proxy.moveColumns(proxy.index(0, 0), 0, 1, {}, 1));  // not a top-level column
}

TEST_F(SortFilterProxy, MappingToTheDataModelAndEntryNumbers) {
  proxy.setSourceBaseItemModel(model.get());
  proxy.setColumnsOrder({kDevice, kTitle});
  const QModelIndex abonent = model->GetIndex(Abonent(1));
  const QModelIndex shown = proxy.mapFromSourceDataModel(abonent);
  ASSERT_TRUE(shown.isValid());
  EXPECT_EQ(shown.column(), 1);
  EXPECT_EQ(shown.data(), abonent.data());
  EXPECT_EQ(proxy.mapToSourceDataModel(shown), abonent);
  EXPECT_EQ(QModelIndex(proxy.getPersistentModelIndex(Abonent(1).Handle())).data(kTitle), abonent.data(kTitle));

  // Numbers QML hands back: 0, never an entry, an entry whose row is filtered out, a freed one.
  EXPECT_FALSE(proxy.getPersistentModelIndex(0).isValid());
  EXPECT_FALSE(proxy.getPersistentModelIndex(0xdeadbeefULL).isValid());
  const quint64 device = single->Handle();
  EXPECT_TRUE(proxy.getPersistentModelIndex(device).isValid());
  multi->device.title = "Qwertz";
  proxy.setFilterText("qwertz");
  EXPECT_FALSE(proxy.getPersistentModelIndex(device).isValid());
  proxy.setFilterText({});
  model->OnBeginRemoveDevice(1);
  source.RemoveDevice(1);
  model->OnEndRemoveRows();
  EXPECT_FALSE(proxy.getPersistentModelIndex(device).isValid());

  // Indexes of another model are not mapped.
  EXPECT_FALSE(proxy.mapToSourceDataModel(abonent).isValid());
  EXPECT_FALSE(proxy.mapFromSourceDataModel(shown).isValid());
}

// The data of the selected cells in one call, in the selection's order; a selection of another
// model, or none, gives nothing.
TEST_F(SortFilterProxy, SelectedCellsDataFollowTheSelection) {
  proxy.setSourceBaseItemModel(model.get());
  proxy.setColumnsFilter({kTitle, kDevice});
  QItemSelectionModel selection(&proxy);
  selection.select(QItemSelection(proxy.index(1, 0), proxy.index(1, 1)), QItemSelectionModel::Select);
  selection.select(proxy.index(0, 0), QItemSelectionModel::Select);
  const QVariantList data = proxy.selectedCellsData(&selection, kTitle);
  ASSERT_EQ(data.size(), 3);
  EXPECT_EQ(data[0], proxy.index(1, 0).data(kTitle));
  EXPECT_EQ(data[1], proxy.index(1, 1).data(kTitle));
  EXPECT_EQ(data[2], proxy.index(0, 0).data(kTitle));
  EXPECT_NE(data[0], data[2]);

  EXPECT_TRUE(proxy.selectedCellsData(nullptr, kTitle).isEmpty());
  QItemSelectionModel other(model.get());
  other.select(model->index(0, 0), QItemSelectionModel::Select);
  EXPECT_TRUE(proxy.selectedCellsData(&other, kTitle).isEmpty());
}

TEST_F(SortFilterProxy, NullOrDestroyedSourceShowsNothing) {
  QSignalSpy sourceChanged(&proxy, &BaseSortFilterProxyModel::sourceBaseItemModelChanged);
  proxy.setSourceBaseItemModel(model.get());
  const quint64 abonent = Abonent(0).Handle();
  proxy.setSourceBaseItemModel(nullptr);
  EXPECT_EQ(sourceChanged.count(), 2);
  EXPECT_EQ(proxy.count(), 0);
  EXPECT_EQ(proxy.columnCount(), 0);
  EXPECT_EQ(proxy.getColumnRole(0), -1);
  EXPECT_FALSE(proxy.getPersistentModelIndex(abonent).isValid());
  EXPECT_FALSE(proxy.moveRootColumn(0, 1));
  // The source changing while unheard of reaches nobody; set again, it shows everything.
  model->OnBeginRemoveDevice(1);
  source.RemoveDevice(1);
  model->OnEndRemoveRows();
  proxy.setSourceBaseItemModel(model.get());
  EXPECT_EQ(proxy.count(), 1);

  // An object that is no item model of ours counts as none.
  QObject plain;
  proxy.setSourceBaseItemModelObject(&plain);
  EXPECT_EQ(proxy.sourceBaseItemModelObject(), nullptr);
  // A second tree over the same entries, destroyed while shown.
  auto second = std::make_unique<DevAboSlotTreeModel>(source);
  second->SetColumnHeaders({{kTitle, "Name", "N"}});
  proxy.setSourceBaseItemModelObject(second.get());
  EXPECT_EQ(proxy.count(), 1);
  second.reset();
  EXPECT_EQ(proxy.sourceBaseItemModelObject(), nullptr);
  EXPECT_EQ(proxy.count(), 0);
  EXPECT_EQ(proxy.getColumnRole(0), -1);
}

// Flat devices with chosen titles and ids, for the text filter and sorting.
class TitledSortFilterProxy : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    model = std::make_unique<DevAboSlotTreeModel>(source);
    model->SetRoles({Role::TreeTitleOrId, Role::DeviceTitle, Role::AbonentTitle});
    model->SetColumnHeaders({{kTitle, "Name", "N"}, {kDevice, "Device", "D"}, {kAbonent, "Abonent", "A"}});
    sourceTester = Tester(*model);
    proxyTester = Tester(proxy);
  }
  void Add(const QString& title, const QString& id) {
    auto device = FakeDeviceSource::MakeDevice(FirstDevice(false), false);
    device->device.title = title;
    device->device.deviceId = id;
    model->OnBeginInsertDevice(static_cast<int>(source.devices.size()));
    source.AppendDevice(std::move(device));
    model->OnEndInsertRows();
  }
  QStringList Titles() {
    QStringList titles;
    for (int row = 0; row < proxy.rowCount(); ++row) titles << proxy.index(row, 0).data(kTitle).toString();
    return titles;
  }
  FakeDeviceSource source;
  std::unique_ptr<DevAboSlotTreeModel> model;
  std::unique_ptr<QAbstractItemModelTester> sourceTester;
  BaseSortFilterProxyModel proxy;
  std::unique_ptr<QAbstractItemModelTester> proxyTester;
};

TEST_F(TitledSortFilterProxy, TextFilterTermsAreAlternatives) {
  Add("xABCx", "i1");
  Add("a.c", "i2");
  Add("FOO one", "i3");
  Add("Bar two", "i4");
  proxy.setSourceBaseItemModel(model.get());
  const QStringList all{"xABCx", "a.c", "FOO one", "Bar two"};
  struct Case {
    QString text;
    QStringList shown;
  };
  const Case cases[] = {
      {"", all},
      {";; ", all},
      {"abc", {"xABCx"}},
      {"a.c", {"a.c"}},  // one term: literal
      {"foo bar", {"FOO one", "Bar two"}},
      {"foo;", {"FOO one"}},
      {"foo ", {"FOO one"}},
      {"; foo", all},  // an empty alternative matches every row
      {"(a b", {}},    // invalid expression: no row
      {"ONE", {"FOO one"}},
  };
  for (const Case& c : cases) {
    proxy.setFilterText(c.text);
    QStringList shown = Titles(), expected = c.shown;
    shown.sort();
    expected.sort();
    EXPECT_EQ(shown, expected) << c.text.toStdString();
  }

  // Hiding every row beats the text; rows come back after.
  proxy.setFilterText({});
  QSignalSpy countChanged(&proxy, &BaseSortFilterProxyModel::countChanged);
  proxy.setAllRowsHidden(true);
  EXPECT_EQ(proxy.count(), 0);
  proxy.setFilterText("foo");
  EXPECT_EQ(proxy.count(), 0);
  proxy.setAllRowsHidden(false);
  EXPECT_EQ(proxy.count(), 1);
  EXPECT_GE(countChanged.count(), 2);
  // Rows inserted into the source pass the filter as they come.
  Add("foo three", "i5");
  EXPECT_EQ(Titles(), (QStringList{"FOO one", "foo three"}));
}

TEST_F(TitledSortFilterProxy, SortingPutsEmptyTextsLastAndTiesInTitleOrder) {
  Add("b", "i1");
  Add("", "zzz");  // no title: the tree shows its id, the title column nothing
  Add("a", "i3");
  Add("c", "i4");
  proxy.setSourceBaseItemModel(model.get());
  ASSERT_EQ(model->index(1, 1).data().toString(), QString());
  EXPECT_EQ(Titles(), (QStringList{"a", "b", "c", "zzz"}));  // by title at first

  QSignalSpy roleChanged(&proxy, &BaseSortFilterProxyModel::roleForSortColumnChanged);
  proxy.setSortParams(kDevice, Qt::AscendingOrder);
  EXPECT_EQ(Titles(), (QStringList{"a", "b", "c", "zzz"}));
  proxy.setSortParams(kDevice, Qt::DescendingOrder);
  EXPECT_EQ(Titles(), (QStringList{"c", "b", "a", "zzz"}));
  EXPECT_EQ(roleChanged.count(), 2);
  proxy.setSortParams(kDevice, Qt::DescendingOrder);
  EXPECT_EQ(roleChanged.count(), 2);

  // Every device shows the same (empty) abonent title: titles ascending in both orders.
  for (Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) {
    proxy.setSortParams(kAbonent, order);
    EXPECT_EQ(Titles(), (QStringList{"a", "b", "c", "zzz"}));
  }

  // A role whose column is hidden or absent: the role is taken, the sort stays.
  proxy.setSortParams(kTitle, Qt::DescendingOrder);
  proxy.setColumnsFilter({kTitle, kAbonent});
  const QStringList byTitleDown{"zzz", "c", "b", "a"};
  EXPECT_EQ(Titles(), byTitleDown);
  for (int role : {kDevice, 999}) {
    proxy.setSortParams(role, Qt::AscendingOrder);
    EXPECT_EQ(proxy.roleForSortColumn(), role);
    EXPECT_EQ(Titles(), byTitleDown);
  }

  // Cell changes and inserts keep the order.
  proxy.setColumnsFilter({});
  proxy.setSortParams(kTitle, Qt::AscendingOrder);
  source.devices[0].get().device.title = "d";
  model->OnDeviceChanged(source.devices[0].get(), {kTitle, kDevice});
  Add("b2", "i5");
  EXPECT_EQ(Titles(), (QStringList{"a", "b2", "c", "d", "zzz"}));
  QSignalSpy countChanged(&proxy, &BaseSortFilterProxyModel::countChanged);
  model->OnBeginResetModel();
  source.Clear();
  model->OnEndResetModel();
  EXPECT_EQ(proxy.count(), 0);
  EXPECT_GE(countChanged.count(), 1);
}

}  // namespace
