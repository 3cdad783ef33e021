// The operator's button grid over the real data manager fed canned layouts and notifications:
// the three ways a layout id stands (empty, known, gone), geometry and edits of the copy against
// the grid's cells and `modified`, assignments by handle, the exact bodies `applyChanges` sends,
// and the data manager's signals reaching the cells. The grid stays under the fatal tester.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

#include "ui/data/DeviceEntries.h"
#include "ui/data/SlotEntries.h"
#include "ui/manager/ConnectionJson.h"
#include "ui/operator/MatrixButtonsTableModel.h"
#include "ui/operator/MatrixTestSupport.h"

namespace {

using namespace TolVoder::Ui;
using R = MatrixButtonsTableModel::Role;
using test::Group;
using test::Layout;
using test::Shared;

constexpr int N(R role) { return static_cast<int>(role); }

class MatrixButtonsTable : public ::testing::Test, protected test::LoadedManager {
 protected:
  void SetUp() override {
    manager->ResetMatrixGroups(Shared<RestApi::Group>({Group(L"g-red", L"Red", 0xff0000)}));
    // Five buttons in four columns: two grid rows, the second with one cell.
    manager->ResetMatrixLayouts(Shared<RestApi::Layout>(
        {Layout(L"l-1",
                {{L"KP408-7.01", L""}, {L"SIP-1.01", L""}, {L"", L""}, {L"KP401-1.01", L""}, {L"KP408-7.02", L""}},
                L"Show", 4, 2),
         Layout(L"l-2", {{L"SIP-1.02", L""}}, L"Other", 4, 2)}));
    tester = test::Tester(&grid);
  }

  void Show(const QString& id) {
    grid.setLayoutId(id);
    grid.setIntercomDataManager(manager.get());
  }
  // The abonent ids of the current buttons in position order; "-" for an empty one.
  QStringList Ids() const {
    QStringList out;
    for (int row = 0; row < grid.rowCount(); ++row)
      for (int column = 0; column < grid.columnCount(); ++column) {
        const QModelIndex cell = grid.index(row, column);
        if (!cell.data(N(R::EntryPtr)).isValid()) continue;  // past the last button
        const QString id = cell.data(N(R::AbonentId)).toString();
        out << (id.isEmpty() ? "-" : id);
      }
    return out;
  }
  quint64 Handle(int row, int column) const { return grid.index(row, column).data(N(R::EntryPtr)).toULongLong(); }
  quint64 Abonent(const char* id) const { return manager->getAbonentEntryPtrById(id); }

