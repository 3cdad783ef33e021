// The connections tree over the fixture connections, and one connection's members as a table:
// shape, the member-row roles that read the member's abonent, group-only custom columns, the
// edits that go to the member's abonent, and the change announcements.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <memory>

#include "ModelTestSupport.h"
#include "ui/data/RoleSets.h"
#include "ui/models/IcomConnectionAbonentsTableModel.h"
#include "ui/models/IcomConnectionsTreeModel.h"

namespace {

using namespace TolVoder::Ui;

// Role number behind the custom attribute column. The fixture defines one attribute, so entry 0 of
// customAttributeValues is the text for this role.
constexpr int kCustom0 = static_cast<int>(Role::FirstCustom);
int R(Role role) { return static_cast<int>(role); }

// Two connections over a fake source: a partner connection in row 0 and a group in row 1. The raw
// pointers refer to entries held by the source, and tests go on using them after rows are inserted
// or removed around them.
class ConnectionsTree : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    // The order of the fixture records matters: the first must be a partner connection and the
    // second a group, which the assertions below check before any test relies on it.
    const auto records = test::FixtureConnections();
    partner = &source.AppendConnection(test::FakeIcomConnSource::MakeConnection(records[0]));
    group = &source.AppendConnection(test::FakeIcomConnSource::MakeConnection(records[1]));
    ASSERT_FALSE(partner->IsGroup());
    ASSERT_TRUE(group->IsGroup());
    // Tests address members[2] directly, so fewer than three members would read past the end.
    ASSERT_GE(group->members.size(), 3u);
    source.attributes.Add("ca-room", 0, false, false, true);
    partner->customAttributeValues = {"Studio 1"};
    group->customAttributeValues = {"Hall"};
    model = std::make_unique<IcomConnectionsTreeModel>(source);
    model->SetRoles({Role::TreeTitleOrId, Role::IcomSelfRole});
    // Tests address cells by this order: 0 name, 1 gain, 2 role, 3 room; column 4 is the first
    // invalid one. Gain has a header here but is absent from the roles set above.
    model->SetColumnHeaders({{R(Role::TreeTitleOrId), "Name", "N"},
                             {R(Role::AbonentInGain), "Gain", "G"},
                             {R(Role::IcomSelfRole), "Role", "R"},
                             {kCustom0, "Room", "Ro"}});
    // In Fatal mode an inconsistent signal or index ends the test program at once, so every model
    // change in these tests must be correctly bracketed.
    tester =
        std::make_unique<QAbstractItemModelTester>(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    log = std::make_unique<test::SignalLog>(*model);
  }
  // Runs after each test, so a notification the model had to ignore fails the test even when its
  // own expectations held.
  void TearDown() override { EXPECT_EQ(model->IgnoredNotifications(), 0); }

  // Links a member to an abonent the way its key's intercom state does.
  AbonentEntry& LinkAbonent(IcomAbonentEntry& member) {
    // The loop has no break, so the last fixture device with abonents is taken. At least one must
    // exist, because the pointer is dereferenced below.
    const RestApi::Device* withAbonents = nullptr;
    for (const auto& rest : test::Devices())
      if (!rest.Abonents.empty()) withAbonents = &rest;
    // Held by the fixture because the returned abonent lives inside it. Another call replaces the
    // device and ends the life of the earlier abonent.
    device = test::FakeDeviceSource::MakeDevice(*withAbonents);
    member.intercomInfo = std::make_shared<SlotIntercomInfoItem>(device->abonents.front());
    return device->abonents.front();
  }

  // Members are destroyed in reverse order, so the log, the tester and the model go before the
  // source the model reads.
  test::FakeIcomConnSource source;
  IcomConnectionEntry* partner = nullptr;
  IcomConnectionEntry* group = nullptr;
  std::unique_ptr<DeviceEntry> device;
  std::unique_ptr<IcomConnectionsTreeModel> model;
  std::unique_ptr<QAbstractItemModelTester> tester;
  std::unique_ptr<test::SignalLog> log;
};

TEST_F(ConnectionsTree, ConnectionsWithTheirMembers) {
  EXPECT_EQ(model->rowCount(), 2);
  const QModelIndex groupRow = model->index(1, 0);
  EXPECT_EQ(model->rowCount(groupRow), static_cast<int>(group->members.size()));
  const QModelIndex member = model->index(2, 0, groupRow);
  EXPECT_EQ(model->parent(member), groupRow);
  EXPECT_EQ(model->GetIndex(group->members[2]), member);
  EXPECT_EQ(model->rowCount(member), 0);
  EXPECT_FALSE(model->index(0, 0, member).isValid());
  // Children hang under column 0 only; the same row's index in another column has none.
  EXPECT_FALSE(model->index(0, 0, groupRow.siblingAtColumn(1)).isValid());
  EXPECT_FALSE(model->index(2, 0).isValid());
  EXPECT_FALSE(model->index(0, 4).isValid());
  EXPECT_EQ(model->getPersistentModelIndex(group->members[1].Handle()),
            QPersistentModelIndex(model->index(1, 0, groupRow)));
  // Handle 0 and a number next to a real handle both give an invalid index instead of some nearby
  // row.
  EXPECT_FALSE(model->getPersistentModelIndex(0).isValid());
  EXPECT_FALSE(model->getPersistentModelIndex(group->Handle() + 1).isValid());
  EXPECT_EQ(model->flags(groupRow) & Qt::ItemIsEditable, Qt::NoItemFlags);
}

