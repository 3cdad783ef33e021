// Least-squares fit, four-times upsampler, interpolation engines and the direct resamplers.
#include "dsp/AudioResamplerDirect.h"
#include "dsp/AudioResamplerEngines.h"
#include "dsp/LsqApproximator.h"
#include "dsp/ResamplerX4.h"

#include "DspTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace dsp {
namespace {

using Approximator = lsq::DVChebyshevApproximator<float, 4u, 4u>;
using Polynom = lsq::ApproximatingPolynom<float, 4u, 4u>;

TEST(LsqApproximator, BasisIsOrthonormalWithTheKnownFactors) {
  const Approximator a;
  // The linear basis function is (x - 1.5) / sqrt(5) over the nodes 0 to 3: it is centred on their
  // mean, and the squares of its four values add up to 1. Coefficients are stored with the
  // constant term first.
  EXPECT_FLOAT_EQ(a.Basis(1).coefficients[0], -0.670820415019989f);
  EXPECT_FLOAT_EQ(a.Basis(1).coefficients[1], 0.4472135901451111f);
  EXPECT_DOUBLE_EQ(a.Basis(2).alpha, 0.5590169943749475);
  EXPECT_DOUBLE_EQ(a.Basis(2).beta, 1.25);
  EXPECT_DOUBLE_EQ(a.Basis(3).alpha, 0.7453559924999299);
  EXPECT_DOUBLE_EQ(a.Basis(3).beta, 1.3333333333333333);
  const float p2[4] = {0.5f, -0.5f, -0.5f, 0.5f};
  for (unsigned x = 0; x < 4; ++x) EXPECT_NEAR(a.Basis(2).values[x], p2[x], 1e-6);
  // These are the cubic's coefficients from the constant term up. At x = 1 they add up to about
  // 0.671, the function's value at that node.
  const float p3[4] = {-0.2236f, 3.5032f, -3.3541f, 0.7454f};
  for (unsigned i = 0; i < 4; ++i) EXPECT_NEAR(a.Basis(3).coefficients[i], p3[i], 1e-4);
  for (unsigned i = 0; i < 4; ++i) {
    for (unsigned j = 0; j < 4; ++j) {
      // The dot product over the four nodes must be 1 for a function with itself and 0 for two
      // different ones. This is what lets a fit find each coefficient on its own; the tolerance
      // covers values stored as float.
      double dot = 0.0;
      for (unsigned x = 0; x < 4; ++x) dot += double{a.Basis(i).values[x]} * a.Basis(j).values[x];
      EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-6) << i << "," << j;
    }
  }
}

TEST(LsqApproximator, FitsAndEvaluates) {
  const Approximator a;
  Polynom p(a);
  EXPECT_EQ(p.GetValue(1.0f), 0.0f);  // never fitted

  const float flat[4] = {5, 5, 5, 5};
  float c[4] = {};
  // Constant data lies entirely in the constant term, so the three higher coefficients must come
  // out as 0 apart from rounding.
  a.CalculateApproximation(flat, c, 4);
  EXPECT_NEAR(c[0], 5.0f, 1e-5);
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(c[i], 0.0f, 1e-6);

  const float step[4] = {0, 0, 1, 1};
  // Four terms through four points interpolate, so the cubic hits each sample. The step is
  // symmetric about x = 1.5, which forces the value 0.5 there.
  p.Approximate(step, 4);
  EXPECT_NEAR(p.GetValue(1.5f), 0.5f, 1e-6);
  for (unsigned x = 0; x < 4; ++x) EXPECT_NEAR(p.GetValue(static_cast<float>(x)), step[x], 1e-5);

  const float zigzag[4] = {0, 1, 0, 1};
  // Two terms give a straight line. The means are x = 1.5 and y = 0.5, the slope is 1 / 5 = 0.2
  // and the intercept 0.5 - 0.3 = 0.2, so the line reaches 0.8 at x = 3.
  p.Approximate(zigzag, 2);  // least-squares line 0.2 + 0.2x
  EXPECT_NEAR(p.GetValue(0.0f), 0.2f, 1e-6);
  EXPECT_NEAR(p.GetValue(3.0f), 0.8f, 1e-6);

  for (unsigned count : {0u, 7u}) {  // taken as 4: interpolates
    p.Approximate(step, count);
    EXPECT_NEAR(p.GetValue(3.0f), 1.0f, 1e-5);
  }
  float untouched[4] = {9, 9, 9, 9};
  // The approximator itself throws for a term count outside 1 to 4 and for null samples, whereas
  // Polynom above turns the counts 0 and 7 into 4. The output array must stay unwritten when it
  // throws.
  EXPECT_THROW(a.CalculateApproximation(step, untouched, 0), std::exception);
  EXPECT_THROW(a.CalculateApproximation(step, untouched, 5), std::exception);
  EXPECT_THROW(a.CalculateApproximation(nullptr, untouched, 4), std::exception);
  EXPECT_EQ(untouched[0], 9.0f);
}

