// Discrete Fourier transform, biquad filters, sine detector and 3x3 matrices.
#include "dsp/Biquad.h"
#include "dsp/Fft.h"
#include "dsp/Matrix3x3.h"
#include "dsp/SinusDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

namespace dsp {
namespace {

using Complex = std::complex<double>;

std::vector<Complex> DirectDft(const std::vector<double>& re, const std::vector<double>& im) {
  const std::size_t n = re.size();
  std::vector<Complex> out(n);
  for (std::size_t k = 0; k < n; ++k) {
    for (std::size_t t = 0; t < n; ++t) {
      const double angle = -2.0 * std::numbers::pi * static_cast<double>((t * k) % n) / static_cast<double>(n);
      out[k] += Complex(re[t], im[t]) * std::polar(1.0, angle);
    }
  }
  return out;
}

TEST(Fft, AgreesWithTheDirectSumAndRoundTrips) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  for (std::size_t n : {1u, 2u, 3u, 5u, 6u, 8u, 12u, 64u, 100u, 480u}) {
    SCOPED_TRACE(n);
    std::vector<double> re(n), im(n);
    for (std::size_t i = 0; i < n; ++i) {
      re[i] = d(rng);
      im[i] = d(rng);
    }
    const std::vector<Complex> expected = DirectDft(re, im);
    std::vector<double> r = re, i = im;
    fft::transform(r, i);
    for (std::size_t k = 0; k < n; ++k) {
      EXPECT_NEAR(r[k], expected[k].real(), 1e-9 * static_cast<double>(n));
      EXPECT_NEAR(i[k], expected[k].imag(), 1e-9 * static_cast<double>(n));
    }
    fft::inverseTransform(r, i);  // unscaled: n times the input
    for (std::size_t k = 0; k < n; ++k) {
      EXPECT_NEAR(r[k], re[k] * static_cast<double>(n), 1e-9 * static_cast<double>(n));
      EXPECT_NEAR(i[k], im[k] * static_cast<double>(n), 1e-9 * static_cast<double>(n));
    }
    if (n > 1 && (n & (n - 1)) == 0) {  // both paths on a power of two
      std::vector<double> r2 = re, i2 = im, r3 = re, i3 = im;
      fft::transformRadix2(r2, i2);
      fft::transformBluestein(r3, i3);
      for (std::size_t k = 0; k < n; ++k) EXPECT_NEAR(r2[k], r3[k], 1e-9);
    }
  }
}

TEST(Fft, KnownSequencesAndConvolution) {
  std::vector<double> re(8, 0.0), im(8, 0.0);
  re[0] = 1.0;
  fft::transform(re, im);
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_DOUBLE_EQ(re[k], 1.0);
    EXPECT_DOUBLE_EQ(im[k], 0.0);
  }
  for (std::size_t t = 0; t < 8; ++t) {
    re[t] = std::cos(2 * std::numbers::pi * static_cast<double>(t) / 8);
    im[t] = std::sin(2 * std::numbers::pi * static_cast<double>(t) / 8);
  }
  fft::transform(re, im);
  for (std::size_t k = 0; k < 8; ++k) EXPECT_NEAR(std::hypot(re[k], im[k]), k == 1 ? 8.0 : 0.0, 1e-12) << k;

  std::vector<double> out(3);
  fft::convolve({1, 2, 3}, {0, 1, 0}, out);
  EXPECT_NEAR(out[0], 3.0, 1e-12);
  EXPECT_NEAR(out[1], 1.0, 1e-12);
  EXPECT_NEAR(out[2], 2.0, 1e-12);
}

TEST(Fft, LengthErrorsThrowAndTouchNothing) {
  std::vector<double> empty1, empty2;
  fft::transform(empty1, empty2);
  fft::inverseTransform(empty1, empty2);
  EXPECT_THROW(fft::transformRadix2(empty1, empty2), std::domain_error);
  std::vector<double> four(4, 1.0), five(5, 2.0), six(6, 1.0), sixIm(6, 0.0);
  EXPECT_THROW(fft::transformRadix2(six, sixIm), std::domain_error);
  EXPECT_EQ(six, std::vector<double>(6, 1.0));
  EXPECT_THROW(fft::transform(four, five), std::invalid_argument);
  EXPECT_THROW(fft::inverseTransform(four, five), std::invalid_argument);
  EXPECT_THROW(fft::transformRadix2(four, five), std::invalid_argument);
  EXPECT_THROW(fft::transformBluestein(four, five), std::invalid_argument);
  std::vector<double> out(4, 9.0);
  EXPECT_THROW(fft::convolve(four, five, out), std::invalid_argument);
  EXPECT_THROW(fft::convolve(four, four, four, four, out, five), std::invalid_argument);
  EXPECT_EQ(out, std::vector<double>(4, 9.0));
  EXPECT_EQ(four, std::vector<double>(4, 1.0));
  EXPECT_EQ(five, std::vector<double>(5, 2.0));
}

