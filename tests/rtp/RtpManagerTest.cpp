/*
 * Tests the RTP manager over real UDP sockets on loopback addresses, with two networks per receive
 * channel. The fixture owns the reactor, the manager and a recording sync target; Make opens a
 * manager, Send counts each datagram, and Read waits until the manager has counted the same number
 * before it takes one packet per channel. Arrival schedules are data, scripted as send and read
 * steps, so losses, reordering and wraps need no timing. Further tests cover source filtering, the
 * checks in Init, and the sequence numbers and timestamps stamped on sending.
 */
#include "rtp/RtpManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RtpTestSupport.h"
#include "net/INetManager.h"
#include "net/NetFactory.h"
#include "net/NetTestSupport.h"

namespace Network {
namespace {

using rtptest::Addr;
using rtptest::Bytes;
using rtptest::UdpPeer;

using rtptest::kMono16;

// One frame of mono 16-bit audio; the SSRC names the packet.
Bytes Datagram(std::uint16_t seq, std::uint32_t ts, std::uint32_t id) {
  // Built with the allocator that the sending tests use, then copied out as plain bytes, so a test
  // can damage a header before sending it.
  auto p = AllocateAudioRtpPacket(kMono16, 1);
  auto* h = reinterpret_cast<RtpHeader*>(p->GetDataPtr());
  h->SetSeqNum(seq);
  h->SetTimestamp(ts);
  h->SetSSrc(id);
  const auto* d = reinterpret_cast<const std::uint8_t*>(p->GetDataPtr());
  return Bytes(d, d + p->GetDataSize());
}

// Zero stands for an empty slot in the read results, so packet ids in the tests must not be 0.
std::uint32_t IdOf(const std::shared_ptr<Packet>& p) { return p ? RtpPacket(p).GetHeader()->SSrc() : 0; }

class ManagerOverUdp : public ::testing::Test {
 protected:
  void SetUp() override {
    rtptest::UncapLog();
    test::ClearLog();
    m_reactor.reset(NetFactory::CreateNetManager(L"RtpTest", true, 1, false));
    ASSERT_TRUE(m_reactor);
  }
  void TearDown() override {
    // The manager keeps a pointer to m_target and works on the reactor. Members are destroyed in
    // reverse order, which would take m_target away before the manager, so the manager has to go
    // here, ahead of the reactor's Stop.
    m_manager.reset();
    m_reactor->Stop();
  }

  // `chans` receive channels, each on 127.0.0.1 (network 1) and 127.0.0.2 (network 2).
  void Make(const std::wstring& name, std::uint32_t delay, std::uint32_t delayMax, std::size_t chans,
            std::vector<RtpSendChanInfo> send = {}) {
    // Each run of the lambda replaces the manager and refills m_addrs with newly picked ports. The
    // target is therefore added only afterwards, to the manager that finally opened.
    ASSERT_TRUE(rtptest::OnFreePorts([&] {
      m_manager = std::make_unique<RtpManager>(ComponentInfo{name}, *m_reactor);
      RtpManagerInfo info;
      info.SampleFreq = 48000;
      info.PacketSmplSize = 1;
      info.RecvDelay = delay;
      info.RecvDelayMax = delayMax;
      m_addrs.clear();
      for (std::size_t c = 0; c < chans; ++c) {
        RtpRecvChanInfo r;
        r.PayloadType = kMono16;
        r.IpAddress1 = Addr("127.0.0.1", rtptest::FreePort("127.0.0.1"));
        r.IpAddress2 = Addr("127.0.0.2", rtptest::FreePort("127.0.0.2"));
        m_addrs.push_back({r.IpAddress1, r.IpAddress2});
        info.RecvChans.push_back(r);
      }
      info.SendChans = send;
      if (!rtptest::Opened(m_manager->Init(info))) return false;
      for (const auto& chan : m_addrs)
        if (!rtptest::Bound(chan[0]) || !rtptest::Bound(chan[1])) return false;
      return true;
    }));
    m_manager->AddTarget(&m_target);
  }

