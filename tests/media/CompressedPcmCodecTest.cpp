// The compressed-PCM packet format and codec: header bytes, packets chosen by the noise gates
// and bounded by MaxEncodedLength, bit-exact round trips of every packet sample type at 1 to
// 255 channels, the set-up refusals, and a table of bad packets that decode to nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CodecTestSupport.h"
#include "MediaTestEnv.h"
#include "dsp/SampleRule.h"
#include "media/codecs/AudioCodecSyncCompressedPcm.h"
#include "media/codecs/CompressedPcmPacket.h"
#include "mediatypes/CompressedPcmAudioCodecParameters.h"

namespace {

using namespace codectest;
using media::AudioDecoderSyncCompressedPcm;
using media::AudioEncoderSyncCompressedPcm;
using media::CompressedPcmAudioCodecParameters;
using media::PcmChannelMask;
using media::PcmCompressedTOC;
using media::PcmPacketHeaderCompressed;
using media::PcmPacketHeaderNative;
using media::PcmPacketHeaderSilent;
using media::PcmPacketKind;
using Bytes = std::vector<unsigned char>;

// Defaults for the codec record. A test changes just the fields it is about and passes the rest on
// to CpcmFormat.
struct Settings {
  AudioCodecType packetType = AudioCodecType::PCM16Fixed;
  std::uint32_t frameLengthMs = 10;
  std::uint32_t maxEncodedLength = 1432;
  float thresholdDb = -60.0f;
  float delayMs = 2000.0f;
};

// Builds a fresh record on each call, so formats made here never share one. The format's own type
// is CompressedPCM; the type of the samples inside the packets is pcmCodecType in the record.
AudioFormat CpcmFormat(std::uint32_t channels, const Settings& s = {}, std::uint32_t rate = 48000) {
  auto p = std::make_shared<CompressedPcmAudioCodecParameters>();
  p->pcmCodecType = s.packetType;
  p->frameLengthMs = s.frameLengthMs;
  p->maxEncodedLength = s.maxEncodedLength;
  p->noiseGate.thresholdDb = s.thresholdDb;
  p->noiseGate.delayMs = s.delayMs;
  return AudioFormat(AudioCodecType::CompressedPCM, rate, channels, p);
}

// Encodes the float frames; the packets, and in `encoded` the frames Encode reported.
std::vector<Packet> EncodeAll(AudioEncoderSyncCompressedPcm& encoder, AudioBuffer& in,
                              std::int64_t* encoded = nullptr) {
  std::vector<Packet> packets;
  Collect(encoder, packets);
  auto out = std::make_shared<media::AlignedMemoryBuffer>();
  const SampleCounter n = encoder.Encode(out, in, 0);
  if (encoded != nullptr) *encoded = n.Get();
  // Packets leave through the callback alone; the output buffer handed to Encode must stay empty.
  EXPECT_EQ(out->GetDataSize(), 0u);
  return packets;
}

// Decodes packet after packet into one buffer of `type`.
AudioBufferPtr DecodeAll(AudioDecoderSyncCompressedPcm& decoder, const std::vector<Packet>& packets,
                         AudioCodecType type, std::uint32_t channels) {
  // Allocated without a frame count: Decode itself has to extend the buffer as packets arrive.
  auto out = AudioBuffer::Allocate(AudioFormat(type, 48000, channels));
  std::int64_t at = 0;
  for (const Packet& p : packets) {
    // Each packet is written where the one before it ended, so the packets have to be decoded in
    // the order they were sent.
    const SampleCounter n = decoder.Decode(Payload(p.bytes), *out, at);
    EXPECT_EQ(n.Get(), p.samples);
    at += n.Get();
  }
  // The buffer must end exactly after the last decoded frame, with nothing left over behind it.
  EXPECT_EQ(out->GetNumPcmSamples().Get(), at);
  return out;
}

TEST(CompressedPcmPacket, HeaderBytes) {
  Bytes silent(4);
  // The first byte is the type code shifted left by two plus the packet kind: PCM16 has code 1 and
  // silent is kind 3, so 1 * 4 + 3 = 7. The channel count follows, then the frame count with its
  // high byte first: 480 = 0x01E0.
  PcmPacketHeaderSilent(AudioCodecType::PCM16Fixed, 2, 480).Write(silent.data());
  EXPECT_EQ(silent, (Bytes{0x07, 0x02, 0x01, 0xE0}));
  EXPECT_EQ(PcmPacketHeaderSilent(AudioCodecType::PCM32Float, 3, 0xFFFF).GetFrameCount(), 0xFFFF);

  // Channel c is bit c % 8 of mask byte c / 8: channel 0 sets 0x01 in the first byte, and channel
  // 9 sets bit 1 of the second, 0x02.
  PcmChannelMask mask(10);
  mask.set(0);
  mask.set(9);
  const PcmPacketHeaderCompressed compressed(AudioCodecType::PCM16Fixed, mask);
  Bytes header(compressed.GetBinarySize());
  EXPECT_EQ(compressed.Write(header.data()), 4u);
  EXPECT_EQ(header, (Bytes{0x06, 0x0A, 0x01, 0x02}));
  // The size is two bytes plus one mask byte for every eight channels begun: 9 channels need 2 + 2
  // = 4 bytes, and 255 need 2 + 32 = 34.
  for (const auto& [channels, size] : {std::pair{0, 2}, {8, 3}, {9, 4}, {255, 34}}) {
    EXPECT_EQ(PcmPacketHeaderCompressed(AudioCodecType::PCM16Fixed, std::uint8_t(channels)).GetBinarySize(),
              std::size_t(size));
  }

  Bytes native(2);
  PcmPacketHeaderNative(AudioCodecType::PCM24Fixed, 5).Write(native.data());
  EXPECT_EQ(native, (Bytes{0x09, 0x05}));
  const std::pair<AudioCodecType, Bytes> firstBytes[] = {
      {AudioCodecType::PCM16Fixed, {0x05, 0x06, 0x07}},
      {AudioCodecType::PCM24Fixed, {0x09, 0x0A, 0x0B}},
      {AudioCodecType::PCM32Fixed, {0x0D, 0x0E, 0x0F}},
      {AudioCodecType::PCM32Float, {0x11, 0x12, 0x13}},
      // Types packets cannot carry get code 0 and read back as Undefined.
      {AudioCodecType::PCM8FixedU, {0x01, 0x02, 0x03}},
      {AudioCodecType::PCM16FixedM, {0x01, 0x02, 0x03}},
  };
  for (const auto& [type, bytes] : firstBytes) {
    // The kinds are 1 for native, 2 for compressed and 3 for silent, which is why each row rises
    // by one: PCM24 has code 2, so its bytes are 8 + 1, 8 + 2 and 8 + 3.
    for (int kind = 1; kind <= 3; ++kind) {
      const PcmCompressedTOC toc(static_cast<PcmPacketKind>(kind), type);
      EXPECT_EQ(toc.value, bytes[std::size_t(kind - 1)]) << media::AudioCodecTypeToName(type);
      const bool carried = PcmCompressedTOC::CodeOf(type) != 0;
      EXPECT_EQ(toc.GetCodecType(), carried ? type : AudioCodecType::Undefined);
    }
  }
  // Codes 5 to 7 belong to no sample type. A received byte can still hold them, so the value is
  // set directly here and must read back as Undefined.
  for (std::uint8_t code = 5; code <= 7; ++code) {
    PcmCompressedTOC toc;
    toc.value = static_cast<std::uint8_t>(code << 2 | 1);
    EXPECT_EQ(toc.GetCodecType(), AudioCodecType::Undefined);
  }
}

// Packets of every sample type at 1, 2, 9 and 255 channels, with loud, quiet and silent
// channels: every packet fits MaxEncodedLength, the frames add up, and decoding gives exactly
// the encoder's input in the packet type (the encoder zeroes what its gates closed on).
TEST(CompressedPcmCodec, RoundTripIsBitExactWhereGatesOpen) {
  const AudioCodecType types[] = {AudioCodecType::PCM16Fixed, AudioCodecType::PCM24Fixed, AudioCodecType::PCM32Fixed,
                                  AudioCodecType::PCM32Float};
  for (const AudioCodecType type : types) {
    for (const std::uint32_t channels : {1u, 2u, 9u, 255u}) {
      SCOPED_TRACE(std::to_string(channels) + " channels of " +
                   std::string(media::AudioCodecTypeToName(type).begin(), media::AudioCodecTypeToName(type).end()));
      Settings s;
      s.packetType = type;
      // 5 ms are 240 frames, much less than the 1199 frames left once a channel falls silent, so
      // its gate has time to close within the signal.
      s.delayMs = 5.0f;
      const std::int64_t frames = 2400;
      // Channel c: a tone (every third), noise, or quiet; the last channels fall silent later.
      auto samples = Tone(frames, channels, 48000, 1000, 0.5);
      const auto noise = Noise(frames, channels, 7, 0.8);
      for (std::int64_t f = 0; f < frames; ++f) {
        for (std::uint32_t c = 0; c < channels; ++c) {
          float& x = samples[std::size_t(f) * channels + c];
          if (c % 3 == 1) x = noise[std::size_t(f) * channels + c];
          // Scaling by 1e-5 brings a tone of 0.5 down to about -106 dB, far below the -60 dB
          // threshold. The second condition adds something only for two channels: at 9 and 255 the
          // last channel is already one of the quiet third, and mono is left out so that its one
          // channel stays loud.
          if (c % 3 == 2 || (c + 1 == channels && channels > 1 && f > frames / 2)) x *= 1e-5f;
        }
      }
      auto in = FloatBuffer(samples, channels, 48000);
      AudioEncoderSyncCompressedPcm encoder;
      ASSERT_TRUE(encoder.Setup(CpcmFormat(channels, s)));
      std::int64_t encoded = 0;
      const auto packets = EncodeAll(encoder, *in, &encoded);
      // 2400 frames are five codec frames of 480, so nothing is left over at the end.
      EXPECT_EQ(encoded, frames);
      std::int64_t total = 0;
      for (const Packet& p : packets) {
        EXPECT_LE(p.bytes.size(), s.maxEncodedLength);
        // A packet never reaches past one codec frame, which is 10 ms or 480 samples, even where
        // more would fit.
        EXPECT_LE(p.samples, 480);
        total += p.samples;
      }
      EXPECT_EQ(total, frames);

      AudioDecoderSyncCompressedPcm decoder;
      ASSERT_TRUE(decoder.Setup(CpcmFormat(channels, s)));
      const auto decoded = DecodeAll(decoder, packets, type, channels);
      // The comparison is made with the input as it stands after encoding, because the encoder has
      // by then zeroed the gated samples in that same buffer. The samples vector still holds the
      // signal from before.
      auto expected = AudioBuffer::Allocate(AudioFormat(type, 48000, channels), SampleCounter(frames));
      ASSERT_EQ(expected->CopyAudio(*in, 0, 0, 0).Get(), frames);
      ASSERT_EQ(decoded->GetDataSize(), expected->GetDataSize());
      EXPECT_EQ(std::memcmp(decoded->GetMemoryPtr(), expected->GetMemoryPtr(), expected->GetDataSize()), 0);
      // The gates open at once on loud channels and never on the quiet ones.
      const auto after = AsDoubles(*in);
      std::int64_t loudZeroed = 0, quietKept = 0;
      for (std::size_t i = 0; i < after.size(); ++i) {
        // Samples below 0.01 are not counted, because a tone passes through zero by itself: its
        // very first sample in channel 0 is exactly 0.
        if (std::abs(samples[i]) > 0.01f && after[i] == 0.0) ++loudZeroed;
        // i % channels is the channel, and the second % 3 picks its kind, 2 being the quiet one.
        if (i % channels % 3 == 2 && after[i] != 0.0) ++quietKept;
      }
      EXPECT_EQ(loudZeroed, 0);
      EXPECT_EQ(quietKept, 0);
    }
  }
}

TEST(CompressedPcmCodec, PacketKindsAndSizes) {
  // Both channels loud: 357 frames fill the first packet (1430 bytes), 123 the next.
  {
    AudioEncoderSyncCompressedPcm encoder;
    ASSERT_TRUE(encoder.Setup(CpcmFormat(2)));
    EXPECT_EQ(encoder.GetFrameSize(), SampleCounter(480));
    EXPECT_EQ(encoder.EstimateEncodedLength(), 1432u);
    // No sample is quieter than 0.1, or -20 dB, so with a threshold of -60 dB both gates stay open
    // for the whole frame.
    auto in = FloatBuffer(Noise(480, 2, 1, 0.9, 0.1), 2, 48000);
    const auto packets = EncodeAll(encoder, *in);
    ASSERT_EQ(packets.size(), 2u);
    // A stereo PCM16 frame takes 4 bytes, so (1432 - 2) / 4 = 357 whole frames fit, and 2 + 357 *
    // 4 = 1430 bytes are used. The remaining 480 - 357 = 123 frames go into the second packet.
    EXPECT_EQ(packets[0].samples, 357);
    EXPECT_EQ(packets[0].bytes.size(), 1430u);
    EXPECT_EQ(packets[0].bytes[0], 0x05);
    EXPECT_EQ(packets[1].samples, 123);
  }
  // Silence for longer than the delay: silent packets of one frame length each.
  {
    Settings s;
    s.delayMs = 1;
    AudioEncoderSyncCompressedPcm encoder;
    ASSERT_TRUE(encoder.Setup(CpcmFormat(3, s)));
    auto in = FloatBuffer(std::vector<float>(3 * 1440, 0.0f), 3, 48000);
    std::int64_t encoded = 0;
    const auto packets = EncodeAll(encoder, *in, &encoded);
    EXPECT_EQ(encoded, 1440);
    ASSERT_EQ(packets.size(), 3u);
    // Even the first packet counts all its 480 frames as silent: a gate that has seen nothing but
    // zeros is not held open for the delay.
    for (const Packet& p : packets) EXPECT_EQ(p.bytes, (Bytes{0x07, 0x03, 0x01, 0xE0}));
  }
  // Channel 0 loud, channels 1 to 3 quiet: compressed packets 06 04 01 and 2 bytes a frame.
  {
    Settings s;
    // With this limit the frame would fit as a native packet too, at 2 + 480 * 8 = 3842 bytes. The
    // compressed kind is thus chosen because of the quiet channels and not for lack of room.
    s.maxEncodedLength = 4000;
    AudioEncoderSyncCompressedPcm encoder;
    ASSERT_TRUE(encoder.Setup(CpcmFormat(4, s)));
    // The delay is the default 2000 ms, yet channels 1 to 3 must be missing from the very first
    // packet: a gate starts closed and is opened by signal.
    auto samples = std::vector<float>(4 * 480, 0.0f);
    const auto loud = Noise(480, 1, 3, 0.9, 0.1);
    for (std::size_t f = 0; f < 480; ++f) samples[f * 4] = loud[f];
    auto in = FloatBuffer(samples, 4, 48000);
    const auto packets = EncodeAll(encoder, *in);
    ASSERT_EQ(packets.size(), 1u);
    ASSERT_EQ(packets[0].bytes.size(), 3u + 2 * 480);
    EXPECT_EQ(packets[0].bytes[0], 0x06);
    EXPECT_EQ(packets[0].bytes[1], 0x04);
    EXPECT_EQ(packets[0].bytes[2], 0x01);
    short first;
    // The samples start at byte 3, which is not aligned for a short, so the value is copied out
    // and not read through a pointer.
    std::memcpy(&first, &packets[0].bytes[3], 2);
    EXPECT_EQ(first, (dsp::ConvertSample<short, float>(loud[0])));
  }
  // PCM16 input converts to float first and makes the same packets as float input.
  {
    const auto samples = Noise(960, 2, 4, 0.7);
    auto asFloat = FloatBuffer(samples, 2, 48000);
    auto as16 = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), SampleCounter(960));
    as16->CopyAudio(*asFloat, 0, 0, 0);
    // The float reference is made from the PCM16 samples and not taken from the first buffer:
    // rounding to 16 bits changes the values, and both encoders must see the same ones.
    auto back = FloatBuffer(std::vector<float>(2 * 960), 2, 48000);
    back->CopyAudio(*as16, 0, 0, 0);
    // One encoder for each input, so that neither starts with gates left in a state by the other
    // signal.
    AudioEncoderSyncCompressedPcm a, b;
    ASSERT_TRUE(a.Setup(CpcmFormat(2)));
    ASSERT_TRUE(b.Setup(CpcmFormat(2)));
    const auto fromInt = EncodeAll(a, *as16);
    const auto fromFloat = EncodeAll(b, *back);
    ASSERT_EQ(fromInt.size(), fromFloat.size());
    for (std::size_t i = 0; i < fromInt.size(); ++i) EXPECT_EQ(fromInt[i].bytes, fromFloat[i].bytes);
  }
}

