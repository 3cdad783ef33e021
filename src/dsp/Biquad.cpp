/*
 * Turns filter parameters into five coefficients divided by the leading denominator term, and
 * judges stability from the poles those coefficients give. The two free functions and the filter's
 * own member take the same path: Calculate works on plain doubles, then Store casts the result to
 * the set's sample type and writes it. Refused arguments travel that path too, so they overwrite a
 * previous filter with the pass-through instead of leaving it in place. The template bodies live
 * here, so the explicit instantiations for float and double are what other sources link against.
 */
#include "dsp/Biquad.h"

#include <cmath>

namespace dsp {

namespace {

// The defaults are the pass-through (b0 = 1, the rest 0), so an early return of an untouched
// Values is already a valid result, and the gain g is not applied to it.
struct Values {
  double a1 = 0, a2 = 0, b0 = 1, b1 = 0, b2 = 0;
  BiquadFilterType type = BiquadFilterType::None;
};

// The whole calculation in double; the pass-through for anything it refuses.
Values Calculate(BiquadFilterType type, double frequency, double g, double q, double bandGain) {
  Values v;
  // Must come before the range checks: a NaN compares false with everything and would slip past
  // them into the trigonometry.
  if (!std::isfinite(frequency) || !std::isfinite(g) || !std::isfinite(q) || !std::isfinite(bandGain)) return v;
  // At either limit sin(w0) is zero, so alpha vanishes and a2 becomes 1, which puts the poles on
  // the unit circle.
  if (frequency <= 0.0 || frequency >= 0.5) return v;
  // Zero and negative values end up at 0.01 as well, which keeps the division by 2q valid.
  if (q <= 0.01) q = 0.01;
  if (q >= 100.0) q = 100.0;
  // The enum can hold any 32-bit value. One outside 1..8 would match no case below, yet v.type
  // would already carry it.
  const auto t = static_cast<std::int32_t>(type);
  if (t < 1 || t > 8) return v;
  // A peak needs a positive band gain, or its coefficients are not finite.
  if (type == BiquadFilterType::Peaking && !(bandGain > 0.0)) return v;

  constexpr double kTwoPi = 6.283185307179586;
  const bool shelf = type == BiquadFilterType::HighShelf || type == BiquadFilterType::LowShelf;
  double w0 = frequency * kTwoPi;
  double a = 1.0;
  if (shelf) {
    // A shelf always attenuates; the corner moves so that the response there is near -3 dB of
    // the unity side.
    if (bandGain <= 0.00001) bandGain = 0.00001;
    if (bandGain >= 0.99999) bandGain = 0.99999;
    // A deeper cut moves the corner further: bandGain 0.1 gives l = 0.6 + 1.1 = 1.7, so a high
    // shelf at 0.1 is computed at 0.17 and a low shelf at about 0.059.
    const double l = 0.6 - 1.1 * std::log10(bandGain);
    w0 = type == BiquadFilterType::HighShelf ? (l * frequency) * kTwoPi : (frequency / l) * kTwoPi;
    // The shelf formulas reach a * a at the far end of the shelf, so the square root makes that
    // level g * bandGain.
    a = std::sqrt(bandGain);
  } else if (type == BiquadFilterType::Peaking) {
    a = std::sqrt(bandGain);
  }
  const double c = std::cos(w0);
  const double s = std::sin(w0);
  const double alpha = s / (2.0 * q);

  v.type = type;
  switch (type) {
    case BiquadFilterType::LowPass:
    case BiquadFilterType::HighPass:
    case BiquadFilterType::BandPass:
    case BiquadFilterType::Notch:
    case BiquadFilterType::AllPass: {
      // These five types share one denominator and differ only in the numerator. For a low pass
      // with frequency 0.25, q 0.5 and g 1, alpha is 1 and a0 is 2, giving a1 = 0, a2 = 0 and b =
      // 0.25, 0.5, 0.25, which sums to a gain of 1 at frequency zero.
      const double a0 = 1.0 + alpha;
      v.a1 = -2.0 * c / a0;
      v.a2 = (1.0 - alpha) / a0;
      if (type == BiquadFilterType::LowPass) {
        v.b0 = g * (1.0 - c) / (2.0 * a0);
        v.b1 = 2.0 * v.b0;
        v.b2 = v.b0;
      } else if (type == BiquadFilterType::HighPass) {
        v.b0 = g * (1.0 + c) / (2.0 * a0);
        v.b1 = -2.0 * v.b0;
        v.b2 = v.b0;
      } else if (type == BiquadFilterType::BandPass) {
        v.b0 = g * s / (a0 * 2.0 * q);
        v.b1 = 0.0;
        v.b2 = -v.b0;
      } else if (type == BiquadFilterType::Notch) {
        v.b0 = g / a0;
        // The undivided middle term is -2c in both numerator and denominator, so the already
        // divided a1 can be reused; a1 and a2 must therefore be set first.
        v.b1 = g * v.a1;
        v.b2 = v.b0;
      } else {
        // The numerator is the denominator in reverse order, which leaves the magnitude at g for
        // every frequency and changes only the phase.
        v.b0 = g * v.a2;
        v.b1 = g * v.a1;
        v.b2 = g;
      }
      break;
    }
    case BiquadFilterType::Peaking: {
      // Alpha is divided by a here and multiplied by a in the numerator, so the gain at the centre
      // is g * a * a. With bandGain 1 both sides are equal and the response is flat.
      const double a0 = 1.0 + alpha / a;
      v.a1 = -2.0 * c / a0;
      v.a2 = (1.0 - alpha / a) / a0;
      v.b0 = g * (1.0 + alpha * a) / a0;
      v.b1 = g * (-2.0 * c) / a0;
      v.b2 = g * (1.0 - alpha * a) / a0;
      break;
    }
    case BiquadFilterType::HighShelf: {
      const double beta = 2.0 * std::sqrt(a) * alpha;
      const double a0 = (a + 1) - (a - 1) * c + beta;
      v.a1 = 2.0 * ((a - 1) - (a + 1) * c) / a0;
      v.a2 = ((a + 1) - (a - 1) * c - beta) / a0;
      v.b0 = g * a * ((a + 1) + (a - 1) * c + beta) / a0;
      v.b1 = -2.0 * g * a * ((a - 1) + (a + 1) * c) / a0;
      v.b2 = g * a * ((a + 1) + (a - 1) * c - beta) / a0;
      break;
    }
    case BiquadFilterType::LowShelf: {
      const double beta = 2.0 * std::sqrt(a) * alpha;
      // Mirror image of the high shelf: the terms in c change sign, so frequency zero gets g *
      // bandGain and half the sample rate gets g.
      const double a0 = (a + 1) + (a - 1) * c + beta;
      v.a1 = -2.0 * ((a - 1) + (a + 1) * c) / a0;
      v.a2 = ((a + 1) + (a - 1) * c - beta) / a0;
      v.b0 = g * a * ((a + 1) - (a - 1) * c + beta) / a0;
      v.b1 = 2.0 * g * a * ((a - 1) - (a + 1) * c) / a0;
      v.b2 = g * a * ((a + 1) - (a - 1) * c - beta) / a0;
      break;
    }
    case BiquadFilterType::None: break;
  }
  return v;
}

// Writes through the named accessors, so the storage order of the array does not matter here. All
// five values and the type are replaced together.
template <class T>
void Store(_BiquadCoeffs<T>& coeffs, const Values& v) {
  coeffs.A1() = static_cast<T>(v.a1);
  coeffs.A2() = static_cast<T>(v.a2);
  coeffs.B0() = static_cast<T>(v.b0);
  coeffs.B1() = static_cast<T>(v.b1);
  coeffs.B2() = static_cast<T>(v.b2);
  coeffs.type = v.type;
}

}  // namespace

// The poles are the roots of z^2 + A1 z + A2, and the radius is the larger magnitude. For A1 =
// -1.5 and A2 = 0.5 the discriminant is 0.25, the roots are 1 and 0.5, and the radius of 1 fails a
// threshold of 1. The two root fields keep their previous contents unless the discriminant is
// positive.
template <class T>
bool _BiquadCoeffs<T>::IsFilterStable(_BiquadDenomRoots<T>& roots, T threshold) const {
  const T a1 = A1();
  const T a2 = A2();
  const T d = a1 * a1 - 4 * a2;
  roots.discriminant = d;
  T radius;
  if (d > 0) {
    const T h = static_cast<T>(std::sqrt(static_cast<double>(d)) * 0.5);
    roots.root1 = static_cast<T>(-0.5) * a1 + h;
    roots.root2 = static_cast<T>(-0.5) * a1 - h;
    radius = std::fmax(std::fabs(roots.root1), std::fabs(roots.root2));
  } else if (d < 0) {
    // A complex pair has the product A2, which is its squared magnitude. A negative discriminant
    // implies A2 > 0, so the square root is real.
    radius = std::sqrt(a2);
  } else {
    radius = std::fabs(static_cast<T>(0.5) * a1);
  }
  roots.radius = radius;
  return threshold > radius;
}

template class _BiquadCoeffs<float>;
template class _BiquadCoeffs<double>;

void CalculateBiquadCoefficients(_BiquadCoeffs<double>& coeffs, BiquadFilterType type, double frequency, double gain,
                                 double q, double bandGain) {
  Store(coeffs, Calculate(type, frequency, gain, q, bandGain));
}

// The float arguments widen to double for the calculation, and precision is dropped only in Store.
void CalculateBiquadCoefficients(_BiquadCoeffs<float>& coeffs, BiquadFilterType type, float frequency, float gain,
                                 float q, float bandGain) {
  Store(coeffs, Calculate(type, frequency, gain, q, bandGain));
}

// Leaves the delay state alone, so a running filter can be retuned without a reset; SetFilter is
// the variant that clears it. When C is a reference, this changes the set for every filter bound
// to it.
template <class T, class C>
void _BiquadFilterBase<T, C>::CalculateCoefficients(BiquadFilterType type, double frequency, double gain, double q,
                                                    double bandGain) {
  Store(m_coeffs, Calculate(type, frequency, gain, q, bandGain));
}

template class _BiquadFilterBase<float, _BiquadCoeffs<float>>;
template class _BiquadFilterBase<double, _BiquadCoeffs<double>>;
template class _BiquadFilterBase<float, _BiquadCoeffs<float>&>;
template class _BiquadFilterBase<double, _BiquadCoeffs<double>&>;

}  // namespace dsp
