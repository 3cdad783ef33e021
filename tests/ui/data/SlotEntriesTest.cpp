// The device tree below an abonent: what a key slot, its nodes and the connection rows on them
// answer for each role, as a value and as a text, what they hand on to their parents while levels
// are left, what a row answers once its member is gone, and the titles and kinds of the rows of a
// trunk's proxy connection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/data/EntryBuilders.h"
#include "uicommon/UiEnumConvert.h"

namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;

struct RoleCase {
  const char* what;
  const IntercomBaseEntry* entry;
  Role role;
  int parentLevels;
  bool asText;
  QVariant expected;  // invalid: no answer
};

void ExpectAnswers(std::initializer_list<RoleCase> cases) {
  for (const RoleCase& c : cases)
    EXPECT_EQ(c.entry->Data(c.role, c.parentLevels, c.asText), c.expected)
        << c.what << " role " << RoleToStr(static_cast<int>(c.role)).toStdString() << " levels " << c.parentLevels
        << " text " << c.asText;
}

TEST(SlotEntries, RoleAnswersAndHandOnThroughTheLevels) {
  test::App();
  const auto devices = test::FixtureDevices();
  const auto connections = test::FixtureConnections();
  auto device = test::MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
  AbonentEntry& director = device->abonents.front();
  auto connection = test::MakeConnection(connections.front());
  IcomAbonentEntry& member = connection->members[0];
  SlotInConnectionEntry& row = test::LinkMember(director, member, U::IntercomIoMode::Io);
  SlotEntry& slot = *row.node->slot;
  SlotIoNodeEntry& io = slot.ioNode;
  ASSERT_TRUE(io.intercomInfo);
  io.intercomInfo->info.SetFrom(connections.front().Abonents[0]);
  const SlotIntercomInfo& info = io.intercomInfo->info;
  ASSERT_NE(info.connectionState, U::IntercomConnectionState{});  // the fixture's differs from the default
  const U::IntercomRole role = member.info.config.role;
  ASSERT_NE(role, U::IntercomRole{});
  const QVariant none;
  const QString yes = GetBoolValue(true, true, false).toString();
  ASSERT_FALSE(yes.isEmpty());

  ExpectAnswers({
      {"slot", &slot, Role::Id, 0, false, "KP408-7.01.Chan.0"},
      {"slot", &slot, Role::SlotType, 0, false, QVariant::fromValue(SlotType::Channel)},
      {"slot", &slot, Role::SlotPrefix, 0, false, slot.prefix},
      {"slot", &slot, Role::Type, 0, false, QVariant::fromValue(EntryType::Slot)},
      {"slot", &slot, Role::AbonentTitle, 0, false, none},
      {"slot", &slot, Role::AbonentTitle, 1, false, "Director"},
      {"slot", &slot, Role::DeviceId, 1, false, none},
      {"slot", &slot, Role::DeviceId, 2, false, "KP408-7"},
      {"slot", &slot, Role::AbonentEnabled, 1, false, true},
      {"slot", &slot, Role::AbonentEnabled, 1, true, yes},
      // The abonent's level and error roles are not shown on its slots, however many levels.
      {"slot", &slot, Role::VuIndicator, 5, false, none},
      {"slot", &slot, Role::WorkErrorDesc, 5, false, none},

      {"node", &io, Role::Id, 0, false, "KP408-7.01.Chan.0.Io"},
      {"node", &io, Role::Type, 0, false, QVariant::fromValue(EntryType::SlotIoNode)},
      {"node", &io, Role::SlotName, 0, false, "Director"},
      {"node", &io, Role::IcomSelfInGain, 0, false, -3.5f},
      {"node", &io, Role::IcomSelfConnectState, 0, false, QVariant::fromValue(info.connectionState)},
      {"node", &io, Role::IcomSelfConnectState, 0, true, U::EnumConvert::toString(info.connectionState)},
      {"node", &io, Role::IcomSelfOperationMode, 0, true, U::EnumConvert::toString(info.operationMode)},
      {"node", &io, Role::SlotPrefix, 0, false, none},
      {"node", &io, Role::SlotPrefix, 1, false, slot.prefix},
      {"node", &io, Role::AbonentTitle, 1, false, none},
      {"node", &io, Role::AbonentTitle, 2, false, "Director"},
      // A node without intercom state answers nothing of it.
      {"bare node", &slot.inNode, Role::IcomSelfConnectState, 0, false, none},
      {"bare node", &slot.inNode, Role::SlotName, 0, false, QString()},

      {"row", &row, Role::Id, 0, false, row.id},
      {"row", &row, Role::TreeId, 0, false, "kp416s-02.01"},
      {"row", &row, Role::IcomSelfRole, 0, false, QVariant::fromValue(role)},
      {"row", &row, Role::IcomSelfRole, 0, true, U::EnumConvert::toString(role)},
      {"row", &row, Role::IcomConnectionIsDynamic, 0, false, false},
      {"row", &row, Role::SlotName, 0, false, none},
      {"row", &row, Role::SlotName, 1, false, "Director"},
      {"row", &row, Role::AbonentId, 2, false, none},
      {"row", &row, Role::AbonentId, 3, false, "KP408-7.01"},
  });

  connection.reset();
  ExpectAnswers({
      {"orphan row", &row, Role::Id, 0, false, row.id},
      {"orphan row", &row, Role::TreeId, 0, false, none},
      {"orphan row", &row, Role::IcomSelfRole, 0, true, none},
      {"orphan row", &row, Role::IcomSelfUsedInAutomation, 0, false, false},
      {"orphan row", &row, Role::SlotName, 1, false, "Director"},  // the node's own state stays
  });
}

