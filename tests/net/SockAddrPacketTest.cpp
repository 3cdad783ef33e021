// Socket addresses (parsing, resolution, text, order) and packet growth.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "core/TestLog.h"
#include "net/Packet.h"
#include "net/SockAddr.h"

namespace {

using Network::Packet;
using Network::SockAddr;

TEST(SockAddrTest, UnsetAddressIsTheMarkerWord) {
  SockAddr a;
  EXPECT_FALSE(a.IsSet());
  EXPECT_FALSE(a.IsAddressAndPortSet());
  EXPECT_EQ(a.ToString(), L"0.255.255.0:0");
  EXPECT_EQ(a.GetIPasBin(), 0x00FFFF00u);
}

TEST(SockAddrTest, ParsesHostAndPortTexts) {
  struct Case {
    const wchar_t* text;
    bool ok;
    const wchar_t* printed;
    bool portSet;
  };
  const Case cases[] = {
      {L"127.0.0.1:8080", true, L"127.0.0.1:8080", true}, {L"10.0.0.1:5060", true, L"10.0.0.1:5060", true},
      {L"10.0.0.1:", true, L"10.0.0.1:0", false},         {L"0.0.0.0:0", true, L"0.0.0.0:0", false},
      {L"10.0.0.1:70000", true, L"10.0.0.1:4464", true},  {L"10.0.0.1:-1", true, L"10.0.0.1:65535", true},
      {L"127.0.0.1", false, L"0.255.255.0:0", false},     {L":80", false, L"0.255.255.0:0", false},
  };
  for (const Case& c : cases) {
    SockAddr a;
    EXPECT_EQ(a.Set(c.text), c.ok) << c.text;
    EXPECT_EQ(a.ToString(), c.printed) << c.text;
    EXPECT_EQ(a.IsAddressAndPortSet(), c.portSet) << c.text;
  }
  SockAddr two(L"127.0.0.1", 8080);
  EXPECT_EQ(two, SockAddr(L"127.0.0.1:8080"));
  EXPECT_EQ(two.ToStringWithoutPort(), L"127.0.0.1");
  SockAddr any;
  EXPECT_TRUE(any.Set(L"0.0.0.0", 0));
  EXPECT_TRUE(any.IsSet());
}

TEST(SockAddrTest, UnresolvableHostLogsAndLeavesAddressUnset) {
  test::ScopedTestLog log;
  SockAddr a(L"127.0.0.1", 80);
  ASSERT_TRUE(a.IsSet());
  EXPECT_FALSE(a.Set(L"no-such-host.invalid", 80));
  EXPECT_FALSE(a.IsSet());
  EXPECT_TRUE(log->Contains(L"Can not resolve host name 'no-such-host.invalid'"));
  EXPECT_FALSE(a.Set(L"", 80));
  EXPECT_FALSE(a.Set(static_cast<const wchar_t*>(nullptr), 80));
}

TEST(SockAddrTest, EqualityIgnoresZeroBytesAndOrderReadsTheWordLittleEndian) {
  SockAddr a(L"1.2.3.4", 5), b(L"1.2.3.4", 5);
  static_cast<sockaddr_in*>(b)->sin_zero[3] = 7;
  EXPECT_EQ(a, b);
  EXPECT_NE(a, SockAddr(L"1.2.3.4", 6));

  const SockAddr low(L"2.0.0.1", 0), high(L"1.0.0.2", 0);
  EXPECT_TRUE(low < high);
  EXPECT_FALSE(high < low);
  EXPECT_TRUE(SockAddr(L"1.1.1.1", 80) < SockAddr(L"1.1.1.1", 443));
  EXPECT_FALSE(a < b);
  std::map<SockAddr, int> sorted{{high, 1}, {low, 2}};
  EXPECT_EQ(sorted.begin()->first, low);
}

TEST(PacketTest, GrowsClearsAndShrinksItsData) {
  auto p = Network::AllocateUdpPacket(1500);
  EXPECT_EQ(p->GetDataSize(), 0u);
  EXPECT_EQ(p->GetBufSize(), 1500u);
  std::memset(p->GetDataPtr(), 0xAB, 1500);
  p->SetDataSize(200);
  EXPECT_EQ(p->GetDataSize(), 200u);
  for (std::size_t i = 0; i < 200; ++i) ASSERT_EQ(p->GetDataPtr()[i], 0) << i;
  p->SetDataSize(50);
  EXPECT_EQ(p->GetBufSize(), 1500u);
  p->SetBufSize(100);
  EXPECT_EQ(p->GetBufSize(), 1500u);
  EXPECT_EQ(Network::AllocateUdpPacket(0)->GetBufSize(), 0u);
}

TEST(PacketTest, ReallocatesToTwiceTheDataOrTheRequest) {
  const char ten[] = "0123456789";
  Packet appended(10);
  appended.Append(ten, 10);
  appended.Append("abc", 3);
  EXPECT_EQ(appended.GetBufSize(), 20u);
  EXPECT_EQ(std::string(appended.GetDataPtr(), appended.GetDataSize()), "0123456789abc");

  Packet sized(10);
  sized.Append(ten, 10);
  sized.SetDataSize(50);
  EXPECT_EQ(sized.GetBufSize(), 50u);
  EXPECT_EQ(std::string(sized.GetDataPtr(), 10), "0123456789");

  appended.Append(nullptr, 5);
  appended.Append(ten, 0);
  EXPECT_EQ(appended.GetDataSize(), 13u);
}

TEST(PacketTest, PopFrontMovesTheRestAndKeepsTheBuffer) {
  Packet p(16);
  p.Append("abcdef", 6);
  p.PopFront(0);
  EXPECT_EQ(std::string(p.GetDataPtr(), p.GetDataSize()), "abcdef");
  p.PopFront(2);
  EXPECT_EQ(std::string(p.GetDataPtr(), p.GetDataSize()), "cdef");
  p.PopFront(100);
  EXPECT_EQ(p.GetDataSize(), 0u);
  EXPECT_EQ(p.GetBufSize(), 16u);
}

// Buffers come back once their last holder lets them go, and are handed out again; a packet
// still held is freed as usual after its pool has gone.
TEST(PacketPoolTest, ReusesReturnedBuffersAndOutlivesNothing) {
  auto pool = Network::PacketPool::Create(1);
  std::shared_ptr<Packet> first = pool->Take(100);
  const char* buffer = first->GetDataPtr();
  first->Append("abc", 3);
  std::shared_ptr<Packet> held = first;
  first.reset();
  std::shared_ptr<Packet> second = pool->Take(100);
  EXPECT_NE(second->GetDataPtr(), buffer);  // still held elsewhere
  held.reset();
  second.reset();
  std::shared_ptr<Packet> third = pool->Take(100);
  EXPECT_EQ(third->GetDataSize(), 0u);
  EXPECT_GE(third->GetBufSize(), 100u);
  std::shared_ptr<Packet> larger = pool->Take(third->GetBufSize() + 1);
  EXPECT_GT(larger->GetBufSize(), third->GetBufSize());
  pool.reset();
  third->Append("still usable", 12);
  EXPECT_EQ(third->GetDataSize(), 12u);
}

}  // namespace
