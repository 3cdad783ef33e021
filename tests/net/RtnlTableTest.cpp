// The monitor's interface table fed with hand-made rtnetlink reads: what each message reports,
// the state derivation, the dump stages and what is ignored.
#include <gtest/gtest.h>

#include <net/if.h>

#include <memory>
#include <vector>

#include "NetnsSupport.h"
#include "RtnlMessages.h"
#include "core/Environment.h"
#include "core/TestLog.h"
#include "net/RtnlTable.h"

namespace {

using Network::InterfaceState;
using test::RtnlMessages;

constexpr std::uint32_t kUpLower = IFF_UP | Network::linux_if::FLAG_LOWER_UP;

class RtnlTableTest : public ::testing::Test {
 protected:
  RtnlTableTest() {
    log->SetLogLevel(4);
    rec.Attach(notifier);
    table.SetPid(4242);
    table.SetSeq(1000);
  }

  void Feed(const RtnlMessages& m) { table.OnRead(m.Data(), m.Size()); }
  // Takes the table through both dumps with nothing in them.
  void Enumerate() {
    table.StartEnumeration();
    Feed(RtnlMessages(table.Seq(), table.Pid()).Done());
    Feed(RtnlMessages(table.Seq(), table.Pid()).Done());
    ASSERT_FALSE(table.IsEnumerating());
    rec.Clear();
  }

  test::ScopedTestLog log;
  Network::NetEventsNotifierStub notifier;
  test::MonitorRecorder rec;
  std::vector<std::uint16_t> requests;
  Network::detail::RtnlTable table{notifier, Network::PrefixedLog(Environment()->DebugLog(), L"NetMonitor: ", true),
                                   [this](std::uint16_t type) {
                                     requests.push_back(type);
                                     table.NextSeq();
                                   }};
};

TEST_F(RtnlTableTest, NewLinkReportsMtuThenStateThenAddedWithOneRecordAndARepeatReportsNothing) {
  Enumerate();
  const std::uint8_t mac[6] = {2, 0, 0, 0, 0, 7};
  Feed(RtnlMessages().EthLink(7, "eth7", kUpLower, 1500, 6).Attr(IFLA_ADDRESS, mac, 6));
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"mtu eth7 0>1500", "state eth7 Undefined>Running", "added eth7"}));
  const auto records = rec.Records();
  EXPECT_EQ(records[0], records[1]);
  EXPECT_EQ(records[1], records[2]);
  const auto iface = table.Find("eth7");
  ASSERT_EQ(iface, records[0]);
  EXPECT_EQ(iface->index, 7);
  EXPECT_EQ(iface->type, Network::InterfaceTypeEthernet);
  EXPECT_EQ(iface->flags, kUpLower);
  EXPECT_EQ(iface->ethernetAddress, Network::ethernet::Address(mac));
  EXPECT_TRUE(log->Contains(L"NetMonitor: adding interface eth7"));

  rec.Clear();
  Feed(RtnlMessages().EthLink(7, "eth7", kUpLower, 1500, 6));
  EXPECT_TRUE(rec.Texts().empty());
  // Renamed: same entry, nothing reported.
  Feed(RtnlMessages().EthLink(7, "lan0", kUpLower, 1500, 6));
  EXPECT_TRUE(rec.Texts().empty());
  EXPECT_EQ(table.Find("lan0"), iface);
  EXPECT_EQ(table.List().size(), 1u);

  Feed(RtnlMessages().Link(RTM_DELLINK, 7, 1, 0));
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"removed lan0"}));
  EXPECT_TRUE(table.List().empty());
}

TEST_F(RtnlTableTest, StateComesFromTheOperationalStateOrElseFromTheFlags) {
  Enumerate();
  using Network::linux_if::FLAG_DORMANT;
  using Network::linux_if::FLAG_LOWER_UP;
  struct Case {
    std::uint32_t flags;
    int oper;  // -1: no attribute
    const char* state;
  };
  const Case cases[] = {
      {IFF_UP | FLAG_LOWER_UP, -1, "Running"},
      {IFF_UP, -1, "NoCarrier"},
      {0, -1, "Down"},
      {IFF_UP | FLAG_LOWER_UP | FLAG_DORMANT, -1, "NoCarrier"},
      {FLAG_LOWER_UP | FLAG_DORMANT, -1, "Down"},
      {0, 5, "Dormant"},
      {kUpLower, 5, "Dormant"},
      {0, 6, "Running"},
      {kUpLower, 2, "Running"},  // down in the kernel's words, but the flags decide
      {IFF_UP, 0, "NoCarrier"},
  };
  int index = 100;
  for (const Case& c : cases) {
    ++index;
    RtnlMessages m;
    m.Link(RTM_NEWLINK, index, 772, c.flags).Name("lo" + std::to_string(index));
    if (c.oper >= 0) m.U8(IFLA_OPERSTATE, static_cast<std::uint8_t>(c.oper));
    Feed(m);
    const auto iface = table.Find("lo" + std::to_string(index));
    ASSERT_TRUE(iface) << index;
    EXPECT_EQ(test::MonitorRecorder::State(iface->state), c.state) << "flags " << c.flags << " oper " << c.oper;
    EXPECT_EQ(iface->type, Network::InterfaceTypeLoopback);
  }
  // A later change is reported with the old and the new state.
  rec.Clear();
  Feed(RtnlMessages().Link(RTM_NEWLINK, 102, 772, kUpLower).Name("lo102"));
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"state lo102 NoCarrier>Running"}));
}

