// The device tree over hand-made entries: its shape with and without the abonent level, the
// addressing of slots, nodes and slots in connection, roles and columns, the per-cell change
// signals, the announcements of the data manager's changes, and handles that QML hands back.
// Every model runs under the fatal model tester.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPropertyNotifier>
#include <QSignalSpy>
#include <memory>

#include "DeviceTreeFixture.h"

namespace {

using namespace test;

TEST_F(DeviceTree, ShapeSkipsTheAbonentLevelOfSingleAbonentDevices) {
  EXPECT_EQ(model->rowCount(), 2);
  const QModelIndex multiRow = model->index(0, 0);
  const QModelIndex singleRow = model->index(1, 0);
  EXPECT_EQ(model->rowCount(multiRow), static_cast<int>(multi->abonents.size()));
  EXPECT_EQ(model->rowCount(singleRow), static_cast<int>(single->abonents.front().GetSlotsCount()));
  // The single abonent's row is its device's row; its slots hang under the device.
  EXPECT_EQ(model->GetIndex(single->abonents.front()), singleRow);
  if (!single->abonents.front().channelSlots.empty()) {
    EXPECT_EQ(model->GetIndex(single->abonents.front().channelSlots.front()).parent(), singleRow);
  }
  EXPECT_EQ(model->GetIndex(Abonent(1)).parent(), multiRow);
  EXPECT_EQ(model->GetIndex(Abonent(1)).row(), 1);
  EXPECT_EQ(model->getDevicePersistentModelIndex(single->device.deviceId), QPersistentModelIndex(singleRow));
  EXPECT_EQ(model->GetAbonentModelIndexById(single->abonents.front().abonent.id), singleRow);
  EXPECT_FALSE(model->getDevicePersistentModelIndex("no-such-device").isValid());
  EXPECT_FALSE(model->GetAbonentPersistentModelIndexById("no-such-abonent").isValid());
  // Children hang under the first column only.
  EXPECT_EQ(model->rowCount(model->index(0, 1)), 0);
  EXPECT_FALSE(model->index(0, 0, model->index(0, 1)).isValid());
}

TEST_F(DeviceTree, SingleAbonentDeviceWithoutItsAbonentHasNoChildren) {
  auto lone = test::FakeDeviceSource::MakeDevice(FirstDevice(true), false);
  model->OnBeginInsertDevice(2);
  DeviceEntry& device = source.AppendDevice(std::move(lone));
  model->OnEndInsertRows();
  const QModelIndex row = model->index(2, 0);
  ASSERT_TRUE(row.isValid());
  EXPECT_EQ(model->rowCount(row), 0);
  EXPECT_FALSE(model->index(0, 0, row).isValid());
  // Its cells read the device itself; nothing reads a missing abonent.
  EXPECT_TRUE(model->data(row, Qt::DisplayRole).isValid());
  // The abonent arrives with the data manager's insert.
  model->OnBeginInsertAbonents(device, 0, 1);
  device.abonents.emplace_back(device, FirstDevice(true).Abonents.front(), 0);
  model->OnEndInsertRows();
  EXPECT_EQ(model->rowCount(row), static_cast<int>(device.abonents.front().GetSlotsCount()));
}

TEST_F(DeviceTree, SlotRowsPutFreeSlotsFirst) {
  AbonentEntry& abonent = Abonent(0);
  ASSERT_GE(abonent.channelSlots.size(), 1u);
  AddFreeSlots(abonent, 2);
  const int channels = static_cast<int>(abonent.channelSlots.size());
  EXPECT_EQ(log->Take(), (QStringList{"+rows /0/0 0 0", "+rows /0/0 1 1"}));
  EXPECT_EQ(model->rowCount(model->GetIndex(abonent)), 2 + channels);
  EXPECT_EQ(model->GetIndex(abonent.channelSlots[0]).row(), 2);
  EXPECT_EQ(model->GetIndex(abonent.freeSlots[1]).row(), 1);
  EXPECT_EQ(DevAboSlotTreeModel::GetSlotRow(abonent.channelSlots[0]), 2);
  EXPECT_EQ(model->index(2, 0, model->GetIndex(abonent)).internalPointer(),
            static_cast<void*>(static_cast<EntryBase*>(&abonent.channelSlots[0])));
  EXPECT_FALSE(model->index(2 + channels, 0, model->GetIndex(abonent)).isValid());
  // Channel slots are announced after the free ones.
  model->OnBeginInsertChannelSlots(abonent, channels, channels);
  abonent.channelSlots.emplace_back(abonent, SlotType::Channel, static_cast<std::uint64_t>(channels));
  model->OnEndInsertRows();
  EXPECT_EQ(log->Take(), QStringList{QString("+rows /0/0 %1 %1").arg(2 + channels)});
  model->OnBeginRemoveSlot(abonent.freeSlots.back());
  abonent.freeSlots.pop_back();
  model->OnEndRemoveRows();
  EXPECT_EQ(log->Take(), QStringList{"-rows /0/0 1 1"});
}

TEST_F(DeviceTree, DevicesAndAbonentsInsertedAndRemoved) {
  model->OnBeginInsertDevice(0);
  source.InsertDevice(0, test::FakeDeviceSource::MakeDevice(FirstDevice(false)));
  model->OnEndInsertRows();
  EXPECT_EQ(model->GetIndex(*multi).row(), 1);
  model->OnBeginInsertAbonents(*multi, 0, 0);  // nothing to announce
  model->OnBeginRemoveAbonent(*multi, 1);
  multi->abonents.erase(multi->abonents.begin() + 1);
  model->OnEndRemoveRows();
  model->OnBeginRemoveDevice(0);
  source.RemoveDevice(0);
  model->OnEndRemoveRows();
  EXPECT_EQ(log->Take(), (QStringList{"+rows / 0 0", "-rows /1 1 1", "-rows / 0 0"}));
  model->OnBeginResetModel();
  source.Clear();
  model->OnEndResetModel();
  EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(DeviceTree, SlotsInConnectionOfACollapsedSlot) {
  SlotEntry& slot = FirstChannelSlot();
  ASSERT_TRUE(slot.collapsed);
  const QString s = test::SignalLog::Path(SlotIndex(slot));
  SlotIoNodeEntry& in = slot.GetIoNode(U::IntercomIoMode::In);
  SlotIoNodeEntry& out = slot.GetIoNode(U::IntercomIoMode::Out);
  SlotIoNodeEntry& io = slot.GetIoNode(U::IntercomIoMode::Io);

  // The first connection is shown by the slot row itself, the second opens the slot.
  EXPECT_TRUE(Append(in));
  EXPECT_EQ(model->rowCount(SlotIndex(slot)), 0);
  EXPECT_TRUE(Append(in));
  EXPECT_FALSE(Append(in));
  EXPECT_EQ(log->Take(), (QStringList{"+rows " + s + " 0 1", "+rows " + s + " 2 2"}));
  EXPECT_EQ(model->parent(model->index(2, 0, SlotIndex(slot))), SlotIndex(slot));

  // A second node in use: the slot's rows give way to the two nodes.
  EXPECT_TRUE(Append(out));
  EXPECT_EQ(log->Take(), (QStringList{"-rows " + s + " 0 2", "+rows " + s + " 0 1"}));
  EXPECT_EQ(model->rowCount(SlotIndex(slot)), 2);
  EXPECT_EQ(model->GetIndex(in).row(), 0);
  EXPECT_EQ(model->rowCount(model->GetIndex(in)), 3);
  EXPECT_EQ(model->rowCount(model->GetIndex(out)), 0);  // one connection: the node shows it
  EXPECT_EQ(model->GetIndex(out.slotsInConnection.front()), model->GetIndex(out));

  // In and Out in use: Io's first connection takes row 2.
  EXPECT_FALSE(Append(io));
  EXPECT_EQ(log->Take(), QStringList{"+rows " + s + " 2 2"});

  // And back: Io's node row goes, then Out's, and In's connections are shown again.
  EXPECT_TRUE(RemoveLast(io));
  EXPECT_EQ(log->Take(), QStringList{"-rows " + s + " 2 2"});
  EXPECT_FALSE(RemoveLast(out));
  EXPECT_EQ(log->Take(), (QStringList{"-rows " + s + " 0 1", "+rows " + s + " 0 2"}));
  EXPECT_FALSE(RemoveLast(in));
  EXPECT_TRUE(RemoveLast(in));
  EXPECT_EQ(log->Take(), (QStringList{"-rows " + s + " 2 2", "-rows " + s + " 0 1"}));
  EXPECT_TRUE(RemoveLast(in));
  EXPECT_TRUE(log->Take().isEmpty());
}

TEST_F(DeviceTree, SlotsInConnectionOfAnOpenSlotAndItsCollapseAndExpand) {
  SlotEntry& slot = FirstChannelSlot();
  model->OnBeginResetSlotChildren(slot);
  slot.collapsed = false;
  model->OnEndResetSlotChildren(slot);
  const QString s = test::SignalLog::Path(SlotIndex(slot));
  EXPECT_EQ(log->Take(), QStringList{"+rows " + s + " 0 2"});
  SlotIoNodeEntry& out = slot.GetIoNode(U::IntercomIoMode::Out);
  const QString n = test::SignalLog::Path(model->GetIndex(out));
  EXPECT_EQ(n, s + "/1");
  EXPECT_TRUE(Append(out));
  EXPECT_TRUE(Append(out));
  EXPECT_FALSE(Append(out));
  EXPECT_EQ(log->Take(), (QStringList{"+rows " + n + " 0 1", "+rows " + n + " 2 2"}));
  // Collapsing withdraws the three nodes and shows the sole node's connections instead.
  model->OnBeginResetSlotChildren(slot);
  slot.collapsed = true;
  model->OnEndResetSlotChildren(slot);
  EXPECT_EQ(log->Take(), (QStringList{"-rows " + s + " 0 2", "+rows " + s + " 0 2"}));
  EXPECT_EQ(model->index(1, 0, SlotIndex(slot)).internalPointer(),
            static_cast<void*>(static_cast<EntryBase*>(&out.slotsInConnection[1])));
  model->OnEndResetSlotChildren(slot);  // without its begin: nothing
  EXPECT_TRUE(log->Take().isEmpty());
}

TEST_F(DeviceTree, AbonentChildrenRebuilt) {
  AbonentEntry& abonent = Abonent(0);
  const int rows = static_cast<int>(abonent.GetSlotsCount());
  ASSERT_GT(rows, 0);
  const QPersistentModelIndex kept(model->index(0, 0, model->GetIndex(abonent)));
  model->ResetAbonentChildren(abonent);
  EXPECT_EQ(log->Take(),
            (QStringList{QString("-rows /0/0 0 %1").arg(rows - 1), QString("+rows /0/0 0 %1").arg(rows - 1)}));
  EXPECT_FALSE(kept.isValid());
  EXPECT_EQ(model->rowCount(model->GetIndex(abonent)), rows);
}

TEST_F(DeviceTree, RolesOfEveryRowKind) {
  const QModelIndex multiRow = model->index(0, 0);
  const QModelIndex singleRow = model->index(1, 0);
  const QModelIndex abonentRow = model->index(0, 0, multiRow);
  // Display and Edit read the column's role; the single abonent's row reads the abonent first.
  EXPECT_EQ(model->data(multiRow.siblingAtColumn(1)), multi->Data(Role::DeviceTitle, 0, true));
  EXPECT_EQ(model->data(abonentRow.siblingAtColumn(2)), Abonent(0).Data(Role::AbonentTitle, 0, true));
  EXPECT_EQ(model->data(singleRow.siblingAtColumn(2)), single->abonents.front().Data(Role::AbonentTitle, 1, true));
  EXPECT_EQ(model->data(singleRow.siblingAtColumn(1)), single->abonents.front().Data(Role::DeviceTitle, 1, true));
  // A cell without a value: empty text for Display, nothing for Edit.
  EXPECT_EQ(model->data(multiRow.siblingAtColumn(2), Qt::DisplayRole), QVariant(QString()));
  EXPECT_FALSE(model->data(multiRow.siblingAtColumn(2), Qt::EditRole).isValid());
  // Own roles.
  EXPECT_EQ(model->data(abonentRow, R(Role::EntryPtr)).toULongLong(), Abonent(0).Handle());
  EXPECT_EQ(model->data(multiRow, R(Role::IcomPartnerEntryPtr)).toULongLong(), 0u);
  EXPECT_EQ(model->data(multiRow.siblingAtColumn(3), R(Role::VisualType)).toInt(), 2);
  EXPECT_EQ(model->data(multiRow.siblingAtColumn(0), R(Role::VisualType)).toInt(), 0);
  EXPECT_EQ(DevAboSlotTreeModel::GetVisibleRoleValue(R(Role::DeviceConnectionStateB1)), 1);
  EXPECT_EQ(DevAboSlotTreeModel::GetVisibleRoleValue(R(Role::RtpState)), 11);
  // Editable: device title on a device row, abonent title on an abonent row, nothing else.
  EXPECT_TRUE(model->data(multiRow.siblingAtColumn(1), R(Role::Editable)).toBool());
  EXPECT_TRUE(model->flags(abonentRow.siblingAtColumn(2)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model->flags(abonentRow.siblingAtColumn(1)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model->flags(singleRow.siblingAtColumn(2)) & Qt::ItemIsEditable);
  // Names: the fixed three, VisualType and the roles given.
  const auto names = model->roleNames();
  EXPECT_EQ(names.value(Qt::DisplayRole), "display");
  EXPECT_EQ(names.value(Qt::DecorationRole), "decoration");
  EXPECT_EQ(names.value(R(Role::VisualType)), RoleToStr(R(Role::VisualType)).toLocal8Bit());
  EXPECT_EQ(names.value(R(Role::EntryPtr)), RoleToStr(R(Role::EntryPtr)).toLocal8Bit());
  EXPECT_FALSE(names.contains(R(Role::DeviceId)));
}

TEST_F(DeviceTree, CustomAttributeColumnsFallBackFromAbonentToDevice) {
  model->OnBeginResetModel();
  source.attributes.Add("rack", 0, true, true);
  source.attributes.Add("room", 1, false, true);
  multi->customAttributeValues = {"R12"};
  Abonent(0).customAttributeValues = {"", "A1"};
  Abonent(1).customAttributeValues = {"Own"};
  single->customAttributeValues = {"R7"};
  single->abonents.front().customAttributeValues = {"", "B2"};
  model->OnEndResetModel();
  model->SetColumnHeaders({{kCustom0, "Rack", "R"}, {kCustom0 + 1, "Room", "Ro"}, {kCustom0 + 5, "Gone", "G"}});
  const QModelIndex device = model->index(0, 0);
  struct Case {
    QModelIndex index;
    int column;
    QString text;
  } cases[] = {
      {device, 0, "R12"},                   // the device's own value
      {device, 1, ""},                      // not a device attribute
      {model->index(0, 0, device), 0, ""},  // an abonent row's cell reads the abonent only
      {model->index(1, 0), 0, "R7"},        // the single abonent's row: empty, so the device's
      {model->index(1, 0), 1, "B2"},
      {model->index(0, 0, device), 1, "A1"},
      {model->index(1, 0, device), 0, "Own"},
      {model->index(1, 0, device), 1, ""},  // no value at that position
      {device, 2, ""},                      // no such attribute
  };
  for (const auto& c : cases)
    EXPECT_EQ(model->data(c.index.siblingAtColumn(c.column)).toString(), c.text)
        << test::SignalLog::Path(c.index).toStdString() << " column " << c.column;
  // Beyond the cells, an abonent's own role falls back without a bound.
  EXPECT_EQ(model->data(model->index(0, 0, device), kCustom0).toString(), "R12");
  // The column rules read the custom attributes too.
  EXPECT_TRUE(model->roleIsUsedInDevicesTable(kCustom0));
  EXPECT_FALSE(model->roleIsUsedInDevicesTable(kCustom0 + 1));
  EXPECT_TRUE(model->roleIsUsedInAbonentsTable(kCustom0 + 1));
  EXPECT_TRUE(model->sortingEnabledForRole(kCustom0 + 5));
}

TEST_F(DeviceTree, ColumnsAndTheirBindableDescriptions) {
  EXPECT_EQ(model->columnCount(), 4);
  EXPECT_EQ(model->getColumnRole(1), R(Role::DeviceTitle));
  EXPECT_EQ(model->getColumnRole(-1), -1);
  EXPECT_EQ(model->getColumnRole(4), -1);
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toMap(),
            (QVariantMap{{"text", "Device"}, {"shortText", "D"}, {"value", R(Role::DeviceTitle)}}));
  EXPECT_FALSE(model->headerData(4, Qt::Horizontal).isValid());
  EXPECT_FALSE(model->headerData(1, Qt::Vertical).isValid());

  const QVariantMap first = model->allColumns().front().toMap();
  EXPECT_EQ(first.value("name"), "Name");
  EXPECT_EQ(first.value("role"), R(Role::TreeTitleOrId));
  EXPECT_EQ(first.value("usedInDevAboSlotTree"), true);
  EXPECT_EQ(first.value("usedInDevicesTable"), true);
  EXPECT_EQ(first.value("usedInAbonentsTable"), true);
  EXPECT_EQ(first.value("sortingEnabled"), true);
  const QVariantMap abonentTitle = model->allColumns()[2].toMap();
  EXPECT_EQ(abonentTitle.value("usedInDevAboSlotTree"), false);
  EXPECT_EQ(abonentTitle.value("usedInDevicesTable"), false);

  int notified = 0;
  QPropertyNotifier notifier = model->GetAllColumnsProperty()->addNotifier([&] { ++notified; });
  model->SetColumnHeaders(model->GetColumnHeaders());  // the same columns: no change
  EXPECT_EQ(notified, 0);
  model->SetColumnHeaders({{R(Role::DeviceId), "Id", "I"}});
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(model->allColumns().size(), 1);
  EXPECT_EQ(model->property("allColumns").toList(), model->allColumns());
}

TEST_F(DeviceTree, ColumnsSetInsideAnOpenResetJoinItAndDescribeTheCurrentAttributes) {
  QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
  model->OnBeginResetModel();
  // The attributes the columns name arrive within the reset, as the data manager installs them.
  source.attributes.Add("rack", 0, true, false);
  model->SetColumnHeaders({{R(Role::TreeTitleOrId), "Name", "N"}, {kCustom0, "rack", "rack"}});
  model->SetRoles({Role::TreeTitleOrId, Role::EntryPtr});
  model->OnEndResetModel();
  EXPECT_EQ(resets.count(), 1);
  ASSERT_EQ(model->columnCount(), 2);
  const QVariantMap custom = model->allColumns()[1].toMap();
  EXPECT_EQ(custom.value("usedInDevicesTable"), true);
  EXPECT_EQ(custom.value("usedInAbonentsTable"), false);
}

TEST_F(DeviceTree, EditsGoThroughTheCallback) {
  const QModelIndex title = model->index(0, 1);
  EXPECT_FALSE(model->setData(title, "New"));  // no callback yet
  std::vector<std::tuple<const EntryBase*, QVariant, int>> edits;
  model->SetEditCallback([&](const EntryBase& entry, const QVariant& value, int role) {
    edits.emplace_back(&entry, value, role);
    return role == R(Role::DeviceTitle) ? 7 : -1;  // only the title edit goes out
  });
  EXPECT_TRUE(model->setData(title, "New"));
  // Nothing sent is not a success.
  EXPECT_FALSE(model->setData(model->index(0, 0, model->index(0, 0)), 3, R(Role::AbonentInGain)));
  EXPECT_FALSE(model->setData(QModelIndex(), 1));
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(std::get<0>(edits[0]), multi);
  EXPECT_EQ(std::get<1>(edits[0]), QVariant("New"));
  EXPECT_EQ(std::get<2>(edits[0]), R(Role::DeviceTitle));
  EXPECT_EQ(std::get<0>(edits[1]), &Abonent(0));
  EXPECT_EQ(std::get<2>(edits[1]), R(Role::AbonentInGain));
}

TEST_F(DeviceTree, CellChangesGiveOneSignalPerColumnAtTheRightRow) {
  const QString d = QString::number(R(Role::DeviceTitle));
  const QString a = QString::number(R(Role::AbonentTitle));
  const QString titles = QString(",%1,%2").arg(Qt::DisplayRole).arg(Qt::EditRole);
  QSignalSpy changed(model.get(), &DevAboSlotTreeModel::deviceChanged);
  model->OnDeviceChanged(*multi, {R(Role::DeviceTitle)});
  EXPECT_EQ(log->Take(), QStringList{"data /0:0-3 " + d + titles});
  // The single abonent refreshes its device's row and tells of the device.
  model->OnAbonentChanged(single->abonents.front(), {R(Role::AbonentTitle)});
  EXPECT_EQ(log->Take(), QStringList{"data /1:0-3 " + a + titles});
  EXPECT_EQ(changed.count(), 2);
  model->OnAbonentChanged(Abonent(1), {R(Role::AbonentTitle)});
  EXPECT_EQ(log->Take(), QStringList{"data /0/1:0-3 " + a + titles});

  // A sole node refreshes its slot's row; a hidden empty node refreshes nothing.
  SlotEntry& slot = FirstChannelSlot();
  const QString s = test::SignalLog::Path(SlotIndex(slot));
  SlotIoNodeEntry& in = slot.GetIoNode(U::IntercomIoMode::In);
  Append(in);
  log->Take();
  model->OnSlotIoNodeChanged(in, {R(Role::SlotName)});
  EXPECT_EQ(log->Take(), QStringList{"data " + s + ":0-3 " + QString::number(R(Role::SlotName))});
  model->OnSlotIoNodeChanged(slot.GetIoNode(U::IntercomIoMode::Out), {R(Role::SlotName)});
  EXPECT_TRUE(log->Take().isEmpty());
  // A slot in connection shown by its slot: the title goes to the slot row, then the roles.
  model->OnSlotInConnectionChanged(in.slotsInConnection.front(), {R(Role::TreeTitleOrId)});
  const QStringList lines = log->Take();
  ASSERT_FALSE(lines.isEmpty());
  for (const QString& line : lines) EXPECT_TRUE(line.startsWith("data " + s + ":")) << line.toStdString();
}

TEST_F(DeviceTree, HandlesFromQmlResolveAmongLiveEntriesOnly) {
  EXPECT_EQ(model->getPersistentModelIndex(Abonent(1).Handle()), QPersistentModelIndex(model->GetIndex(Abonent(1))));
  EXPECT_FALSE(model->getPersistentModelIndex(0).isValid());
  EXPECT_FALSE(model->getPersistentModelIndex(Abonent(1).Handle() + 8).isValid());  // forged: near a live handle
  EXPECT_FALSE(model->getPersistentModelIndex(0x10).isValid());
  // A device that is gone: its handle names nothing.
  const quint64 stale = single->Handle();
  model->OnBeginRemoveDevice(1);
  source.RemoveDevice(1);
  model->OnEndRemoveRows();
  EXPECT_FALSE(model->getPersistentModelIndex(stale).isValid());
  // Entries of kinds outside this tree have no row.
  EXPECT_FALSE(model->GetPersistentModelIndex(Member()).isValid());
}

TEST_F(DeviceTree, BadInputGivesInvalidAnswersAndNoSignal) {
  EXPECT_FALSE(model->index(-1, 0).isValid());
  EXPECT_FALSE(model->index(0, -1).isValid());
  EXPECT_FALSE(model->index(0, 4).isValid());
  EXPECT_FALSE(model->index(2, 0).isValid());
  EXPECT_FALSE(model->index(99, 0, model->index(0, 0)).isValid());
  EXPECT_FALSE(model->data(QModelIndex()).isValid());
  EXPECT_FALSE(model->parent(QModelIndex()).isValid());
  EXPECT_FALSE(model->parent(model->index(0, 0)).isValid());
  // Notifications outside their pair are ignored (and logged once).
  expectedIgnored = 3;
  model->OnEndInsertRows();
  model->OnEndRemoveRows();
  model->OnEndResetModel();
  EXPECT_TRUE(log->Take().isEmpty());
  // A begin inside an open pair is refused; the open one still ends.
  model->OnBeginInsertDevice(2);
  ++expectedIgnored;
  model->OnBeginRemoveDevice(0);
  source.AppendDevice(test::FakeDeviceSource::MakeDevice(FirstDevice(false)));
  model->OnEndInsertRows();
  EXPECT_EQ(log->Take(), QStringList{"+rows / 2 2"});
}

}  // namespace
