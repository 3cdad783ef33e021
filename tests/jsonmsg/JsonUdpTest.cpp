// JSON messages over UDP on 127.0.0.1: the plain endpoint, and the acknowledged connection
// against a raw peer that decides what to acknowledge: repetition and giving up, duplicates,
// segments and their reassembly, the peer check, the ping.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "JsonTestSupport.h"
#include "core/TestLog.h"
#include "jsonmsg/JsonTransportMsgs.h"
#include "jsonmsg/JsonUdpConnect.h"
#include "net/NetManager.h"

namespace {

using Network::JsonMsgPtr;
using Network::SockAddr;
using test::WaitUntil;

using Clock = std::chrono::steady_clock;

// A plain UDP socket on 127.0.0.1 that reads frames and sends any bytes.
class RawUdp {
 public:
  // Binds to port 0, so the kernel picks a free port. Addr() asks the socket which one it got.
  RawUdp() {
    m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a = test::Loopback(0);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  ~RawUdp() { ::close(m_fd); }
  SockAddr Addr() const { return test::LoopbackAddr(test::LocalPort(m_fd)); }
  void SendTo(const std::string& bytes, const SockAddr& to) {
    ::sendto(m_fd, bytes.data(), bytes.size(), 0,
             reinterpret_cast<const sockaddr*>(static_cast<const sockaddr_in*>(to)), sizeof(sockaddr_in));
  }
  void SendTo(const Network::JsonMsg& msg, const SockAddr& to) {
    Network::Packet frame(1);
    msg.ToPacket(frame, false, 0).Silent();
    // Built from pointer and size because a frame holds a zero byte, at which a plain C string
    // would end.
    SendTo(std::string(frame.GetDataPtr(), frame.GetDataSize()), to);
  }
  // The next datagram decoded, or null when none came within the limit.
  JsonMsgPtr Receive(int limitMs = 5000) {
    if (!test::PollFor(m_fd, POLLIN, limitMs)) return nullptr;
    // Larger than the biggest UDP payload, so a datagram is never cut short.
    char buf[65536];
    const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
    if (n <= 0) return nullptr;
    Network::Packet packet(static_cast<std::size_t>(n));
    packet.Append(buf, static_cast<std::size_t>(n));
    // Keeps the raw bytes as well, for checks on the text itself that the decoded message could
    // not show.
    lastBytes.assign(buf, static_cast<std::size_t>(n));
    return Network::JsonMsg::Create(packet, nullptr, nullptr);
  }
  // Answers by the id of the message, as a real peer would. Whether and when to call it is up to
  // the test, which can thus play a deaf or a repeating peer.
  void Ack(const Network::JsonMsg& msg, const SockAddr& to) { SendTo(Network::JsonMsgAck(msg.msgId), to); }

  std::string lastBytes;

 private:
  int m_fd;
};

// The owner's callbacks, recorded.
class Owner : public Network::IJsonUdpReceiver {
 public:
  void OnMsgDelivered(Network::IJsonUdpManager*, const JsonMsgPtr& msg) override {
    // Thrown before the message is recorded, so a failed delivery does not show in Delivered().
    if (throwOnDelivery) throw std::runtime_error("owner failed");
    std::lock_guard<std::mutex> lock(mutex);
    delivered.push_back(msg);
  }
  void OnMsgReceived(Network::IJsonUdpManager*, const JsonMsgPtr& msg, const SockAddr& from) override {
    std::lock_guard<std::mutex> lock(mutex);
    received.push_back({msg, from});
  }
  void OnError(Network::IJsonUdpManager*, ErrInfo err) override {
    // Silencing the error leaves its text readable, and the text is kept below.
    err.Silent();
    std::lock_guard<std::mutex> lock(mutex);
    errors.push_back(err.GetErrorStr());
  }
  std::size_t Delivered() {
    std::lock_guard<std::mutex> lock(mutex);
    return delivered.size();
  }
  std::size_t Received() {
    std::lock_guard<std::mutex> lock(mutex);
    return received.size();
  }
  std::vector<std::wstring> Errors() {
    std::lock_guard<std::mutex> lock(mutex);
    return errors;
  }