// ---- biquads --------------------------------------------------------------------------------

// |H(e^{i w})| at frequency f in cycles per sample.
double Magnitude(const _BiquadCoeffs<double>& c, double f) {
  const Complex z1 = std::polar(1.0, -2 * std::numbers::pi * f);
  return std::abs((c.B0() + c.B1() * z1 + c.B2() * z1 * z1) / (1.0 + c.A1() * z1 + c.A2() * z1 * z1));
}

TEST(Biquad, CookbookTables) {
  struct Case {
    BiquadFilterType type;
    double bandGain, a2, a1, b0, b1, b2;
  };
  const Case cases[] = {
      {BiquadFilterType::LowPass, 0, 0.412797620, -1.142977284, 0.067455084, 0.134910168, 0.067455084},
      {BiquadFilterType::BandPass, 0, 0.412797620, -1.142977284, 0.293601190, 0.0, -0.293601190},
      {BiquadFilterType::AllPass, 0, 0.412797620, -1.142977284, 0.412797620, -1.142977284, 1.0},
      {BiquadFilterType::Peaking, 4, 0.655882097, -1.339636757, 1.516176854, -1.339636757, 0.139705243},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    _BiquadCoeffs<double> k;
    CalculateBiquadCoefficients(k, c.type, 0.1, 1.0, 0.7071, c.bandGain);
    EXPECT_EQ(k.type, c.type);
    EXPECT_NEAR(k.A2(), c.a2, 1e-9);
    EXPECT_NEAR(k.A1(), c.a1, 1e-9);
    EXPECT_NEAR(k.B0(), c.b0, 1e-9);
    EXPECT_NEAR(k.B1(), c.b1, 1e-9);
    EXPECT_NEAR(k.B2(), c.b2, 1e-9);
    EXPECT_TRUE(k.IsFilterStable(1.0));
    // Gain 2 doubles the numerator only.
    _BiquadCoeffs<double> twice;
    CalculateBiquadCoefficients(twice, c.type, 0.1, 2.0, 0.7071, c.bandGain);
    EXPECT_DOUBLE_EQ(twice.A1(), k.A1());
    EXPECT_DOUBLE_EQ(twice.B0(), 2 * k.B0());
  }
  _BiquadCoeffs<double> k;
  CalculateBiquadCoefficients(k, BiquadFilterType::LowPass, 0.1, 1.0, 0.7071, 0);
  EXPECT_NEAR(Magnitude(k, 0.0), 1.0, 1e-9);
  EXPECT_NEAR(Magnitude(k, 0.1), 0.7071, 1e-4);
  EXPECT_NEAR(Magnitude(k, 0.5), 0.0, 1e-9);
  CalculateBiquadCoefficients(k, BiquadFilterType::Peaking, 0.1, 1.0, 0.7071, 4);
  EXPECT_NEAR(Magnitude(k, 0.1), 4.0, 1e-9);
  EXPECT_NEAR(Magnitude(k, 0.0), 1.0, 1e-9);
  // The corrected shelves: near 3 dB below the unity side at the given frequency.
  CalculateBiquadCoefficients(k, BiquadFilterType::HighShelf, 0.1, 1.0, 0.7071, 0.1);
  EXPECT_NEAR(Magnitude(k, 0.1), 0.727, 1e-3);
  EXPECT_NEAR(Magnitude(k, 0.0), 1.0, 1e-9);
  EXPECT_NEAR(Magnitude(k, 0.5), 0.1, 1e-9);
  CalculateBiquadCoefficients(k, BiquadFilterType::LowShelf, 0.1, 1.0, 0.7071, 0.1);
  EXPECT_NEAR(Magnitude(k, 0.1), 0.695, 1e-3);
  EXPECT_NEAR(Magnitude(k, 0.0), 0.1, 1e-9);
}

