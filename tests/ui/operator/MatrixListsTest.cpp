// The operator's matrix group list, its sorted view and the layout list over the real data
// manager fed canned lists and notifications: order, look-ups, the requests the group commands
// send, and what each change of the data manager's lists shows in the views. Every model stays
// under the fatal tester.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

#include "ui/data/MatrixGroupObject.h"
#include "ui/operator/MatrixGroupListModel.h"
#include "ui/operator/MatrixGroupListSortModel.h"
#include "ui/operator/MatrixLayoutsListModel.h"
#include "ui/operator/MatrixTestSupport.h"

namespace {

using namespace TolVoder::Ui;
namespace G = MatrixGroupListRoles;
namespace L = MatrixLayoutsListRoles;
using test::Group;
using test::Layout;
using test::Shared;

QStringList Column(const QAbstractItemModel& model, int role) {
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row) out << model.index(row, 0).data(role).toString();
  return out;
}

class MatrixLists : public ::testing::Test, protected test::LoadedManager {
 protected:
  void SetUp() override {
    manager->SetMatrixListViews(&groups, &layouts);
    for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{&groups, &sorted, &layouts})
      testers.push_back(test::Tester(model));
  }
  void TearDown() override { manager->SetMatrixListViews(nullptr, nullptr); }

  MatrixGroupListModel groups{*manager};
  MatrixGroupListSortModel sorted{groups};
  MatrixLayoutsListModel layouts{*manager};
  std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST_F(MatrixLists, GroupsFollowTheDataManagersListAndTheSortedViewOrdersByName) {
  manager->ResetMatrixGroups(Shared<RestApi::Group>(
      {Group(L"g-b", L"B", 0x123456), Group(L"g-a", L"a", 0xff), Group(L"g-A", L"A"), Group(L"g-b2", L"B")}));
  EXPECT_EQ(Column(groups, G::Id), (QStringList{"g-b", "g-a", "g-A", "g-b2"}));
  EXPECT_EQ(Column(groups, G::Color), (QStringList{"#123456", "#0000ff", "#000000", "#000000"}));
  // Code units, case first; equal names in source order.
  EXPECT_EQ(Column(sorted, G::Id), (QStringList{"g-A", "g-b", "g-b2", "g-a"}));
  EXPECT_EQ(groups.index(1, 0).data(G::EntryPtr).toULongLong(), manager->GetMatrixGroupEntryById("g-a")->Handle());

  // Each step: the notification, the group list after it, the sorted ids after it.
  QSignalSpy inserted(&groups, &QAbstractItemModel::rowsInserted);
  manager->OnMatrixGroupCreated(Group(L"g-0", L"0"), true);
  EXPECT_EQ(inserted.size(), 1);
  EXPECT_EQ(inserted.at(0).at(1).toInt(), 4);
  EXPECT_EQ(groups.getSwitchToCreatedId(), "g-0");
  QPersistentModelIndex created = sorted.getSwitchToCreatedPersistentModelIndex();
  ASSERT_TRUE(created.isValid());
  EXPECT_EQ(created.row(), 0);
  EXPECT_EQ(created.data(G::Id).toString(), "g-0");

  // A duplicate adds nothing and keeps the last created id.
  manager->OnMatrixGroupCreated(Group(L"g-a", L"again"), true);
  EXPECT_EQ(groups.rowCount(), 5);
  EXPECT_EQ(bridge.Texts(ErrorType::Error), QStringList{"Created matrix group already exists, ignoring: g-a"});

  QSignalSpy changed(&groups, &QAbstractItemModel::dataChanged);
  manager->OnMatrixGroupChanged(Group(L"g-a", L"Z", 0xff));
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.at(0).at(0).toModelIndex(), groups.index(1, 0));
  EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{G::Name});
  manager->OnMatrixGroupChanged(Group(L"g-a", L"Z", 0xabcdef));
  EXPECT_EQ(changed.at(1).at(2).value<QList<int>>(), QList<int>{G::Color});
  EXPECT_EQ(groups.index(1, 0).data(G::Color).toString(), "#abcdef");
  EXPECT_EQ(Column(sorted, G::Name), (QStringList{"0", "A", "B", "B", "Z"}));

  manager->OnMatrixGroupRemoved(L"g-0");
  EXPECT_EQ(Column(groups, G::Id), (QStringList{"g-b", "g-a", "g-A", "g-b2"}));
  EXPECT_FALSE(created.isValid());
  EXPECT_FALSE(sorted.getSwitchToCreatedPersistentModelIndex().isValid());
  manager->OnMatrixGroupRemoved(L"g-b");
  EXPECT_EQ(groups.getPersistentModelIndexById("g-A").row(), 1);  // later rows moved up

  // The session ends: the lists empty.
  manager->Reset();
  EXPECT_EQ(groups.rowCount(), 0);
  EXPECT_EQ(sorted.rowCount(), 0);
}

