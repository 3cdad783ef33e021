// The G.726 codec: frame and byte figures, every rate and packing above a stated signal-to-
// noise floor, other sample types through the codec's own buffer, bit-rate changes, set-up
// refusals and payloads that cannot overrun the output.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CodecTestSupport.h"
#include "MediaTestEnv.h"
#include "base/json/JsonValue.h"
#include "media/codecs/AudioCodecSyncG726.h"
#include "mediatypes/G726AudioCodecParameters.h"

namespace {

using namespace codectest;
using media::AudioDecoderSyncG726;
using media::AudioEncoderSyncG726;
using media::G726AudioCodecParameters;
using Bytes = std::vector<unsigned char>;

AudioFormat G726Format(unsigned bitrate = 24000, unsigned frame = 160,
                       g726::PackingType packing = g726::PackingType::Left,
                       g726::EncodingType encoding = g726::EncodingType::Linear, std::uint32_t rate = 8000,
                       std::uint32_t channels = 1) {
  auto p = std::make_shared<G726AudioCodecParameters>();
  p->SetBitrate(bitrate);
  p->SetPacking(packing);
  p->SetEncoding(encoding);
  // Through JSON, which takes any frame length, so that set-up has something to refuse.
  JSON::Value json;
  // The record is written out after the setters and read back with only the frame length replaced,
  // so bit rate, packing and encoding survive the round trip. A setter called after this point
  // would not pass through JSON.
  p->GetToJson(json);
  json[L"FrameSizeSamples"] = frame;
  p->SetFromJson(json);
  return AudioFormat(AudioCodecType::G726, rate, channels, p);
}

AudioBufferPtr Pcm16(const std::vector<float>& samples) {
  auto b = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM16Fixed, 8000, 1),
                                 SampleCounter(std::int64_t(samples.size())));
  // The copy converts float to 16 bits, and a count of 0 takes the whole source. The buffer is
  // allocated at full length beforehand.
  b->CopyAudio(*FloatBuffer(samples, 1, 8000), 0, 0, 0);
  return b;
}

// Encodes frame after frame; the payloads.
std::vector<Packet> EncodeFrames(AudioEncoderSyncG726& encoder, const AudioBuffer& in, std::int64_t frame) {
  std::vector<Packet> packets;
  // Payloads reach the vector through what Collect() sets on the encoder, so it has to run before
  // the first Encode().
  Collect(encoder, packets);
  auto out = std::make_shared<media::AlignedMemoryBuffer>();
  out->SetMemorySize(std::size_t(frame) + 1, false);  // one byte a code at most
  // The block takes the input's own sample type, so float input reaches the encoder as float and
  // passes through its conversion buffer. Samples after the last whole frame are dropped by the
  // loop condition.
  auto block = AudioBuffer::Allocate(*in.GetAudioFormat(), SampleCounter(frame));
  for (std::int64_t at = 0; at + frame <= in.GetNumPcmSamples().Get(); at += frame) {
    block->CopyAudio(in, 0, at, frame);
    EXPECT_EQ(encoder.Encode(out, *block, 0), SampleCounter(frame));
  }
  return packets;
}

