// Copies between blocks described by their channel and frame strides; the layout families
// are thin shapes over these. Internal to the library.
#pragma once

#include "dsp/detail/Kernels.h"

#include <cstdint>

namespace dsp::detail {

// Where channel c, frame f lies: c * channelStride + f * frameStride.
struct Geometry {
  std::uint64_t channelStride;
  std::uint64_t frameStride;
};

constexpr Geometry Planar(std::uint64_t runLength) { return Geometry{runLength, 1}; }
constexpr Geometry Interleaved(std::uint64_t channels) { return Geometry{1, channels}; }

// Channel c of the source into channel c of the destination, c < channels, frames each.
template <SampleType D, SampleType S>
void CopyChannels(D* dst, Geometry dg, const S* src, Geometry sg, std::uint64_t frames,
                  std::uint64_t channels) {
  for (std::uint64_t c = 0; c < channels; ++c) {
    ConvertStrided(dst + c * dg.channelStride, dg.frameStride, src + c * sg.channelStride,
                   sg.frameStride, frames);
  }
}

// Channels first .. last-1 of the destination get silence for `frames` frames.
template <SampleType D>
void SilenceChannels(D* dst, Geometry dg, std::uint64_t first, std::uint64_t last,
                     std::uint64_t frames) {
  for (std::uint64_t c = first; c < last; ++c) FillSilenceStrided(dst + c * dg.channelStride, dg.frameStride, frames);
}

}  // namespace dsp::detail
