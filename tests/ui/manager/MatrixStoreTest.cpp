// The matrix store alone, over entries of the REST device fixture and fakes of its host, its
// list views and the REST client: the lists it loads, and the server's notifications through the
// router it registered on, in order, with what each tells the views, the host and the grids.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "rest/RecordNotifications.h"
#include "ui/data/EntryBuilders.h"
#include "ui/data/NotificationRouter.h"
#include "ui/data/UiEnums.h"
#include "ui/data/fakes/FakeDataSources.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/MatrixJson.h"
#include "ui/manager/MatrixStore.h"

namespace {

using namespace TolVoder::Ui;
using test::Group;
using test::Layout;

// Runs one MatrixStore between recording fakes and compares what comes out as plain text. SetUp
// indexes the device entries in the host and connects the views and the router; Load then fills
// the store with groups and layouts. Input goes in by direct calls or as notifications dispatched
// on the router. Results are read back from the store, from the fakes' logs, which only grow until
// a test clears them, and from signal spies.
const std::wstring kKey0 = L"{\"SlotType\":\"Slot\",\"Slots\":[0]}";

// Turns the store's callbacks to its host into strings: member changes go to told, log and rebuild
// messages to lines, each with a prefix naming its kind. One comparison of lines therefore checks
// severity and order together.
class FakeMatrixHost final : public IMatrixStoreHost {
 public:
  const AbonentIndex& GetAbonentIndex() const override { return index; }
  AbonentEntry* GetAbonentEntryById(const QString& id) const override {
    const auto found = index.find(id.toStdWString());
    return found != index.end() ? found->second : nullptr;
  }
  // "group: member ids / roles"
  void OnMatrixGroupMembersChanged(const MatrixGroupEntry& group, const QList<int>& roles) override {
    QStringList ids;
    for (const EntryRef<AbonentEntry>& cell : group.members)
      if (const AbonentEntry* abonent = cell.Get()) ids << abonent->abonent.id;
    QStringList names;
    // Every role other than AbonentMatrixGroupName is written as color, so a rename of g-red with
    // two members reads "g-red: KP408-7.01,SIP-1.02 / name".
    for (int role : roles) names << (role == static_cast<int>(Role::AbonentMatrixGroupName) ? "name" : "color");
    told << group.record.id + ": " + ids.join(',') + " / " + names.join(',');
  }
  void LogError(const QString& text) const override { lines << "error " + text; }
  void LogWarning(const QString& text) const override { lines << "warning " + text; }
  void InitRebuildOnError(const QString& text) override { lines << "rebuild " + text; }

