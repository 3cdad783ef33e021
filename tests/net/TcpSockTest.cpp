// The TCP connection socket: connecting, reading, peer closes and receivers that go away.
#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <future>
#include <mutex>

#include "NetTestSupport.h"
#include "core/TestLog.h"
#include "net/NetManager.h"
#include "net/TcpSock.h"
#include "support/HeldPorts.h"

namespace {

using Network::NetManager;
using Network::TcpSockInfo;
using test::ManualTcpConnection;
using test::TcpRecorder;

TEST(TcpSockTest, NewOutgoingSocketDefaults) {
  NetManager reactor(L"tcp", false, false);
  auto sock = reactor.CreateTcpSock();
  // The load factor, type and event mask are read through the concrete class, while the other
  // calls go through the interface pointer.
  auto* tcp = static_cast<Network::TcpSock*>(sock.get());
  EXPECT_EQ(sock->GetConnectState(), Network::Disconnected);
  EXPECT_EQ(sock->GetQueueSize(), 0u);
  EXPECT_EQ(tcp->GetLoadFactor(), 1000u);
  EXPECT_EQ(tcp->GetType(), 3);
  EXPECT_EQ(tcp->GetHandlerEventMask(), 0x1Eu);
  EXPECT_EQ(sock->GetNetManager(), &reactor);
}

TEST(TcpSockTest, ConnectsWithoutBlockingAndGetsItsConnectEvent) {
  // The reactor is started only after the checks on the Connecting state. Running from the outset,
  // it could complete the loopback connect before they are made.
  NetManager reactor(L"tcp", false, false);
  test::PosixListener listener;
  auto recorder = std::make_shared<TcpRecorder>();
  auto sock = reactor.CreateTcpSock();
  auto* tcp = static_cast<Network::TcpSock*>(sock.get());
  TcpSockInfo info;
  info.remoteAddr = listener.Addr();
  // The wildcard address with port 0 leaves the choice of local address and port to the system.
  info.localAddr = Network::SockAddr(L"0.0.0.0", 0);
  info.sockManager = recorder;
  ASSERT_TRUE(sock->Open(info).IsOk());
  EXPECT_EQ(sock->GetConnectState(), Network::Connecting);
  // The mask differs from the idle 0x1E by one bit, 0x40, which is set while the connect is
  // pending and is gone again once it completes.
  EXPECT_EQ(tcp->GetHandlerEventMask(), 0x5Eu);
  EXPECT_EQ(recorder->Count("connect"), 0u);

  ASSERT_TRUE(reactor.Start());
  ASSERT_TRUE(test::WaitUntil([&] { return recorder->Count("connect") == 1; }));
  EXPECT_EQ(sock->GetConnectState(), Network::Connected);
  EXPECT_EQ(tcp->GetHandlerEventMask(), 0x1Eu);
  // The kernel completes connections from the listen backlog, so the connect event does not depend
  // on this call. Accepting here shows that the peer's end really exists.
  const int peer = listener.Accept();
  EXPECT_NE(peer, -1);
  ::close(peer);
  sock.reset();
  reactor.Stop();
}

TEST(TcpSockTest, OpenRefusesMissingPeerAndAnOpenSocket) {
  NetManager reactor(L"tcp", false, false);
  auto sock = reactor.CreateTcpSock();
  // A default TcpSockInfo has no remote address. Open must fail on that and leave no handle
  // behind.
  ErrInfo err = sock->Open(TcpSockInfo());
  EXPECT_EQ(err.GetErrorStr(), L"outgoing TCP connection: undefined address");
  err.Silent();
  EXPECT_FALSE(sock->IsHandleValid());

  // A second Open leaves the connection, its parameters, queue and receiver as they were.
  TcpSockInfo first;
  first.recvPacketSize = 1234;
  ManualTcpConnection conn(first);
  ASSERT_EQ(conn.sock->GetConnectState(), Network::Connected);
  // One entry is put in the queue so that a second Open has something to lose.
  test::WhileBusy(*conn.tcp, [&] { ASSERT_TRUE(conn.sock->Send("queued", 6).IsOk()); });
  // This info differs from the first in receive size (99 against 1234) and names no receiver. If
  // Open took over any of it before refusing, the checks on size, queue and receiver below would
  // show it.
  TcpSockInfo second;
  second.remoteAddr = conn.listener.Addr();
  second.recvPacketSize = 99;
  ErrInfo again = conn.sock->Open(second);
  EXPECT_EQ(again.GetErrorStr(), L"outgoing TCP connection: can not open socket");
  again.Silent();
  EXPECT_EQ(conn.sock->GetTcpSockInfo().recvPacketSize, 1234u);
  EXPECT_EQ(conn.sock->GetQueueSize(), 1u);
  // The info refers to its receiver weakly, so lock() must still give the recorder of the first
  // Open.
  EXPECT_EQ(conn.sock->GetTcpSockInfo().sockManager.lock(), conn.recorder);
  EXPECT_EQ(conn.sock->GetConnectState(), Network::Connected);
}

TEST(TcpSockTest, RefusedConnectReportsAnErrorAndEndsClosed) {
  // With true as its second argument the reactor runs from construction, so the failure can be
  // reported without a call to Start.
  NetManager reactor(L"tcp", true, false);
  auto recorder = std::make_shared<TcpRecorder>();
  auto sock = reactor.CreateTcpSock();
  TcpSockInfo info;
  info.remoteAddr = test::LoopbackAddr(static_cast<std::uint16_t>(test::RefusingPort()));
  info.sockManager = recorder;
  ErrInfo err = sock->Open(info);
  // A refused loopback connect can fail inside Open or only later on the reactor. The receiver
  // hears an error only in the second case, but both must end with a closed handle, no connect
  // event and the Disconnected state.
  if (err.IsOk()) {
    ASSERT_TRUE(test::WaitUntil([&] { return recorder->Count("error") == 1; }));
    std::lock_guard<std::mutex> lock(recorder->mutex);
    EXPECT_EQ(recorder->errors[0], L"NetManager: non-blocking connect() failure");
  }
  err.Silent();
  // Polled, because having seen the error does not prove that the reactor's thread has finished
  // closing the handle.
  EXPECT_TRUE(test::WaitUntil([&] { return !sock->IsHandleValid(); }));
  EXPECT_EQ(recorder->Count("connect"), 0u);
  EXPECT_EQ(sock->GetConnectState(), Network::Disconnected);
  sock.reset();
  reactor.Stop();
}

TEST(TcpSockTest, DataArrivesInPiecesNoLargerThanTheReceiveSize) {
  for (std::uint32_t recvSize : {8192u, 1000u}) {
    TcpSockInfo info;
    info.recvPacketSize = recvSize;
    test::LiveTcpConnection conn(info);
    ASSERT_TRUE(conn.connected);
    const std::string sent = test::Pattern(20000);
    test::WriteAll(conn.peer, sent);
    // TCP keeps no message boundaries, so the test waits for the total and not for a number of
    // callbacks.
    ASSERT_TRUE(test::WaitUntil([&] { return conn.recorder->DataSize() == sent.size(); })) << recvSize;
    std::lock_guard<std::mutex> lock(conn.recorder->mutex);
    EXPECT_EQ(conn.recorder->data, sent);
    for (std::size_t piece : conn.recorder->pieces) EXPECT_LE(piece, recvSize);
    // The fewest pieces possible is the size divided by recvSize, rounded up: (20000 + 8191) /
    // 8192 = 3, and (20000 + 999) / 1000 = 20. There may be more, since a read can return less
    // than the full size.
    EXPECT_GE(conn.recorder->pieces.size(), (sent.size() + recvSize - 1) / recvSize);
  }
}

TEST(TcpSockTest, PeerCloseIsReportedAsCloseNeverAsError) {
  test::LiveTcpConnection conn;
  ASSERT_TRUE(conn.connected);
  ::close(conn.peer);
  conn.peer = -1;
  ASSERT_TRUE(test::WaitUntil([&] { return conn.recorder->Count("close") == 1; }));
  {
    std::lock_guard<std::mutex> lock(conn.recorder->mutex);
    // Either text passes, as the test does not fix how the socket notices the close. What matters
    // is one close notice and no error.
    EXPECT_TRUE(conn.recorder->closes[0] == L"TCP socket disconnected; read shutdown detected" ||
                conn.recorder->closes[0] == L"TCP socket disconnected")
        << conn.recorder->closes[0];
  }
  EXPECT_EQ(conn.recorder->Count("error"), 0u);
  EXPECT_EQ(conn.sock->GetConnectState(), Network::Disconnected);
  EXPECT_FALSE(conn.sock->IsHandleValid());
}

TEST(TcpSockTest, DataThatArrivesWithTheCloseIsDeliveredFirst) {
  ManualTcpConnection conn;
  ASSERT_EQ(conn.sock->GetConnectState(), Network::Connected);
  const std::string sent = test::Pattern(3000);
  test::WriteAll(conn.peer, sent);
  ::close(conn.peer);
  conn.peer = -1;
  // The end of the stream comes after all the data in TCP's order. Once it is signalled, the 3000
  // bytes are already waiting, so the next call meets both together.
  ASSERT_TRUE(test::PollFor(conn.tcp->GetSystemHandle(), POLLRDHUP));
  // Both events go into one call. Acting on the close before the data has been read out would lose
  // the 3000 bytes.
  conn.tcp->HandleSocketEvents(Network::FD_READ | Network::FD_CLOSE);
  std::lock_guard<std::mutex> lock(conn.recorder->mutex);
  EXPECT_EQ(conn.recorder->data, sent);
  ASSERT_FALSE(conn.recorder->events.empty());
  EXPECT_EQ(conn.recorder->events.back(), "close");
  EXPECT_EQ(conn.recorder->closes.size(), 1u);
  EXPECT_FALSE(conn.sock->IsHandleValid());
}

TEST(TcpSockTest, WithoutReceiverDataIsDroppedAndTheSocketStaysOpen) {
  ManualTcpConnection conn;
  ASSERT_TRUE(conn.opened);
  conn.recorder.reset();  // the only owner: the socket's weak reference expires
  test::WriteAll(conn.peer, "lost");
  ASSERT_TRUE(test::PollFor(conn.tcp->GetSystemHandle(), POLLIN));
  conn.tcp->HandleSocketEvents(Network::FD_READ);
  EXPECT_TRUE(conn.sock->IsHandleValid());
  char byte;
  // -1 means that nothing is left to read. A return of 1 would be a byte the socket had not
  // drained, and 0 the peer's close.
  EXPECT_EQ(::recv(conn.tcp->GetSystemHandle(), &byte, 1, MSG_DONTWAIT), -1);  // drained
}

TEST(TcpSockTest, ReceiverThatClosesInsideItsCallbackGetsNoFurtherCall) {
  test::ScopedTestLog log;
  // The stream is switched on so that the last check means something: with logging off, "receive
  // error" would be missing in any case.
  log->SetLogLevel(5);
  log->SetLogEnabled(L"NetManager", true);
  TcpSockInfo info;
  // At 10 bytes a piece the 100 bytes need at least ten callbacks. The first one closes the
  // socket, so a count of 1 shows that the read loop stopped there.
  info.recvPacketSize = 10;
  ManualTcpConnection conn(info);
  conn.recorder->onData = [](Network::ITcpSock* sock, const std::shared_ptr<Network::Packet>&) { sock->Close(); };
  test::WriteAll(conn.peer, test::Pattern(100));
  ASSERT_TRUE(test::PollFor(conn.tcp->GetSystemHandle(), POLLIN));
  conn.tcp->HandleSocketEvents(Network::FD_READ);
  EXPECT_EQ(conn.recorder->Count("data"), 1u);
  // A close made by the receiver itself is not reported back to it.
  EXPECT_EQ(conn.recorder->Count("close"), 0u);
  EXPECT_FALSE(conn.sock->IsHandleValid());
  EXPECT_FALSE(log->Contains(L"receive error"));
}

TEST(TcpSockTest, OwnerCloseAndDestructionCallNoReceiver) {
  auto conn = std::make_unique<ManualTcpConnection>();
  auto recorder = conn->recorder;
  conn->sock->Close();
  // A second Close finds nothing open and must change nothing.
  conn->sock->Close();
  EXPECT_FALSE(conn->sock->IsHandleValid());
  ManualTcpConnection other;
  // The test holds its own pointer to the recorder, so the counts can be read after the socket is
  // gone.
  auto otherRecorder = other.recorder;
  other.sock.reset();  // destroyed while open
  EXPECT_EQ(recorder->Count("close") + otherRecorder->Count("close"), 0u);
  EXPECT_EQ(recorder->Count("error") + otherRecorder->Count("error"), 0u);
}

// A receiver's callbacks may take the receiver's own lock while its owner, holding that lock,
// closes the socket: the socket calls out only after releasing its own lock, so the close goes
// through. Held around the call, the socket's lock and the receiver's would wait for each other.
TEST(TcpSockTest, CallbacksRunOutsideTheSocketLock) {
  for (const bool peerCloses : {false, true}) {
    SCOPED_TRACE(peerCloses ? "close notice" : "data");
    ManualTcpConnection conn;
    ASSERT_TRUE(conn.opened);
    std::mutex ownerLock;
    std::atomic<bool> entered{false};
    const auto waitForOwner = [&] {
      // Set before blocking on ownerLock, so that the closing side can tell when the callback has
      // been reached.
      entered = true;
      std::lock_guard<std::mutex> wait(ownerLock);
    };
    if (peerCloses) conn.recorder->onClose = [&](Network::ITcpSock*) { waitForOwner(); };
    else conn.recorder->onData = [&](Network::ITcpSock*, const std::shared_ptr<Network::Packet>&) { waitForOwner(); };
    // Taken before any event is handed over, so the callback is certain to block on it.
    std::unique_lock<std::mutex> held(ownerLock);
    if (peerCloses) {
      ::close(conn.peer);
      conn.peer = -1;
    } else {
      test::WriteAll(conn.peer, "x");
    }
    // End of stream makes a socket readable too, so waiting for POLLIN serves both cases.
    ASSERT_TRUE(test::PollFor(conn.tcp->GetSystemHandle(), POLLIN));
    // The events are handled on a second thread, because this one has to stay free to close the
    // socket while it holds ownerLock.
    auto events = std::async(std::launch::async, [&] {
      conn.tcp->HandleSocketEvents(peerCloses ? Network::FD_READ | Network::FD_CLOSE : Network::FD_READ);
    });
    // The close is made while the callback waits for ownerLock. The helper is given the lock as
    // well, since events.wait() below cannot return until the lock has been released.
    EXPECT_TRUE(test::CloseWhileACallbackWaits(held, entered, [&] { conn.sock->Close(); }));
    events.wait();
  }
}

}  // namespace
