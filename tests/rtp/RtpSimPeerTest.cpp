// The transport against the simulator's RTP peer, whose header code is its own: what our senders
// put on both networks, and what our receiver makes of scripted streams.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RtpTransportTestSupport.h"
#include "net/INetManager.h"
#include "net/NetFactory.h"
#include "net/NetTestSupport.h"
#include "rtp/RtpIoFactory.h"
#include "sim/SimRtp.h"

namespace Network {
namespace {

SockAddr ToAddr(const sim::Endpoint& e) { return rtptest::Addr(e.host.c_str(), e.port); }

class SimPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtptest::UncapLog();
    m_reactor.reset(NetFactory::CreateNetManager(L"SimPeerTest", true, 1, false));
    ASSERT_TRUE(m_reactor);
    ASSERT_TRUE(m_peer.Ok());
  }
  void TearDown() override {
    m_receiver.reset();
    m_reactor->Stop();
  }

  metrics::Registry m_registry;
  std::unique_ptr<INetManager> m_reactor;
  // Two networks of the server side, and a foreign host.
  sim::RtpPeer m_peer{{"127.0.0.1", "127.0.0.2", "127.0.0.3"}};
  std::shared_ptr<rtptest::RecordingReceiver> m_receiver;
};

TEST_F(SimPeerTest, EverySenderPutsTheSameBytesOnBothNetworks) {
  struct Case {
    const char* what;
    media::AudioFormat format;
    std::size_t packets;
  } cases[] = {
      {"PCM", rtptest::Pcm16(1), 6},
      {"Opus", rtptest::Opus(2), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_peer.Clear();
    auto sender = RtpIoFactory::CreateRtpAudioSender(m_registry, {}, c.format, ComponentInfo{L"S"}, *m_reactor);
    RtpAudioSenderInfo info;
    info.Format = c.format;
    info.RtpFrameLengthMs = 10;
    info.Transport.IpAddress1 = ToAddr(m_peer.At(0));
    info.Transport.IpAddress2 = ToAddr(m_peer.At(1));
    ASSERT_TRUE(sender->Init(info).IsOk());
    const std::uint32_t channels = c.format.GetNumberOfChannels();
    const auto audio = rtptest::Ramp(channels, 480 * c.packets);
    sender->SendAudio(*rtptest::FloatBlock(audio, channels));
    ASSERT_TRUE(m_peer.WaitForCount(2 * c.packets));
    const auto net1 = m_peer.ReceivedOn(0);
    const auto net2 = m_peer.ReceivedOn(1);
    ASSERT_EQ(net1.size(), c.packets);
    ASSERT_EQ(net2.size(), c.packets);
    for (std::size_t k = 0; k < c.packets; ++k) {
      EXPECT_EQ(net1[k].bytes, net2[k].bytes);
      const auto rtp = sim::ParseRtp(net1[k].bytes);
      ASSERT_TRUE(rtp);
      EXPECT_EQ(rtp->fields.seq, k);
      EXPECT_EQ(rtp->fields.timestamp, 480 * k);
      EXPECT_EQ(rtp->fields.ssrc, m_peer.At(0).port);
      EXPECT_FALSE(rtp->fragment);
      if (c.format.IsPcmAudioFormat()) {
        EXPECT_EQ(rtp->fields.payloadType, 80);
        const auto samples = sim::PcmS16Samples(rtp->payload);
        ASSERT_EQ(samples.size(), 480u);
        for (std::size_t i = 0; i < 480; ++i)
          ASSERT_EQ(samples[i], static_cast<std::int16_t>(audio[k * 480 + i] * 32767.0f));
      } else {
        EXPECT_EQ(rtp->fields.payloadType, 81);
      }
    }
    sender->Deinit();
  }
}

TEST_F(SimPeerTest, ScriptedStreamsArriveAsSentAndSilentWhereLost) {
  RtpStretchReceiverInfo info;
  info.Format = rtptest::Pcm16(1);
  info.RtpFrameLengthMs = 5;
  info.StretchBufferType = StretchBufferType::Bypass;
  info.InQueueInfo.QueueSize = 4;
  info.AllowedSources = {ToAddr(m_peer.At(0)), ToAddr(m_peer.At(1))};
  ASSERT_TRUE(rtptest::OnFreePorts([&] {
    m_receiver.reset();  // a failed choice's receiver goes before the next one registers
    m_receiver = rtptest::RecordingReceiver::Make(m_registry, *m_reactor);
    info.Transport.IpAddress1 = rtptest::Addr("127.0.0.1", rtptest::FreePort("127.0.0.1"));
    info.Transport.IpAddress2 = rtptest::Addr("127.0.0.2", rtptest::FreePort("127.0.0.2"));
    return rtptest::Opened(m_receiver->Init(info)) && rtptest::Bound(info.Transport.IpAddress1) &&
           rtptest::Bound(info.Transport.IpAddress2);
  }));

  // 40 packets of 240 samples, sequence numbers and timestamps wrapping on the way.
  sim::RtpScript script(80, 7, 65520, 0xFFFFF000u, 5'000'000);
  std::vector<std::vector<std::int16_t>> sent;
  for (int k = 0; k < 40; ++k) {
    std::vector<std::int16_t> s(240);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(k * 300 + static_cast<int>(i) + 1);
    sent.push_back(s);
    script.Add(sim::PcmS16(s), 240);
  }
  script.Lose(5);        // on both networks: silence
  script.LoseOn(0, 15);  // one network's loss is covered by the other
  script.LoseOn(1, 12);
  script.Delay(20, 2);  // reordered inside the window
  script.Skew(1, 1);    // the second network one packet behind
  script.AddForeign(25, sim::BuildRtp({80, false, 0, 0, 7}, sim::PcmS16(std::vector<std::int16_t>(240, 999))));
  // Each peer socket sends to our socket on its own network, the foreign one to network 1; one
  // datagram at a time, so that the two sockets' order is the script's.
  const auto port = [](const SockAddr& a) {
    return static_cast<std::uint16_t>(ntohs(static_cast<const sockaddr_in*>(a)->sin_port));
  };
  const std::vector<sim::Endpoint> targets = {{"127.0.0.1", port(info.Transport.IpAddress1)},
                                              {"127.0.0.2", port(info.Transport.IpAddress2)},
                                              {"127.0.0.1", port(info.Transport.IpAddress1)}};
  std::uint64_t count = 0;
  for (const sim::Timed& t : script.Timeline()) {
    ASSERT_TRUE(m_peer.SendFrom(t.socket, targets[t.socket], t.bytes));
    ++count;
    ASSERT_TRUE(test::WaitUntil([&] { return m_receiver->GetDatagramCount() == count; }));
  }
  EXPECT_EQ(m_receiver->GetDropCounts().foreign, 1u);
  const auto got = m_receiver->Recorded().Samples();
  ASSERT_EQ(got.size(), 240u * 40);
  for (std::size_t i = 0; i < got.size(); ++i) {
    const std::size_t k = i / 240;
    const float want = k == 5 ? 0.0f : static_cast<float>(sent[k][i % 240]) / 32768.0f;
    ASSERT_FLOAT_EQ(got[i], want) << "packet " << k << " sample " << i % 240;
  }
}

}  // namespace
}  // namespace Network