  AbonentIndex index;
  QStringList told;
  mutable QStringList lines;
};

// Logs begin and end calls as separate entries, so a comparison of told catches a missing end, a
// wrong row or a wrong order. An insert at row 2 reads "insert 2", "inserted".
class GroupViewLog final : public IMatrixGroupListView {
 public:
  void OnBeginResetModel() override { told << "reset"; }
  void OnEndResetModel() override { told << "reset done"; }
  void OnBeginInsertGroups(int row) override { told << QString("insert %1").arg(row); }
  void OnEndInsertRows() override { told << "inserted"; }
  void OnBeginRemoveGroups(int row) override { told << QString("remove %1").arg(row); }
  void OnEndRemoveRows() override { told << "removed"; }
  void OnMatrixGroupChanged(const MatrixGroupEntry& entry, const QList<int>& roles) override {
    told << QString("changed %1 %2").arg(entry.record.id).arg(roles.size());
  }
  void setSwitchToCreatedId(const QString& id) override { told << "select " + id; }
  QStringList told;
};

class LayoutsViewLog final : public IMatrixLayoutsListView {
 public:
  void OnBeginResetModel() override { told << "reset"; }
  void OnEndResetModel() override { told << "reset done"; }
  void OnBeginInsertLayouts(int row) override { told << QString("insert %1").arg(row); }
  void OnEndInsertRows() override { told << "inserted"; }
  void OnBeginRemoveLayouts(int row) override { told << QString("remove %1").arg(row); }
  void OnEndRemoveRows() override { told << "removed"; }
  void OnMatrixLayoutChanged(const MatrixLayoutEntry& entry, const QList<int>& roles) override {
    told << QString("changed %1 %2").arg(entry.info.id).arg(roles.size());
  }
  QStringList told;
};

// Writes each entry as id@index. The number comes from the entry's own index field, not from its
// place in the list, so entries not renumbered after a removal show up: once g-red is gone, g-blue
// must read g-blue@0.
template <class Entry>
QStringList Rows(const std::vector<std::reference_wrapper<Entry>>& list) {
  QStringList rows;
  for (const Entry& entry : list) {
    // A group keeps its id in record and a layout in info; with if constexpr the branch for the
    // other type is discarded, so the member it lacks does not stop the build.
    if constexpr (std::is_same_v<Entry, MatrixGroupEntry>) rows << entry.record.id + "@" + QString::number(entry.index);
    else rows << entry.info.id + "@" + QString::number(entry.index);
  }
  return rows;
}

class MatrixStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    const std::vector<RestApi::Device> fixture = test::FixtureDevices();
    for (const wchar_t* id : {L"KP408-7", L"SIP-1"})
      devices.push_back(test::MakeDevice(test::FixtureDevice(fixture, id)));
    // The entries live on the heap behind unique_ptr, so the indexed abonents keep their addresses
    // when devices grows, as long as nothing resizes a device's own abonents list.
    for (const auto& device : devices)
      for (AbonentEntry& abonent : device->abonents) host.index[abonent.abonent.id.toStdWString()] = &abonent;
    Abonent("SIP-1.02").abonent.config.groupId = "g-red";  // with KP408-7.01 from the fixture
    store.SetListViews(&groupView, &layoutsView);
    store.RegisterNotificationHandlers(router);
  }
  // Detaches both views while every member still exists, so the store is destroyed with no view
  // set.
  void TearDown() override { store.SetListViews(nullptr, nullptr); }

  AbonentEntry& Abonent(const char* id) { return *host.GetAbonentEntryById(id); }
  void Load() {
    // The second g-red repeats an id: the first stays as Red and the repeat costs one error line,
    // so two groups remain.
    store.ResetGroups(std::make_shared<std::vector<RestApi::Group>>(
        std::vector{Group(L"g-red", L"Red", 0xff0000), Group(L"g-blue", L"Blue", 0xff), Group(L"g-red", L"Again")}));
    // L1 mixes a button with a known abonent, one with an unknown abonent and one with an empty
    // id; L2 has no buttons; L3 has a known abonent without a slot.
    store.ResetLayouts(std::make_shared<std::vector<RestApi::Layout>>(
        std::vector{Layout(L"L1", {{L"KP408-7.01", kKey0}, {L"NOPE.01", L""}, {L"", L""}}), Layout(L"L2", {}),
                    Layout(L"L3", {{L"SIP-1.01", L""}})}));
  }

  // The devices outlive the store: its groups and buttons leave their abonents as they go.
  std::vector<std::unique_ptr<DeviceEntry>> devices;
  FakeMatrixHost host;
  test::FakeMatrixButtonAssignment assignments;
  test::FakeRestClient rest;
  GroupViewLog groupView;
  LayoutsViewLog layoutsView;
  NotificationRouter router;
  // Stays the last member: it is built from the fakes above and, as members are destroyed in
  // reverse order, goes before them.
  MatrixStore store{host, assignments, rest};
};

TEST_F(MatrixStoreTest, LoadsGroupsOverTheAbonentsAndLayoutsWithTheirButtons) {
  QSignalSpy created(&store, &MatrixStore::matrixLayoutCreated);
  Load();
  EXPECT_EQ(Rows(store.Groups()), (QStringList{"g-red@0", "g-blue@1"}));
  EXPECT_EQ(Abonent("KP408-7.01").GetMatrixGroupName(), "Red");
  EXPECT_EQ(Abonent("SIP-1.02").GetMatrixGroupName(), "Red");
  EXPECT_EQ(Abonent("SIP-1.01").GetMatrixGroupName(), "");
  EXPECT_EQ(store.GroupColorById("g-blue"), "#0000ff");
  EXPECT_EQ(store.GroupColorById("g-none"), "");

  EXPECT_EQ(Rows(store.Layouts()), (QStringList{"L1@0", "L2@1", "L3@2"}));
  const MatrixLayoutEntry& first = *store.LayoutById("L1");
  ASSERT_EQ(first.buttons.size(), 3u);
  EXPECT_EQ(first.buttons[0].GetAbonentEntry(), &Abonent("KP408-7.01"));
  EXPECT_EQ(first.buttons[1].GetAbonentEntry(), nullptr);  // unknown abonent: the rest is built
  EXPECT_EQ(store.LayoutById("L3")->buttons[0].GetAbonentEntry(), &Abonent("SIP-1.01"));
  EXPECT_EQ(store.LayoutById("LX"), nullptr);
  EXPECT_EQ(created.size(), 3);
  // Told once for each button that found its abonent: KP408-7.01 from L1 and SIP-1.01 from L3. The
  // unknown and the empty id add nothing.
  EXPECT_EQ(assignments.abonentsTold, (QStringList{"KP408-7.01", "SIP-1.01"}));

  EXPECT_EQ(host.lines, (QStringList{"error Created matrix group already exists, ignoring: g-red",
                                     "error Cannot find abonent for matrix layout button: NOPE.01"}));
  EXPECT_EQ(groupView.told, (QStringList{"reset", "reset done"}));
  EXPECT_EQ(layoutsView.told, (QStringList{"reset", "reset done"}));

  // A null list empties; each layout leaves with its id.
  QSignalSpy deleted(&store, &MatrixStore::matrixLayoutDeleted);
  store.ResetLayouts(nullptr);
  store.ResetGroups(nullptr);
  EXPECT_TRUE(store.Layouts().empty());
  EXPECT_TRUE(store.Groups().empty());
  EXPECT_EQ(deleted.size(), 3);
  EXPECT_TRUE(Abonent("KP408-7.01").layoutButtons.empty());
  EXPECT_EQ(Abonent("KP408-7.01").GetMatrixGroupName(), "");
}