  // Guards the three vectors, which the connection's threads fill. Tests index them directly only
  // after waiting until the count they need has been reached.
  std::mutex mutex;
  std::vector<JsonMsgPtr> delivered;
  std::vector<Network::InternalMsg> received;
  std::vector<std::wstring> errors;
  // Set by the test while the callbacks run on another thread, hence atomic.
  std::atomic<bool> throwOnDelivery{false};
};

// Stops the reactor on the way out. The tests declare it before the sockets and connections that
// use it, so it is destroyed after them.
struct Reactor {
  ~Reactor() { net.Stop(); }
  Network::NetManager net{L"JsonUdp", true, false};
};

// Starts `link` (a manager or a connection set up with `info`) on the port `info` names. Another
// program may have bound that port since FreeUdpPort gave it: the bind then fails, and `link` is
// set up again on a fresh port.
template <class Link, class Info>
bool StartOnFreePort(Link& link, Info& info) {
  for (int choice = 0; choice < test::kUdpPortChoices; ++choice) {
    if (choice > 0) {
      // Writes the new address into the caller's `info`. Tests must therefore read hostAddr after
      // the start: a value copied earlier may name a port that was given up.
      info.hostAddr = test::LoopbackAddr(test::FreeUdpPort());
      if (!link.Init(info).IsOk()) return false;
    }
    // The first round starts on the port `link` was already set up with; only later rounds run
    // Init again.
    ErrInfo err = link.Start();
    if (err.IsOk()) return true;
    err.Silent();
  }
  return false;
}

// An acknowledged connection on 127.0.0.1 talking to `peer` by default.
struct Connection {
  Connection(Network::INetManager& reactor, const SockAddr& peer,
             std::function<void(Network::JsonUdpConnectInfo&)> adjust = {}) {
    info.receiver = &owner;
    info.hostAddr = test::LoopbackAddr(test::FreeUdpPort());
    info.defaultSendAddr = peer;
    // Runs after the defaults are filled in and before Init, so a test can override any of them.
    if (adjust) adjust(info);
    connect = Network::JsonUdpFactory::CreateJsonUdpConnect(ComponentInfo{L"TestLink"}, reactor);
    ok = connect->Init(info).IsOk() && StartOnFreePort(*connect, info);
  }
  // The connection calls `owner`, so it ends while `owner` still exists.
  ~Connection() { connect.reset(); }

