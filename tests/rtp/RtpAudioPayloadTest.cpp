/*
 * Checks how audio is laid out behind the 12-byte RTP header, for plain PCM, compressed frames and
 * frames cut into fragments. The PCM tests share one path: Fixture builds a packet with a view and
 * a context over it, a packetizer writes float samples through them, and the test compares raw
 * payload bytes or reads them back with a depacketizer on the same view. The compressed test swaps
 * the real codec for FakeDecoder, so it can count which payloads reach Decode at all. The fragment
 * tests need no Fixture: they write and parse packets through free functions.
 */
#include "rtp/RtpAudioPayload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

using media::AudioCodecType;
using Network::RtpPayloadProtocolVersion;

// Keeps the packet, its view and the context alive together. The packet must stay declared before
// the view, because members are initialised in declaration order and the view is built from the
// packet.
struct Fixture {
  Network::Packet packet;
  Network::RtpPacketView view;
  Network::RtpTransportContext context;

  Fixture(AudioCodecType type, std::uint32_t channels, std::size_t payloadBytes, RtpPayloadProtocolVersion version)
      : packet(12 + payloadBytes), view(packet) {
    // The payload size is exact, so the number of frames that fit follows from it: 60 bytes of
    // mono 16-bit hold 30 frames.
    packet.SetDataSize(12 + payloadBytes);
    // 0x80 is RTP version 2 with no padding, extension or contributing sources, so the payload
    // starts right after 12 bytes. The payload type in the next byte is the same for all codecs
    // here; the real layout comes from the context's format.
    packet.GetDataPtr()[0] = static_cast<char>(0x80);
    packet.GetDataPtr()[1] = 80;
    context.Format = media::AudioFormat(type, 48000, channels);
    context.PayloadProtocolVersion = version;
  }
  const std::uint8_t* Payload() const { return reinterpret_cast<const std::uint8_t*>(packet.GetDataPtr()) + 12; }
};

// Takes interleaved samples and derives the frame count from them, so the vector length has to be
// a multiple of the channel count: 80 values for 2 channels give 40 frames.
media::AudioBufferPtr FloatBuffer(std::uint32_t channels, const std::vector<float>& samples) {
  const media::AudioFormat format(AudioCodecType::PCM32Float, 48000, channels);
  auto buffer =
      media::AudioBuffer::Allocate(format, media::SampleCounter(static_cast<std::int64_t>(samples.size() / channels)));
  buffer->CopyAudioFromMemoryToBuffer(samples.data(), 32, true, static_cast<std::int64_t>(samples.size() / channels),
                                      channels, false);
  return buffer;
}

TEST(RtpAudioPayload, Pcm24ByteOrderFollowsPayloadVersion) {
  // A quarter step above the sample, so that truncating and rounding writers agree.
  const float value = (static_cast<float>(0x123456) + 0.25f) / 8388607.0f;
  for (const auto version : {RtpPayloadProtocolVersion::CompressedLavx, RtpPayloadProtocolVersion::LegacyCorrection}) {
    SCOPED_TRACE(static_cast<int>(version));
    const bool legacy = version == RtpPayloadProtocolVersion::LegacyCorrection;
    // LegacyCorrection puts the most significant byte first, the other version the least
    // significant byte first.
    const std::vector<std::uint8_t> wire =
        legacy ? std::vector<std::uint8_t>{0x12, 0x34, 0x56} : std::vector<std::uint8_t>{0x56, 0x34, 0x12};
    // The frame put and the per-channel put both leave the wire order.
    Fixture byFrame(AudioCodecType::PCM24Fixed, 1, 3, version);
    {
      Network::RtpAudioPacketizerPcm packetizer(byFrame.view, byFrame.context);
      const float* channels[] = {&value};
      ASSERT_EQ(packetizer.PutFrameToRtpPacket(channels, 1, 1, 0).Get(), 1);
    }
    EXPECT_EQ(std::vector<std::uint8_t>(byFrame.Payload(), byFrame.Payload() + 3), wire);
    Fixture byChannel(AudioCodecType::PCM24FixedM, 1, 3, version);
    {
      Network::RtpAudioPacketizerPcm packetizer(byChannel.view, byChannel.context);
      packetizer.PutPcmAudioChannel(&value, 0, 0, 1);
    }
    EXPECT_EQ(std::vector<std::uint8_t>(byChannel.Payload(), byChannel.Payload() + 3), wire);

    // The reader gets the same context as the writer, so it has to undo the byte order that the
    // version selected. The expected value has no quarter step, since that was lost when the
    // sample became an integer.
    Network::RtpAudioDepacketizerPcm reader(byChannel.view, byChannel.context);
    float back = 0;
    reader.GetPcmAudioChannel(&back, 0, 1, 0, 0);
    EXPECT_FLOAT_EQ(back, static_cast<float>(0x123456) * (1.0f / 8388607.0f));
  }
}