TEST(CompressedPcmCodec, LimitsOfThePacketFormat) {
  // A silent packet counts 16 bits of frames: 2 s of silence at 48 kHz needs two packets.
  {
    Settings s;
    // 2000 ms at 48 kHz make one codec frame of 96000 samples, more than the 65535 a silent packet
    // can count.
    s.frameLengthMs = 2000;
    s.delayMs = 0;
    AudioEncoderSyncCompressedPcm encoder;
    ASSERT_TRUE(encoder.Setup(CpcmFormat(1, s)));
    auto in = FloatBuffer(std::vector<float>(96000, 0.0f), 1, 48000);
    std::int64_t encoded = 0;
    const auto packets = EncodeAll(encoder, *in, &encoded);
    EXPECT_EQ(encoded, 96000);
    ASSERT_EQ(packets.size(), 2u);
    // The first packet takes the largest count, 0xFFFF, and the second the remaining 30465 frames.
    EXPECT_EQ(packets[0].bytes, (Bytes{0x07, 0x01, 0xFF, 0xFF}));
    EXPECT_EQ(packets[1].samples, 96000 - 65535);
  }
  // The smallest MaxEncodedLength holds one native frame, not one compressed frame of 8 of 9
  // channels nor a silent packet of mono PCM16: such frames go out one by one as native.
  for (const std::uint32_t channels : {9u, 1u}) {
    Settings s;
    // Two header bytes and one PCM16 sample per channel: 20 bytes for nine channels and 4 for
    // mono. A native packet then has room for exactly one frame, so 480 frames need 480 packets.
    s.maxEncodedLength = channels * 2 + 2;
    AudioEncoderSyncCompressedPcm encoder;
    ASSERT_TRUE(encoder.Setup(CpcmFormat(channels, s)));
    auto samples = Noise(480, channels, 5, 0.9, 0.1);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (i % channels == 0) samples[i] = 0.0f;
    }
    auto in = FloatBuffer(samples, channels, 48000);
    std::int64_t encoded = 0;
    const auto packets = EncodeAll(encoder, *in, &encoded);
    EXPECT_EQ(encoded, 480);
    ASSERT_EQ(packets.size(), 480u);
    for (const Packet& p : packets) {
      EXPECT_EQ(p.bytes.size(), s.maxEncodedLength);
      EXPECT_EQ(p.bytes[0], 0x05);
    }
  }
}

