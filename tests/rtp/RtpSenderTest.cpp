/*
 * Tests the datagrams that RTP audio senders produce: header stamps, packet sizes, fragments,
 * payload types and the errors Init returns. Most tests name a UDP destination but attach a hook
 * that records the packets and lets none leave; two others read real loopback sockets. PCM and
 * Opus audio goes in through SendAudio, while FrameFeeder hands encoded frames of chosen length
 * straight to the send step. Senders are local to the test bodies, so they are gone before
 * TearDown stops the reactor they run on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RtpTransportTestSupport.h"
#include "mediatypes/G726AudioCodecParameters.h"
#include "net/INetManager.h"
#include "net/NetFactory.h"
#include "net/PacketPipe.h"
#include "rtp/RtpAudioSenderCompressed.h"
#include "rtp/RtpAudioSenderPcm.h"
#include "rtp/RtpIoFactory.h"

namespace Network {
namespace {

using rtptest::Bytes;
using rtptest::RecordingHook;
using rtptest::SeqOf;
using rtptest::SsrcOf;
using rtptest::TsOf;
using rtptest::UdpPeer;

class SenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtptest::UncapLog();
    m_reactor.reset(NetFactory::CreateNetManager(L"SenderTest", true, 1, false));
    ASSERT_TRUE(m_reactor);
  }
  void TearDown() override { m_reactor->Stop(); }

  // The factory picks the sender class from the codec and returns null for a format without one,
  // so the format given here must match the one later passed to Init.
  std::unique_ptr<IRtpAudioSender> Make(const media::AudioFormat& format) {
    return RtpIoFactory::CreateRtpAudioSender(m_registry, {}, format, ComponentInfo{L"T"}, *m_reactor);
  }
  // Without frameMs a PCM sender has no fixed packet length and sizes its packets by the block it
  // is given.
  static RtpAudioSenderInfo Info(const media::AudioFormat& format, std::optional<std::uint32_t> frameMs = 10) {
    RtpAudioSenderInfo info;
    info.Format = format;
    info.RtpFrameLengthMs = frameMs;
    info.StretchBufferType = StretchBufferType::Bypass;
    return info;
  }
  // Over UDP, but the recording hook lets nothing leave.
  static RtpAudioSenderInfo HookedInfo(const media::AudioFormat& format, const std::shared_ptr<RecordingHook>& hook,
                                       std::optional<std::uint32_t> frameMs = 10) {
    RtpAudioSenderInfo info = Info(format, frameMs);
    // Init fails without any destination, so one is named even though the hook keeps packets from
    // reaching it.
    info.Transport.IpAddress1 = rtptest::Addr("127.0.0.1", 9);
    hook->Forward(false);
    info.PacketHook = hook;
    return info;
  }

  metrics::Registry m_registry;
  std::unique_ptr<INetManager> m_reactor;
};

TEST_F(SenderTest, BothNetworksGetTheSameBytesStampedInOrder) {
  UdpPeer net1("127.0.0.1");
  UdpPeer net2("127.0.0.2");
  auto sender = Make(rtptest::Pcm16(1));
  RtpAudioSenderInfo info = Info(rtptest::Pcm16(1));
  info.Transport.IpAddress1 = net1.Addr();
  info.Transport.IpAddress2 = net2.Addr();
  ASSERT_TRUE(sender->Init(info).IsOk());
  // 256-sample blocks into 480-sample packets: a packet stays open across blocks.
  const auto audio = rtptest::Ramp(1, 256 * 8);
  // 8 x 256 = 2048 samples fill four packets of 480; the last 128 stay in the open packet and are
  // not expected below.
  for (int b = 0; b < 8; ++b) {
    const std::vector<float> part(audio.begin() + b * 256, audio.begin() + (b + 1) * 256);
    sender->SendAudio(*rtptest::FloatBlock(part, 1));
  }
  for (std::uint16_t k = 0; k < 4; ++k) {
    const auto a = net1.Recv();
    const auto b = net2.Recv();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    // 12 header bytes and 480 two-byte samples.
    EXPECT_EQ(a->size(), 972u);
    EXPECT_EQ((*a)[0], 0x80);
    EXPECT_EQ((*a)[1], 80);  // PCM under payload version 5
    EXPECT_EQ(SeqOf(*a), k);
    EXPECT_EQ(TsOf(*a), 480u * k);
    // The SSRC is the destination port on network 1. Network 2 gets it too, as both copies are
    // byte for byte the same.
    EXPECT_EQ(SsrcOf(*a), static_cast<std::uint32_t>(net1.Port()));
    for (std::size_t i = 0; i < 480; ++i) {
      // Samples travel low byte first, unlike the header fields, which are in network order.
      const auto s = static_cast<std::int16_t>((*a)[12 + 2 * i] | ((*a)[13 + 2 * i] << 8));
      // Scaling by 32767 and cutting towards zero must match the sender exactly: 0.5 gives 16383.5
      // and so 16383.
      ASSERT_EQ(s, static_cast<std::int16_t>(audio[k * 480 + i] * 32767.0f)) << "packet " << k << " sample " << i;
    }
  }
  sender->Deinit();
}

TEST_F(SenderTest, PcmPacketSizes) {
  struct Case {
    std::uint32_t channels;
    std::optional<std::uint32_t> frameMs;
    std::size_t block;
    std::size_t packetBytes;  // every packet sent
    std::uint32_t tsStep;
  } cases[] = {
      {2, 10, 480, 1432, 355},  // capped by the 1420-byte block: 355 frames
      {1, 10, 256, 972, 480},
      {1, std::nullopt, 480, 972, 480},  // no frame length: one packet per block
  };
  for (const Case& c : cases) {
    auto hook = std::make_shared<RecordingHook>();
    auto sender = Make(rtptest::Pcm16(c.channels));
    ASSERT_TRUE(sender->Init(HookedInfo(rtptest::Pcm16(c.channels), hook, c.frameMs)).IsOk());
    // Six blocks need not fill whole packets: 6 x 480 = 2880 stereo frames make eight packets of
    // 355 and leave 40 waiting. Those are not sent, which is why the recorded packets can all be
    // expected full.
    for (int b = 0; b < 6; ++b) sender->SendAudio(*rtptest::FloatBlock(rtptest::Ramp(c.channels, c.block), c.channels));
    const auto packets = hook->Packets();
    ASSERT_GE(packets.size(), 2u) << c.channels;
    for (std::size_t k = 0; k < packets.size(); ++k) {
      EXPECT_EQ(packets[k].size(), c.packetBytes) << c.channels;
      // Timestamps count frames, not single samples, so stereo advances by 355 and not by 710.
      EXPECT_EQ(TsOf(packets[k]), c.tsStep * k);
      EXPECT_EQ(SeqOf(packets[k]), k);
    }
  }
}

TEST_F(SenderTest, BlocksOfChangingLengthNeverStallThePacketLoop) {
  // Without a frame length each block sets the packet size; a packet opened for another size
  // leaves with what it holds, so every sample goes out in order.
  auto hook = std::make_shared<RecordingHook>();
  auto sender = Make(rtptest::Pcm16(1));
  ASSERT_TRUE(sender->Init(HookedInfo(rtptest::Pcm16(1), hook, std::nullopt)).IsOk());
  const std::size_t lengths[] = {800, 200, 100};  // 710 frames at most: 90 wait in a packet of 710
  std::size_t total = 0;
  for (std::size_t n : lengths) {
    sender->SendAudio(*rtptest::FloatBlock(rtptest::Ramp(1, n, total), 1));
    total += n;
  }
  std::uint32_t frames = 0;
  for (const Bytes& p : hook->Packets()) {
    // A timestamp must equal the frames sent before it, whatever the packet sizes: after a first
    // packet of 710 frames the next one is stamped 710.
    EXPECT_EQ(TsOf(p), frames);
    frames += static_cast<std::uint32_t>((p.size() - 12) / 2);
  }
  // 800 + 200 + 100 = 1100 frames must all be out, so nothing may wait in an open packet after the
  // last block.
  EXPECT_EQ(frames, total);
}

TEST_F(SenderTest, ChannelPointersOfAnotherCountSendNothing) {
  auto hook = std::make_shared<RecordingHook>();
  auto sender = Make(rtptest::Pcm16(2));
  ASSERT_TRUE(sender->Init(HookedInfo(rtptest::Pcm16(2), hook)).IsOk());
  std::vector<float> left(480, 0.25f);
  sender->SendAudio(std::vector<const float*>{left.data()}, 480);
  EXPECT_TRUE(hook->Packets().empty());
  std::vector<float> right(480, -0.25f);
  // Shows that the refused block left nothing behind: had its 480 frames been kept, 960 would be
  // there now, enough for two packets of 355.
  sender->SendAudio(std::vector<const float*>{left.data(), right.data()}, 480);
  EXPECT_EQ(hook->Packets().size(), 1u);  // 355 frames; the rest waits in the open packet
}

TEST_F(SenderTest, SequenceNumbersWrap) {
  auto hook = std::make_shared<RecordingHook>();
  auto sender = Make(rtptest::Pcm16(1));
  ASSERT_TRUE(sender->Init(HookedInfo(rtptest::Pcm16(1), hook, 1)).IsOk());
  std::vector<float> silence(48, 0.0f);
  // At 1 ms a block of 48 samples fills a packet, so there is one packet per call. 65538 of them
  // pass number 65535 and go on with 0 and 1, while the 32-bit timestamp keeps climbing.
  for (int i = 0; i < 65538; ++i) sender->SendAudio(*rtptest::FloatBlock(silence, 1));
  const auto packets = hook->Packets();
  ASSERT_EQ(packets.size(), 65538u);
  EXPECT_EQ(SeqOf(packets[65535]), 65535);
  EXPECT_EQ(SeqOf(packets[65536]), 0);
  EXPECT_EQ(TsOf(packets[65537]), 48u * 65537u);
}

TEST_F(SenderTest, InitErrors) {
  PacketPipeManager pipes;
  struct Case {
    const char* what;
    media::AudioFormat format;
    std::function<void(RtpAudioSenderInfo&)> edit;
    const wchar_t* error;  // empty: succeeds
  } cases[] = {
      {"no destination", rtptest::Pcm16(1), [](RtpAudioSenderInfo&) {}, L"Couldn't open any of the requested sockets"},
      {"network 2 only", rtptest::Pcm16(1),
       [](RtpAudioSenderInfo& i) { i.Transport.IpAddress2 = rtptest::Addr("127.0.0.2", 5004); }, L""},
      {"pipe", rtptest::Pcm16(1), [&](RtpAudioSenderInfo& i) { i.Transport.Init(&pipes, L"p"); }, L""},
      {"channels without frame length", rtptest::Pcm16(1),
       [&](RtpAudioSenderInfo& i) {
         i.Transport.Init(&pipes, L"p");
         i.StretchBufferType = StretchBufferType::Channels;
         // Stretching by channels needs a frame length even where plain PCM does without, and the
         // message must name the field.
         i.RtpFrameLengthMs.reset();
       },
       L"RtpFrameLengthMs"},
  };
  for (const Case& c : cases) {
    auto sender = Make(c.format);
    RtpAudioSenderInfo info = Info(c.format);
    c.edit(info);
    const ErrInfo e = sender->Init(info);
    if (std::wstring(c.error).empty()) {
      EXPECT_TRUE(e.IsOk()) << c.what << ": " << std::string(e.GetErrorStr().begin(), e.GetErrorStr().end());
    } else {
      EXPECT_FALSE(e.IsOk()) << c.what;
      EXPECT_NE(e.GetErrorStr().find(c.error), std::wstring::npos) << c.what;
    }
    // Also runs after a failed Init, so Deinit has to cope with a sender that never opened.
    sender->Deinit();
  }
  // Each concrete sender refuses the other kind of codec, naming it.
  RtpAudioSenderPcm pcm(m_registry, {}, ComponentInfo{L"P"}, *m_reactor);
  // Info names no destination here, so getting the codec message shows that the codec is checked
  // before the sockets are opened.
  const ErrInfo e1 = pcm.Init(Info(rtptest::Opus(2)));
  EXPECT_NE(e1.GetErrorStr().find(L"Can't init RtpAudioSenderPcm with the following codec: "), std::wstring::npos);
  EXPECT_NE(e1.GetErrorStr().find(rtptest::Opus(2).GetCodecDecriptionString()), std::wstring::npos);
  RtpAudioSenderCompressed compressed(m_registry, {}, ComponentInfo{L"C"}, *m_reactor);
  const ErrInfo e2 = compressed.Init(Info(rtptest::Pcm16(2)));
  EXPECT_NE(e2.GetErrorStr().find(L"Can't init RtpAudioSenderCompressed with the following codec: "),
            std::wstring::npos);
  // A format without a codec matches no sender, and callers get null instead of an object that
  // fails later.
  EXPECT_FALSE(RtpIoFactory::CreateRtpAudioSender(m_registry, {}, media::AudioFormat(), ComponentInfo{}, *m_reactor));
}

// Feeds encoded frames of chosen lengths straight to the send step.
class FrameFeeder : public RtpAudioSenderCompressed {
 public:
  using RtpAudioSenderCompressed::RtpAudioSenderCompressed;
  void Feed(std::size_t length, std::int64_t samples) {
    std::vector<unsigned char> frame(length);
    // Since 7 is odd, the pattern runs through all 256 byte values before it repeats, so a
    // fragment joined at a wrong offset shows up.
    for (std::size_t i = 0; i < length; ++i) frame[i] = static_cast<unsigned char>(i * 7 + 1);
    // The sample count moves the timestamp of the next frame; it need not agree with the byte
    // length.
    _onEncryptedDataReady(frame.data(), static_cast<unsigned long>(length), samples);
  }
};

// Up to 1460 bytes fit behind the 12-byte header of a 1472-byte datagram. Longer frames add an
// 8-byte fragment header and carry 1452 bytes a piece, so 1461 splits into 1452 + 9. The frame of
// 2904 is exactly 2 x 1452 and is expected as three datagrams, the last being a bare 20-byte
// header.
TEST_F(SenderTest, LongFramesTravelInFragments) {
  PacketPipeManager pipes;
  struct Case {
    std::size_t frame;
    bool pipeManager;
    std::vector<std::size_t> sizes;  // datagrams sent
    bool fragments;
  } cases[] = {
      {1460, false, {1472}, false},
      {1461, false, {1472, 20 + 9}, true},
      {2904, false, {1472, 1472, 20}, true},
      {5000, true, {5012}, false},  // through a pipe a frame is never cut
  };
  for (const Case& c : cases) {
    auto hook = std::make_shared<RecordingHook>();
    FrameFeeder sender(m_registry, {}, ComponentInfo{L"F"}, *m_reactor);
    RtpAudioSenderInfo info = HookedInfo(rtptest::Opus(2), hook);
    if (c.pipeManager) info.Transport.Init(&pipes, L"frames");
    info.PacketHook = hook;
    ASSERT_TRUE(sender.Init(info).IsOk());
    sender.Feed(c.frame, 480);
    // The second frame shows the two counters moving apart: the sequence number grows with each
    // datagram, the timestamp only with each frame.
    sender.Feed(c.frame, 480);
    const auto packets = hook->Packets();
    ASSERT_EQ(packets.size(), 2 * c.sizes.size()) << c.frame;
    Bytes joined;
    for (std::size_t k = 0; k < packets.size(); ++k) {
      const Bytes& p = packets[k];
      // Place of the datagram within its own frame. With three per frame, k = 4 is i = 1 of the
      // second one.
      const std::size_t i = k % c.sizes.size();
      EXPECT_EQ(p.size(), c.sizes[i]) << c.frame << " packet " << k;
      EXPECT_EQ(SeqOf(p), k);
      EXPECT_EQ(TsOf(p), k < c.sizes.size() ? 0u : 480u);  // one timestamp per frame
      // The extension bit tells the receiver that a fragment header follows, so whole frames must
      // leave it clear.
      EXPECT_EQ((p[0] & 0x10) != 0, c.fragments);
      EXPECT_EQ(p[1], 81);
      // One frame is enough to check the payload, as both hold the same bytes.
      if (k >= c.sizes.size()) continue;
      if (c.fragments) {
        EXPECT_EQ(Bytes(p.begin() + 12, p.begin() + 20),
                  (Bytes{0, 1, 0, 0, 0, static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(c.sizes.size())}));
        joined.insert(joined.end(), p.begin() + 20, p.end());
      } else {
        joined.insert(joined.end(), p.begin() + 12, p.end());
      }
    }
    ASSERT_EQ(joined.size(), c.frame);
    for (std::size_t i = 0; i < c.frame; ++i) ASSERT_EQ(joined[i], static_cast<std::uint8_t>(i * 7 + 1));
  }
}

TEST_F(SenderTest, OpusFramesCarryTheirSampleTimestamps) {
  auto hook = std::make_shared<RecordingHook>();
  auto sender = Make(rtptest::Opus(2, opus::FrameSize::Ms20));
  // HookedInfo still asks for 10 ms, but packets follow the codec's 20 ms frame, so the timestamps
  // below step by 960.
  ASSERT_TRUE(sender->Init(HookedInfo(rtptest::Opus(2, opus::FrameSize::Ms20), hook)).IsOk());
  const auto audio = rtptest::Ramp(2, 960 * 3);
  sender->SendAudio(*rtptest::FloatBlock(audio, 2));
  const auto packets = hook->Packets();
  ASSERT_EQ(packets.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(TsOf(packets[k]), 960u * k);
    EXPECT_EQ(packets[k][1], 81);
    EXPECT_EQ(packets[k][0] & 0x10, 0);
  }
  // After Deinit the encoder is gone: audio is ignored, the transport stays.
  sender->Deinit();
  sender->SendAudio(*rtptest::FloatBlock(audio, 2));
  // Still three: the call after Deinit must add no packet and must not crash on the missing
  // encoder.
  EXPECT_EQ(hook->Packets().size(), 3u);
}

TEST_F(SenderTest, DynamicPayloadTypeFromExtraParam) {
  auto hook = std::make_shared<RecordingHook>();
  auto params = std::make_shared<media::G726AudioCodecParameters>();
  const media::AudioFormat g726(media::AudioCodecType::G726, 8000, 1, params);
  FrameFeeder sender(m_registry, {}, ComponentInfo{L"G"}, *m_reactor);
  RtpAudioSenderInfo info = HookedInfo(g726, hook);
  // Has a bit above the byte that holds the payload type. It must not spill into the header: 0x17F
  // goes out as 0x7F with the marker bit clear.
  info.ExtraParam = 0x17F;
  ASSERT_TRUE(sender.Init(info).IsOk());
  sender.Feed(40, 80);
  ASSERT_EQ(hook->Packets().size(), 1u);
  EXPECT_EQ(hook->Packets()[0][1], 0x7F);
}

TEST_F(SenderTest, HookDecidesWhatLeaves) {
  UdpPeer net1("127.0.0.1");
  auto hook = std::make_shared<RecordingHook>();
  hook->Drop({1});
  auto sender = Make(rtptest::Pcm16(1));
  // Built with Info and not HookedInfo, because here the hook has to let packets through to the
  // socket.
  RtpAudioSenderInfo info = Info(rtptest::Pcm16(1));
  info.Transport.IpAddress1 = net1.Addr();
  info.PacketHook = hook;
  ASSERT_TRUE(sender->Init(info).IsOk());
  // A block of 480 samples fills one 10 ms packet, so three calls stamp the numbers 0, 1 and 2.
  for (int i = 0; i < 3; ++i) sender->SendAudio(*rtptest::FloatBlock(rtptest::Ramp(1, 480), 1));
  const auto first = net1.Recv();
  const auto second = net1.Recv();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(SeqOf(*first), 0);
  EXPECT_EQ(SeqOf(*second), 2);  // number 1 was stamped, then dropped by the hook
  sender->Deinit();
}

}  // namespace
}  // namespace Network
