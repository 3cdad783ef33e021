#include "rtp/RtpAudioManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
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
using rtptest::kStereo16;

// A float that the 16-bit path writes as exactly k (the write truncates toward zero).
float Sample(int k) { return (static_cast<float>(k) + 0.5f) / 32767.0f; }

// `frames` frames of the type whose samples are k, k + 1, ...
Bytes Datagram(RtpPayloadType type, std::uint16_t seq, std::uint32_t frames, int first) {
  auto p = std::shared_ptr<Packet>(AllocateAudioRtpPacket(type, frames));
  auto* h = reinterpret_cast<RtpHeader*>(p->GetDataPtr());
  h->SetSeqNum(seq);
  h->SetTimestamp(seq * frames);
  const std::size_t values = frames * RtpHeader::AudioNumChannelsFromPayloadType(type);
  std::vector<float> src(values);
  for (std::size_t i = 0; i < values; ++i) src[i] = Sample(first + static_cast<int>(i));
  RtpPacket::SetAudioPayload(src.data(), p.get(), 0, 0);
  const auto* d = reinterpret_cast<const std::uint8_t*>(p->GetDataPtr());
  return Bytes(d, d + p->GetDataSize());
}

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtptest::UncapLog();
    RtpFactory::Register();
    m_reactor.reset(NetFactory::CreateNetManager(L"RtpAudioTest", true, 1, false));
  }
  void TearDown() override {
    m_audio.reset();
    m_reactor->Stop();
  }

  RtpManagerInfo Info(std::uint32_t packet) {
    RtpManagerInfo info;
    info.SampleFreq = 48000;
    info.PacketSmplSize = packet;
    info.RecvDelay = 1;
    info.RecvDelayMax = 4;
    return info;
  }
  RtpRecvChanInfo Recv(RtpPayloadType type) {
    RtpRecvChanInfo r;
    r.PayloadType = type;
    r.IpAddress1 = Addr("127.0.0.1", rtptest::FreePort("127.0.0.1"));
    return r;
  }
  // Made on the receive ports `info` names, or on fresh ones (which `info` then names) when another
  // program took one of them since FreePort gave it.
  void Make(RtpManagerInfo& info) {
    bool first = true;
    ASSERT_TRUE(rtptest::OnFreePorts([&] {
      if (!first)
        for (RtpRecvChanInfo& r : info.RecvChans) r.IpAddress1 = Addr("127.0.0.1", rtptest::FreePort("127.0.0.1"));
      first = false;
      m_audio.reset();  // a failed choice's manager goes before the next one registers
      m_audio = CreateRegisteredRtpAudioManager(ComponentInfo{L"Audio"}, *m_reactor);
      if (!m_audio || !rtptest::Opened(m_audio->Init(info))) return false;
      for (const RtpRecvChanInfo& r : info.RecvChans)
        if (!rtptest::Bound(r.IpAddress1)) return false;
      return true;
    }));
    m_info = info;
  }
  RtpManager& Manager() { return static_cast<RtpAudioManager&>(*m_audio).Manager(); }

  std::unique_ptr<INetManager> m_reactor;
  std::unique_ptr<IRtpAudioManager> m_audio;
  RtpManagerInfo m_info;
};

TEST_F(AudioManagerTest, SendPacksMonoBuffersIntoOnePacketPerChannel) {
  UdpPeer a("127.0.0.3");
  UdpPeer b("127.0.0.4");
  RtpManagerInfo info = Info(4);
  RtpSendChanInfo s0, s1;
  s0.PayloadType = s1.PayloadType = kStereo16;
  s0.IpAddress1 = a.Addr();
  s1.IpAddress1 = b.Addr();
  info.SendChans = {s0, s1};
  Make(info);

  std::vector<std::vector<float>> bufs(4, std::vector<float>(4));
  for (std::size_t c = 0; c < 4; ++c) {
    for (std::size_t k = 0; k < 4; ++k) bufs[c][k] = Sample(static_cast<int>(100 * c + k + 1));
  }
  m_audio->SendAudio({bufs[0].data(), bufs[1].data(), bufs[2].data(), nullptr}, 4);
  m_audio->SendAudio({bufs[0].data()}, 4);  // wrong buffer count: nothing is sent
  auto pa = a.Recv();
  auto pb = b.Recv();
  ASSERT_TRUE(pa && pb);
  EXPECT_EQ(pa->size(), 12u + 4 * 2 * 2);
  const auto* ha = reinterpret_cast<const RtpHeader*>(pa->data());
  const auto* hb = reinterpret_cast<const RtpHeader*>(pb->data());
  EXPECT_EQ(ha->SeqNum(), hb->SeqNum());
  EXPECT_EQ(ha->Timestamp(), hb->Timestamp());
  EXPECT_EQ(ha->PayloadType(), kStereo16);
  auto sample = [](const Bytes& d, std::size_t frame, std::size_t chan) {
    return static_cast<std::int16_t>(d[12 + 4 * frame + 2 * chan] | (d[13 + 4 * frame + 2 * chan] << 8));
  };
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(sample(*pa, k, 0), static_cast<int>(k + 1));
    EXPECT_EQ(sample(*pa, k, 1), static_cast<int>(101 + k));
    EXPECT_EQ(sample(*pb, k, 0), static_cast<int>(201 + k));
    EXPECT_EQ(sample(*pb, k, 1), 0);  // the missing buffer goes as silence
  }
  EXPECT_FALSE(a.Recv(50));
}