TEST(G726Codec, FrameFiguresAndOneFrame) {
  AudioEncoderSyncG726 encoder;
  ASSERT_TRUE(encoder.Setup(G726Format()));
  // 24000 bit/s at 8000 Hz is 3 bits a sample, so 160 samples make 480 bits or 60 bytes. The
  // decoder's figure runs the other way, 60 * 8 / 3 = 160, and needs only the size, hence the null
  // data pointer.
  EXPECT_EQ(encoder.EstimateEncodedLength(), 60u);
  EXPECT_EQ(encoder.GetFrameSize(), SampleCounter(160));
  EXPECT_EQ(encoder.GetLookAhead(), SampleCounter(0));
  EXPECT_EQ(encoder.GetCurrentBitrate(), 24000);
  const auto tone = Tone(160, 1, 8000, 1000, 0.5);
  const auto pcm16 = Pcm16(tone);
  std::vector<Packet> packets;
  Collect(encoder, packets);
  auto out = std::make_shared<media::AlignedMemoryBuffer>();
  out->SetMemorySize(61, false);
  EXPECT_EQ(encoder.Encode(out, *pcm16, 0), SampleCounter(160));
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].bytes.size(), 60u);
  EXPECT_EQ(packets[0].samples, 160);
  EXPECT_EQ(out->GetDataSize(), 60u);

  AudioDecoderSyncG726 decoder;
  ASSERT_TRUE(decoder.Setup(G726Format()));
  EXPECT_EQ(decoder.GetNumEncodedSamples(nullptr, 60), SampleCounter(160));
  EXPECT_EQ(decoder.GetNumEncodedChannels(nullptr, 60), 1u);
  EXPECT_EQ(decoder.GetNumSamplesPerFrame(), SampleCounter(160));
  auto decoded = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM16Fixed, 8000, 1));
  EXPECT_EQ(decoder.Decode(Payload(packets[0].bytes), *decoded, 0), SampleCounter(160));
  EXPECT_EQ(decoded->GetNumPcmSamples(), SampleCounter(160));

  // The same audio in float, through the codecs' own buffers: the same bytes and samples.
  AudioEncoderSyncG726 floatEncoder;
  // A new encoder is needed because G.726 is adaptive: the first one has already encoded a frame,
  // and its changed state would give other bytes for the same audio.
  ASSERT_TRUE(floatEncoder.Setup(G726Format()));
  auto asFloat = FloatBuffer(std::vector<float>(160), 1, 8000);
  // Filled from the 16-bit buffer and not from the tone, so the float samples lie exactly on
  // 16-bit steps. Only then can the encoder's conversion back yield the same input and the
  // payloads match byte for byte.
  asFloat->CopyAudio(*pcm16, 0, 0, 0);
  std::vector<Packet> floatPackets;
  Collect(floatEncoder, floatPackets);
  EXPECT_EQ(floatEncoder.Encode(out, *asFloat, 0), SampleCounter(160));
  ASSERT_EQ(floatPackets.size(), 1u);
  EXPECT_EQ(floatPackets[0].bytes, packets[0].bytes);
  AudioDecoderSyncG726 floatDecoder;
  ASSERT_TRUE(floatDecoder.Setup(G726Format()));
  auto floats = FloatBuffer({}, 1, 8000);
  EXPECT_EQ(floatDecoder.Decode(Payload(packets[0].bytes), *floats, 0), SampleCounter(160));
  auto expected = FloatBuffer(std::vector<float>(160), 1, 8000);
  expected->CopyAudio(*decoded, 0, 0, 0);
  EXPECT_EQ(AsDoubles(*floats), AsDoubles(*expected));

  // Less than one frame, or too little room in out: nothing.
  packets.clear();
  // 159 samples are one short of a frame, and the encoder neither consumes them nor sends a
  // packet. The same holds below for an output buffer that was never given a size.
  EXPECT_EQ(encoder.Encode(out, *Pcm16(Tone(159, 1, 8000, 1000, 0.5)), 0), SampleCounter(0));
  auto tight = std::make_shared<media::AlignedMemoryBuffer>();
  EXPECT_EQ(encoder.Encode(tight, *pcm16, 0), SampleCounter(0));
  EXPECT_TRUE(packets.empty());
}

