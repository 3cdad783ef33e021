// The stretch buffers' kinds and their texts, the parameter records, the interface's defaults
// and the resampling context made from a stretch-buffer context.
#include <gtest/gtest.h>

#include "StretchTestSupport.h"
#include "audioproc/StretchBuffer.h"
#include "jsonmsg/rtp/StretchBufferContext.h"

namespace {

using Media::StretchBufParams;
using Media::StretchBufParamsMs;
using Network::StretchBufferType;

// The texts must match exactly, in case and length. The mapping is not reversible for unknown
// values: type 7 gives an empty text, and an empty text reads back as Channels.
TEST(StretchBufferType, TextsBothWays) {
  const struct {
    StretchBufferType type;
    const wchar_t* text;
  } table[] = {{StretchBufferType::DD, L"DD"},
               {StretchBufferType::Soxr, L"Soxr"},
               {StretchBufferType::Bypass, L"Bypass"},
               {StretchBufferType::Channels, L"Channels"}};
  for (const auto& row : table) {
    EXPECT_EQ(Media::StretchBufferTypeToStr(row.type), row.text);
    EXPECT_EQ(Media::StrToStretchBufferType(row.text), row.type);
    EXPECT_EQ(Media::STRETCH_BUFFER_TYPE_TO_STR_CONVERTER.ToStr(row.type), row.text);
  }
  EXPECT_EQ(Media::StretchBufferTypeToStr(static_cast<StretchBufferType>(7)), L"");
  for (const wchar_t* other : {L"soxr", L"", L"Bypass ", L"DDD"})
    EXPECT_EQ(Media::StrToStretchBufferType(other), StretchBufferType::Channels) << other;
}

// The factor is the rate divided by 1000 in whole numbers, so at 44100 Hz a millisecond counts as
// 44 frames, not 44.1, and 5 ms become 220.
TEST(StretchBufParams, ConvertsMillisecondsPerWholeKilohertz) {
  StretchBufParamsMs ms;
  // Each field gets its own value, so a conversion that read the wrong field would show up.
  ms.p1 = 1, ms.p2 = 2, ms.p3 = 3, ms.p4 = 4, ms.p5 = 5, ms.p6 = 6, ms.p7 = 7, ms.p8 = 8;
  ms.p9 = 0.5f, ms.p10 = 2.25f, ms.p11Db = -20.0f, ms.p12Db = 0.0f, ms.p13 = -3;
  for (const auto& [rate, k] : {std::pair{48000u, 48u}, {44100u, 44u}}) {
    const StretchBufParams p(ms, rate);
    EXPECT_EQ(p.p1, 1 * k);
    EXPECT_EQ(p.p2, 2 * k);
    // The 3 set above has no effect on this field, whatever the rate.
    EXPECT_EQ(p.p3, 16000u);  // not converted
    EXPECT_EQ(p.p4, 4 * k);
    EXPECT_EQ(p.p5, 5 * k);
    EXPECT_EQ(p.p6, 6 * k);
    EXPECT_EQ(p.p7, 7 * k);
    EXPECT_EQ(p.p8, 8 * k);
    EXPECT_EQ(p.p9, k / 2);
    // The fractional milliseconds are multiplied as floats and then cut to whole frames: 2.25 ms
    // give 108 at 48 kHz and 99 at 44.1 kHz.
    EXPECT_EQ(p.p10, static_cast<std::uint64_t>(2.25f * static_cast<float>(k)));
    // Decibels become amplitude factors, 10 to the power of dB / 20: -20 dB gives 0.1 and 0 dB
    // gives 1.
    EXPECT_NEAR(p.p11, 0.1f, 1e-6);
    EXPECT_NEAR(p.p12, 1.0f, 1e-6);
    EXPECT_EQ(p.p13, -3);
    EXPECT_EQ(p.p14, 16u);  // not converted
  }
}

TEST(StretchBufferInterface, DefaultsDoNothing) {
  stretchtest::FixedFillBuffer buffer;  // overrides none of them
  buffer.fill = 3;
  buffer.OnSyncError();
  std::wostringstream out;
  // Text already in the stream shows that the default neither writes to it nor clears it.
  out << L"kept";
  EXPECT_FALSE(buffer.CollectStatistics(out));
  EXPECT_EQ(out.str(), L"kept");
  EXPECT_EQ(buffer.GetNumElems(), 3u);
}

TEST(StretchBufferContext, SoxrContextTakesFloatFormatAndDefaults) {
  Network::StretchBufferContext context;
  // The source format is deliberately PCM16 with codec parameters: the conversion has to replace
  // the codec and drop the parameters, yet keep the rate and the channel count.
  context.Format = media::AudioFormat(media::AudioCodecType::PCM16Fixed, 44100, 2,
                                      media::AudioFormat::CreateCodecParameters(media::AudioCodecType::MP3));
  context.Name = L"dev";
  context.Transport.RecvDelay = 40;
  context.Transport.RecvDelayMax = 80;
  // Set to false because a fresh Soxr context has true, so the check below can pass only if the
  // value was carried over.
  context.StretchOption = false;
  context.InitialIoRatio = 0.99;
  context.StretchFlag = true;
  context.TraceLogEnabled = true;
  const Network::StretchBufferSoxrContext soxr(context);
  EXPECT_EQ(soxr.Format.GetCodecType(), media::AudioCodecType::PCM32Float);
  EXPECT_EQ(soxr.Format.GetSampleFrequency(), 44100u);
  EXPECT_EQ(soxr.Format.GetNumberOfChannels(), 2u);
  EXPECT_FALSE(soxr.Format.GetCodecSpecificParameters());
  EXPECT_EQ(soxr.Name, L"dev");
  EXPECT_EQ(soxr.TargetDelayMs(), 40u);
  EXPECT_EQ(soxr.BufferSizeMs(), 80u);
  EXPECT_FALSE(soxr.StretchOption);
  EXPECT_EQ(soxr.InitialIoRatio, 0.99);
  EXPECT_TRUE(soxr.StretchFlag);
  EXPECT_TRUE(soxr.TraceLogEnabled);
  // The source sets none of these three, so they show the values a converted context starts with.
  EXPECT_EQ(soxr.SoxrSetting, 32u);
  EXPECT_EQ(soxr.IoRatioUpdatePeriod, 500u);
  EXPECT_EQ(soxr.MaxIoRatioChangePercent, 5.0);

  const Network::StretchBufferSoxrContext fresh;
  EXPECT_EQ(fresh.Format.GetCodecType(), media::AudioCodecType::PCM32Float);
  EXPECT_EQ(fresh.StretchBufferType, StretchBufferType::Soxr);
  EXPECT_TRUE(fresh.StretchOption);
}

}  // namespace