  Owner owner;
  Network::JsonUdpConnectInfo info;
  std::shared_ptr<Network::IJsonUdpConnect> connect;
  bool ok = false;
};

JsonMsgPtr Ok() { return std::make_shared<Network::JsonMsgOk>(); }

TEST(JsonUdpManager, OneFramePerDatagramAndWhereItGoes) {
  test::ScopedTestLog log;
  log->SetLogLevel(4);
  Reactor reactor;
  Owner ownerA, ownerB;
  // Without a component name the log records begin with "JsonUdpManager"; the other endpoint is
  // named "B" and its records begin with that. Both forms are checked below.
  auto a = Network::JsonUdpFactory::CreateJsonUdpManager(ComponentInfo{}, reactor.net);
  auto b = Network::JsonUdpFactory::CreateJsonUdpManager(ComponentInfo{L"B"}, reactor.net);
  RawUdp fallback;
  Network::JsonUdpManagerInfo infoA, infoB;
  infoA.receiver = &ownerA;
  infoA.hostAddr = test::LoopbackAddr(test::FreeUdpPort());
  infoA.defaultSendAddr = fallback.Addr();
  infoB.receiver = &ownerB;
  infoB.hostAddr = test::LoopbackAddr(test::FreeUdpPort());
  ASSERT_TRUE(a->Init(infoA).IsOk());
  ASSERT_TRUE(b->Init(infoB).IsOk());

  // The socket exists only between Start and Stop. A send before that fails at once and is not
  // queued, unlike Send on an acknowledged connection.
  ErrInfo err = a->SendDirect(Ok(), infoB.hostAddr);
  EXPECT_EQ(err.GetErrorStr(), L"Bad socket");
  err.Silent();
  ASSERT_TRUE(StartOnFreePort(*a, infoA));
  ASSERT_TRUE(StartOnFreePort(*b, infoB));
  EXPECT_TRUE(a->IsStarted());

  const JsonMsgPtr sent = Ok();
  ASSERT_TRUE(a->SendDirect(sent, infoB.hostAddr).IsOk());
  ASSERT_TRUE(WaitUntil([&] { return ownerB.Received() == 1; }));
  EXPECT_EQ(ownerB.received[0].msg->msgId, sent->msgId);
  EXPECT_EQ(ownerB.received[0].addr, infoA.hostAddr);
  // The plain endpoint waits for no acknowledgement, so delivery is reported to the owner once the
  // datagram has been sent.
  EXPECT_EQ(ownerA.Delivered(), 1u);
  EXPECT_TRUE(log->WaitFor(L"JsonUdpManager: MSG: -> (" + infoB.hostAddr.ToString() + L") ok : "));
  EXPECT_TRUE(log->WaitFor(L"B: MSG: <- (" + infoA.hostAddr.ToString() + L") ok : "));

  // No address: the default one.
  ASSERT_TRUE(a->SendDirect(Ok(), SockAddr()).IsOk());
  EXPECT_NE(fallback.Receive(), nullptr);

  // A datagram that does not decode.
  fallback.SendTo(std::string("{\"msg\":\"ok\",\"msg_id\":1}"), infoB.hostAddr);
  // The JSON text was valid but lacked the zero byte that ends it in a frame. The owner gets an
  // error and no message.
  ASSERT_TRUE(WaitUntil([&] { return ownerB.Errors().size() == 1; }));
  EXPECT_EQ(ownerB.Errors()[0], L"Bad message received");
  EXPECT_EQ(ownerB.Received(), 1u);

  // A frame over the datagram size is refused; so is a send with nowhere to go.
  const auto big = std::make_shared<Network::JsonMsgOk>();
  // 1500 bytes of attachment alone are more than the endpoint puts into one datagram, and it does
  // not split messages as the connection does.
  big->attachment.assign(1500, 1);
  big->attachmentSize = 1500;
  err = a->SendDirect(big, infoB.hostAddr);
  EXPECT_EQ(err.GetErrorStr(), L"Can not deserialize msg. Packet too small");
  err.Silent();
  // Takes the default away, so the empty address passed next has nothing to fall back on.
  ASSERT_TRUE(a->SetDefaultSendAddr(SockAddr()).IsOk());
  err = a->SendDirect(Ok(), SockAddr());
  EXPECT_EQ(err.GetErrorStr(), L"Bad send address");
  err.Silent();

  a->Stop();
  // A second Stop must do nothing.
  a->Stop();
  EXPECT_FALSE(a->IsStarted());
  err = a->SendDirect(Ok(), infoB.hostAddr);
  EXPECT_EQ(err.GetErrorStr(), L"Bad socket");
  err.Silent();
  b->Stop();
}

class Veto : public Network::IJsonUdpSendFilter {
 public:
  bool AllowSend(Network::IJsonUdpManager*, const JsonMsgPtr&, const SockAddr&) override { return false; }
};

TEST(JsonUdpManager, RefusedByTheFilterIsSuccessWithoutADatagram) {
  Reactor reactor;
  Owner owner;
  Veto veto;
  RawUdp peer;
  auto a = Network::JsonUdpFactory::CreateJsonUdpManager(ComponentInfo{}, reactor.net);
  Network::JsonUdpManagerInfo info;
  info.receiver = &owner;
  info.sendFilter = &veto;
  info.hostAddr = test::LoopbackAddr(test::FreeUdpPort());
  ASSERT_TRUE(a->Init(info).IsOk());
  ASSERT_TRUE(StartOnFreePort(*a, info));
  // The caller cannot tell a refusal from a send: the result is success either way. Only the
  // missing datagram and the missing delivery report show it.
  EXPECT_TRUE(a->SendDirect(Ok(), peer.Addr()).IsOk());
  EXPECT_EQ(peer.Receive(300), nullptr);
  EXPECT_EQ(owner.Delivered(), 0u);
  a->Stop();
}

TEST(JsonUdpConnect, RepeatsThenGivesUpNamingTheMessage) {
  Reactor reactor;
  RawUdp peer;
  Connection c(reactor.net, peer.Addr());
  ASSERT_TRUE(c.ok);
  const JsonMsgPtr msg = Ok();
  // Taken before Send, so it cannot be later than the first transmission. The span measured from
  // it is thus never shorter than the two intervals it has to cover.
  const Clock::time_point queued = Clock::now();
  ASSERT_TRUE(c.connect->Send(msg, SockAddr()).IsOk());
  std::vector<Clock::time_point> copies;
  // Never acknowledges, and ends once 1500 ms pass without another copy. That is well above the
  // pause between two copies, so the loop ends only when the connection has given up.
  while (auto copy = peer.Receive(1500)) {
    EXPECT_EQ(copy->msgId, msg->msgId);
    copies.push_back(Clock::now());
  }
  ASSERT_EQ(copies.size(), 3u);
  // The third transmission leaves two full repeat intervals after the first at the soonest.
  EXPECT_GT(copies[2] - queued, std::chrono::milliseconds(600));
  ASSERT_TRUE(WaitUntil([&] { return c.owner.Errors().size() == 1; }));
  EXPECT_EQ(c.owner.Errors()[0],
            L"Protocol error. No ack received for \"ok\" (msg_id=" + std::to_wstring(msg->msgId) + L")");
  // Three transmissions are one first sending and two repeats; only the repeats are counted here.
  EXPECT_EQ(c.connect->Statistics().RepeatMsgSent, 2u);
  EXPECT_EQ(c.owner.Delivered(), 0u);

  // An ack after the give-up answers nothing.
  peer.Ack(*msg, c.info.hostAddr);
  // The message is no longer waiting, so its ack is counted as a duplicate and must not lead to a
  // delivery.
  ASSERT_TRUE(WaitUntil([&] { return c.connect->Statistics().DupAckReceived == 1; }));
}

TEST(JsonUdpConnect, ARepeatCountOfZeroTransmitsOnceAndGivesUp) {
  Reactor reactor;
  RawUdp peer;
  Connection c(reactor.net, peer.Addr(), [](auto& info) {
    // No repeats at all. The interval still matters: it is how long the connection waits for an
    // ack before it reports the error.
    info.repeatCount = 0;
    info.repeatIntervalMs = 100;
  });
  ASSERT_TRUE(c.ok);
  ASSERT_TRUE(c.connect->Send(Ok(), SockAddr()).IsOk());
  EXPECT_NE(peer.Receive(), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return c.owner.Errors().size() == 1; }));
  // 400 ms is four of the intervals set above, so a repeat sent by mistake would be seen.
  EXPECT_EQ(peer.Receive(400), nullptr);
}