TEST_F(MatrixLists, GroupLookUpsByIdAndRow) {
  manager->ResetMatrixGroups(Shared<RestApi::Group>({Group(L"", L"no id"), Group(L"g-red", L"Red")}));
  const quint64 red = manager->GetMatrixGroupEntryById("g-red")->Handle();
  struct Case {
    const char* id;
    quint64 handle;
    int row;  // of the persistent index; -1 invalid
  };
  // The empty id names no group by handle, but the index finds the group that has it.
  for (const Case& c : {Case{"", 0, 0}, Case{"g-red", red, 1}, Case{"g-none", 0, -1}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(groups.getEntryPtrById(c.id), c.handle);
    const QPersistentModelIndex found = groups.getPersistentModelIndexById(c.id);
    EXPECT_EQ(found.isValid() ? found.row() : -1, c.row);
    if (found.isValid()) {
      EXPECT_EQ(found.model(), &groups);
    }
  }
  for (int role : {G::EntryPtr, G::Id, G::Name, G::Color}) {
    EXPECT_FALSE(groups.index(2, 0).data(role).isValid());
    EXPECT_FALSE(groups.data(QModelIndex(), role).isValid());
  }
  EXPECT_FALSE(groups.index(0, 0).data(G::Color + 1).isValid());
  EXPECT_EQ(groups.roleNames().value(G::Color), "color");
}

TEST_F(MatrixLists, GroupCommandsSendRequestsAndLeaveTheListToTheNotifications) {
  groups.createMatrixGroup(nullptr);
  EXPECT_TRUE(rest.calls.empty());

  MatrixGroupObject blank(*manager, nullptr);
  MatrixGroupObject red(*manager, nullptr);
  red.setName("Red");
  red.setColor("#ff0000");
  groups.createMatrixGroup(&blank);  // an empty name is still sent
  groups.createMatrixGroup(&red);
  groups.deleteMatrixGroup("g-red");
  ASSERT_EQ(rest.calls.size(), 3u);
  EXPECT_EQ(rest.calls[0].name, "CreateMatrixGroup");
  EXPECT_EQ(rest.calls[0].json, R"({"Color":0,"Id":"","Name":""})");
  EXPECT_EQ(rest.calls[1].json, R"({"Color":16711680,"Id":"","Name":"Red"})");
  EXPECT_EQ(rest.calls[2].name, "RemoveMatrixGroup");
  EXPECT_EQ(rest.calls[2].json, "g-red");
  EXPECT_EQ(groups.rowCount(), 0);
}

// The groups page edits the group's object from the data manager and applies it as a change of
// the whole group; the object stays modified until the server's notice.
TEST_F(MatrixLists, AGroupsObjectSendsItsEditsAsTheWholeGroup) {
  manager->ResetMatrixGroups(Shared(std::vector{Group(L"g-red", L"Red", 0xff0000)}));
  rest.calls.clear();
  auto* object = qobject_cast<MatrixGroupObject*>(manager->getObject(groups.getEntryPtrById("g-red")));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->type(), EntryType::MatrixGroup);
  EXPECT_EQ(manager->getObject(groups.getEntryPtrById("gone")), nullptr);

  EXPECT_EQ(object->applyChanges(true), -1) << "nothing to send without an edit";
  EXPECT_TRUE(rest.calls.empty());
  object->setName("Crimson");
  EXPECT_TRUE(object->modified());
  EXPECT_NE(object->applyChanges(true), -1);
  ASSERT_EQ(rest.calls.size(), 1u);
  EXPECT_EQ(rest.calls[0].name, "ChangeMatrixGroup");
  EXPECT_EQ(rest.calls[0].json, R"({"Color":16711680,"Id":"g-red","Name":"Crimson"})");
  EXPECT_TRUE(object->modified()) << "until the server's notice";
  manager->OnMatrixGroupChanged(Group(L"g-red", L"Crimson", 0xff0000));
  EXPECT_FALSE(object->modified());
  EXPECT_EQ(Column(groups, G::Name), QStringList{"Crimson"});

  // A group still to be made: empty, valid, not modified, and no entry to change.
  std::unique_ptr<MatrixGroupObject> fresh(manager->getEmptyMatrixGroupObject());
  EXPECT_TRUE(fresh->valid());
  EXPECT_FALSE(fresh->modified());
  EXPECT_EQ(fresh->name(), "");
  EXPECT_EQ(fresh->applyChanges(true), -1);
  EXPECT_EQ(rest.calls.size(), 1u);
}

