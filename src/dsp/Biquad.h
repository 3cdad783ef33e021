// Second-order recursive (biquad) filters: normalised coefficients for nine filter types after
// the Audio EQ Cookbook (with an overall gain on the numerator, clamped parameters and a corner
// correction for the shelves), a stability test, and filters run one sample at a time that own
// their coefficient set or share one set between channels.
#pragma once

#include <cstdint>

namespace dsp {

enum class BiquadFilterType : std::int32_t {
  None = 0,
  LowPass = 1,
  HighPass = 2,
  HighShelf = 3,
  LowShelf = 4,
  BandPass = 5,
  Notch = 6,
  AllPass = 7,
  Peaking = 8,
};

// Result of the stability test: discriminant A1^2 - 4 A2, the two real roots (written only for a
// positive discriminant) and the pole radius.
template <class T>
struct _BiquadDenomRoots {
  T discriminant = 0;
  T root1 = 0;
  T root2 = 0;
  T radius = 0;
};

// H(z) = (B0 + B1 z^-1 + B2 z^-2) / (1 + A1 z^-1 + A2 z^-2); the five values contiguous in this
// storage order.
template <class T>
class _BiquadCoeffs {
 public:
  void ResetCoefficients() {
    m_values[0] = m_values[1] = m_values[2] = m_values[3] = 0;
    m_values[4] = 1;
    type = BiquadFilterType::None;
  }
  // True when the pole radius is strictly below the threshold.
  bool IsFilterStable(_BiquadDenomRoots<T>& roots, T threshold) const;
  bool IsFilterStable(T threshold) const {
    _BiquadDenomRoots<T> roots;
    return IsFilterStable(roots, threshold);
  }

  T& A2() { return m_values[0]; }
  T& B2() { return m_values[1]; }
  T& A1() { return m_values[2]; }
  T& B1() { return m_values[3]; }
  T& B0() { return m_values[4]; }
  const T& A2() const { return m_values[0]; }
  const T& B2() const { return m_values[1]; }
  const T& A1() const { return m_values[2]; }
  const T& B1() const { return m_values[3]; }
  const T& B0() const { return m_values[4]; }
  T* AsArray() { return m_values; }
  const T* AsArray() const { return m_values; }
  static constexpr unsigned CoeffArraySize() { return 5; }

  BiquadFilterType type = BiquadFilterType::None;

 private:
  T m_values[5] = {0, 0, 0, 0, 1};  // A2, B2, A1, B1, B0
};

// Frequency in cycles per sample (0 .. 0.5 exclusive), gain on the numerator, Q (clamped to
// 0.01 .. 100), band gain of the shelves (clamped to 0.00001 .. 0.99999) or of the peak. Invalid
// or non-finite arguments give the pass-through set with type None.
void CalculateBiquadCoefficients(_BiquadCoeffs<double>& coeffs, BiquadFilterType type, double frequency, double gain,
                                 double q, double bandGain);
void CalculateBiquadCoefficients(_BiquadCoeffs<float>& coeffs, BiquadFilterType type, float frequency, float gain,
                                 float q, float bandGain);

// A filter in direct form II over C, either the set itself or a reference to a shared set.
template <class T, class C>
class _BiquadFilterBase {
 public:
  explicit _BiquadFilterBase(C coeffs) : m_coeffs(coeffs) {}

  BiquadFilterType GetType() const { return m_coeffs.type; }
  void ClearFilterState() { m_w1 = m_w2 = 0; }
  void ResetFilter() {
    m_coeffs.ResetCoefficients();
    ClearFilterState();
  }
  void CalculateCoefficients(BiquadFilterType type, double frequency, double gain, double q, double bandGain);
  void SetFilter(BiquadFilterType type, double frequency, double gain, double q, double bandGain) {
    ClearFilterState();
    CalculateCoefficients(type, frequency, gain, q, bandGain);
  }
  template <class U>
  void SetFilterCoefficients(const _BiquadCoeffs<U>& other) {
    for (unsigned i = 0; i < 5; ++i) m_coeffs.AsArray()[i] = static_cast<T>(other.AsArray()[i]);
    m_coeffs.type = other.type;
  }
  _BiquadCoeffs<T>& RefToFilterCoefficients() { return m_coeffs; }
  const _BiquadCoeffs<T>& RefToFilterCoefficients() const { return m_coeffs; }

  T NextSample(T x) {
    const T w = (x - m_coeffs.A2() * m_w2) - m_coeffs.A1() * m_w1;
    const T y = (m_coeffs.B2() * m_w2 + m_coeffs.B1() * m_w1) + m_coeffs.B0() * w;
    m_w2 = m_w1;
    m_w1 = w;
    return y;
  }

 private:
  C m_coeffs;
  T m_w1 = 0;
  T m_w2 = 0;
};

// A filter with its own coefficient set, pass-through and zero state until calculated.
template <class T>
class _BiquadFilter : public _BiquadFilterBase<T, _BiquadCoeffs<T>> {
 public:
  _BiquadFilter() : _BiquadFilterBase<T, _BiquadCoeffs<T>>(_BiquadCoeffs<T>()) {}
  _BiquadFilter(BiquadFilterType type, T frequency, T gain, T q, T bandGain) : _BiquadFilter() {
    this->CalculateCoefficients(type, frequency, gain, q, bandGain);
  }
};

// A filter bound to a coefficient set owned elsewhere; its state starts at zero.
template <class T>
using _BiquadFilterShared = _BiquadFilterBase<T, _BiquadCoeffs<T>&>;

}  // namespace dsp
