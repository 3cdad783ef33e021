// The Opus codec: frame sizes and packet delivery, round trips of a tone above a stated
// signal-to-noise floor (plain and six-channel multistream), conversion of other sample types,
// concealment, set-up refusals, bit-rate control, packet bounds and a table of bad packets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CodecTestSupport.h"
#include "MediaTestEnv.h"
#include "media/codecs/AudioCodecSyncOpus.h"
#include "mediatypes/OpusAudioCodecParameters.h"

namespace {

using namespace codectest;
using media::AudioDecoderSyncOpus;
using media::AudioEncoderSyncOpus;
using media::OpusAudioCodecParameters;
using Bytes = std::vector<unsigned char>;

// Defaults give packets of 10 ms under a 1472-byte ceiling, which the tests rely on when they
// count packets. frameSize has to stay the first member, because calls such as
// {opus::FrameSize::Ms120} fill the struct by position and leave the rest at the defaults.
struct Settings {
  opus::FrameSize frameSize = opus::FrameSize::Ms10;
  std::int32_t bitrate = opus::kBitrateAuto;
  bool vbr = true;
  std::uint32_t maxEncodedLength = 1472;
  opus::AppType application = opus::AppType::Voip;
};

// Each call makes a parameter record of its own. A codec's Setup can write into the record of the
// format it is given, so an encoder and a decoder set up from two calls cannot pass a stream
// layout to each other.
AudioFormat OpusFormat(std::uint32_t rate, std::uint32_t channels, const Settings& s = {}) {
  auto p = std::make_shared<OpusAudioCodecParameters>();
  p->frameSize = s.frameSize;
  p->bitrate = s.bitrate;
  p->vbr = s.vbr;
  p->maxEncodedLength = s.maxEncodedLength;
  p->application = s.application;
  return AudioFormat(AudioCodecType::OPUS, rate, channels, p);
}

// Encodes the whole buffer from frame 0. The expectation holds only if the buffer is a whole
// number of codec frames, since Encode takes nothing at all from a length such as 1000 with
// 960-frame packets. The encoder keeps its state between calls, so a second call continues the
// same stream.
std::vector<Packet> EncodeAll(AudioEncoderSyncOpus& encoder, const AudioBuffer& in) {
  std::vector<Packet> packets;
  Collect(encoder, packets);
  auto out = std::make_shared<media::AlignedMemoryBuffer>();
  EXPECT_EQ(encoder.Encode(out, in, 0), in.GetNumPcmSamples());
  return packets;
}

// Starts with an empty buffer and lets every Decode append at the running position, so the output
// grows packet by packet. The sample and channel counts read from the packet alone are checked
// before it is decoded, and the final length must equal the sum of the parts. The decoder must be
// set up for the same rate and channels; only the sample type may differ.
AudioBufferPtr DecodeAll(AudioDecoderSyncOpus& decoder, const std::vector<Packet>& packets, AudioCodecType type,
                         std::uint32_t rate, std::uint32_t channels) {
  auto out = AudioBuffer::Allocate(AudioFormat(type, rate, channels));
  std::int64_t at = 0;
  for (const Packet& p : packets) {
    EXPECT_EQ(decoder.GetNumEncodedSamples(p.bytes.data(), p.bytes.size()).Get(), p.samples);
    EXPECT_EQ(decoder.GetNumEncodedChannels(p.bytes.data(), p.bytes.size()), channels);
    const SampleCounter n = decoder.Decode(Payload(p.bytes), *out, at);
    EXPECT_EQ(n.Get(), p.samples);
    at += n.Get();
  }
  EXPECT_EQ(out->GetNumPcmSamples().Get(), at);
  return out;
}

TEST(OpusCodec, FramesAndPacketDelivery) {
  Settings s;
  s.frameSize = opus::FrameSize::Ms20;
  AudioEncoderSyncOpus encoder;
  ASSERT_TRUE(encoder.Setup(OpusFormat(48000, 2, s)));
  // 20 ms at 48 kHz is 960 samples per channel; counts are per channel throughout.
  EXPECT_EQ(encoder.GetFrameSize(), SampleCounter(960));
  EXPECT_GT(encoder.GetLookAhead()->Get(), 0);
  std::vector<Packet> packets;
  Collect(encoder, packets);
  auto out = std::make_shared<media::AlignedMemoryBuffer>();
  const auto tone = Tone(1920, 2, 48000, 1000, 0.5);
  auto two = FloatBuffer(tone, 2, 48000);
  // The tone has 1920 frames, so starting at 960 leaves one packet's worth. The call from 0 below
  // adds two more, which makes three.
  EXPECT_EQ(encoder.Encode(out, *two, 960), SampleCounter(960));
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].samples, 960);
  EXPECT_EQ(out->GetDataSize(), packets[0].bytes.size());
  EXPECT_EQ(encoder.Encode(out, *two, 0), SampleCounter(1920));
  EXPECT_EQ(packets.size(), 3u);
  // 1000 frames hold one full packet and 40 frames over. The call is refused as a whole: not even
  // the first 960 frames reach the callback.
  auto odd = FloatBuffer(Tone(1000, 2, 48000, 1000, 0.5), 2, 48000);
  EXPECT_EQ(encoder.Encode(out, *odd, 0), SampleCounter(0));
  EXPECT_EQ(packets.size(), 3u);
  auto mono = FloatBuffer(Tone(960, 1, 48000, 1000, 0.5), 1, 48000);
  EXPECT_EQ(encoder.Encode(out, *mono, 0), SampleCounter(0));  // not the encoder's channels

  // Without a callback the packets follow each other in out.
  encoder.OnEncodedData = nullptr;
  // The same tone gives two packets again, so out must now be larger than a single one of them.
  // With a callback set, the check after the first call found just the one delivered packet in it.
  EXPECT_EQ(encoder.Encode(out, *two, 0), SampleCounter(1920));
  EXPECT_GT(out->GetDataSize(), packets[2].bytes.size());

  // Reset undoes the set-up: the encoder answers as if Setup had never run, with 0 for sizes and
  // counts and -1 for the bit rate. It needs a new Setup before it can encode again.
  encoder.Reset();
  EXPECT_EQ(encoder.GetFrameSize(), SampleCounter(0));
  EXPECT_EQ(encoder.GetLookAhead(), SampleCounter(0));
  EXPECT_EQ(encoder.GetCurrentBitrate(), -1);
  EXPECT_EQ(encoder.SetBitrate(64000), -1);
  EXPECT_EQ(encoder.EstimateEncodedLength(), 0u);
  EXPECT_EQ(encoder.Encode(out, *two, 0), SampleCounter(0));
}