TEST_F(RtnlTableTest, UnknownHardwareDeletedStrangersAndAddressesOfUnknownIndexesChangeNothing) {
  Enumerate();
  Feed(RtnlMessages().EthLink(1, "eth1", kUpLower, 1500, 6));
  rec.Clear();
  log->ClearRecords();

  Feed(RtnlMessages().Link(RTM_NEWLINK, 9, 65534, kUpLower).Name("tun0"));
  Feed(RtnlMessages().Link(RTM_DELLINK, 9, 65534, 0));
  Feed(RtnlMessages().Link(RTM_DELLINK, 55, 1, 0));
  for (int i = 0; i < 2; ++i) Feed(RtnlMessages().Addr(RTM_NEWADDR, AF_INET, 24, 0, 0, 9).Ip4(IFA_LOCAL, 10, 9, 9, 1));
  EXPECT_TRUE(rec.Texts().empty());
  ASSERT_EQ(table.List().size(), 1u);
  EXPECT_EQ(table.List()[0]->name, "eth1");
  EXPECT_TRUE(log->Contains(L"NetMonitor: unhandled interface type 65534"));
  EXPECT_EQ(log->Count(L"NetMonitor: unknown interface index 9"), 2u);
}

TEST_F(RtnlTableTest, AddressesTakeTheirFieldsFromTheRightAttributes) {
  Enumerate();
  Feed(RtnlMessages().EthLink(3, "eth3", kUpLower, 1500, 6));
  rec.Clear();

  Feed(RtnlMessages()
           .Addr(RTM_NEWADDR, AF_INET, 24, IFA_F_PERMANENT, RT_SCOPE_UNIVERSE, 3)
           .Ip4(IFA_ADDRESS, 10, 0, 0, 99)  // the peer side for IPv4: not the address
           .Ip4(IFA_LOCAL, 10, 0, 0, 1)
           .Ip4(IFA_BROADCAST, 10, 0, 0, 255)
           .U32(IFA_FLAGS, 0x280));
  Feed(RtnlMessages().Addr(RTM_NEWADDR, AF_INET, 24, 0, 0, 3).Ip4(IFA_ADDRESS, 10, 0, 0, 2));  // no IFA_LOCAL
  const std::uint8_t v6[16] = {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  Feed(RtnlMessages().Addr(RTM_NEWADDR, AF_INET6, 64, 0, RT_SCOPE_LINK, 3).Attr(IFA_ADDRESS, v6, 16));
  Feed(RtnlMessages().Addr(RTM_NEWADDR, AF_INET, 8, 0, RT_SCOPE_HOST, 3).Ip4(IFA_LOCAL, 127, 0, 0, 5));
  EXPECT_EQ(rec.Texts(),
            (std::vector<std::string>{"addr+ eth3 10.0.0.1/24", "addr+ eth3 fe80::1/64", "addr+ eth3 127.0.0.5/8"}));

  const auto iface = table.Find("eth3");
  ASSERT_EQ(iface->addresses.size(), 3u);
  const Network::NetAddress& v4 = iface->addresses.at("10.0.0.1");
  EXPECT_EQ(v4.family, Network::AddressFamilyV4);
  EXPECT_EQ(v4.scope, Network::AddressScopeGlobal);
  EXPECT_EQ(v4.getBroadcastString(), "10.0.0.255");
  EXPECT_EQ(v4.flags, 0x280u);
  EXPECT_EQ(iface->addresses.at("fe80::1").scope, Network::AddressScopeLink);
  EXPECT_EQ(iface->addresses.at("fe80::1").family, Network::AddressFamilyV6);
  EXPECT_EQ(iface->addresses.at("127.0.0.5").scope, Network::AddressScopeHost);

  rec.Clear();
  for (int i = 0; i < 2; ++i) Feed(RtnlMessages().Addr(RTM_DELADDR, AF_INET, 24, 0, 0, 3).Ip4(IFA_LOCAL, 10, 0, 0, 1));
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"addr- eth3 10.0.0.1/24"}));
  EXPECT_EQ(iface->addresses.count("10.0.0.1"), 0u);
}