// Plays a table of notifications against one store. After each step the lists of the store are
// compared as well as what was told, so an extra message fails just like a missing one.
TEST_F(MatrixStoreTest, FollowsTheNotificationsInOrder) {
  Load();
  host.lines.clear();
  groupView.told.clear();
  layoutsView.told.clear();
  QSignalSpy created(&store, &MatrixStore::matrixLayoutCreated);
  QSignalSpy changed(&store, &MatrixStore::matrixLayoutChanged);
  QSignalSpy deleted(&store, &MatrixStore::matrixLayoutDeleted);
  using namespace RestApi;

  // groups and layouts are the full lists after the step; the other lists and the three counts
  // cover only what the step itself caused.
  struct Step {
    const char* name;
    std::function<void()> notify;
    QStringList groups, layouts, groupView, layoutsView, told, lines;
    int created, changed, deleted;
  };
  const QStringList allGroups{"g-red@0", "g-blue@1"}, allLayouts{"L1@0", "L2@1", "L3@2"};
  // The steps build on each other and cannot be reordered: g-green, created at row 2 in the first,
  // stands at 1 once g-red is deleted in the fourth.
  const Step steps[] = {
      {"group created: inserted and selected",
       [&] { router.Dispatch(GroupCreateNotify(Group(L"g-green", L"Green"))); },
       {"g-red@0", "g-blue@1", "g-green@2"},
       allLayouts,
       {"insert 2", "inserted", "select g-green"},
       {},
       {},
       {},
       0,
       0,
       0},
      {"group renamed: its members' rows follow",
       [&] { router.Dispatch(GroupChangeNotify(Group(L"g-red", L"Crimson", 0xff0000))); },
       {"g-red@0", "g-blue@1", "g-green@2"},
       allLayouts,
       {"changed g-red 1"},
       {},
       {"g-red: KP408-7.01,SIP-1.02 / name"},
       {},
       0,
       0,
       0},
      {"group unchanged: nothing told",
       [&] { router.Dispatch(GroupChangeNotify(Group(L"g-red", L"Crimson", 0xff0000))); },
       {"g-red@0", "g-blue@1", "g-green@2"},
       allLayouts,
       {},
       {},
       {},
       {},
       0,
       0,
       0},
      {"first group deleted: the others move up",
       [&] { router.Dispatch(GroupDeleteNotify(L"g-red")); },
       {"g-blue@0", "g-green@1"},
       allLayouts,
       {"remove 0", "removed"},
       {},
       {},
       {},
       0,
       0,
       0},
      {"layout changed: buttons rebuilt, title and size told",
       [&] {
         // Against the loaded L1 the title goes from Layout to Show and the columns from 4 to 2,
         // while the rows stay 2; the view hears of two roles. The button now belongs to SIP-1.02
         // instead of KP408-7.01.
         router.Dispatch(LayoutChangeNotify(Layout(L"L1", {{L"SIP-1.02", L""}}, L"Show", 2, 2)));
       },
       {"g-blue@0", "g-green@1"},
       allLayouts,
       {},
       {"changed L1 2"},
       {},
       {},
       0,
       1,
       0},
      {"layout created",
       [&] { router.Dispatch(LayoutCreateNotify(Layout(L"L4", {}))); },
       {"g-blue@0", "g-green@1"},
       {"L1@0", "L2@1", "L3@2", "L4@3"},
       {},
       {"insert 3", "inserted"},
       {},
       {},
       1,
       0,
       0},
      {"first layout deleted: the others move up",
       [&] { router.Dispatch(LayoutDeleteNotify(L"L1")); },
       {"g-blue@0", "g-green@1"},
       {"L2@0", "L3@1", "L4@2"},
       {},
       {"remove 0", "removed"},
       {},
       {},
       0,
       0,
       1},
      {"unknown and duplicate ids: one line each, nothing else",
       [&] {
         // By now g-red and L1 are deleted while g-blue and L2 still exist, so the changes and
         // deletions meet unknown ids and the creations meet taken ones. The four unknown ids give
         // warnings, the two duplicates errors.
         router.Dispatch(GroupChangeNotify(Group(L"g-red", L"X")));
         router.Dispatch(GroupDeleteNotify(L"g-red"));
         router.Dispatch(GroupCreateNotify(Group(L"g-blue", L"Twice")));
         router.Dispatch(LayoutChangeNotify(Layout(L"L1", {})));
         router.Dispatch(LayoutDeleteNotify(L"L1"));
         router.Dispatch(LayoutCreateNotify(Layout(L"L2", {})));
       },
       {"g-blue@0", "g-green@1"},
       {"L2@0", "L3@1", "L4@2"},
       {},
       {},
       {},
       {"warning Unknown matrix group changed, ignoring: g-red",
        "warning Unknown matrix group deleted, ignoring: g-red",
        "error Created matrix group already exists, ignoring: g-blue", "warning Unknown layout changed, ignoring: L1",
        "warning Unknown matrix layout deleted, ignoring: L1", "error Ignored duplicate layout ID: L2"},
       0,
       0,
       0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    for (QStringList* log : {&groupView.told, &layoutsView.told, &host.told, &host.lines}) log->clear();
    for (QSignalSpy* spy : {&created, &changed, &deleted}) spy->clear();
    step.notify();
    EXPECT_EQ(Rows(store.Groups()), step.groups);
    EXPECT_EQ(Rows(store.Layouts()), step.layouts);
    EXPECT_EQ(groupView.told, step.groupView);
    EXPECT_EQ(layoutsView.told, step.layoutsView);
    EXPECT_EQ(host.told, step.told);
    EXPECT_EQ(host.lines, step.lines);
    EXPECT_EQ(created.size(), step.created);
    EXPECT_EQ(changed.size(), step.changed);
    EXPECT_EQ(deleted.size(), step.deleted);
  }
  // The deleted group let its abonents go, the deleted layout its buttons.
  EXPECT_EQ(Abonent("KP408-7.01").GetMatrixGroupName(), "");
  EXPECT_EQ(Abonent("SIP-1.02").GetMatrixGroupName(), "");
  // The change of L1 had already taken the button from KP408-7.01 and given one to SIP-1.02, and
  // deleting L1 removed that too. L3 still exists, so SIP-1.01 keeps its button.
  EXPECT_TRUE(Abonent("KP408-7.01").layoutButtons.empty());
  EXPECT_TRUE(Abonent("SIP-1.02").layoutButtons.empty());
  EXPECT_FALSE(Abonent("SIP-1.01").layoutButtons.empty());
}

// Here -1 stands for a request that was not sent. The refused calls come first and must leave
// rest.calls empty, so the names compared at the end can only stem from the three accepted calls.
TEST_F(MatrixStoreTest, RequestsGoOnlyWithSomethingToSend) {
  Load();
  rest.calls.clear();
  // No object holds an edit of the group.
  EXPECT_EQ(store.ChangeGroup(*store.GroupById("g-red")), -1);
  EXPECT_EQ(store.CreateGroup(nullptr), -1);
  EXPECT_EQ(store.RemoveGroup(""), -1);
  EXPECT_EQ(store.RemoveLayout(""), -1);
  EXPECT_TRUE(rest.calls.empty());
  EXPECT_NE(store.CreateGroup(std::make_shared<RestApi::Group>(Group(L"g-new", L"New"))), -1);
  EXPECT_NE(store.RemoveGroup("g-blue"), -1);
  EXPECT_NE(store.RemoveLayout("L2"), -1);
  std::vector<std::string> names;
  for (const auto& call : rest.calls) names.push_back(call.name);
  EXPECT_EQ(names, (std::vector<std::string>{"CreateMatrixGroup", "RemoveMatrixGroup", "RemoveMatrixLayout"}));
}

}  // namespace