TEST(ResamplerX4, CoefficientTableHasTheStandardsSymmetriesAndPhaseSums) {
  const double* h = BS1770_Annex2_OversamplingLPF;
  EXPECT_EQ(h[0], 0.001708984375);
  EXPECT_EQ(h[1], 0.010986328125);
  EXPECT_EQ(h[2], -0.0196533203125);
  EXPECT_EQ(h[11], -0.00830078125);
  // The table holds four phases of 12 taps, phase p starting at 12 * p. Phase 3 is phase 0
  // reversed and phase 2 is phase 1 reversed, so h[36] equals h[11] and h[24] equals h[23].
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(h[36 + k], h[11 - k]) << k;
    EXPECT_EQ(h[24 + k], h[12 + 11 - k]) << k;
  }
  // The sum of a phase's taps is its gain for a constant input, so the phases do not pass a
  // constant at quite the same level. The tests below rely on these four numbers.
  double sums[4] = {};
  for (int p = 0; p < 4; ++p) {
    for (int k = 0; k < 12; ++k) sums[p] += h[12 * p + k];
  }
  EXPECT_EQ(sums[0], 1.0015869140625);
  EXPECT_EQ(sums[1], 0.9730224609375);
  EXPECT_EQ(sums[2], 0.9730224609375);
  EXPECT_EQ(sums[3], 1.0015869140625);
}

TEST(ResamplerX4, ImpulseGivesTheTapsAndConstantGivesThePhaseGains) {
  ResamplerX4 x4;
  double out[4];
  for (int n = 0; n < 16; ++n) {
    x4.DoOneSampleStep(out, n == 0 ? 1.0 : 0.0);
    for (int p = 0; p < 4; ++p) {
      // A single 1.0 followed by zeros reads the filter out: step n returns tap n of each phase,
      // and after 12 steps the impulse has left the history. The taps are expected rounded to
      // float, so the table's doubles are cast first.
      const double expected = n < 12 ? static_cast<float>(BS1770_Annex2_OversamplingLPF[12 * p + n]) : 0.0;
      EXPECT_EQ(out[p], expected) << n << "," << p;
    }
  }
  x4.Reset();
  std::vector<double> in(20, 1.0), y(80, -7.0);
  x4.Process(in.data(), y.data(), 0);
  EXPECT_EQ(y[0], -7.0);
  x4.Process(in.data(), y.data(), in.size());
  const double gains[4] = {static_cast<float>(1.0015869140625), static_cast<float>(0.9730224609375),
                           static_cast<float>(0.9730224609375), static_cast<float>(1.0015869140625)};
  // Input 11 is the first for which all 12 history entries hold 1.0. Earlier outputs are partial
  // sums and are skipped.
  for (std::size_t n = 11; n < in.size(); ++n) {
    for (int p = 0; p < 4; ++p) EXPECT_EQ(y[4 * n + p], gains[p]) << n;
  }
}

// ---- engines --------------------------------------------------------------------------------

