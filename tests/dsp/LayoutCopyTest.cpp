#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DspTestSupport.h"
#include "dsp/LayoutCopy.h"

using namespace dsptest;

namespace {

// form 0 typed, 1 destination-typed, 2 source-typed, 3 untyped.
template <SampleType D, SampleType S>
bool Layout(bool toPlanar, int form, D* dst, const S* src, std::uint64_t frames, std::uint32_t channels,
            std::uint32_t dstBits = kBits<D>, bool dstFloat = kIsFloat<D>, std::uint32_t srcBits = kBits<S>,
            bool srcFloat = kIsFloat<S>) {
#define DSP_FORMS(Name) \
  switch (form) { \
    case 0: dsp::Name(dst, src, frames, channels); return true; \
    case 1: return dsp::Name<D>(dst, src, frames, channels, srcBits, srcFloat); \
    case 2: return dsp::Name<S>(dst, dstBits, dstFloat, src, frames, channels); \
    default: return dsp::Name(dst, dstBits, dstFloat, src, frames, channels, srcBits, srcFloat); \
  }
  if (toPlanar) DSP_FORMS(CopyConvertInterleavedToPlanar)
  DSP_FORMS(CopyConvertPlanarToInterleaved)
#undef DSP_FORMS
}

}  // namespace

TEST(LayoutCopy, EveryPathEqualsTheRule) {
  ForEachSimdLevel([](dsp::SimdLevel level) {
    ForEachPair([&](auto dt, auto st) {
      using D = typename decltype(dt)::type;
      using S = typename decltype(st)::type;
      // Frames past one chunk of the chunked paths too (600 frames of 8 channels).
      for (const std::uint32_t channels : {0u, 1u, 2u, 3u, 4u, 8u}) {
        for (const std::uint64_t frames : {0u, 1u, 5u, 16u, 67u, 600u}) {
          const std::vector<S> src = Samples<S>(frames * channels, 31);
          for (const bool toPlanar : {true, false}) {
            std::vector<D> want(frames * channels);
            for (std::uint64_t f = 0; f < frames; ++f) {
              for (std::uint64_t c = 0; c < channels; ++c) {
                const std::uint64_t in = f * channels + c;
                const std::uint64_t out = c * frames + f;
                if (toPlanar) want[out] = dsp::ConvertSample<D, S>(src[in]);
                else want[in] = dsp::ConvertSample<D, S>(src[out]);
              }
            }
            for (int form = 0; form < 4; ++form) {
              std::vector<D> got = SentinelBlock<D>(frames * channels);
              ASSERT_TRUE(Layout(toPlanar, form, got.data(), src.data(), frames, channels));
              ASSERT_TRUE(SameBytes(got.data(), want.data(), want.size()))
                  << PairName<D, S>() << (toPlanar ? " to planar" : " to interleaved") << " form " << form << " "
                  << frames << "x" << channels << " level " << int(level);
            }
          }
        }
      }
    });
  });
}

TEST(LayoutCopy, WorkedExamplesAndRoundTrip) {
  const int interleaved[] = {1, 2, 3, 4, 5, 6};  // L0 R0 L1 R1 L2 R2
  int planar[6] = {};
  int back[6] = {};
  dsp::CopyConvertInterleavedToPlanar(planar, interleaved, 3, 2);
  EXPECT_EQ(std::vector<int>(planar, planar + 6), (std::vector<int>{1, 3, 5, 2, 4, 6}));
  dsp::CopyConvertPlanarToInterleaved(back, planar, 3, 2);
  EXPECT_EQ(std::vector<int>(back, back + 6), std::vector<int>(interleaved, interleaved + 6));

  const short pair[] = {16384, -32768};
  double asDouble[2] = {};
  EXPECT_TRUE(dsp::CopyConvertInterleavedToPlanar<double>(asDouble, pair, 1, 2, 16, false));
  EXPECT_EQ(asDouble[0], 0.5);
  EXPECT_EQ(asDouble[1], -1.0);

  const unsigned char planarBytes[] = {128, 128, 0, 255, 64, 192};
  short shorts[6] = {};
  EXPECT_TRUE(dsp::CopyConvertPlanarToInterleaved(shorts, 16, false, planarBytes, 2, 3, 8, false));
  EXPECT_EQ(std::vector<short>(shorts, shorts + 6), (std::vector<short>{0, -32768, -16384, 0, 32512, 16384}));

  // Deinterleave then interleave restores any block, converting to a wider type and back.
  for (const std::uint32_t channels : {1u, 2u, 5u, 8u}) {
    const std::vector<Sample24> block = Samples<Sample24>(37 * channels, channels);
    std::vector<float> wide(block.size());
    std::vector<Sample24> restored(block.size());
    dsp::CopyConvertInterleavedToPlanar(wide.data(), block.data(), 37, channels);
    dsp::CopyConvertPlanarToInterleaved(restored.data(), wide.data(), 37, channels);
    EXPECT_EQ(restored, block) << channels;
  }
}

TEST(LayoutCopy, BadInput) {
  const short src[4] = {1, 2, 3, 4};
  for (const bool toPlanar : {true, false}) {
    std::vector<short> dst = SentinelBlock<short>(4);
    const std::vector<short> untouched = dst;
    EXPECT_FALSE(Layout(toPlanar, 3, dst.data(), src, 2, 2, 24, true, 16, false));
    EXPECT_FALSE(Layout(toPlanar, 3, dst.data(), src, 2, 2, 16, false, 64, false));
    EXPECT_FALSE(Layout(toPlanar, 1, dst.data(), src, 2, 2, 16, false, 12, false));
    EXPECT_FALSE(Layout(toPlanar, 2, dst.data(), src, 2, 2, 8, true, 16, false));
    EXPECT_FALSE((Layout<short, short>(toPlanar, 3, nullptr, src, 2, 2)));
    EXPECT_FALSE((Layout<short, short>(toPlanar, 3, dst.data(), nullptr, 2, 2)));
    EXPECT_TRUE((Layout<short, short>(toPlanar, 3, nullptr, nullptr, 0, 2)));
    EXPECT_TRUE(Layout(toPlanar, 3, dst.data(), src, 2, 0));
    EXPECT_EQ(dst, untouched);
  }
}