TEST(RtpAudioPayload, LegacyPcm24StaysOnTheWireLayoutAfterEveryPut) {
  // One stereo frame of 24-bit samples takes 6 bytes, so the payload holds exactly 120 frames,
  // which the three puts of 40 fill.
  Fixture f(AudioCodecType::PCM24Fixed, 2, 120 * 6, RtpPayloadProtocolVersion::Legacy);
  std::vector<float> samples(240);
  // These values are exact in 24 bits: sample i becomes (i + 1) * 16384, at most 240 * 16384,
  // which is well below clipping.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i + 1) / 512.0f;
  {
    Network::RtpAudioPacketizerPcm packetizer(f.view, f.context);
    for (int part = 0; part < 3; ++part) {
      // 80 interleaved values are 40 stereo frames. The put takes no position, so the packetizer
      // itself has to remember where the previous part ended.
      const auto src =
          FloatBuffer(2, std::vector<float>(samples.begin() + part * 80, samples.begin() + (part + 1) * 80));
      ASSERT_EQ(packetizer.PutFrameToRtpPacket(*src).Get(), 40);
      // After each put the newest sample is already most significant byte first.
      const std::uint8_t* last = f.Payload() + (static_cast<std::size_t>(part + 1) * 80 - 1) * 3;
      // For part 0 the newest sample is number 79: 80 / 512 * 8388608 = 1310720 = 0x140000. The
      // first byte must then be 0x14 and the last 0; the reverse order would swap them.
      const auto expected =
          static_cast<std::uint32_t>(samples[static_cast<std::size_t>(part + 1) * 80 - 1] * 8388608.0f);
      EXPECT_EQ(last[0], (expected >> 16) & 0xFF);
      EXPECT_EQ(last[2], expected & 0xFF);
    }
    // The payload is full after 120 frames, so one more frame reports 0 written.
    EXPECT_EQ(packetizer.PutFrameToRtpPacket(*FloatBuffer(2, {0.1f, 0.1f})).Get(), 0);
  }
  Network::RtpAudioDepacketizerPcm reader(f.view, f.context);
  ASSERT_EQ(reader.GetNumOfSamples().Get(), 120);
  std::vector<float> left(120), right(120);
  float* channels[] = {left.data(), right.data()};
  ASSERT_EQ(reader.GetFrameFromRtpPacket(channels, 2, 120, 0, 0).Get(), 120);
  // Reading splits the interleaved payload: left takes source values 0, 2, 4 and right takes 1, 3,
  // 5. The tolerance of 1e-6 spans several 24-bit steps of about 1.2e-7.
  for (std::size_t i = 0; i < 120; ++i) {
    EXPECT_NEAR(left[i], samples[2 * i], 1e-6);
    EXPECT_NEAR(right[i], samples[2 * i + 1], 1e-6);
  }
}

TEST(RtpAudioPayload, PutsStopAtThePacketEnd) {
  Fixture f(AudioCodecType::PCM16Fixed, 1, 30 * 2, RtpPayloadProtocolVersion::CompressedLavx);
  Network::RtpAudioPacketizerPcm packetizer(f.view, f.context);
  const auto src = FloatBuffer(1, std::vector<float>(100, 0.25f));
  // 100 frames are offered but only 30 fit, so the return value is the number written, not the
  // number asked for. A caller has to use it to know what is left over.
  EXPECT_EQ(packetizer.PutFrameToRtpPacket(*src, 100, 0).Get(), 30);
  EXPECT_EQ(packetizer.PutFrameToRtpPacket(*src, 100, 0).Get(), 0);
  EXPECT_EQ(f.packet.GetDataSize(), 12u + 60u);
}