TEST(JsonUdpConnect, AcknowledgedMessagesAreDeliveredInOrder) {
  Reactor reactor;
  RawUdp peer;
  Connection c(reactor.net, peer.Addr());
  ASSERT_TRUE(c.ok);
  const JsonMsgPtr first = Ok(), second = std::make_shared<Network::JsonMsgGetMetrics>();
  // Both are queued at once, but only one message is under way at a time: the second goes out
  // after the first has been acked.
  c.connect->Send(first, SockAddr()).Silent();
  c.connect->Send(second, SockAddr()).Silent();
  auto got = peer.Receive();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->msgId, first->msgId);
  // A message without an attachment must not announce one, not even of size 0.
  EXPECT_EQ(peer.lastBytes.find("\"att\""), std::string::npos);
  peer.Ack(*got, c.info.hostAddr);
  got = peer.Receive();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->msgId, second->msgId);
  // Exactly one, although the second message has already been sent: delivery follows the ack and
  // not the sending.
  ASSERT_TRUE(WaitUntil([&] { return c.owner.Delivered() == 1; }));
  // Compares pointers: the owner gets back the very object it passed to Send.
  EXPECT_EQ(c.owner.delivered[0], first);
  peer.Ack(*got, c.info.hostAddr);
  // The first ack delivers the message; this one finds nothing waiting and shows up in
  // DupAckReceived only.
  peer.Ack(*got, c.info.hostAddr);
  ASSERT_TRUE(WaitUntil([&] { return c.owner.Delivered() == 2; }));
  ASSERT_TRUE(WaitUntil([&] { return c.connect->Statistics().DupAckReceived == 1; }));
  const auto stats = c.connect->Statistics();
  EXPECT_EQ(stats.MsgSent, 2u);
  EXPECT_EQ(stats.RepeatMsgSent, 0u);
  // rfind with position 0 finds the text only at the very start, so this checks the beginning of
  // the line and leaves its rest open.
  EXPECT_EQ(stats.ToString().rfind(L"MsgSent=2, MsgReceived=0, RepeatMsgSent=0", 0), 0u);
}

