/*
 * Checks RTP transport records, the packet figures derived from them, their text description, and
 * the conversion between milliseconds and mixer cycle times. The context tests set a format, a
 * frame length, a protocol version and a transport, then compare the computed sample counts and
 * byte limits with fixed numbers. Two small builders supply formats that carry codec records,
 * since those records can override the frame length or the byte limit. The tests share no state,
 * so they can run in any order.
 */
#include <gtest/gtest.h>

#include "jsonmsg/rtp/RtpAudioIoMode.h"
#include "jsonmsg/rtp/RtpIoInfo.h"

#include <memory>

#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"

namespace {

// The first Init form leaves PipeId alone, and an empty second address leaves IpAddress2 unset.
// The pipe form turns UseTcp on, but with a null first argument the result is still not valid.
TEST(RtpTransportInfo, ValidityAndEquality) {
  Network::RtpTransportInfo t;
  t.PipeId = L"keep";
  t.Init(L"10.0.0.1", L"", 5004);
  EXPECT_EQ(t.IpAddress1.ToString(), L"10.0.0.1:5004");
  EXPECT_FALSE(t.IpAddress2.IsSet());
  EXPECT_EQ(t.PipeId, L"keep");
  EXPECT_TRUE(t.IsValid());
  t.Init(nullptr, L"pipe");
  EXPECT_TRUE(t.UseTcp);
  EXPECT_FALSE(t.IsValid());

  // Equality ignores SendQueueSize but not RecvDelay, so two records can compare equal while their
  // queue sizes differ.
  Network::RtpTransportInfo a, b;
  b.SendQueueSize = 3;
  EXPECT_EQ(a, b);
  b.RecvDelay = 6;
  EXPECT_NE(a, b);

  // Exists only to give y a non-null hook; Process is never called here.
  struct DropAll : Network::IRtpPacketHook {
    std::vector<std::unique_ptr<Network::Packet>> Process(std::unique_ptr<Network::Packet>) override { return {}; }
  };
  // ChannelIndex and PacketHook stay out of the comparison, while HasSender, true by default,
  // takes part.
  Network::RtpIoInfo x, y;
  y.ChannelIndex = 4;
  y.PacketHook = std::make_shared<DropAll>();
  EXPECT_EQ(x, y);
  y.HasSender = false;
  EXPECT_NE(x, y);
}

using media::AudioCodecType;

media::AudioFormat Opus(opus::FrameSize frame, std::uint32_t maxEncoded) {
  auto parameters = std::make_shared<media::OpusAudioCodecParameters>();
  parameters->frameSize = frame;
  parameters->maxEncodedLength = maxEncoded;
  return media::AudioFormat(AudioCodecType::OPUS, 48000, 2, parameters);
}

media::AudioFormat CompressedPcm(AudioCodecType pcm, std::uint32_t frameMs, std::uint32_t maxEncoded) {
  auto parameters = std::make_shared<media::CompressedPcmAudioCodecParameters>();
  parameters->pcmCodecType = pcm;
  parameters->frameLengthMs = frameMs;
  parameters->maxEncodedLength = maxEncoded;
  return media::AudioFormat(AudioCodecType::CompressedPCM, 48000, 2, parameters);
}

// One row of the size table: the inputs copied into a context, then the expected results. An empty
// packetSamples means no packet size can be derived; maxBlock is in bytes.
struct SizeCase {
  const char* name;
  media::AudioFormat format;
  std::optional<std::uint32_t> frameMs;
  Network::RtpPayloadProtocolVersion version;
  bool pipe;
  std::optional<std::uint64_t> packetSamples;
  std::uint32_t maxBlock;
};

TEST(RtpTransportContext, PacketSizeAndLargestBlock) {
  using V = Network::RtpPayloadProtocolVersion;
  const media::AudioFormat pcm16(AudioCodecType::PCM16Fixed, 48000, 2);
  const media::AudioFormat pcm24(AudioCodecType::PCM24Fixed, 48000, 2);
  // An Opus format carrying another codec's record takes its frame from the frame length.
  const media::AudioFormat opusForeign(AudioCodecType::OPUS, 48000, 2,
                                       std::make_shared<media::CompressedPcmAudioCodecParameters>());
  // Samples are rate times milliseconds over 1000, so 48000 Hz and 5 ms give 240. An Opus record's
  // 20 ms beats the 5 ms frame length and gives 960. Over a pipe, 24-bit stereo takes 6 bytes per
  // sample, so 480 samples need 2880. Compressed PCM takes the smallest bound: 9000 is cut to 1420
  // over UDP, 1000 stands over a pipe, and 48 samples of 4 bytes plus 2 give 194, below the
  // record's 1432.
  const SizeCase cases[] = {
      {"pcm udp", pcm16, 5, V::CompressedLavx, false, 240, 1420},
      {"pcm no frame length", pcm16, std::nullopt, V::CompressedLavx, false, std::nullopt, 1420},
      {"pcm pipe block is one frame", pcm24, 10, V::CompressedLavx, true, 480, 6 * 480},
      {"legacy version ignores the format", Opus(opus::FrameSize::Ms10, 4000), 10, V::MultiPcm, true, 480, 1420},
      {"opus frame from record", Opus(opus::FrameSize::Ms20, 4000), 5, V::CompressedLavx, false, 960, 4000},
      {"opus default frame falls back", Opus(opus::FrameSize::Default, 600), 5, V::Compressed, false, 240, 600},
      {"opus foreign record", opusForeign, 10, V::CompressedLavx, false, 480, 1460},
      {"compressed pcm udp clamps", CompressedPcm(AudioCodecType::PCM24Fixed, 5, 9000), std::nullopt, V::CompressedPcm,
       false, 240, 1420},
      {"compressed pcm pipe takes record limit", CompressedPcm(AudioCodecType::PCM24Fixed, 5, 1000), std::nullopt,
       V::CompressedPcm, true, 240, 1000},
      {"compressed pcm small frame", CompressedPcm(AudioCodecType::PCM16Fixed, 1, 1432), std::nullopt, V::CompressedPcm,
       true, 48, 4 * 48 + 2},
      {"g726", media::AudioFormat(AudioCodecType::G726, 8000, 1), 20, V::CompressedLavx, false, 160, 1420},
      {"undefined format", media::AudioFormat(), std::nullopt, V::CompressedLavx, false, std::nullopt, 1460},
  };
  for (const SizeCase& c : cases) {
    // Names the row in a failure message, as all rows share the same two checks.
    SCOPED_TRACE(c.name);
    Network::RtpTransportContext context;
    context.Format = c.format;
    context.RtpFrameLengthMs = c.frameMs;
    context.PayloadProtocolVersion = c.version;
    context.Transport.UseTcp = c.pipe;
    EXPECT_EQ(context.CalculatePacketSizeSamples(), c.packetSamples);
    EXPECT_EQ(context.GetMaxRtpBlockLengthBytes(), c.maxBlock);
  }
}

TEST(RtpTransportContext, MaxPcmSamplesPerUdpPacket) {
  Network::RtpTransportContext context;
  context.Format = media::AudioFormat(AudioCodecType::PCM24Fixed, 48000, 2);
  // Whole samples only: 1420 / 6 gives 236, with 4 bytes left over.
  EXPECT_EQ(context.CalculateMaxPcmSamplesPerUdpPacket(), 1420u / 6);
  context.Format = Opus(opus::FrameSize::Ms10, 1472);
  EXPECT_EQ(context.CalculateMaxPcmSamplesPerUdpPacket(), std::nullopt);
  // Zero channels make a sample zero bytes wide, so the result must be empty instead of a division
  // by zero.
  context.Format = media::AudioFormat(AudioCodecType::PCM16Fixed, 48000, 0);
  EXPECT_EQ(context.CalculateMaxPcmSamplesPerUdpPacket(), std::nullopt);
}

TEST(RtpTransportContext, DescriptionNamesTransportProtocolSyncAndFrame) {
  Network::RtpTransportContext context;
  context.Format = media::AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2);
  // Taken from the format itself, so the test does not depend on the codec's wording.
  const std::wstring codec = context.Format.GetCodecDecriptionString();
  EXPECT_EQ(context.GetTransportDescriptionString(),
            L"[" + codec + L"], transport=UDP, protocol=5, sync=[NoSync:Bez6]");
  // The rtp_frame part appears only once a frame length is set.
  context.RtpFrameLengthMs = 10;
  context.Transport.UseTcp = true;
  context.PayloadProtocolVersion = Network::RtpPayloadProtocolVersion::Compressed;
  context.SyncScheme.Scheme = Network::RtpSyncScheme::PtpOn;
  context.SyncScheme.ResamplerType = dsp::AudioResamplerType::Soxr;
  EXPECT_EQ(context.GetTransportDescriptionString(),
            L"[" + codec + L"], transport=TCP, protocol=3, sync=[PtpOn:Soxr], rtp_frame=[10ms]");
}

TEST(MixerCycleTime, ConvertsBothWaysOnlyInsideTheTable) {
  for (const unsigned ms : {1u, 2u, 5u, 10u}) {
    EXPECT_EQ(static_cast<unsigned>(MsecToMixerCycleTime(ms)), ms);
    EXPECT_EQ(MixerCycleTimeToMsec(static_cast<MixerCycleTime>(ms)), ms);
  }
  // 4 lies between two table entries and is not rounded to either; it yields 0, as 0 itself does.
  EXPECT_EQ(static_cast<int>(MsecToMixerCycleTime(4)), 0);
  EXPECT_EQ(static_cast<int>(MsecToMixerCycleTime(0)), 0);
  EXPECT_EQ(MixerCycleTimeToMsec(static_cast<MixerCycleTime>(3)), 0u);
}

}  // namespace