TEST_F(RtnlTableTest, DumpsMoveOnlyOnTheirOwnDoneAndDropForeignReadsMeanwhile) {
  table.StartEnumeration();
  ASSERT_EQ(requests, (std::vector<std::uint16_t>{RTM_GETLINK}));
  const std::uint32_t seq = table.Seq();
  EXPECT_EQ(seq, 1001u);

  // A notification and a read headed by a stale answer are dropped whole, DONE included.
  Feed(RtnlMessages().EthLink(1, "eth1", kUpLower, 1500, 6));
  Feed(RtnlMessages(seq - 1, 4242).EthLink(2, "eth2", kUpLower, 1500, 6).Done());
  EXPECT_TRUE(rec.Texts().empty());
  EXPECT_EQ(log->Count(L"NetMonitor: seq/pid mismatch, ignoring"), 2u);
  EXPECT_TRUE(table.IsEnumerating());

  // An answer without DONE, with junk behind it, does not move on.
  Feed(RtnlMessages(seq, 4242).EthLink(3, "eth3", kUpLower, 1500, 6).Junk(7));
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(rec.Since(0, "added"), (std::vector<std::string>{"added eth3"}));

  // An interrupted link message ends the walk: the DONE behind it is not seen.
  Feed(RtnlMessages(seq, 4242).Link(RTM_NEWLINK, 4, 1, 0, NLM_F_DUMP_INTR).Name("eth4").Done());
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_FALSE(table.Find("eth4"));

  // An interrupted DONE still moves on: the address dump is requested.
  Feed(RtnlMessages(seq, 4242).Done(NLM_F_MULTI | NLM_F_DUMP_INTR));
  EXPECT_EQ(log->Count(L"NetMonitor: Netlink dump was interrupted"), 2u);
  ASSERT_EQ(requests, (std::vector<std::uint16_t>{RTM_GETLINK, RTM_GETADDR}));
  EXPECT_TRUE(table.IsEnumerating());

  Feed(RtnlMessages(table.Seq(), 4242)
           .Addr(RTM_NEWADDR, AF_INET, 16, 0, 0, 3)
           .Ip4(IFA_LOCAL, 172, 16, 0, 1)
           .Error(0)
           .Done());
  EXPECT_FALSE(table.IsEnumerating());
  EXPECT_EQ(rec.Since(0, "addr+"), (std::vector<std::string>{"addr+ eth3 172.16.0.1/16"}));
  EXPECT_EQ(rec.Texts().back(), "completed");
  EXPECT_TRUE(log->Contains(L"NetMonitor: ACK received"));

  // Monitoring: notifications count, a further DONE changes nothing.
  rec.Clear();
  Feed(RtnlMessages().Link(RTM_DELLINK, 3, 1, 0).Done());
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"removed eth3"}));
  EXPECT_EQ(requests.size(), 2u);
}

TEST_F(RtnlTableTest, MalformedLengthsEndTheWalkOrTheAttributes) {
  Enumerate();
  // An attribute longer than its message ends the attributes; what came before it counts.
  RtnlMessages bad;
  bad.Link(RTM_NEWLINK, 5, 1, kUpLower).Name("eth5").U32(IFLA_MTU, 9000);
  const std::uint16_t tooLong = 200;
  bad.Attr(IFLA_OPERSTATE, &tooLong, 2);
  std::vector<std::uint8_t> bytes(bad.Data(), bad.Data() + bad.Size());
  std::memcpy(&bytes[bytes.size() - 8], &tooLong, 2);  // rta_len of the last attribute
  table.OnRead(bytes.data(), bytes.size());
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"mtu eth5 0>9000", "state eth5 Undefined>Running", "added eth5"}));

  // A header claiming more than the read holds ends the walk; fewer than 16 bytes are no header.
  rec.Clear();
  RtnlMessages two;
  two.EthLink(6, "eth6", kUpLower, 1500, 6);
  const std::vector<std::uint8_t> cut(two.Data(), two.Data() + two.Size() - 4);
  table.OnRead(cut.data(), cut.size());
  table.OnRead(cut.data(), 15);
  // A link message too short for its body is ignored.
  RtnlMessages shortBody;
  shortBody.Done();
  std::vector<std::uint8_t> fake(shortBody.Data(), shortBody.Data() + shortBody.Size());
  const std::uint16_t newLink = RTM_NEWLINK;
  std::memcpy(&fake[4], &newLink, 2);
  table.OnRead(fake.data(), fake.size());
  EXPECT_TRUE(rec.Texts().empty());
  EXPECT_EQ(table.List().size(), 1u);
}

}  // namespace
