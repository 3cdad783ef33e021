// The UDP socket: synchronous sends and the send ring, receiving with the sender's address,
// send-only sockets, refused sends and the error state.
#include <gtest/gtest.h>

#include <poll.h>

#include "NetTestSupport.h"
#include "SysCallHooks.h"
#include "core/TestLog.h"
#include "net/NetManager.h"
#include "net/UdpSock.h"

namespace {

using Network::NetManager;
using Network::Packet;
using Network::SockAddr;
using Network::UdpSockInfo;
using test::UdpRecorder;

// The error's own text, without the lines the error state and the socket add to it.
std::wstring Head(const ErrInfo& err) {
  const std::wstring& text = err.GetErrorStr();
  // With no line break in the text, find gives npos and substr returns the whole of it, so
  // one-line errors pass through unchanged.
  return text.substr(0, text.find(L"\r\n"));
}

// An engine socket together with the recorder that receives for it. With `bound` the helper picks
// a free receive port; otherwise `info` is opened as given, for send-only sockets or a port the
// test has chosen. A constructor cannot return the outcome, so tests check `opened` before they
// use the socket.
struct Endpoint {
  Endpoint(Network::INetManager& reactor, UdpSockInfo info = {}, bool bound = true) {
    info.receiver = receiver;
    sock = reactor.CreateUdpSock();
    opened = bound ? test::OpenUdpOnFreePort(*sock, info) : sock->Open(info).IsOk();
  }
  SockAddr Addr() const { return sock->GetUdpSockInfo().recvAddr; }
  Network::UdpSock* Udp() const { return sock->GetUdpSockPtr(); }

