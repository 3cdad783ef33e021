// Every spelling callers use resolves to the right form: f(...), f<T>(...) and f<D, S>(...),
// with typed pointer arrays whose entries are not const.
#include <gtest/gtest.h>

#include "dsp/ChannelGather.h"
#include "dsp/ChannelMaskCopy.h"
#include "dsp/ChannelScatter.h"
#include "dsp/FrameCopy.h"
#include "dsp/LayoutCopy.h"
#include "dsp/OffsetCopy.h"
#include "dsp/SampleConvert.h"
#include "dsp/ZeroSamples.h"

using dsp::AudioChannelPlacement;

TEST(Spellings, ExplicitAndDeducedFormsAgree) {
  const short src[4] = {16384, -16384, 8192, -8192};
  float a[4] = {}, b[4] = {}, c[4] = {};
  dsp::CopyConvertSamples(a, src, 4);
  dsp::CopyConvertSamples<float, short>(b, src, 4);
  EXPECT_TRUE(dsp::CopyConvertSamples<float>(c, src, 2, 2, 16, false));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(a[i], b[i]);
    EXPECT_EQ(a[i], c[i]);
  }
  EXPECT_TRUE(dsp::CopyConvertSamples<short>(c, 32, true, src, 2, 2));

  float planar[4] = {};
  dsp::CopyConvertInterleavedToPlanar<float, short>(planar, src, 2, 2);
  EXPECT_EQ(planar[1], 0.25f);
  EXPECT_EQ((dsp::CopyConvertPlanarWithOffset<float, short>(planar, 1, 2, src, 0, 2, 2, 1)), 1u);
  EXPECT_EQ((dsp::CopyConvertAudio<float, short>(a, 0, 2, 2, AudioChannelPlacement::Interleaved, src, 0, 2, 2,
                                                 AudioChannelPlacement::Planar, 2)),
            2u);
  EXPECT_EQ(dsp::CopyConvertAudio<float>(a, 0, 2, 2, AudioChannelPlacement::Interleaved, src, 16, false, 0, 2, 2,
                                         AudioChannelPlacement::Planar, 2),
            2u);
  dsp::ZeroInterleavedSamples<float>(a, 2, 2, 1);
  EXPECT_EQ(a[0], 0.0f);
  dsp::CopyConvertInterleavedChannelsSelByMask<float, short>(a, src, 2, 2, 2);
  EXPECT_EQ(a[0], -0.5f);

  // Pointer arrays of non-const typed pointers.
  float left[2], right[2];
  float* outs[] = {left, right};
  dsp::ConvertScatterInterleavedChannels(outs, 0, src, 0, 2, 2);
  EXPECT_EQ(right[0], -0.5f);
  short first[2] = {16384, -16384}, second[2] = {8192, -8192};
  short* ins[] = {first, second};
  dsp::ConvertGatherChannelsToPlanar<float, short>(planar, 0, ins, 0, 2, 2);
  EXPECT_EQ(planar[2], 0.25f);
}
