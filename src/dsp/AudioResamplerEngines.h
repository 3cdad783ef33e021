// The interpolation engines of the direct resamplers: each holds the recent input of one channel
// and gives the signal's value at a fractional position p in [0, 1) between its two central
// samples (p = 0 the earlier one). The resampler template keeps one engine per channel.
//
// Every engine offers Reset, Push (the newest sample enters, cached coefficients are dropped),
// Value(p) and Pos0 (the sample the locked pass-through outputs after each push), and the
// constants kH (bulk history frames), kD (first pending bulk frame), kP0 (initial position) and
// kBulkDisabled (the engine must see every sample).
//
// All but Bez3f are window engines: their value depends only on the last kH + 1 samples, through
// coefficients computed once per window (Prepare) and an evaluation at p (Eval). The resampler
// uses that to run a whole block of one channel over a contiguous copy of its samples.
#pragma once

#include "dsp/LsqApproximator.h"
#include "dsp/ResamplerX4.h"

#include <array>
#include <cstddef>

namespace dsp {

namespace engine_math {

// 1/6 rounded to float, used as a double.
inline constexpr double K = static_cast<double>(1.0f / 6.0f);

inline double Lerp(double a, double b, double t) { return (b - a) * t + a; }

inline double Quadratic(double a, double b, double c, double t) { return Lerp(Lerp(a, b, t), Lerp(b, c, t), t); }

// De Casteljau evaluation of the cubic Bezier a, b, c, e.
inline double Cubic(double a, double b, double c, double e, double t) {
  const double ab = Lerp(a, b, t);
  const double bc = Lerp(b, c, t);
  const double ce = Lerp(c, e, t);
  return Lerp(Lerp(ab, bc, t), Lerp(bc, ce, t), t);
}

}  // namespace engine_math

// An engine over the window x[0] (oldest) .. x[kWindow-1] (newest). Rule supplies the constants,
// Coeffs, Prepare(x) and Eval(x, coeffs, p).
template <class Rule>
class WindowEngine {
 public:
  static constexpr unsigned long kH = Rule::kWindow - 1, kD = Rule::kD;
  static constexpr double kP0 = static_cast<double>(kH - kD + 1);
  static constexpr bool kBulkDisabled = false;
  static constexpr unsigned kWindow = Rule::kWindow;
  using Coeffs = typename Rule::Coeffs;
  using RuleType = Rule;

  void Reset() {
    m_x.fill(0.0f);
    m_valid = false;
  }
  void Push(float v) {
    for (unsigned i = 0; i + 1 < kWindow; ++i) m_x[i] = m_x[i + 1];
    m_x[kWindow - 1] = v;
    m_valid = false;
  }
  // Coefficients at most once per pushed sample, reused until the next push.
  float Value(double p) {
    if (!m_valid) {
      m_coeffs = Rule::Prepare(m_x.data());
      m_valid = true;
    }
    return Rule::Eval(m_x.data(), m_coeffs, p);
  }
  float Pos0() const { return m_x[kD]; }

  const std::array<float, Rule::kWindow>& Window() const { return m_x; }
  // The window after pushes made elsewhere (the resampler's block path).
  void SetWindow(const float* x) {
    for (unsigned i = 0; i < kWindow; ++i) m_x[i] = x[i];
    m_valid = false;
  }