TEST(CompressedPcmCodec, SetupPreprocessAndStates) {
  struct Case {
    const char* what;
    AudioFormat format;
    bool ok;
  };
  Settings zeroFrame;
  zeroFrame.frameLengthMs = 0;
  Settings deafGate;
  deafGate.thresholdDb = -200;
  Settings msbFirst;
  msbFirst.packetType = AudioCodecType::PCM16FixedM;
  // Each row is tried on a new encoder and a new decoder. 44.1 kHz is refused although 10 ms of it
  // would be a whole number of samples, 441.
  const Case cases[] = {
      {"defaults", CpcmFormat(2), true},
      {"16 kHz", CpcmFormat(2, {}, 16000), true},
      {"no samples in a frame", CpcmFormat(2, zeroFrame), false},
      {"44.1 kHz", CpcmFormat(2, {}, 44100), false},
      {"a threshold the gate refuses", CpcmFormat(2, deafGate), false},
      {"MSB-first packets", CpcmFormat(2, msbFirst), false},
      {"no record", AudioFormat(AudioCodecType::CompressedPCM, 48000, 2), false},
      {"PCM", AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), false},
  };
  for (const Case& c : cases) {
    AudioEncoderSyncCompressedPcm encoder;
    AudioDecoderSyncCompressedPcm decoder;
    EXPECT_EQ(encoder.Setup(c.format), c.ok) << c.what;
    // The decoder has no gates to refuse a threshold.
    const bool decoderOk = c.ok || std::string(c.what) == "a threshold the gate refuses";
    EXPECT_EQ(decoder.Setup(c.format), decoderOk) << c.what;
    if (!c.ok) {
      // After a refused set-up the encoder must behave as if it had never been set up: it takes no
      // frames and estimates 0 bytes.
      auto in = FloatBuffer(std::vector<float>(2 * 480), 2, 48000);
      auto out = std::make_shared<media::AlignedMemoryBuffer>();
      EXPECT_EQ(encoder.Encode(out, *in, 0), SampleCounter(0)) << c.what;
      EXPECT_EQ(encoder.EstimateEncodedLength(), 0u);
    }
  }

  AudioEncoderSyncCompressedPcm encoder;
  ASSERT_TRUE(encoder.Setup(CpcmFormat(2)));
  auto out = std::make_shared<media::AlignedMemoryBuffer>();
  // 960 samples are two codec frames. From offset 481 only 479 remain, one too few, while from
  // offset 480 exactly one frame remains and is accepted.
  auto in = FloatBuffer(Noise(960, 2, 9, 0.5, 0.1), 2, 48000);
  EXPECT_FALSE(encoder.Preprocess(out, *in, 481));  // fewer than one frame remains
  EXPECT_EQ(encoder.Encode(out, *in, 481), SampleCounter(0));
  EXPECT_FALSE(encoder.Preprocess(out, *in, -1));
  EXPECT_FALSE(encoder.Preprocess(nullptr, *in, 0));
  EXPECT_TRUE(encoder.Preprocess(out, *in, 480));
  auto mono = FloatBuffer(std::vector<float>(960), 1, 48000);
  EXPECT_EQ(encoder.Encode(out, *mono, 0), SampleCounter(0));  // another channel count

  // Clears the encoder's state but keeps its set-up, so Encode still takes all 960 frames. Reset,
  // further down, drops the set-up as well: the frame size goes back to 0 and Encode refuses.
  encoder.ResetEncoderState();
  std::vector<Packet> packets;
  Collect(encoder, packets);
  EXPECT_EQ(encoder.Encode(out, *in, 0), SampleCounter(960));
  for (const Packet& p : packets) EXPECT_LE(p.samples, 480);
  encoder.Reset();
  EXPECT_EQ(encoder.GetFrameSize(), SampleCounter(0));
  EXPECT_EQ(encoder.Encode(out, *in, 0), SampleCounter(0));
  EXPECT_EQ(encoder.GetCurrentBitrate(), -1);
  EXPECT_EQ(encoder.SetBitrate(64000), -1);
}