template <class E>
class EngineTest : public ::testing::Test {};
using Engines = ::testing::Types<AudioResamplerEngineLin, AudioResamplerEngineBez2, AudioResamplerEngineBez3,
                                 AudioResamplerEngineChb<4u, 4u>, AudioResamplerEngineBez3f, AudioResamplerEngineBez6,
                                 AudioResamplerEngineLg6>;
TYPED_TEST_SUITE(EngineTest, Engines);

constexpr bool IsExactEngine(const AudioResamplerEngineLin*) { return true; }
constexpr bool IsExactEngine(const AudioResamplerEngineBez2*) { return true; }
constexpr bool IsExactEngine(const AudioResamplerEngineBez3*) { return true; }
constexpr bool IsExactEngine(const AudioResamplerEngineBez6*) { return true; }
// Overload resolution does the choosing: an engine named above matches its own pointer type
// exactly, and the others, Chb, Bez3f and Lg6, convert to const void* and land here. The pointer
// is never read, so the caller passes null.
constexpr bool IsExactEngine(const void*) { return false; }

TYPED_TEST(EngineTest, ZeroAfterResetThenConstantInConstantOut) {
  TypeParam e;
  for (double p : {0.0, 0.3, 0.99}) EXPECT_EQ(e.Value(p), 0.0f);
  // Twenty pushes replace every zero left in the history, including the longer one of the engine
  // that filters first; a leftover zero would pull the value below 0.37.
  for (int i = 0; i < 20; ++i) e.Push(0.37f);
  const bool exact = IsExactEngine(static_cast<const TypeParam*>(nullptr));
  for (double p : {0.0, 0.125, 0.5, 0.7, 0.999}) {
    if (exact) {
      EXPECT_EQ(e.Value(p), 0.37f) << p;
    } else if constexpr (std::is_same_v<TypeParam, AudioResamplerEngineBez3f>) {
      // The oversampling phases have gains 1.0016 and 0.9730.
      EXPECT_NEAR(e.Value(p), 0.37f, 0.37 * 0.04) << p;
    } else {
      EXPECT_NEAR(e.Value(p), 0.37f, 1e-6) << p;
    }
  }
  e.Reset();
  EXPECT_EQ(e.Value(0.5), 0.0f);
  EXPECT_EQ(e.Pos0(), 0.0f);
}

// Entering and leaving the lock is seamless when the value at 0 is the pass-through sample.
template <class E>
void ExpectPositionZeroIsPassThrough(float tolerance) {
  E e;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  for (int i = 0; i < 12; ++i) {
    e.Push(d(rng));
    // The check runs from the first push, so it also covers a history that is still partly zero. A
    // tolerance of 0 demands equality.
    EXPECT_NEAR(e.Value(0.0), e.Pos0(), tolerance);
  }
}

TEST(ResamplerEngines, PositionZeroIsThePassThroughSample) {
  // Bez3f is absent from this list because its output is filtered and need not equal any input
  // sample. Chb gets a small tolerance because its value at 0 comes out of a least-squares fit.
  ExpectPositionZeroIsPassThrough<AudioResamplerEngineLin>(0.0f);
  ExpectPositionZeroIsPassThrough<AudioResamplerEngineBez2>(0.0f);
  ExpectPositionZeroIsPassThrough<AudioResamplerEngineBez3>(0.0f);
  ExpectPositionZeroIsPassThrough<AudioResamplerEngineBez6>(0.0f);
  ExpectPositionZeroIsPassThrough<AudioResamplerEngineLg6>(0.0f);
  ExpectPositionZeroIsPassThrough<AudioResamplerEngineChb<4u, 4u>>(1e-6f);
}