// A 1 kHz tone at every rate and packing, frame by frame. The floors sit below what spandsp's
// G.726 reaches on it (16 kbit/s about 23 dB, 24 about 27, 32 about 36, 40 about 42).
TEST(G726Codec, EveryRateAboveTheSnrFloor) {
  struct Case {
    unsigned bitrate;
    g726::PackingType packing;
    std::size_t bytesPerFrame;
    double floorDb;
  };
  // Bytes per frame are 160 samples times 2, 3, 4 or 5 bits, divided by 8: 40, 60, 80 and 100.
  // Undefined packing spends a byte on each code, hence 160. It shares the floor of the packed 24
  // kbit/s row, since packing changes the layout of the codes and not the codes.
  const Case cases[] = {
      {16000, g726::PackingType::Left, 40, 18},       {24000, g726::PackingType::Left, 60, 22},
      {32000, g726::PackingType::Right, 80, 30},      {40000, g726::PackingType::Right, 100, 36},
      {24000, g726::PackingType::Undefined, 160, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bitrate) + " packing " + std::to_string(int(c.packing)));
    AudioEncoderSyncG726 encoder;
    AudioDecoderSyncG726 decoder;
    ASSERT_TRUE(encoder.Setup(G726Format(c.bitrate, 160, c.packing)));
    ASSERT_TRUE(decoder.Setup(G726Format(c.bitrate, 160, c.packing)));
    const auto tone = Tone(8000, 1, 8000, 1000, 0.5);
    const auto packets = EncodeFrames(encoder, *FloatBuffer(tone, 1, 8000), 160);
    // One second of 8000 samples divides into 50 frames of 160 with nothing left over, so the
    // decoded audio covers the whole tone.
    ASSERT_EQ(packets.size(), 50u);
    auto out = FloatBuffer({}, 1, 8000);
    std::int64_t at = 0;
    for (const Packet& p : packets) {
      ASSERT_EQ(p.bytes.size(), c.bytesPerFrame);
      EXPECT_EQ(decoder.GetNumEncodedSamples(p.bytes.data(), p.bytes.size()), SampleCounter(160));
      // Packets go through one decoder in the order they were made, because its adaptive state has
      // to follow the encoder's. Writing at the running position lets the empty output grow by a
      // frame each time.
      ASSERT_EQ(decoder.Decode(Payload(p.bytes), *out, at), SampleCounter(160));
      at += 160;
    }
    EXPECT_GT(AlignedSnrDb(Channel(tone, 1, 0), AsDoubles(*out), 20, 800), c.floorDb);
  }
}

TEST(G726Codec, BitRateChangesAndSetup) {
  AudioEncoderSyncG726 encoder;
  ASSERT_TRUE(encoder.Setup(G726Format()));
  const auto block = Pcm16(Tone(160, 1, 8000, 500, 0.3));
  auto out = std::make_shared<media::AlignedMemoryBuffer>();
  out->SetMemorySize(200, false);
  std::vector<Packet> packets;
  Collect(encoder, packets);
  // A valid new rate takes effect without another Setup(): 4 bits a sample turn the same 160
  // samples into 80 bytes.
  EXPECT_EQ(encoder.SetBitrate(32000), 32000);
  EXPECT_EQ(encoder.Encode(out, *block, 0), SampleCounter(160));
  EXPECT_EQ(packets.back().bytes.size(), 80u);
  // 20000 bit/s would be 2.5 bits a sample, which is no G.726 rate. The refusal also disables the
  // encoder: it reports -1, encodes nothing and rejects even 24000 until Setup() is called again.
  EXPECT_EQ(encoder.SetBitrate(20000), -1);
  EXPECT_EQ(encoder.GetCurrentBitrate(), -1);
  EXPECT_EQ(encoder.Encode(out, *block, 0), SampleCounter(0));
  EXPECT_EQ(encoder.SetBitrate(24000), -1);
  ASSERT_TRUE(encoder.Setup(G726Format()));
  EXPECT_EQ(encoder.Encode(out, *block, 0), SampleCounter(160));

  struct Case {
    const char* what;
    AudioFormat format;
  };
  // At 3 bits a sample, 161 samples are 483 bits, which do not fill whole bytes. The other rows
  // break the frame length, rate, channel count, encoding, parameter record or codec type one at a
  // time.
  const Case refused[] = {
      {"161 samples at 24 kbit/s", G726Format(24000, 161)},
      {"an empty frame", G726Format(24000, 0)},
      {"16 kHz", G726Format(24000, 160, g726::PackingType::Left, g726::EncodingType::Linear, 16000)},
      {"stereo", G726Format(24000, 160, g726::PackingType::Left, g726::EncodingType::Linear, 8000, 2)},
      {"mu-law samples", G726Format(24000, 160, g726::PackingType::Left, g726::EncodingType::Ulaw)},
      {"no encoding", G726Format(24000, 160, g726::PackingType::Left, g726::EncodingType::Undefined)},
      {"no record", AudioFormat(AudioCodecType::G726, 8000, 1)},
      {"PCM", AudioFormat(AudioCodecType::PCM16Fixed, 8000, 1)},
  };
  for (const Case& c : refused) {
    AudioEncoderSyncG726 e;
    AudioDecoderSyncG726 d;
    EXPECT_FALSE(e.Setup(c.format)) << c.what;
    EXPECT_FALSE(d.Setup(c.format)) << c.what;
    // The block and the output are the ones that worked above, so a result of 0 here can only come
    // from the refused Setup().
    EXPECT_EQ(e.Encode(out, *block, 0), SampleCounter(0)) << c.what;
    EXPECT_EQ(e.EstimateEncodedLength(), 0u);
    EXPECT_EQ(d.GetNumSamplesPerFrame(), SampleCounter(0));
  }
  // 161 samples are refused with the parameters: an implementation without a frame stays.
  AudioEncoderSyncG726 e;
  // Callers meet two different answers: no value before any Setup(), and a count of 0 after this
  // refused one.
  EXPECT_FALSE(e.GetFrameSize().has_value());
  EXPECT_FALSE(e.Setup(G726Format(24000, 161)));
  EXPECT_EQ(e.GetFrameSize(), SampleCounter(0));
}