TEST(RtpAudioPayload, PayloadsWithoutWholeFramesCarryNothing) {
  // A stereo 16-bit frame takes 4 bytes and 7 is no multiple of 4. The reader then reports no
  // channels and no samples, rather than the one whole frame that would fit.
  Fixture odd(AudioCodecType::PCM16Fixed, 2, 7, RtpPayloadProtocolVersion::CompressedLavx);
  Network::RtpAudioDepacketizerPcm reader(odd.view, odd.context);
  EXPECT_EQ(reader.GetNumOfChannels(), 0u);
  EXPECT_EQ(reader.GetNumOfSamples().Get(), 0);
  float out[4] = {9, 9, 9, 9};
  // The output keeps its 9, so a caller that skips the sample count check is left with its old
  // buffer content, not silence.
  reader.GetPcmAudioChannel(out, 0, 2, 0, 1);
  EXPECT_EQ(out[0], 9);

  // A legacy 24-bit payload of zero bytes is the edge case for byte reordering: the 12 header
  // bytes are compared before and after to show that building a reader leaves them alone.
  Fixture empty(AudioCodecType::PCM24Fixed, 2, 0, RtpPayloadProtocolVersion::Legacy);
  const std::vector<char> before(empty.packet.GetDataPtr(), empty.packet.GetDataPtr() + 12);
  Network::RtpAudioDepacketizerPcm emptyReader(empty.view, empty.context);
  EXPECT_EQ(emptyReader.GetNumOfSamples().Get(), 0);
  EXPECT_EQ(std::vector<char>(empty.packet.GetDataPtr(), empty.packet.GetDataPtr() + 12), before);

  // 8-bit payloads: the counted and float puts refuse, the whole-buffer put works.
  Fixture eight(AudioCodecType::PCM8FixedU, 1, 4, RtpPayloadProtocolVersion::CompressedLavx);
  Network::RtpAudioPacketizerPcm packetizer(eight.view, eight.context);
  const auto src = FloatBuffer(1, {0.5f, 0.5f});
  const std::vector<float> halves(2, 0.5f);
  const float* channels[] = {halves.data()};
  EXPECT_EQ(packetizer.PutFrameToRtpPacket(*src, 2, 0).Get(), 0);
  EXPECT_EQ(packetizer.PutFrameToRtpPacket(channels, 1, 2, 0).Get(), 0);
  // The source has two frames although the payload has room for four, so the result is limited by
  // the source here.
  EXPECT_EQ(packetizer.PutFrameToRtpPacket(*src).Get(), 2);
}