TEST(ResamplerEngines, KnownValues) {
  AudioResamplerEngineLin lin;
  lin.Push(0.0f);
  lin.Push(1.0f);
  EXPECT_EQ(lin.Value(0.25), 0.25f);

  AudioResamplerEngineBez3 bez3;
  for (float v : {0.0f, 0.0f, 1.0f, 1.0f}) bez3.Push(v);
  EXPECT_EQ(bez3.Value(0.5), 0.5f);

  // Bez2 meets its two halves at the midpoint M of its inner control points.
  AudioResamplerEngineBez2 bez2;
  const float x[4] = {0.1f, 0.4f, -0.3f, 0.8f};
  for (float v : x) bez2.Push(v);
  // The curve runs from x[1] to x[2], and each inner control point is shifted by an eighth of the
  // difference between its neighbours. Here p1 = 0.4 - 0.05 = 0.35 and p2 = -0.3 - 0.05 = -0.35,
  // so the midpoint is 0. The check after it takes a point just on each side of 0.5, where the
  // halves must join without a jump.
  const double p1 = (x[2] - x[0]) * 0.125f + x[1];
  const double p2 = (x[1] - x[3]) * 0.125f + x[2];
  EXPECT_NEAR(bez2.Value(0.5), (p1 + p2) / 2, 1e-7);
  EXPECT_NEAR(bez2.Value(0.5 - 1e-9), bez2.Value(0.5 + 1e-9), 1e-6);

  // Lagrange through six nodes reproduces a quintic.
  auto quintic = [](double t) { return 0.01 * t * t * t * t * t - 0.05 * t * t * t + 0.2 * t - 0.1; };
  AudioResamplerEngineLg6 lg6;
  // The six nodes sit at t = -2 to 3, so positions 0 to 1 lie between the third and fourth sample.
  // Only one polynomial of degree five or less passes through six points, so the engine must
  // return the quintic itself.
  for (int k = 0; k < 6; ++k) lg6.Push(static_cast<float>(quintic(k - 2)));
  for (double p : {0.1, 0.5, 0.9}) EXPECT_NEAR(lg6.Value(p), quintic(p), 1e-5) << p;
}

// ---- direct resamplers ----------------------------------------------------------------------

struct Kind {
  AudioResamplerType type;
  int firstOutputAfter;   // input frames before the first output at ratio 1
  double amplitudeError;  // bounds for a 1 kHz sine at 48 kHz, ratio 1.0001
  double residual;
};

// The delay follows from the samples an engine needs after the current one. Lin needs one and
// starts at input 2, Bez2 needs two and starts at input 3, and Lg6 needs three and starts at input
// 4. Bez3f has the widest error bounds because its phases do not have unit gain.
const Kind kKinds[] = {
    {AudioResamplerType::Lin, 2, 3e-3, 3e-3},   {AudioResamplerType::Bez2, 3, 1e-5, 1e-4},
    {AudioResamplerType::Bez3, 3, 1e-5, 1e-4},  {AudioResamplerType::Chb44, 3, 1e-5, 1e-5},
    {AudioResamplerType::Bez3f, 3, 2e-2, 3e-2}, {AudioResamplerType::Bez6, 4, 1e-5, 1.25e-4},
    {AudioResamplerType::Lg6, 4, 1e-6, 1e-6},
};

std::unique_ptr<IAudioResamplerDirect> Make(AudioResamplerType type, unsigned long channels) {
  // The factory hands over a raw pointer that the caller owns. It is null for types the factory
  // does not know, so this helper may only be given types that it does.
  std::unique_ptr<IAudioResamplerDirect> r(CreateAudioResamplerDirect(type));
  EXPECT_TRUE(r->Start(1.1, 1.0, channels, true, 0));
  return r;
}

TEST(AudioResamplerDirect, FactoryMakesEachType) {
  EXPECT_EQ(CreateAudioResamplerDirect(AudioResamplerType::None), nullptr);
  EXPECT_EQ(CreateAudioResamplerDirect(static_cast<AudioResamplerType>(8)), nullptr);
  // The unsigned long overload has its own numbering: 0 gives Bez6, 1 gives Bez3 and 3 gives
  // Bez3f.
  std::unique_ptr<IAudioResamplerDirect> r(CreateAudioResamplerDirect(0ul));
  EXPECT_NE(dynamic_cast<AudioResamplerT<AudioResamplerEngineBez6>*>(r.get()), nullptr);
  r.reset(CreateAudioResamplerDirect(1ul));
  EXPECT_NE(dynamic_cast<AudioResamplerT<AudioResamplerEngineBez3>*>(r.get()), nullptr);
  r.reset(CreateAudioResamplerDirect(3ul));
  EXPECT_NE(dynamic_cast<AudioResamplerT<AudioResamplerEngineBez3f>*>(r.get()), nullptr);
  r.reset(CreateAudioResamplerDirect(AudioResamplerType::Chb44));
  // The extra parentheses keep the comma in the template arguments from splitting the macro's
  // argument list.
  EXPECT_NE((dynamic_cast<AudioResamplerT<AudioResamplerEngineChb<4u, 4u>>*>(r.get())), nullptr);
  EXPECT_FALSE(r->Start(1.1, 1.0, 2, false, 0));  // the interpolators answer variableRate
}