// A node's row under its slot for every set of nodes in use: open, the fixed In, Out, Io; collapsed,
// the nodes in use before it, also for an empty node (the row its first connection will take).
TEST(SlotEntries, NodeRowsAgreeWithTheShownNodes) {
  test::App();
  const auto devices = test::FixtureDevices();
  const auto connections = test::FixtureConnections();
  const U::IntercomIoMode modes[] = {U::IntercomIoMode::In, U::IntercomIoMode::Out, U::IntercomIoMode::Io};
  for (const bool collapsed : {true, false})
    for (unsigned used = 0; used < 8; ++used) {
      auto device = test::MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
      auto connection = test::MakeConnection(connections.front());
      AbonentEntry& director = device->abonents.front();
      for (unsigned m = 0; m < 3; ++m)
        if ((used & (1u << m)) != 0) test::LinkMember(director, connection->members[0], modes[m]);
      SlotEntry& slot = director.channelSlots.front();
      slot.collapsed = collapsed;
      unsigned long before = 0;
      for (unsigned m = 0; m < 3; ++m) {
        const SlotIoNodeEntry& node = slot.GetIoNode(modes[m]);
        const std::string what = std::string(collapsed ? "collapsed" : "open") + " in use " + std::to_string(used) +
                                 " node " + std::to_string(m);
        EXPECT_EQ(node.GetParentListIdx(), collapsed ? before : m) << what;
        if (!collapsed || node.HasSlotsInConnection()) {
          EXPECT_EQ(slot.GetIoNode(node.GetParentListIdx()), &node) << what;
          ++before;
        }
      }
      EXPECT_EQ(slot.IoNodesCount(), before);
    }
}

// A partner connection through a proxy trunk, whose far abonent the server lists under "far-desk".
const wchar_t kProxyConnection[] =
    LR"({"Id":"conn-t","ConnectionType":"PartnerConnection","CommutationType":"Voder",)"
    LR"("SubtypeData":{"Type":"Proxy","Abonents":{"far-desk":[{"Info":{"Name":"Desk","Ref":{"Id":"TRUNK-1X.01","Type":"Group"}}}]}},)"
    LR"("Abonents":[{"AbonentId":"TRUNK-1X.01","Type":"Abonent"},{"AbonentId":"KP408-7.01","Type":"Abonent"}]})";

std::unique_ptr<DeviceEntry> TrunkDevice(const wchar_t* role) {
  return test::MakeDevice(test::DeviceFromJson(
      LR"({"Id":"TRUNK-1X","Type":"Trunk","TrunkSpecific":{"OperationMode":"Proxy","Role":")" + std::wstring(role) +
      LR"("},"Abonents":[{"Id":"TRUNK-1X.01","DeviceId":"TRUNK-1X","Title":"Remote director"}]})"));
}

