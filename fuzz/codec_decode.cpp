// Fuzz target of the synchronous decoders on packets from a peer. The first byte chooses the
// decoder set-up (Opus plain, multistream, compressed PCM of each sample type and several
// channel counts, G.726 at every rate and packing), the second the output buffer (sample type,
// layout, channel count, offset); the rest is a sequence of packets, each a length byte and that
// many bytes (length 0: a lost packet). Every packet is measured and decoded; the result must be
// -1 or a count the output then holds exactly, and never more than the decoder's limit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "media/AudioBuffer.h"
#include "media/codecs/AudioCodecSync.h"
#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "mediatypes/G726AudioCodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"

namespace {

using media::AudioCodecType;
using media::AudioFormat;
using media::SampleCounter;

struct Decoder {
  AudioFormat format;
  std::int64_t mostSamples;  // what one packet may decode to
};

AudioFormat Opus(std::uint32_t rate, std::uint32_t channels, opus::FrameSize frame) {
  auto p = std::make_shared<media::OpusAudioCodecParameters>();
  p->frameSize = frame;
  return AudioFormat(AudioCodecType::OPUS, rate, channels, p);
}

AudioFormat Cpcm(std::uint32_t rate, std::uint32_t channels, AudioCodecType type) {
  auto p = std::make_shared<media::CompressedPcmAudioCodecParameters>();
  p->pcmCodecType = type;
  p->frameLengthMs = 10;
  return AudioFormat(AudioCodecType::CompressedPCM, rate, channels, p);
}

AudioFormat G726(unsigned bitrate, g726::PackingType packing) {
  auto p = std::make_shared<media::G726AudioCodecParameters>();
  p->SetBitrate(bitrate);
  p->SetPacking(packing);
  p->SetFrameSizeSamples(160);
  return AudioFormat(AudioCodecType::G726, 8000, 1, p);
}

std::vector<Decoder> Decoders() {
  return {
      {Opus(48000, 1, opus::FrameSize::Ms10), 5760},       {Opus(48000, 2, opus::FrameSize::Ms20), 5760},
      {Opus(16000, 2, opus::FrameSize::Ms2_5), 1920},      {Opus(48000, 6, opus::FrameSize::Ms10), 5760},
      {Cpcm(48000, 1, AudioCodecType::PCM16Fixed), 65535}, {Cpcm(48000, 2, AudioCodecType::PCM24Fixed), 65535},
      {Cpcm(16000, 9, AudioCodecType::PCM32Float), 65535}, {Cpcm(48000, 255, AudioCodecType::PCM32Fixed), 65535},
      {G726(16000, g726::PackingType::Left), 256 * 4 + 1}, {G726(24000, g726::PackingType::Right), 256 * 3 + 1},
      {G726(32000, g726::PackingType::Undefined), 256},    {G726(40000, g726::PackingType::Left), 256 * 2 + 1},
  };
}

const AudioCodecType kOutputs[] = {AudioCodecType::PCM32Float, AudioCodecType::PCM16Fixed,  AudioCodecType::PCM24Fixed,
                                   AudioCodecType::PCM8FixedU, AudioCodecType::PCM16FixedP, AudioCodecType::PCM64Float};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const std::vector<Decoder> decoders = Decoders();
  const Decoder& chosen = decoders[data[0] % decoders.size()];
  const auto decoder = media::CreateAudioStreamDecoderSync(chosen.format.GetCodecType());
  FUZZ_CHECK(decoder && decoder->Setup(chosen.format));

  // The output: a type, sometimes a channel more than the stream, 0 to 3 frames before the
  // offset.
  const std::uint8_t shape = data[1];
  const AudioCodecType type = kOutputs[shape % std::size(kOutputs)];
  const std::uint32_t channels = chosen.format.GetNumberOfChannels() + ((shape >> 3) & 1);
  const std::int64_t offset = (shape >> 4) & 3;
  auto out = media::AudioBuffer::Allocate(AudioFormat(type, chosen.format.GetSampleFrequency(), channels),
                                          SampleCounter(offset));
  FUZZ_CHECK(out);

  for (std::size_t at = 2; at < size;) {
    const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
    const std::uint8_t* bytes = data + at + 1;
    at += 1 + length;
    const SampleCounter samples = decoder->GetNumEncodedSamples(bytes, length);
    (void)decoder->GetNumEncodedChannels(length != 0 ? bytes : nullptr, length);
    FUZZ_CHECK(samples.Get() >= 0 && samples.Get() <= chosen.mostSamples);

    auto payload = std::make_shared<media::AlignedMemoryBuffer>();
    if (length != 0) payload->PutDataToBuffer(0, bytes, length);
    const SampleCounter decoded = decoder->Decode(payload, *out, offset);
    FUZZ_CHECK(decoded.Get() >= -1 && decoded.Get() <= chosen.mostSamples);
    const std::int64_t held = out->GetNumPcmSamples().Get();
    FUZZ_CHECK(decoded.Get() <= 0 || held >= offset + decoded.Get());
    FUZZ_CHECK(chosen.format.GetCodecType() == AudioCodecType::G726 || decoded.Get() == 0 ||
               held == offset + std::max<std::int64_t>(decoded.Get(), 0));
    out->SetPcmSampleSize(offset, false);
  }
  return 0;
}