// Any byte string is G.726 codes: what matters is that out holds every sample the library
// writes, also when bits left from the last payload complete one more code.
TEST(G726Codec, PayloadsNeverOverrunTheOutput) {
  AudioDecoderSyncG726 decoder;
  ASSERT_TRUE(decoder.Setup(G726Format(24000, 8)));
  auto out = FloatBuffer(std::vector<float>(2, 0.5f), 1, 8000);
  // One byte holds two 3-bit codes and 2 bits more; the next byte completes a third.
  EXPECT_EQ(decoder.Decode(Payload({0x5A}), *out, 2), SampleCounter(2));
  // The 2 bits left over and 8 new ones are 10 bits, so this byte yields three codes and leaves 1
  // bit. Room reckoned from the payload alone, 8 / 3 = 2, would be one sample short.
  EXPECT_EQ(decoder.Decode(Payload({0xA5}), *out, 4), SampleCounter(3));
  EXPECT_EQ(out->GetNumPcmSamples(), SampleCounter(7));
  // Decoding began at position 2, so the two samples set beforehand must still be there.
  EXPECT_EQ(AsDoubles(*out)[1], 0.5);

  auto stereo = FloatBuffer(std::vector<float>(4), 2, 8000);
  // The decoder is mono and refuses a stereo output, leaving its length at 2 samples per channel.
  // Empty and null payloads, a negative position and a decoder without Setup() likewise give a
  // count of 0 and no failure.
  EXPECT_EQ(decoder.Decode(Payload({1, 2, 3}), *stereo, 0), SampleCounter(0));
  EXPECT_EQ(stereo->GetNumPcmSamples(), SampleCounter(2));
  EXPECT_EQ(decoder.Decode(Payload({}), *out, 0), SampleCounter(0));
  EXPECT_EQ(decoder.Decode(nullptr, *out, 0), SampleCounter(0));
  EXPECT_EQ(decoder.Decode(Payload({1, 2, 3}), *out, -1), SampleCounter(0));
  AudioDecoderSyncG726 fresh;
  EXPECT_EQ(fresh.Decode(Payload({1, 2, 3}), *out, 0), SampleCounter(0));
  EXPECT_EQ(fresh.GetNumEncodedSamples(nullptr, 3), SampleCounter(0));

  // Without packing one code takes a byte, in every figure.
  AudioEncoderSyncG726 encoder;
  // Three codes of 5 bits would be 15 bits if packed, not a whole number of bytes; unpacked they
  // are simply 3 bytes.
  ASSERT_TRUE(encoder.Setup(G726Format(40000, 3, g726::PackingType::Undefined)));
  EXPECT_EQ(encoder.EstimateEncodedLength(), 3u);
  AudioDecoderSyncG726 unpacked;
  ASSERT_TRUE(unpacked.Setup(G726Format(40000, 3, g726::PackingType::Undefined)));
  EXPECT_EQ(unpacked.GetNumEncodedSamples(nullptr, 7), SampleCounter(7));
  auto pcm = FloatBuffer({}, 1, 8000);
  // Seven bytes are two frames of 3 and one code more, and all seven are decoded: a payload need
  // not hold whole frames.
  EXPECT_EQ(unpacked.Decode(Payload(Bytes(7, 0x11)), *pcm, 0), SampleCounter(7));
}

}  // namespace