TEST(JsonUdpConnect, ReceivedMessagesAreAckedAndRepeatsHandedOnOnce) {
  Reactor reactor;
  RawUdp peer;
  Connection c(reactor.net, peer.Addr());
  ASSERT_TRUE(c.ok);
  Network::JsonMsgPing ping;
  for (int i = 0; i < 2; ++i) {
    // The same object goes out twice and so with the same msg_id, just as a sender would repeat it
    // after losing an ack.
    peer.SendTo(ping, c.info.hostAddr);
    const auto ack = peer.Receive();
    // The repeat has to be acked too. Otherwise a sender whose first ack was lost would go on
    // repeating and then report a failure for a message that had arrived.
    ASSERT_NE(ack, nullptr);
    EXPECT_EQ(ack->name, L"ack");
    EXPECT_EQ(ack->ackMsgId, ping.msgId);
  }
  ASSERT_TRUE(WaitUntil([&] { return c.connect->Statistics().DupMsgReceived == 1; }));
  ASSERT_TRUE(WaitUntil([&] { return c.owner.Received() == 1; }));
  const auto stats = c.connect->Statistics();
  // The counters differ in what they count: MsgReceived leaves the repeat out, while PingReceived
  // takes in both copies.
  EXPECT_EQ(stats.MsgReceived, 1u);
  EXPECT_EQ(stats.RepeatAckSent, 1u);
  EXPECT_EQ(stats.PingReceived, 2u);
  EXPECT_EQ(c.owner.received[0].addr, peer.Addr());
}

TEST(JsonUdpConnect, HearsOnlyItsPeer) {
  Reactor reactor;
  RawUdp peer, stranger;
  Connection c(reactor.net, peer.Addr());
  ASSERT_TRUE(c.ok);
  const JsonMsgPtr msg = Ok();
  c.connect->Send(msg, SockAddr()).Silent();
  ASSERT_NE(peer.Receive(), nullptr);
  // The stranger's ack completes nothing, its message is neither acked nor handed on.
  stranger.Ack(*msg, c.info.hostAddr);
  stranger.SendTo(Network::JsonMsgPing(), c.info.hostAddr);
  EXPECT_EQ(stranger.Receive(400), nullptr);
  EXPECT_EQ(c.owner.Delivered(), 0u);
  EXPECT_EQ(c.owner.Received(), 0u);
  // The message comes again, which shows that the stranger's ack, though it carried the right id,
  // did not complete it.
  auto repeated = peer.Receive();
  ASSERT_NE(repeated, nullptr);
  peer.Ack(*repeated, c.info.hostAddr);
  ASSERT_TRUE(WaitUntil([&] { return c.owner.Delivered() == 1; }));
  // An ack from the wrong address is not even counted as a duplicate; it is ignored altogether.
  EXPECT_EQ(c.connect->Statistics().DupAckReceived, 0u);
}