 private:
  std::array<float, Rule::kWindow> m_x{};
  bool m_valid = false;
  Coeffs m_coeffs{};
};

// Linear between x0 and x1.
struct LinRule {
  static constexpr unsigned kWindow = 2, kD = 0;
  struct Coeffs {};
  static Coeffs Prepare(const float*) { return {}; }
  static float Eval(const float* x, const Coeffs&, double p) {
    return static_cast<float>(static_cast<double>(x[1] - x[0]) * p + x[0]);
  }
};

// Two quadratic halves over x1 .. x2 with central-difference slopes.
struct Bez2Rule {
  static constexpr unsigned kWindow = 4, kD = 1;
  struct Coeffs {
    double p1, p2, m;
  };
  static Coeffs Prepare(const float* x) {
    // Control points wholly in single precision, then widened.
    const double p1 = static_cast<double>((x[2] - x[0]) * 0.125f + x[1]);
    const double p2 = static_cast<double>((x[1] - x[3]) * 0.125f + x[2]);
    return {p1, p2, (p2 - p1) * 0.5 + p1};
  }
  static float Eval(const float* x, const Coeffs& c, double p) {
    if (p <= 0.5) return static_cast<float>(engine_math::Quadratic(x[1], c.p1, c.m, p + p));
    const double t = (p - 0.5) + (p - 0.5);
    return static_cast<float>(engine_math::Quadratic(c.m, c.p2, x[2], t));
  }
};

// Cubic Catmull-Rom in Bezier form over x1 .. x2.
struct Bez3Rule {
  static constexpr unsigned kWindow = 4, kD = 1;
  struct Coeffs {
    double p1, p2;
  };
  static Coeffs Prepare(const float* x) {
    return {x[1] + static_cast<double>(x[2] - x[0]) * engine_math::K,
            x[2] + static_cast<double>(x[1] - x[3]) * engine_math::K};
  }
  static float Eval(const float* x, const Coeffs& c, double p) {
    return static_cast<float>(engine_math::Cubic(x[1], c.p1, c.p2, x[2], p));
  }
};

// Cubic over x2 .. x3 with tangents from six samples.
struct Bez6Rule {
  static constexpr unsigned kWindow = 6, kD = 2;
  struct Coeffs {
    double p1, p2;
  };
  static Coeffs Prepare(const float* x) {
    const double d1 = x[2] - x[0];
    const double d2 = x[3] - x[1];
    const double d3 = x[4] - x[2];
    const double d4 = x[5] - x[3];
    const double t2 = ((d2 - d1) + (d2 - d3)) * 0.45 + d2;
    const double t3 = ((d3 - d4) + (d3 - d2)) * 0.45 + d3;
    return {t2 * engine_math::K + x[2], x[3] - t3 * engine_math::K};
  }
  static float Eval(const float* x, const Coeffs& c, double p) {
    return static_cast<float>(engine_math::Cubic(x[2], c.p1, c.p2, x[3], p));
  }
};

// Lagrange polynomial through six points at t = -2 .. 3 (x2 at 0, x3 at 1); nothing cached.
struct Lg6Rule {
  static constexpr unsigned kWindow = 6, kD = 2;
  struct Coeffs {};
  static Coeffs Prepare(const float*) { return {}; }
  static float Eval(const float* x, const Coeffs&, double p) {
    // Node abscissae and 1 / (t_k - t_j), filled once.
    struct Nodes {
      double t[6];
      double w[6][6];
      Nodes() {
        for (unsigned k = 0; k < 6; ++k) t[k] = static_cast<double>(k) - 2.0;
        for (unsigned k = 0; k < 6; ++k) {
          for (unsigned j = 0; j < 6; ++j) w[k][j] = j == k ? 0.0 : 1.0 / (t[k] - t[j]);
        }
      }
    };
    static const Nodes nodes;
    double sum = 0.0;
    for (unsigned k = 0; k < 6; ++k) {
      double term = x[k];
      for (unsigned j = 0; j < 6; ++j) {
        if (j != k) term *= (p - nodes.t[j]) * nodes.w[k][j];
      }
      sum += term;
    }
    return static_cast<float>(sum);
  }
};

// Least-squares cubic through four points (exact with four coefficients), read between the
// middle two at X = p + 1 by Horner's rule in single precision.
struct Chb44Rule {
  static constexpr unsigned kWindow = 4, kD = 1;
  using Approximator = lsq::DVChebyshevApproximator<float, 4u, 4u>;
  struct Coeffs {
    float c[4];
  };
  // Constant after construction, so one serves every engine.
  static const Approximator& Shared() {
    static const Approximator approximator;
    return approximator;
  }
  static Coeffs Prepare(const float* x) {
    Coeffs k{};
    lsq::ApproximatingPolynom<float, 4u, 4u> poly(Shared());
    poly.Approximate(x, 4);
    for (unsigned i = 0; i < 4; ++i) k.c[i] = poly.Coefficients()[i];
    return k;
  }
  static float Eval(const float*, const Coeffs& k, double p) {
    const auto xx = static_cast<float>(p + 1.0);
    return ((k.c[3] * xx + k.c[2]) * xx + k.c[1]) * xx + k.c[0];
  }
};

using AudioResamplerEngineLin = WindowEngine<LinRule>;
using AudioResamplerEngineBez2 = WindowEngine<Bez2Rule>;
using AudioResamplerEngineBez3 = WindowEngine<Bez3Rule>;
using AudioResamplerEngineBez6 = WindowEngine<Bez6Rule>;
using AudioResamplerEngineLg6 = WindowEngine<Lg6Rule>;
template <unsigned NX, unsigned NP>
using AudioResamplerEngineChb = WindowEngine<Chb44Rule>;

// Cubic over the four-times oversampled signal (ResamplerX4); it must see every input sample.
class AudioResamplerEngineBez3f {
 public:
  static constexpr unsigned long kH = 3, kD = 1;
  static constexpr double kP0 = 3.0;
  static constexpr bool kBulkDisabled = true;

  void Reset() {
    m_x4.Reset();
    m_s.fill(0.0);
    m_index = 0;
  }
  void Push(float v) {
    m_x4.DoOneSampleStep(m_s.data() + m_index, static_cast<double>(v));
    m_index = (m_index + 4) & 15u;
  }
  float Value(double p) const {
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
    const unsigned n = m_index - 1;  // the newest value, modulo 16 below
    const double a = m_s[(n - 11 + q) & 15u];
    const double b = m_s[(n - 10 + q) & 15u];
    const double c = m_s[(n - 9 + q) & 15u];
    const double d = m_s[(n - 8 + q) & 15u];
    return static_cast<float>(engine_math::Cubic(b, b + (c - a) * engine_math::K, c + (b - d) * engine_math::K, c, t));
  }
  // The oversampler's phase-0 value of the input pushed two pushes earlier.
  float Pos0() const { return static_cast<float>(m_s[(m_index - 12) & 15u]); }

 private:
  ResamplerX4 m_x4;
  std::array<double, 16> m_s{};  // the oversampled signal, a ring
  unsigned m_index = 0;          // where the next four values go: 0, 4, 8 or 12
};

}  // namespace dsp