TEST_F(MatrixLists, LayoutsFollowTheDataManagersListWithRowsAndLookUps) {
  EXPECT_EQ(layouts.findRowById("l-1"), -1);
  EXPECT_TRUE(layouts.get(0).isEmpty());
  manager->ResetMatrixLayouts(
      Shared<RestApi::Layout>({Layout(L"l-0", {}, L"Zero", 4, 2), Layout(L"l-1", {}, L"One"),
                               Layout(L"l-2", {}, L"Two"), Layout(L"l-3", {}, L"Three", 5, 3)}));
  EXPECT_EQ(Column(layouts, L::Name), (QStringList{"Zero", "One", "Two", "Three"}));
  struct Row {
    int row;
    QVariantMap values;
  };
  for (const Row& c :
       {Row{-1, {}}, Row{4, {}},
        Row{3, {{"id", "l-3"}, {"name", "Three"}, {"buttonFieldRows", 3u}, {"buttonFieldColumns", 5u}}}}) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(layouts.get(c.row), c.values);
  }
  EXPECT_FALSE(layouts.index(3, 0).data(L::ButtonFieldColumns + 1).isValid());
  EXPECT_FALSE(layouts.data(layouts.index(3, 0).siblingAtRow(4), L::Id).isValid());
  EXPECT_EQ(layouts.findRowById("l-2"), 2);
  EXPECT_EQ(layouts.findRowById("l-9"), -1);

  QSignalSpy changed(&layouts, &QAbstractItemModel::dataChanged);
  manager->OnMatrixLayoutChanged(Layout(L"l-3", {}, L"Drei", 6, 3));
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.at(0).at(0).toModelIndex(), layouts.index(3, 0));
  EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), (QList<int>{L::Name, L::ButtonFieldColumns}));

  QSignalSpy removed(&layouts, &QAbstractItemModel::rowsRemoved);
  manager->OnMatrixLayoutRemoved(L"l-1");
  ASSERT_EQ(removed.size(), 1);
  EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
  EXPECT_EQ(layouts.findRowById("l-3"), 2);
  QSignalSpy inserted(&layouts, &QAbstractItemModel::rowsInserted);
  manager->OnMatrixLayoutCreated(Layout(L"l-4", {}, L"Four"), true);
  manager->OnMatrixLayoutCreated(Layout(L"l-4", {}, L"Again"), true);
  EXPECT_EQ(inserted.size(), 1);
  EXPECT_EQ(Column(layouts, L::Id), (QStringList{"l-0", "l-2", "l-3", "l-4"}));

  // A device reset drops the layouts: their buttons named the former abonents.
  QSignalSpy reset(&layouts, &QAbstractItemModel::modelReset);
  manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices()));
  ASSERT_TRUE(test::ProcessUntil([&] { return !manager->ResetInProgress(); }));
  EXPECT_GE(reset.size(), 1);
  EXPECT_EQ(layouts.rowCount(), 0);
}

}  // namespace