// A 1 kHz tone through encoder and decoder, compared after the codec's delay. The floors sit a
// few dB below what libopus 1.3 reaches (mono 64 kbit/s 16, stereo 26, 16 kHz 21, six channels
// 17 to 19 dB): the voice application codes a pure tone coarsely, but a broken path (wrong
// delay, channels swapped, wrong conversion) falls far below them.
TEST(OpusCodec, RoundTripAboveTheSnrFloor) {
  struct Case {
    const char* what;
    std::uint32_t rate, channels;
    std::int32_t bitrate;
    opus::FrameSize frameSize;
    AudioCodecType output;
    double floorDb;
  };
  // The -1000 in the automatic case is the value libopus defines for an automatic bit rate. The
  // output type varies too, so the conversion out of the decoder is measured along with the codec.
  const Case cases[] = {
      {"48 kHz mono 64 kbit/s 10 ms", 48000, 1, 64000, opus::FrameSize::Ms10, AudioCodecType::PCM32Float, 12},
      {"48 kHz stereo automatic 10 ms", 48000, 2, -1000, opus::FrameSize::Ms10, AudioCodecType::PCM32Float, 20},
      {"48 kHz stereo 128 kbit/s 20 ms into PCM16", 48000, 2, 128000, opus::FrameSize::Ms20, AudioCodecType::PCM16Fixed,
       20},
      {"16 kHz mono 24 kbit/s 20 ms into PCM24", 16000, 1, 24000, opus::FrameSize::Ms20, AudioCodecType::PCM24Fixed,
       16},
      {"48 kHz six channels multistream 10 ms", 48000, 6, 192000, opus::FrameSize::Ms10, AudioCodecType::PCM32Float,
       13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings s;
    s.bitrate = c.bitrate;
    s.frameSize = c.frameSize;
    AudioEncoderSyncOpus encoder;
    AudioDecoderSyncOpus decoder;
    ASSERT_TRUE(encoder.Setup(OpusFormat(c.rate, c.channels, s)));
    ASSERT_TRUE(decoder.Setup(OpusFormat(c.rate, c.channels, s)));
    // Half a second is a whole number of packets in every case, as EncodeAll needs: 24000 frames
    // make 50 packets of 480 or 25 of 960, and 8000 frames at 16 kHz make 25 of 320.
    const std::int64_t frames = c.rate / 2;  // half a second
    const auto tone = Tone(frames, c.channels, c.rate, 1000, 0.5);
    const auto packets = EncodeAll(encoder, *FloatBuffer(tone, c.channels, c.rate));
    for (const Packet& p : packets) EXPECT_LE(p.bytes.size(), 1472u);
    const auto decoded = DecodeAll(decoder, packets, c.output, c.rate, c.channels);
    const auto got = AsDoubles(*decoded);
    // Channels are measured one by one, so a damaged channel cannot hide behind the good ones in
    // an average.
    for (std::uint32_t ch = 0; ch < c.channels; ++ch) {
      EXPECT_GT(AlignedSnrDb(Channel(tone, c.channels, ch), Channel(got, c.channels, ch), c.rate / 100, c.rate / 10),
                c.floorDb)
          << "channel " << ch;
    }
  }
}

TEST(OpusCodec, OtherSampleTypesPassThroughFloat) {
  // 16 kHz mono PCM24: the same packets as its float form.
  const auto tone = Tone(3200, 1, 16000, 440, 0.4);
  auto pcm24 = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM24Fixed, 16000, 1), SampleCounter(3200));
  pcm24->CopyAudio(*FloatBuffer(tone, 1, 16000), 0, 0, 0);
  // The float input is made from the PCM24 buffer, not from the tone, so both encoders start from
  // values with the same 24-bit rounding. Otherwise tiny differences could change the packets,
  // which are compared byte for byte.
  auto asFloat = FloatBuffer(std::vector<float>(3200), 1, 16000);
  asFloat->CopyAudio(*pcm24, 0, 0, 0);
  // Two encoders, because each carries state from packet to packet; one encoder fed twice would
  // not start the second run from the same point.
  AudioEncoderSyncOpus a, b;
  ASSERT_TRUE(a.Setup(OpusFormat(16000, 1)));
  ASSERT_TRUE(b.Setup(OpusFormat(16000, 1)));
  const auto fromPcm24 = EncodeAll(a, *pcm24);
  const auto fromFloat = EncodeAll(b, *asFloat);
  // 10 ms at 16 kHz is 160 samples, and 3200 / 160 = 20 packets.
  ASSERT_EQ(fromPcm24.size(), 20u);
  ASSERT_EQ(fromFloat.size(), fromPcm24.size());
  for (std::size_t i = 0; i < fromFloat.size(); ++i) EXPECT_EQ(fromPcm24[i].bytes, fromFloat[i].bytes) << i;

  // Decoding into PCM24 gives the float decoding converted.
  AudioDecoderSyncOpus toFloat, to24;
  ASSERT_TRUE(toFloat.Setup(OpusFormat(16000, 1)));
  ASSERT_TRUE(to24.Setup(OpusFormat(16000, 1)));
  const auto floats = DecodeAll(toFloat, fromFloat, AudioCodecType::PCM32Float, 16000, 1);
  const auto ints = DecodeAll(to24, fromFloat, AudioCodecType::PCM24Fixed, 16000, 1);
  auto expected = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM24Fixed, 16000, 1), SampleCounter(3200));
  // The float result goes through the same CopyAudio conversion that a caller would use, and the
  // decoder's own PCM24 output must match it bit for bit.
  expected->CopyAudio(*floats, 0, 0, 0);
  ASSERT_EQ(ints->GetDataSize(), expected->GetDataSize());
  EXPECT_EQ(std::memcmp(ints->GetMemoryPtr(), expected->GetMemoryPtr(), ints->GetDataSize()), 0);
}

