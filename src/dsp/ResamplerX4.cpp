/*
 * Produces four output values per input by running one shared history of inputs through four sets
 * of twelve coefficients. The history carries over between calls, so a stream may be split at any
 * point; Reset starts a new one.
 */
#include "dsp/ResamplerX4.h"

namespace dsp {

// Phases 3 and 2 are phases 0 and 1 with their taps reversed.
const double BS1770_Annex2_OversamplingLPF[48] = {
    // phase 0
    0.0017089843750,
    0.0109863281250,
    -0.0196533203125,
    0.0332031250000,
    -0.0594482421875,
    0.1373291015625,
    0.9721679687500,
    -0.1022949218750,
    0.0476074218750,
    -0.0266113281250,
    0.0148925781250,
    -0.0083007812500,
    // phase 1
    -0.0291748046875,
    0.0292968750000,
    -0.0517578125000,
    0.0891113281250,
    -0.1665039062500,
    0.4650878906250,
    0.7797851562500,
    -0.2003173828125,
    0.1015625000000,
    -0.0582275390625,
    0.0330810546875,
    -0.0189208984375,
    // phase 2
    -0.0189208984375,
    0.0330810546875,
    -0.0582275390625,
    0.1015625000000,
    -0.2003173828125,
    0.7797851562500,
    0.4650878906250,
    -0.1665039062500,
    0.0891113281250,
    -0.0517578125000,
    0.0292968750000,
    -0.0291748046875,
    // phase 3
    -0.0083007812500,
    0.0148925781250,
    -0.0266113281250,
    0.0476074218750,
    -0.1022949218750,
    0.9721679687500,
    0.1373291015625,
    -0.0594482421875,
    0.0332031250000,
    -0.0196533203125,
    0.0109863281250,
    0.0017089843750,
};

void ResamplerX4::Reset() {
  m_line.fill(0.0);
  m_write = 0;
}

void ResamplerX4::DoOneSampleStep(double* out, double x) {
  const auto w = static_cast<unsigned>(m_write);
  m_line[w] = x;
  for (unsigned p = 0; p < 4; ++p) {
    const double* h = BS1770_Annex2_OversamplingLPF + 12 * p;
    double y = 0.0;
    // h[0] meets the newest input. The unsigned difference wraps and the mask brings it back into
    // the ring: with w = 2 and k = 5, the slot is 13.
    for (unsigned k = 0; k < 12; ++k) y += h[k] * m_line[(w - k) & 15u];
    out[p] = static_cast<double>(static_cast<float>(y));
  }
  m_write = static_cast<std::int32_t>((w + 1) & 15u);
}

// Input and output must not overlap: four values are written for each one read.
void ResamplerX4::Process(const double* in, double* out, unsigned long count) {
  for (unsigned long i = 0; i < count; ++i) DoOneSampleStep(out + 4 * i, in[i]);
}

}  // namespace dsp