TEST(Biquad, RefusedArgumentsGivePassThroughAndClampsApply) {
  const double nan = std::nan("");
  struct Bad {
    BiquadFilterType type;
    double frequency, gain, q, bandGain;
  };
  const Bad bad[] = {
      {BiquadFilterType::LowPass, 0.0, 1, 1, 0},        {BiquadFilterType::LowPass, 0.5, 1, 1, 0},
      {BiquadFilterType::LowPass, -0.1, 1, 1, 0},       {static_cast<BiquadFilterType>(9), 0.1, 1, 1, 0},
      {BiquadFilterType::Peaking, 0.1, 1, 1, 0.0},      {BiquadFilterType::Peaking, 0.1, 1, 1, -2.0},
      {BiquadFilterType::LowPass, nan, 1, 1, 0},        {BiquadFilterType::LowPass, 0.1, nan, 1, 0},
      {BiquadFilterType::LowPass, 0.1, 1, HUGE_VAL, 0}, {BiquadFilterType::HighShelf, 0.1, 1, 1, nan},
  };
  for (const Bad& b : bad) {
    _BiquadFilter<double> f(BiquadFilterType::LowPass, 0.2, 1, 1, 0);
    f.SetFilter(b.type, b.frequency, b.gain, b.q, b.bandGain);
    EXPECT_EQ(f.GetType(), BiquadFilterType::None);
    for (double x : {0.3, -1.0, 0.7}) EXPECT_EQ(f.NextSample(x), x);
  }
  auto same = [](BiquadFilterType t, double q1, double g1, double q2, double g2) {
    _BiquadCoeffs<double> a, b;
    CalculateBiquadCoefficients(a, t, 0.1, 1.0, q1, g1);
    CalculateBiquadCoefficients(b, t, 0.1, 1.0, q2, g2);
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(a.AsArray()[i], b.AsArray()[i]);
  };
  same(BiquadFilterType::LowPass, 0.0, 0, 0.01, 0);
  same(BiquadFilterType::LowPass, 1000.0, 0, 100.0, 0);
  same(BiquadFilterType::HighShelf, 0.7, 2.0, 0.7, 0.99999);
  same(BiquadFilterType::LowShelf, 0.7, 0.0, 0.7, 0.00001);
}

TEST(Biquad, StabilityTest) {
  struct Case {
    double a1, a2, threshold, radius;
    bool stable;
  };
  const Case cases[] = {{-1.0, 0.25, 1.0, 0.5, true},
                        {-1.5, 0.0, 1.0, 1.5, false},
                        {-0.5, -0.5, 1.0, 1.0, false},
                        {-0.5, -0.5, 1.5, 1.0, true},
                        {-1.142977284, 0.412797620, 1.0, std::sqrt(0.412797620), true}};
  for (const Case& c : cases) {
    _BiquadCoeffs<double> k;
    k.A1() = c.a1;
    k.A2() = c.a2;
    _BiquadDenomRoots<double> roots;
    EXPECT_EQ(k.IsFilterStable(roots, c.threshold), c.stable) << c.a1;
    EXPECT_NEAR(roots.radius, c.radius, 1e-12);
  }
  _BiquadCoeffs<float> f;
  f.A1() = -0.5f;
  f.A2() = -0.5f;
  _BiquadDenomRoots<float> roots;
  EXPECT_FALSE(f.IsFilterStable(roots, 1.0f));
  EXPECT_EQ(roots.root1, 1.0f);
  EXPECT_EQ(roots.root2, -0.5f);
}

TEST(Biquad, SharedSetAndFloatCopies) {
  _BiquadCoeffs<double> shared;
  _BiquadFilterShared<double> a(shared), b(shared);
  EXPECT_EQ(a.NextSample(0.5), 0.5);  // pass-through
  b.NextSample(1.0);
  a.CalculateCoefficients(BiquadFilterType::LowPass, 0.1, 1, 0.7071, 0);
  EXPECT_EQ(b.GetType(), BiquadFilterType::LowPass);
  // b kept its state: the w1 of its earlier 1.0 feeds back now.
  _BiquadFilter<double> fresh(BiquadFilterType::LowPass, 0.1, 1, 0.7071, 0);
  EXPECT_NE(b.NextSample(0.0), fresh.NextSample(0.0));

  _BiquadFilter<float> f;
  f.SetFilterCoefficients(shared);
  EXPECT_EQ(f.RefToFilterCoefficients().A1(), static_cast<float>(shared.A1()));
  EXPECT_EQ(f.GetType(), BiquadFilterType::LowPass);
  _BiquadCoeffs<float> viaFloat;
  CalculateBiquadCoefficients(viaFloat, BiquadFilterType::LowPass, 0.1f, 1.0f, 0.7071f, 0.0f);
  _BiquadFilter<float> ctor(BiquadFilterType::LowPass, 0.1f, 1.0f, 0.7071f, 0.0f);
  for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(ctor.RefToFilterCoefficients().AsArray()[i], viaFloat.AsArray()[i]);

  // A stable low-pass settles a step at its DC gain.
  double y = 0.0;
  for (int i = 0; i < 200; ++i) y = fresh.NextSample(1.0);
  EXPECT_NEAR(y, 1.0, 1e-9);
}