TEST(OpusCodec, MultistreamLayoutAndConcealment) {
  // Six channels without a layout: both set-ups write one uncoupled stream per channel.
  const AudioFormat format = OpusFormat(48000, 6);
  AudioEncoderSyncOpus encoder;
  ASSERT_TRUE(encoder.Setup(format));
  // Setup fills in the layout in the record that the format holds, so it is read back through the
  // format after the call. The pointer is borrowed and lives no longer than that record.
  const auto* written = static_cast<OpusAudioCodecParameters*>(*format.GetCodecSpecificParameters());
  EXPECT_EQ(written->streams, 6u);
  EXPECT_EQ(written->coupledStreams, 0u);
  EXPECT_EQ(written->channelMapping, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5}));
  AudioDecoderSyncOpus decoder;
  ASSERT_TRUE(decoder.Setup(OpusFormat(48000, 6)));
  // The first byte is 0xFC, binary 11111 1 00: configuration 31, stereo flag set, one frame. The
  // decoder still answers 6, because in a multistream packet this byte describes only the first
  // stream and the channel count has to come from the set-up.
  const Bytes stereoPacket = {0xFC, 0xFF, 0xFE};
  EXPECT_EQ(decoder.GetNumEncodedChannels(stereoPacket.data(), 3), 6u);

  const auto packets = EncodeAll(encoder, *FloatBuffer(Tone(960, 6, 48000, 1000, 0.5), 6, 48000));
  ASSERT_EQ(packets.size(), 2u);
  auto out = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM16Fixed, 48000, 6));
  EXPECT_EQ(decoder.Decode(Payload(packets[0].bytes), *out, 0), SampleCounter(480));
  // A lost packet (no payload, or an empty one) is one configured frame of concealment.
  EXPECT_EQ(decoder.Decode(nullptr, *out, 480), SampleCounter(480));
  // Each call starts where the last one ended, at 0, 480 and 960, so the packet and the two
  // concealed frames add up to 1440.
  EXPECT_EQ(decoder.Decode(Payload({}), *out, 960), SampleCounter(480));
  EXPECT_EQ(out->GetNumPcmSamples(), SampleCounter(1440));
  // Asking for the length of no packet gives the concealment length, so a caller can size a loss
  // in the same way as a packet.
  EXPECT_EQ(decoder.GetNumEncodedSamples(nullptr, 0), SampleCounter(480));
  // Unlike the encoder's Reset, this one keeps the set-up: the next packet decodes without another
  // Setup.
  decoder.Reset();
  EXPECT_EQ(decoder.Decode(Payload(packets[1].bytes), *out, 1440), SampleCounter(480));

  // Plain stereo concealment into a buffer that had no room: out grows for it.
  AudioDecoderSyncOpus plain;
  Settings s;
  s.frameSize = opus::FrameSize::Ms20;
  ASSERT_TRUE(plain.Setup(OpusFormat(48000, 2, s)));
  // 20 floats are 10 stereo frames. Concealing 20 ms at offset 10 gives 10 + 960 = 970 frames, and
  // sample 19, the last one from before, must survive the growth. 0.25 is exact in binary, so it
  // can be compared for equality.
  auto small = FloatBuffer(std::vector<float>(20, 0.25f), 2, 48000);
  EXPECT_EQ(plain.Decode(nullptr, *small, 10), SampleCounter(960));
  EXPECT_EQ(small->GetNumPcmSamples(), SampleCounter(970));
  EXPECT_EQ(AsDoubles(*small)[19], 0.25);
}