TEST(JsonUdpConnect, LongAttachmentsTravelInSegments) {
  Reactor reactor;
  RawUdp peer;
  Connection c(reactor.net, peer.Addr());
  ASSERT_TRUE(c.ok);
  const JsonMsgPtr exact = Ok();
  // The largest attachment that still travels inside its own message. One byte more, as below, and
  // it is cut into segments.
  exact->attachment.assign(1300, 7);
  c.connect->Send(exact, SockAddr()).Silent();
  auto got = peer.Receive();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->attachment.size(), 1300u);
  peer.Ack(*got, c.info.hostAddr);
  ASSERT_TRUE(WaitUntil([&] { return c.owner.Delivered() == 1; }));

  const JsonMsgPtr longer = Ok();
  longer->attachment.assign(1301, 9);
  c.connect->Send(longer, SockAddr()).Silent();
  // Send moves the bytes out of the caller's message and into the segments; only the size stays
  // behind. A caller that still needs the bytes must copy them first.
  EXPECT_TRUE(longer->attachment.empty());
  EXPECT_EQ(longer->attachmentSize, 1301u);
  auto leader = peer.Receive();
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->msgId, longer->msgId);
  EXPECT_EQ(leader->announcedAttachmentSize, 1301u);  // announced by the leader, carried by the segments
  EXPECT_EQ(leader->attachmentSize, 0u);
  EXPECT_TRUE(leader->attachment.empty());
  peer.Ack(*leader, c.info.hostAddr);
  for (std::uint32_t i = 0; i < 2; ++i) {
    auto part = peer.Receive();
    auto* segment = dynamic_cast<Network::JsonMsgAtt*>(part.get());
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->leaderId, longer->msgId);
    EXPECT_EQ(segment->segCount, 2u);
    EXPECT_EQ(segment->segNumber, i);
    // 1301 bytes are cut into 1300 and 1. The leader is not among the segments, so segCount is 2
    // although three datagrams are sent.
    EXPECT_EQ(segment->attachment.size(), i == 0 ? 1300u : 1u);
    EXPECT_EQ(c.owner.Delivered(), 1u);  // the message is delivered with its last segment
    peer.Ack(*segment, c.info.hostAddr);
  }
  ASSERT_TRUE(WaitUntil([&] { return c.owner.Delivered() == 2; }));
  // Leader and segments count as one delivery, reported with the object that was passed to Send.
  EXPECT_EQ(c.owner.delivered[1], longer);
}

TEST(JsonUdpConnect, ASegmentSizeOfZeroCutsOneByteSegments) {
  Reactor reactor;
  RawUdp peer;
  // A size of 0 would never use up the attachment, so it is taken as 1.
  Connection c(reactor.net, peer.Addr(), [](auto& info) { info.maxSegmentSize = 0; });
  ASSERT_TRUE(c.ok);
  const JsonMsgPtr msg = Ok();
  msg->attachment = {1, 2};
  c.connect->Send(msg, SockAddr()).Silent();
  // Two bytes at one byte a segment make three datagrams: the leader, then segment 0 with byte 1
  // and segment 1 with byte 2. The loop index therefore equals the byte expected.
  for (std::uint32_t i = 0; i < 3; ++i) {
    auto got = peer.Receive();
    ASSERT_NE(got, nullptr);
    if (i > 0) {
      auto* segment = dynamic_cast<Network::JsonMsgAtt*>(got.get());
      ASSERT_NE(segment, nullptr);
      EXPECT_EQ(segment->segCount, 2u);
      EXPECT_EQ(segment->attachment, std::vector<std::uint8_t>{static_cast<std::uint8_t>(i)});
    }
    peer.Ack(*got, c.info.hostAddr);
  }
  ASSERT_TRUE(WaitUntil([&] { return c.owner.Delivered() == 1; }));
}

TEST(JsonUdpConnect, GivingUpOnALeaderDropsItsSegments) {
  Reactor reactor;
  RawUdp peer;
  Connection c(reactor.net, peer.Addr(), [](auto& info) { info.repeatIntervalMs = 100; });
  ASSERT_TRUE(c.ok);
  const JsonMsgPtr split = Ok(), next = std::make_shared<Network::JsonMsgGetMetrics>();
  split->attachment.assign(2700, 1);  // leader and three segments
  c.connect->Send(split, SockAddr()).Silent();
  c.connect->Send(next, SockAddr()).Silent();
  // Three copies of the leader go unacked: the first sending and two repeats. With that the
  // connection gives up.
  for (int i = 0; i < 3; ++i) {
    auto copy = peer.Receive();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->msgId, split->msgId);
  }
  auto after = peer.Receive();
  ASSERT_NE(after, nullptr);
  // The next queued message follows directly. The three segments are useless to a receiver that
  // never confirmed the leader, so they are not sent.
  EXPECT_EQ(after->msgId, next->msgId);
  // One error for the whole message, not a further one for each dropped segment.
  EXPECT_EQ(c.owner.Errors().size(), 1u);
}