TEST_F(ConnectionsTree, RolesOfConnectionsAndMembers) {
  const QModelIndex partnerRow = model->index(0, 0);
  const QModelIndex groupRow = model->index(1, 0);
  const QModelIndex member = model->index(0, 0, groupRow);
  EXPECT_EQ(model->data(member, R(Role::AbonentEntryPtr)).toULongLong(), 0u);  // no abonent linked
  EXPECT_EQ(model->data(groupRow, R(Role::AbonentEntryPtr)), group->Data(Role::AbonentEntryPtr, -1, false));
  EXPECT_EQ(model->data(member, R(Role::EntryPtr)).toULongLong(), group->members[0].Handle());
  // In a partner connection each end looks across to the other: member 0 answers with the handle
  // of member 1.
  EXPECT_EQ(model->data(model->index(0, 0, partnerRow), R(Role::IcomPartnerEntryPtr)).toULongLong(),
            partner->members[1].Handle());
  // The link is read when data is asked for: the same index that gave 0 above now gives the
  // abonent's handle, with no notification in between.
  const AbonentEntry& abonent = LinkAbonent(group->members[0]);
  EXPECT_EQ(model->data(member, R(Role::AbonentEntryPtr)).toULongLong(), abonent.Handle());
  // Custom columns: groups only.
  EXPECT_EQ(model->data(groupRow.siblingAtColumn(3)).toString(), "Hall");
  // The partner does have a value, "Studio 1" from SetUp, and still shows an empty text.
  EXPECT_EQ(model->data(partnerRow.siblingAtColumn(3)).toString(), "");
  EXPECT_EQ(model->data(member.siblingAtColumn(3)).toString(), "");
  // A cell without a value is an empty text for Edit too.
  EXPECT_EQ(model->data(groupRow.siblingAtColumn(1), Qt::EditRole), QVariant(QString()));
  EXPECT_EQ(model->data(groupRow.siblingAtColumn(0)), group->Data(Role::TreeTitleOrId, 0, true));
  // The two visual-type roles are answered independently: this one cell gives 0 for the first and
  // 5 for the second.
  EXPECT_EQ(model->data(member.siblingAtColumn(2), R(Role::VisualType)).toInt(), 0);
  EXPECT_EQ(model->data(member.siblingAtColumn(2), R(Role::SelectorVisualType)).toInt(), 5);
  EXPECT_EQ(model->data(member.siblingAtColumn(1), R(Role::SelectorVisualType)).toInt(), 8);
  EXPECT_EQ(model->data(member.siblingAtColumn(0), R(Role::SelectorVisualType)).toInt(), 0);
  const auto names = model->roleNames();
  EXPECT_FALSE(names.contains(Qt::DecorationRole));
  EXPECT_TRUE(names.contains(R(Role::SelectorVisualType)));
  EXPECT_TRUE(names.contains(R(*ABONENT_ROLES_FOR_ICOM_MODEL.begin())));
  const QVariantMap gain = model->allColumns()[1].toMap();
  EXPECT_EQ(gain.value("usedInIcomConnectionsTree"), false);
  EXPECT_EQ(gain.value("usedInIcomAbonentsSelectorTable"), true);
  EXPECT_EQ(model->allColumns()[3].toMap().value("usedInIcomAbonentsSelectorTable"), true);
}

