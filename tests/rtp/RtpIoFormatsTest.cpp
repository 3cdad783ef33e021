/*
 * Pins the numbers that tie audio formats to RTP payload types, in both directions, and the
 * pairing of Intel and Motorola sample byte orders. The forward test is a table over format and
 * protocol version, since one format can have different numbers in different versions. The reverse
 * test walks the payload types and feeds each PCM format back into the forward mapping, so the two
 * directions have to agree.
 */
#include "rtp/RtpIoFormats.h"

#include <gtest/gtest.h>

#include "rtp/RtpHeader.h"

namespace Network {
namespace {

using media::AudioCodecType;
using media::AudioFormat;
using V = RtpPayloadProtocolVersion;

// Lets the tables use plain integers and makes a failure print the number.
int Pt(RtpPayloadType t) { return static_cast<int>(t); }

TEST(RtpIoFormats, FormatToPayloadType) {
  auto opusParams = AudioFormat::CreateCodecParameters(AudioCodecType::OPUS);
  struct Case {
    AudioFormat format;
    V version;
    int type;
  };
  // A type of 0 means the format cannot be sent in that version. The version decides both the
  // numbering and what is available: 24-bit stereo at 48 kHz is 72 in Legacy but 100 in
  // LegacyCorrection, and OPUS shares 80 with float PCM in MultiPcm before getting its own 81 in
  // Compressed.
  const std::vector<Case> cases = {
      {AudioFormat(AudioCodecType::PCM24Fixed, 48000, 2), V::Legacy, 72},
      {AudioFormat(AudioCodecType::PCM24FixedM, 44100, 2), V::Legacy, 74},
      {AudioFormat(AudioCodecType::PCM24Fixed, 48000, 2), V::LegacyCorrection, 100},
      {AudioFormat(AudioCodecType::PCM24Fixed, 32000, 2), V::LegacyCorrection, 0},
      {AudioFormat(AudioCodecType::PCM24Fixed, 48000, 1), V::LegacyCorrection, 0},
      {AudioFormat(AudioCodecType::PCM16Fixed, 16000, 1), V::Legacy, 86},
      {AudioFormat(AudioCodecType::PCM16Fixed, 16000, 1), V::LegacyCorrection, 107},
      {AudioFormat(AudioCodecType::PCM16FixedM, 48000, 2), V::Legacy, 95},
      {AudioFormat(AudioCodecType::PCM16FixedP, 48000, 2), V::LegacyCorrection, 0},
      {AudioFormat(AudioCodecType::PCM32Float, 48000, 2), V::LegacyCorrection, 0},
      {AudioFormat(AudioCodecType::PCM32Float, 48000, 2), V::MultiPcm, 80},
      {AudioFormat(AudioCodecType::OPUS, 48000, 2, opusParams), V::MultiPcm, 80},
      {AudioFormat(AudioCodecType::OPUS, 48000, 2, opusParams), V::Compressed, 81},
      {AudioFormat(AudioCodecType::CompressedPCM, 48000, 2), V::Compressed, 0},
      {AudioFormat(AudioCodecType::CompressedPCM, 48000, 2), V::CompressedPcm, 82},
      {AudioFormat(AudioCodecType::MP3, 48000, 2), V::CompressedLavx, 0},
      {AudioFormat(), V::CompressedLavx, 0},
      {AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), static_cast<V>(6), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pt(IRtpIo::AudioFormatToPayloadType(c.format, c.version)), c.type)
        << c.format.GetCodecDecriptionString() << " v" << static_cast<int>(c.version);
    EXPECT_EQ(Pt(IRtpIo::AudioFormatToPayloadType(std::make_shared<const AudioFormat>(c.format), c.version)), c.type);
  }
  // A null format must give 0, not be dereferenced.
  EXPECT_EQ(Pt(IRtpIo::AudioFormatToPayloadType(std::shared_ptr<const AudioFormat>(), V::Compressed)), 0);
  EXPECT_TRUE(IRtpIo::IsValidAudioFormat(AudioFormat(AudioCodecType::OPUS, 48000, 2, opusParams), V::Compressed));
  EXPECT_FALSE(IRtpIo::IsValidAudioFormat(AudioFormat(AudioCodecType::OPUS, 48000, 2), V::Compressed));
  EXPECT_FALSE(IRtpIo::IsValidAudioFormat(AudioFormat(AudioCodecType::PCM24Fixed, 32000, 2), V::Legacy));
  EXPECT_FALSE(IRtpIo::IsValidAudioFormat(std::shared_ptr<const AudioFormat>(), V::Compressed));
}

// Every PCM payload type maps to a format that maps back to it (in its own numbering).
TEST(RtpIoFormats, PayloadTypeToFormatRoundTrip) {
  for (int n = 0; n < 128; ++n) {
    const auto type = static_cast<RtpPayloadType>(n);
    const auto format = IRtpIo::PayloadTypeToAudioFormat(type);
    ASSERT_TRUE(format);
    const std::uint32_t bytes = RtpHeader::AudioBytePerSampleFromPayloadType(type);
    // Zero bytes per sample marks a type that is not PCM of a known width. 81 and 82 still name
    // their codec, yet the format is not valid.
    if (bytes == 0) {
      EXPECT_EQ(format->GetCodecType(),
                n == 81 ? AudioCodecType::OPUS : (n == 82 ? AudioCodecType::CompressedPCM : AudioCodecType::Undefined))
          << n;
      EXPECT_FALSE(format->IsValidAudioFormat()) << n;
      continue;
    }
    EXPECT_EQ(format->GetCodecType(), bytes == 3 ? AudioCodecType::PCM24Fixed : AudioCodecType::PCM16Fixed) << n;
    // Asking in the wrong numbering would return the format's other number, for example 100
    // instead of 72, and the round trip would fail.
    const V version = RtpHeader::IsStandardPayloadType(type) ? V::LegacyCorrection : V::Legacy;
    const RtpPayloadType back = IRtpIo::AudioFormatToPayloadType(*format, version);
    // 5, 9 and 13 channels have no entry in the rate and channel table.
    const std::uint32_t ch = format->GetNumberOfChannels();
    EXPECT_TRUE(back == type || (ch == 5 || ch == 9 || ch == 13)) << n;
  }
}

TEST(RtpIoFormats, ByteOrder) {
  for (int v = 0; v <= 31; ++v) {
    const auto t = static_cast<AudioCodecType>(v);
    EXPECT_FALSE(IRtpIo::IsIntelByteOrder(t) && IRtpIo::IsMotorolaByteOrder(t)) << v;
    EXPECT_EQ(IRtpIo::IsIntelByteOrder(t), v >= 3 && v <= 21 && v % 2 == 1) << v;
    if (IRtpIo::IsIntelByteOrder(t)) {
      EXPECT_EQ(static_cast<int>(IRtpIo::ToMotorolaByteOrder(t)), v + 1);
      EXPECT_EQ(IRtpIo::ToIntelByteOrder(IRtpIo::ToMotorolaByteOrder(t)), t);
    } else if (!IRtpIo::IsMotorolaByteOrder(t)) {
      // Values outside the pairs pass through both conversions unchanged. Motorola values are
      // covered indirectly: if 4 were not reported as Motorola, this branch would want
      // ToIntelByteOrder(4) to be 4, while the branch above wants 3.
      EXPECT_EQ(IRtpIo::ToMotorolaByteOrder(t), t);
      EXPECT_EQ(IRtpIo::ToIntelByteOrder(t), t);
    }
  }
}

}  // namespace
}  // namespace Network