TEST(RtpAudioPayload, PerChannelConversions) {
  struct Case {
    AudioCodecType type;
    float value;
    std::vector<std::uint8_t> bytes;
  };
  // The 16-bit scale is 32767 with truncation: 0.5 gives 16383.5, stored as 0x3FFF, and -1 gives
  // -32767, which is 0x8001. The wider integer formats take -1 to their lowest value, such as
  // 0x800000 for 24 bits. Float output is clipped too, so 2.0 is stored as 1.0, or 0x3F800000.
  const Case cases[] = {
      {AudioCodecType::PCM16Fixed, 1.0f, {0xFF, 0x7F}},       {AudioCodecType::PCM16Fixed, -1.0f, {0x01, 0x80}},
      {AudioCodecType::PCM16Fixed, 0.5f, {0xFF, 0x3F}},       {AudioCodecType::PCM24Fixed, -1.0f, {0x00, 0x00, 0x80}},
      {AudioCodecType::PCM24Fixed, 1.0f, {0xFF, 0xFF, 0x7F}}, {AudioCodecType::PCM32Fixed, -1.0f, {0, 0, 0, 0x80}},
      {AudioCodecType::PCM32Float, 2.0f, {0, 0, 0x80, 0x3F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    SCOPED_TRACE(c.value);
    const std::size_t width = c.bytes.size();
    // Room for three stereo frames, where width is the bytes of one sample, taken from the
    // expected result.
    Fixture f(c.type, 2, width * 2 * 3, RtpPayloadProtocolVersion::CompressedLavx);
    Network::RtpAudioPacketizerPcm packetizer(f.view, f.context);
    const float values[] = {c.value, c.value, c.value};
    // Channel 1 from frame 1 to the end: frame 0 and channel 0 stay zero.
    packetizer.PutPcmAudioChannel(values, 1, 1, 5);
    for (std::size_t frame = 0; frame < 3; ++frame) {
      // Samples are interleaved, so channel 1 of a frame sits in slot frame * 2 + 1: slots 1, 3
      // and 5. The second comparison checks the neighbouring channel 0 slots, where a wrong stride
      // would show.
      const std::vector<std::uint8_t> got(f.Payload() + (frame * 2 + 1) * width, f.Payload() + (frame * 2 + 2) * width);
      EXPECT_EQ(got, frame == 0 ? std::vector<std::uint8_t>(width, 0) : c.bytes);
      EXPECT_EQ(std::vector<std::uint8_t>(f.Payload() + frame * 2 * width, f.Payload() + (frame * 2 + 1) * width),
                std::vector<std::uint8_t>(width, 0));
    }
    // Slot 5 is channel 1 of frame 2, the last sample of the payload.
    packetizer.ZeroPcmAudioChannel(1, 2, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(f.Payload() + 5 * width, f.Payload() + 6 * width),
              std::vector<std::uint8_t>(width, 0));
  }

  // Reading is not clipped, and count 0 reads to the end.
  Fixture f(AudioCodecType::PCM16Fixed, 1, 6, RtpPayloadProtocolVersion::CompressedLavx);
  // The length is given explicitly because the literal contains zero bytes. Read as little-endian
  // 16-bit values it holds -32768, 32767 and 0, and -32768 / 32767 is about -1.0000305, slightly
  // below -1.
  std::memcpy(f.packet.GetDataPtr() + 12, "\x00\x80\xff\x7f\x00\x00", 6);
  Network::RtpAudioDepacketizerPcm reader(f.view, f.context);
  float out[3] = {9, 9, 9};
  reader.GetPcmAudioChannel(out, 0, 1, 0, 0);
  EXPECT_NEAR(out[0], -1.0000305f, 1e-6);
  EXPECT_FLOAT_EQ(out[1], 1.0f);
  EXPECT_EQ(out[2], 0.0f);
  reader.GetPcmAudioChannel(out, 1, 1, 0, 0);  // no such channel
  EXPECT_NEAR(out[0], -1.0000305f, 1e-6);
}

// Reports fixed counts and decodes silence, remembering what it was asked.
class FakeDecoder final : public media::IAudioStreamDecoderSync {
 public:
  unsigned channels = 2;
  std::int64_t samples = 480;
  std::int64_t frame = 480;
  std::int64_t lostResult = 480;
  int decodes = 0;
  bool sawLost = false;

  void ClearProcessingState() override {}
  bool Setup(const media::AudioFormat&) override { return true; }
  void Reset() override {}
  const AudioCodecType* GetSupportedSampleFormatList() override { return nullptr; }
  media::SampleCounter GetNumEncodedSamples(const unsigned char*, unsigned long) const override { return samples; }
  unsigned GetNumEncodedChannels(const unsigned char*, unsigned long) const override { return channels; }
  media::SampleCounter GetNumSamplesPerFrame() const override { return frame; }
  media::SampleCounter Decode(const media::AlignedMemoryBufferPtr& payload, media::AudioBuffer& out,
                              const media::SampleCounter& offset) override {
    ++decodes;
    // A null payload is the request to conceal a lost frame. It is answered with a separate result
    // and leaves the output buffer as it was.
    if (!payload) {
      sawLost = true;
      return lostResult;
    }
    // The output length includes the offset, so samples already in front of the decoded part stay
    // counted.
    out.SetPcmSampleSize(offset + samples, false);
    return samples;
  }
};

TEST(RtpAudioPayload, CompressedFramesAreCheckedBeforeDecoding) {
  struct Case {
    const char* name;
    AudioCodecType codec;
    std::size_t payload;
    unsigned channels;
    std::int64_t samples;
    std::int64_t expected;
    int decodes;
  };
  // The decoder's frame length stays 480 in all cases. Opus has to match it, so 960 samples are
  // refused, while compressed PCM may carry 96. One channel against the format's two is refused as
  // well. An empty Opus payload turns into a lost-frame decode, whereas empty compressed PCM
  // yields nothing.
  const Case cases[] = {
      {"opus frame", AudioCodecType::OPUS, 40, 2, 480, 480, 1},
      {"opus other length", AudioCodecType::OPUS, 40, 2, 960, 0, 0},
      {"other channel count", AudioCodecType::OPUS, 40, 1, 480, 0, 0},
      {"compressed pcm any length", AudioCodecType::CompressedPCM, 40, 2, 96, 96, 1},
      {"empty opus decodes a lost frame", AudioCodecType::OPUS, 0, 2, 480, 480, 1},
      {"empty compressed pcm", AudioCodecType::CompressedPCM, 0, 2, 480, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(c.codec, 2, c.payload, RtpPayloadProtocolVersion::CompressedLavx);
    f.context.Format.SetCodecSpecificPars(media::AudioFormat::CreateCodecParameters(c.codec));
    auto decoder = std::make_shared<FakeDecoder>();
    decoder->channels = c.channels;
    decoder->samples = c.samples;
    Network::RtpAudioDepacketizerCompressed reader(f.view, f.context, decoder);
    auto out = media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM32Float, 48000, 2),
                                            media::SampleCounter(960));
    EXPECT_EQ(reader.GetFrameFromRtpPacket(*out, 0, 0, 0).Get(), c.expected);
    // A result of 0 alone could also come from a failed decode; the call count shows that refused
    // payloads never got as far as Decode.
    EXPECT_EQ(decoder->decodes, c.decodes);
    EXPECT_EQ(decoder->sawLost, c.payload == 0 && c.decodes == 1);
  }
}

TEST(RtpAudioPayload, FramesSplitIntoFragmentsAndBack) {
  struct Case {
    std::size_t frame;
    bool pipe;
    std::optional<std::uint32_t> count;
    std::vector<std::size_t> sizes;  // fragment data bytes
  };
  // Up to 1460 bytes a frame travels whole, shown as count 0; beyond that the count is frame /
  // 1452 + 1. So 1461 gives 1452 + 9, and 2904, exactly twice 1452, still gets a third, empty
  // fragment. A pipe needs no splitting. 65535 * 1452 would need 65536 fragments, which a 16-bit
  // count cannot hold, so there is no value.
  const Case cases[] = {
      {1460, false, 0, {}},
      {1461, false, 2, {1452, 9}},
      {2904, false, 3, {1452, 1452, 0}},
      {5000, true, 0, {}},
      {std::size_t{65535} * 1452, false, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    ASSERT_EQ(Network::RtpFragmentCount(c.frame, c.pipe), c.count);
    if (!c.count || *c.count == 0) continue;
    std::vector<std::uint8_t> frame(c.frame);
    // The pattern repeats after 256 bytes, and 1452 is no multiple of 256, so a fragment copied
    // from the wrong offset would not match.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7);
    std::vector<std::uint8_t> joined;
    for (std::uint16_t i = 0; i < *c.count; ++i) {
      Network::Packet packet(1500);
      packet.SetDataSize(12);
      packet.GetDataPtr()[0] = static_cast<char>(0x80);
      ASSERT_TRUE(
          Network::WriteRtpFragment(packet, frame.data(), frame.size(), i, static_cast<std::uint16_t>(*c.count)));
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(packet.GetDataPtr());
      // The 20 bytes are the 12-byte header plus 8 bytes that carry the fragment's position. With
      // 1452 data bytes that makes 1472, the same as a whole 1460-byte frame behind a plain
      // header.
      EXPECT_EQ(packet.GetDataSize(), 20 + c.sizes[i]);
      // Writing a fragment sets the extension bit, 0x10, on top of 0x80; the reader requires that
      // bit.
      EXPECT_EQ(bytes[0], 0x90);
      const auto position = Network::ReadRtpFragment(bytes, packet.GetDataSize());
      ASSERT_TRUE(position);
      EXPECT_EQ(position->index, i);
      EXPECT_EQ(position->count, *c.count);
      joined.insert(joined.end(), bytes + 20, bytes + packet.GetDataSize());
    }
    EXPECT_EQ(joined, frame);
  }
}

TEST(RtpAudioPayload, BadFragmentsAreRefused) {
  // Bytes 16 and 17 hold the index and 18 and 19 the count, both most significant byte first: this
  // is fragment 1 of 2, the last valid index. The cases below change one byte or the length, so a
  // refusal has a single cause.
  const std::vector<std::uint8_t> good = {0x90, 81, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 2};
  ASSERT_TRUE(Network::ReadRtpFragment(good.data(), good.size()));
  struct Case {
    const char* name;
    std::size_t at;
    std::uint8_t value;
    std::size_t size;
  };
  const Case cases[] = {
      {"no extension bit", 0, 0x80, 20}, {"count 0", 19, 0, 20},           {"index at count", 17, 2, 20},
      {"index past count", 16, 1, 20},   {"shorter than 20", 0, 0x90, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bad = good;
    bad[c.at] = c.value;
    EXPECT_FALSE(Network::ReadRtpFragment(bad.data(), c.size));
  }
}

}  // namespace
