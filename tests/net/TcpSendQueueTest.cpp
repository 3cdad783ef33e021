// The TCP send queue: refusals, writing at once on an idle connection, splitting by packet size,
// partial writes, dropping on close and write failures.
#include <gtest/gtest.h>

#include <poll.h>

#include "NetTestSupport.h"
#include "net/NetManager.h"
#include "net/TcpSock.h"

namespace {

using Network::Packet;
using Network::TcpSockInfo;
using test::ManualTcpConnection;

// Wraps the string's bytes in a packet. The length is passed explicitly, so zero bytes in the data
// count like the others.
std::shared_ptr<Packet> MakePacket(const std::string& data) {
  auto p = std::make_shared<Packet>(data.size());
  p->Append(data.data(), data.size());
  return p;
}

using test::WhileBusy;

TEST(TcpSendQueueTest, SendIsRefusedUntilTheSocketIsConnected) {
  // With false as its second argument the reactor is not started, so only this thread drives the
  // socket.
  Network::NetManager reactor(L"send", false, false);
  auto sock = reactor.CreateTcpSock();
  ErrInfo notOpen = sock->Send("x", 1);
  EXPECT_EQ(notOpen.GetErrorStr(), L"TCP send failure : Socket is not open");
  EXPECT_TRUE(notOpen.IsSilent());

  ManualTcpConnection connecting(TcpSockInfo(), false);
  ASSERT_EQ(connecting.sock->GetConnectState(), Network::Connecting);
  ErrInfo notConnected = connecting.sock->Send(MakePacket("x"));
  EXPECT_EQ(notConnected.GetErrorStr(), L"TCP send failure : Socket is not connected yet");
  // The array overload has to refuse as well, and neither refusal may leave a packet in the queue.
  std::shared_ptr<Packet> batch[] = {MakePacket("y")};
  EXPECT_EQ(connecting.sock->Send(batch, 1).GetErrorStr(), L"TCP send failure : Socket is not connected yet");
  EXPECT_EQ(connecting.sock->GetQueueSize(), 0u);
}

TEST(TcpSendQueueTest, BytesAreSplitBySendPacketSizeAndWrittenInOrder) {
  struct Case {
    std::uint32_t packetSize;
    std::size_t packets;
  };
  // 20000 bytes make 8192 + 8192 + 3616, so 3 packets. At 1000 they divide into exactly 20, with
  // no empty packet at the end.
  for (const Case c : {Case{8192, 3}, Case{1000, 20}}) {
    TcpSockInfo info;
    info.sendPacketSize = c.packetSize;
    ManualTcpConnection conn(info);
    ASSERT_EQ(conn.sock->GetConnectState(), Network::Connected);
    // Sends of nothing succeed and queue nothing. The cast on the next line selects the
    // packet-array overload.
    EXPECT_TRUE(conn.sock->Send("x", 0).IsOk());
    EXPECT_TRUE(conn.sock->Send(static_cast<std::shared_ptr<Packet>*>(nullptr), 0).IsOk());
    EXPECT_EQ(conn.sock->GetQueueSize(), 0u);
    const std::string data = test::Pattern(20000);
    // An idle connection would write at once and leave nothing to count. Sent while the connection
    // is busy, the pieces stay queued.
    WhileBusy(*conn.tcp, [&] { ASSERT_TRUE(conn.sock->Send(data.data(), data.size()).IsOk()); });
    EXPECT_EQ(conn.sock->GetQueueSize(), c.packets);
    EXPECT_TRUE(conn.tcp->IsReadyToSend());
    // One IDLE event has to write out the whole queue, not just its first packet.
    conn.tcp->HandleSocketEvents(Network::IDLE);
    EXPECT_EQ(conn.sock->GetQueueSize(), 0u);
    EXPECT_EQ(test::ReadExactly(conn.peer, data.size()), data);
  }
}

// Idle (connected, writable, nothing queued, not being handled): bytes and packets are written on
// the caller's thread at once, no reactor needed; once anything is queued, sends queue behind it.
TEST(TcpSendQueueTest, IdleConnectionWritesAtOnceAndKeepsTheOrderBehindAQueue) {
  ManualTcpConnection conn;
  ASSERT_EQ(conn.sock->GetConnectState(), Network::Connected);
  const std::string bytes = test::Pattern(20000);
  ASSERT_TRUE(conn.sock->Send(bytes.data(), bytes.size()).IsOk());
  ASSERT_TRUE(conn.sock->Send(MakePacket("packet")).IsOk());
  EXPECT_EQ(conn.sock->GetQueueSize(), 0u);
  EXPECT_FALSE(conn.tcp->IsReadyToSend());
  EXPECT_EQ(test::ReadExactly(conn.peer, bytes.size() + 6), bytes + "packet");

  WhileBusy(*conn.tcp, [&] { ASSERT_TRUE(conn.sock->Send("first", 5).IsOk()); });
  // The connection is no longer busy here, but "first" is still queued. Writing "second" at once
  // would let it overtake, so it must become the second entry.
  ASSERT_TRUE(conn.sock->Send("second", 6).IsOk());
  EXPECT_EQ(conn.sock->GetQueueSize(), 2u);
  conn.tcp->HandleSocketEvents(Network::IDLE);
  EXPECT_EQ(conn.sock->GetQueueSize(), 0u);
  EXPECT_EQ(test::ReadExactly(conn.peer, 11), "firstsecond");
}

TEST(TcpSendQueueTest, PartialWritesContinueWhereTheKernelCutThePacket) {
  test::LiveTcpConnection conn;
  ASSERT_TRUE(conn.connected);
  const int small = 4096;
  // With so small a send buffer the kernel can take only part of a 256 KiB packet in one write.
  ASSERT_EQ(setsockopt(conn.tcp->GetSystemHandle(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
  const std::size_t size = 256 * 1024;
  std::vector<std::shared_ptr<Packet>> packets;
  std::string expected;
  for (int i = 0; i < 4; ++i) {
    // The sizes run from 262144 to 262147 bytes, 1048582 in all, so no two packets are alike.
    const std::string part = test::Pattern(size + i);
    expected += part;
    // The test keeps its own pointer to each packet, because it watches the first one shrink
    // below.
    packets.push_back(MakePacket(part));
    ASSERT_TRUE(conn.sock->Send(packets.back()).IsOk());
  }
  // The peer reads nothing: the first packet is cut and waits at the head of the queue.
  ASSERT_TRUE(test::WaitUntil([&] {
    // The reactor's thread may be consuming this packet, so its size is read under the socket's
    // lock. A value strictly between 0 and the full size proves a cut: neither untouched nor
    // finished.
    Network::LockGuard lock(*conn.tcp);
    const std::size_t left = packets[0]->GetDataSize();
    return left > 0 && left < size;
  }));
  EXPECT_GE(conn.sock->GetQueueSize(), 1u);
  EXPECT_TRUE(conn.tcp->IsReadyToSend());
  // A roomy buffer from here on, so that the rest is not paced by tiny segments.
  const int large = 4 << 20;
  setsockopt(conn.tcp->GetSystemHandle(), SOL_SOCKET, SO_SNDBUF, &large, sizeof large);
  EXPECT_EQ(test::ReadExactly(conn.peer, expected.size()), expected);
  // The peer can hold the last byte before the sending thread has taken the packet off its queue,
  // so the count is polled.
  EXPECT_TRUE(test::WaitUntil([&] { return conn.sock->GetQueueSize() == 0; }));
}

TEST(TcpSendQueueTest, CloseDropsWhatIsQueued) {
  ManualTcpConnection conn;
  // Sent while busy, so that the bytes are still in the queue when Close comes.
  WhileBusy(*conn.tcp, [&] { ASSERT_TRUE(conn.sock->Send("never", 5).IsOk()); });
  conn.sock->Close();
  EXPECT_EQ(conn.sock->GetQueueSize(), 0u);
  // Nothing may reach the peer: Close discards the queue and does not flush it.
  EXPECT_EQ(test::ReadExactly(conn.peer, 5), "");
}

TEST(TcpSendQueueTest, EmptyPacketPointerDoesNotHoldBackThePacketsBehindIt) {
  ManualTcpConnection conn;
  // A null packet is accepted, not refused. If it stayed at the head of the queue, "after" would
  // line up behind it and not reach the peer.
  ASSERT_TRUE(conn.sock->Send(std::shared_ptr<Packet>()).IsOk());
  ASSERT_TRUE(conn.sock->Send(MakePacket("after")).IsOk());
  conn.tcp->HandleSocketEvents(Network::IDLE);
  EXPECT_EQ(conn.sock->GetQueueSize(), 0u);
  EXPECT_EQ(test::ReadExactly(conn.peer, 5), "after");
}

TEST(TcpSendQueueTest, WriteOnABrokenConnectionReportsAnErrorAndCloses) {
  ManualTcpConnection conn;
  // Lingering switched on with a time of zero makes close() send a reset instead of an orderly end
  // of stream.
  const linger reset{1, 0};
  setsockopt(conn.peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  ::close(conn.peer);
  conn.peer = -1;
  // Waits until the reset has arrived, since a write before that could still succeed.
  ASSERT_TRUE(test::PollFor(conn.tcp->GetSystemHandle(), POLLERR | POLLHUP));
  // Send still returns success. The failure goes to the receiver's error callback, once, and no
  // close notice follows it.
  ASSERT_TRUE(conn.sock->Send("late", 4).IsOk());
  conn.tcp->HandleSocketEvents(Network::IDLE);
  std::lock_guard<std::mutex> lock(conn.recorder->mutex);
  ASSERT_EQ(conn.recorder->errors.size(), 1u);
  EXPECT_EQ(conn.recorder->errors[0], L"Can't send TCP data");
  EXPECT_TRUE(conn.recorder->closes.empty());
  EXPECT_FALSE(conn.sock->IsHandleValid());
}

}  // namespace
