// The self-reopening UDP socket: refusals while it waits or is open, the opener's retries once
// the address appears, and a socket closed by its owner staying closed.
#include <gtest/gtest.h>

#include <sched.h>

#include <cstdio>
#include <cstdlib>

#include "NetTestSupport.h"
#include "SysCallHooks.h"
#include "core/ChildProcess.h"
#include "core/TestLog.h"
#include "net/NetManager.h"
#include "net/UdpSock.h"
#include "net/UdpSockAuto.h"
#include "net/UdpSockAutoOpener.h"

namespace {

using Network::SockAddr;
using Network::UdpSockInfo;

constexpr auto kOpenerLimit = std::chrono::seconds(30);  // a hang guard: passes come every 20 ms here

// The opener's passes come quickly while a test runs.
class FastPasses {
 public:
  FastPasses() { Network::UdpSockAutoOpener::SetPassInterval(std::chrono::milliseconds(20)); }
  ~FastPasses() { Network::UdpSockAutoOpener::SetPassInterval(m_saved); }

 private:
  const std::chrono::milliseconds m_saved = Network::UdpSockAutoOpener::GetPassInterval();
};

std::wstring Head(const ErrInfo& err) {
  const std::wstring& text = err.GetErrorStr();
  return text.substr(0, text.find(L"\r\n"));
}

// Binds to one port fail as if its address were not configured, until the test lifts it. The port
// is held by a socket of the test's until then, so that no other program takes it while the
// opener waits; the socket goes just before the opener's next pass binds the port.
class RefusedPort {
  int m_holder = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);  // before `port`, which it gives

 public:
  RefusedPort() : port(Hold(m_holder)) {
    test::hooks::bindRefusals = 0;
    test::hooks::bindRefusedPort = port;
  }
  ~RefusedPort() { Lift(); }
  void Lift() {
    if (m_holder >= 0) ::close(m_holder);
    m_holder = -1;
    test::hooks::bindRefusedPort = -1;
  }
  const std::uint16_t port;

 private:
  static std::uint16_t Hold(int fd) {
    sockaddr_in a = test::Loopback(0);
    return fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 ? test::LocalPort(fd) : 0;
  }
};

TEST(UdpSockAutoTest, WaitsToReopenThenOpensOnceTheAddressAppears) {
  FastPasses fast;
  test::ScopedTestLog log;
  Network::NetManager reactor(L"auto", true, false);
  RefusedPort refused;
  auto receiver = std::make_shared<test::UdpRecorder>();
  auto sock = Network::CreateUdpSockAuto(reactor);
  EXPECT_EQ(sock->GetNetManager(), &reactor);
  EXPECT_EQ(sock->GetUdpSockPtr(), nullptr);

  UdpSockInfo info;
  info.recvAddr = test::LoopbackAddr(refused.port);
  info.receiver = receiver;
  ErrInfo failed = sock->Open(info);
  EXPECT_NE(failed.GetErrorStr().find(L"bind() has failed"), std::wstring::npos);
  failed.Silent();

  ErrInfo again = sock->Open(info);
  EXPECT_NE(again.GetErrorStr().find(L"Open() - Reopen already requested"), std::wstring::npos);
  again.Silent();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Head(sock->Send("x", 1, test::LoopbackAddr(9))), L"Send() - socket not opened");
  EXPECT_LE(log->Count(L"Send() - socket not opened"), 2u);  // one, or two across a minute boundary
  ErrInfo addr = sock->SetSendAddr(test::LoopbackAddr(9));
  EXPECT_NE(addr.GetErrorStr().find(L"SetSendAddr() - socket not opened"), std::wstring::npos);
  addr.Silent();

  // The opener is trying; then the address "appears".
  ASSERT_TRUE(test::WaitUntil([] { return test::hooks::bindRefusals >= 2; }, kOpenerLimit));
  refused.Lift();
  ASSERT_TRUE(test::WaitUntil([&] { return sock->GetUdpSockPtr() != nullptr; }, kOpenerLimit));
  EXPECT_FALSE(sock->GetUdpSockInfo().sendAddr.IsSet());  // the refused SetSendAddr was not kept

  ErrInfo open = sock->Open(info);
  EXPECT_NE(open.GetErrorStr().find(L"Open() - Socket already opened"), std::wstring::npos);
  open.Silent();
  auto peer = reactor.CreateUdpSock();
  ASSERT_TRUE(peer->Open(UdpSockInfo()).IsOk());
  ASSERT_TRUE(peer->Send("hello", 5, info.recvAddr).IsOk());
  ASSERT_TRUE(test::WaitUntil([&] { return receiver->Received() == 1; }));
  sock.reset();
  peer.reset();
  reactor.Stop();
}