TEST(OpusCodec, SetupAndBitRates) {
  struct Case {
    const char* what;
    AudioFormat format;
    bool ok;
  };
  Settings maximum;
  // -1 is the value libopus defines for the maximum bit rate. Both set-ups refuse it, while the
  // automatic rate is accepted.
  maximum.bitrate = -1;
  Settings noDuration;
  noDuration.frameSize = opus::FrameSize::Default;
  Settings unknownDuration;
  unknownDuration.frameSize = static_cast<opus::FrameSize>(5010);
  Settings badApplication;
  badApplication.application = static_cast<opus::AppType>(0);
  const Case cases[] = {
      {"mono", OpusFormat(48000, 1), true},
      {"8 kHz 2.5 ms", OpusFormat(8000, 1, {opus::FrameSize::Ms2_5}), true},
      {"maximum bit rate", OpusFormat(48000, 2, maximum), false},
      {"frame size Default", OpusFormat(48000, 2, noDuration), false},
      {"frame size 5010", OpusFormat(48000, 2, unknownDuration), false},
      {"44.1 kHz", OpusFormat(44100, 2), false},
      {"255 channels", OpusFormat(48000, 255), false},
      {"no record", AudioFormat(AudioCodecType::OPUS, 48000, 2), false},
      {"PCM", AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), false},
  };
  // Encoder and decoder must give the same answer for each format. After a refusal both must look
  // as if never set up; for the decoder, that means no concealment length either.
  for (const Case& c : cases) {
    AudioEncoderSyncOpus encoder;
    AudioDecoderSyncOpus decoder;
    const bool decoderOk = c.ok;
    EXPECT_EQ(encoder.Setup(c.format), c.ok) << c.what;
    EXPECT_EQ(decoder.Setup(c.format), decoderOk) << c.what;
    if (!c.ok) {
      EXPECT_EQ(encoder.GetFrameSize(), SampleCounter(0)) << c.what;
      EXPECT_EQ(decoder.GetNumEncodedSamples(nullptr, 0), SampleCounter(0)) << c.what;
    }
  }
  // Kept apart from the table, which would demand an answer from the decoder as well; here only
  // the encoder is asked.
  AudioEncoderSyncOpus refused;
  EXPECT_FALSE(refused.Setup(OpusFormat(48000, 1, badApplication)));  // libopus refuses it

  AudioDecoderSyncOpus longFrames;
  ASSERT_TRUE(longFrames.Setup(OpusFormat(48000, 1, {opus::FrameSize::Ms120})));
  // 120 ms is the longest Opus packet: 48000 * 0.12 = 5760 samples.
  EXPECT_EQ(longFrames.GetNumSamplesPerFrame(), SampleCounter(5760));

  // Constant 64 kbit/s: 80-byte packets of 10 ms, until the rate changes.
  Settings cbr;
  cbr.bitrate = 64000;
  // Only with vbr off is the packet size fixed by the rate: 64000 bit/s * 0.01 s / 8 = 80 bytes,
  // and 40 at 32000.
  cbr.vbr = false;
  AudioEncoderSyncOpus encoder;
  ASSERT_TRUE(encoder.Setup(OpusFormat(48000, 1, cbr)));
  EXPECT_EQ(encoder.GetCurrentBitrate(), 64000);
  EXPECT_EQ(encoder.EstimateEncodedLength(), 80u);
  const auto tone = FloatBuffer(Tone(960, 1, 48000, 1000, 0.5), 1, 48000);
  for (const Packet& p : EncodeAll(encoder, *tone)) EXPECT_EQ(p.bytes.size(), 80u);
  // The new rate applies to the running encoder from its next packet, with no new Setup.
  EXPECT_EQ(encoder.SetBitrate(32000), 0);
  EXPECT_EQ(encoder.GetCurrentBitrate(), 32000);
  for (const Packet& p : EncodeAll(encoder, *tone)) EXPECT_EQ(p.bytes.size(), 40u);
  EXPECT_LT(encoder.SetBitrate(-5), 0);

  // MaxEncodedLength bounds every packet, whatever the bit rate asks.
  Settings bounded;
  // 256 kbit/s would ask for 320 bytes per 10 ms, far above the bound of 30. Noise is used since
  // it compresses badly, and all 10 packets must still come out: the bound lowers the quality and
  // drops nothing.
  bounded.bitrate = 256000;
  bounded.maxEncodedLength = 30;
  AudioEncoderSyncOpus small;
  ASSERT_TRUE(small.Setup(OpusFormat(48000, 2, bounded)));
  const auto packets = EncodeAll(small, *FloatBuffer(Noise(4800, 2, 3, 0.8), 2, 48000));
  ASSERT_EQ(packets.size(), 10u);
  for (const Packet& p : packets) EXPECT_LE(p.bytes.size(), 30u);
}

