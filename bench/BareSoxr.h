// The bare libsoxr peer of the benchmarks: a resampler set up as the direct libsoxr adapter
// sets itself up for the stretch buffers (interleaved float, variable rate up to 1.1, quick
// recipe, one thread), at ratio 1; null when libsoxr refuses.
#pragma once

#include <soxr.h>

namespace bench {

inline soxr_t CreateBareVariableSoxr(unsigned channels) {
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t q = soxr_quality_spec(0, SOXR_VR);
  const soxr_runtime_spec_t rt = soxr_runtime_spec(1);
  soxr_t s = soxr_create(1.1, 1.0, channels, nullptr, &io, &q, &rt);
  if (s != nullptr) soxr_set_io_ratio(s, 1.0, 0);
  return s;
}

}  // namespace bench
