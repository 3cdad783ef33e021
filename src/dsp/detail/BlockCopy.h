// Copies between blocks described by their channel and frame strides; the layout families
// are thin shapes over these. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "dsp/detail/Kernels.h"
#include "dsp/detail/LayoutKernels.h"

namespace dsp::detail {

// Where channel c, frame f lies: c * channelStride + f * frameStride.
struct Geometry {
  std::uint64_t channelStride;
  std::uint64_t frameStride;
};

constexpr Geometry Planar(std::uint64_t runLength) { return Geometry{runLength, 1}; }
constexpr Geometry Interleaved(std::uint64_t channels) { return Geometry{1, channels}; }
constexpr Geometry LayoutOf(bool planar, std::uint64_t runLength, std::uint64_t channels) {
  return planar ? Planar(runLength) : Interleaved(channels);
}

// Samples per step of the interleave and deinterleave: their converted samples fit a stack block.
constexpr std::size_t kLayoutChunk = 2048;

// Packed interleaved rows of `channels` samples into runs runStride apart: the rows are
// converted contiguously a chunk at a time, then moved into the runs.
template <SampleType D, SampleType S>
void Deinterleave(D* runs, std::uint64_t runStride, const S* rows, std::uint64_t frames, std::uint64_t channels) {
  const std::uint64_t step = kLayoutChunk / channels;
  if constexpr (std::is_same_v<D, S>) {
    SplitRows(runs, runStride, rows, channels, frames);
  } else {
    D block[kLayoutChunk];
    for (std::uint64_t f = 0; f < frames; f += step) {
      const std::uint64_t m = frames - f < step ? frames - f : step;
      ConvertRun(block, rows + f * channels, m * channels);
      SplitRows(runs + f, runStride, block, channels, m);
    }
  }
}

// Runs runStride apart into packed interleaved rows: each run's chunk is converted, then the
// chunks are merged into rows.
template <SampleType D, SampleType S>
void Interleave(D* rows, const S* runs, std::uint64_t runStride, std::uint64_t frames, std::uint64_t channels) {
  const std::uint64_t step = kLayoutChunk / channels;
  if constexpr (std::is_same_v<D, S>) {
    MergeRuns(rows, runs, runStride, channels, frames);
  } else {
    D block[kLayoutChunk];
    for (std::uint64_t f = 0; f < frames; f += step) {
      const std::uint64_t m = frames - f < step ? frames - f : step;
      for (std::uint64_t c = 0; c < channels; ++c) ConvertRun(block + c * m, runs + c * runStride + f, m);
      MergeRuns(rows + f * channels, block, m, channels, m);
    }
  }
}

// Channel c of the source into channel c of the destination, c < channels, frames each.
template <SampleType D, SampleType S>
void CopyChannels(D* dst, Geometry dg, const S* src, Geometry sg, std::uint64_t frames, std::uint64_t channels) {
  // Whole interleaved rows on one side and runs on the other: the chunked paths.
  if (channels > 1 && channels <= kLayoutChunk / 16) {
    if (dg.frameStride == 1 && sg.channelStride == 1 && sg.frameStride == channels) {
      Deinterleave(dst, dg.channelStride, src, frames, channels);
      return;
    }
    if (sg.frameStride == 1 && dg.channelStride == 1 && dg.frameStride == channels) {
      Interleave(dst, src, sg.channelStride, frames, channels);
      return;
    }
  }
  for (std::uint64_t c = 0; c < channels; ++c) {
    ConvertStrided(dst + c * dg.channelStride, dg.frameStride, src + c * sg.channelStride, sg.frameStride, frames);
  }
}

// Channels first .. last-1 of the destination get silence for `frames` frames.
template <SampleType D>
void SilenceChannels(D* dst, Geometry dg, std::uint64_t first, std::uint64_t last, std::uint64_t frames) {
  for (std::uint64_t c = first; c < last; ++c) FillSilenceStrided(dst + c * dg.channelStride, dg.frameStride, frames);
}

}  // namespace dsp::detail
