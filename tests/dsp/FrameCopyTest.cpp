/*
 * Tests the copies that move frames between blocks with their own offsets, capacities, layouts and
 * channel counts. Each operation is an Op; Shape turns a Case into the two Sides and the frame
 * limit that the operation works with, ReferenceCopy produces the expected block and frame count
 * from them, and RunOp makes the library call from the same values. The main test compares the two
 * over sample types, call forms and vector levels. The remaining tests pin down worked numbers,
 * silence in added channels, and input that must copy nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "CopyReference.h"
#include "DspTestSupport.h"
#include "dsp/FrameCopy.h"
#include "dsp/OffsetCopy.h"

using namespace dsptest;
using dsp::AudioChannelPlacement;

namespace {

using u64 = std::uint64_t;
using u32 = std::uint32_t;

// The Offset operations take one channel count for both sides, while the Audio ones take a count
// for each and reconcile them. Plain Audio also receives each side's layout as an argument.
enum class Op {
  PlanarToInterleavedOffset,
  PlanarOffset,
  InterleavedToPlanarOffset,
  InterleavedAudio,
  PlanarToInterleavedAudio,
  PlanarAudio,
  InterleavedToPlanarAudio,
  Audio
};
// The main test and BadInput walk this list, so a new operation must be added here as well as to
// Shape and RunOp.
constexpr Op kOps[] = {
    Op::PlanarToInterleavedOffset, Op::PlanarOffset, Op::InterleavedToPlanarOffset, Op::InterleavedAudio,
    Op::PlanarToInterleavedAudio,  Op::PlanarAudio,  Op::InterleavedToPlanarAudio,  Op::Audio};
// Stands for no frame limit. The reference takes a minimum with it and never adds to it, so it
// cannot overflow.
constexpr u64 kAll = std::numeric_limits<u64>::max();

// Offsets and frame counts are in frames, not samples, and the frame counts are whole capacities,
// measured from the start of the block rather than from the offset. Shape replaces the fields an
// operation does not take.
struct Case {
  u64 dstOffset, dstFrames;
  u32 dstChannels;
  u64 srcOffset, srcFrames;
  u32 srcChannels;
  u64 numFrames;
};

// The two sides as each operation sees them: interleaved sides of the family forms start at
// their pointer, the offset copies take one channel count, and only some take numFrames.
void Shape(Op op, const Case& k, bool dstPlanar, bool srcPlanar, Side& d, Side& s, u64& numFrames) {
  // Starts from the case as written, which is what Audio uses; the other operations override the
  // layouts passed in with their own.
  d = Side{dstPlanar, k.dstOffset, k.dstFrames, k.dstChannels};
  s = Side{srcPlanar, k.srcOffset, k.srcFrames, k.srcChannels};
  // PlanarOffset, PlanarAudio and Audio replace this with the case's limit; for the others only
  // the two capacities and offsets bound the copy.
  numFrames = kAll;
  switch (op) {
    case Op::PlanarToInterleavedOffset:
      // The destination offset is dropped, so its whole capacity is available. Case {3, 10, 2, 0,
      // 100, 2, 50} copies 10 frames here, while Audio copies min(50, 10 - 3, 100) = 7.
      d = {false, 0, k.dstFrames, k.dstChannels};
      s = {true, k.srcOffset, k.srcFrames, k.dstChannels};
      break;
    case Op::PlanarOffset:
      d.planar = s.planar = true;
      // The call has a single channel count, so the source block must be sized and indexed with
      // the destination's.
      s.channels = k.dstChannels;
      numFrames = k.numFrames;
      break;
    case Op::InterleavedToPlanarOffset:
      d.planar = true;
      // Case {2, 10, 4, 0, 5, 2, kAll} thus becomes a 4-channel source of 5 frames, and no silent
      // channels arise.
      s = {false, 0, k.srcFrames, k.dstChannels};
      break;
    case Op::InterleavedAudio:
      d = {false, 0, k.dstFrames, k.dstChannels};
      // Both offsets are dropped but both channel counts stay. Case {5, 67, 1, 3, 61, 2, 60}
      // copies 61 frames: neither its offsets nor its limit of 60 apply.
      s = {false, 0, k.srcFrames, k.srcChannels};
      break;
    case Op::PlanarToInterleavedAudio:
      d = {false, 0, k.dstFrames, k.dstChannels};
      // Only the destination loses its offset; the source keeps its own offset and channel count
      // from the case.
      s.planar = true;
      break;
    case Op::PlanarAudio:
      d.planar = s.planar = true;
      numFrames = k.numFrames;
      break;
    case Op::InterleavedToPlanarAudio:
      d.planar = true;
      // The mirror case: the interleaved source starts at its pointer, while the planar
      // destination keeps its offset.
      s = {false, 0, k.srcFrames, k.srcChannels};
      break;
    case Op::Audio: numFrames = k.numFrames; break;
  }
}

// form 0 typed, 1 destination-typed, 2 source-typed, 3 untyped.
template <SampleType D, SampleType S>
u64 RunOp(Op op, int form, D* dst, const Side& d, const S* src, const Side& s, u64 numFrames, u32 dstBits = kBits<D>,
          bool dstFloat = kIsFloat<D>, u32 srcBits = kBits<S>, bool srcFloat = kIsFloat<S>, u32 badPlacement = 0) {
  // A nonzero badPlacement replaces the destination's placement only, and just the Audio calls use
  // it. Zero means that the placement is derived from the Side.
  const auto dp = badPlacement ? AudioChannelPlacement(badPlacement)
                               : (d.planar ? AudioChannelPlacement::Planar : AudioChannelPlacement::Interleaved);
  const auto sp = s.planar ? AudioChannelPlacement::Planar : AudioChannelPlacement::Interleaved;
  switch (op) {
// Writes one case with a return for each form, so a case never runs into the next. The commas
// inside a call do not split the macro arguments because they stand within its parentheses.
#define DSP_FORMS(Name, TYPED, DST_TYPED, SRC_TYPED, UNTYPED) \
  case Op::Name: \
    switch (form) { \
      case 0: return TYPED; \
      case 1: return DST_TYPED; \
      case 2: return SRC_TYPED; \
      default: return UNTYPED; \
    }
    // As in the other groups, the typed call ignores the format arguments, the destination-typed
    // one reads only the source pair and the source-typed one only the destination pair. Format
    // overrides therefore matter only in the matching form.
    DSP_FORMS(PlanarToInterleavedOffset,
              dsp::CopyConvertPlanarToInterleavedWithOffset(dst, d.frames, src, s.offset, s.frames, d.channels),
              dsp::CopyConvertPlanarToInterleavedWithOffset<D>(dst, d.frames, src, srcBits, srcFloat, s.offset,
                                                               s.frames, d.channels),
              dsp::CopyConvertPlanarToInterleavedWithOffset<S>(dst, dstBits, dstFloat, d.frames, src, s.offset,
                                                               s.frames, d.channels),
              dsp::CopyConvertPlanarToInterleavedWithOffset(dst, dstBits, dstFloat, d.frames, src, srcBits, srcFloat,
                                                            s.offset, s.frames, d.channels))
    DSP_FORMS(PlanarOffset,
              dsp::CopyConvertPlanarWithOffset(dst, d.offset, d.frames, src, s.offset, s.frames, d.channels, numFrames),
              dsp::CopyConvertPlanarWithOffset<D>(dst, d.offset, d.frames, src, srcBits, srcFloat, s.offset, s.frames,
                                                  d.channels, numFrames),
              dsp::CopyConvertPlanarWithOffset<S>(dst, dstBits, dstFloat, d.offset, d.frames, src, s.offset, s.frames,
                                                  d.channels, numFrames),
              dsp::CopyConvertPlanarWithOffset(dst, dstBits, dstFloat, d.offset, d.frames, src, srcBits, srcFloat,
                                               s.offset, s.frames, d.channels, numFrames))
    DSP_FORMS(InterleavedToPlanarOffset,
              dsp::CopyConvertInterleavedToPlanarWithOffset(dst, d.offset, d.frames, src, s.frames, d.channels),
              dsp::CopyConvertInterleavedToPlanarWithOffset<D>(dst, d.offset, d.frames, src, srcBits, srcFloat,
                                                               s.frames, d.channels),
              dsp::CopyConvertInterleavedToPlanarWithOffset<S>(dst, dstBits, dstFloat, d.offset, d.frames, src,
                                                               s.frames, d.channels),
              dsp::CopyConvertInterleavedToPlanarWithOffset(dst, dstBits, dstFloat, d.offset, d.frames, src, srcBits,
                                                            srcFloat, s.frames, d.channels))
    DSP_FORMS(
        InterleavedAudio, dsp::CopyConvertInterleavedAudio(dst, d.frames, d.channels, src, s.frames, s.channels),
        dsp::CopyConvertInterleavedAudio<D>(dst, d.frames, d.channels, src, srcBits, srcFloat, s.frames, s.channels),
        dsp::CopyConvertInterleavedAudio<S>(dst, dstBits, dstFloat, d.frames, d.channels, src, s.frames, s.channels),
        dsp::CopyConvertInterleavedAudio(dst, dstBits, dstFloat, d.frames, d.channels, src, srcBits, srcFloat, s.frames,
                                         s.channels))
    DSP_FORMS(PlanarToInterleavedAudio,
              dsp::CopyConvertPlanarToInterleavedAudio(dst, d.frames, d.channels, src, s.offset, s.frames, s.channels),
              dsp::CopyConvertPlanarToInterleavedAudio<D>(dst, d.frames, d.channels, src, srcBits, srcFloat, s.offset,
                                                          s.frames, s.channels),
              dsp::CopyConvertPlanarToInterleavedAudio<S>(dst, dstBits, dstFloat, d.frames, d.channels, src, s.offset,
                                                          s.frames, s.channels),
              dsp::CopyConvertPlanarToInterleavedAudio(dst, dstBits, dstFloat, d.frames, d.channels, src, srcBits,
                                                       srcFloat, s.offset, s.frames, s.channels))
    DSP_FORMS(PlanarAudio,
              dsp::CopyConvertPlanarAudio(dst, d.offset, d.frames, d.channels, src, s.offset, s.frames, s.channels,
                                          numFrames),
              dsp::CopyConvertPlanarAudio<D>(dst, d.offset, d.frames, d.channels, src, srcBits, srcFloat, s.offset,
                                             s.frames, s.channels, numFrames),
              dsp::CopyConvertPlanarAudio<S>(dst, dstBits, dstFloat, d.offset, d.frames, d.channels, src, s.offset,
                                             s.frames, s.channels, numFrames),
              dsp::CopyConvertPlanarAudio(dst, dstBits, dstFloat, d.offset, d.frames, d.channels, src, srcBits,
                                          srcFloat, s.offset, s.frames, s.channels, numFrames))
    DSP_FORMS(InterleavedToPlanarAudio,
              dsp::CopyConvertInterleavedToPlanarAudio(dst, d.offset, d.frames, d.channels, src, s.frames, s.channels),
              dsp::CopyConvertInterleavedToPlanarAudio<D>(dst, d.offset, d.frames, d.channels, src, srcBits, srcFloat,
                                                          s.frames, s.channels),
              dsp::CopyConvertInterleavedToPlanarAudio<S>(dst, dstBits, dstFloat, d.offset, d.frames, d.channels, src,
                                                          s.frames, s.channels),
              dsp::CopyConvertInterleavedToPlanarAudio(dst, dstBits, dstFloat, d.offset, d.frames, d.channels, src,
                                                       srcBits, srcFloat, s.frames, s.channels))
    DSP_FORMS(Audio,
              dsp::CopyConvertAudio(dst, d.offset, d.frames, d.channels, dp, src, s.offset, s.frames, s.channels, sp,
                                    numFrames),
              dsp::CopyConvertAudio<D>(dst, d.offset, d.frames, d.channels, dp, src, srcBits, srcFloat, s.offset,
                                       s.frames, s.channels, sp, numFrames),
              dsp::CopyConvertAudio<S>(dst, dstBits, dstFloat, d.offset, d.frames, d.channels, dp, src, s.offset,
                                       s.frames, s.channels, sp, numFrames),
              dsp::CopyConvertAudio(dst, dstBits, dstFloat, d.offset, d.frames, d.channels, dp, src, srcBits, srcFloat,
                                    s.offset, s.frames, s.channels, sp, numFrames))
#undef DSP_FORMS
  }
  // Reached only by a value with no case above; it reads as no frames copied.
  return 0;
}

// Channel reconciliation (1 to 2, 3 to 2, 2 to 4), clipping by either side or numFrames,
// whole blocks, offsets at capacity and zero counts.
const Case kCases[] = {
    {0, 8, 2, 0, 8, 2, kAll}, {0, 20, 1, 0, 20, 1, 20}, {3, 10, 2, 0, 100, 2, 50},  {2, 10, 2, 6, 8, 2, 100},
    {0, 9, 2, 1, 9, 1, 5},    {1, 7, 2, 2, 9, 3, 4},    {2, 10, 4, 0, 5, 2, kAll},  {0, 33, 4, 3, 40, 2, 30},
    {4, 4, 2, 0, 5, 2, 5},    {0, 5, 2, 5, 5, 2, 5},    {1, 6, 3, 1, 6, 3, 0},      {0, 6, 0, 0, 6, 2, 6},
    {0, 6, 2, 0, 6, 0, 6},    {0, 0, 2, 0, 6, 2, 6},    {0, 67, 3, 0, 67, 3, kAll}, {5, 67, 1, 3, 61, 2, 60},
};

}  // namespace

// Every operation, pair, form, layout and vector level against the rule, on sentinel-filled
// destinations of exactly their extent.
TEST(FrameCopy, EveryOperationEqualsTheRule) {
  ForEachSimdLevel([](dsp::SimdLevel level) {
    ForEachPair([&](auto dt, auto st) {
      using D = typename decltype(dt)::type;
      using S = typename decltype(st)::type;
      // A failed ASSERT below leaves only the lambda for this type pair, so the other pairs still
      // run.
      for (const Op op : kOps) {
        for (const Case& k : kCases) {
          // Audio is run with all four layout combinations, bit 0 making the destination planar
          // and bit 1 the source. The other operations fix their layouts, so one pass is enough.
          for (int layouts = 0; layouts < (op == Op::Audio ? 4 : 1); ++layouts) {
            Side d, s;
            u64 numFrames = 0;
            Shape(op, k, layouts & 1, layouts & 2, d, s, numFrames);
            // Sized after Shape has run, because the channel counts and layouts it settles define
            // the extent; some cases give an empty block.
            const std::vector<S> src = Samples<S>(s.Extent(), 41);
            std::vector<D> want = SentinelBlock<D>(d.Extent());
            // Fills want and returns the frame count that the call must report. For {2, 10, 2, 6,
            // 8, 2, 100} under Audio that is min(100, 10 - 2, 8 - 6) = 2.
            const u64 wantFrames = ReferenceCopy(want.data(), d, src.data(), s, numFrames);
            for (int form = 0; form < 4; ++form) {
              // A new sentinel block for each form, so one form's output cannot stand in for
              // another's.
              std::vector<D> got = SentinelBlock<D>(d.Extent());
              const u64 frames = RunOp(op, form, got.data(), d, src.data(), s, numFrames);
              ASSERT_EQ(frames, wantFrames) << PairName<D, S>() << " op " << int(op) << " form " << form;
              // The whole extent is compared, so a write before the offset or after the last
              // copied frame fails even when the count is right. Bytes are used because NaN
              // samples never compare equal.
              ASSERT_TRUE(SameBytes(got.data(), want.data(), want.size()))
                  << PairName<D, S>() << " op " << int(op) << " layouts " << layouts << " form " << form << " case "
                  << (&k - kCases) << " level " << int(level);
            }
          }
        }
      }
    });
  });
}

TEST(FrameCopy, WorkedExamples) {
  // Planar unsigned char runs (128 192 64) and (0 255 128) from frame 1 into interleaved short.
  const unsigned char planarBytes[] = {128, 192, 64, 0, 255, 128};
  short shorts[10];
  std::fill(std::begin(shorts), std::end(shorts), short(7));
  // Room for 5 frames, but the source has only 3 - 1 = 2 left. Frame 1 holds 192 and 255, giving
  // (192 - 128) * 256 = 16384 and (255 - 128) * 256 = 32512; frame 2 holds 64 and 128, giving
  // -16384 and 0. The fifth short keeps its 7.
  EXPECT_EQ(dsp::CopyConvertPlanarToInterleavedWithOffset(shorts, 5, planarBytes, 1, 3, 2), 2u);
  EXPECT_EQ(std::vector<short>(shorts, shorts + 5), (std::vector<short>{16384, 32512, -16384, 0, 7}));
  // Interleaved double (0.5, -0.5), (1.0, -1.0) into frames 1 and 2 of planar short runs of 3.
  const double pairs[] = {0.5, -0.5, 1.0, -1.0};
  short runs[6] = {9, 9, 9, 9, 9, 9};
  // Channel 0 lands at samples 1 and 2, channel 1 at 3 + 1 = 4 and 5. 1.0 would scale to 32768,
  // one more than a short can hold, so it becomes 32767, while -1.0 fits exactly.
  EXPECT_EQ(dsp::CopyConvertInterleavedToPlanarWithOffset(runs, 1, 3, pairs, 2, 2), 2u);
  EXPECT_EQ(std::vector<short>(runs, runs + 6), (std::vector<short>{9, 16384, 32767, 9, -16384, -32768}));
  // Interleaved stereo short into a planar mono float run of 4 at frame 1: the right channel is
  // not read.
  const short stereo[] = {1000, -1000, 2000, -2000};
  float mono[4] = {-5, -5, -5, -5};
  // Frames 1 and 2 are written and 0 and 3 keep their -5. The values are 1000 / 32768 and 2000 /
  // 32768, which a float holds exactly, so comparing for equality works.
  EXPECT_EQ(dsp::CopyConvertAudio(mono, 1, 4, 1, AudioChannelPlacement::Planar, stereo, 0, 2, 2,
                                  AudioChannelPlacement::Interleaved, 2),
            2u);
  EXPECT_EQ(std::vector<float>(mono, mono + 4), (std::vector<float>{-5, 0.030517578125f, 0.06103515625f, -5}));
  // Interleaved 2 channels, dstOffset 10 of 20, srcOffset 5 of 8: 3 frames, samples 10-15 to 20-25.
  std::vector<int> src(16), dst(40, -1);
  for (int i = 0; i < 16; ++i) src[i] = i;
  // The count is min(100, 20 - 10, 8 - 5) = 3. With two channels per frame the first source sample
  // is 5 * 2 = 10 and the first destination sample is 10 * 2 = 20.
  EXPECT_EQ(dsp::CopyConvertAudio(dst.data(), 10, 20, 2, AudioChannelPlacement::Interleaved, src.data(), 5, 8, 2,
                                  AudioChannelPlacement::Interleaved, 100),
            3u);
  // Each source sample equals its own index, so a copied sample at i must read i - 10; the rest
  // must still be -1.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(dst[i], i >= 20 && i < 26 ? i - 10 : -1) << i;
}

// A mono source into more channels: added channels carry silence, which for unsigned char is
// 128 (its zero level), not the byte 0 (full-scale negative).
TEST(FrameCopy, AddedChannelsCarrySilence) {
  const unsigned char mono[] = {128, 255};
  short stereo[4] = {1, 1, 1, 1};
  // The second channel is 0 in both frames, also next to 32512, so the mono channel is not
  // duplicated.
  EXPECT_EQ(dsp::CopyConvertInterleavedAudio(stereo, 2, 2, mono, 2, 1), 2u);
  EXPECT_EQ(std::vector<short>(stereo, stereo + 4), (std::vector<short>{0, 0, 32512, 0}));
  const float planarMono[] = {0.5f, -1.0f};
  unsigned char three[6] = {1, 1, 1, 1, 1, 1};
  // Channel 0 gets 192 and 0 from 0.5 and -1.0; channels 1 and 2 get 128 in both frames.
  EXPECT_EQ(dsp::CopyConvertPlanarToInterleavedAudio(three, 2, 3, planarMono, 0, 2, 1), 2u);
  EXPECT_EQ(std::vector<unsigned char>(three, three + 6), (std::vector<unsigned char>{192, 128, 128, 0, 128, 128}));
  unsigned char planarTwo[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  // Runs of 4 written from frame 2: samples 2 and 3 take the mono source, 6 and 7 take silence.
  // Frames 0 and 1 of both runs keep their 1, since silence is confined to the copied frames.
  EXPECT_EQ(dsp::CopyConvertInterleavedToPlanarAudio(planarTwo, 2, 4, 2, mono, 2, 1), 2u);
  EXPECT_EQ(std::vector<unsigned char>(planarTwo, planarTwo + 8),
            (std::vector<unsigned char>{1, 1, 128, 255, 1, 1, 128, 128}));
}

TEST(FrameCopy, BadInput) {
  const short src[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // A case that would copy 4 frames under each operation, so a result of 0 comes from the one bad
  // argument in the call.
  const Case whole{0, 4, 2, 0, 4, 2, 4};
  for (const Op op : kOps) {
    Side d, s;
    u64 numFrames = 0;
    Shape(op, whole, false, false, d, s, numFrames);
    std::vector<short> dst = SentinelBlock<short>(8);
    const std::vector<short> untouched = dst;
    // A 16-bit floating destination is no known format. The untyped form is needed here because it
    // takes both format pairs at run time.
    EXPECT_EQ(RunOp(op, 3, dst.data(), d, src, s, numFrames, 16, true, 16, false), 0u) << int(op);
    EXPECT_EQ(RunOp(op, 3, dst.data(), d, src, s, numFrames, 16, false, 12, false), 0u) << int(op);
    // Form 1 reads only the source pair, here 64-bit fixed point; form 2 below reads only the
    // destination pair, here 24-bit floating.
    EXPECT_EQ(RunOp(op, 1, dst.data(), d, src, s, numFrames, 16, false, 64, false), 0u) << int(op);
    EXPECT_EQ(RunOp(op, 2, dst.data(), d, src, s, numFrames, 24, true, 16, false), 0u) << int(op);
    EXPECT_EQ((RunOp<short, short>(op, 3, nullptr, d, src, s, numFrames)), 0u) << int(op);
    // Null is refused by the fully typed form too, which has no format to check.
    EXPECT_EQ((RunOp<short, short>(op, 0, dst.data(), d, nullptr, s, numFrames)), 0u) << int(op);
    EXPECT_EQ(dst, untouched) << int(op);
  }
  // A placement other than planar or interleaved copies nothing, on either side.
  std::vector<short> dst = SentinelBlock<short>(8);
  const Side d{false, 0, 4, 2}, s{false, 0, 4, 2};
  // The final 2 is badPlacement and applies to the destination.
  EXPECT_EQ(RunOp(Op::Audio, 3, dst.data(), d, src, s, 4, 16, false, 16, false, 2), 0u);
  // Called directly because RunOp derives the source placement from its Side and cannot pass an
  // unknown one.
  EXPECT_EQ(dsp::CopyConvertAudio(dst.data(), 0, 4, 2, AudioChannelPlacement::Interleaved, src, 0, 4, 2,
                                  AudioChannelPlacement(2), 4),
            0u);
  EXPECT_EQ(dst, SentinelBlock<short>(8));
}
