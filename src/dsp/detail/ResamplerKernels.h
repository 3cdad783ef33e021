// Vector loops of the direct resamplers' block path. Internal to the library.
#pragma once

#include <cstddef>

namespace dsp::detail {

// One channel of a Bez6 block when the processor has AVX2: out[k * stride] for the output frames
// k < outputs, each over the window ext + pushesBefore[k] at positions[k] (or its pass-through
// sample where passes[k]); the same operations per frame as Bez6Rule, in four double lanes.
// False, with nothing written, without AVX2.
bool Bez6BlockAvx2(const float* ext, unsigned pushes, const unsigned* pushesBefore, const double* positions,
                   const bool* passes, unsigned outputs, float* out, std::size_t stride);

}  // namespace dsp::detail