TEST(JsonUdpConnect, TwoConnectionsReassembleALongAttachment) {
  Reactor reactor;
  // A's default peer is B, whose port is known once B is bound.
  Connection a(reactor.net, test::LoopbackAddr(9));
  Connection b(reactor.net, a.info.hostAddr);
  ASSERT_TRUE(a.ok && b.ok);
  // Replaces the placeholder port while the connection is already running. It must come before the
  // first Send, which gives no address and so goes to the default one.
  ASSERT_TRUE(a.connect->SetDefaultSendAddr(b.info.hostAddr).IsOk());
  const SockAddr addrA = a.info.hostAddr;
  const JsonMsgPtr msg = std::make_shared<Network::JsonMsgError>();
  static_cast<Network::JsonMsgError&>(*msg).txt = L"file";
  // The low byte of i * 31 repeats only after 256 bytes, and 1300 is no multiple of 256. Segments
  // put together in the wrong order would therefore not match: byte 0 is 0, byte 1300 is 108.
  for (int i = 0; i < 5000; ++i) msg->attachment.push_back(static_cast<std::uint8_t>(i * 31));
  // Copied now because Send empties the attachment.
  const auto bytes = msg->attachment;
  a.connect->Send(msg, SockAddr()).Silent();
  ASSERT_TRUE(WaitUntil([&] { return b.owner.Received() == 1; }));
  ASSERT_TRUE(WaitUntil([&] { return a.owner.Delivered() == 1; }));
  const auto& got = b.owner.received[0];
  EXPECT_EQ(got.msg->msgId, msg->msgId);
  EXPECT_EQ(got.msg->attachment, bytes);
  EXPECT_EQ(got.msg->attachmentSize, 5000u);
  EXPECT_EQ(got.addr, addrA);
  // 5000 bytes are three segments of 1300 and one of 1100; the leader makes five. The counter sees
  // each datagram's message, while the owner gets a single one.
  EXPECT_EQ(b.connect->Statistics().MsgReceived, 5u);  // the leader and four segments
}

// The raw peer plays a sender of segments.
TEST(JsonUdpConnect, ReassemblyTakesOnlyTheSegmentsOfThePendingLeader) {
  Reactor reactor;
  RawUdp peer;
  Connection c(reactor.net, peer.Addr());
  ASSERT_TRUE(c.ok);
  auto send = [&](const Network::JsonMsg& m, const std::string& attachment) {
    Network::Packet frame(1);
    m.ToPacket(frame, false, 0).Silent();
    // The message has only its attachmentSize set, so the frame announces bytes that it lacks.
    // They are added here by hand, or left out to make a leader.
    peer.SendTo(std::string(frame.GetDataPtr(), frame.GetDataSize()) + attachment, c.info.hostAddr);
    // Reading the ack here keeps to one datagram at a time and empties the socket, so the next
    // call does not mistake an old ack for its own. Dropped segments are acked as well.
    ASSERT_NE(peer.Receive(), nullptr);  // every message is acked
  };
  auto segment = [](std::uint32_t leader, std::uint32_t count, std::uint32_t number, std::size_t size) {
    Network::JsonMsgAtt s;
    s.leaderId = leader;
    s.segCount = count;
    s.segNumber = number;
    s.attachmentSize = size;
    return s;
  };
  send(segment(1, 1, 0, 2), "zz");  // no leader pending: dropped
  Network::JsonMsgOk leader;
  // Announces four bytes that its own datagram does not carry, which makes it a leader waiting for
  // segments.
  leader.attachmentSize = 4;
  send(leader, "");
  send(segment(leader.msgId + 1000, 1, 0, 4), "xxxx");  // another leader's: dropped
  // Three bytes and then one complete the four announced, and only then is the leader handed on.
  // Neither "zz" nor "xxxx" may have got into the result.
  send(segment(leader.msgId, 2, 0, 3), "abc");
  send(segment(leader.msgId, 2, 1, 1), "d");
  ASSERT_TRUE(WaitUntil([&] { return c.owner.Received() == 1; }));
  EXPECT_EQ(c.owner.received[0].msg->msgId, leader.msgId);
  const auto& att = c.owner.received[0].msg->attachment;
  EXPECT_EQ(std::string(att.begin(), att.end()), "abcd");

  // A message that is not a segment breaks a pending reassembly; both go.
  Network::JsonMsgOk broken;
  broken.attachmentSize = 2;
  send(broken, "");
  // Comes while `broken` still waits for two bytes. The pending leader is dropped and so is the
  // ping, so neither reaches the owner.
  send(Network::JsonMsgPing(), "");
  // Fits `broken`, but that leader is no longer pending, so the segment is dropped too.
  send(segment(broken.msgId, 1, 0, 2), "ab");
  send(Network::JsonMsgOk(), "");
  ASSERT_TRUE(WaitUntil([&] { return c.owner.Received() == 2; }));
  EXPECT_EQ(c.owner.received[1].msg->name, L"ok");
  // `broken` is an "ok" as well, so the name alone would not tell the two apart. The empty
  // attachment shows that this is the last message sent.
  EXPECT_TRUE(c.owner.received[1].msg->attachment.empty());
}