// ---- sine detector --------------------------------------------------------------------------

std::vector<short> Tone(double frequency, unsigned long frames, unsigned channels, double amplitude) {
  std::vector<short> v(frames * channels);
  for (unsigned long i = 0; i < frames; ++i) {
    const double s = amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / 48000);
    for (unsigned c = 0; c < channels; ++c) v[i * channels + c] = static_cast<short>(s);
  }
  return v;
}

TEST(SinusDetector, PassesTheToneFailsSilenceAndOtherTones) {
  SinusDetector d;  // the defaults: 1 kHz in 16-bit stereo at 48 kHz, threshold 0.999
  ASSERT_TRUE(d.SetAnalyzerParameters(1000, 0, 0.0, 0));
  EXPECT_EQ(d.GetWindowSize(), 480u);
  const std::vector<short> tone = Tone(1000, 48000, 2, 30000);
  d.ProcessAudioBuffer(tone.data(), 24000);  // the filter settles
  d.ClearProblemPosition(0);
  d.ClearProblemPosition(1);
  EXPECT_TRUE(d.ProcessAudioBuffer(tone.data() + 2 * 24000, 24000));
  EXPECT_EQ(d.GetLastProblemPosition(0), 0u);

  const std::vector<short> silence(2 * 4800, 0);
  EXPECT_FALSE(d.ProcessAudioBuffer(silence.data(), 4800));
  EXPECT_EQ(d.GetLastProblemPosition(1), 48000u + 4800u - 480u);

  SinusDetector other;
  ASSERT_TRUE(other.SetAnalyzerParameters(1000, 0, 0.0, 0));
  const std::vector<short> off = Tone(1100, 48000, 2, 30000);
  other.ProcessAudioBuffer(off.data(), 24000);
  EXPECT_FALSE(other.ProcessAudioBuffer(off.data() + 2 * 24000, 24000));
}

TEST(SinusDetector, WindowsSetUpsAndPositions) {
  SinusDetector d;
  struct Auto {
    unsigned rate, tone;
    unsigned long window;
  };
  for (const Auto& a : {Auto{48000, 1000, 480}, Auto{8000, 4, 8000}, Auto{44100, 997, 442}}) {
    ASSERT_TRUE(d.SetStreamAudioFormat(a.rate, 1, 16, false));
    ASSERT_TRUE(d.SetAnalyzerParameters(a.tone, 0, 0.99, 1));
    EXPECT_EQ(d.GetWindowSize(), a.window);
  }
  EXPECT_TRUE(d.SetAnalyzerParameters(1000, 480, -1.0, 0));
  EXPECT_EQ(d.GetRmsThreshold(), 0.999);
  EXPECT_TRUE(d.SetAnalyzerParameters(1000, 480, std::nan(""), 0));
  EXPECT_EQ(d.GetRmsThreshold(), 0.999);

  // Refused set-ups; the detector then reads nothing and answers false.
  const short frame[64] = {};
  EXPECT_FALSE(d.SetStreamAudioFormat(48000, 2, 8, false));
  EXPECT_FALSE(d.ProcessAudioBuffer(frame, 1));
  EXPECT_FALSE(d.SetStreamAudioFormat(48000, 0, 16, false));
  EXPECT_FALSE(d.SetStreamAudioFormat(48000, 33, 16, false));
  EXPECT_FALSE(d.SetStreamAudioFormat(48000, 2, 24, true));
  ASSERT_TRUE(d.SetStreamAudioFormat(48000, 2, 16, false));
  EXPECT_FALSE(d.SetAnalyzerParameters(24000, 0, 0.9, 3));
  EXPECT_FALSE(d.ProcessAudioBuffer(frame, 1));
  EXPECT_FALSE(d.SetAnalyzerParameters(0, 0, 0.9, 3));
  ASSERT_TRUE(d.SetAnalyzerParameters(1000, 480, 0.9, 2));  // channel 1 only
  EXPECT_TRUE(d.ProcessAudioBuffer(frame, 0));

  // Pieces of 100 frames: a failing window is dated by the piece that completed it.
  std::vector<std::pair<unsigned long, double>> energies;
  SinusDetectorCb cb([&energies](unsigned long c, double in, double) { energies.emplace_back(c, in); });
  ASSERT_TRUE(cb.SetStreamAudioFormat(48000, 2, 16, false));
  ASSERT_TRUE(cb.SetAnalyzerParameters(1000, 480, 0.9, 2));
  const std::vector<short> silence(2 * 100, 0);
  for (int piece = 0; piece < 4; ++piece) EXPECT_TRUE(cb.ProcessAudioBuffer(silence.data(), 100));
  EXPECT_FALSE(cb.ProcessAudioBuffer(silence.data(), 100));
  EXPECT_EQ(cb.GetLastProblemPosition(1), 400u);
  EXPECT_EQ(cb.GetLastProblemPosition(0), 0u);  // not in the mask
  ASSERT_EQ(energies.size(), 1u);
  EXPECT_EQ(energies[0].first, 1u);
}

