// The listening socket: opening, accepting plain connections, rejected and unannounced ones,
// closing while connections live, and placing connections on a multi-reactor's choice.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>

#include "ListenTestSupport.h"
#include "NetTestSupport.h"
#include "core/TestLog.h"
#include "net/INetManagerMulti.h"

namespace {

using Network::TcpListenSockInfo;
using test::ConnectTo;
using test::LiveListener;

TEST(TcpListenSockTest, OpenFailures) {
  Network::NetManager reactor(L"listen", false, false);
  auto listen = reactor.CreateTcpListenSock();
  auto* sock = static_cast<Network::TcpListenSock*>(listen.get());
  EXPECT_EQ(sock->GetType(), 5);
  EXPECT_EQ(sock->GetHandlerEventMask(), 0x20u);
  EXPECT_EQ(listen->GetNetManager(), &reactor);
  ErrInfo unset = listen->Open(TcpListenSockInfo());
  EXPECT_EQ(unset.GetErrorStr(), L"server socket: undefined local address for listening");
  unset.Silent();
  EXPECT_FALSE(sock->IsHandleValid());

  LiveListener first;
  ASSERT_TRUE(first.opened);
  TcpListenSockInfo info;
  info.localAddr = test::LoopbackAddr(first.port);
  ErrInfo busy = listen->Open(info);
  EXPECT_FALSE(busy.IsOk());
  EXPECT_NE(
      busy.GetErrorStr().find(L"bind() has failed; host = \"127.0.0.1:" + std::to_wstring(first.port) + L"\"; Error: "),
      std::wstring::npos)
      << busy.GetErrorStr();
  busy.Silent();
  EXPECT_FALSE(sock->IsHandleValid());

  // A listening socket is not opened a second time over its descriptor.
  ErrInfo again = first.listen->Open(info);
  EXPECT_FALSE(again.IsOk());
  again.Silent();
  EXPECT_EQ(test::LocalPort(first.Handle()), first.port);
}

TEST(TcpListenSockTest, AcceptedConnectionTakesTheTemplateAndItsReceiver) {
  TcpListenSockInfo info;
  info.recvPacketSize = 1000;
  info.sendPacketSize = 500;
  info.loadFactor = 7;
  LiveListener listener(info);
  ASSERT_TRUE(listener.opened);
  EXPECT_EQ(static_cast<Network::TcpListenSock*>(listener.listen.get())->GetLoadFactor(), 7u);
  const int client = ConnectTo(listener.port);
  ASSERT_NE(client, -1);
  ASSERT_TRUE(test::WaitUntil([&] { return listener.manager->Accepted() == 1; }));
  auto sock = listener.manager->Socket(0);
  auto receiver = listener.manager->Receiver(0);

  const auto& got = sock->GetTcpSockInfo();
  EXPECT_EQ(got.remoteAddr, test::LoopbackAddr(test::LocalPort(client)));
  EXPECT_EQ(got.localAddr, test::LoopbackAddr(0));  // as configured
  EXPECT_EQ(got.recvPacketSize, 1000u);
  EXPECT_EQ(got.sendPacketSize, 500u);
  EXPECT_EQ(got.loadFactor, 7u);
  EXPECT_EQ(sock->GetConnectState(), Network::Connected);
  EXPECT_EQ(sock->GetNetManager(), &listener.reactor);
  ASSERT_TRUE(test::WaitUntil([&] { return got.sockManager.lock() == receiver; }));

  const std::string up = test::Pattern(3000);
  test::WriteAll(client, up);
  ASSERT_TRUE(test::WaitUntil([&] { return receiver->DataSize() == up.size(); }));
  {
    std::lock_guard<std::mutex> lock(receiver->mutex);
    EXPECT_EQ(receiver->data, up);
    for (std::size_t piece : receiver->pieces) EXPECT_LE(piece, 1000u);
  }
  const std::string down = test::Pattern(1200);
  ASSERT_TRUE(sock->Send(down.data(), down.size()).IsOk());
  EXPECT_EQ(test::ReadExactly(client, down.size()), down);
  ::close(client);
}

TEST(TcpListenSockTest, RejectedOrUnwantedConnectionsAreClosed) {
  {
    LiveListener listener;
    ASSERT_TRUE(listener.opened);
    listener.manager->reject = true;
    const int client = ConnectTo(listener.port);
    ASSERT_NE(client, -1);
    EXPECT_TRUE(test::WaitForPeerClose(client));
    EXPECT_EQ(listener.manager->Accepted(), 1u);
    ::close(client);
  }
  {
    // The listen manager is gone: pending connections are closed, not left to wake the reactor.
    LiveListener listener;
    ASSERT_TRUE(listener.opened);
    auto keep = listener.manager;
    listener.manager.reset();
    keep.reset();
    listener.manager = std::make_shared<test::ListenRecorder>();
    for (int i = 0; i < 2; ++i) {
      const int client = ConnectTo(listener.port);
      ASSERT_NE(client, -1);
      EXPECT_TRUE(test::WaitForPeerClose(client));
      ::close(client);
    }
  }
}

TEST(TcpListenSockTest, SeveralClientsAtOnceGetOneConnectionEach) {
  LiveListener listener;
  ASSERT_TRUE(listener.opened);
  std::set<std::uint16_t> ports;
  std::vector<int> clients;
  for (int i = 0; i < 3; ++i) {
    clients.push_back(ConnectTo(listener.port));
    ASSERT_NE(clients.back(), -1);
    ports.insert(test::LocalPort(clients.back()));
  }
  ASSERT_TRUE(test::WaitUntil([&] { return listener.manager->Accepted() == 3; }));
  std::set<std::uint16_t> peers;
  for (std::size_t i = 0; i < 3; ++i)
    peers.insert(
        ntohs(static_cast<const sockaddr_in*>(listener.manager->Socket(i)->GetTcpSockInfo().remoteAddr)->sin_port));
  EXPECT_EQ(peers, ports);
  for (int fd : clients) ::close(fd);
}

TEST(TcpListenSockTest, OtherEventsAreOnlyLoggedAndCloseLeavesConnectionsWorking) {
  LiveListener listener;
  ASSERT_TRUE(listener.opened);
  auto* sock = static_cast<Network::TcpListenSock*>(listener.listen.get());
  EXPECT_FALSE(sock->HandleSocketEvents(Network::FD_CLOSE));
  EXPECT_FALSE(sock->HandleSocketEvents(0));
  EXPECT_TRUE(sock->IsHandleValid());

  const int client = ConnectTo(listener.port);
  ASSERT_NE(client, -1);
  ASSERT_TRUE(test::WaitUntil([&] { return listener.manager->Accepted() == 1; }));
  listener.listen->Close();
  EXPECT_FALSE(sock->IsHandleValid());
  EXPECT_EQ(ConnectTo(listener.port), -1);

  auto conn = listener.manager->Socket(0);
  auto receiver = listener.manager->Receiver(0);
  test::WriteAll(client, "still here");
  ASSERT_TRUE(test::WaitUntil([&] { return receiver->DataSize() == 10; }));
  ASSERT_TRUE(conn->Send("and here", 8).IsOk());
  EXPECT_EQ(test::ReadExactly(client, 8), "and here");
  ::close(client);
}

// A multi-reactor of which only the choice of reactor matters.
class ChoosingMulti : public Network::INetManagerMulti {
 public:
  explicit ChoosingMulti(Network::INetManager* choice) : m_choice(choice) {}
  Network::INetManager* GetLeastLoadedNetManager() override { return m_choice; }
  bool Start() override { return true; }
  void Stop() override {}
  bool IsStarted() const override { return true; }
  std::shared_ptr<Network::IUdpSock> CreateUdpSock() override { return nullptr; }
  std::shared_ptr<Network::ITcpSock> CreateTcpSock() override { return nullptr; }
  std::shared_ptr<Network::ITcpSock> CreateTcpSecureSock() override { return nullptr; }
  std::shared_ptr<Network::ITcpListenSock> CreateTcpListenSock() override { return nullptr; }
  bool IsLogOn() const override { return false; }
  std::uint64_t GetNumSockets() override { return 0; }
  std::uint64_t GetLoadFactor() override { return 0; }
  const std::wstring& Name() const override { return m_name; }
  bool LogIsOn() const override { return false; }
  std::vector<std::shared_ptr<Network::IUdpSock>> CreateUdpSocks(std::size_t) override { return {}; }
  std::vector<std::shared_ptr<Network::ITcpSock>> CreateTcpSocks(std::size_t) override { return {}; }
  std::vector<std::shared_ptr<Network::ITcpSock>> CreateTcpSecureSocks(std::size_t) override { return {}; }
  std::vector<std::shared_ptr<Network::ITcpListenSock>> CreateTcpListenSocks(std::size_t) override { return {}; }