// Native, compressed and silent packets into planar and 8-bit outputs, at an offset: the
// frames before the offset stay, absent channels get the type's silence.
TEST(CompressedPcmCodec, DecodeIntoOtherLayouts) {
  AudioDecoderSyncCompressedPcm decoder;
  ASSERT_TRUE(decoder.Setup(CpcmFormat(3)));
  EXPECT_EQ(decoder.GetNumSamplesPerFrame(), SampleCounter(480));
  // Compressed: channel 1 present, two frames of PCM16 values 16384 and -16384.
  const Bytes compressed = {0x06, 0x03, 0x02, 0x00, 0x40, 0x00, 0xC0};
  auto u8 = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM8FixedU, 48000, 3), SampleCounter(1));
  // Marks the one frame that is already there, to show that decoding from offset 1 leaves it alone
  // while the buffer grows from one frame to three.
  std::memset(u8->GetMemoryPtr(), 7, 3);
  EXPECT_EQ(decoder.Decode(Payload(compressed), *u8, 1), SampleCounter(2));
  ASSERT_EQ(u8->GetNumPcmSamples(), SampleCounter(3));
  // 16384 is half of full scale, so it becomes 128 + 64 = 192, and -16384 becomes 128 - 64 = 64.
  // The absent channels get 128 and not 0, because 128 is the middle of unsigned 8-bit audio.
  const Bytes expected = {7, 7, 7, 128, 192, 128, 128, 64, 128};
  EXPECT_EQ(Bytes(u8->GetMemoryPtr(), u8->GetMemoryPtr() + 9), expected);

  // Native PCM32Float (samples off their alignment in the packet) into planar PCM16.
  Bytes native = {0x11, 0x03};
  for (const float x : {0.5f, -0.5f, 0.25f, 1.0f, 0.0f, -1.0f}) {
    unsigned char raw[4];
    std::memcpy(raw, &x, 4);
    native.insert(native.end(), raw, raw + 4);
  }
  auto planar = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM16FixedP, 48000, 3));
  EXPECT_EQ(decoder.Decode(Payload(native), *planar, 0), SampleCounter(2));
  std::vector<short> planes(6);
  std::memcpy(planes.data(), planar->GetMemoryPtr(), 12);
  // Planar output holds one channel after the other: the frames (0.5, -0.5, 0.25) and (1, 0, -1)
  // become the pairs (0.5, 1), (-0.5, 0) and (0.25, -1). 1.0 would be 32768 and is held at 32767,
  // while -1.0 fits as -32768.
  EXPECT_EQ(planes, (std::vector<short>{16384, 32767, -16384, 0, 8192, -32768}));

  // Silent: zeros after the kept frames.
  auto f32 = FloatBuffer(std::vector<float>(3, 0.75f), 3, 48000);
  // 0x13 is a silent packet of PCM32Float. Five frames from offset 1 make six frames, or 18 values
  // over three channels.
  EXPECT_EQ(decoder.Decode(Payload({0x13, 0x03, 0x00, 0x05}), *f32, 1), SampleCounter(5));
  const auto values = AsDoubles(*f32);
  ASSERT_EQ(values.size(), 18u);
  EXPECT_EQ(values[2], 0.75);
  for (std::size_t i = 3; i < values.size(); ++i) EXPECT_EQ(values[i], 0.0);
}