TEST(SlotEntries, ProxyTrunkRowsTakeTheirTitleAndKindFromTheProxyList) {
  test::App();
  const auto devices = test::FixtureDevices();
  const QString trunkOfGroup = QStringLiteral("Trunk %1").arg(U::EnumConvert::toString(U::AbonentType::Group));
  struct Case {
    const wchar_t* trunkRole;
    bool trunkSide;  // the row on the trunk's abonent, else the row on its partner's
    bool master;
    const char* title;
    QString kind;
  };
  const Case cases[] = {
      // The master trunk's row names its own proxied abonent.
      {L"Master", true, true, "far-desk", trunkOfGroup},
      // Any other row names its partner; a proxied partner is a trunk of the listed kind.
      {L"Master", false, false, "far-desk", trunkOfGroup},
      {L"Slave", true, false, "Director", U::EnumConvert::toString(U::AbonentType::Abonent)},
  };
  for (const Case& c : cases) {
    auto trunk = TrunkDevice(c.trunkRole);
    auto panel = test::MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
    auto connection = test::MakeConnection(test::ConnectionFromJson(kProxyConnection));
    ASSERT_EQ(connection->members.size(), 2u);
    AbonentEntry& trunkAbonent = trunk->abonents.front();
    SlotInConnectionEntry& trunkRow = test::LinkMember(trunkAbonent, connection->members[0], U::IntercomIoMode::Io);
    SlotInConnectionEntry& panelRow =
        test::LinkMember(panel->abonents.front(), connection->members[1], U::IntercomIoMode::Io);
    const SlotInConnectionEntry& row = c.trunkSide ? trunkRow : panelRow;
    const std::string what = text::UTF16_UTF8(c.trunkRole) + (c.trunkSide ? " trunk side" : " panel side");
    EXPECT_EQ(trunkAbonent.isMasterProxyTrunkAbonent(), std::wstring(c.trunkRole) == L"Master") << what;
    EXPECT_EQ(row.node->slot->abonent->isMasterProxyTrunkAbonent(), c.master) << what;
    EXPECT_EQ(row.GetTitleOrIdWithoutFormatting(), c.title) << what;
    EXPECT_EQ(row.Data(Role::TreeType, 0, false).toString(), c.kind) << what;
  }
}

// The abonent's walk over its keys' connection ends ends early once it has met all of them: it
// must still meet each end on any key, also after ends went and the abonent gained a free key.
TEST(SlotEntries, TheWalkOverConnectionEndsMeetsEveryEndAsEndsComeAndGo) {
  test::App();
  const auto devices = test::FixtureDevices();
  auto device = test::MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
  auto connection = test::MakeConnection(test::FixtureConnections().front());
  AbonentEntry& director = device->abonents.front();
  ASSERT_GE(director.channelSlots.size(), 2u);
  IcomAbonentEntry& member = connection->members[0];
  const auto add = [&](SlotIoNodeEntry& node) -> SlotIoNodeEntry& {
    node.slotsInConnection.emplace_back(node, node.slotsInConnection.size(), member);
    return node;
  };
  const auto met = [&] {
    std::vector<const SlotInConnectionEntry*> seen;
    director.EnumerateSlotsInConnections([&](const SlotInConnectionEntry& row) { seen.push_back(&row); });
    return seen;
  };
  const auto expected = [](std::initializer_list<const SlotIoNodeEntry*> nodes) {
    std::vector<const SlotInConnectionEntry*> rows;
    for (const SlotIoNodeEntry* node : nodes)
      for (const SlotInConnectionEntry& row : node->slotsInConnection) rows.push_back(&row);
    return rows;
  };
  EXPECT_TRUE(met().empty());
  EXPECT_FALSE(director.HasAnyConnections());

  SlotIoNodeEntry& first = add(add(director.channelSlots.front().inNode));
  SlotIoNodeEntry& last = add(director.channelSlots.back().ioNode);
  EXPECT_EQ(met(), expected({&first, &last}));
  EXPECT_TRUE(director.HasAnyConnections());

  first.slotsInConnection.erase(first.slotsInConnection.begin());
  SlotEntry& free = director.freeSlots.emplace_back(director, SlotType::Free, 0);
  SlotIoNodeEntry& onFree = add(free.outNode);
  EXPECT_EQ(met(), expected({&first, &last, &onFree}));

  for (SlotIoNodeEntry* node : {&first, &last}) node->slotsInConnection.clear();
  EXPECT_EQ(met(), expected({&onFree}));
  director.freeSlots.clear();  // the key goes with its end
  EXPECT_TRUE(met().empty());
  EXPECT_FALSE(director.HasAnyConnections());
}

}  // namespace
