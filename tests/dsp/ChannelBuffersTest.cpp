/*
 * Checks gathering, where separate channel buffers are converted into one block, and scattering,
 * the way back, against a plain loop that states the rule. A Case gives the sizes, MakeShape
 * derives from it the memory needed and the pairs of block channel and buffer, and Reference fills
 * the expected result. Gather and Scatter then call the library in one of four forms, from
 * compile-time to run-time sample types. Destinations start out as sentinels and are compared
 * whole, so a stray write counts as much as a missing one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DspTestSupport.h"
#include "dsp/ChannelGather.h"
#include "dsp/ChannelMask.h"
#include "dsp/ChannelScatter.h"

using namespace dsptest;

namespace {

using u64 = std::uint64_t;
using u32 = std::uint32_t;

// Sizes for one run. The full functions move every channel and accept offsets; the masked ones
// take a channel mask and no offsets, so the fields of the other family stay 0.
struct Case {
  u32 channels;
  u64 frames;
  u64 blockOffset;   // full families only
  u64 bufferOffset;  // full families only
  u32 mask;          // masked families only
  int nullEntry;     // index into the pointer array, or -1
};

// Odd lengths such as 67 leave a remainder after whole vectors, and the last two cases have no
// channels and no frames. The third and fifth have a null pointer in the array, at index 2 and
// index 0.
const Case kFullCases[] = {
    {1, 7, 1, 3, 0, -1},  {3, 5, 2, 0, 0, -1}, {4, 9, 0, 2, 0, 2},  {2, 67, 3, 5, 0, -1},
    {8, 20, 10, 1, 0, 0}, {0, 4, 0, 0, 0, -1}, {3, 0, 1, 1, 0, -1},
};
// Mask bits beyond the last channel are ignored: 2 channels with mask 6 (bits 1 and 2) move
// channel 1 alone, and 3 channels with mask 8 move nothing. Bit 31 is tried with 32 channels, and
// 33 channels are more than the mask can name.
const Case kMaskedCases[] = {
    {4, 9, 0, 0, 0xA, -1},          {2, 5, 0, 0, 6, -1}, {32, 3, 0, 0, 0x80000000u, -1},
    {33, 3, 0, 0, 0xFFFFFFFFu, -1}, {1, 6, 0, 0, 2, -1}, {1, 37, 0, 0, 3, -1},
    {4, 8, 0, 0, 0xF, -1},          {3, 5, 0, 0, 5, 0},  {8, 21, 0, 0, 0x81, 1},
    {3, 4, 0, 0, 0x8, -1},          {3, 0, 0, 0, 7, -1},
};

// What a case needs in memory, counted in samples, and which block channel belongs to which
// buffer. Masked buffers are packed, so the two numbers of a pair can differ.
struct Shape {
  bool planar, masked;
  u64 blockExtent, bufferExtent, buffers;
  std::vector<std::pair<u64, u64>> pairs;  // (block channel, buffer index)
};

Shape MakeShape(bool planar, bool masked, const Case& k) {
  Shape s{planar, masked, 0, 0, 0, {}};
  if (masked) {
    s.buffers = dsp::MaskToNumChannels(k.channels, k.mask, nullptr);
    // Above 32 channels nothing may be moved, so the block gets no room.
    s.blockExtent = k.channels <= 32 ? k.frames * k.channels : 0;
    s.bufferExtent = k.frames;
    u64 j = 0;
    // The test for 32 channels also keeps the shift below the width of the mask; shifting by 32
    // would be undefined.
    for (u32 c = 0; c < k.channels && k.channels <= 32; ++c) {
      // The buffer index advances for selected channels only: mask 0xA gives the pairs (1, 0) and
      // (3, 1).
      if (k.mask >> c & 1u) s.pairs.push_back({c, j++});
    }
  } else {
    s.buffers = k.channels;
    // The planar offset is counted in samples and applies once, the interleaved one in frames and
    // so applies to every channel. For 2 channels of 67 frames at offset 3 that makes 3 + 2 * 67 =
    // 137 samples against (3 + 67) * 2 = 140.
    s.blockExtent = planar ? k.blockOffset + k.channels * k.frames : (k.blockOffset + k.frames) * k.channels;
    s.bufferExtent = k.bufferOffset + k.frames;
    for (u32 c = 0; c < k.channels; ++c) s.pairs.push_back({c, c});
  }
  return s;
}

// Position of frame f of channel c in the block. For 2 channels of 4 frames at offset 3, frame 1
// of channel 1 lies at 3 + 4 + 1 = 8 when planar and at (3 + 1) * 2 + 1 = 9 when interleaved.
u64 BlockIndex(const Shape& s, const Case& k, u64 c, u64 f) {
  const u64 offset = s.masked ? 0 : k.blockOffset;
  return s.planar ? offset + c * k.frames + f : (offset + f) * k.channels + c;
}

// Gather (buffers into the block) or scatter (block into buffers) as the rule states it.
template <SampleType D, SampleType S>
void Reference(bool gather, const Shape& s, const Case& k, D* block, std::vector<std::vector<D>>& buffers,
               const S* blockSrc, const std::vector<std::vector<S>>& bufferSrc) {
  const u64 bufOffset = s.masked ? 0 : k.bufferOffset;
  for (const auto& [c, j] : s.pairs) {
    // A null entry drops its own channel and does not shift the others; later channels keep their
    // buffer index.
    if (int(j) == k.nullEntry || k.frames == 0) continue;
    for (u64 f = 0; f < k.frames; ++f) {
      // The conversion of a single sample is the library's own, so this loop settles where samples
      // go, not how they are rounded or scaled. The arguments of the direction not taken are left
      // alone, which lets callers pass null or empty ones.
      if (gather) block[BlockIndex(s, k, c, f)] = dsp::ConvertSample<D, S>(bufferSrc[j][bufOffset + f]);
      else buffers[j][bufOffset + f] = dsp::ConvertSample<D, S>(blockSrc[BlockIndex(s, k, c, f)]);
    }
  }
}

// Calls one gather function. Form 0 knows both sample types at compile time, form 1 takes the
// source format at run time, form 2 the destination format, and form 3 both. The format defaults
// describe D and S, so plain calls agree with the real data; the bad-input test overrides them.
// Form 0 returns no result and is reported as true.
template <SampleType D, SampleType S>
bool Gather(bool planar, bool masked, int form, D* dst, const S* const* typed, const void* const* untyped,
            const Case& k, u32 dstBits = kBits<D>, bool dstFloat = kIsFloat<D>, u32 srcBits = kBits<S>,
            bool srcFloat = kIsFloat<S>) {
// A macro, because the name stands for a set of overloaded templates, which cannot be passed as an
// argument. Every branch of the switch returns.
#define DSP_FULL(Name) \
  switch (form) { \
    case 0: dsp::Name(dst, k.blockOffset, typed, k.bufferOffset, k.frames, k.channels); return true; \
    case 1: return dsp::Name<D>(dst, k.blockOffset, untyped, srcBits, srcFloat, k.bufferOffset, k.frames, k.channels); \
    case 2: return dsp::Name<S>(dst, dstBits, dstFloat, k.blockOffset, typed, k.bufferOffset, k.frames, k.channels); \
    default: \
      return dsp::Name(dst, dstBits, dstFloat, k.blockOffset, untyped, srcBits, srcFloat, k.bufferOffset, k.frames, \
                       k.channels); \
  }
// The masked functions have no offsets, and in form 1 their source format comes after the counts.
#define DSP_MASKED(Name) \
  switch (form) { \
    case 0: dsp::Name(dst, typed, k.frames, k.channels, k.mask); return true; \
    case 1: return dsp::Name<D>(dst, untyped, k.frames, k.channels, srcBits, srcFloat, k.mask); \
    case 2: return dsp::Name<S>(dst, dstBits, dstFloat, typed, k.frames, k.channels, k.mask); \
    default: return dsp::Name(dst, dstBits, dstFloat, untyped, srcBits, srcFloat, k.frames, k.channels, k.mask); \
  }
  // Since each expansion returns, a later line is reached only if the conditions above it failed:
  // the second one is masked and interleaved, the last one full and interleaved.
  if (masked && planar) DSP_MASKED(ConvertGatherChannelsToPlanarIns)
  if (masked) DSP_MASKED(ConvertGatherChannelsToInterleaveIns)
  if (planar) DSP_FULL(ConvertGatherChannelsToPlanar)
  DSP_FULL(ConvertGatherChannelsToInterleave)
#undef DSP_FULL
#undef DSP_MASKED
}

// The counterpart of Gather with the same numbering of forms. Here the destination is the pointer
// array, so forms 0 and 1 use the typed array and forms 2 and 3 the untyped one.
template <SampleType D, SampleType S>
bool Scatter(bool planar, bool masked, int form, D* const* typed, void* const* untyped, const S* src, const Case& k,
             u32 dstBits = kBits<D>, bool dstFloat = kIsFloat<D>, u32 srcBits = kBits<S>, bool srcFloat = kIsFloat<S>) {
// The offsets follow their own side: the buffer offset goes with the destination and the block
// offset with the source, the reverse of the gather calls.
#define DSP_FULL(Name) \
  switch (form) { \
    case 0: dsp::Name(typed, k.bufferOffset, src, k.blockOffset, k.frames, k.channels); return true; \
    case 1: return dsp::Name<D>(typed, k.bufferOffset, src, srcBits, srcFloat, k.blockOffset, k.frames, k.channels); \
    case 2: return dsp::Name<S>(untyped, dstBits, dstFloat, k.bufferOffset, src, k.blockOffset, k.frames, k.channels); \
    default: \
      return dsp::Name(untyped, dstBits, dstFloat, k.bufferOffset, src, srcBits, srcFloat, k.blockOffset, k.frames, \
                       k.channels); \
  }
#define DSP_MASKED(Name) \
  switch (form) { \
    case 0: dsp::Name(typed, src, k.frames, k.channels, k.mask); return true; \
    case 1: return dsp::Name<D>(typed, src, k.frames, k.channels, srcBits, srcFloat, k.mask); \
    case 2: return dsp::Name<S>(untyped, dstBits, dstFloat, src, k.frames, k.channels, k.mask); \
    default: return dsp::Name(untyped, dstBits, dstFloat, src, srcBits, srcFloat, k.frames, k.channels, k.mask); \
  }
  // The same chain of returns as in Gather picks the layout and the family.
  if (masked && planar) DSP_MASKED(ConvertScatterPlanarChannelsSel)
  if (masked) DSP_MASKED(ConvertScatterInterleavedChannelsSel)
  if (planar) DSP_FULL(ConvertScatterPlanarChannels)
  DSP_FULL(ConvertScatterInterleavedChannels)
#undef DSP_FULL
#undef DSP_MASKED
}

template <SampleType T>
std::vector<std::vector<T>> SentinelBuffers(u64 count, u64 extent) {
  // Each buffer is its own allocation of exactly the extent, so they do not lie side by side in
  // one block.
  return std::vector<std::vector<T>>(count, SentinelBlock<T>(extent));
}

}  // namespace

// Gathers and scatters of every pair, layout, form and vector level against the rule; blocks
// and buffers of exactly their extent, filled with a sentinel, with a null entry where a case
// has one.
TEST(ChannelBuffers, EveryFormEqualsTheRule) {
  ForEachSimdLevel([](dsp::SimdLevel level) {
    // The pair arrives as two tag objects whose nested types are the sample types; the values
    // themselves are not used.
    ForEachPair([&](auto dt, auto st) {
      using D = typename decltype(dt)::type;
      using S = typename decltype(st)::type;
      for (const bool masked : {false, true}) {
        for (const Case& k : masked ? std::vector<Case>(std::begin(kMaskedCases), std::end(kMaskedCases))
                                    : std::vector<Case>(std::begin(kFullCases), std::end(kFullCases))) {
          for (const bool planar : {false, true}) {
            const Shape sh = MakeShape(planar, masked, k);
            const std::string what =
                PairName<D, S>() + (planar ? " planar" : " interleaved") + (masked ? " masked " : " full ") +
                std::to_string(&k - (masked ? kMaskedCases : kFullCases)) + " level " + std::to_string(int(level));
            // Gather.
            std::vector<std::vector<S>> buffers;
            for (u64 j = 0; j < sh.buffers; ++j) buffers.push_back(Samples<S>(sh.bufferExtent, 50 + u32(j)));
            std::vector<const S*> typed;
            std::vector<const void*> untyped;
            for (u64 j = 0; j < sh.buffers; ++j) {
              // The buffer behind a null entry still exists; only the pointer handed to the
              // library is replaced. The untyped list repeats the same addresses.
              typed.push_back(int(j) == k.nullEntry ? nullptr : buffers[j].data());
              untyped.push_back(typed.back());
            }
            // Expected and actual blocks begin with the same sentinel, so places that the rule
            // leaves alone must match as well, such as the offset region and unselected channels.
            std::vector<D> want = SentinelBlock<D>(sh.blockExtent);
            std::vector<std::vector<D>> unused;
            Reference<D, S>(true, sh, k, want.data(), unused, nullptr, buffers);
            for (int form = 0; form < 4; ++form) {
              std::vector<D> got = SentinelBlock<D>(sh.blockExtent);
              // True is expected for every case, including those with no frames, no channels, too
              // many channels for the mask or a null entry.
              ASSERT_TRUE(Gather(planar, masked, form, got.data(), typed.data(), untyped.data(), k));
              ASSERT_TRUE(SameBytes(got.data(), want.data(), want.size())) << "gather " << what << " form " << form;
            }
            // Scatter.
            const std::vector<S> block = Samples<S>(sh.blockExtent, 60);
            std::vector<std::vector<D>> wantBuffers = SentinelBuffers<D>(sh.buffers, sh.bufferExtent);
            // For a scatter the roles swap: the block is the source, so no destination block and
            // no source buffers are passed.
            Reference<D, S>(false, sh, k, static_cast<D*>(nullptr), wantBuffers, block.data(), {});
            for (int form = 0; form < 4; ++form) {
              // Fresh buffers for each form; results left over from the form before would hide a
              // write that is missing.
              std::vector<std::vector<D>> gotBuffers = SentinelBuffers<D>(sh.buffers, sh.bufferExtent);
              std::vector<D*> typedOut;
              std::vector<void*> untypedOut;
              for (u64 j = 0; j < sh.buffers; ++j) {
                typedOut.push_back(int(j) == k.nullEntry ? nullptr : gotBuffers[j].data());
                untypedOut.push_back(typedOut.back());
              }
              ASSERT_TRUE(Scatter(planar, masked, form, typedOut.data(), untypedOut.data(), block.data(), k));
              // The buffer of a null entry is compared too and must still hold nothing but the
              // sentinel.
              for (u64 j = 0; j < sh.buffers; ++j) {
                ASSERT_TRUE(SameBytes(gotBuffers[j].data(), wantBuffers[j].data(), sh.bufferExtent))
                    << "scatter " << what << " form " << form << " buffer " << j;
              }
            }
          }
        }
      }
    });
  });
}

TEST(ChannelBuffers, WorkedExamples) {
  // Planar gather of 2 channels of 4 frames at block offset 3: runs at 3-6 and 7-10.
  const short a[] = {1, 2, 3, 4}, b[] = {5, 6, 7, 8};
  const short* ab[] = {a, b};
  std::vector<short> block(11, -1);
  dsp::ConvertGatherChannelsToPlanar(block.data(), 3, ab, 0, 4, 2);
  EXPECT_EQ(block, (std::vector<short>{-1, -1, -1, 1, 2, 3, 4, 5, 6, 7, 8}));
  // Interleaved masked gather of 4 channels with mask 0xA: buffer 0 to channel 1, buffer 1 to 3.
  std::vector<float> frames(8, -1.0f);
  // Only 2 of the 4 samples in each source are read. Frame 0 fills positions 1 and 3 with 1 and 5,
  // frame 1 fills positions 5 and 7 with 2 and 6, and the unselected channels keep their -1.
  dsp::ConvertGatherChannelsToInterleaveIns(frames.data(), ab, 2, 4, 0xA);
  EXPECT_EQ(frames, (std::vector<float>{-1, 1.0f / 32768, -1, 5.0f / 32768, -1, 2.0f / 32768, -1, 6.0f / 32768}));
  // Scatter of 3 interleaved channels with mask 5 and the first pointer null: only channel 2,
  // into buffer 1.
  const int src[] = {10, 20, 30, 11, 21, 31};
  int out[2] = {0, 0};
  int* outs[] = {nullptr, out};
  // Mask 5 selects channels 0 and 2, which take pointers 0 and 1. Channel 0 is dropped because its
  // pointer is null, and channel 2 lies at src[2] = 30 and src[5] = 31.
  dsp::ConvertScatterInterleavedChannelsSel(outs, src, 2, 3, 5);
  EXPECT_EQ(out[0], 30);
  EXPECT_EQ(out[1], 31);
  // Float beyond full scale saturates into short, one channel as several.
  const float loud[] = {70000.0f, -70000.0f};
  short one[2], two[2];
  short* oneOut[] = {one};
  // The second channel has no buffer, so two[1] is never written and must not be read below.
  short* twoOut[] = {two, nullptr};
  dsp::ConvertScatterInterleavedChannels(oneOut, 0, loud, 0, 2, 1);
  dsp::ConvertScatterInterleavedChannels(twoOut, 0, loud, 0, 1, 2);
  EXPECT_EQ(one[0], 32767);
  EXPECT_EQ(one[1], -32768);
  EXPECT_EQ(two[0], 32767);
}

TEST(ChannelBuffers, BadInput) {
  const short a[] = {1, 2, 3, 4};
  // The sources are passed untyped. The forms used in this test all take the untyped array, which
  // is why the typed one can be null throughout.
  const void* sources[] = {a, a};
  std::vector<short> block = SentinelBlock<short>(8);
  short bufA[4], bufB[4];
  void* outs[] = {bufA, bufB};
  // 2 channels of 4 frames make a block of 8 samples, twice the size of a. The scatters below pass
  // a as their block, which works only because each is refused or has a null array; a successful
  // one needs a larger source.
  const Case full{2, 4, 0, 0, 0, -1};
  // Mask 3 selects both channels, so the masked calls cover the same samples as the full ones.
  const Case masked{2, 4, 0, 0, 3, -1};
  for (const bool planar : {false, true}) {
    for (const bool m : {false, true}) {
      const Case& k = m ? masked : full;
      // Unknown formats on either side: false, nothing written.
      EXPECT_FALSE((Gather<short, short>(planar, m, 3, block.data(), nullptr, sources, k, 16, true, 16, false)));
      EXPECT_FALSE((Gather<short, short>(planar, m, 3, block.data(), nullptr, sources, k, 16, false, 12, false)));
      // In form 1 the destination type is fixed at compile time, so the source format alone can be
      // refused; the form 2 scatter below does the same for the destination.
      EXPECT_FALSE((Gather<short, short>(planar, m, 1, block.data(), nullptr, sources, k, 16, false, 64, false)));
      EXPECT_FALSE((Scatter<short, short>(planar, m, 3, nullptr, outs, a, k, 24, true, 16, false)));
      EXPECT_FALSE((Scatter<short, short>(planar, m, 2, nullptr, outs, a, k, 0, false, 16, false)));
      EXPECT_FALSE((Scatter<short, short>(planar, m, 3, nullptr, outs, a, k, 16, false, 8, true)));
      // Null blocks and arrays write nothing and are no failure.
      EXPECT_TRUE((Gather<short, short>(planar, m, 3, nullptr, nullptr, sources, k)));
      // Here the pointer array itself is null, not an entry in it.
      EXPECT_TRUE((Gather<short, short>(planar, m, 3, block.data(), nullptr, nullptr, k)));
      EXPECT_TRUE((Scatter<short, short>(planar, m, 3, nullptr, nullptr, a, k)));
      EXPECT_TRUE((Scatter<short, short>(planar, m, 3, nullptr, outs, nullptr, k)));
    }
  }
  // Checked once after all the rounds: no layout or family may have changed a sample of the block.
  EXPECT_EQ(block, SentinelBlock<short>(8));
}