// ---- matrices -------------------------------------------------------------------------------

math::Matrix3x3 Rows(std::initializer_list<double> values) {
  math::Matrix3x3 m;
  unsigned i = 0;
  for (double v : values) m.m[i++] = v;
  return m;
}

TEST(Matrix3x3, DeterminantCofactorsAndInverse) {
  const math::Matrix3x3 a = Rows({1, 2, 3, 0, 1, 4, 5, 6, 0});
  EXPECT_EQ(a.Determinant(), 1.0);
  EXPECT_EQ(a.A(0, 0), -24.0);
  EXPECT_EQ(a.A(0, 1), 20.0);
  EXPECT_EQ(a.A(1, 0), 18.0);
  EXPECT_EQ(a.A(3, 0), 0.0);
  EXPECT_EQ(a.A(0, 3), 0.0);

  // A colour-conversion matrix times its inverse is the identity.
  const math::Matrix3x3 yuv = Rows({0.2126, 0.7152, 0.0722, -0.1146, -0.3854, 0.5, 0.5, -0.4542, -0.0458});
  for (const math::Matrix3x3& m : {a, yuv}) {
    math::Matrix3x3 inv, product;
    ASSERT_TRUE(inv.Invert(m));
    product.Multiply(m, inv);
    for (unsigned r = 0; r < 3; ++r) {
      for (unsigned c = 0; c < 3; ++c) EXPECT_NEAR(product.At(r, c), r == c ? 1.0 : 0.0, 1e-12);
    }
  }
  math::Matrix3x3 inv = Rows({7, 7, 7, 7, 7, 7, 7, 7, 7});
  EXPECT_FALSE(inv.Invert(Rows({1, 2, 3, 1, 2, 3, 4, 5, 6})));
  EXPECT_EQ(inv.m[4], 7.0);
  ASSERT_TRUE(inv.Invert(Rows({2, 0, 0, 0, 4, 0, 0, 0, 8})));
  EXPECT_EQ(inv.m[0], 0.5);
  EXPECT_EQ(inv.m[4], 0.25);
  EXPECT_EQ(inv.m[8], 0.125);
}

TEST(Matrix3x3, ScalingTransposeAndColumns) {
  math::Matrix3x3 m = Rows({1, 2, 3, 4, 5, 6, 7, 8, 9});
  m.ScaleRow(1, 2);
  EXPECT_EQ(m.m[3], 8.0);
  EXPECT_EQ(m.m[5], 12.0);
  m.ScaleCol(1, 2);
  EXPECT_EQ(m.m[1], 4.0);
  EXPECT_EQ(m.m[4], 20.0);
  EXPECT_EQ(m.m[7], 16.0);
  m.ScaleRow(3, 100);  // ignored
  m.Transpose();
  EXPECT_EQ(m.At(0, 1), 8.0);
  EXPECT_EQ(m.At(1, 0), 4.0);
  math::Matrix3x3 i;
  i.SetToI();
  math::Column3 v, w;
  v[0] = 1;
  v[1] = -2;
  v[2] = 3;
  w.Multiply(i, v);
  EXPECT_EQ(w[1], -2.0);
  w.Multiply(m, v);
  EXPECT_EQ(w[0], 1 * 1 + 8 * -2 + 7 * 3);
  w.Scale(0.5);
  EXPECT_EQ(w[0], 3.0);
  math::Matrix3x3 p;
  p.Multiply(m, i);
  for (unsigned k = 0; k < 9; ++k) EXPECT_EQ(p.m[k], m.m[k]);
}

}  // namespace
}  // namespace dsp