TEST(AudioResamplerDirect, StartUpDelayThenLockedPassThrough) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(static_cast<int>(k.type));
    auto r = Make(k.type, 1);
    std::vector<float> outs;
    int firstAt = 0;
    for (int i = 1; i <= 40; ++i) {
      const float in = static_cast<float>(i);
      float out = -1.0f;
      unsigned long used = 0, made = 0;
      ASSERT_TRUE(r->Process(&in, 1, &used, &out, 1, &made));
      // Each input frame is consumed even while nothing comes out yet; otherwise the caller would
      // feed the same frame again during start-up.
      EXPECT_EQ(used, 1u);
      if (made == 1) {
        if (firstAt == 0) firstAt = i;
        outs.push_back(out);
      }
    }
    EXPECT_EQ(firstAt, k.firstOutputAfter);
    if (k.type == AudioResamplerType::Bez3f) continue;  // filtered, not a plain delay
    // The first output is the first input; the lock that follows keeps the delay.
    for (std::size_t j = 0; j < outs.size(); ++j) EXPECT_EQ(outs[j], static_cast<float>(j + 1)) << j;
  }
}

TEST(AudioResamplerDirect, LinAtRatioTwoTakesEveryOtherFrame) {
  auto r = Make(AudioResamplerType::Lin, 1);
  r->SetIoRatio(2.0, 0);
  float in[10], out[10];
  for (int i = 0; i < 10; ++i) in[i] = static_cast<float>(i + 1);
  unsigned long used = 0, made = 0;
  r->Process(in, 10, &used, out, 10, &made);
  EXPECT_EQ(used, 10u);
  ASSERT_EQ(made, 5u);
  // Output i sits at input position 2 * i, and the input at index n holds n + 1, so the outputs
  // are 1, 3, 5, 7 and 9.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i], 2.0f * static_cast<float>(i) + 1.0f);
}

TEST(AudioResamplerDirect, RatioHalfGivesTwoOutputsPerInput) {
  auto r = Make(AudioResamplerType::Lin, 1);
  r->SetIoRatio(0.5, 0);
  float out[8];
  unsigned long used = 0, made = 0;
  const float first[2] = {0.0f, 1.0f};
  r->Process(first, 2, &used, out, 8, &made);
  ASSERT_EQ(made, 1u);  // position 0.5 waits for the next call
  EXPECT_EQ(out[0], 0.0f);
  // Each further input: the pending half-way value, then the previous input.
  const float expected[2][3] = {{3.0f, 0.5f, 1.0f}, {5.0f, 2.0f, 3.0f}};
  for (const auto& e : expected) {
    r->Process(&e[0], 1, &used, out, 8, &made);
    ASSERT_EQ(made, 2u);
    EXPECT_EQ(out[0], e[1]);
    EXPECT_EQ(out[1], e[2]);
  }
}

