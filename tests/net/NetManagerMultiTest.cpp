// The multi-reactor: its single reactors, where new sockets go, and its start, stop and end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ListenTestSupport.h"
#include "NetTestSupport.h"
#include "base/utfconv.h"
#include "core/TestLog.h"
#include "net/ITcpSock.h"
#include "net/IUdpSock.h"
#include "net/NetFactory.h"
#include "net/NetManagerMulti.h"

namespace {

using Network::INetManager;
using Network::INetManagerImpl;
using Network::NetManagerMulti;

// The cast gives null for an object that does not implement INetManagerImpl, and the callers here
// use the result without a check.
INetManagerImpl* Impl(INetManager* reactor) { return dynamic_cast<INetManagerImpl*>(reactor); }

// Adds bare sockets (load 10 each) to a reactor; they stay for the life of the maker.
class LoadMaker {
 public:
  void Add(INetManager* reactor, int count) {
    for (int i = 0; i < count; ++i) {
      // With false the socket gets no descriptor, so it adds to the count and the load but gives
      // the reactor nothing to watch.
      m_socks.push_back(std::make_shared<test::TestSock>(*Impl(reactor), false));
      Impl(reactor)->AddSocketToService(m_socks.back());
    }
  }

 private:
  // Each socket refers to its reactor, so a LoadMaker is declared after the multi-reactor and is
  // destroyed before it.
  std::vector<std::shared_ptr<test::TestSock>> m_socks;
};

TEST(NetManagerMultiTest, FactoryMakesAtLeastTwoReactorsNamedAfterTheMultiReactor) {
  struct Case {
    unsigned count;
    int reactors;
  };
  // Counts 0 and 1 are both raised to two reactors; 3 is taken as it is.
  for (const Case c : {Case{0, 2}, Case{1, 2}, Case{3, 3}}) {
    test::ScopedTestLog log;
    std::unique_ptr<Network::INetManagerMulti> multi(
        Network::NetFactory::CreateNetManagerMulti(L"Media", false, c.count, false));
    EXPECT_TRUE(log->Contains(L"NetManagerMulti \"Media\" created; logging is OFF")) << c.count;
    // The loop runs one index past the largest count, so a reactor too many fails as well: for a
    // count of 3, the names 0 to 2 must be in the log and 3 must not.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(log->Contains(L"NetManager \"Media:" + std::to_wstring(i) + L"\" created"), i < c.reactors)
          << c.count << " " << i;
    INetManager* slave = multi->GetLeastLoadedNetManager();
    ASSERT_NE(slave, nullptr);
    // No reactor has a socket yet, so all loads are equal and the first one is returned.
    EXPECT_EQ(slave->Name(), L"Media:0");
    EXPECT_EQ(Impl(slave)->GetParentMultiManager(), multi.get());
    EXPECT_FALSE(multi->IsStarted());
    EXPECT_FALSE(slave->IsStarted());
  }
  // The general factory hands a count above one over to the multi-reactor.
  std::unique_ptr<INetManager> single(Network::NetFactory::CreateNetManager(L"one", false, 1, false));
  std::unique_ptr<INetManager> multi(Network::NetFactory::CreateNetManager(L"many", false, 2, false));
  EXPECT_EQ(dynamic_cast<Network::INetManagerMulti*>(single.get()), nullptr);
  EXPECT_NE(dynamic_cast<Network::INetManagerMulti*>(multi.get()), nullptr);
}

TEST(NetManagerMultiTest, NewSocketsGoToTheLeastLoadedReactorWithTiesToTheFirst) {
  NetManagerMulti multi(L"spread", false, 3, false);
  // Equal loads: each new socket takes the first of the least loaded, so they go round.
  std::vector<std::shared_ptr<Network::IUdpSock>> udp;
  std::vector<INetManager*> reactors;
  // Four sockets over three reactors show the wrap: the fourth finds all loads equal again and
  // goes back to the first.
  for (int i = 0; i < 4; ++i) {
    udp.push_back(multi.CreateUdpSock());
    ASSERT_TRUE(udp.back());
    reactors.push_back(udp.back()->GetNetManager());
  }
  EXPECT_EQ(reactors[0]->Name(), L"spread:0");
  EXPECT_EQ(reactors[1]->Name(), L"spread:1");
  EXPECT_EQ(reactors[2]->Name(), L"spread:2");
  EXPECT_EQ(reactors[3], reactors[0]);
  EXPECT_EQ(multi.GetNumSockets(), 4u);
  // Each UDP socket weighs 1000 even before it is opened, so the reactors now stand at 2000, 1000
  // and 1000.
  EXPECT_EQ(multi.GetLoadFactor(), 4000u);

  // Loads 2050, 1030, 1030: the second reactor.
  LoadMaker load;
  // Bare sockets weigh 10 each: 2000 + 5 * 10 = 2050 here, and 1000 + 3 * 10 = 1030 for each of
  // the other two.
  load.Add(reactors[0], 5);
  load.Add(reactors[1], 3);
  load.Add(reactors[2], 3);
  // The second and third reactors tie at 1030, and the earlier one wins.
  EXPECT_EQ(multi.GetLeastLoadedNetManager(), reactors[1]);
  auto tcp = multi.CreateTcpSock();
  ASSERT_TRUE(tcp);
  EXPECT_EQ(tcp->GetNetManager(), reactors[1]);
  // The TCP socket brought another 1000, so the second reactor is at 2030 and the third, still at
  // 1030, is now the least loaded.
  EXPECT_EQ(multi.GetLeastLoadedNetManager(), reactors[2]);
  // Four UDP sockets, eleven bare ones and one TCP socket.
  EXPECT_EQ(multi.GetNumSockets(), 4u + 11u + 1u);
  EXPECT_EQ(multi.GetNumSockets(),
            reactors[0]->GetNumSockets() + reactors[1]->GetNumSockets() + reactors[2]->GetNumSockets());
  EXPECT_EQ(multi.GetLoadFactor(), 2050u + 2030u + 1030u);
}

TEST(NetManagerMultiTest, SocketsOfOneRequestShareTheReactorOfTheFirst) {
  NetManagerMulti multi(L"bulk", false, 2, false);
  // A request for no sockets gives an empty list.
  EXPECT_TRUE(multi.CreateUdpSocks(0).empty());

  const auto tcp = multi.CreateTcpSocks(4);
  ASSERT_EQ(tcp.size(), 4u);
  // If the reactor were chosen anew for each socket, the four would alternate between bulk:0 and
  // bulk:1.
  for (const auto& sock : tcp) {
    ASSERT_TRUE(sock);
    EXPECT_EQ(sock->GetNetManager()->Name(), L"bulk:0");
  }
  // The second reactor is now the least loaded: the next request goes there as a whole.
  const auto udp = multi.CreateUdpSocks(2);
  ASSERT_EQ(udp.size(), 2u);
  EXPECT_EQ(udp[0]->GetNetManager()->Name(), L"bulk:1");
  EXPECT_EQ(udp[1]->GetNetManager()->Name(), L"bulk:1");
  EXPECT_EQ(multi.GetNumSockets(), 6u);

  // Loads 4000 and 2000: listening sockets go to the second reactor, together.
  const auto listen = multi.CreateTcpListenSocks(2);
  ASSERT_EQ(listen.size(), 2u);
  // Choosing per socket would fail here only after the first, since one listening socket may not
  // outweigh the gap; the check on the second compares it with the first.
  EXPECT_EQ(listen[0]->GetNetManager()->Name(), L"bulk:1");
  EXPECT_EQ(listen[1]->GetNetManager(), listen[0]->GetNetManager());
}

TEST(NetManagerMultiTest, AcceptedConnectionsGoToTheLeastLoadedReactor) {
  // The second argument starts the reactors at construction, which the accept below depends on.
  NetManagerMulti multi(L"accept", true, 2, false);
  auto manager = std::make_shared<test::ListenRecorder>();
  auto listen = multi.CreateTcpListenSock();
  ASSERT_TRUE(listen);
  // The listening socket itself loads accept:0, which makes accept:1 the least loaded when the
  // client arrives.
  EXPECT_EQ(listen->GetNetManager()->Name(), L"accept:0");
  Network::TcpListenSockInfo info;
  info.localAddr = test::LoopbackAddr(0);
  info.listenSockManager = manager;
  ASSERT_TRUE(listen->Open(info).IsOk());
  // Port 0 let the system choose, so the real port can be read back only after Open has bound the
  // socket.
  const std::uint16_t port = test::LocalPort(static_cast<Network::TcpListenSock*>(listen.get())->GetSystemHandle());

  const int client = test::ConnectTo(port);
  ASSERT_NE(client, -1);
  ASSERT_TRUE(test::WaitUntil([&] { return manager->Accepted() == 1; }));
  EXPECT_EQ(manager->Socket(0)->GetNetManager()->Name(), L"accept:1");
  ::close(client);
  {
    // The receivers' sockets go before the reactors.
    std::lock_guard<std::mutex> lock(manager->mutex);
    manager->sockets.clear();
  }
  listen.reset();
}

TEST(NetManagerMultiTest, ReactorsStartAndStopTogetherAndEndBeforeTheMultiReactor) {
  test::ScopedTestLog log;
  {
    NetManagerMulti multi(L"life", true, 2, false);
    INetManager* first = multi.GetLeastLoadedNetManager();
    // This socket puts load on the first reactor, so that the next call returns the other one. It
    // is also the socket opened after the restart below.
    auto sock = multi.CreateUdpSock();
    INetManager* second = multi.GetLeastLoadedNetManager();
    ASSERT_NE(first, second);
    EXPECT_TRUE(multi.IsStarted());
    EXPECT_TRUE(first->IsStarted());
    EXPECT_TRUE(second->IsStarted());
    // Start on a running multi-reactor succeeds and changes nothing that is checked here.
    EXPECT_TRUE(multi.Start());

    multi.Stop();
    EXPECT_FALSE(multi.IsStarted());
    EXPECT_FALSE(first->IsStarted());
    EXPECT_FALSE(second->IsStarted());
    // A second Stop must be harmless, and Start must still work after it.
    multi.Stop();
    EXPECT_TRUE(multi.Start());
    EXPECT_TRUE(first->IsStarted());
    EXPECT_TRUE(second->IsStarted());

    // A socket opened on a running reactor works as on a single one.
    auto rec = std::make_shared<test::UdpRecorder>();
    Network::UdpSockInfo info;
    info.receiver = rec;
    ASSERT_TRUE(test::OpenUdpOnFreePort(*sock, info));
    // OpenUdpOnFreePort left the socket's own address in recvAddr, so the datagram comes back to
    // the same socket and reaches its receiver.
    ASSERT_TRUE(sock->Send("ping", 4, info.recvAddr).IsOk());
    EXPECT_TRUE(test::WaitUntil([&] { return rec->Received() == 1; }));
    sock->Close();
  }
  // The log is read only after the block above has ended, because the destructors write the lines
  // that are looked for.
  const auto texts = log->Texts();
  std::vector<std::size_t> at;
  for (const wchar_t* line : {L"NetManager \"life:0\" destroyed", L"NetManager \"life:1\" destroyed",
                              L"NetManagerMulti \"life\" destroyed"}) {
    // Finds the first log entry that contains the line; its index stands for the time of the
    // event.
    std::size_t i = 0;
    while (i < texts.size() && texts[i].find(line) == std::wstring::npos) ++i;
    // An index equal to the size means the line was not found, and the test stops before a wrong
    // position is compared.
    ASSERT_LT(i, texts.size()) << text::UTF16_UTF8(line);
    at.push_back(i);
  }
  // Both reactors must end before the multi-reactor; their order between themselves is left open.
  EXPECT_LT(at[0], at[2]);
  EXPECT_LT(at[1], at[2]);
}

}  // namespace