// Packets a peer might send: each decodes to -1 (or is refused with 0), the output ends at the
// offset and keeps its earlier frames; nothing is written elsewhere (address sanitizer).
TEST(OpusCodec, BadPacketsAreRefused) {
  AudioEncoderSyncOpus encoder;
  Settings s;
  s.frameSize = opus::FrameSize::Ms20;
  ASSERT_TRUE(encoder.Setup(OpusFormat(48000, 2, s)));
  const auto good = EncodeAll(encoder, *FloatBuffer(Tone(960, 2, 48000, 1000, 0.5), 2, 48000));
  ASSERT_EQ(good.size(), 1u);

  struct Case {
    const char* what;
    Bytes packet;
    std::int64_t samples;  // GetNumEncodedSamples
  };
  // The first byte holds the configuration in its top five bits, then the stereo flag, then a
  // two-bit frame code. All the hand-written packets use configuration 31, which is 20 ms. Codes 1
  // and 2 mean two frames, so 960 * 2 is reported from that byte alone, even if the payload cannot
  // be split. Code 3 takes its count from the second byte: 0x30 is 48 frames, or 960 ms. In the
  // code 2 case, 0xFA claims 250 bytes where one is left.
  const Case cases[] = {
      {"code 3 without a frame count", {0xFB}, 0},
      {"code 3 with zero frames", {0xFB, 0x00}, 0},
      {"48 frames of 20 ms: beyond 120 ms", {0xFB, 0x30, 0x00}, 0},
      {"code 1 frames of one byte", {0xFD, 0x01, 0x02}, 960 * 2},
      {"code 1 with an odd payload", {0xFD, 0x01}, 960 * 2},
      {"code 2 with a length past the end", {0xFE, 0xFA, 0x01}, 960 * 2},
      {"the good packet cut to its first byte", {good[0].bytes[0]}, 960},
  };
  // One decoder takes all the bad packets without a Reset, and the last lines of the test show
  // that it still decodes a good one.
  AudioDecoderSyncOpus decoder;
  ASSERT_TRUE(decoder.Setup(OpusFormat(48000, 2, s)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decoder.GetNumEncodedSamples(c.packet.data(), c.packet.size()).Get(), c.samples);
    // Four stereo frames of 0.5 with decoding at frame 2: the first two frames must be kept, while
    // the last two are overwritten or cut off.
    auto out = FloatBuffer(std::vector<float>(2 * 4, 0.5f), 2, 48000);
    const SampleCounter n = decoder.Decode(Payload(c.packet), *out, 2);
    // Either outcome is accepted, as libopus decides which packets it can read, but the buffer
    // length must fit it: 2 + 1920 = 1922 after a two-frame packet, for example, or 2 after a
    // failure.
    if (n.Get() > 0) {
      // A packet libopus can read holds what it says: out grew for exactly that.
      EXPECT_EQ(n.Get(), c.samples);
      EXPECT_EQ(out->GetNumPcmSamples(), SampleCounter(2) + n);
    } else {
      EXPECT_EQ(n, SampleCounter(-1));
      EXPECT_EQ(out->GetNumPcmSamples(), SampleCounter(2));
    }
    const auto kept = AsDoubles(*out);
    // Two kept frames of two channels are four samples.
    for (std::size_t i = 0; i < 4; ++i) ASSERT_EQ(kept[i], 0.5);
  }

  // Refused before decoding: another channel count, a negative offset or one past the end, an
  // output without PCM, a decoder never set up.
  auto mono = FloatBuffer(std::vector<float>(4), 1, 48000);
  EXPECT_EQ(decoder.Decode(Payload(good[0].bytes), *mono, 0), SampleCounter(0));
  EXPECT_EQ(mono->GetNumPcmSamples(), SampleCounter(4));
  // Eight floats are four stereo frames, so offset 5 is past the end. Offset 4 is exactly the end
  // and is allowed, as the last call shows by appending there.
  auto out = FloatBuffer(std::vector<float>(8), 2, 48000);
  EXPECT_EQ(decoder.Decode(Payload(good[0].bytes), *out, -1), SampleCounter(0));
  EXPECT_EQ(decoder.Decode(Payload(good[0].bytes), *out, 5), SampleCounter(0));
  auto compressed = AudioBuffer::Allocate(AudioFormat(AudioCodecType::OPUS, 48000, 2), std::size_t{64});
  EXPECT_EQ(decoder.Decode(Payload(good[0].bytes), *compressed, 0), SampleCounter(0));
  AudioDecoderSyncOpus fresh;
  EXPECT_EQ(fresh.Decode(Payload(good[0].bytes), *out, 0), SampleCounter(0));
  EXPECT_EQ(fresh.GetNumEncodedChannels(good[0].bytes.data(), good[0].bytes.size()), 0u);
  EXPECT_EQ(fresh.GetNumSamplesPerFrame(), SampleCounter(0));
  EXPECT_EQ(decoder.GetNumEncodedSamples(good[0].bytes.data(), good[0].bytes.size()), SampleCounter(960));
  EXPECT_EQ(decoder.Decode(Payload(good[0].bytes), *out, 4), SampleCounter(960));
}

}  // namespace