TEST(AudioResamplerDirect, RampReachesItsTargetExactly) {
  auto r = Make(AudioResamplerType::Lin, 1);
  auto* lin = dynamic_cast<AudioResamplerT<AudioResamplerEngineLin>*>(r.get());
  r->SetIoRatio(1.02, 32);
  std::vector<float> in(100, 0.25f), out(100);
  unsigned long used = 0, made = 0;
  // Two inputs start the output; each interpolated output then moves the ratio by one step.
  r->Process(in.data(), 2 + 20, &used, out.data(), 21, &made);
  EXPECT_EQ(made, 21u);
  // The ramp spreads 0.02 over 32 outputs, 0.000625 each, so 21 outputs bring the ratio to
  // 1.013125. The 11 outputs of the next call complete the 32, and the ratio must then equal 1.02
  // with no rounding left over from the steps.
  EXPECT_NEAR(lin->GetRatio(), 1.0 + 0.02 * 21 / 32, 1e-12);
  r->Process(in.data(), 100, &used, out.data(), 11, &made);
  EXPECT_EQ(lin->GetRatio(), 1.02);
  r->SetIoRatio(0.9, 0);
  EXPECT_EQ(lin->GetRatio(), 0.9);
  // Ratios that would stall or corrupt the position are ignored.
  for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
    r->SetIoRatio(bad, 0);
    EXPECT_EQ(lin->GetRatio(), 0.9);
  }
}

// Drives r with 480-frame stereo blocks of a ramp until it locks.
void Lock(IAudioResamplerDirect& r, std::vector<float>& out) {
  // 300 blocks of 480 zero frames run at the starting ratio of 1.0, so the history holds only
  // zeros when the caller sends its own signal.
  std::vector<float> in(2 * 480, 0.0f);
  out.resize(in.size());
  unsigned long used = 0, made = 0;
  for (int i = 0; i < 300; ++i) r.Process(in.data(), 480, &used, out.data(), 480, &made);
}

TEST(AudioResamplerDirect, LockedBulkPathEqualsTheFrameLoop) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(static_cast<int>(k.type));
    auto bulk = Make(k.type, 2);
    auto loop = Make(k.type, 2);
    std::vector<float> scratch;
    Lock(*bulk, scratch);
    Lock(*loop, scratch);
    std::vector<float> in(2 * 1000);
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>(std::sin(0.01 * static_cast<double>(i)));
    std::vector<float> a(in.size()), b(in.size());
    unsigned long used = 0, made = 0;
    ASSERT_TRUE(bulk->Process(in.data(), 1000, &used, a.data(), 1000, &made));
    EXPECT_EQ(used, 1000u);
    EXPECT_EQ(made, 1000u);
    // The same 1000 frames go through 1000 calls of one frame each, and every call must return a
    // frame because a locked stream keeps its delay constant.
    for (unsigned long f = 0; f < 1000; ++f) {
      loop->Process(in.data() + 2 * f, 1, &used, b.data() + 2 * f, 1, &made);
      ASSERT_EQ(made, 1u);
    }
    EXPECT_EQ(a, b);
    // Leaving the lock resumes from the true last input frames in both.
    bulk->SetIoRatio(1.001, 0);
    loop->SetIoRatio(1.001, 0);
    bulk->Process(in.data(), 300, &used, a.data(), 300, &made);
    unsigned long used2 = 0, made2 = 0;
    loop->Process(in.data(), 300, &used2, b.data(), 300, &made2);
    EXPECT_EQ(used, used2);
    ASSERT_EQ(made, made2);
    // Only the first made frames are compared, two samples to a frame; what follows in the buffers
    // is left from the earlier comparison.
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 2 * static_cast<long>(made), b.begin()));
  }
}

TEST(AudioResamplerDirect, LockedBlockOfThousandFramesCarriesTwoPending) {
  auto r = Make(AudioResamplerType::Bez3, 1);
  std::vector<float> scratch(2000);
  std::vector<float> ramp(1000);
  unsigned long used = 0, made = 0;
  for (int i = 0; i < 300; ++i) r->Process(ramp.data(), 480, &used, scratch.data(), 480, &made);
  for (int i = 0; i < 1000; ++i) ramp[i] = static_cast<float>(i + 1);
  r->Process(ramp.data(), 1000, &used, scratch.data(), 1000, &made);
  EXPECT_EQ(used, 1000u);
  EXPECT_EQ(made, 1000u);
  // The two frames held back from the silence come out first, so output n is input n - 2:
  // scratch[2] is 1 and scratch[999] is 998. The inputs 999 and 1000 stay pending for the next
  // call.
  EXPECT_EQ(scratch[0], 0.0f);
  EXPECT_EQ(scratch[1], 0.0f);
  EXPECT_EQ(scratch[2], 1.0f);
  EXPECT_EQ(scratch[999], 998.0f);
}

