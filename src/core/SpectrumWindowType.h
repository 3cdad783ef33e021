// The analysis windows of the spectrum and quality analysers. Shared by the analysers (dsp) and by
// the quality-meter settings that the REST records carry, so it sits below both.
#pragma once

#include <cstdint>

namespace dsp::spectrum {

enum class WindowType : std::uint32_t {
  NotUsed = 0,  // the flat-top window, as FlatTop
  Dirichlet = 1,
  Lanczos = 2,
  Hanning = 3,
  Hamming = 4,
  Blackman = 5,
  Nuttall = 6,
  BlackmanNuttall = 7,
  BlackmanHarris = 8,
  FlatTop = 9,  // and every value above
};

}  // namespace dsp::spectrum
