/*
 * Tests how an RTP receiver turns datagrams into audio: what it refuses, where it puts silence,
 * when it reports the stream lost and which settings Init rejects. Most tests open the receiver on
 * an in-process pipe, feed it hand-made datagrams or the output of a real sender, and compare the
 * samples recorded behind a bypassing stretch buffer. One test uses loopback UDP sockets instead,
 * to have two networks and a foreign host. The fixture owns the registry, reactor and pipes that
 * the receiver is built on, so the receiver has to go before the reactor stops. Tests that open
 * several receivers in a loop must also give the pipe back between rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RtpTransportTestSupport.h"
#include "mediatypes/G726AudioCodecParameters.h"
#include "net/INetManager.h"
#include "net/NetFactory.h"
#include "net/NetTestSupport.h"
#include "net/PacketPipe.h"
#include "rtp/RtpIoFactory.h"

namespace Network {
namespace {

using rtptest::Bytes;
using rtptest::Datagram;
using rtptest::ManualClock;
using rtptest::RecordingHook;
using rtptest::RecordingReceiver;
using rtptest::UdpPeer;

// The RTP version sits in the top two bits, so 0x80 is version 2 with padding, extension and CSRC
// count all zero. Tests set further bits of this byte to make headers the receiver must treat
// differently.
constexpr std::uint8_t kV2 = 0x80;
constexpr std::uint8_t kPcmType = 80;  // PCM under payload version 5

// 960 bytes are 480 mono 16-bit samples. Filled with ones, each sample is 0x0101, so received
// audio can't be mistaken for the silence put in for a loss.
Bytes Pcm480(std::uint16_t seq, std::uint32_t ts) { return Datagram(kV2, kPcmType, seq, ts, Bytes(960, 1)); }

class ReceiverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtptest::UncapLog();
    // Tests count log lines by their text, so lines left by an earlier test would spoil the
    // totals.
    test::ClearLog();
    m_reactor.reset(NetFactory::CreateNetManager(L"ReceiverTest", true, 1, false));
    ASSERT_TRUE(m_reactor);
  }
  void TearDown() override {
    // The pipe was taken under this object's address and is given back under the same key. m_feed
    // is null in tests that use sockets or have already released it.
    if (m_feed) m_feed->Release(reinterpret_cast<std::uintptr_t>(this));
    // The receiver holds on to the reactor and calls back into this fixture, so it goes while both
    // still work.
    m_receiver.reset();
    m_reactor->Stop();
  }

  static RtpStretchReceiverInfo Info(const media::AudioFormat& format) {
    RtpStretchReceiverInfo info;
    info.Format = format;
    info.RtpFrameLengthMs = 10;
    // With the stretch buffer bypassed, sample counts and positions can be compared exactly with
    // what was sent.
    info.StretchBufferType = StretchBufferType::Bypass;
    info.InQueueInfo.QueueSize = 2;
    return info;
  }
  // A receiver on the pipe "in"; the test feeds it through m_feed.
  void MakeOnPipe(const media::AudioFormat& format, metrics::TimeSource clock = {}) {
    m_receiver = RecordingReceiver::Make(m_registry, *m_reactor, std::move(clock));
    // Set before Init, so that no state change from opening onwards is missed.
    m_receiver->SetEventHandler([this](RtpStretchReceiverEvent e) { m_events.push_back(e); });
    RtpStretchReceiverInfo info = Info(format);
    info.Transport.Init(&m_pipes, L"in");
    ASSERT_TRUE(m_receiver->Init(info).IsOk());
    // The name must match the one given to Init, or the test would feed a pipe nobody reads. The
    // key is what Release needs later.
    m_feed = m_pipes.GetPipe(L"in", reinterpret_cast<std::uintptr_t>(this));
  }
  void Feed(const Bytes& datagram) { m_feed->Send(rtptest::ToPacket(datagram)); }
  std::uint64_t Drops() const {
    const auto d = m_receiver->GetDropCounts();
    return d.malformed + d.foreign + d.payloadType;
  }

  // Members die in reverse order, so the registry, reactor and pipes declared here outlast the
  // receiver that uses them.
  metrics::Registry m_registry;
  std::unique_ptr<INetManager> m_reactor;
  PacketPipeManager m_pipes;
  std::shared_ptr<PacketPipe> m_feed;
  std::shared_ptr<RecordingReceiver> m_receiver;
  std::vector<RtpStretchReceiverEvent> m_events;
};

// Feeds one datagram per row and compares the drop counters before and after it. The counters are
// read straight after Feed, which relies on the pipe delivering within the call.
TEST_F(ReceiverTest, BadDatagramsAreDroppedBeforeTheQueue) {
  MakeOnPipe(rtptest::Pcm16(1));
  enum Outcome { Accepted, Malformed, WrongType };
  struct Row {
    const char* what;
    Bytes datagram;
    Outcome outcome;
  };
  // One byte short of the fixed 12-byte RTP header.
  Bytes shortOne = Pcm480(0, 0);
  shortOne.resize(11);
  const Bytes frag = {0, 1, 0, 0};
  // Braced initialisers run left to right, so the accepted rows get 0, 1 and 2. The refused rows
  // don't advance it; from "version 1" on they carry number 1, which would take the place of the
  // real packet 1 if one slipped through.
  std::uint16_t seq = 0;
  // In the first byte 0x40 and 0xC0 are versions 1 and 3, 0x81 has one CSRC, 0xA0 the padding bit
  // and 0x90 the extension bit, which here announces an 8-byte fragment header. Its last four
  // bytes are a big-endian index and count. 12 + 7 = 19 bytes cut that header short, and index 2
  // of 2 is out of range because indexes start at 0.
  const std::vector<Row> rows = {
      {"good", Pcm480(seq++, 0), Accepted},
      {"11 bytes", shortOne, Malformed},
      {"version 1", Datagram(0x40, kPcmType, 1, 480, Bytes(960)), Malformed},
      {"version 3", Datagram(0xC0, kPcmType, 1, 480, Bytes(960)), Malformed},
      {"a CSRC", Datagram(0x81, kPcmType, 1, 480, Bytes(960)), Malformed},
      {"padding", Datagram(0xA0, kPcmType, 1, 480, Bytes(960)), Malformed},
      {"fragment of 19 bytes", Datagram(0x90, kPcmType, 1, 480, Bytes{0, 1, 0, 0, 0, 0, 0}), Malformed},
      {"fragment count 0", Datagram(0x90, kPcmType, 1, 480, Bytes{0, 1, 0, 0, 0, 0, 0, 0, 9}), Malformed},
      {"fragment index = count", Datagram(0x90, kPcmType, 1, 480, Bytes{0, 1, 0, 0, 0, 2, 0, 2, 9}), Malformed},
      {"Opus type on a PCM stream", Datagram(kV2, 81, 1, 480, Bytes(960)), WrongType},
      {"legacy PCM type", Datagram(kV2, 110, 1, 480, Bytes(960)), WrongType},
      {"marker bit kept apart from the type", Datagram(kV2, 0x80 | kPcmType, seq++, 480, Bytes(960, 2)), Accepted},
      {"header only", Datagram(kV2, kPcmType, seq++, 960, {}), Accepted},
  };
  for (const Row& row : rows) {
    const auto before = m_receiver->GetDropCounts();
    Feed(row.datagram);
    const auto after = m_receiver->GetDropCounts();
    // Differences are compared, not totals, so a row is judged alone and must raise exactly its
    // own counter, or neither if accepted.
    EXPECT_EQ(after.malformed - before.malformed, row.outcome == Malformed ? 1u : 0u) << row.what;
    EXPECT_EQ(after.payloadType - before.payloadType, row.outcome == WrongType ? 1u : 0u) << row.what;
  }
  // The refused datagrams took no sequence number: the accepted ones arrived in order.
  EXPECT_EQ(m_receiver->Recorded().Samples().size(), 960u);
}

TEST_F(ReceiverTest, ReceivedAudioEqualsSentAndIsSilentWhereLost) {
  // Both rounds share one fixture, so the pipe and receiver are torn down by hand at the end of
  // the body.
  for (std::uint32_t channels : {1u, 2u}) {
    SCOPED_TRACE(channels);
    MakeOnPipe(rtptest::Pcm16(channels));
    auto hook = std::make_shared<RecordingHook>();
    hook->Drop({2, 5, 9});  // each gap closes inside the window
    auto sender =
        RtpIoFactory::CreateRtpAudioSender(m_registry, {}, rtptest::Pcm16(channels), ComponentInfo{L"S"}, *m_reactor);
    RtpAudioSenderInfo info;
    info.Format = rtptest::Pcm16(channels);
    info.RtpFrameLengthMs = 5;  // 240 frames
    info.Transport.Init(&m_pipes, L"in");
    info.PacketHook = hook;
    ASSERT_TRUE(sender->Init(info).IsOk());
    const std::size_t packets = 16;
    // 240 x 16 = 3840 frames go out in one SendAudio call and are cut into 16 packets, which the
    // hook sees before it drops three.
    const auto audio = rtptest::Ramp(channels, 240 * packets);
    sender->SendAudio(*rtptest::FloatBlock(audio, channels));
    ASSERT_EQ(hook->Packets().size(), packets);

    const auto got = m_receiver->Recorded().Samples();
    // Recorded samples are interleaved, so a stereo packet spans 480 values. Value 1000 then lies
    // in packet 1000 / 480 = 2, a lost one, and must be zero.
    const std::size_t per = 240 * channels;
    ASSERT_EQ(got.size(), per * packets);
    for (std::size_t i = 0; i < got.size(); ++i) {
      const std::size_t packet = i / per;
      const bool lost = packet == 2 || packet == 5 || packet == 9;
      // The sent floats went through 16-bit samples on the way, so they are compared after the
      // same rounding and not as they were.
      const float want = lost ? 0.0f : rtptest::Through16(audio[i]);
      ASSERT_NEAR(got[i], want, 1e-6) << "packet " << packet << " sample " << i % per;
    }
    // The sender stops before the receiving end goes, and the pipe is released because the next
    // round opens one of the same name.
    sender->Deinit();
    m_feed->Release(reinterpret_cast<std::uintptr_t>(this));
    m_feed.reset();
    m_receiver.reset();
  }
}

// A gap is filled by the length of the packet before it. Packet 0 has 480 samples, the later ones
// 240, and number 2 never comes.
TEST_F(ReceiverTest, ZeroPacketHasTheLastAcceptedPacketsLength) {
  MakeOnPipe(rtptest::Pcm16(1));
  Feed(Datagram(kV2, kPcmType, 0, 0, Bytes(960, 0x10)));
  for (std::uint16_t seq : {std::uint16_t{1}, std::uint16_t{3}, std::uint16_t{4}, std::uint16_t{5}})
    Feed(Datagram(kV2, kPcmType, seq, 480 + 240u * (seq - 1u), Bytes(480, 0x10)));
  const auto got = m_receiver->Recorded().Samples();
  // Packets 0, 1, 3, 4 and 5 plus the filler make 480 + 5 x 240 = 1680. A filler of the first
  // packet's length would make it 1920.
  ASSERT_EQ(got.size(), 480u + 240u * 5);
  for (std::size_t i = 0; i < got.size(); ++i) {
    // The gap starts after packets 0 and 1, at 480 + 240 = 720, and lasts 240 samples. The payload
    // bytes are 0x10, so a zero sample can come from the filler alone.
    const bool gap = i >= 720 && i < 960;
    EXPECT_EQ(got[i] == 0.0f, gap) << i;
  }
}

TEST_F(ReceiverTest, PullsOfAnotherLengthResizeTheirBuffer) {
  MakeOnPipe(rtptest::Pcm16(2));
  for (std::size_t n : {240u, 960u, 120u}) {
    std::vector<float> left(n, 7.0f);
    std::vector<float> right(n, 7.0f);
    // One pointer per channel, each to n floats. The lengths grow from 240 to 960 and then shrink
    // to 120 on the same receiver, with nothing fed.
    m_receiver->RecvAudio(std::vector<float*>{left.data(), right.data()}, static_cast<std::int64_t>(n));
    EXPECT_EQ(left.size(), n);
  }
}

TEST_F(ReceiverTest, OpusFramesDecodeOnePacketEach) {
  MakeOnPipe(rtptest::Opus(2));
  auto hook = std::make_shared<RecordingHook>();
  hook->Drop({4});
  auto sender = RtpIoFactory::CreateRtpAudioSender(m_registry, {}, rtptest::Opus(2), ComponentInfo{L"S"}, *m_reactor);
  RtpAudioSenderInfo info;
  info.Format = rtptest::Opus(2);
  info.Transport.Init(&m_pipes, L"in");
  info.PacketHook = hook;
  ASSERT_TRUE(sender->Init(info).IsOk());
  // Twelve stereo frames of 480 samples per channel, one packet each.
  std::vector<float> tone(480 * 2 * 12);
  for (std::size_t i = 0; i < tone.size() / 2; ++i)
    tone[2 * i] = tone[2 * i + 1] = 0.5f * static_cast<float>(std::sin(static_cast<double>(i) * 0.05));
  sender->SendAudio(*rtptest::FloatBlock(tone, 2));
  ASSERT_EQ(hook->Packets().size(), 12u);
  const auto got = m_receiver->Recorded().Samples();
  // Every frame that came, up to the window's tail, decodes whole; the lost one adds nothing.
  ASSERT_GE(got.size(), 480u * 2 * 9);
  // At most 12 - 1 = 11 frames can come out, since the lost one is not replaced. The lower bound
  // of 9 leaves two that may still wait in the window.
  ASSERT_LE(got.size(), 480u * 2 * 11);
  EXPECT_EQ(got.size() % (480 * 2), 0u);
  double energy = 0;
  // Opus is lossy, so energy is checked and not samples. Output frames 6 to 8 lie after the loss
  // and show that decoding went on; a sine of amplitude 0.5 has about 2880 x 0.125 = 360 there,
  // far above the limit.
  for (std::size_t i = 480 * 2 * 6; i < 480 * 2 * 9; ++i) energy += got[i] * got[i];
  EXPECT_GT(energy, 10.0);
  sender->Deinit();
}

media::AudioFormat Cpcm(std::uint32_t channels, std::uint32_t frameMs) {
  auto p = std::make_shared<media::CompressedPcmAudioCodecParameters>();
  p->pcmCodecType = media::AudioCodecType::PCM16Fixed;
  p->frameLengthMs = frameMs;
  p->maxEncodedLength = 4000;
  return media::AudioFormat(media::AudioCodecType::CompressedPCM, 48000, channels, p);
}

// The receiver stays at one channel and 10 ms while the sender's format varies, so the mismatch
// shows only in the frames that arrive.
TEST_F(ReceiverTest, CompressedFramesOfAnotherShapeAreDroppedUndecoded) {
  struct Case {
    const char* what;
    media::AudioFormat sent;
    bool decoded;  // else only the gap filler's silence reaches the buffer
  } cases[] = {
      {"as configured", Cpcm(1, 10), true},
      {"longer than one packet", Cpcm(1, 20), false},
      {"another channel count", Cpcm(2, 10), false},
  };
  for (const Case& c : cases) {
    MakeOnPipe(Cpcm(1, 10));
    auto sender = RtpIoFactory::CreateRtpAudioSender(m_registry, {}, c.sent, ComponentInfo{L"S"}, *m_reactor);
    RtpAudioSenderInfo info;
    info.Format = c.sent;
    info.Transport.Init(&m_pipes, L"in");
    ASSERT_TRUE(sender->Init(info).IsOk()) << c.what;
    const std::uint32_t channels = c.sent.GetNumberOfChannels();
    // Microseconds to samples per channel at 48 kHz: 20000 / 1000 * 48 = 960 for a 20 ms frame.
    const std::size_t frame = c.sent.GetCodecSpecificParameters()->GetFrameDurationMks().value() / 1000 * 48;
    sender->SendAudio(*rtptest::FloatBlock(rtptest::Ramp(channels, 4 * frame), channels));
    const auto got = m_receiver->Recorded().Samples();
    const auto audible = std::count_if(got.begin(), got.end(), [](float v) { return v != 0.0f; });
    if (c.decoded) {
      EXPECT_EQ(got.size(), 4u * 480) << c.what;
      EXPECT_GT(audible, 1000) << c.what;
    } else {
      // The length is left open because the filler may add silence; what counts is that nothing
      // audible comes from a refused frame.
      EXPECT_EQ(audible, 0) << c.what;
    }
    sender->Deinit();
    m_feed->Release(reinterpret_cast<std::uintptr_t>(this));
    m_feed.reset();
    m_receiver.reset();
  }
}

TEST_F(ReceiverTest, StreamGoesToErrorAfterASilentSecondAndBack) {
  ManualClock clock;
  MakeOnPipe(rtptest::Pcm16(1), clock.Source());
  EXPECT_FALSE(m_receiver->IsStreamOk());
  Feed(Pcm480(0, 0));
  EXPECT_TRUE(m_receiver->IsStreamOk());
  // The clock counts nanoseconds. One short of a second is still fine, and the next step reaches
  // exactly 1,000,000,000, which already counts as lost.
  clock.Advance(999'999'999);
  EXPECT_TRUE(m_receiver->IsStreamOk());
  clock.Advance(1);
  EXPECT_FALSE(m_receiver->IsStreamOk());
  m_receiver->RecvAudio(*rtptest::FloatBlock(std::vector<float>(480), 1));  // pulls check too; no second line
  Feed(Pcm480(1, 480));
  EXPECT_TRUE(m_receiver->IsStreamOk());
  // The list is exact: not being OK before the first datagram raises no event, and repeated checks
  // of a lost stream raise StreamError just once.
  EXPECT_EQ(m_events, (std::vector<RtpStretchReceiverEvent>{RtpStretchReceiverEvent::StreamOk,
                                                            RtpStretchReceiverEvent::StreamError,
                                                            RtpStretchReceiverEvent::StreamOk}));
  EXPECT_EQ(rtptest::LogCount(L"RTP STREAM ERROR"), 1u);
  EXPECT_EQ(rtptest::LogCount(L"RTP STREAM OK"), 2u);
}

TEST_F(ReceiverTest, TwoNetworksFeedOneStreamAndForeignHostsAreRefused) {
  UdpPeer peer1("127.0.0.1");
  UdpPeer peer2("127.0.0.2");
  UdpPeer foreign("127.0.0.3");
  RtpStretchReceiverInfo info = Info(rtptest::Pcm16(1));
  info.AllowedSources = {rtptest::Addr("127.0.0.1", 9), rtptest::Addr("127.0.0.2", 9)};  // ports not compared
  ASSERT_TRUE(rtptest::OnFreePorts([&] {
    m_receiver.reset();  // a failed choice's receiver goes before the next one registers
    m_receiver = RecordingReceiver::Make(m_registry, *m_reactor);
    info.Transport.IpAddress1 = rtptest::Addr("127.0.0.1", rtptest::FreePort("127.0.0.1"));
    info.Transport.IpAddress2 = rtptest::Addr("127.0.0.2", rtptest::FreePort("127.0.0.2"));
    return rtptest::Opened(m_receiver->Init(info)) && rtptest::Bound(info.Transport.IpAddress1) &&
           rtptest::Bound(info.Transport.IpAddress2);
  }));
  // Copied only after a choice of ports has worked, since each attempt rewrites the addresses in
  // info.
  const SockAddr in1 = info.Transport.IpAddress1;
  const SockAddr in2 = info.Transport.IpAddress2;
  EXPECT_EQ(rtptest::LogCount(L"input #0 at 127.0.0.1"), 1u);
  EXPECT_EQ(rtptest::LogCount(L"input #1 at 127.0.0.2"), 1u);

  // Sent alone and waited for, so it is known to arrive first. If it were accepted it would stand
  // in for the real packet 0.
  foreign.SendTo(in1, Pcm480(0, 0));
  ASSERT_TRUE(test::WaitUntil([&] { return m_receiver->GetDropCounts().foreign == 1; }));
  peer1.SendTo(in1, Pcm480(0, 0));
  peer2.SendTo(in2, Pcm480(0, 0));
  peer2.SendTo(in2, Pcm480(1, 480));
  peer1.SendTo(in1, Pcm480(1, 480));
  // Takes number 2 before the real packet 2 is sent, so an accepted foreign datagram would push
  // the real one out.
  foreign.SendTo(in2, Pcm480(2, 960));
  ASSERT_TRUE(test::WaitUntil([&] { return m_receiver->GetDropCounts().foreign == 2; }));
  // The two sockets may deliver in either order; both ways packets 0 and 1 give 2 x 480 = 960
  // samples once duplicates are gone.
  ASSERT_TRUE(test::WaitUntil([&] { return m_receiver->Recorded().Samples().size() >= 960; }));
  peer1.SendTo(in1, Pcm480(2, 960));
  ASSERT_TRUE(test::WaitUntil([&] { return m_receiver->Recorded().Samples().size() >= 1440; }));
  // Each packet's audio once, whichever network it came on first; the foreign one never.
  EXPECT_EQ(m_receiver->Recorded().Samples().size(), 1440u);
  m_receiver->Deinit();
}

// Exposes the delay adjustment.
class DelayProbe : public RtpStretchReceiver {
 public:
  DelayProbe(metrics::Registry& r, INetManager& n) : RtpStretchReceiver(r, {}, ComponentInfo{L"D"}, n, {}) {}
  using RtpStretchReceiver::_adjustStretchBufferParameters;
};

TEST_F(ReceiverTest, InitErrorsAndDelays) {
  // A row edits a working setup. If it has error text, Init's message must contain it; otherwise
  // Init must succeed.
  struct Case {
    const char* what;
    std::function<void(RtpStretchReceiverInfo&)> edit;
    const wchar_t* error;
  } cases[] = {
      {"no address, no pipe", [](RtpStretchReceiverInfo&) {},
       L"Can't initialize RTP receiver. None of sockets could be opened"},
      {"pipe without a name", [this](RtpStretchReceiverInfo& i) { i.Transport.Init(&m_pipes, L""); }, L""},
      {"stretch buffer DD",
       [this](RtpStretchReceiverInfo& i) {
         i.Transport.Init(&m_pipes, L"x");
         i.StretchBufferType = StretchBufferType::DD;
       },
       L"Can't create stretch buffer. CreateAndInitSyncStretchBuffer returned null"},
      {"compressed PCM without a frame length",
       [this](RtpStretchReceiverInfo& i) {
         i.Transport.Init(&m_pipes, L"x");
         i.Format = media::AudioFormat(media::AudioCodecType::CompressedPCM, 48000, 1);
         // The format has no codec parameters either, so nothing is left to derive a packet size
         // from.
         i.RtpFrameLengthMs.reset();
       },
       L"packet size"},
  };
  for (const Case& c : cases) {
    auto receiver = RtpStretchReceiver::Create(m_registry, {}, ComponentInfo{L"E"}, *m_reactor);
    RtpStretchReceiverInfo info = Info(rtptest::Pcm16(1));
    c.edit(info);
    const ErrInfo e = receiver->Init(info);
    if (std::wstring(c.error).empty()) {
      EXPECT_TRUE(e.IsOk()) << c.what;
    } else {
      EXPECT_NE(e.GetErrorStr().find(c.error), std::wstring::npos) << c.what;
    }
  }

  // The probe is never initialised: the adjustment is called directly, so it needs no socket or
  // pipe.
  DelayProbe probe(m_registry, *m_reactor);
  auto g726 = std::make_shared<media::G726AudioCodecParameters>();
  // Opus delays follow the codec's frame: 3 x 20 = 60 and 6 x 20 = 120, or 30 and 60 for 10 ms.
  // Info sets RtpFrameLengthMs to 10 in all rows, so that field is not what they scale with.
  struct Delay {
    media::AudioFormat format;
    std::uint32_t delay;
    std::uint32_t delayMax;
  } delays[] = {
      {rtptest::Opus(2, opus::FrameSize::Ms20), 60, 120},
      {rtptest::Opus(2, opus::FrameSize::Ms10), 30, 60},
      {rtptest::Pcm16(2), 5, 9},
  };
  for (const Delay& d : delays) {
    RtpStretchReceiverInfo info = Info(d.format);
    const auto adjusted = probe._adjustStretchBufferParameters(info);
    EXPECT_EQ(adjusted.Transport.RecvDelay, d.delay) << d.format.GetCodecDecriptionString().size();
    EXPECT_EQ(adjusted.Transport.RecvDelayMax, d.delayMax);
  }

  rtptest::RecordingTarget target;
  probe.AddTarget(&target);
  EXPECT_TRUE(probe.DelTarget(&target).IsOk());
  // A second removal of the same target must report an error and not pass as done.
  const ErrInfo again = probe.DelTarget(&target);
  EXPECT_EQ(again.GetErrorStr(), L"Sync target not found");
}

}  // namespace
}  // namespace Network
