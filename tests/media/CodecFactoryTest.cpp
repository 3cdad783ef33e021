// The codec factories, the MPEG-1 placeholders, and what every codec answers before a
// successful set-up.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CodecTestSupport.h"
#include "MediaTestEnv.h"
#include "media/codecs/AudioCodecSync.h"
#include "media/codecs/AudioCodecSyncCompressedPcm.h"
#include "media/codecs/AudioCodecSyncG726.h"
#include "media/codecs/AudioCodecSyncOpus.h"

namespace {

using namespace codectest;
using media::CreateAudioStreamDecoderSync;
using media::CreateAudioStreamEncoderSync;

// Goes through the numbers 0 to 31, not just the named types, so a value without a codec must give
// null from both factories. Where a codec is expected, a null result fails too, because
// dynamic_cast of a null pointer is null.
TEST(CodecFactory, OneCodecPerCompressedType) {
  for (std::uint32_t value = 0; value <= 31; ++value) {
    const auto type = static_cast<AudioCodecType>(value);
    const auto encoder = CreateAudioStreamEncoderSync(type);
    const auto decoder = CreateAudioStreamDecoderSync(type);
    switch (type) {
      // Both MPEG types share one encoder class and one decoder class.
      case AudioCodecType::MP2:
      case AudioCodecType::MP3:
        EXPECT_TRUE(dynamic_cast<media::AudioEncoderSyncMpeg1*>(encoder.get()));
        EXPECT_TRUE(dynamic_cast<media::AudioDecoderSyncMpeg1*>(decoder.get()));
        break;
      case AudioCodecType::OPUS:
        EXPECT_TRUE(dynamic_cast<media::AudioEncoderSyncOpus*>(encoder.get()));
        EXPECT_TRUE(dynamic_cast<media::AudioDecoderSyncOpus*>(decoder.get()));
        break;
      case AudioCodecType::CompressedPCM:
        EXPECT_TRUE(dynamic_cast<media::AudioEncoderSyncCompressedPcm*>(encoder.get()));
        EXPECT_TRUE(dynamic_cast<media::AudioDecoderSyncCompressedPcm*>(decoder.get()));
        break;
      case AudioCodecType::G726:
        EXPECT_TRUE(dynamic_cast<media::AudioEncoderSyncG726*>(encoder.get()));
        EXPECT_TRUE(dynamic_cast<media::AudioDecoderSyncG726*>(decoder.get()));
        break;
      default: EXPECT_FALSE(encoder) << value; EXPECT_FALSE(decoder) << value;
    }
  }
}

TEST(CodecFactory, MpegPlaceholdersAcceptAndProduceNothing) {
  const auto encoder = CreateAudioStreamEncoderSync(AudioCodecType::MP3);
  const auto decoder = CreateAudioStreamDecoderSync(AudioCodecType::MP2);
  // One MP3 format serves both objects, although the decoder was created for MP2: the placeholders
  // are expected to accept it.
  const AudioFormat format(AudioCodecType::MP3, 48000, 2);
  EXPECT_TRUE(encoder->Setup(format));
  EXPECT_TRUE(decoder->Setup(format));
  bool called = false;
  // Encoded data would arrive through this callback, so the flag shows that nothing was delivered,
  // which a returned count of 0 alone would not prove.
  encoder->OnEncodedData = [&called](unsigned char*, unsigned long, const SampleCounter&) { called = true; };
  auto out = std::make_shared<media::AlignedMemoryBuffer>();
  // 1152 samples per channel make one full MPEG-1 Layer II or III frame, so the empty result is
  // not due to short input.
  auto in = FloatBuffer(Tone(1152, 2, 48000, 1000, 0.5), 2, 48000);
  EXPECT_TRUE(encoder->Preprocess(out, *in, 0));
  EXPECT_EQ(encoder->Encode(out, *in, 0), SampleCounter(0));
  EXPECT_FALSE(called);
  EXPECT_FALSE(encoder->GetFrameSize().has_value());
  EXPECT_FALSE(encoder->GetLookAhead().has_value());
  EXPECT_EQ(encoder->SetBitrate(128000), -1);
  EXPECT_EQ(encoder->GetCurrentBitrate(), -1);
  EXPECT_EQ(encoder->EstimateEncodedLength(), 0u);
  EXPECT_EQ(encoder->GetSupportedSampleFormatList(), nullptr);
  EXPECT_EQ(decoder->Decode(Payload({1, 2, 3}), *in, 0), SampleCounter(0));
  // The null pointer comes with a length of 3: the placeholder has to answer without reading the
  // bytes.
  EXPECT_EQ(decoder->GetNumEncodedSamples(nullptr, 3), SampleCounter(0));
  EXPECT_EQ(decoder->GetNumEncodedChannels(nullptr, 3), 0u);
  EXPECT_EQ(decoder->GetNumSamplesPerFrame(), SampleCounter(0));
  // Dereferencing first calls the codec's own conversion to an interface pointer, which must lead
  // back to the same object.
  EXPECT_EQ(static_cast<media::IAudioStreamEncoderSync*>(*encoder), encoder.get());
  EXPECT_EQ(static_cast<media::IAudioStreamDecoderSync*>(*decoder), decoder.get());
}

// Codecs never set up refuse to work and answer 0, -1 or an empty optional.
TEST(CodecFactory, CodecsBeforeSetup) {
  auto in = FloatBuffer(Tone(960, 1, 8000, 1000, 0.5), 1, 8000);
  auto out = std::make_shared<media::AlignedMemoryBuffer>();
  // Gives the output some room beforehand, so that a refusal comes from the missing set-up and not
  // from a lack of space.
  out->SetMemorySize(4096, false);
  for (const AudioCodecType type : {AudioCodecType::OPUS, AudioCodecType::CompressedPCM, AudioCodecType::G726}) {
    SCOPED_TRACE(static_cast<int>(type));
    const auto encoder = CreateAudioStreamEncoderSync(type);
    const auto decoder = CreateAudioStreamDecoderSync(type);
    EXPECT_FALSE(encoder->Preprocess(out, *in, 0));
    EXPECT_EQ(encoder->Encode(out, *in, 0), SampleCounter(0));
    // value_or(0) lets a codec answer with either an empty optional or a zero frame size.
    EXPECT_EQ(encoder->GetFrameSize().value_or(0), SampleCounter(0));
    EXPECT_EQ(encoder->GetCurrentBitrate(), -1);
    EXPECT_EQ(encoder->EstimateEncodedLength(), 0u);
    // These four calls have no result to check. They pass by returning normally on an encoder that
    // has no state yet.
    encoder->ResetEncoderState();
    encoder->ClearProcessingState();
    encoder->Cleanup();
    encoder->Reset();
    // For the compressed-PCM decoder this is a well-formed silent packet: kind and type 0x07, one
    // channel, 0x0010 = 16 frames. Its refusal therefore comes from the missing set-up and not
    // from bad bytes.
    const std::vector<unsigned char> bytes = {0x07, 0x01, 0x00, 0x10};
    EXPECT_EQ(decoder->GetNumSamplesPerFrame(), SampleCounter(0));
    EXPECT_EQ(decoder->Decode(Payload(bytes), *in, 0), SampleCounter(0));
    // Before set-up the output keeps its 960 frames. A decoder that is set up would instead cut
    // the output at the offset when it meets a bad packet.
    EXPECT_EQ(in->GetNumPcmSamples(), SampleCounter(960));
    decoder->Reset();
    decoder->ClearProcessingState();
    ASSERT_NE(encoder->GetSupportedSampleFormatList(), nullptr);
    // The list is available without a set-up, and its first entry is expected to be float.
    EXPECT_EQ(encoder->GetSupportedSampleFormatList()[0], AudioCodecType::PCM32Float);
  }
}

}  // namespace