// The block path's vector loop gives the scalar rule's samples, locked stretches included.
TEST(AudioResamplerDirect, VectorPathEqualsScalarPath) {
  std::vector<float> in(2 * 3000);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>(std::sin(0.01 * static_cast<double>(i)) * 0.9);
  for (const Kind& k : kKinds) {
    for (double ratio : {0.5, 0.999, 1.0, 1.0001, 2.5}) {
      std::vector<std::vector<float>> results;
      dsptest::ForEachSimdLevel([&](dsp::SimdLevel) {
        auto r = Make(k.type, 2);
        r->SetIoRatio(ratio, 0);
        // Ratio 0.5 makes about 6000 frames from 3000, so 7000 leave room and no call stops early
        // for lack of output space.
        std::vector<float> out(2 * 7000);
        unsigned long used = 0, made = 0, produced = 0;
        for (unsigned long done = 0; done < 3000; done += used) {
          // Blocks of 777 frames give three full calls and a last one of 669, so block ends do not
          // fall on multiples of a vector width.
          r->Process(in.data() + 2 * done, std::min(3000 - done, 777ul), &used, out.data() + 2 * produced,
                     7000 - produced, &made);
          produced += made;
        }
        out.resize(2 * produced);
        results.push_back(out);
      });
      for (const auto& r : results) EXPECT_EQ(r, results.front()) << static_cast<int>(k.type) << " at " << ratio;
    }
  }
}

TEST(AudioResamplerDirect, AnyBlockSplitEqualsOneCall) {
  std::mt19937 rng(3);
  std::vector<float> in(2 * 5000);
  for (std::size_t i = 0; i < in.size(); ++i)
    in[i] = static_cast<float>(std::sin(0.003 * static_cast<double>(i * i % 977)));
  for (const Kind& k : kKinds) {
    for (double ratio : {0.97, 1.0001, 1.03}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(k.type) << " at " << ratio);
      auto whole = Make(k.type, 2);
      auto split = Make(k.type, 2);
      whole->SetIoRatio(ratio, 0);
      split->SetIoRatio(ratio, 0);
      std::vector<float> a(2 * 6000), b(2 * 6000);
      unsigned long used = 0, made = 0;
      whole->Process(in.data(), 5000, &used, a.data(), 6000, &made);
      ASSERT_EQ(used, 5000u);
      a.resize(2 * made);
      unsigned long done = 0, produced = 0;
      while (done < 5000) {
        // Pieces of 1 to 700 frames come from a fixed seed, so the splits repeat on every run. The
        // position and history carried between calls must make them invisible in the output.
        const unsigned long piece = std::min<unsigned long>(5000 - done, 1 + rng() % 700);
        split->Process(in.data() + 2 * done, piece, &used, b.data() + 2 * produced, 6000 - produced, &made);
        ASSERT_EQ(used, piece);
        done += used;
        produced += made;
      }
      b.resize(2 * produced);
      EXPECT_EQ(a, b);
    }
  }
}