 private:
  Network::INetManager* m_choice;
  std::wstring m_name = L"multi";
};

TEST(TcpListenSockTest, ConnectionGoesToTheMultiReactorsChoice) {
  Network::NetManager other(L"other", true, false);
  ChoosingMulti multi(&other);
  LiveListener listener;
  ASSERT_TRUE(listener.opened);
  listener.reactor.SetParentMultiManager(&multi);
  const int client = ConnectTo(listener.port);
  ASSERT_NE(client, -1);
  ASSERT_TRUE(test::WaitUntil([&] { return listener.manager->Accepted() == 1; }));
  auto conn = listener.manager->Socket(0);
  EXPECT_EQ(conn->GetNetManager(), &other);
  EXPECT_EQ(other.GetNumSockets(), 1u);
  // Its events are served by the other reactor.
  auto receiver = listener.manager->Receiver(0);
  test::WriteAll(client, "abc");
  ASSERT_TRUE(test::WaitUntil([&] { return receiver->DataSize() == 3; }));
  listener.reactor.SetParentMultiManager(nullptr);
  conn.reset();
  {
    std::lock_guard<std::mutex> lock(listener.manager->mutex);
    listener.manager->sockets.clear();
  }
  other.Stop();
  ::close(client);
}

// The receiver's OnAccept may take its own lock while its owner, holding that lock, closes the
// new connection: the announcement runs after the new socket's lock is released. (Held around
// it, the socket's lock and the receiver's waited for each other.)
TEST(TcpListenSockTest, TheAnnouncementRunsOutsideTheNewSocketsLock) {
  LiveListener listener;
  ASSERT_TRUE(listener.opened);
  std::mutex ownerLock;
  std::atomic<bool> entered{false};
  std::atomic<Network::ITcpSock*> offered{nullptr};
  listener.manager->onAccept = [&](Network::ITcpSock* sock) {
    offered = sock;
    entered = true;
    std::lock_guard<std::mutex> wait(ownerLock);
  };
  std::unique_lock<std::mutex> held(ownerLock);
  const int client = ConnectTo(listener.port);
  ASSERT_NE(client, -1);
  EXPECT_TRUE(test::CloseWhileACallbackWaits(held, entered, [&] { offered.load()->Close(); }));
  ASSERT_TRUE(test::WaitUntil([&] { return listener.manager->Accepted() == 1; }));
  ::close(client);
}

}  // namespace
