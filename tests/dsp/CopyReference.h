// The frame-copy rule written out plainly, for comparing every copy family with it: n is the
// smallest of numFrames and what both sides hold from their offsets; common channels are
// converted, further destination channels get silence, further source channels are not read.
#pragma once

#include <algorithm>
#include <cstdint>

#include "DspTestSupport.h"

namespace dsptest {

struct Side {
  bool planar;
  std::uint64_t offset;
  std::uint64_t frames;  // capacity; for planar sides also the run length
  std::uint32_t channels;

  std::uint64_t Index(std::uint64_t c, std::uint64_t f) const { return planar ? c * frames + f : f * channels + c; }
  std::uint64_t Extent() const { return frames * channels; }
};

template <SampleType D, SampleType S>
std::uint64_t ReferenceCopy(D* dst, const Side& d, const S* src, const Side& s, std::uint64_t numFrames) {
  if (d.channels == 0 || s.channels == 0 || d.offset >= d.frames || s.offset >= s.frames) return 0;
  const std::uint64_t n = std::min({numFrames, d.frames - d.offset, s.frames - s.offset});
  for (std::uint64_t f = 0; f < n; ++f) {
    for (std::uint64_t c = 0; c < d.channels; ++c) {
      dst[d.Index(c, d.offset + f)] =
          c < s.channels ? dsp::ConvertSample<D, S>(src[s.Index(c, s.offset + f)]) : dsp::Silence<D>();
    }
  }
  return n;
}

}  // namespace dsptest
