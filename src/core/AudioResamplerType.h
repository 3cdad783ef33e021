// Which resampler absorbs the drift between two sample clocks. Shared by the resamplers (dsp),
// the stream and RTP parameter records and the REST records, so it sits below all of them.
#pragma once

#include <cstdint>

namespace dsp {

enum class AudioResamplerType : std::int32_t {
  None = -1,
  Lin = 0,
  Bez2 = 1,
  Bez3 = 2,
  Chb44 = 3,
  Bez3f = 4,
  Bez6 = 5,
  Lg6 = 6,
  Soxr = 7,
};

}  // namespace dsp