// Receive channels of type 0 (two channels) and mono: three buffers; a gap gives zeros, a
// packet of another length leaves its buffers and the later ones alone, a wrong buffer count
// writes nothing but the window still advances.
TEST_F(AudioManagerTest, RecvSpreadsPacketsOverBuffers) {
  RtpManagerInfo info = Info(4);
  info.RecvChans = {Recv(RtpPayloadType::None), Recv(kMono16)};
  Make(info);
  UdpPeer peer("127.0.0.1");
  // A type-0 channel reads whatever stereo packets arrive.
  peer.SendTo(info.RecvChans[0].IpAddress1, Datagram(kStereo16, 10, 4, 1));
  peer.SendTo(info.RecvChans[1].IpAddress1, Datagram(kMono16, 10, 4, 50));
  peer.SendTo(info.RecvChans[0].IpAddress1, Datagram(kStereo16, 11, 4, 20));
  peer.SendTo(info.RecvChans[1].IpAddress1, Datagram(kMono16, 11, 2, 60));  // half length
  peer.SendTo(info.RecvChans[0].IpAddress1, Datagram(kStereo16, 12, 4, 30));
  ASSERT_TRUE(test::WaitUntil([&] { return Manager().ReceivedCount() == 5; }));

  std::vector<std::vector<float>> out(3, std::vector<float>(4, 9.0f));
  auto ptrs = [&] { return std::vector<float*>{out[0].data(), out[1].data(), out[2].data()}; };
  m_audio->RecvAudio(ptrs(), 4);  // position 9: nothing queued
  EXPECT_EQ(out[0], std::vector<float>(4, 0.0f));
  EXPECT_EQ(out[2], std::vector<float>(4, 0.0f));

  m_audio->RecvAudio(ptrs(), 4);  // 10
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(out[0][k], static_cast<float>(1 + 2 * k) / 32767.0f);
    EXPECT_FLOAT_EQ(out[1][k], static_cast<float>(2 + 2 * k) / 32767.0f);
    EXPECT_FLOAT_EQ(out[2][k], static_cast<float>(50 + k) / 32767.0f);
  }
  m_audio->RecvAudio(ptrs(), 4);  // 11: channel 1 has 2 frames, its buffer stays
  EXPECT_FLOAT_EQ(out[0][0], 20.0f / 32767.0f);
  EXPECT_FLOAT_EQ(out[2][0], 50.0f / 32767.0f);

  out[0].assign(4, 9.0f);
  m_audio->RecvAudio({out[0].data(), out[1].data(), out[2].data(), nullptr}, 4);  // 12 with 4 buffers
  EXPECT_EQ(out[0], std::vector<float>(4, 9.0f));
  m_audio->RecvAudio({nullptr, out[1].data(), out[2].data()}, 4);  // 13: the window did advance
  EXPECT_EQ(out[1], std::vector<float>(4, 0.0f));
}

// The device-link pattern: a target reads and sends on every position, an echoing peer closes
// the loop and the stream clocks itself; what comes back is what went out, a fixed number of
// packets later.
class EchoingTarget : public ISyncTarget {
 public:
  EchoingTarget(IRtpAudio& audio, std::uint32_t samples, int cycles)
      : m_audio(audio), m_samples(samples), m_cycles(cycles) {}
  void OnSync(ISyncSource*, long position, int) override {
    if (position < 0 || m_done.load()) return;
    std::vector<float> in(m_samples, 1.0f);
    m_audio.RecvAudio({in.data()}, m_samples);
    const int got = static_cast<int>(std::lround(in[0] * 32767.0f));
    if (got != 0) m_received.push_back(got);
    const int n = ++m_sent;
    std::vector<float> out(m_samples, Sample(n));
    if (n > m_cycles) {
      m_done = true;
      return;
    }
    m_audio.SendAudio({out.data()}, m_samples);
  }
  bool Done() const { return m_done.load(); }
  const std::vector<int>& Received() const { return m_received; }

 private:
  IRtpAudio& m_audio;
  std::uint32_t m_samples;
  int m_cycles;
  int m_sent = 0;
  std::atomic<bool> m_done{false};
  std::vector<int> m_received;
};