TEST(JsonUdpConnect, PingsASilentPeer) {
  Reactor reactor;
  RawUdp peer;
  Connection c(reactor.net, peer.Addr(), [](auto& info) {
    // The test sends nothing, so after 200 ms the connection pings the peer on its own.
    info.pingEnabled = true;
    info.pingPeriodMs = 200;
  });
  ASSERT_TRUE(c.ok);
  const auto ping = peer.Receive();
  ASSERT_NE(ping, nullptr);
  EXPECT_EQ(ping->name, L"ping");
  peer.Ack(*ping, c.info.hostAddr);
  ASSERT_TRUE(WaitUntil([&] { return c.connect->Statistics().PingAcked == 1; }));
  // At least one, not exactly one: more pings may have gone out while the test was waiting.
  EXPECT_GE(c.connect->Statistics().PingSent, 1u);
}

TEST(JsonUdpConnect, QueuedWhileStoppedAndCountersZeroedByStart) {
  Reactor reactor;
  RawUdp peer;
  Owner owner;
  auto connect = Network::JsonUdpFactory::CreateJsonUdpConnect(ComponentInfo{}, reactor.net);
  // A connection needs its own kind of settings. The Init that takes the plain endpoint's settings
  // is refused, and the one with JsonUdpConnectInfo below is accepted.
  ErrInfo err = connect->Init(Network::JsonUdpManagerInfo());
  EXPECT_EQ(err.GetErrorStr(), L"Method not available");
  err.Silent();
  Network::JsonUdpConnectInfo info;
  info.receiver = &owner;
  info.hostAddr = test::LoopbackAddr(test::FreeUdpPort());
  info.defaultSendAddr = peer.Addr();
  ASSERT_TRUE(connect->Init(info).IsOk());
  const JsonMsgPtr early = Ok();
  // Accepted before Start: the message waits in the queue and goes out once the connection runs.
  EXPECT_TRUE(connect->Send(early, SockAddr()).IsOk());
  ASSERT_TRUE(StartOnFreePort(*connect, info));  // a new Init keeps what is queued
  auto got = peer.Receive();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->msgId, early->msgId);
  peer.Ack(*got, info.hostAddr);
  ASSERT_TRUE(WaitUntil([&] { return owner.Delivered() == 1; }));
  EXPECT_EQ(connect->Statistics().MsgSent, 1u);
  connect->Stop();
  EXPECT_FALSE(connect->IsStarted());
  // Starts again with the settings of the last Init. The counters begin at 0 again, so whoever
  // needs the old figures must read them before this call.
  ASSERT_TRUE(connect->Start().IsOk());
  EXPECT_EQ(connect->Statistics().MsgSent, 0u);

  // A failing owner callback reaches the owner as an error; the worker goes on.
  owner.throwOnDelivery = true;
  connect->Send(Ok(), SockAddr()).Silent();
  got = peer.Receive();
  ASSERT_NE(got, nullptr);
  peer.Ack(*got, info.hostAddr);
  ASSERT_TRUE(WaitUntil([&] { return !owner.Errors().empty(); }));
  // The text of the exception becomes the text of the error.
  EXPECT_EQ(owner.Errors()[0], L"owner failed");
  owner.throwOnDelivery = false;
  connect->Send(Ok(), SockAddr()).Silent();
  got = peer.Receive();
  ASSERT_NE(got, nullptr);
  peer.Ack(*got, info.hostAddr);
  // Two: the early message and this one. The message between them was acked, but the callback
  // threw before recording it.
  ASSERT_TRUE(WaitUntil([&] { return owner.Delivered() == 2; }));
  connect->Stop();
}

}  // namespace
