// Fuzz target of the MPEG decoder on arbitrary bytes. The first byte chooses the output (sample
// type, the two-channel form, the capacity) and the block size the bytes are handed in; the rest
// is the stream. It is decoded to the end, skipped frame by frame, and searched with
// DetectFrame: results stay within their codes, counts within the capacity, offsets within the
// block.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "media/codecs/Mpeg.h"

namespace {

template <class T>
void DecodeAll(MPEG::Decoder& d, const std::uint8_t* data, std::size_t size, unsigned capacity, unsigned block,
               bool stereo) {
  std::vector<T> out(std::size_t{capacity} * (stereo ? 2 : 1));
  std::size_t at = 0;
  for (int guard = 0; guard < 100000; ++guard) {
    const unsigned n = static_cast<unsigned>(std::min<std::size_t>(block, size - at));
    unsigned written = 0, clipped = 0;
    unsigned r;
    if constexpr (std::is_integral_v<T>)
      r = stereo ? d.Decode2(data + at, n, out.data(), capacity, written, clipped)
                 : d.Decode(data + at, n, out.data(), capacity, written, clipped);
    else
      r = stereo ? d.Decode2(data + at, n, out.data(), capacity, written)
                 : d.Decode(data + at, n, out.data(), capacity, written);
    at += n;
    FUZZ_CHECK(r <= MPEG::kDone);
    FUZZ_CHECK(written <= capacity);
    FUZZ_CHECK(clipped <= written * (stereo ? 2 : 1));
    if (r == MPEG::kFailure) return;
    if (r != MPEG::kDone && at >= size) return;
    if (written == 0 && r == MPEG::kDone && at >= size) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const unsigned mode = data[0];
  ++data;
  --size;
  const unsigned capacities[] = {2, 7, 1152, 4608};
  const unsigned blocks[] = {1, 97, 4096, 1u << 20};
  const unsigned capacity = capacities[(mode >> 3) & 3];
  const unsigned block = blocks[(mode >> 5) & 3];
  const bool stereo = (mode & 4) != 0;
  std::unique_ptr<MPEG::Decoder> d(MPEG::Decoder::Create());
  switch (mode & 3) {
    case 0: DecodeAll<short>(*d, data, size, capacity, block, stereo); break;
    case 1: DecodeAll<std::int32_t>(*d, data, size, capacity, block, stereo); break;
    case 2: DecodeAll<float>(*d, data, size, capacity, block, stereo); break;
    default: DecodeAll<double>(*d, data, size, capacity, block, stereo); break;
  }
  (void)d->AudioPrecedesFrames();

  d->ResetDecoder(false);
  unsigned r = d->SkipFrame(data, static_cast<unsigned>(size));
  for (int guard = 0;
       guard < 100000 && (r == MPEG::kDone || r == MPEG::kFirstHeader || r == MPEG::kVbrTagFrame || r == MPEG::kBroken);
       ++guard) {
    const MPEG::StreamInfo& i = *d->GetInfo();
    FUZZ_CHECK(i.frameOffset >= 0 && static_cast<std::uint64_t>(i.frameOffset) <= size);
    FUZZ_CHECK(i.layer <= 3 && i.numChannels <= 2);
    r = d->SkipFrame(nullptr, 0);
  }
  FUZZ_CHECK(r <= MPEG::kFirstHeader);

  unsigned offset = 0;
  r = d->DetectFrame(data, static_cast<unsigned>(size), offset, 1 + (mode & 3));
  FUZZ_CHECK(r == MPEG::kFailure || r == MPEG::kNeedMore || r == MPEG::kDone);
  if (r == MPEG::kDone) FUZZ_CHECK(offset < size);
  return 0;
}