TEST_F(AudioManagerTest, EchoLoopClocksItself) {
  UdpPeer echo("127.0.0.2");
  RtpManagerInfo info = Info(48);
  info.RecvChans = {Recv(kMono16)};
  RtpSendChanInfo s;
  s.PayloadType = kMono16;
  s.IpAddress1 = echo.Addr();
  info.SendChans = {s};
  Make(info);
  EchoingTarget target(*m_audio, 48, 1000);
  m_audio->AddTarget(&target);
  ASSERT_TRUE(m_audio->Start().IsOk());

  std::atomic<bool> stop{false};
  std::thread peer([&] {
    while (!stop.load()) {
      if (auto d = echo.Recv(50)) echo.SendTo(info.RecvChans[0].IpAddress1, *d);
    }
  });
  // The kick-off: one packet just before the sender's first sequence number and timestamp.
  Bytes first = Datagram(kMono16, 0xFFFF, 48, 0);
  reinterpret_cast<RtpHeader*>(first.data())->SetTimestamp(static_cast<std::uint32_t>(-48));
  echo.SendTo(info.RecvChans[0].IpAddress1, first);
  EXPECT_TRUE(test::WaitUntil([&] { return target.Done(); }, std::chrono::seconds(30)));
  stop = true;
  peer.join();
  m_audio->Stop();
  // Every packet came back, in order, `RecvDelay` reads after it went out.
  const auto& got = target.Received();
  ASSERT_GE(got.size(), 990u);
  for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], static_cast<int>(i) + 1) << i;
  EXPECT_TRUE(m_audio->DelTarget(&target).IsOk());
  EXPECT_EQ(m_audio->DelTarget(&target).GetErrorStr(), L"Sync target not found");
}

// A sender floods the channel while audio managers are made, clocked and destroyed: once the
// destructor returns nothing calls into it (run under ThreadSanitizer).
// Reads on every position through whatever manager the fixture holds.
class RecvOnlyTarget : public ISyncTarget {
 public:
  explicit RecvOnlyTarget(IRtpAudio& audio) : m_audio(audio) {}
  void OnSync(ISyncSource*, long position, int) override {
    if (position < 0) return;
    std::vector<float> in(48);
    m_audio.RecvAudio({in.data()}, 48);
  }

 private:
  IRtpAudio& m_audio;
};

TEST_F(AudioManagerTest, DestroyedWhileFlooded) {
  RtpRecvChanInfo recv = Recv(kMono16);
  // Each round binds the port again: another program may take it in between, and the round then
  // moves to a fresh one, which the flood follows.
  std::atomic<int> port{rtptest::FreePort("127.0.0.1")};
  std::atomic<bool> stop{false};
  std::thread flood([&] {
    UdpPeer peer("127.0.0.1");
    std::uint16_t seq = 0;
    while (!stop.load()) peer.SendTo(Addr("127.0.0.1", port.load()), Datagram(kMono16, seq++, 48, 1));
  });
  for (int round = 0; round < 20; ++round) {
    RtpManagerInfo info = Info(48);
    info.SendChans = {};
    std::unique_ptr<RecvOnlyTarget> target;
    bool first = true;
    ASSERT_TRUE(rtptest::OnFreePorts([&] {
      if (!first) port = rtptest::FreePort("127.0.0.1");
      first = false;
      recv.IpAddress1 = Addr("127.0.0.1", port.load());
      info.RecvChans = {recv};
      m_audio.reset();  // before its target
      target.reset();
      m_audio = CreateRegisteredRtpAudioManager(ComponentInfo{L"Flooded"}, *m_reactor);
      target = std::make_unique<RecvOnlyTarget>(*m_audio);
      m_audio->AddTarget(target.get());
      return rtptest::Opened(m_audio->Init(info)) && rtptest::Bound(recv.IpAddress1);
    }));
    const std::uint64_t seen = Manager().ReceivedCount();
    EXPECT_TRUE(test::WaitUntil([&] { return Manager().ReceivedCount() > seen + 5; }));
    m_audio.reset();  // target dies after the manager
  }
  stop = true;
  flood.join();
}

TEST(RtpFactoryTest, MakesEachKind) {
  std::unique_ptr<INetManager> reactor(NetFactory::CreateNetManager(L"RtpFactory", true, 1, false));
  std::unique_ptr<IRtpManager> manager(RtpFactory::CreateRtpManager(ComponentInfo{}, *reactor));
  std::unique_ptr<IRtpAudioManager> audio(RtpFactory::CreateRtpAudioManager(ComponentInfo{L"A"}, *reactor));
  std::unique_ptr<ISyncManager> sync(RtpFactory::CreateSyncManager(ComponentInfo{}, false));
  EXPECT_EQ(audio->RecvChannelsCount(), 0u);
  EXPECT_EQ(audio->SendChannelsCount(), 0u);
  EXPECT_FALSE(sync->IsStarted());
  std::vector<std::shared_ptr<Packet>> packets(3);
  audio->RecvPackets(packets);
  EXPECT_TRUE(packets.empty());
  manager.reset();
  audio.reset();
  reactor->Stop();
}

}  // namespace
}  // namespace Network
