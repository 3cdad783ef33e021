/*
 * Tests the copies that pick channels out of a wide block by bit mask (select) or write packed
 * channels back into one (insert), in interleaved and planar layouts. A Family value names the
 * direction and both layouts, and small predicates decode it so that Reference and RunFamily agree
 * on the shape of each block. Reference writes the expected samples one at a time, while RunFamily
 * calls the library through a typed or untyped form. The first test compares the two byte for
 * byte; the others check hand-computed results, round trips and refused input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DspTestSupport.h"
#include "dsp/ChannelMask.h"
#include "dsp/ChannelMaskCopy.h"
#include "dsp/SampleConvert.h"

using namespace dsptest;

namespace {

// Sel reads the wide block and writes the packed one; Ins goes the other way. A family added here
// also needs an entry in kFamilies, in the predicates below and in the switch of RunFamily.
enum class Family {
  InterleavedSel,
  InterleavedIns,
  InterleavedToPlanarSel,
  InterleavedToPlanarIns,
  PlanarToInterleavedSel,
  PlanarToInterleavedIns,
  PlanarSel,
  PlanarIns,
};
constexpr Family kFamilies[] = {Family::InterleavedSel,
                                Family::InterleavedIns,
                                Family::InterleavedToPlanarSel,
                                Family::InterleavedToPlanarIns,
                                Family::PlanarToInterleavedSel,
                                Family::PlanarToInterleavedIns,
                                Family::PlanarSel,
                                Family::PlanarIns};

// Decides which side is wide: the source for a select, the destination for an insert. Buffer sizes
// and indices in the tests follow from this.
bool IsSelect(Family f) {
  return f == Family::InterleavedSel || f == Family::InterleavedToPlanarSel || f == Family::PlanarToInterleavedSel ||
         f == Family::PlanarSel;
}
bool SrcPlanar(Family f) {
  return f == Family::PlanarToInterleavedSel || f == Family::PlanarToInterleavedIns || f == Family::PlanarSel ||
         f == Family::PlanarIns;
}
bool DstPlanar(Family f) {
  return f == Family::InterleavedToPlanarSel || f == Family::InterleavedToPlanarIns || f == Family::PlanarSel ||
         f == Family::PlanarIns;
}
// The two planar-to-planar families are called through forms 1 to 3 only, so loops over forms
// start at 1 for them.
bool HasTypedForm(Family f) { return f != Family::PlanarSel && f != Family::PlanarIns; }

// The rule written out: packed channel j is the wide channel of the j-th chosen bit.
template <SampleType D, SampleType S>
void Reference(Family fam, D* dst, const S* src, std::uint64_t frames, std::uint32_t n, std::uint32_t mask) {
  // Counts only mask bits below n and gives 0 for more than 32 channels, so the early return also
  // keeps the shift by c below 32 bits.
  const std::uint32_t packed = dsp::MaskToNumChannels(n, mask, nullptr);
  if (frames == 0 || packed == 0) return;
  // A planar block is one run of frames samples per channel, with no gap between runs. With 2
  // frames and 3 channels, channel 2 of frame 0 is sample 4 when planar and sample 2 when
  // interleaved.
  auto index = [&](bool planar, std::uint64_t channels, std::uint64_t c, std::uint64_t f) {
    return planar ? c * frames + f : f * channels + c;
  };
  // Position in the packed block; it advances only past chosen channels. Mask 5 over 3 channels
  // maps c = 0 to j = 0 and c = 2 to j = 1.
  std::uint64_t j = 0;
  for (std::uint32_t c = 0; c < n; ++c) {
    if (!(mask >> c & 1u)) continue;
    for (std::uint64_t f = 0; f < frames; ++f) {
      if (IsSelect(fam)) {
        dst[index(DstPlanar(fam), packed, j, f)] = dsp::ConvertSample<D, S>(src[index(SrcPlanar(fam), n, c, f)]);
      } else {
        // Wide channels whose bit is clear are never written, so they keep what the destination
        // held before.
        dst[index(DstPlanar(fam), n, c, f)] = dsp::ConvertSample<D, S>(src[index(SrcPlanar(fam), packed, j, f)]);
      }
    }
    ++j;
  }
}

// form 0 typed, 1 destination-typed, 2 source-typed, 3 untyped.
template <SampleType D, SampleType S>
bool RunFamily(Family fam, int form, D* dst, const S* src, std::uint64_t frames, std::uint32_t n, std::uint32_t mask,
               std::uint32_t dstBits = kBits<D>, bool dstFloat = kIsFloat<D>, std::uint32_t srcBits = kBits<S>,
               bool srcFloat = kIsFloat<S>) {
// Each case returns, so control cannot run on into the next family. Form 0 ignores the format
// arguments, form 1 uses only the source pair and form 2 only the destination pair; an override
// given to a form that does not use it has no effect.
#define DSP_RUN_FAMILY(Name) \
  switch (form) { \
    case 0: dsp::Name(dst, src, frames, n, mask); return true; \
    case 1: return dsp::Name<D>(dst, src, frames, n, mask, srcBits, srcFloat); \
    case 2: return dsp::Name<S>(dst, dstBits, dstFloat, src, frames, n, mask); \
    default: return dsp::Name(dst, dstBits, dstFloat, src, frames, n, mask, srcBits, srcFloat); \
  }
// There is no case 0 here: form 0 would land in the default and run the untyped call a second
// time.
#define DSP_RUN_PLANAR(Name) \
  switch (form) { \
    case 1: return dsp::Name<D>(dst, src, frames, n, mask, srcBits, srcFloat); \
    case 2: return dsp::Name<S>(dst, dstBits, dstFloat, src, frames, n, mask); \
    default: return dsp::Name(dst, dstBits, dstFloat, src, frames, n, mask, srcBits, srcFloat); \
  }
  switch (fam) {
    case Family::InterleavedSel: DSP_RUN_FAMILY(CopyConvertInterleavedChannelsSelByMask)
    case Family::InterleavedIns: DSP_RUN_FAMILY(CopyConvertInterleavedChannelsInsByMask)
    case Family::InterleavedToPlanarSel: DSP_RUN_FAMILY(CopyConvertInterleavedChannelsToPlanarSelByMask)
    case Family::InterleavedToPlanarIns: DSP_RUN_FAMILY(CopyConvertInterleavedChannelsToPlanarInsByMask)
    case Family::PlanarToInterleavedSel: DSP_RUN_FAMILY(CopyConvertPlanarChannelsToInterleavedSelByMask)
    case Family::PlanarToInterleavedIns: DSP_RUN_FAMILY(CopyConvertPlanarChannelsToInterleavedInsByMask)
    case Family::PlanarSel: DSP_RUN_PLANAR(CopyConvertPlanarChannelsSelByMask)
    case Family::PlanarIns: DSP_RUN_PLANAR(CopyConvertPlanarChannelsInsByMask)
  }
#undef DSP_RUN_FAMILY
#undef DSP_RUN_PLANAR
  return false;
}

// channels is the width of the wide block; mask may have bits beyond it, which must not choose
// anything.
struct Shape {
  std::uint32_t channels, mask;
  std::uint64_t frames;
};
// Mixes sparse and full masks, bits beyond the last channel, bit 31, and shapes that move nothing:
// no channels, 33 channels, an empty mask, no frames. In {4, 0x33, 6} only the low four bits 0011
// count, so channels 0 and 1 are chosen.
const Shape kShapes[] = {
    {1, 1, 37},
    {1, 2, 5},
    {1, 3, 19},
    {2, 1, 7},
    {2, 2, 67},
    {2, 7, 7},
    {3, 5, 2},
    {4, 0xA, 9},
    {4, 0xF, 41},
    {8, 0x81, 33},
    {8, 0x3C, 20},
    {32, 0x80000000u, 3},
    {32, 0xFFFFFFFFu, 3},
    {32, 0x80000001u, 5},
    {3, 0x18, 4},
    {0, 1, 4},
    {33, 0xFFFFFFFFu, 4},
    {5, 0, 3},
    {4, 0x15, 0},
    {4, 0x33, 6},
};

}  // namespace

// Every family, pair, form, shape and vector level against the rule, on blocks of exactly their
// extent filled with a sentinel: every byte outside the written samples must keep it.
TEST(ChannelMaskCopy, EveryFormEqualsTheRule) {
  ForEachSimdLevel([](dsp::SimdLevel level) {
    // A failed ASSERT returns from the inner lambda only, so the remaining pairs still run and the
    // vector level is restored at the end.
    ForEachPair([&](auto dt, auto st) {
      using D = typename decltype(dt)::type;
      using S = typename decltype(st)::type;
      for (const Family fam : kFamilies) {
        for (const Shape& sh : kShapes) {
          const std::uint64_t packed = dsp::MaskToNumChannels(sh.channels, sh.mask, nullptr);
          // 33 channels count as no channels, matching the packed count of 0, so both blocks are
          // empty for that shape.
          const std::uint64_t wide = sh.channels <= 32 ? sh.channels : 0;
          // For {4, 0x33, 6} wide is 4 and packed is 2: a select reads 24 samples and writes 12,
          // an insert reads 12 and writes 24.
          const std::uint64_t srcCount = sh.frames * (IsSelect(fam) ? wide : packed);
          const std::uint64_t dstCount = sh.frames * (IsSelect(fam) ? packed : wide);
          const std::vector<S> src = Samples<S>(srcCount, 17);
          std::vector<D> want = SentinelBlock<D>(dstCount);
          Reference(fam, want.data(), src.data(), sh.frames, sh.channels, sh.mask);
          for (int form = HasTypedForm(fam) ? 0 : 1; form < 4; ++form) {
            // A fresh block for each form, so that samples left by the previous form cannot hide a
            // missing write.
            std::vector<D> got = SentinelBlock<D>(dstCount);
            ASSERT_TRUE(RunFamily(fam, form, got.data(), src.data(), sh.frames, sh.channels, sh.mask));
            // Compares bytes rather than values: a NaN never equals itself, and -0.0 would pass
            // for 0.0.
            ASSERT_TRUE(SameBytes(got.data(), want.data(), dstCount))
                << PairName<D, S>() << " family " << int(fam) << " form " << form << " shape " << sh.channels << "/"
                << sh.mask << "/" << sh.frames << " level " << int(level);
          }
        }
      }
    });
  });
}

// The trailing arguments 2, 3, 5 are frames, wide channels and mask.
TEST(ChannelMaskCopy, WorkedExamples) {
  // Three channels a, b, c; mask 5 chooses a and c.
  const short wideInterleaved[] = {10, 20, 30, 11, 21, 31};
  short packed[4] = {};
  dsp::CopyConvertInterleavedChannelsSelByMask(packed, wideInterleaved, 2, 3, 5);
  EXPECT_EQ(std::vector<short>(packed, packed + 4), (std::vector<short>{10, 30, 11, 31}));
  // The same samples as one run per channel: a is 10 11, b is 20 21, c is 30 31. The interleaved
  // result must therefore match the one above.
  const short widePlanar[] = {10, 11, 20, 21, 30, 31};
  dsp::CopyConvertPlanarChannelsToInterleavedSelByMask(packed, widePlanar, 2, 3, 5);
  EXPECT_EQ(std::vector<short>(packed, packed + 4), (std::vector<short>{10, 30, 11, 31}));
  // Here the packed side is planar, so a's run comes first and then c's.
  dsp::CopyConvertInterleavedChannelsToPlanarSelByMask(packed, wideInterleaved, 2, 3, 5);
  EXPECT_EQ(std::vector<short>(packed, packed + 4), (std::vector<short>{10, 11, 30, 31}));
  // Insert x0 x1 / y0 y1 into channels 0 and 2 of an interleaved block; channel 1 stays.
  const short planarXY[] = {1, 2, 3, 4};
  short wide[6] = {-1, -2, -3, -4, -5, -6};
  dsp::CopyConvertPlanarChannelsToInterleavedInsByMask(wide, planarXY, 2, 3, 5);
  EXPECT_EQ(std::vector<short>(wide, wide + 6), (std::vector<short>{1, -2, 3, 2, -5, 4}));
  // A 16-bit source read as doubles; floats into 8 bits (0.0 is 128, 1.0 is 255, -1.0 is 0).
  const short four[] = {0, 16384, 0, -32768, 0, -16384, 0, 8192};
  double twoOfFour[4] = {};
  // The explicit type is the destination's, and the source format follows as 16 bits, fixed point.
  // Mask 10 is binary 1010 and picks channels 1 and 3, so frame 0 gives 16384 / 32768 = 0.5 and
  // -32768 / 32768 = -1.0.
  EXPECT_TRUE(dsp::CopyConvertInterleavedChannelsSelByMask<double>(twoOfFour, four, 2, 4, 10, 16, false));
  EXPECT_EQ(std::vector<double>(twoOfFour, twoOfFour + 4), (std::vector<double>{0.5, -1.0, -0.5, 0.25}));
  const float packedFloats[] = {0.0f, 1.0f, -1.0f, 0.5f};
  unsigned char bytes[6] = {9, 9, 9, 9, 9, 9};
  // This time the explicit type is the source's, and the destination format follows its pointer.
  // Channel 1 keeps its 9 in both frames.
  EXPECT_TRUE(dsp::CopyConvertInterleavedChannelsInsByMask<float>(bytes, 8, false, packedFloats, 2, 3, 5));
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 6), (std::vector<unsigned char>{128, 9, 255, 0, 9, 192}));
}

// Select then insert with the same mask restores the wide block's chosen channels; a full mask
// over one layout is the plain whole-block conversion.
TEST(ChannelMaskCopy, Properties) {
  const std::uint64_t frames = 29;
  const std::uint32_t n = 6;
  const std::vector<int> wide = Samples<int>(frames * n, 23);
  // 0x2D chooses channels 0, 2, 3 and 5, 0x3F all six, and 0x20 just the last.
  for (const std::uint32_t mask : {0x2Du, 0x3Fu, 0x20u}) {
    const std::uint32_t p = dsp::MaskToNumChannels(n, mask, nullptr);
    // Each select is paired with the insert whose source layout is the select's destination layout
    // and the reverse, so the packed block can be passed straight on.
    for (const auto& [sel, ins] : {std::pair{Family::InterleavedSel, Family::InterleavedIns},
                                   std::pair{Family::InterleavedToPlanarSel, Family::PlanarToInterleavedIns},
                                   std::pair{Family::PlanarSel, Family::PlanarIns},
                                   std::pair{Family::PlanarToInterleavedSel, Family::InterleavedToPlanarIns}}) {
      std::vector<int> packedBlock(frames * p);
      std::vector<int> restored = wide;
      ASSERT_TRUE(RunFamily(sel, 3, packedBlock.data(), wide.data(), frames, n, mask));
      // Clear the chosen channels, then insert them back.
      std::vector<int> cleared(frames * n, 0);
      for (std::uint64_t i = 0; i < cleared.size(); ++i) {
        // Recovers the channel from a sample's position: with 29 frames and 6 channels, sample 30
        // belongs to channel 1 when planar and to channel 0 when interleaved.
        const std::uint64_t c = SrcPlanar(sel) ? i / frames : i % n;
        // Unchosen channels are filled from the original and chosen ones stay 0, so equality needs
        // the insert to write the latter and leave the former alone.
        if (!(mask >> c & 1u)) cleared[i] = wide[i];
      }
      ASSERT_TRUE(RunFamily(ins, 3, cleared.data(), packedBlock.data(), frames, n, mask));
      EXPECT_EQ(cleared, wide) << int(sel) << " mask " << mask;
    }
  }
  const std::vector<float> src = Samples<float>(frames * n, 29);
  std::vector<short> viaMask(frames * n);
  std::vector<short> plain(frames * n);
  dsp::CopyConvertSamples(plain.data(), src.data(), src.size());
  // Only the low six bits matter, so this mask is as full as 0x3F.
  dsp::CopyConvertInterleavedChannelsSelByMask(viaMask.data(), src.data(), frames, n, 0xFFFFFFFFu);
  EXPECT_EQ(viaMask, plain);
  // Both sides are planar here, so sample i still goes to sample i and the same plain conversion
  // is expected.
  ASSERT_TRUE(dsp::CopyConvertPlanarChannelsInsByMask<float>(viaMask.data(), 16, false, src.data(), frames, n, 0x3F));
  EXPECT_EQ(viaMask, plain);
}

TEST(ChannelMaskCopy, BadInput) {
  const short src[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (const Family fam : kFamilies) {
    std::vector<short> dst = SentinelBlock<short>(8);
    // Compared with dst after the whole series of calls, since neither a refused nor an empty copy
    // may write.
    const std::vector<short> untouched = dst;
    // Unknown formats on either side, with channels to move.
    EXPECT_FALSE(RunFamily(fam, 3, dst.data(), src, 2, 4, 0x5, 12, false, 16, false)) << int(fam);
    // There is no 16-bit floating sample type, so the width alone does not make a format known.
    EXPECT_FALSE(RunFamily(fam, 3, dst.data(), src, 2, 4, 0x5, 16, false, 16, true)) << int(fam);
    // Form 1 takes the destination format from its type, so only the source pair is tested; form 2
    // below does the same for the destination.
    EXPECT_FALSE(RunFamily(fam, 1, dst.data(), src, 2, 4, 0x5, 16, false, 64, false)) << int(fam);
    EXPECT_FALSE(RunFamily(fam, 2, dst.data(), src, 2, 4, 0x5, 24, true, 16, false)) << int(fam);
    // A full mask with an unknown format fails too (the whole-block conversion refuses it).
    EXPECT_FALSE(RunFamily(fam, 1, dst.data(), src, 2, 4, 0xF, 16, false, 12, false)) << int(fam);
    // Null blocks with channels to move.
    EXPECT_FALSE((RunFamily<short, short>(fam, 3, nullptr, src, 2, 4, 0x5))) << int(fam);
    // The types are spelled out because nullptr gives nothing to deduce them from, and the extra
    // parentheses keep the comma between them from splitting the macro argument.
    EXPECT_FALSE((RunFamily<short, short>(fam, 3, dst.data(), nullptr, 2, 4, 0xF))) << int(fam);
    // Nothing to move: known formats succeed; 0 and 33 channels write nothing.
    EXPECT_TRUE((RunFamily<short, short>(fam, 3, nullptr, nullptr, 0, 4, 0x5))) << int(fam);
    EXPECT_TRUE(RunFamily(fam, 3, dst.data(), src, 2, 0, 0x5)) << int(fam);
    EXPECT_TRUE(RunFamily(fam, 3, dst.data(), src, 2, 33, 0xFFFFFFFFu)) << int(fam);
    // 0x18 sets bits 3 and 4, both beyond the third channel.
    EXPECT_TRUE(RunFamily(fam, 3, dst.data(), src, 2, 3, 0x18)) << int(fam);
    // Nothing to move with an unknown source format: the planar families answer before they
    // look at it, the others refuse the format.
    const bool planarFamily = !HasTypedForm(fam);
    // With no channel to move, the result shows whether the 12-bit source format was examined:
    // true for the two planar-to-planar families, false for the other six.
    EXPECT_EQ(RunFamily(fam, 3, dst.data(), src, 2, 3, 0x18, 16, false, 12, false), planarFamily) << int(fam);
    EXPECT_EQ(dst, untouched) << int(fam);
  }
}
