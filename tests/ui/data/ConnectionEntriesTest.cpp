// Connections over the REST fixture: the record with its role mutes (an absent pair off at 0),
// the copy back, partner look-ups, the member change that refuses an index outside the list, and
// the slot-in-connection cell that empties whichever side dies first.
#include <gtest/gtest.h>

#include <memory>

#include "ui/data/EntryBuilders.h"

namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;
using Rest = RestApi::TolIntercomConnection;

using test::FixtureConnections;
using test::MakeConnection;

// Reads the first fixture connection into a record, writes it back to REST form and reads that
// again.
TEST(ConnectionRecords, ReadWithRoleMutesAndCopiedBack) {
  const auto connections = FixtureConnections();
  ASSERT_FALSE(connections.empty());
  const IcomConnection record(connections.front());
  EXPECT_EQ(record.id, "conn-0001");
  EXPECT_EQ(record.config.name, "Director - Studio");
  EXPECT_EQ(record.config.description, "Main talkback");
  EXPECT_EQ(record.connectionType, U::IntercomConnectionType::PartnerConnection);
  EXPECT_TRUE(record.config.autoMuteEnabled);
  ASSERT_EQ(record.config.sipNumbers.size(), 2u);

  using C = IcomConnectionConfig;
  struct Case {
    C::MuteRole role;
    bool enabled;
    int level;
  };
  const Case mutes[] = {
      {C::Master, true, -20}, {C::Program, false, -6}, {C::Igs, false, 0}, {C::Th, false, 0},  // last two absent
  };
  for (const auto& c : mutes) {
    EXPECT_EQ(record.config.roleMutes[c.role].enabled, c.enabled) << c.role;
    EXPECT_EQ(record.config.roleMutes[c.role].levelDb, c.level) << c.role;
  }

  Rest back;
  // The pairs missing from the input come back as explicit false and 0, so the REST form is fuller
  // than the one read.
  record.copyTo(back);
  EXPECT_EQ(back.Id, L"conn-0001");
  EXPECT_EQ(back.EnableMasterRoleMute, std::optional<bool>(true));
  EXPECT_EQ(back.MasterRoleMuteValueDb, std::optional<std::int32_t>(-20));
  EXPECT_EQ(back.EnableIgsRoleMute, std::optional<bool>(false));  // defined, never left out
  EXPECT_EQ(back.IgsRoleMuteValueDb, std::optional<std::int32_t>(0));
  // The written form differs from the input, so the round trip is judged by the configuration read
  // from it.
  EXPECT_TRUE(IcomConnection(back).config == record.config);
}

TEST(ConnectionEntries, PartnersAndMemberChange) {
  test::App();
  const auto connections = FixtureConnections();
  auto connection = MakeConnection(connections.front());
  ASSERT_EQ(connection->members.size(), 2u);
  // References into the connection's own list, valid only while the connection lives and the list
  // is not resized.
  IcomAbonentEntry& master = connection->members[0];
  IcomAbonentEntry& other = connection->members[1];
  EXPECT_EQ(master.GetPartnerEntry(), &other);
  EXPECT_EQ(other.GetPartnerEntry(), &master);
  EXPECT_EQ(master.GetOppositeId(), "kp416s-02.01");
  // The tree id joins the connection's id and the member's with a dot, and Role::Id returns this
  // joined form.
  EXPECT_EQ(master.treeId, "conn-0001.kp412-01.03");
  EXPECT_EQ(master.GetAbonentEntry(), nullptr);  // not linked to a key yet
  EXPECT_EQ(master.Data(Role::Id, 0, false).toString(), "conn-0001.kp412-01.03");

  Rest change;
  // Fills change with the connection's id and both members, then returns a pointer to this
  // member's place in it. The pointer goes into change.Abonents, so resizing that list would leave
  // it dangling.
  Rest::AbonentInfo* record = other.PrepareRestAbonentChange(change, true);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(change.Id, L"conn-0001");
  ASSERT_EQ(change.Abonents.size(), 2u);
  EXPECT_EQ(record, &change.Abonents[1]);

  // The list has two members, so 5 lies past its end and the call has to return null.
  other.index = 5;  // out of step with the list: nothing to change rather than another member
  Rest refused;
  EXPECT_EQ(other.PrepareRestAbonentChange(refused, false), nullptr);
}

TEST(ConnectionEntries, SlotInConnectionCellEmptiesWhicheverSideDiesFirst) {
  test::App();
  const auto connections = FixtureConnections();
  const auto devices = test::FixtureDevices();
  // The abonent is built with a reference to its device, so the device is made on the heap, where
  // its address stays the same when the pointer is returned.
  auto makeDevice = [&] {
    const RestApi::Device& rest = test::FixtureDevice(devices, L"KP408-7");
    auto device = std::make_unique<DeviceEntry>(rest, 0);
    device->abonents.emplace_back(*device, rest.Abonents.front(), 0);
    return device;
  };
  auto link = [](DeviceEntry& device, IcomAbonentEntry& member) -> SlotInConnectionEntry& {
    return test::LinkMember(device.abonents.front(), member, U::IntercomIoMode::Io);
  };
  {  // the connection first
    auto device = makeDevice();
    auto connection = MakeConnection(connections.front());
    SlotInConnectionEntry& row = link(*device, connection->members[0]);
    EXPECT_EQ(row.GetSelfInConnection(), &connection->members[0]);
    // Destroys the member while the row, reached through the device, lives on. The row has to lose
    // its pointer, or the reads below would touch freed memory.
    connection.reset();
    EXPECT_EQ(row.GetSelfInConnection(), nullptr);
    // An emptied row still answers, with a null title and false.
    EXPECT_TRUE(row.GetTitle().isNull());
    EXPECT_FALSE(row.Data(Role::IcomSelfUsedInAutomation, 0, false).toBool());
  }
  {  // the device first
    auto device = makeDevice();
    auto connection = MakeConnection(connections.front());
    link(*device, connection->members[0]);
    // Makes sure the cell is filled first; otherwise the null check after the reset would pass
    // without a link ever having existed.
    ASSERT_NE(connection->members[0].slotCells.front().Get(), nullptr);
    device.reset();
    // The cell itself stays in the member's list and only its content goes, so code walking
    // slotCells has to expect null.
    EXPECT_EQ(connection->members[0].slotCells.front().Get(), nullptr);
    EXPECT_EQ(connection->members[0].CheckGetOnlyOneSlot(), nullptr);
  }
}

}  // namespace
