// The interpolation engines of the direct resamplers: each holds the recent input of one channel
// and gives the signal's value at a fractional position p in [0, 1) between its two central
// samples (p = 0 the earlier one). The resampler template keeps one engine per channel.
//
// Every engine offers Reset, Push (the newest sample enters, cached coefficients are dropped),
// Value(p) and Pos0 (the sample the locked pass-through outputs after each push), and the
// constants kH (bulk history frames), kD (first pending bulk frame), kP0 (initial position) and
// kBulkDisabled (the engine must see every sample).
#pragma once

#include "dsp/LsqApproximator.h"
#include "dsp/ResamplerX4.h"

#include <array>

namespace dsp {

namespace engine_math {

// 1/6 rounded to float, used as a double.
inline constexpr double K = static_cast<double>(1.0f / 6.0f);

inline double Lerp(double a, double b, double t) { return (b - a) * t + a; }

inline double Quadratic(double a, double b, double c, double t) {
  return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

// De Casteljau evaluation of the cubic Bezier a, b, c, e.
inline double Cubic(double a, double b, double c, double e, double t) {
  const double ab = Lerp(a, b, t);
  const double bc = Lerp(b, c, t);
  const double ce = Lerp(c, e, t);
  return Lerp(Lerp(ab, bc, t), Lerp(bc, ce, t), t);
}

}  // namespace engine_math

// Linear between x0 and x1.
class AudioResamplerEngineLin {
 public:
  static constexpr unsigned long kH = 1, kD = 0;
  static constexpr double kP0 = 2.0;
  static constexpr bool kBulkDisabled = false;

  void Reset() { m_x0 = m_x1 = 0.0f; }
  void Push(float x) {
    m_x0 = m_x1;
    m_x1 = x;
  }
  float Value(double p) const {
    return static_cast<float>(static_cast<double>(m_x1 - m_x0) * p + m_x0);
  }
  float Pos0() const { return m_x0; }

 private:
  float m_x0 = 0.0f, m_x1 = 0.0f;
};

// Base of the engines over a plain sample history x[0] (oldest) .. x[N-1] (newest).
template <unsigned N>
class SampleHistory {
 protected:
  void ResetHistory() { m_x.fill(0.0f); }
  void PushHistory(float v) {
    for (unsigned i = 0; i + 1 < N; ++i) m_x[i] = m_x[i + 1];
    m_x[N - 1] = v;
  }
  std::array<float, N> m_x{};
};

// Two quadratic halves over x1 .. x2 with central-difference slopes.
class AudioResamplerEngineBez2 : SampleHistory<4> {
 public:
  static constexpr unsigned long kH = 3, kD = 1;
  static constexpr double kP0 = 3.0;
  static constexpr bool kBulkDisabled = false;

  void Reset() {
    ResetHistory();
    m_valid = false;
  }
  void Push(float v) {
    PushHistory(v);
    m_valid = false;
  }
  float Value(double p);
  float Pos0() const { return m_x[1]; }

 private:
  bool m_valid = false;
  double m_p1 = 0.0, m_p2 = 0.0, m_m = 0.0;
};

// Cubic Catmull-Rom in Bezier form over x1 .. x2.
class AudioResamplerEngineBez3 : SampleHistory<4> {
 public:
  static constexpr unsigned long kH = 3, kD = 1;
  static constexpr double kP0 = 3.0;
  static constexpr bool kBulkDisabled = false;

  void Reset() {
    ResetHistory();
    m_valid = false;
  }
  void Push(float v) {
    PushHistory(v);
    m_valid = false;
  }
  float Value(double p);
  float Pos0() const { return m_x[1]; }

 private:
  bool m_valid = false;
  double m_p1 = 0.0, m_p2 = 0.0;
};

// Cubic over x2 .. x3 with tangents from six samples.
class AudioResamplerEngineBez6 : SampleHistory<6> {
 public:
  static constexpr unsigned long kH = 5, kD = 2;
  static constexpr double kP0 = 4.0;
  static constexpr bool kBulkDisabled = false;

  void Reset() {
    ResetHistory();
    m_valid = false;
  }
  void Push(float v) {
    PushHistory(v);
    m_valid = false;
  }
  float Value(double p);
  float Pos0() const { return m_x[2]; }

 private:
  bool m_valid = false;
  double m_p1 = 0.0, m_p2 = 0.0;
};

// Lagrange polynomial through six points at t = -2 .. 3 (x2 at 0, x3 at 1).
class AudioResamplerEngineLg6 : SampleHistory<6> {
 public:
  static constexpr unsigned long kH = 5, kD = 2;
  static constexpr double kP0 = 4.0;
  static constexpr bool kBulkDisabled = false;

  AudioResamplerEngineLg6();
  void Reset() { ResetHistory(); }
  void Push(float v) { PushHistory(v); }
  float Value(double p) const;
  float Pos0() const { return m_x[2]; }

 private:
  std::array<double, 6> m_t{};
  std::array<std::array<double, 6>, 6> m_w{};  // 1 / (t_k - t_j), diagonal unused
};

// Least-squares cubic through four points, read between the middle two. NX and NP are the
// approximator's abscissae and coefficient count; only 4, 4 is used.
template <unsigned NX, unsigned NP>
class AudioResamplerEngineChb : SampleHistory<NX> {
  static_assert(NX == 4 && NP == 4, "only the four-point cubic is built");

 public:
  static constexpr unsigned long kH = 3, kD = 1;
  static constexpr double kP0 = 3.0;
  static constexpr bool kBulkDisabled = false;

  // The approximator is constant, so one serves every engine; the polynomial refers to it and
  // stays valid when engines move.
  AudioResamplerEngineChb() : m_poly(Approximator()) {}
  void Reset() {
    this->ResetHistory();
    m_valid = false;
  }
  void Push(float v) {
    this->PushHistory(v);
    m_valid = false;
  }
  float Value(double p) {
    if (!m_valid) {
      Approximator().CalculateApproximation(this->m_x.data(), m_poly.Coefficients(), NP);
      m_poly.SetCount(NP);
      m_valid = true;
    }
    return m_poly.GetValue(static_cast<float>(p + 1.0));
  }
  float Pos0() const { return this->m_x[1]; }

  static const lsq::DVChebyshevApproximator<float, NX, NP>& Approximator() {
    static const lsq::DVChebyshevApproximator<float, NX, NP> approximator;
    return approximator;
  }

 private:
  lsq::ApproximatingPolynom<float, NX, NP> m_poly;
  bool m_valid = false;
};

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
  float Value(double p) const;
  float Pos0() const { return static_cast<float>(m_s[(m_index - 1 - 11) & 15u]); }

 private:
  ResamplerX4 m_x4;
  std::array<double, 16> m_s{};  // the oversampled signal, a ring
  unsigned m_index = 0;          // where the next four values go: 0, 4, 8 or 12
};

}  // namespace dsp