TEST(UdpSockAutoTest, SocketClosedByItsOwnerIsNotReopened) {
  FastPasses fast;
  Network::NetManager reactor(L"auto", true, false);
  RefusedPort refused;
  UdpSockInfo info;
  info.recvAddr = test::LoopbackAddr(refused.port);
  auto closed = Network::UdpSockAuto::Create(reactor);
  auto control = Network::UdpSockAuto::Create(reactor);
  closed->Open(info).Silent();
  control->Open(info).Silent();
  closed->Close();
  refused.Lift();
  // The pass that opens the control socket has looked at the closed one too.
  ASSERT_TRUE(test::WaitUntil([&] { return control->GetUdpSockPtr() != nullptr; }, kOpenerLimit));
  EXPECT_EQ(closed->GetUdpSockPtr(), nullptr);
  // Opening it again is the owner's decision and works.
  control->Close();
  EXPECT_TRUE(closed->Open(info).IsOk());
  closed.reset();
  control.reset();
  reactor.Stop();
}

TEST(UdpSockAutoTest, OpensInAPrivateNamespaceOnceTheAddressIsAdded) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root for a network namespace; the refused-bind test covers the rest";
  test::OwnProcess child("UdpSockAutoChild.DISABLED_ReopensInAPrivateNamespace");
  ASSERT_TRUE(child.Wait(std::chrono::seconds(120))) << child.Describe();
  if (child.Output().find("NO NAMESPACE") != std::string::npos) GTEST_SKIP() << "no network namespace here";
  EXPECT_TRUE(child.Passed()) << child.Describe();
}

// Run by the test above in a process of its own, in a network namespace of its own: the receive
// address is configured on the loopback only after the socket has started trying.
TEST(UdpSockAutoChild, DISABLED_ReopensInAPrivateNamespace) {
  if (unshare(CLONE_NEWNET) != 0) {
    std::printf("NO NAMESPACE\n");
    return;
  }
  FastPasses fast;
  ASSERT_EQ(std::system("ip link set lo up"), 0);
  const std::uint16_t port = 5004;
  test::hooks::bindCountedPort = port;
  Network::NetManager reactor(L"netns", true, false);
  auto receiver = std::make_shared<test::UdpRecorder>();
  auto sock = Network::CreateUdpSockAuto(reactor);
  UdpSockInfo info;
  info.recvAddr = SockAddr(L"10.77.0.1", port);
  info.receiver = receiver;
  ErrInfo failed = sock->Open(info);
  failed.Silent();
  EXPECT_FALSE(failed.IsOk());
  // The first bind was Open's own; the second is the opener's.
  ASSERT_TRUE(test::WaitUntil([] { return test::hooks::bindCalls >= 2; }, kOpenerLimit));
  ASSERT_EQ(std::system("ip addr add 10.77.0.1/32 dev lo"), 0);
  ASSERT_TRUE(test::WaitUntil([&] { return sock->GetUdpSockPtr() != nullptr; }, kOpenerLimit));
  auto peer = reactor.CreateUdpSock();
  ASSERT_TRUE(peer->Open(UdpSockInfo()).IsOk());
  peer->Send("hi", 2, info.recvAddr).Silent();
  EXPECT_TRUE(test::WaitUntil([&] { return receiver->Received() == 1; }));
  sock.reset();
  peer.reset();
  reactor.Stop();
}

}  // namespace