// Packets a peer might send that decode to nothing: the output then ends at the offset, its
// earlier frames untouched; nothing is written anywhere else (run under the address sanitizer).
TEST(CompressedPcmCodec, BadPacketsDecodeToNothing) {
  // samples is what the packet alone declares, without regard to the decoder's two channels. It
  // can be above 0 although Decode refuses: a silent packet for five channels still announces
  // 65535 frames, and one that is a byte too long announces 16.
  struct Case {
    const char* what;
    Bytes packet;
    std::int64_t samples;  // GetNumEncodedSamples
  };
  const Case cases[] = {
      {"empty", {}, 0},
      {"one byte", {0x05}, 0},
      {"kind 0", {0x04, 0x02, 0x00, 0x00, 0x00, 0x00}, 0},
      {"native of another channel count", {0x05, 0x03, 1, 0, 2, 0, 3, 0}, 1},
      {"native of no channels", {0x05, 0x00, 1, 0}, 0},
      {"native without samples", {0x05, 0x02}, 0},
      {"native partial frame", {0x05, 0x02, 1, 2, 3, 4, 5, 6, 7}, 0},
      {"silent of another channel count", {0x07, 0x05, 0xFF, 0xFF}, 65535},
      {"silent of five bytes", {0x07, 0x02, 0x00, 0x10, 0x00}, 16},
      {"silent of three bytes", {0x07, 0x02, 0x00}, 0},
      {"silent of no frames", {0x07, 0x02, 0x00, 0x00}, 0},
      {"compressed header cut", {0x06, 0x09, 0x01}, 0},
      {"compressed without channels present", {0x06, 0x02, 0x00, 1, 2}, 0},
      {"compressed partial frame", {0x06, 0x02, 0x01, 1, 2, 3}, 0},
      {"compressed bits beyond the count only", {0x06, 0x02, 0xFC, 1, 2}, 0},
      {"compressed of another channel count", {0x06, 0x01, 0x01, 1, 2}, 1},
      {"type code 0", {0x01, 0x02, 1, 0, 2, 0}, 0},
      {"type code 5", {0x15, 0x02, 1, 0, 2, 0}, 0},
      {"type code 6", {0x19, 0x02, 1, 0, 2, 0}, 0},
      {"type code 7", {0x1F, 0x02, 1, 0, 2, 0}, 0},
  };
  AudioDecoderSyncCompressedPcm decoder;
  ASSERT_TRUE(decoder.Setup(CpcmFormat(2)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decoder.GetNumEncodedSamples(c.packet.data(), c.packet.size()).Get(), c.samples);
    // PCM16 is the type of the packets and float needs a conversion, so a refusal is checked with
    // and without one.
    for (const AudioCodecType type : {AudioCodecType::PCM16Fixed, AudioCodecType::PCM32Float}) {
      auto out = AudioBuffer::Allocate(AudioFormat(type, 48000, 2), SampleCounter(4));
      std::memset(out->GetMemoryPtr(), 0x5A, out->GetDataSize());
      // Decoding starts at frame 2 of 4. A bad packet adds nothing, yet the output is still cut at
      // the offset: two frames remain and the two old ones behind it are gone.
      EXPECT_EQ(decoder.Decode(Payload(c.packet), *out, 2), SampleCounter(0));
      EXPECT_EQ(out->GetNumPcmSamples(), SampleCounter(2));
      // The frame size depends on the type: two stereo frames are 8 bytes of PCM16 or 16 bytes of
      // float.
      const std::size_t kept = 2 * out->GetAudioFormat()->GetPcmFrameSize();
      for (std::size_t i = 0; i < kept; ++i) ASSERT_EQ(out->GetMemoryPtr()[i], 0x5A);
    }
  }
  // Refused before reading: no payload object, a negative offset, an output without PCM.
  auto out = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), SampleCounter(4));
  EXPECT_EQ(decoder.Decode(nullptr, *out, 0), SampleCounter(0));
  EXPECT_EQ(decoder.Decode(Payload({0x07, 0x02, 0x00, 0x01}), *out, -1), SampleCounter(0));
  // Unlike a bad packet, these refusals come before the output is touched, so all four frames are
  // still there.
  EXPECT_EQ(out->GetNumPcmSamples(), SampleCounter(4));
  // The size is given in bytes here, since an Opus buffer is not counted in PCM frames.
  auto opus = AudioBuffer::Allocate(AudioFormat(AudioCodecType::OPUS, 48000, 2), std::size_t{8});
  EXPECT_EQ(decoder.Decode(Payload({0x07, 0x02, 0x00, 0x01}), *opus, 0), SampleCounter(0));

  const Bytes silent = {0x07, 0x02, 0x01, 0xE0};
  EXPECT_EQ(decoder.GetNumEncodedSamples(silent.data(), 4), SampleCounter(480));
  EXPECT_EQ(decoder.GetNumEncodedChannels(silent.data(), 4), 2u);
  // One byte is too short to hold the channel count, so the answer is 0.
  EXPECT_EQ(decoder.GetNumEncodedChannels(silent.data(), 1), 0u);
  AudioDecoderSyncCompressedPcm fresh;
  // Without a set-up the channel count is answered with 0, while the frame count is still read
  // from the packet itself. Decode refuses the same packet that a decoder with a set-up would
  // accept.
  EXPECT_EQ(fresh.GetNumEncodedChannels(silent.data(), 4), 0u);
  EXPECT_EQ(fresh.GetNumEncodedSamples(silent.data(), 4), SampleCounter(480));
  EXPECT_EQ(fresh.Decode(Payload(silent), *out, 0), SampleCounter(0));
}

}  // namespace