TEST(AudioResamplerDirect, SineAtDriftRatioIsCloseToTheIdeal) {
  // At this ratio the read position slips by one input frame every 10000 outputs, so 48000 frames
  // pass through the whole range of fractional positions more than four times.
  constexpr double kRatio = 1.0001;
  constexpr double kOmega = 2.0 * std::numbers::pi * 1000.0 / 48000.0;
  constexpr unsigned long kFrames = 48000;
  std::vector<float> in(kFrames);
  for (unsigned long i = 0; i < kFrames; ++i) in[i] = static_cast<float>(std::sin(kOmega * static_cast<double>(i)));
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(static_cast<int>(k.type));
    auto r = Make(k.type, 1);
    r->SetIoRatio(kRatio, 0);
    std::vector<float> out(kFrames);
    unsigned long used = 0, made = 0;
    r->Process(in.data(), kFrames, &used, out.data(), kFrames, &made);
    ASSERT_GT(made, 40000u);
    // Output k lies at input time k * ratio; fit amplitude and phase to allow the filtered
    // engine its delay, then measure what is left.
    // Least-squares fit of a sin + b cos over the settled part.
    double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;
    const unsigned long first = 16, last = made - 16;
    for (unsigned long j = first; j < last; ++j) {
      const double t = kOmega * static_cast<double>(j) * kRatio;
      ss += std::sin(t) * std::sin(t);
      cc += std::cos(t) * std::cos(t);
      sc += std::sin(t) * std::cos(t);
      ys += out[j] * std::sin(t);
      yc += out[j] * std::cos(t);
    }
    // This solves the 2 by 2 normal equations of the fit by Cramer's rule. An ideal result without
    // delay has a = 1 and b = 0.
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det;
    const double b = (yc * ss - ys * sc) / det;
    const double amplitude = std::hypot(a, b);
    // Since sin(t + p) = cos(p) sin(t) + sin(p) cos(t), the phase is the angle of (a, b) and the
    // amplitude its length. Bez3f is left out of the phase check below because its filter adds
    // delay.
    const double phase = std::atan2(b, a);
    double worst = 0.0;
    for (unsigned long j = first; j < last; ++j) {
      const double t = kOmega * static_cast<double>(j) * kRatio;
      worst = std::max(worst, std::fabs(out[j] - (a * std::sin(t) + b * std::cos(t))));
    }
    EXPECT_NEAR(amplitude, 1.0, k.amplitudeError);
    EXPECT_LT(worst, k.residual);
    if (k.type != AudioResamplerType::Bez3f) {
      EXPECT_NEAR(phase, 0.0, 1e-4);
    }
  }
}

TEST(AudioResamplerDirect, EmptyCallsAndNoChannels) {
  auto r = Make(AudioResamplerType::Bez6, 2);
  float buf[4] = {};
  // The counts start at 9 so that a call which returns without setting them is noticed.
  unsigned long used = 9, made = 9;
  EXPECT_TRUE(r->Process(buf, 0, &used, buf, 2, &made));
  EXPECT_EQ(used, 0u);
  EXPECT_EQ(made, 0u);
  EXPECT_TRUE(r->Process(buf, 2, &used, buf, 0, &made));
  EXPECT_EQ(used, 0u);

  std::unique_ptr<IAudioResamplerDirect> fresh(CreateAudioResamplerDirect(AudioResamplerType::Lin));
  // Start was never called on this object, so it has no channels and may not touch the null
  // buffers, yet it still counts frames and reports 5 made.
  EXPECT_TRUE(fresh->Process(nullptr, 5, &used, nullptr, 5, &made));  // no channels: nothing touched
  EXPECT_LE(used, 5u);
  EXPECT_EQ(made, 5u);
}

TEST(AudioResamplerDirect, ClearRestartsTheStream) {
  std::vector<float> in(2 * 300);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>(i % 17) * 0.05f;
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(static_cast<int>(k.type));
    auto used = Make(k.type, 2);
    auto fresh = Make(k.type, 2);
    used->SetIoRatio(1.01, 0);
    fresh->SetIoRatio(1.01, 0);
    std::vector<float> a(2 * 400), b(2 * 400);
    unsigned long u = 0, m = 0, u2 = 0, m2 = 0;
    used->Process(in.data() + 100, 200, &u, a.data(), 400, &m);
    // Clear must drop the history and the read position but keep the ratio, since the other object
    // has 1.01 set and the two must agree from the first frame on.
    used->Clear();
    used->Process(in.data(), 300, &u, a.data(), 400, &m);
    fresh->Process(in.data(), 300, &u2, b.data(), 400, &m2);
    EXPECT_EQ(u, u2);
    EXPECT_EQ(m, m2);
    // Whole buffers can be compared because the second run makes about 297 frames and overwrites
    // the 200 or so of the first; beyond them both buffers still hold zeros.
    EXPECT_EQ(a, b);
  }
}

}  // namespace
}  // namespace dsp
