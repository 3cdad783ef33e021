/*
 * Checks the functions that overwrite audio samples with silence, in interleaved layout (channels
 * side by side within a frame) and planar layout (one run of samples per channel). The mask and
 * range tests copy a filled block for the typed and the untyped call, and change a third copy with
 * a plain loop as the reference. Both results must match the reference byte for byte, so samples
 * that should stay as they were are checked along with the silenced ones. The last test covers
 * unknown formats and null pointers, where the block must stay untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DspTestSupport.h"
#include "dsp/ZeroSamples.h"

using namespace dsptest;

namespace {

// Which samples of a block of `frames` x `channels` a masked zeroing should silence.
bool Chosen(std::uint32_t channel, std::uint32_t mask) { return channel < 32 && (mask >> channel & 1u); }

// The typed call has no result to test; the untyped one takes the format as bits and a float flag
// and must also return true, even when the mask or the block leaves nothing to do.
template <SampleType T>
void CheckMasked(bool planar, std::uint64_t frames, std::uint32_t channels, std::uint32_t mask) {
  const std::vector<T> before = Samples<T>(frames * channels, 3);
  std::vector<T> typed = before;
  std::vector<T> untyped = before;
  if (planar) {
    dsp::ZeroPlanarSamples(typed.data(), frames, channels, mask);
    EXPECT_TRUE(dsp::ZeroPlanarSamples(untyped.data(), kBits<T>, kIsFloat<T>, frames, channels, mask));
  } else {
    dsp::ZeroInterleavedSamples(typed.data(), frames, channels, mask);
    EXPECT_TRUE(dsp::ZeroInterleavedSamples(untyped.data(), kBits<T>, kIsFloat<T>, frames, channels, mask));
  }
  std::vector<T> want = before;
  for (std::uint64_t f = 0; f < frames; ++f) {
    for (std::uint32_t c = 0; c < channels; ++c) {
      // With 3 frames and 2 channels, frame 2 of channel 1 is at 1 * 3 + 2 = 5 in planar layout
      // and 2 * 2 + 1 = 5 in interleaved layout, but frame 0 of channel 1 is at 3 and 1.
      if (Chosen(c, mask)) want[planar ? c * frames + f : f * channels + c] = dsp::Silence<T>();
    }
  }
  EXPECT_TRUE(SameBytes(typed.data(), want.data(), want.size()))
      << TypeName<T>() << (planar ? " planar " : " interleaved ") << channels << "/" << mask;
  EXPECT_TRUE(SameBytes(untyped.data(), want.data(), want.size()));
}

}  // namespace

TEST(ZeroSamples, MaskedChannels) {
  struct Case {
    std::uint64_t frames;
    std::uint32_t channels, mask;
  };
  // Mask bits beyond the channel count are ignored: 0xF7 silences all 3 channels, and mask 2
  // changes nothing in a one-channel block. With 40 channels, 32 to 39 have no mask bit and keep
  // their samples.
  const Case cases[] = {
      {3, 2, 2}, {3, 2, 3}, {5, 3, 7},   {5, 3, 0xF7}, {4, 32, 1}, {4, 32, 0xFFFFFFFF}, {3, 40, 0xFFFFFFFF},
      {7, 1, 2}, {7, 1, 1}, {100, 4, 5}, {6, 2, 0},    {0, 2, 3},  {6, 0, 3},           {9, 5, 0x12},
  };
  ForEachType([&](auto t) {
    using T = typename decltype(t)::type;
    for (const Case& c : cases) {
      CheckMasked<T>(false, c.frames, c.channels, c.mask);
      CheckMasked<T>(true, c.frames, c.channels, c.mask);
    }
  });
}

// Unsigned char is silenced to its zero level 128, not to the byte 0 (full-scale negative).
TEST(ZeroSamples, UnsignedCharSilenceIs128) {
  std::vector<unsigned char> block(12, 7);
  dsp::ZeroInterleavedSamples(block.data(), 6, 2, 2);
  EXPECT_EQ(block, (std::vector<unsigned char>{7, 128, 7, 128, 7, 128, 7, 128, 7, 128, 7, 128}));
  // Frames 1 and 2 of two planes of 6 samples are indexes 1, 2, 7 and 8. Indexes 1 and 7 were
  // already 128, so the visible change is at 2 and 8.
  EXPECT_TRUE(dsp::ZeroPlanarSamplesWithOffset(block.data(), 8, false, 1, 2, 6, 2));
  EXPECT_EQ(block, (std::vector<unsigned char>{7, 128, 128, 128, 7, 128, 7, 128, 128, 128, 7, 128}));
}

TEST(ZeroSamples, FrameRanges) {
  struct Case {
    std::uint64_t offset, frames, capacity;
    std::uint32_t channels;
  };
  // A range may pass the end or start on it: offset 8 with 5 frames in a capacity of 10 silences
  // frames 8 and 9, and offset 10 silences none.
  const Case cases[] = {
      {8, 5, 10, 2},    {10, 5, 10, 2}, {0, 10, 10, 3}, {0, 20, 10, 3}, {2, 3, 10, 4},
      {10, 100, 50, 2}, {50, 1, 50, 2}, {1, 1, 4, 2},   {2, 3, 10, 0},  {3, 0, 10, 2},
  };
  ForEachType([&](auto t) {
    using T = typename decltype(t)::type;
    for (const Case& c : cases) {
      for (bool planar : {false, true}) {
        const std::vector<T> before = Samples<T>(c.capacity * c.channels, 5);
        std::vector<T> want = before;
        for (std::uint64_t f = c.offset; f < c.offset + c.frames && f < c.capacity; ++f) {
          for (std::uint32_t ch = 0; ch < c.channels; ++ch) {
            // Planes lie capacity samples apart, not frames apart: with capacity 10, frame 8 of
            // channel 1 is at 18.
            want[planar ? ch * c.capacity + f : f * c.channels + ch] = dsp::Silence<T>();
          }
        }
        std::vector<T> typed = before;
        std::vector<T> untyped = before;
        if (planar) {
          dsp::ZeroPlanarSamplesWithOffset(typed.data(), c.offset, c.frames, c.capacity, c.channels);
          EXPECT_TRUE(dsp::ZeroPlanarSamplesWithOffset(untyped.data(), kBits<T>, kIsFloat<T>, c.offset, c.frames,
                                                       c.capacity, c.channels));
        } else {
          dsp::ZeroInterleavedSamplesWithOffset(typed.data(), c.offset, c.frames, c.capacity, c.channels);
          EXPECT_TRUE(dsp::ZeroInterleavedSamplesWithOffset(untyped.data(), kBits<T>, kIsFloat<T>, c.offset, c.frames,
                                                            c.capacity, c.channels));
        }
        EXPECT_TRUE(SameBytes(typed.data(), want.data(), want.size()))
            << TypeName<T>() << " planar " << planar << " offset " << c.offset << " capacity " << c.capacity;
        EXPECT_TRUE(SameBytes(untyped.data(), want.data(), want.size()));
      }
    }
  });
}

// Every untyped entry resolves the format: an unknown one writes nothing, also the range
// forms (which would otherwise clear bits/8 bytes a sample whatever the bits said).
TEST(ZeroSamples, BadInput) {
  std::vector<short> block = SentinelBlock<short>(8);
  const std::vector<short> untouched = block;
  // The bit count and the float flag are judged together: 16 is accepted below as an integer
  // format but refused here as float.
  EXPECT_FALSE(dsp::ZeroInterleavedSamples(block.data(), 24, true, 4, 2, 3));
  EXPECT_FALSE(dsp::ZeroPlanarSamples(block.data(), 64, false, 4, 2, 3));
  EXPECT_FALSE(dsp::ZeroInterleavedSamplesWithOffset(block.data(), 16, true, 0, 4, 4, 2));
  EXPECT_FALSE(dsp::ZeroPlanarSamplesWithOffset(block.data(), 12, false, 0, 4, 4, 2));
  EXPECT_FALSE(dsp::ZeroInterleavedSamples(nullptr, 16, false, 4, 2, 3));
  EXPECT_FALSE(dsp::ZeroPlanarSamplesWithOffset(nullptr, 16, false, 0, 4, 4, 2));
  EXPECT_TRUE(dsp::ZeroInterleavedSamples(nullptr, 16, false, 0, 2, 3));  // nothing to do
  // An offset equal to the capacity is an empty range, which counts as success and writes nothing.
  EXPECT_TRUE(dsp::ZeroPlanarSamplesWithOffset(block.data(), 16, false, 4, 4, 4, 2));
  // The typed form cannot report a null block, so it has to return without writing even though the
  // sizes and mask ask for work.
  dsp::ZeroPlanarSamples<short>(nullptr, 4, 2, 3);
  EXPECT_EQ(block, untouched);
}
