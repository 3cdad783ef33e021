/*
 * Checks the rules that decide which RTP settings a device type may use: packet length, queue
 * delays, codecs and the default parameters of compressed codecs. The length and queue validators
 * return an empty result when the asked values can stand, and otherwise the corrected values
 * together with error bits. The fixed examples pin single outcomes; the last test chains these two
 * validators over a grid and demands that a corrected value passes on a second try.
 */
#include "rtp/RtpParamsRules.h"

#include <gtest/gtest.h>

#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"

namespace TolvaneCommon {
namespace {

using media::AudioCodecType;
using V = Network::RtpPayloadProtocolVersion;
using E = RtpParamsValidationErrors;
using Tolvane::Core::RtpQueueData;
using Tolvane::Core::ServiceType;

RtpQueueData Queue(std::uint32_t delay, std::uint32_t delayMax) {
  RtpQueueData q;
  q.RecvDelay = delay;
  q.RecvDelayMax = delayMax;
  return q;
}

TEST(RtpParamsRules, QueueExamples) {
  // A delay of 3 is shorter than one packet of 4, and 250 is more than the queue holds. Each
  // broken rule sets its own bit, giving 0x05, and both values are replaced.
  auto kp = ValidateRtpQueueParams(Queue(3, 250), 4, DeviceType::KP412);
  ASSERT_TRUE(kp);
  EXPECT_EQ(kp->second.Bits(), 0x05u);
  EXPECT_EQ(kp->first.RecvDelay, 20u);
  EXPECT_EQ(kp->first.RecvDelayMax, 200u);
  EXPECT_EQ(kp->second.GetErrorsString(),
            L"Receive delay is less than rtp packet length; Max receive delay is more than rtp queue length");

  // The delay of 60 is above its own maximum of 40. That sets a single bit, yet both values come
  // back changed.
  auto desk = ValidateRtpQueueParams(Queue(60, 40), 10, DeviceType::Desktop);
  ASSERT_TRUE(desk);
  EXPECT_EQ(desk->second.Bits(), 0x02u);
  EXPECT_EQ(desk->first.RecvDelay, 50u);
  EXPECT_EQ(desk->first.RecvDelayMax, 100u);

  // Both limits are inclusive: a delay of exactly one packet and the maximum of 200 pass, so there
  // is nothing to correct.
  EXPECT_FALSE(ValidateRtpQueueParams(Queue(4, 200), 4, DeviceType::KP412));
}

TEST(RtpParamsRules, DataLengthAndErrorTexts) {
  struct Case {
    DeviceType type;
    std::uint32_t length;
    std::optional<std::uint32_t> corrected;
    std::uint32_t bits;
  };
  // 0x10 marks a length under the minimum and 0x20 one over the maximum, and the correction is the
  // limit that was crossed: KP412 turns 0 into 2 and 25 into 20. The limits depend on the type, as
  // PANDOR accepts 1000. The number 99 still gets limits, and its 2 becomes 1.
  for (const Case c : {Case{DeviceType::KP412, 0, 2, 0x10}, Case{DeviceType::KP412, 25, 20, 0x20},
                       Case{DeviceType::PANDOR, 1000, std::nullopt, 0}, Case{DeviceType::Desktop, 10, std::nullopt, 0},
                       Case{static_cast<DeviceType>(99), 2, 1, 0x20}}) {
    const auto r = ValidateRtpAudioDataLength(c.length, c.type);
    EXPECT_EQ(r.has_value(), c.corrected.has_value()) << static_cast<int>(c.type) << " " << c.length;
    if (r) {
      EXPECT_EQ(r->first, *c.corrected);
      EXPECT_EQ(r->second.Bits(), c.bits);
    }
  }
  EXPECT_EQ(E().GetErrorsString(), L"");
  EXPECT_TRUE(E().GetErrInfo().IsOk());
  E both(E::PacketLengthLessThanMin);
  both + E::PacketLengthMoreThanMax;  // changes its left operand
  EXPECT_EQ(both.GetErrorsString(), L"Rtp packet length is less than minimal; Rtp packet length is more than maximal");
  EXPECT_EQ(both.GetErrInfo().GetErrorStr(), both.GetErrorsString());
}

TEST(RtpParamsRules, UdpPacketLength) {
  const media::AudioFormat s16(AudioCodecType::PCM16Fixed, 48000, 2, nullptr);
  const media::AudioFormat s24(AudioCodecType::PCM24Fixed, 48000, 2, nullptr);
  const media::AudioFormat opus(AudioCodecType::OPUS, 48000, 2, nullptr);
  // A result means that the length is refused. Taken as milliseconds at 48 kHz stereo, 16-bit
  // audio needs 48 * 4 * 2 * 2 = 768 bytes for 4 and 1536 for 8.
  EXPECT_FALSE(ValidateRtpUdpPacketLength(s16, 4, V::CompressedLavx));
  EXPECT_TRUE(ValidateRtpUdpPacketLength(s16, 8, V::CompressedLavx));
  // 24-bit audio for 5 makes 48 * 5 * 2 * 3 = 1440 bytes, which is refused or accepted here
  // depending on the protocol version alone.
  EXPECT_TRUE(ValidateRtpUdpPacketLength(s24, 5, V::MultiPcm));
  EXPECT_FALSE(ValidateRtpUdpPacketLength(s24, 5, V::Compressed));
  EXPECT_TRUE(ValidateRtpUdpPacketLength(opus, 5, V::Compressed));
  EXPECT_FALSE(ValidateRtpUdpPacketLength(media::AudioFormat(), 5, V::Compressed));
}

TEST(RtpParamsRules, Codecs) {
  using C = AudioCodecType;
  using K = Kp4xxDeviceClass;
  // The vectors are compared in order, so a change in the order of the offered codecs also fails
  // here.
  EXPECT_EQ(GetAvailableRtpCodecs(DeviceType::KP412, V::CompressedLavx, K::Hardware), std::vector<C>{C::PCM16Fixed});
  EXPECT_EQ(GetAvailableRtpCodecs(DeviceType::KP412, V::CompressedLavx, K::Emulator),
            (std::vector<C>{C::PCM16Fixed, C::PCM24Fixed, C::PCM32Fixed, C::PCM32Float, C::OPUS, C::CompressedPCM}));
  EXPECT_EQ(GetAvailableRtpCodecs(DeviceType::SipProxy, V::CompressedLavx, K::Hardware),
            (std::vector<C>{C::PCM16Fixed, C::OPUS}));
  // The emulator class widens the list for KP412 but not for DECT.
  EXPECT_EQ(GetAvailableRtpCodecs(DeviceType::DECT, V::CompressedLavx, K::Emulator), std::vector<C>{C::PCM16Fixed});
  EXPECT_EQ(GetDefaultAudioCodecType(DeviceType::Desktop, V::Compressed), C::OPUS);
  EXPECT_EQ(GetDefaultAudioCodecType(DeviceType::Desktop, V::MultiPcm), C::PCM16Fixed);
  EXPECT_EQ(GetDefaultAudioCodecType(DeviceType::Trunk, V::CompressedLavx), C::PCM16Fixed);
  EXPECT_EQ(ResolveRtpIoImplType(DeviceType::DECT), RtpIoImplType::Dect);
  EXPECT_EQ(ResolveRtpIoImplType(DeviceType::Virtual), RtpIoImplType::Virtual);
  // A default length exists for KP412 with PCM16Fixed; with OPUS, or for a Virtual device, the
  // result is empty.
  EXPECT_EQ(GetDefaultRtpPacketLength(DeviceType::KP412, media::AudioFormat(C::PCM16Fixed, 48000, 1, nullptr)), 2u);
  EXPECT_FALSE(GetDefaultRtpPacketLength(DeviceType::KP412, media::AudioFormat(C::OPUS, 48000, 1, nullptr)));
  EXPECT_FALSE(GetDefaultRtpPacketLength(DeviceType::Virtual, media::AudioFormat(C::PCM16Fixed, 48000, 1, nullptr)));
}

TEST(RtpParamsRules, DefaultCompressedParams) {
  using C = AudioCodecType;
  using K = Kp4xxDeviceClass;
  auto make = [](DeviceType t, C c, std::uint32_t ch, V v, ServiceType s = ServiceType::Undefined, K k = K::Hardware) {
    return CreateDefaultCompressedCodecParams(t, c, ch, v, s, k);
  };
  // Codec and protocol version have to match: CompressedPCM is refused under Compressed and
  // granted under CompressedPcm, while OPUS is refused under MultiPcm. PCM16Fixed is not a
  // compressed codec and gets no parameters.
  EXPECT_FALSE(make(DeviceType::KP404, C::CompressedPCM, 1, V::Compressed));
  auto cpcm = std::dynamic_pointer_cast<media::CompressedPcmAudioCodecParameters>(
      make(DeviceType::KP404, C::CompressedPCM, 1, V::CompressedPcm));
  ASSERT_TRUE(cpcm);
  EXPECT_EQ(cpcm->frameLengthMs, 1u);
  EXPECT_FALSE(make(DeviceType::Desktop, C::OPUS, 2, V::MultiPcm));
  EXPECT_FALSE(make(DeviceType::Desktop, C::PCM16Fixed, 2, V::CompressedLavx));

  struct Case {
    DeviceType type;
    std::uint32_t channels;
    ServiceType service;
    opus::AppType app;
    opus::FrameSize frame;
    opus::Bandwidth bandwidth;
    std::uint32_t maxEncoded;
  };
  using F = opus::FrameSize;
  using B = opus::Bandwidth;
  using A = opus::AppType;
  // For SipProxy the frame gets shorter as channels are added: 20 ms at 7, 5 ms at 16 and 2.5 ms
  // at 32. For PANDOR the service changes the outcome at the same 2 channels: Logging gives 2.5 ms
  // and medium band, RtpProxy 40 ms and narrow band.
  for (const Case c : {Case{DeviceType::Desktop, 2, ServiceType::Undefined, A::Audio, F::Ms10, B::Full, 5000},
                       Case{DeviceType::SipProxy, 7, ServiceType::Undefined, A::Voip, F::Ms20, B::Wide, 8000},
                       Case{DeviceType::SipProxy, 16, ServiceType::Undefined, A::Voip, F::Ms5, B::Wide, 8000},
                       Case{DeviceType::SipProxy, 32, ServiceType::Undefined, A::Voip, F::Ms2_5, B::Wide, 8000},
                       Case{DeviceType::Trunk, 2, ServiceType::Undefined, A::Audio, F::Ms2_5, B::Full, 32000},
                       Case{DeviceType::PANDOR, 2, ServiceType::Logging, A::Voip, F::Ms2_5, B::Medium, 32000},
                       Case{DeviceType::PANDOR, 2, ServiceType::RtpProxy, A::Voip, F::Ms40, B::Narrow, 32000},
                       Case{DeviceType::PANDOR, 16, ServiceType::Meter, A::Voip, F::Ms2_5, B::Wide, 32000}}) {
    auto p = std::dynamic_pointer_cast<media::OpusAudioCodecParameters>(
        make(c.type, C::OPUS, c.channels, V::Compressed, c.service));
    ASSERT_TRUE(p) << static_cast<int>(c.type);
    EXPECT_EQ(p->application, c.app);
    EXPECT_EQ(p->frameSize, c.frame) << static_cast<int>(c.type) << " " << c.channels;
    EXPECT_EQ(p->bandwidth, c.bandwidth);
    EXPECT_EQ(p->maxEncodedLength, c.maxEncoded);
    EXPECT_TRUE(p->dtx);
  }
  auto emu = std::dynamic_pointer_cast<media::CompressedPcmAudioCodecParameters>(
      make(DeviceType::KP412, C::CompressedPCM, 1, V::CompressedPcm, ServiceType::Undefined, K::Emulator));
  ASSERT_TRUE(emu);
  EXPECT_EQ(emu->frameLengthMs, 2u);
  EXPECT_FALSE(make(DeviceType::KP412, C::OPUS, 1, V::CompressedPcm, ServiceType::Undefined, K::Hardware));
}

// Every corrected result validates clean, for every device type over a grid of lengths and
// delays.
TEST(RtpParamsRules, CorrectionsValidate) {
  for (int t = 0; t <= 28; ++t) {
    const auto type = static_cast<DeviceType>(t);
    for (const std::uint32_t asked : {0u, 1u, 2u, 5u, 10u, 20u, 40u, 1000u, 5000u}) {
      std::uint32_t length = asked;
      if (const auto fixed = ValidateRtpAudioDataLength(asked, type)) {
        EXPECT_FALSE(fixed->second.IsOk());
        // The queue delays are checked with the corrected length, so the loops below run on
        // lengths the type accepts.
        length = fixed->first;
        EXPECT_FALSE(ValidateRtpAudioDataLength(length, type)) << t << " " << asked;
      }
      for (const std::uint32_t delay : {0u, 1u, 3u, 50u, 199u, 250u, 10000u, 20000u}) {
        for (const std::uint32_t delayMax : {0u, 2u, 40u, 200u, 300u, 9999u, 12000u, 30000u}) {
          const auto q = ValidateRtpQueueParams(Queue(delay, delayMax), length, type);
          // Empty means the delays were accepted as asked, so there is no correction to check
          // again.
          if (!q) continue;
          EXPECT_FALSE(q->second.IsOk());
          EXPECT_FALSE(ValidateRtpQueueParams(q->first, length, type))
              << t << " length " << length << " delay " << delay << " max " << delayMax;
        }
      }
    }
  }
}

}  // namespace
}  // namespace TolvaneCommon
