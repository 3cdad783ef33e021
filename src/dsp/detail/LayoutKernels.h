// Same-type moves between interleaved rows and per-channel runs, the second half of every
// interleave and deinterleave (the conversion runs first, contiguously). Pure moves, so the
// vector paths give the same bytes. Internal to the library.
#pragma once

#include <cstddef>

#include "dsp/SampleTypes.h"

namespace dsp::detail {

// runs[c * runStride + f] = rows[f * channels + c] for c < channels, f < frames.
template <SampleType T>
void SplitRows(T* runs, std::size_t runStride, const T* rows, std::size_t channels, std::size_t frames);

// rows[f * channels + c] = runs[c * runStride + f].
template <SampleType T>
void MergeRuns(T* rows, const T* runs, std::size_t runStride, std::size_t channels, std::size_t frames);

}  // namespace dsp::detail
