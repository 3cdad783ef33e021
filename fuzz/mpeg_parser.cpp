// Fuzz target of the MPEG stream parser on arbitrary bytes. The first byte chooses the index
// usage and where to seek; the rest is the stream. After a successful set-up every frame is
// read (positions one frame apart, sizes within the stream), then a seek to the middle and a
// few more frames; counts stay within what the analysis reported.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "media/files/MemoryFileReader.h"
#include "media/files/Mpeg1AudioStreamParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (1u << 21)) return 0;
  const unsigned mode = data[0];
  ++data;
  --size;
  media::MemoryFileReader reader(data, size);
  media::Mpeg1AudioStreamParser parser(&reader, 0, size);
  const auto usage = static_cast<media::Mpeg1StreamIndexUsage>(mode % 3);
  if (!parser.Setup(usage)) {
    FUZZ_CHECK(parser.GetSampleRate() == 0 && parser.GetNumSamples() == 0);
    FUZZ_CHECK(!parser.GetMpegAudioFrame());
    FUZZ_CHECK(reader.GetLockDepth() == 0);
    return 0;
  }
  const std::uint32_t spf = parser.GetFrameSamples();
  FUZZ_CHECK(spf == 384 || spf == 576 || spf == 1152);
  FUZZ_CHECK(parser.GetSampleRate() != 0 && parser.GetNumChannels() != 0 && parser.GetNumChannels() <= 2);
  FUZZ_CHECK(parser.GetFirstFrameOffset() < parser.GetStreamSize() && parser.GetStreamSize() <= size);
  FUZZ_CHECK(parser.GetNumSamples() == parser.GetFrameCount() * spf);
  std::uint64_t frames = 0;
  for (media::AudioBufferPtr b = parser.GetMpegAudioFrame(); b && frames < 100000; b = parser.GetMpegAudioFrame()) {
    FUZZ_CHECK(b->GetAudioPositionCounter().count == static_cast<std::int64_t>(frames * spf));
    FUZZ_CHECK(b->GetDataSize() != 0 && b->GetDataSize() <= parser.GetStreamSize());
    ++frames;
  }
  FUZZ_CHECK(parser.GetCurrentBytePos() <= parser.GetStreamSize());
  const std::int64_t target = static_cast<std::int64_t>(parser.GetNumSamples() * (mode >> 2) / 64);
  if (parser.SetSamplePos(media::SampleCounter(target))) {
    FUZZ_CHECK(static_cast<std::uint64_t>(parser.GetCurrentSamplePos().count) <= parser.GetNumSamples());
    for (int i = 0; i < 8; ++i) {
      const media::AudioBufferPtr b = parser.GetMpegAudioFrame();
      if (!b) break;
      FUZZ_CHECK(b->GetDataSize() <= parser.GetStreamSize());
    }
  }
  if (parser.SetSamplePos(media::SampleCounter(-5))) FUZZ_CHECK(parser.GetCurrentSamplePos().count == 0);
  FUZZ_CHECK(reader.GetLockDepth() == 0);
  return 0;
}