TEST_F(ConnectionsTree, MemberEditsOfAbonentRolesGoToItsAbonent) {
  // The expected targets below hold only while gain is an abonent role and the self role is not.
  ASSERT_TRUE(ABONENT_ROLES_FOR_ICOM_MODEL.contains(Role::AbonentInGain));
  ASSERT_FALSE(ABONENT_ROLES_FOR_ICOM_MODEL.contains(Role::IcomSelfRole));
  std::vector<std::pair<const EntryBase*, int>> edits;
  // The callback accepts every edit, so a false from setData means the edit was turned down before
  // reaching it.
  model->SetEditCallback([&](const EntryBase& entry, const QVariant&, int role) {
    edits.emplace_back(&entry, role);
    return 1;
  });
  IcomAbonentEntry& end = group->members[0];
  const QModelIndex member = model->GetIndex(end);
  EXPECT_FALSE(model->setData(member.siblingAtColumn(1), 3.0));  // no abonent to edit
  const AbonentEntry& abonent = LinkAbonent(end);
  EXPECT_TRUE(model->setData(member.siblingAtColumn(1), 3.0));                   // from the column
  EXPECT_TRUE(model->setData(member, 3.0, R(Role::AbonentInGain)));              // named
  EXPECT_TRUE(model->setData(member.siblingAtColumn(2), 1));                     // the member itself
  // Same column as the redirected edit above, but redirection applies to member rows only.
  EXPECT_TRUE(model->setData(model->GetIndex(*group).siblingAtColumn(1), 2.0));  // a connection: itself
  using E = std::pair<const EntryBase*, int>;
  // Entries are compared by address. Five calls leave four records, because the one without an
  // abonent never got this far.
  EXPECT_EQ(edits, (std::vector<E>{{&abonent, R(Role::AbonentInGain)},
                                   {&abonent, R(Role::AbonentInGain)},
                                   {&end, R(Role::IcomSelfRole)},
                                   {group, R(Role::AbonentInGain)}}));
}

TEST_F(ConnectionsTree, ChangesAnnounced) {
  const auto records = test::FixtureConnections();
  // Each change is bracketed: begin while the source is still unchanged, then the change, then
  // end.
  model->OnBeginInsertConnection(0);
  source.InsertConnection(0, test::FakeIcomConnSource::MakeConnection(records[2]));
  model->OnEndInsertRows();
  model->OnBeginInsertAbonents(*group, 0, 0);  // nothing
  // The row is worked out before pop_back, while the last member still counts.
  model->OnBeginRemoveAbonent(*group, static_cast<int>(group->members.size()) - 1);
  group->members.pop_back();
  model->OnEndRemoveRows();
  model->OnBeginRemoveConnection(0);
  source.RemoveConnection(0);
  model->OnEndRemoveRows();
  // The insert at row 0 pushed the group from row 1 to row 2, hence "/2". The size read here is
  // already one smaller, so it equals the removed row: with three members, row 2 goes and the size
  // is 2.
  EXPECT_EQ(log->Take(),
            (QStringList{"+rows / 0 0", QString("-rows /2 %1 %1").arg(group->members.size()), "-rows / 0 0"}));
  const QString role = QString::number(R(Role::IcomSelfRole));
  // The group is back in row 1. The whole row is announced, and since this role fills a column,
  // the display and edit roles are added to it.
  model->OnAbonentChanged(group->members[1], {R(Role::IcomSelfRole)});
  EXPECT_EQ(log->Take(),
            QStringList{QString("data /1/1:0-3 %1,%2,%3").arg(role).arg(Qt::DisplayRole).arg(Qt::EditRole)});
  model->OnConnectionChanged(*group, {R(Role::IcomConnectionBlocked)});  // shown in no column: the role alone
  EXPECT_EQ(log->Take(), QStringList{QString("data /1:0-3 %1").arg(R(Role::IcomConnectionBlocked))});
  model->OnBeginResetModel();
  source.Clear();
  model->OnEndResetModel();
  EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(ConnectionsTree, MembersTable) {
  IcomConnectionAbonentsTableModel table;
  // Without a source there are no columns, and the look-up answers -1.
  EXPECT_EQ(table.getColumnRole(0), -1);
  table.setSourceIcomConnectionsTreeModel(model.get());
  table.setRootIndex(model->GetIndex(*group));
  QAbstractItemModelTester tableTester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
  // Attached after the source and root are set, so the resets of the set-up are not in the log.
  test::SignalLog tableLog(table);
  EXPECT_EQ(table.rowCount(), static_cast<int>(group->members.size()));
  EXPECT_EQ(table.GetPersistentModelIndex(group->members[2]), QPersistentModelIndex(table.index(2, 0)));
  // Only the members are rows; the connection they belong to is the root and has no index of its
  // own.
  EXPECT_FALSE(table.GetPersistentModelIndex(*group).isValid());
  EXPECT_EQ(table.getColumnRole(2), R(Role::IcomSelfRole));
  EXPECT_EQ(table.getColumnRole(4), -1);
  EXPECT_EQ(table.allColumns(), model->allColumns());
  model->OnBeginRemoveAbonent(*partner, 1);  // another connection: not seen
  partner->members.pop_back();
  model->OnEndRemoveRows();
  EXPECT_TRUE(tableLog.Take().isEmpty());
  // The connection goes: no rows.
  model->OnBeginRemoveConnection(1);
  source.RemoveConnection(1);
  model->OnEndRemoveRows();
  // Losing the root is told as one reset, not as the removal of each member row.
  EXPECT_EQ(tableLog.Take(), QStringList{"reset"});
  // The tree still holds the partner connection, yet the table is empty: a lost root does not fall
  // back to showing the top level.
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_FALSE(table.rootIndex().isValid());
}

}  // namespace
