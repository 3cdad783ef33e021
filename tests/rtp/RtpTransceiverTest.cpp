/*
 * Checks RTP transceivers end to end: two channels joined over loopback UDP or named pipes swap
 * audio in lockstep, and what one side pulls is compared with what the other sent. The fixture
 * owns the registry, reactor and pipes the channels are built on. A pair test goes through
 * MakePair, then Exchange, then Deinit on both channels before the next pair replaces them. Other
 * tests need no peer: they check the descriptions derived from a configuration, the resampling
 * sender, and what a channel does before Init, after a failed Init and once stopped. The last one
 * runs audio threads between reconfigurations.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RtpTransportTestSupport.h"
#include "net/INetManager.h"
#include "net/NetFactory.h"
#include "net/NetTestSupport.h"
#include "net/PacketPipe.h"
#include "rtp/RtpIoFactory.h"
#include "rtp/RtpSoxrStretchSender.h"
#include "rtp/RtpStretchTransceiver.h"

namespace Network {
namespace {

using rtptest::Bytes;
using rtptest::RecordingHook;

constexpr std::uint32_t kTargetMs = 40;
// 10 ms at 48 kHz, the same length as RtpFrameLengthMs in Info, so one block passed to SendAudio
// fills one packet when the format's payload fits.
constexpr std::int64_t kPacket = 480;
// 48 * 40 = 1920 frames, or four packets: the first four pulls from a fresh channel give only
// silence.
constexpr std::int64_t kTarget = 48 * kTargetMs;  // frames of silence a bypass buffer starts with

// The channels are built with references to the registry and the reactor, so both must outlive
// them. Members are destroyed in reverse order of declaration, which is why the channels are
// declared last.
class TransceiverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtptest::UncapLog();
    test::ClearLog();
    m_reactor.reset(NetFactory::CreateNetManager(L"TransceiverTest", true, 1, false));
    ASSERT_TRUE(m_reactor);
  }
  // The channels go first, while the reactor they were created on is still running; stopping it
  // earlier would leave them to shut down on a stopped reactor.
  void TearDown() override {
    m_a.reset();
    m_b.reset();
    m_reactor->Stop();
  }

  // The cast is unchecked: it holds only as long as the factory really builds an
  // RtpStretchTransceiver.
  std::shared_ptr<RtpStretchTransceiver> Make(const std::wstring& name) {
    return std::static_pointer_cast<RtpStretchTransceiver>(
        RtpIoFactory::CreateRtpStretchTransceiver(m_registry, *m_reactor, name));
  }
  static RtpIoInfo Info(const media::AudioFormat& format, const std::wstring& name) {
    RtpIoInfo info;
    info.Name = name;
    info.Format = format;
    info.RtpFrameLengthMs = 10;
    info.RecvTransport.RecvDelay = kTargetMs;
    info.RecvTransport.RecvDelayMax = 2 * kTargetMs;
    return info;
  }
  // Two channels wired to each other over UDP on both networks, or over two pipes.
  void MakePair(const media::AudioFormat& format, bool overPipes) {
    RtpIoInfo a = Info(format, L"A");
    RtpIoInfo b = Info(format, L"B");
    if (overPipes) {
      m_a = Make(L"A");
      m_b = Make(L"B");
      a.SendTransport.Init(&m_pipes, L"AtoB");
      b.RecvTransport.Init(&m_pipes, L"AtoB");
      b.SendTransport.Init(&m_pipes, L"BtoA");
      a.RecvTransport.Init(&m_pipes, L"BtoA");
      // The delays are written again after the transport's Init, so they hold whatever that call
      // leaves in the fields. Exchange depends on them: its wait assumes a 40 ms target.
      for (RtpIoInfo* i : {&a, &b}) {
        i->RecvTransport.RecvDelay = kTargetMs;
        i->RecvTransport.RecvDelayMax = 2 * kTargetMs;
      }
      for (auto [t, i] : {std::pair{m_a.get(), &a}, std::pair{m_b.get(), &b}}) {
        ErrInfo e = t->Init(*i);
        ASSERT_TRUE(e.IsOk()) << std::string(e.GetErrorStr().begin(), e.GetErrorStr().end());
        ASSERT_TRUE(t->Start().IsOk());
      }
      return;
    }
    // The lambda works on a and b by reference, so each attempt overwrites the addresses of the
    // one before and everything else in the two descriptions carries over. It returns false to ask
    // for fresh ports, and the assertion fails only when every attempt has failed.
    ASSERT_TRUE(rtptest::OnFreePorts([&] {
      // A failed choice's pair goes before the next one registers.
      m_a.reset();
      m_b.reset();
      m_a = Make(L"A");
      m_b = Make(L"B");
      a.RecvTransport.IpAddress1 = rtptest::Addr("127.0.0.1", rtptest::FreePort("127.0.0.1"));
      a.RecvTransport.IpAddress2 = rtptest::Addr("127.0.0.2", rtptest::FreePort("127.0.0.2"));
      b.RecvTransport.IpAddress1 = rtptest::Addr("127.0.0.1", rtptest::FreePort("127.0.0.1"));
      b.RecvTransport.IpAddress2 = rtptest::Addr("127.0.0.2", rtptest::FreePort("127.0.0.2"));
      // Each side sends to the addresses the other receives on, network by network. This has to
      // follow the choice of ports above, as the addresses are copied by value here.
      a.SendTransport.IpAddress1 = b.RecvTransport.IpAddress1;
      a.SendTransport.IpAddress2 = b.RecvTransport.IpAddress2;
      b.SendTransport.IpAddress1 = a.RecvTransport.IpAddress1;
      b.SendTransport.IpAddress2 = a.RecvTransport.IpAddress2;
      for (auto [t, i] : {std::pair{m_a.get(), &a}, std::pair{m_b.get(), &b}})
        if (!rtptest::Opened(t->Init(*i)) || !rtptest::Opened(t->Start())) return false;
      // Success from Init and Start does not prove that both networks are up, and a pair running
      // on one of them would still pass the audio checks. Both receive addresses are therefore
      // looked at separately.
      for (const RtpIoInfo* i : {&a, &b})
        if (!rtptest::Bound(i->RecvTransport.IpAddress1) || !rtptest::Bound(i->RecvTransport.IpAddress2)) return false;
      return true;
    }));
  }

  // Sends `blocks` packets each way, pulling one packet after each has arrived; what each side
  // pulled, interleaved.
  std::pair<std::vector<float>, std::vector<float>> Exchange(const std::vector<float>& fromA,
                                                             const std::vector<float>& fromB, std::uint32_t channels) {
    std::vector<float> atB;
    std::vector<float> atA;
    const std::size_t per = static_cast<std::size_t>(kPacket) * channels;
    // fromA sets the number of rounds and must be a whole number of blocks, as a full block is
    // copied each time; fromB must be at least as long. With 12 mono blocks, per is 480 and k runs
    // from 0 to 11.
    for (std::size_t k = 0; k * per < fromA.size(); ++k) {
      const std::vector<float> blockA(fromA.begin() + static_cast<std::ptrdiff_t>(k * per),
                                      fromA.begin() + static_cast<std::ptrdiff_t>((k + 1) * per));
      const std::vector<float> blockB(fromB.begin() + static_cast<std::ptrdiff_t>(k * per),
                                      fromB.begin() + static_cast<std::ptrdiff_t>((k + 1) * per));
      m_a->SendAudio(*rtptest::FloatBlock(blockA, channels));
      m_b->SendAudio(*rtptest::FloatBlock(blockB, channels));
      // Each channel's pulls go to its own vector: m_a fills atA, which is therefore the audio
      // that B sent.
      for (auto [from, to] : {std::pair{m_a.get(), &atA}, std::pair{m_b.get(), &atB}}) {
        const auto& buffer = from->GetReceiver()->GetStretchBuffer();
        // Arrival is asynchronous, so the pull waits for the packet just sent. The buffer holds
        // 1920 frames at rest, 2400 once the packet is in and 1920 again after the pull, so the
        // same threshold, counted in frames whatever the channel count, serves every round.
        // Pulling early would eat into the target's silence and make the result depend on timing.
        EXPECT_TRUE(
            test::WaitUntil([&] { return buffer->GetNumElems() >= static_cast<std::uint64_t>(kTarget + kPacket); }));
        auto pulled = rtptest::FloatBlock(std::vector<float>(per), channels);
        from->RecvAudio(*pulled);
        const auto* f = reinterpret_cast<const float*>(pulled->GetMemoryPtr());
        to->insert(to->end(), f, f + per);
      }
    }
    // What B received comes first, matching the order of the arguments: the first result is to be
    // compared with fromA.
    return {atB, atA};
  }

  metrics::Registry m_registry;
  std::unique_ptr<INetManager> m_reactor;
  PacketPipeManager m_pipes;
  std::shared_ptr<RtpStretchTransceiver> m_a;
  std::shared_ptr<RtpStretchTransceiver> m_b;
};

TEST_F(TransceiverTest, PairExchangesPcmThroughStretchBuffers) {
  for (bool overPipes : {false, true}) {
    SCOPED_TRACE(overPipes ? "pipes" : "udp");
    // Over UDP a stereo packet is cut at 355 frames; mono keeps one 480-frame packet per block.
    const std::uint32_t channels = overPipes ? 2 : 1;
    MakePair(rtptest::Pcm16(channels), overPipes);
    const auto fromA = rtptest::Ramp(channels, kPacket * 12);
    const auto fromB = rtptest::Ramp(channels, kPacket * 12, 5000);
    const auto [atB, atA] = Exchange(fromA, fromB, channels);
    // The target's silence first, then the other side's audio, sample for sample.
    const std::size_t lead = static_cast<std::size_t>(kTarget) * channels;
    ASSERT_EQ(atB.size(), fromA.size());
    for (std::size_t i = 0; i < atB.size(); ++i) {
      // The expected value makes the same trip through 16 bits as the audio. The tolerance of 1e-6
      // is far below one 16-bit step, about 3e-5, so a sample that is off by a single step fails.
      const float wantB = i < lead ? 0.0f : rtptest::Through16(fromA[i - lead]);
      const float wantA = i < lead ? 0.0f : rtptest::Through16(fromB[i - lead]);
      ASSERT_NEAR(atB[i], wantB, 1e-6) << i;
      ASSERT_NEAR(atA[i], wantA, 1e-6) << i;
    }
    EXPECT_TRUE(m_a->IsStreamOk());
    EXPECT_TRUE(m_b->IsStreamOk());
    // Both channels are shut down before the next round's MakePair replaces them.
    m_a->Deinit();
    m_b->Deinit();
  }
}

TEST_F(TransceiverTest, PairExchangesOpus) {
  for (bool overPipes : {true, false}) {
    SCOPED_TRACE(overPipes ? "pipes" : "udp");
    MakePair(rtptest::Opus(2), overPipes);
    std::vector<float> tone(static_cast<std::size_t>(kPacket) * 2 * 16);
    for (std::size_t i = 0; i < tone.size() / 2; ++i)
      tone[2 * i] = tone[2 * i + 1] = 0.5f * static_cast<float>(std::sin(static_cast<double>(i) * 0.05));
    const auto [atB, atA] = Exchange(tone, tone, 2);
    ASSERT_EQ(atB.size(), tone.size());
    // Lossy: the tone's energy arrives after the target's silence.
    const std::size_t lead = static_cast<std::size_t>(kTarget) * 2;
    double sent = 0;
    double gotB = 0;
    double gotA = 0;
    // Starts one stereo packet (960 values) after the silence, leaving out the codec's start. That
    // leaves 11 of the 16 packets. Energy is compared instead of samples because a codec delay
    // shifts the waveform but hardly changes the energy of a steady tone.
    for (std::size_t i = lead + 960; i < tone.size(); ++i) {
      sent += tone[i - lead] * tone[i - lead];
      gotB += atB[i] * atB[i];
      gotA += atA[i] * atA[i];
    }
    EXPECT_NEAR(gotB / sent, 1.0, 0.3);
    EXPECT_NEAR(gotA / sent, 1.0, 0.3);
    // Exactly zero, although the codec is lossy: this silence is put into the buffer as samples
    // and never passes through Opus.
    for (std::size_t i = 0; i < lead; ++i) ASSERT_EQ(atB[i], 0.0f);
    m_a->Deinit();
    m_b->Deinit();
  }
}

// Calls only the static functions that turn an RtpIoInfo into receiver and sender descriptions. No
// channel is initialised here, so the fixed port numbers need not be free.
TEST_F(TransceiverTest, DescriptionsFollowTheSyncScheme) {
  struct Case {
    RtpSyncScheme scheme;
    bool server;
    StretchBufferType type;
    double ratio;
  } cases[] = {
      {RtpSyncScheme::PtpOff_KP4XX, false, StretchBufferType::Bypass, 0.99981399375},
      {RtpSyncScheme::PtpOff_KP4XX, true, StretchBufferType::Soxr, 0.99981399375},
      {RtpSyncScheme::PtpOn, false, StretchBufferType::Soxr, 1.0},
      {RtpSyncScheme::Channels, false, StretchBufferType::Channels, 1.0},
      {RtpSyncScheme::NoSync, false, StretchBufferType::Bypass, 1.0},
  };
  for (const Case& c : cases) {
    RtpIoInfo info = Info(rtptest::Pcm16(2), L"N");
    info.SyncScheme.Scheme = c.scheme;
    info.IsServer = c.server;
    info.RecvTransport.IpAddress1 = rtptest::Addr("127.0.0.1", 6000);
    info.SendTransport.IpAddress1 = rtptest::Addr("127.0.0.9", 7000);
    info.SenderSyncSend = false;
    const auto r = RtpStretchTransceiver::MakeReceiverInfo(info);
    const auto s = RtpStretchTransceiver::MakeSenderInfo(info);
    EXPECT_EQ(r.StretchBufferType, c.type);
    EXPECT_EQ(s.StretchBufferType, c.type);
    EXPECT_EQ(r.InitialIoRatio, c.ratio);
    EXPECT_EQ(r.InQueueInfo.QueueSize, 2u);
    EXPECT_EQ(r.SyncProtocolVersion, RtpSyncProtocolVersion::Ver1);
    EXPECT_EQ(s.LocalAddress1, info.RecvTransport.IpAddress1);
    EXPECT_FALSE(s.Transport.SyncSend);
    // Only IpAddress1 of the send transport is set, so the unset second network must not add an
    // entry.
    ASSERT_EQ(r.AllowedSources.size(), 1u);  // only the peer it sends to
    EXPECT_EQ(r.AllowedSources[0], info.SendTransport.IpAddress1);
  }
  RtpIoInfo receiveOnly = Info(rtptest::Pcm16(2), L"R");
  // The send address is still filled in below: it is HasSender, not a missing address, that must
  // leave the source list empty.
  receiveOnly.HasSender = false;
  receiveOnly.SendTransport.IpAddress1 = rtptest::Addr("127.0.0.9", 7000);
  EXPECT_TRUE(RtpStretchTransceiver::MakeReceiverInfo(receiveOnly).AllowedSources.empty());
}

TEST_F(TransceiverTest, StretchSchemeSendsThroughTheResampler) {
  auto t = Make(L"K");
  auto hook = std::make_shared<RecordingHook>();
  RtpIoInfo info = Info(rtptest::Pcm16(1), L"K");
  info.SyncScheme.Scheme = RtpSyncScheme::PtpOff_KP4XX;
  info.HasReceiver = false;
  info.SendTransport.Init(&m_pipes, L"k");
  info.PacketHook = hook;
  ASSERT_TRUE(t->Init(info).IsOk());
  ASSERT_TRUE(t->Start().IsOk());
  // With no receiver, the hook is the only witness of what is sent. The lower bound of 18 out of
  // 20 leaves room for the resampler to hold back up to two packets' worth of samples.
  for (int i = 0; i < 20; ++i) t->SendAudio(*rtptest::FloatBlock(rtptest::Ramp(1, kPacket), 1));
  const auto packets = hook->Packets();
  ASSERT_GE(packets.size(), 18u);
  // 12 bytes of RTP header and 480 mono samples of 2 bytes: resampling may change when a packet is
  // ready, but not its size.
  for (const Bytes& p : packets) EXPECT_EQ(p.size(), 12u + 960u);

  // A ratio that is not a number, or not above 0, is applied as 1.
  RtpSoxrStretchSender sender(m_registry, {}, ComponentInfo{L"S"}, *m_reactor);
  RtpAudioSenderInfo s = RtpStretchTransceiver::MakeSenderInfo(info);
  ASSERT_TRUE(sender.Init(s).IsOk());
  // 1.0 / 0.0 is positive infinity, which passes a plain test for being above 0 and so needs a
  // case of its own. The applied ratio is read after a block has been sent with each value.
  for (double bad : {std::nan(""), 0.0, -2.0, 1.0 / 0.0}) {
    sender.SetIoRatio(bad, 32);
    sender.SendAudio(*rtptest::FloatBlock(rtptest::Ramp(1, kPacket), 1));
    EXPECT_EQ(sender.GetAppliedRatio(), 1.0);
  }
  // A usable ratio after the rejected ones is applied unchanged, so the fallback to 1 does not
  // stick.
  sender.SetIoRatio(1.001, 32);
  sender.SendAudio(*rtptest::FloatBlock(rtptest::Ramp(1, kPacket), 1));
  EXPECT_EQ(sender.GetAppliedRatio(), 1.001);
  // The same sender is initialised a second time without a frame length: Init must refuse, and its
  // message must name the field.
  s.RtpFrameLengthMs.reset();
  const ErrInfo e = sender.Init(s);
  EXPECT_NE(e.GetErrorStr().find(L"RtpFrameLengthMs"), std::wstring::npos);
}

TEST_F(TransceiverTest, InputEventsAndStateGates) {
  rtptest::ManualClock clock;
  auto t = Make(L"E");
  // Nothing happens before Init, started or not.
  ASSERT_TRUE(t->Start().IsOk());
  t->SendAudio(*rtptest::FloatBlock(rtptest::Ramp(2, kPacket), 2));
  EXPECT_FALSE(t->IsStreamOk());
  std::wostringstream none;
  EXPECT_FALSE(t->CollectStatistics(none));

  std::vector<RtpInputEvent> events;
  // The handler and the clock are set before Init, so the receiver made there has them from its
  // first packet.
  t->SetRtpInputEventHandler([&events](RtpInputEvent e) { events.push_back(e); });
  t->SetReceiverClock(clock.Source());
  RtpIoInfo info = Info(rtptest::Pcm16(1), L"E");
  info.RecvTransport.Init(&m_pipes, L"e");
  info.RecvTransport.RecvDelay = kTargetMs;
  info.RecvTransport.RecvDelayMax = 2 * kTargetMs;
  info.SendTransport = {};  // no destination: the sender fails, the receiver stays
  // A failed Init is not all or nothing: the receiver exists and can be started, while GetInfo
  // still shows an empty description.
  ASSERT_FALSE(t->Init(info).IsOk());
  EXPECT_TRUE(t->GetInfo().Name.empty());  // the description of a failed Init is not kept
  ASSERT_TRUE(t->GetReceiver());
  ASSERT_TRUE(t->Start().IsOk());

  auto feed = m_pipes.GetPipe(L"e", 1);
  // 960 bytes are 480 mono samples, one 10 ms packet. Nothing waits between Send and the check, so
  // the test relies on the pipe delivering before Send returns.
  feed->Send(rtptest::ToPacket(rtptest::Datagram(0x80, 80, 0, 0, Bytes(960))));
  EXPECT_TRUE(t->IsStreamOk());
  // One second passes on the manual clock without a packet, enough for the stream to count as
  // broken. No real time goes by.
  clock.Advance(1'000'000'000);
  EXPECT_FALSE(t->IsStreamOk());
  // One event per change of state: the repeated queries must not add any.
  EXPECT_EQ(events, (std::vector<RtpInputEvent>{RtpInputEvent::InputStreamOk, RtpInputEvent::InputStreamError}));

  // Stopped: a pull leaves the buffer as it was.
  t->Stop();
  // The fill value differs from both silence and the all-zero payload sent above, so a pull that
  // wrote either of them would show.
  auto block = rtptest::FloatBlock(std::vector<float>(kPacket, 0.75f), 1);
  t->RecvAudio(*block);
  EXPECT_EQ(reinterpret_cast<const float*>(block->GetMemoryPtr())[0], 0.75f);
  EXPECT_FALSE(t->IsStreamOk());
  feed->Release(1);
}

}  // namespace
}  // namespace Network

namespace Network {
namespace {

// Capture, playback and reactor threads run together between reconfigurations, as in the audio
// client: audio stops before each Deinit and Init.
TEST_F(TransceiverTest, ThreadsAcrossInitDeinitCycles) {
  // Alternating the format makes each cycle build its channels for a codec other than the last
  // one. The audio itself is not compared: the cycles pass when setup succeeds and the threads
  // finish without a crash or a hang.
  for (int cycle = 0; cycle < 4; ++cycle) {
    MakePair(cycle % 2 == 0 ? rtptest::Pcm16(1) : rtptest::Opus(1), false);
    std::atomic<bool> go{true};
    auto capture = std::thread([&] {
      const auto block = rtptest::FloatBlock(rtptest::Ramp(1, kPacket), 1);
      for (int i = 0; i < 200 && go; ++i) {
        m_a->SendAudio(*block);
        m_b->SendAudio(*block);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
    auto playback = std::thread([&] {
      auto block = rtptest::FloatBlock(std::vector<float>(kPacket), 1);
      std::vector<float> plane(kPacket);
      // Both forms of RecvAudio are used, the interleaved block and one pointer per channel (a
      // single one, as the format is mono), with state and statistics read between pulls while the
      // capture thread is sending.
      for (int i = 0; i < 200 && go; ++i) {
        m_a->RecvAudio(*block);
        m_b->RecvAudio(std::vector<float*>{plane.data()}, kPacket);
        (void)m_a->IsStreamOk();
        std::wostringstream out;
        (void)m_b->CollectStatistics(out);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
    // Both threads use m_a and m_b without a lock, so they must have ended before the channels are
    // stopped and before the next cycle's MakePair replaces the pointers.
    capture.join();
    playback.join();
    m_a->Stop();
    m_b->Stop();
    m_a->Deinit();
    m_b->Deinit();
  }
}

}  // namespace
}  // namespace Network
