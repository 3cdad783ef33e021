// Four-times upsampler of one channel through the 48-tap interpolation filter of ITU-R BS.1770-4
// Annex 2 (the true-peak filter), run as four 12-tap phases. The Bez3f resampler engine
// interpolates in the signal it produces.
#pragma once

#include <array>
#include <cstdint>

namespace dsp {

// Phase 0 first, then phases 1, 2 and 3, twelve taps each, in the standard's order.
extern const double BS1770_Annex2_OversamplingLPF[48];

class ResamplerX4 {
 public:
  ResamplerX4() { Reset(); }
  virtual ~ResamplerX4() = default;
  ResamplerX4(const ResamplerX4&) = default;
  ResamplerX4& operator=(const ResamplerX4&) = default;

  void Reset();
  // One input sample in, its four oversampled values (each rounded to float) out[0 .. 3].
  void DoOneSampleStep(double* out, double x);
  // in[i] gives out[4i .. 4i+3].
  void Process(const double* in, double* out, unsigned long count);

 private:
  std::array<double, 16> m_line{};  // the last 16 inputs, a ring
  std::int32_t m_write = 0;         // the slot of the next input
};

}  // namespace dsp