  void Send(const UdpPeer& from, std::size_t chan, unsigned net, const Bytes& bytes) {
    from.SendTo(m_addrs[chan][net], bytes);
    ++m_sent;
  }
  // Reads once all sent datagrams were delivered (a bounded wait, not a timing assumption).
  std::vector<std::uint32_t> Read() {
    // ReceivedCount includes datagrams the manager drops, so tests that send bad ones can wait
    // here as well. It starts at zero with a new manager, which is why m_sent has to be reset
    // whenever a test calls Make again.
    EXPECT_TRUE(test::WaitUntil([&] { return m_manager->ReceivedCount() == m_sent; }));
    std::vector<std::shared_ptr<Packet>> packets;
    m_manager->RecvPackets(packets);
    std::vector<std::uint32_t> ids;
    for (const auto& p : packets) ids.push_back(IdOf(p));
    return ids;
  }

  std::unique_ptr<INetManager> m_reactor;
  std::unique_ptr<RtpManager> m_manager;
  std::vector<std::array<SockAddr, 2>> m_addrs;
  rtptest::RecordingTarget m_target;
  std::uint64_t m_sent = 0;
};

struct Step {
  char op;  // 'S' send, 'R' read
  std::uint16_t seq = 0;
  std::uint32_t ts = 0;
  std::uint32_t id = 0;
  unsigned net = 0;
  std::size_t chan = 0;
  // One id per receive channel, in channel order, with 0 where the read gives no packet.
  std::vector<std::uint32_t> expect = {};
};
Step S(std::uint16_t seq, std::uint32_t ts, std::uint32_t id, unsigned net = 0, std::size_t chan = 0) {
  return {'S', seq, ts, id, net, chan};
}
Step R(std::vector<std::uint32_t> ids) { return {'R', 0, 0, 0, 0, 0, std::move(ids)}; }

struct Schedule {
  const wchar_t* name;
  std::size_t chans;
  std::vector<Step> steps;
  // Timestamps of the newest packet, with -1 ahead of each lock. They follow arrival, not reading:
  // in Reordered 1320 comes straight after 1000 and the late 1160 is not reported. Across a
  // timestamp wrap they keep growing, so 0x40 becomes 2^32 + 64.
  std::vector<long> positions;
  std::size_t locks;
  std::size_t losses;
};

// Scripted arrival schedules with window 5 and delay 2 (a lock on n reads n at the third read): what each read returns,
// the positions a sync target gets and the LOCK/LOST lines.
TEST_F(ManagerOverUdp, ArrivalSchedules) {
  // A lock on 100 with delay 2 puts the read position at 98, and a window of 5 then covers 98 to
  // 102. That is why 102 fits in Reordered, while 103 in BeyondWindow loses the lock and starts a
  // new one at 101, dropping the unread 100. In ReadsOvertake six reads move the position from 98
  // to 104, so 101 arrives behind it although it is the next packet of the stream, and a second
  // lock follows.
  const std::vector<Schedule> schedules = {
      {L"InOrder", 1, {S(100, 1000, 1), R({0}), R({0}), R({1}), S(101, 1160, 2), R({2})}, {-1, 1000, 1160}, 1, 0},
      {L"Reordered",
       1,
       {S(100, 1000, 1), S(102, 1320, 3), S(101, 1160, 2), R({0}), R({0}), R({1}), R({2}), R({3})},
       {-1, 1000, 1320},
       1,
       0},
      {L"BothNetworks", 1, {S(100, 1000, 1, 0), S(100, 1000, 1, 1), R({0}), R({0}), R({1}), R({0})}, {-1, 1000}, 1, 0},
      {L"Gap", 1, {S(100, 1000, 1), S(102, 1320, 3), R({0}), R({0}), R({1}), R({0}), R({3})}, {-1, 1000, 1320}, 1, 0},
      {L"Late",
       1,
       {S(100, 1000, 1), S(101, 1160, 2), S(102, 1320, 3), R({0}), R({0}), R({1}), S(99, 840, 9), R({2}), R({3})},
       {-1, 1000, 1160, 1320},
       1,
       0},
      {L"BeyondWindow", 1, {S(100, 1000, 1), S(103, 1480, 3), R({0}), R({0}), R({3})}, {-1, 1000, -1, 1480}, 2, 1},
      {L"SeqWrap", 1, {S(65535, 1000, 1), S(0, 1160, 2), R({0}), R({0}), R({1}), R({2})}, {-1, 1000, 1160}, 1, 0},
      {L"TsWrap",
       1,
       {S(100, 0xFFFFFF00u, 1), S(101, 0x40, 2), R({0}), R({0}), R({1}), R({2})},
       {-1, 4294967040L, 4294967360L},
       1,
       0},
      {L"TwoChannels",
       2,
       {S(100, 1000, 1, 0, 0), S(100, 1000, 2, 1, 1), R({0, 0}), R({0, 0}), R({1, 2})},
       {-1, 1000},
       1,
       0},
      {L"ReadsOvertake",
       1,
       {S(100, 1000, 1), R({0}), R({0}), R({1}), R({0}), R({0}), R({0}), S(101, 1160, 2), R({0}), R({0}), R({2})},
       {-1, 1000, -1, 1160},
       2,
       1},
  };
  UdpPeer net1("127.0.0.1");
  UdpPeer net2("127.0.0.2");
  for (const auto& sc : schedules) {
    SCOPED_TRACE(std::string(sc.name, sc.name + std::wcslen(sc.name)));
    m_sent = 0;
    m_target.Clear();
    Make(sc.name, 2, 5, sc.chans);
    for (const auto& st : sc.steps) {
      if (st.op == 'S') {
        Send(st.net == 0 ? net1 : net2, st.chan, st.net, Datagram(st.seq, st.ts, st.id));
      } else {
        EXPECT_EQ(Read(), st.expect);
      }
    }
    ASSERT_TRUE(test::WaitUntil([&] { return m_manager->ReceivedCount() == m_sent; }));
    EXPECT_EQ(m_target.Positions(), sc.positions);
    // The log is not cleared between schedules, so each needs its own name, or the counts would
    // include lines of an earlier one.
    const std::wstring name(sc.name);
    EXPECT_EQ(rtptest::LogCount(name + L": RTP sync LOCK"), sc.locks);
    EXPECT_EQ(rtptest::LogCount(name + L": RTP sync LOST"), sc.losses);
    m_manager.reset();
  }
}

TEST_F(ManagerOverUdp, LockLineAndStreamLines) {
  Make(L"Lock", 5, 9, 1);
  UdpPeer peer("127.0.0.1");
  Send(peer, 0, 0, Datagram(1000, 5000, 7));
  // With delay 5 the lock on 1000 starts reading at 995, so five reads are empty and the sixth
  // returns the packet.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Read(), std::vector<std::uint32_t>{0});
  EXPECT_EQ(Read(), std::vector<std::uint32_t>{7});
  EXPECT_TRUE(m_manager->IsStreamOk(0));
  EXPECT_FALSE(m_manager->IsStreamOk(1));  // out of range
  EXPECT_EQ(Read(), std::vector<std::uint32_t>{0});
  EXPECT_EQ(Read(), std::vector<std::uint32_t>{0});
  EXPECT_EQ(rtptest::LogCount(L"Lock: RTP sync LOCK: SeqNumPos=995, SeqNum=1000, PosInBuf=5"), 1u);
  EXPECT_EQ(rtptest::LogCount(L"Lock.Recv[0]: Stream OK"), 1u);
  // Seven reads in this test come back empty, yet the error is logged once.
  EXPECT_EQ(rtptest::LogCount(L"Lock.Recv[0]: Stream ERROR"), 1u);
  EXPECT_EQ(m_target.Positions(), (std::vector<long>{-1, 5000}));
}

// Datagrams too short for the header, of another RTP version, or from hosts the manager does
// not send to change nothing; they are counted.
TEST_F(ManagerOverUdp, ShortAndForeignDatagramsChangeNothing) {
  UdpPeer partner("127.0.0.3");
  UdpPeer stranger("127.0.0.1");
  UdpPeer net2("127.0.0.2");
  RtpSendChanInfo send;
  send.PayloadType = kMono16;
  send.IpAddress1 = partner.Addr();
  Make(L"Filter", 2, 4, 1, {send});

  // The top two bits of the first byte hold the RTP version: 0x80 is version 2 and 0x40 is version
  // 1. The rest of the header stays valid, so only the version can cause the drop.
  Bytes version1 = Datagram(100, 1000, 1);
  version1[0] = 0x40;
  Send(stranger, 0, 0, Datagram(100, 1000, 1));
  Send(net2, 0, 1, Datagram(100, 1000, 1));  // nobody is sent to on network 2
  // Five bytes are less than the 12-byte header. This and the next datagram come from the partner,
  // so the source check cannot be what rejects them.
  Send(partner, 0, 0, Bytes{0x80, 110, 0, 1, 0});
  Send(partner, 0, 0, version1);
  // With delay 2 an accepted packet would appear at the third read, so four empty reads show that
  // nothing was stored.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Read(), std::vector<std::uint32_t>{0});
  EXPECT_EQ(m_manager->DroppedCount(), 4u);
  EXPECT_TRUE(m_target.Positions().empty());
  EXPECT_EQ(rtptest::LogCount(L"Filter: RTP sync"), 0u);

  Send(partner, 0, 0, Datagram(200, 2000, 5));  // the port is not compared
  Read();
  Read();
  EXPECT_EQ(Read(), std::vector<std::uint32_t>{5});
  EXPECT_EQ(m_target.Positions(), (std::vector<long>{-1, 2000}));
}

TEST_F(ManagerOverUdp, InitRefusesAWindowWithoutRoom) {
  m_manager = std::make_unique<RtpManager>(ComponentInfo{L"Refuse"}, *m_reactor);
  struct Case {
    std::uint32_t rate, packet, delay, delayMax;
    const wchar_t* error;
  };
  // The checks run in a fixed order and the first failure is reported: the first case also has a
  // packet size of 0 but gets the sample rate message, and a window of 0 is named before the delay
  // is compared with it. The delay has to stay below the window, since a packet is stored that far
  // ahead of the read position. One manager serves the whole list, so a refused Init must not
  // block a later one.
  for (const Case c :
       {Case{0, 0, 5, 9, L"SampleFreq con not be 0"}, Case{48000, 0, 5, 9, L"PacketSmplSize rate con not be 0"},
        Case{48000, 480, 0, 0, L"RecvDelayMax can not be 0"},
        Case{48000, 480, 9, 9, L"RecvDelay must be less than RecvDelayMax"}, Case{48000, 480, 5, 9, L""}}) {
    RtpManagerInfo info;
    info.SampleFreq = c.rate;
    info.PacketSmplSize = c.packet;
    info.RecvDelay = c.delay;
    info.RecvDelayMax = c.delayMax;
    const ErrInfo err = m_manager->Init(info);
    EXPECT_EQ(err.IsOk(), std::wstring(c.error).empty()) << c.error;
    if (!err.IsOk()) {
      EXPECT_EQ(err.GetErrorStr(), c.error);
    }
  }
}

TEST_F(ManagerOverUdp, SendStampsOneSequenceAndTimestampPerSet) {
  UdpPeer a("127.0.0.3");
  UdpPeer b("127.0.0.4");
  RtpManagerInfo info;
  info.SampleFreq = 48000;
  info.PacketSmplSize = 480;
  RtpSendChanInfo s0, s1, s2;
  s0.PayloadType = s1.PayloadType = s2.PayloadType = kMono16;
  s0.IpAddress1 = a.Addr();
  s1.IpAddress2 = b.Addr();       // network 2 only
  info.SendChans = {s0, s1, s2};  // s2 has no destination: skipped
  ASSERT_TRUE(rtptest::OnFreePorts([&] {
    m_manager = std::make_unique<RtpManager>(ComponentInfo{L"Send"}, *m_reactor);
    RtpRecvChanInfo local;
    // This receive channel is here for its address: the send sockets take their local interface
    // from it, which the check on the sender's address below relies on.
    local.IpAddress1 = Addr("127.0.0.2", rtptest::FreePort("127.0.0.2"));
    info.RecvChans = {local};
    return rtptest::Opened(m_manager->Init(info)) && rtptest::Bound(local.IpAddress1);
  }));
  EXPECT_EQ(m_manager->SetPayloadType(3, kMono16).GetErrorStr(), L"Incorrect channel index");
  EXPECT_EQ(m_manager->SetSendChanAddr(3, a.Addr(), SockAddr()).GetErrorStr(), L"Incorrect channel index");

  auto set = [] {
    std::vector<std::shared_ptr<Packet>> v;
    for (int i = 0; i < 3; ++i) v.push_back(AllocateAudioRtpPacket(kMono16, 480));
    return v;
  };
  // Numbers are stamped per set, not per channel: both peers see sequence 0 with timestamp 0, then
  // sequence 1 with timestamp 480, one packet of samples later.
  for (int round = 0; round < 2; ++round) {
    m_manager->SendPackets(set());
    SockAddr from;
    for (const UdpPeer* peer : {&a, &b}) {
      auto got = peer->Recv(5000, peer == &a ? &from : nullptr);
      ASSERT_TRUE(got);
      const auto* h = reinterpret_cast<const RtpHeader*>(got->data());
      EXPECT_EQ(h->SeqNum(), round);
      EXPECT_EQ(h->Timestamp(), 480u * static_cast<std::uint32_t>(round));
    }
    // Bound to the receive channel's interface, never to its port.
    EXPECT_EQ(from.ToStringWithoutPort(), L"127.0.0.2");
    EXPECT_NE(from, info.RecvChans[0].IpAddress1);
  }
  // A short list leaves the missing channels out; counters go on after Stop and Init.
  m_manager->Stop();
  ASSERT_TRUE(m_manager->Init(info).IsOk());
  // The third set, so it carries sequence 2. Its single packet belongs to the first channel, and
  // the second peer gets nothing.
  m_manager->SendPackets({AllocateAudioRtpPacket(kMono16, 480)});
  auto got = a.Recv();
  ASSERT_TRUE(got);
  EXPECT_EQ(reinterpret_cast<const RtpHeader*>(got->data())->SeqNum(), 2);
  EXPECT_FALSE(b.Recv(50));
}

TEST(RtpSendChan, Addresses) {
  std::unique_ptr<INetManager> reactor(NetFactory::CreateNetManager(L"RtpSendChan", true, 1, false));
  UdpPeer peer("127.0.0.3");
  RtpSendChanInfo info;
  info.IpAddress2 = peer.Addr();
  {
    // Only the second address is set, so the channel sends on socket index 1; the valid indexes
    // are 0 and 1. The inner scope destroys the channel before the reactor stops.
    RtpSendChan chan(ComponentInfo{L"Chan"}, *reactor, info, RtpRecvChanInfo{}, false);
    EXPECT_EQ(chan.SetSendAddr(2, peer.Addr(), SockAddr()).GetErrorStr(), L"Invalid socket index");
    EXPECT_EQ(chan.Send(nullptr).GetErrorStr(), L"Can not send empty packet");
    EXPECT_TRUE(chan.Send(AllocateAudioRtpPacket(kMono16, 1)).IsOk());
    EXPECT_TRUE(peer.Recv());
    // An empty address takes the destination away, and with it the only socket in use.
    EXPECT_TRUE(chan.SetSendAddr(1, SockAddr(), SockAddr()).IsOk());
    EXPECT_TRUE(chan.Send(AllocateAudioRtpPacket(kMono16, 1)).IsOk());  // no socket left: still OK
    EXPECT_FALSE(peer.Recv(50));
  }
  reactor->Stop();
}

// IsValid reports the first field that fails, so the test fills them in the order they are
// checked. The receive delay and window keep their defaults, which must therefore pass too.
TEST(RtpManagerInfo, Validity) {
  RtpManagerInfo info;
  EXPECT_EQ(info.IsValid().GetErrorStr(), L"SampleFreq con not be 0");
  info.SampleFreq = 48000;
  EXPECT_EQ(info.IsValid().GetErrorStr(), L"PacketSmplSize rate con not be 0");
  info.PacketSmplSize = 480;
  EXPECT_TRUE(info.IsValid().IsOk());  // no channels at all is fine
}

}  // namespace
}  // namespace Network
