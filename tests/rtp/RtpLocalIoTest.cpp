/*
 * Tests the audio inputs and outputs that run without a remote machine. Loopback, swap and mapped
 * objects hand sent audio straight back, so the tests send one frame and compare what each output
 * channel receives. The channel object uses real UDP sockets on the loopback address and a
 * reactor, which has to outlive it; there the tests check the delay arithmetic, the per-channel
 * calls and the datagram that reaches a plain UDP peer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RtpTransportTestSupport.h"
#include "net/INetManager.h"
#include "net/NetFactory.h"
#include "rtp/RtpIoChan.h"
#include "rtp/RtpIoFactory.h"

namespace Network {
namespace {

RtpIoInfo Info(std::uint32_t channels, std::vector<std::optional<std::int32_t>> map = {}) {
  RtpIoInfo info;
  info.Format = rtptest::Pcm16(channels);
  info.RtpFrameLengthMs = 1;  // 48 frames
  // Entry i is the output channel for input i, and an empty entry drops that input: {1, nullopt}
  // puts input 0 on output 1 and leaves output 0 at zero.
  info.ChannelMap = std::move(map);
  return info;
}

// What a receive into planar arrays gives, one vector per channel.
std::vector<std::vector<float>> Received(IRtpIo& io, std::uint32_t channels) {
  // Prefilled with a value no test sends, so a channel that RecvAudio leaves untouched cannot pass
  // for silence.
  std::vector<std::vector<float>> out(channels, std::vector<float>(48, -9.0f));
  std::vector<float*> arrays;
  for (auto& c : out) arrays.push_back(c.data());
  io.RecvAudio(arrays, 48);
  return out;
}

TEST(LocalIo, LoopSwapAndMap) {
  const std::vector<float> a(48, 0.25f);
  const std::vector<float> b(48, -0.5f);
  struct Case {
    const char* what;
    std::shared_ptr<IRtpIo> io;
    RtpIoInfo info;
    std::vector<float> want0;
    std::vector<float> want1;
  } cases[] = {
      {"loopback", RtpIoFactory::CreateLoopbackIo(L""), Info(2), a, b},
      {"swap", RtpIoFactory::CreateSwapIo(L""), Info(2), b, a},
      {"map 0 to 1, 1 nowhere", RtpIoFactory::CreateMappedIo(L""), Info(2, {1, std::nullopt}),
       std::vector<float>(48, 0.0f), a},
  };
  for (Case& c : cases) {
    ASSERT_TRUE(c.io->Init(c.info).IsOk()) << c.what;
    // Before any send a packet of zeros.
    for (const auto& ch : Received(*c.io, 2)) EXPECT_EQ(ch, std::vector<float>(48, 0.0f)) << c.what;
    c.io->SendAudio(std::vector<const float*>{a.data(), b.data()}, 48);
    auto got = Received(*c.io, 2);
    EXPECT_EQ(got[0], c.want0) << c.what;
    EXPECT_EQ(got[1], c.want1) << c.what;
    // The same through a 16-bit interleaved block.
    (void)c.io->Init(c.info);
    std::vector<float> inter;
    for (int i = 0; i < 48; ++i) inter.insert(inter.end(), {a[0], b[0]});
    auto block = media::AudioBuffer::Allocate(rtptest::Pcm16(2), media::SampleCounter(48));
    block->SetPcmSampleSize(48, true);
    block->CopyAudio(*rtptest::FloatBlock(inter, 2), 0, 0, 48);
    c.io->SendAudio(*block);
    got = Received(*c.io, 2);
    // The float path above is compared exactly. This one goes through 16-bit samples, whose step
    // is about 3e-5, so 1e-4 leaves room for rounding.
    for (int i = 0; i < 48; ++i) {
      EXPECT_NEAR(got[0][static_cast<std::size_t>(i)], c.want0[0], 1e-4) << c.what;
      EXPECT_NEAR(got[1][static_cast<std::size_t>(i)], c.want1[0], 1e-4) << c.what;
    }
  }
}

TEST(LocalIo, InitErrors) {
  struct Case {
    // Swapping works on pairs of channels, so 3 channels leave one without a partner. The mapped
    // case gives two map entries for a single channel.
    std::shared_ptr<IRtpIo> io;
    RtpIoInfo info;
    const wchar_t* error;
  } cases[] = {
      {RtpIoFactory::CreateSwapIo(L""), Info(3), L"The number of streams must be even for this RtpIo implementation!"},
      {RtpIoFactory::CreateSwapIo(L""), Info(4), L""},
      {RtpIoFactory::CreateMappedIo(L""), Info(1, {0, 1}), L"Mapped channels vector can't differ from channels amount"},
      {RtpIoFactory::CreateLoopbackIo(L""),
       [] {
         RtpIoInfo i = Info(2);
         i.RtpFrameLengthMs.reset();
         return i;
       }(),
       L"Can't initialize RtpLoopbackIo with invalid packet length"},
      {RtpIoFactory::CreateLoopbackIo(L""),
       [] {
         RtpIoInfo i = Info(2);
         i.Format = rtptest::Opus(2);
         return i;
       }(),
       L"Can't initialize RtpLoopbackIo with non PCM audio format"},
  };
  for (const Case& c : cases) {
    const ErrInfo e = c.io->Init(c.info);
    EXPECT_EQ(e.GetErrorStr(), c.error);
  }
}

TEST(ChannelIo, DelaysBecomePacketsRoundingUpAndPerChannelCallsAreHarmless) {
  // The arguments are milliseconds, sample rate and samples per packet. 5 ms is 240 samples, half
  // of a 480-sample packet, and still counts as 1. With 240-sample packets, 10 ms is exactly 2,
  // while 11 ms is 528 samples, or 2.2 packets, and becomes 3.
  EXPECT_EQ(RtpIoChan::DelayInPackets(5, 48000, 480), 1u);
  EXPECT_EQ(RtpIoChan::DelayInPackets(9, 48000, 240), 2u);
  EXPECT_EQ(RtpIoChan::DelayInPackets(10, 48000, 240), 2u);
  EXPECT_EQ(RtpIoChan::DelayInPackets(11, 48000, 240), 3u);

  std::unique_ptr<INetManager> reactor(NetFactory::CreateNetManager(L"ChanIo", true, 1, false));
  auto io = RtpIoFactory::CreateRtpIoChan(*reactor, L"");
  EXPECT_FALSE(io->IsStreamOk());
  EXPECT_EQ(io->Init(RtpIoInfo{}).GetErrorStr(), L"Can't init RtpIoChan: media::AudioFormat not initialized yet");
  RtpIoInfo info = Info(2);
  info.RtpFrameLengthMs = 10;
  info.SendTransport.IpAddress1 = rtptest::Addr("127.0.0.1", rtptest::FreePort("127.0.0.1"));
  // The object and its receive port are both chosen inside the lambda, so running it again starts
  // with a new object and a newly picked port.
  ASSERT_TRUE(rtptest::OnFreePorts([&] {
    io = RtpIoFactory::CreateRtpIoChan(*reactor, L"");
    info.RecvTransport.IpAddress1 = rtptest::Addr("127.0.0.1", rtptest::FreePort("127.0.0.1"));
    return rtptest::Opened(io->Init(info)) && rtptest::Bound(info.RecvTransport.IpAddress1);
  }));
  float sample = 0.5f;
  io->RecvAudioChan(&sample, 1, 0);
  io->SendAudioChan(&sample, 1, 0);
  // The per-channel receive wrote nothing into the caller's buffer.
  EXPECT_EQ(sample, 0.5f);
  // The object works on the reactor, so it stops first.
  io->Stop();
  reactor->Stop();
}

TEST(ChannelIo, SendsInterleavedBlocksAsTheStandardSixteenBitType) {
  std::unique_ptr<INetManager> reactor(NetFactory::CreateNetManager(L"ChanIoSend", true, 1, false));
  rtptest::UdpPeer peer("127.0.0.1");
  auto io = RtpIoFactory::CreateRtpIoChan(*reactor, L"C");
  RtpIoInfo info = Info(2);
  info.RtpFrameLengthMs = 10;
  info.SendTransport.IpAddress1 = peer.Addr();
  ASSERT_TRUE(rtptest::OnFreePorts([&] {
    io = RtpIoFactory::CreateRtpIoChan(*reactor, L"C");
    info.RecvTransport.IpAddress1 = rtptest::Addr("127.0.0.1", rtptest::FreePort("127.0.0.1"));
    return rtptest::Opened(io->Init(info)) && rtptest::Bound(info.RecvTransport.IpAddress1);
  }));
  ASSERT_TRUE(io->Start().IsOk());
  const auto audio = rtptest::Ramp(2, 480);
  auto block = media::AudioBuffer::Allocate(rtptest::Pcm16(2), media::SampleCounter(480));
  // 480 samples at 48 kHz are the 10 ms set as frame length, so this one block fills one packet.
  block->SetPcmSampleSize(480, true);
  block->CopyAudio(*rtptest::FloatBlock(audio, 2), 0, 0, 480);
  io->SendAudio(*block);
  const auto datagram = peer.Recv();
  ASSERT_TRUE(datagram);
  // A 12-byte RTP header, then 480 frames of 2 channels with 2 bytes each: 1932 bytes.
  ASSERT_EQ(datagram->size(), 12u + 480 * 4);
  // The mask removes the marker bit, which shares this byte with the payload type.
  EXPECT_EQ((*datagram)[1] & 0x7F, 95);  // 16-bit stereo at 48 kHz, whatever the payload version
  io->Stop();
  reactor->Stop();
}

}  // namespace
}  // namespace Network