  MatrixButtonsTableModel grid;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(MatrixButtonsTable, TheLayoutIdStandsForANewAKnownOrAGoneLayout) {
  struct Case {
    const char* id;
    int rows, columns, gridRows, buttons;
    const char* title;
  };
  for (const Case& c : {Case{"", 6, 17, 6, 102, ""}, Case{"l-1", 2, 4, 2, 5, "Show"}, Case{"l-9", 0, 0, 0, 0, ""}}) {
    SCOPED_TRACE(c.id);
    Show(c.id);
    EXPECT_EQ(grid.buttonRowCount(), c.rows);
    EXPECT_EQ(grid.buttonColumnCount(), c.columns);
    EXPECT_EQ(grid.columnCount(), c.columns);
    EXPECT_EQ(grid.rowCount(), c.gridRows);
    EXPECT_EQ(grid.buttonsCount(), c.buttons);
    EXPECT_EQ(grid.layoutTitle(), c.title);
    EXPECT_FALSE(grid.modified());
  }
  // A gone layout takes no edit and sends nothing, so no stray edit re-creates it.
  grid.setLayoutTitle("Back");
  grid.setButtonsCount(3);
  grid.assignToButton(0, 0, Abonent("SIP-1.01"));
  grid.applyChanges();
  EXPECT_EQ(grid.buttonsCount(), 0);
  EXPECT_TRUE(rest.calls.empty());

  // Without a data manager nothing shows and nothing happens.
  grid.setIntercomDataManager(nullptr);
  grid.setLayoutId("l-1");
  EXPECT_EQ(grid.rowCount(), 0);
  grid.setLayoutTitle("x");
  EXPECT_EQ(grid.layoutTitle(), "");
}

TEST_F(MatrixButtonsTable, GeometryFollowsTheButtonsAndColumnsWithCountsTakenAtTheirBounds) {
  Show("");
  QSignalSpy modified(&grid, &MatrixButtonsTableModel::modifiedChanged);
  grid.setLayoutTitle("New");
  // Every edit of a new layout tells, though a new layout is never `modified`.
  ASSERT_EQ(modified.size(), 1);
  EXPECT_TRUE(modified.at(0).at(0).toBool());
  EXPECT_FALSE(grid.modified());

  struct Step {
    const char* what;
    std::function<void()> edit;
    int gridRows, columns, buttons, rows;
  };
  const Step steps[] = {
      {"103 buttons", [&] { grid.setButtonsCount(103); }, 7, 17, 103, 6},
      {"20 columns", [&] { grid.setButtonColumnCount(20); }, 6, 20, 103, 6},
      {"rows never move buttons", [&] { grid.setButtonRowCount(2); }, 6, 20, 103, 2},
      {"50 buttons", [&] { grid.setButtonsCount(50); }, 3, 20, 50, 2},
      {"columns below 1", [&] { grid.setButtonColumnCount(-3); }, 50, 1, 50, 2},
      {"rows below 1", [&] { grid.setButtonRowCount(0); }, 50, 1, 50, 1},
      {"negative buttons", [&] { grid.setButtonsCount(-1); }, 0, 1, 0, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.edit();
    EXPECT_EQ(grid.rowCount(), step.gridRows);
    EXPECT_EQ(grid.buttonColumnCount(), step.columns);
    EXPECT_EQ(grid.buttonsCount(), step.buttons);
    EXPECT_EQ(grid.buttonRowCount(), step.rows);
  }
  grid.setButtonsCount(103);
  grid.setButtonColumnCount(17);
  EXPECT_TRUE(grid.index(6, 0).data(N(R::EntryPtr)).isValid());
  // The last row's cells past the last button have an index (as a table's cells must) but no button.
  EXPECT_EQ(grid.index(6, 1).internalPointer(), nullptr);
  for (int role : MatrixButtonsTableModel::_rolesList) EXPECT_FALSE(grid.index(6, 1).data(role).isValid());
  grid.assignToButton(grid.index(6, 1), manager->getAbonentEntryPtrById("SIP-1.01"));
  grid.insertButtonAfter(grid.index(6, 1));
  EXPECT_EQ(grid.buttonsCount(), 103);
  EXPECT_FALSE(grid.index(7, 0).isValid());
  EXPECT_FALSE(grid.index(0, 17).isValid());
  EXPECT_FALSE(grid.index(-1, 0).isValid());
}

TEST_F(MatrixButtonsTable, InsertRemoveAndAssignEditTheCopyAndTellModified) {
  Show("l-1");
  const quint64 stored3 = Handle(0, 3);  // the last column of the first row, from the stored layout
  const quint64 other = manager->GetLayoutEntryById("l-2")->buttons[0].Handle();
  QSignalSpy modified(&grid, &MatrixButtonsTableModel::modifiedChanged);

  struct Step {
    const char* what;
    std::function<void()> edit;
    QStringList ids;
    bool modified;
  };
  const Step steps[] = {
      {"handles of another layout, of an abonent and 0 change nothing",
       [&] {
         grid.insertButtonAfter(other);
         grid.removeButton(Abonent("SIP-1.01"));
         grid.insertButtonAfter(quint64{0});
         grid.assignToButton(other, Abonent("SIP-1.01"));
         grid.assignToButton(-1, 0, Abonent("SIP-1.01"));
         grid.assignToButton(1, 1, Abonent("SIP-1.01"));  // past the last button
         grid.assignToButton(0, 4, Abonent("SIP-1.01"));  // past the last column, not the next row
       },
       {"KP408-7.01", "SIP-1.01", "-", "KP401-1.01", "KP408-7.02"},
       false},
      {"insert after the last column opens the next row (a stored handle maps to the copy)",
       [&] { grid.insertButtonAfter(stored3); },
       {"KP408-7.01", "SIP-1.01", "-", "KP401-1.01", "-", "KP408-7.02"},
       true},
      {"remove in column 0 moves the later buttons back",
       [&] { grid.removeButton(Handle(1, 0)); },
       {"KP408-7.01", "SIP-1.01", "-", "KP401-1.01", "KP408-7.02"},
       false},
      {"insert after the last button appends",
       [&] { grid.insertButtonAfter(Handle(1, 0)); },
       {"KP408-7.01", "SIP-1.01", "-", "KP401-1.01", "KP408-7.02", "-"},
       true},
      {"handle 0 clears",
       [&] { grid.assignToButton(grid.index(0, 1), 0); },
       {"KP408-7.01", "-", "-", "KP401-1.01", "KP408-7.02", "-"},
       true},
      {"an abonent handle binds",
       [&] { grid.assignToButton(0, 2, Abonent("SIP-1.02")); },
       {"KP408-7.01", "-", "SIP-1.02", "KP401-1.01", "KP408-7.02", "-"},
       true},
      {"an abonent on a free-slot button of this layout already is refused",
       [&] { grid.assignToButton(Handle(1, 1), Abonent("KP401-1.01")); },
       {"KP408-7.01", "-", "SIP-1.02", "KP401-1.01", "KP408-7.02", "-"},
       true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.edit();
    EXPECT_EQ(Ids(), step.ids);
    EXPECT_EQ(grid.modified(), step.modified);
  }
  // Told only when the flag turned: true, false, true.
  ASSERT_EQ(modified.size(), 3);
  EXPECT_FALSE(modified.at(1).at(0).toBool());
  // The stored layout is never touched.
  EXPECT_EQ(manager->GetLayoutEntryById("l-1")->buttons.size(), 5u);
  EXPECT_EQ(manager->GetLayoutEntryById("l-1")->buttons[1].record.abonentId, "SIP-1.01");

  // A slot handle binds the abonent with that slot.
  AbonentEntry& kp408 = *manager->GetAbonentEntryById("KP408-7.01");
  ASSERT_FALSE(kp408.channelSlots.empty());
  const SlotEntry& key = kp408.channelSlots[kp408.channelSlots.size() - 1];
  grid.assignToButton(1, 1, key.Handle());
  EXPECT_EQ(grid.index(1, 1).data(N(R::AbonentId)).toString(), "KP408-7.01");
  EXPECT_EQ(grid.index(1, 1).data(N(R::ChannelSlotIdx)).toInt(), static_cast<int>(key.index));
  EXPECT_EQ(grid.index(1, 1).data(N(R::ChannelSlotPrefix)).toString(), key.prefix);
  EXPECT_EQ(grid.index(0, 0).data(N(R::ChannelSlotIdx)).toInt(), -1);
}

TEST_F(MatrixButtonsTable, RolesAndGroupCounts) {
  Show("l-1");
  EXPECT_EQ(grid.roleNames().size(), 21);
  EXPECT_FALSE(grid.roleNames().contains(N(R::AbonentEntryPtr)));
  EXPECT_FALSE(grid.roleNames().contains(N(R::SelfIcomAbonentEntryPtr)));
  const QModelIndex director = grid.index(0, 0);
  EXPECT_EQ(director.data(N(R::AbonentEntryPtr)).toULongLong(), Abonent("KP408-7.01"));
  EXPECT_EQ(director.data(N(R::AbonentTitleOrId)).toString(), "Director");
  EXPECT_EQ(director.data(N(R::MatrixGroupTitle)).toString(), "Red");
  EXPECT_EQ(director.data(N(R::MatrixGroupColor)).toString(), "#ff0000");
  EXPECT_EQ(director.data(N(R::FreeSlotType)).metaType(),
            QMetaType::fromType<TolvaneCommon::Ui::EFreeChannelSlotType>());
  EXPECT_EQ(grid.index(0, 1).data(N(R::MatrixGroupColor)).toString(), "");
  EXPECT_FALSE(director.data(N(R::MatrixConnectionHasReplicationMaster) + 1).isValid());
  EXPECT_EQ(grid.getButtonDescription(director.data(N(R::EntryPtr)).toULongLong()), "Director");
  EXPECT_EQ(grid.getButtonDescription(Abonent("KP408-7.01")), "");
  // A button of a layout the grid does not show is not described.
  EXPECT_EQ(grid.getButtonDescription(manager->GetLayoutEntryById("l-2")->buttons[0].Handle()), "");
  // Buttons 1 to 3 have no group: button 1 counts two to its right.
  EXPECT_EQ(grid.index(0, 1).data(N(R::RightAdjacentSameGroupCount)).toUInt(), 2u);
  EXPECT_EQ(director.data(N(R::RightAdjacentSameGroupCount)).toUInt(), 0u);

  // The director on button 1 too, by a key (a second free-slot button would be refused).
  const AbonentEntry& kp408 = *manager->GetAbonentEntryById("KP408-7.01");
  ASSERT_FALSE(kp408.channelSlots.empty());
  QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
  grid.assignToButton(0, 1, kp408.channelSlots[0].Handle());
  EXPECT_EQ(grid.index(0, 0).data(N(R::RightAdjacentSameGroupCount)).toUInt(), 1u);
  // The cell's named roles, then the group counts of columns 1 and 0.
  ASSERT_EQ(changed.size(), 3);
  EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), MatrixButtonsTableModel::_rolesList);
  EXPECT_EQ(changed.at(1).at(0).toModelIndex(), grid.index(0, 1));
  EXPECT_EQ(changed.at(2).at(0).toModelIndex(), grid.index(0, 0));
  EXPECT_EQ(changed.at(2).at(2).value<QList<int>>(), MatrixButtonsTableModel::group_role_list());

  changed.clear();
  manager->OnMatrixGroupChanged(Group(L"g-red", L"Crimson", 0xff0000));
  QList<QModelIndex> cells;
  for (const QList<QVariant>& signal : changed) cells << signal.at(0).toModelIndex();
  // Buttons 0 and 1 show the director: the group-name role, then the counts leftwards.
  EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{N(R::MatrixGroupTitle)});
  EXPECT_EQ(cells, (QList<QModelIndex>{grid.index(0, 0), grid.index(0, 0), grid.index(0, 1), grid.index(0, 1),
                                       grid.index(0, 0)}));
  EXPECT_EQ(grid.index(0, 1).data(N(R::MatrixGroupTitle)).toString(), "Crimson");
}

// The help text of a button on the director's key 2, for each kind of connection there.
TEST_F(MatrixButtonsTable, DescriptionsNameTheConnectionOnTheButtonsKey) {
  using test::Make;
  using test::Member;
  const std::wstring key2 = L"{\"SlotType\":\"Slot\",\"Slots\":[2]}";
  manager->ResetMatrixLayouts(Shared<RestApi::Layout>({Layout(L"l-1", {{L"KP408-7.01", key2}}, L"Show", 4, 2)}));
  Show("l-1");
  const quint64 button = Handle(0, 0);
  const QString prefix = grid.index(0, 0).data(N(R::ChannelSlotPrefix)).toString();
  ASSERT_FALSE(prefix.isEmpty());
  const auto named = [this](const char* id) { return manager->GetAbonentEntryById(id)->GetGroupAndTitleOrId(); };
  const QString dash = QString::fromUtf8(" \u2013 ");
  const std::wstring intercom = L",\"CommutationType\":\"Intercom\"";
  struct Case {
    const char* name;
    test::Connections connections;
    QString text;
  };
  const Case cases[] = {
      {"no connection", {}, "Director"},
      {"partner",
       {Make(L"c1", false, {Member(L"KP408-7.01", {2}), Member(L"SIP-1.01")})},
       "Director" + dash + "CONNECTION PARTNER: " + named("SIP-1.01")},
      {"conference",
       {Make(L"c1", true, {Member(L"KP408-7.01", {2}), Member(L"SIP-1.01"), Member(L"KP401-1.01")})},
       "Director" + dash + "CONNECTION GROUP: CONFERENCE: " + named("SIP-1.01") + ", " + named("KP401-1.01")},
      {"replication",
       {Make(L"c1", true,
             {Member(L"KP408-7.01", {2}), Member(L"SIP-1.01", {}, L",\"Role\":\"ReplicationMaster\""),
              Member(L"KP401-1.01")})},
       "Director" + dash + "CONNECTION GROUP: REPLICATION: " + named("SIP-1.01") + ", " + named("KP401-1.01")},
      {"not an operator connection",
       {Make(L"c2", false, {Member(L"KP408-7.01", {2}), Member(L"SIP-1.01")}, intercom)},
       "Director" + dash + "slot " + prefix + " is unavailable due to having non-operator intercom connection"},
      {"two connections",
       {Make(L"c1", false, {Member(L"KP408-7.01", {2}), Member(L"SIP-1.01")}),
        Make(L"c2", false, {Member(L"KP408-7.01", {2}), Member(L"KP401-1.01")}, intercom)},
       "Director" + dash + "slot " + prefix + " is unavailable due to multiple connections"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->ResetConnections(test::List(c.connections));
    EXPECT_EQ(grid.getButtonDescription(button), c.text);
  }
}

// What the data manager tells of an abonent and of a connection on a button's key reaches that
// button's cell with the data manager's roles, and nothing else.
TEST_F(MatrixButtonsTable, AbonentAndConnectionChangesReachTheirButtonsWithTheDataManagersRoles) {
  using test::Make;
  using test::Member;
  manager->ResetMatrixLayouts(Shared<RestApi::Layout>({Layout(
      L"l-1", {{L"SIP-1.02", L""}, {L"KP408-7.01", L"{\"SlotType\":\"Slot\",\"Slots\":[2]}"}}, L"Show", 4, 2)}));
  Show("l-1");
  QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
  const auto heard = [&] {
    QStringList out;
    for (const QList<QVariant>& signal : changed) {
      const QModelIndex cell = signal.at(0).toModelIndex();
      QStringList roles;
      for (int role : signal.at(2).value<QList<int>>()) roles << QString::number(role);
      out << QString("%1,%2:%3").arg(cell.row()).arg(cell.column()).arg(roles.join(','));
    }
    changed.clear();
    return out;
  };
  const auto roles = [](const QList<int>& list) {
    QStringList out;
    for (int role : list) out << QString::number(role);
    return out.join(',');
  };

  RestApi::Abonent title;
  title.Id = L"KP408-7.01";
  title.Title = L"Chief";
  manager->OnAbonentChanged(title);
  EXPECT_EQ(heard(), QStringList{"0,1:" + roles({N(R::AbonentTitleOrId), N(R::AbonentAliasOrTitleOrId)})});
  EXPECT_EQ(grid.index(0, 1).data(N(R::AbonentTitleOrId)).toString(), "Chief");

  manager->OnConnectionCreated(Make(L"c1", false, {Member(L"KP408-7.01", {2}), Member(L"SIP-1.01")}), true);
  EXPECT_TRUE(heard().contains("0,1:" + roles(MatrixButtonsTableModel::ConnectionRoles())));
  EXPECT_EQ(grid.index(0, 1).data(N(R::MatrixConnectionId)).toString(), "c1");
  EXPECT_TRUE(grid.index(0, 1).data(N(R::ChannelSlotOccupied)).toBool());
  EXPECT_EQ(grid.index(0, 0).data(N(R::MatrixConnectionId)).toString(), "");

  // An abonent on no button of the grid tells it nothing.
  title.Id = L"KP401-1.01";
  manager->OnAbonentChanged(title);
  EXPECT_TRUE(heard().isEmpty());
}

TEST_F(MatrixButtonsTable, ApplySendsTheWholeLayoutAndTheNotificationBringsTheStoredStateBack) {
  Show("l-1");
  grid.applyChanges();
  EXPECT_TRUE(rest.calls.empty());  // nothing edited
  grid.setLayoutTitle("Live");
  grid.assignToButton(0, 2, Abonent("SIP-1.02"));
  grid.applyChanges();
  ASSERT_EQ(rest.calls.size(), 1u);
  EXPECT_EQ(rest.calls[0].name, "ChangeMatrixLayout");
  EXPECT_EQ(
      rest.calls[0].json,
      R"({"BtnFieldColumns":4,"BtnFieldRows":2,"Buttons":[{"AbonentId":"KP408-7.01","Slot":{"SlotType":"Permanent","Slots":[]}},)"
      R"({"AbonentId":"SIP-1.01","Slot":{"SlotType":"Permanent","Slots":[]}},{"AbonentId":"SIP-1.02","Slot":{"SlotType":"Permanent","Slots":[]}},)"
      R"({"AbonentId":"KP401-1.01","Slot":{"SlotType":"Permanent","Slots":[]}},{"AbonentId":"KP408-7.02","Slot":{"SlotType":"Permanent","Slots":[]}}],)"
      R"("CanControlEdit":true,"ControlFieldMode":"Simple","ControlFieldName":"","EnableButtonField":true,)"
      R"("EnableControlField":true,"Info":{"Id":"l-1","Title":"Live"},"VuAbonentIds":[],"VuFieldColumns":0,)"
      R"("VuFieldRows":0,"VuFieldTotal":0})");
  // Refused: the copy stays, so the user may apply again.
  EXPECT_TRUE(grid.modified());
  EXPECT_EQ(grid.layoutTitle(), "Live");

  // Another layout's notification leaves the edits; the shown one's resets to the stored state.
  manager->OnMatrixLayoutChanged(Layout(L"l-2", {}, L"Other2"));
  EXPECT_TRUE(grid.modified());
  manager->OnMatrixLayoutChanged(Layout(L"l-1", {{L"SIP-1.02", L""}}, L"Stored", 3, 1));
  EXPECT_FALSE(grid.modified());
  EXPECT_EQ(grid.layoutTitle(), "Stored");
  EXPECT_EQ(Ids(), QStringList{"SIP-1.02"});

  // A new layout goes as a create, also unedited: the defaults.
  rest.calls.clear();
  Show("");
  grid.applyChanges();
  ASSERT_EQ(rest.calls.size(), 1u);
  EXPECT_EQ(rest.calls[0].name, "CreateMatrixLayout");
  EXPECT_NE(rest.calls[0].json.find(R"("BtnFieldColumns":17,"BtnFieldRows":6)"), std::string::npos);
  EXPECT_NE(rest.calls[0].json.find(R"("Info":{"Id":"","Title":""})"), std::string::npos);
}

TEST_F(MatrixButtonsTable, TheDataManagersSignalsReachTheShownLayoutOnly) {
  Show("l-1");
  QSignalSpy reset(&grid, &QAbstractItemModel::modelReset);
  QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
  const quint64 first = Handle(0, 0);
  emit manager->matrixButtonDataChanged(first, MatrixButtonsTableModel::ConnectionRoles());
  emit manager->matrixButtonDataChanged(manager->GetLayoutEntryById("l-2")->buttons[0].Handle(), {1});
  emit manager->matrixButtonDataChanged(Abonent("SIP-1.01"), {1});
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.at(0).at(0).toModelIndex(), grid.index(0, 0));
  EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), MatrixButtonsTableModel::ConnectionRoles());

  manager->OnMatrixLayoutRemoved(L"l-2");
  EXPECT_EQ(reset.size(), 0);
  EXPECT_EQ(grid.buttonsCount(), 5);
  manager->OnMatrixLayoutRemoved(L"l-1");
  EXPECT_EQ(reset.size(), 1);
  EXPECT_EQ(grid.rowCount(), 0);
  EXPECT_EQ(grid.getButtonDescription(first), "");

  // A device reset drops every layout; a grid showing one lets go of it.
  manager->OnMatrixLayoutCreated(Layout(L"l-1", {{L"SIP-1.01", L""}}), true);
  EXPECT_EQ(grid.buttonsCount(), 1);
  manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices()));
  ASSERT_TRUE(test::ProcessUntil([&] { return !manager->ResetInProgress(); }));
  EXPECT_EQ(grid.rowCount(), 0);
}

}  // namespace
