/*
 * Computes the signal between two neighbouring samples for several interpolators. The Bezier ones
 * over raw samples derive their control points on the first Value after m_valid is cleared and
 * reuse them for further positions; Lg6 prepares its weights once in the constructor, and Bez3f
 * reads a ring of oversampled values.
 */
#include "dsp/AudioResamplerEngines.h"

namespace dsp {

using engine_math::Cubic;
using engine_math::K;
using engine_math::Quadratic;

float AudioResamplerEngineBez2::Value(double p) {
  if (!m_valid) {
    // Control points wholly in single precision, then widened.
    m_p1 = static_cast<double>((m_x[2] - m_x[0]) * 0.125f + m_x[1]);
    m_p2 = static_cast<double>((m_x[1] - m_x[3]) * 0.125f + m_x[2]);
    // The midpoint of p1 and p2 joins the two halves with a common tangent. Samples 0, 1, 2, 3
    // give p1 = 1.25, p2 = 1.75 and a joint at 1.5.
    m_m = (m_p2 - m_p1) * 0.5 + m_p1;
    m_valid = true;
  }
  if (p <= 0.5) return static_cast<float>(Quadratic(m_x[1], m_p1, m_m, p + p));
  const double t = (p - 0.5) + (p - 0.5);
  return static_cast<float>(Quadratic(m_m, m_p2, m_x[2], t));
}

float AudioResamplerEngineBez3::Value(double p) {
  if (!m_valid) {
    m_p1 = m_x[1] + static_cast<double>(m_x[2] - m_x[0]) * K;
    m_p2 = m_x[2] + static_cast<double>(m_x[1] - m_x[3]) * K;
    m_valid = true;
  }
  return static_cast<float>(Cubic(m_x[1], m_p1, m_p2, m_x[2], p));
}

float AudioResamplerEngineBez6::Value(double p) {
  if (!m_valid) {
    const double d1 = m_x[2] - m_x[0];
    const double d2 = m_x[3] - m_x[1];
    const double d3 = m_x[4] - m_x[2];
    const double d4 = m_x[5] - m_x[3];
    // Sharpens the central difference by how far it departs from its neighbours: d1 = 2, d2 = 4,
    // d3 = 2 gives 5.8. Evenly changing differences cancel the correction.
    const double t2 = ((d2 - d1) + (d2 - d3)) * 0.45 + d2;
    const double t3 = ((d3 - d4) + (d3 - d2)) * 0.45 + d3;
    m_p1 = t2 * K + m_x[2];
    m_p2 = m_x[3] - t3 * K;
    m_valid = true;
  }
  return static_cast<float>(Cubic(m_x[2], m_p1, m_p2, m_x[3], p));
}

AudioResamplerEngineLg6::AudioResamplerEngineLg6() {
  for (unsigned k = 0; k < 6; ++k) m_t[k] = static_cast<double>(k) - 2.0;
  for (unsigned k = 0; k < 6; ++k) {
    for (unsigned j = 0; j < 6; ++j) m_w[k][j] = (j == k) ? 0.0 : 1.0 / (m_t[k] - m_t[j]);
  }
}

float AudioResamplerEngineLg6::Value(double p) const {
  double sum = 0.0;
  for (unsigned k = 0; k < 6; ++k) {
    double term = m_x[k];
    for (unsigned j = 0; j < 6; ++j) {
      // At p = 0 the factor for node 2 is zero in every other term, leaving x[2] up to rounding.
      if (j != k) term *= (p - m_t[j]) * m_w[k][j];
    }
    sum += term;
  }
  return static_cast<float>(sum);
}

float AudioResamplerEngineBez3f::Value(double p) const {
  unsigned q = 0;
  double t = 4.0 * p;
  if (p >= 0.75) {
    q = 3;
    t = 4.0 * (p - 0.75);
  } else if (p >= 0.5) {
    q = 2;
    t = 4.0 * (p - 0.5);
  } else if (p >= 0.25) {
    q = 1;
    t = 4.0 * (p - 0.25);
  }
  // With m_index 0 the subtraction wraps, and the mask still yields slot 15. For p = 0.6, q is 2
  // and t is 0.4, so slots 6 to 9 are read.
  const unsigned n = m_index - 1;  // the newest value, modulo 16 below
  const double a = m_s[(n - 11 + q) & 15u];
  const double b = m_s[(n - 10 + q) & 15u];
  const double c = m_s[(n - 9 + q) & 15u];
  const double d = m_s[(n - 8 + q) & 15u];
  return static_cast<float>(Cubic(b, b + (c - a) * K, c + (b - d) * K, c, t));
}

}  // namespace dsp