  // The socket's info refers to its receiver weakly, so this member is what keeps the recorder
  // alive; resetting it leaves an open socket with nobody to deliver to.
  std::shared_ptr<UdpRecorder> receiver = std::make_shared<UdpRecorder>();
  std::shared_ptr<Network::IUdpSock> sock;
  bool opened = false;
};

// A plain socket on 127.0.0.1 that receives what the engine sends.
struct PosixUdp {
  PosixUdp() {
    fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Port 0 lets the kernel choose a free one, which Addr() reads back from the descriptor.
    sockaddr_in a = test::Loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  ~PosixUdp() { ::close(fd); }
  SockAddr Addr() const { return test::LoopbackAddr(test::LocalPort(fd)); }
  std::string Receive() {
    // Polling first bounds the wait: a datagram that never comes gives a text that fails the
    // comparison instead of a recv() that blocks the test. An empty datagram still gives an empty
    // string, distinct from both marker texts.
    if (!test::PollFor(fd, POLLIN)) return "<nothing>";
    char buf[2048];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    return n < 0 ? "<error>" : std::string(buf, static_cast<std::size_t>(n));
  }
  void SendTo(const SockAddr& to, const std::string& data) {
    ::sendto(fd, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(static_cast<const sockaddr_in*>(to)),
             sizeof(sockaddr_in));
  }
  int fd;
};

TEST(UdpSockTest, SendsSynchronouslyAndDeliversWithTheSendersAddress) {
  NetManager reactor(L"udp", true, false);
  Endpoint a(reactor), b(reactor);
  ASSERT_TRUE(a.opened && b.opened);
  // The three sends go through the three forms of Send: raw bytes, a shared packet and a packet
  // handed over by unique pointer.
  EXPECT_TRUE(a.sock->Send("one", 3, b.Addr()).IsOk());
  auto shared = std::make_shared<Packet>(3);
  shared->Append("two", 3);
  EXPECT_TRUE(a.sock->Send(shared, b.Addr()).IsOk());
  auto unique = Network::AllocateUdpPacket(5);
  unique->Append("three", 5);
  EXPECT_TRUE(a.sock->Send(std::move(unique), b.Addr()).IsOk());
  ASSERT_TRUE(test::WaitUntil([&] { return b.receiver->Received() == 3; }));
  std::lock_guard<std::mutex> lock(b.receiver->mutex);
  const char* expected[] = {"one", "two", "three"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(b.receiver->datagrams[i].data, expected[i]);
    EXPECT_EQ(b.receiver->datagrams[i].from, a.Addr());
  }
  a.sock.reset();
  b.sock.reset();
  reactor.Stop();
}

TEST(UdpSockTest, MulticastGroupOnTheLoopbackInterface) {
  NetManager reactor(L"udp", true, false);
  UdpSockInfo member;
  member.multicast = true;
  // Held by pointer because the helper may call the lambda again with another port, and each try
  // then replaces the endpoint of the one before.
  std::unique_ptr<Endpoint> joined;
  // The group's port as any bound port: taken by another program meanwhile, the bind fails.
  test::OpenOnFreeUdpPort([&](std::uint16_t port) {
    member.recvAddr = SockAddr(L"239.1.2.3", port);
    joined = std::make_unique<Endpoint>(reactor, member, false);
    return joined->opened;
  });
  Endpoint& group = *joined;
  if (!group.opened) GTEST_SKIP() << "no multicast on the loopback interface here";
  UdpSockInfo sending;
  sending.multicast = true;  // outgoing interface 127.0.0.1
  Endpoint sender(reactor, sending, false);
  ASSERT_TRUE(sender.opened);
  ASSERT_TRUE(sender.sock->Send("group", 5, member.recvAddr).IsOk());
  ASSERT_TRUE(test::WaitUntil([&] { return group.receiver->Received() == 1; }));
  std::lock_guard<std::mutex> lock(group.receiver->mutex);
  EXPECT_EQ(group.receiver->datagrams[0].data, "group");
  group.sock.reset();
  sender.sock.reset();
  reactor.Stop();
}

TEST(UdpSockTest, SendRingIsDrainedInOrderByTheReactor) {
  NetManager reactor(L"udp", true, false);
  UdpSockInfo queued;
  queued.syncSend = false;
  Endpoint sender(reactor, queued), receiver(reactor);
  ASSERT_TRUE(sender.opened && receiver.opened);
  EXPECT_EQ(sender.Udp()->GetHandlerEventMask(), Network::FD_READ | Network::FD_WRITE);
  for (int i = 0; i < 50; ++i) {
    const std::string text = std::to_string(i);
    ASSERT_TRUE(sender.sock->Send(text.data(), text.size(), receiver.Addr()).IsOk());
    // At most ten datagrams are outstanding at a time: after i = 9 the loop waits for 10 received,
    // after i = 19 for 20. That keeps a burst from filling a buffer on the way and losing
    // datagrams, which UDP would not report.
    if (i % 10 == 9) {
      ASSERT_TRUE(test::WaitUntil([&] { return receiver.receiver->Received() == std::size_t(i) + 1; }));
    }
  }
  std::lock_guard<std::mutex> lock(receiver.receiver->mutex);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(receiver.receiver->datagrams[i].data, std::to_string(i));
  sender.sock.reset();
  receiver.sock.reset();
  reactor.Stop();
}

TEST(UdpSockTest, FullSendRingRefusesWithOverflow) {
  NetManager reactor(L"udp", false, false);  // nobody drains the ring
  // The ring takes exactly asyncQueueSize datagrams: with 3, three sends succeed and the fourth is
  // refused; with 0, the very first is refused.
  for (std::uint32_t size : {3u, 0u}) {
    UdpSockInfo info;
    info.syncSend = false;
    info.asyncQueueSize = size;
    Endpoint sender(reactor, info);
    ASSERT_TRUE(sender.opened);
    const SockAddr to = test::LoopbackAddr(9);
    for (std::uint32_t i = 0; i < size; ++i) EXPECT_TRUE(sender.sock->Send("x", 1, to).IsOk());
    ErrInfo err = sender.sock->Send("x", 1, to);
    EXPECT_EQ(Head(err), L"UDP socket: Send buffer overflow") << size;
    err.Silent();
  }
}

TEST(UdpSockTest, DestinationAndClosedSocketErrors) {
  NetManager reactor(L"udp", true, false);
  Endpoint unbound(reactor, UdpSockInfo(), false);
  ASSERT_TRUE(unbound.opened);
  // An empty SockAddr means the default destination. None is set yet, so this send fails; after
  // SetSendAddr below, the same kind of call reaches the peer.
  ErrInfo noDest = unbound.sock->Send("x", 1, SockAddr());
  EXPECT_EQ(Head(noDest), L"UDP socket: send address undefined");
  noDest.Silent();
  PosixUdp peer;
  ASSERT_TRUE(unbound.sock->SetSendAddr(peer.Addr()).IsOk());
  EXPECT_TRUE(unbound.sock->Send("default", 7, SockAddr()).IsOk());
  EXPECT_EQ(peer.Receive(), "default");

  unbound.sock->Close();
  ErrInfo closed = unbound.sock->Send("x", 1, peer.Addr());
  EXPECT_EQ(Head(closed), L"Invalid socket");
  closed.Silent();
  ErrInfo addr = unbound.sock->SetSendAddr(peer.Addr());
  // Compared whole, without Head: this error carries no added lines, unlike the one from Send
  // above.
  EXPECT_EQ(addr.GetErrorStr(), L"UDP socket: Invalid socket");
  addr.Silent();
  unbound.sock.reset();
  reactor.Stop();
}

TEST(UdpSockTest, SecondOpenOfAnOpenSocketChangesNothing) {
  NetManager reactor(L"udp", false, false);
  Endpoint a(reactor);
  ASSERT_TRUE(a.opened);
  const SockAddr before = a.Addr();
  // Differs from the open socket in both address and receiver, so a refused Open that still stored
  // any of it would show in the two checks at the end.
  UdpSockInfo other;
  other.recvAddr = test::LoopbackAddr(test::FreeUdpPort());
  ErrInfo err = a.sock->Open(other);
  EXPECT_FALSE(err.IsOk());
  err.Silent();
  EXPECT_EQ(a.Addr(), before);
  EXPECT_EQ(a.sock->GetUdpSockInfo().receiver.lock(), a.receiver);
}

TEST(UdpSockTest, DatagramsAreCutToTheReceiveSizeAndEmptyOnesAreNotDelivered) {
  NetManager reactor(L"udp", false, false);
  UdpSockInfo info;
  info.recvPacketSize = 4;
  Endpoint b(reactor, info);
  ASSERT_TRUE(b.opened);
  PosixUdp peer;
  // The empty datagram goes first, so the delivery of the second also shows that a zero-length
  // read does not end the read pass.
  peer.SendTo(b.Addr(), "");
  peer.SendTo(b.Addr(), "abcdefgh");
  ASSERT_TRUE(test::PollFor(b.Udp()->GetSystemHandle(), POLLIN));
  EXPECT_TRUE(b.Udp()->HandleSocketEvents(Network::FD_READ));
  std::lock_guard<std::mutex> lock(b.receiver->mutex);
  // One entry means that the rest of the cut datagram, "efgh", is dropped and does not arrive as a
  // second piece.
  ASSERT_EQ(b.receiver->datagrams.size(), 1u);
  EXPECT_EQ(b.receiver->datagrams[0].data, "abcd");
  EXPECT_EQ(b.receiver->datagrams[0].from, peer.Addr());
}

TEST(UdpSockTest, SocketsThatDeliverNothingAreReadDry) {
  NetManager reactor(L"udp", false, false);
  // A send-only socket (no receive port) and a socket whose receiver is gone.
  UdpSockInfo sendOnly;
  sendOnly.recvAddr = SockAddr(L"127.0.0.1", 0);
  auto a = reactor.CreateUdpSock();
  ASSERT_TRUE(a->Open(sendOnly).IsOk());
  PosixUdp peer;
  // Once it has sent, the socket surely has a local port from the kernel; LocalPort reads it below
  // so that the peer can send to a socket opened without a receive port.
  ASSERT_TRUE(a->Send("hi", 2, peer.Addr()).IsOk());
  Endpoint gone(reactor);
  gone.receiver.reset();
  const int fds[] = {a->GetUdpSockPtr()->GetSystemHandle(), gone.Udp()->GetSystemHandle()};
  peer.SendTo(test::LoopbackAddr(test::LocalPort(fds[0])), "unwanted");
  peer.SendTo(gone.Addr(), "unwanted");
  for (int fd : fds) ASSERT_TRUE(test::PollFor(fd, POLLIN));
  a->GetUdpSockPtr()->HandleSocketEvents(Network::FD_READ);
  gone.Udp()->HandleSocketEvents(Network::FD_READ);
  // A zero timeout only asks whether something is still queued. Datagrams left unread would keep
  // the descriptor readable, so a poll on it would return at once each time.
  for (int fd : fds) EXPECT_FALSE(test::PollFor(fd, POLLIN, 0)) << fd;
}

TEST(UdpSockTest, CloseEventDeliversWhatCameBeforeIt) {
  NetManager reactor(L"udp", false, false);
  Endpoint b(reactor);
  PosixUdp peer;
  peer.SendTo(b.Addr(), "last");
  ASSERT_TRUE(test::PollFor(b.Udp()->GetSystemHandle(), POLLIN));
  auto receiver = b.receiver;
  // Both events come in one call, so the handler has to read before it closes: what is still in
  // the kernel's buffer is lost with the descriptor.
  b.Udp()->HandleSocketEvents(Network::FD_READ | Network::FD_CLOSE);
  std::lock_guard<std::mutex> lock(receiver->mutex);
  ASSERT_EQ(receiver->datagrams.size(), 1u);
  EXPECT_EQ(receiver->datagrams[0].data, "last");
  ASSERT_EQ(receiver->closes.size(), 1u);
  EXPECT_EQ(receiver->closes[0], L"UDP socket closed");
  EXPECT_FALSE(b.Udp()->IsHandleValid());
}

// The sendto hooks are global and pick their socket by descriptor number. They are reset here,
// even after a failed ASSERT, because a later socket may get the same number and would have its
// sends refused.
class UdpBlockedSendTest : public ::testing::Test {
 protected:
  void TearDown() override {
    test::hooks::sendtoFd = -1;
    test::hooks::sendtoEagainCount = 0;
  }
};

TEST_F(UdpBlockedSendTest, SynchronousSendThatCannotBeSentFails) {
  NetManager reactor(L"udp", false, false);
  PosixUdp peer;
  for (bool wait : {false, true}) {
    UdpSockInfo info;
    info.waitOnBlock = wait;
    Endpoint a(reactor, info);
    test::hooks::sendtoFd = a.Udp()->GetSystemHandle();
    test::hooks::sendtoEagainCount = -1;  // the buffer never drains
    ErrInfo err = a.sock->Send("x", 1, peer.Addr());
    EXPECT_EQ(Head(err), L"UDP socket: sendto() failed") << wait;
    EXPECT_EQ(err.GetErrorCode(), static_cast<unsigned>(EAGAIN));
    err.Silent();
    // A buffer that drains after a moment: the waiting send gets through, the other does not.
    test::hooks::sendtoEagainCount = 3;
    // Three refusals are set: with waitOnBlock the send keeps trying past them, without it the
    // first EAGAIN is already the result.
    ErrInfo later = a.sock->Send("y", 1, peer.Addr());
    EXPECT_EQ(later.IsOk(), wait);
    later.Silent();
    // Switched off before `a` goes away at the end of the pass, since its descriptor number can be
    // reused.
    test::hooks::sendtoFd = -1;
  }
  // The first datagram to arrive is "y", so neither failed "x" was kept and sent later.
  EXPECT_EQ(peer.Receive(), "y");
}

TEST_F(UdpBlockedSendTest, QueuedDatagramRefusedByTheKernelIsSentFirstOnWritability) {
  NetManager reactor(L"udp", false, false);
  UdpSockInfo info;
  info.syncSend = false;
  Endpoint a(reactor, info);
  PosixUdp peer;
  // With syncSend off and the reactor not running, these sends only fill the ring; nothing leaves
  // before HandleSocketEvents is called below.
  for (const char* text : {"1", "2", "3"}) ASSERT_TRUE(a.sock->Send(text, 1, peer.Addr()).IsOk());
  test::hooks::sendtoFd = a.Udp()->GetSystemHandle();
  // Just one refusal, which "1" uses up. If the pass went on to the next datagram after it, "2"
  // would get through ahead of "1" and the order checked at the end would break.
  test::hooks::sendtoEagainCount = 1;
  EXPECT_TRUE(a.Udp()->HandleSocketEvents(Network::IDLE));
  // The refused datagram stays queued and the socket now watches for writability, which is what
  // brings the FD_WRITE that sends the rest.
  EXPECT_TRUE(a.Udp()->IsReadyToSend());
  EXPECT_TRUE(a.Udp()->IsWriteWatching());
  EXPECT_TRUE(a.Udp()->HandleSocketEvents(Network::FD_WRITE));
  EXPECT_FALSE(a.Udp()->IsReadyToSend());
  EXPECT_EQ(peer.Receive(), "1");
  EXPECT_EQ(peer.Receive(), "2");
  EXPECT_EQ(peer.Receive(), "3");
}

TEST(UdpSockTest, RepeatedSendFailuresAreReturnedButLoggedOnce) {
  test::ScopedTestLog log;
  NetManager reactor(L"udp", false, false);
  Endpoint a(reactor);
  // Taken while the socket is open; the log line written after Close is still expected to name
  // this address.
  const std::wstring self = a.Addr().ToString();
  a.sock->Close();
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(a.sock->Send("x", 1, test::LoopbackAddr(9)).IsOk());
  const std::size_t logged = log->Count(L"Invalid socket");
  EXPECT_GE(logged, 1u);
  EXPECT_LE(logged, 2u);  // a second one only when a minute boundary fell inside the loop
  const std::wstring first = log->Find(L"Invalid socket");
  EXPECT_NE(first.find(L"ErrState: Ok->Error"), std::wstring::npos);
  EXPECT_NE(first.find(L"self = '" + self + L"', dest = '127.0.0.1:9'"), std::wstring::npos);
}

}  // namespace
