// The resampling buffer: parameter validation, set-up, the working states of both variants
// with their results, re-initialisation, the sample layouts of its push and pull forms, and
// the fill-level part of the ratio control. Most cases run without a resampler, so that the
// stored audio can be compared sample by sample.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AudioProcTestEnv.h"
#include "StretchTestSupport.h"
#include "audioproc/SoxrStretchBuffer.h"
#include "audioproc/StretchBufferFactory.h"
#include "media/AlignedMemoryBuffer.h"

namespace {

using media::AudioCodecType;
using media::SampleCounter;
using Media::SoxrStretchBuffer;
using State = Media::SoxrStretchBuffer::EWorkingState;
using Network::StretchBufferType;
using stretchtest::Ramp;

const metrics::Labels kLabels{metrics::LabelCompSoxrStretchBuffer};

Network::StretchBufferContext SoxrContext(bool pullClocked, dsp::AudioResamplerType resampler,
                                          std::uint32_t rate = 16000, std::uint32_t channels = 1,
                                          std::uint32_t targetMs = 10, std::uint32_t sizeMs = 20) {
  auto c = stretchtest::Context(StretchBufferType::Soxr, rate, channels, targetMs, sizeMs, L"sx");
  c.StretchOption = pullClocked;
  c.SyncScheme.ResamplerType = resampler;
  c.LogEnabled = true;
  return c;
}

class SoxrTest : public ::testing::Test {
 protected:
  void SetUp() override { audioproctest::ClearLog(); }

  std::shared_ptr<SoxrStretchBuffer> Make(bool pullClocked,
                                          dsp::AudioResamplerType resampler = dsp::AudioResamplerType::None,
                                          std::uint32_t channels = 1, std::uint32_t targetMs = 10,
                                          std::uint32_t sizeMs = 20) {
    auto b = SoxrStretchBuffer::Create(registry, kLabels, L"sx",
                                       SoxrContext(pullClocked, resampler, 16000, channels, targetMs, sizeMs));
    EXPECT_TRUE(b);
    return b;
  }
  // Pushes a mono block of n frames of value v; the result.
  static bool Push(SoxrStretchBuffer& b, std::size_t n, float v = 0.5f) {
    const std::vector<float> block(n, v);
    return b.PushData(block.data(), SampleCounter(static_cast<std::int64_t>(n)));
  }
  // Pulls a mono block; the result, and whether it was silence.
  static std::pair<bool, bool> Pull(SoxrStretchBuffer& b, std::size_t n) {
    std::vector<float> out(n, 9.0f);
    const bool ok = b.PullData(out.data(), SampleCounter(static_cast<std::int64_t>(n)));
    bool silent = true;
    for (float v : out) silent = silent && v == 0.0f;
    return {ok, silent};
  }

  metrics::Registry registry;
};

TEST_F(SoxrTest, ValidationCorrectsAndListsParameters) {
  Media::SoxrStretchBufferOnPush b(registry, kLabels, L"v");
  auto c = SoxrContext(false, dsp::AudioResamplerType::None, 0, 0, 2, 5);
  auto fixed = b.ValidateInfo(Network::StretchBufferSoxrContext(c));
  EXPECT_EQ(fixed.Format.GetSampleFrequency(), 16000u);
  EXPECT_EQ(fixed.Format.GetNumberOfChannels(), 1u);
  EXPECT_EQ(fixed.BufferSizeMs(), 20u);
  EXPECT_EQ(fixed.TargetDelayMs(), 5u);
  EXPECT_EQ(audioproctest::LogTextsWith(L"v.Soxr: Bad init parameter: ").size(), 4u);
  EXPECT_EQ(audioproctest::LogTextsWith(L"v.Soxr: Your attention is needed to the following parameters: frequency, "
                                        L"channels amount, buffer size, buffer target.")
                .size(),
            1u);

  const struct {
    std::uint32_t rate, target, size;
    double ratio;
    std::uint32_t wantTarget;
    double wantRatio;
    const wchar_t* listed;  // null: nothing listed
  } table[] = {
      {44100, 10, 20, 1.0, 10, 1.0, L"frequency."},
      {48000, 18, 20, 1.0, 15, 1.0, L"buffer target."},
      {48000, 10, 20, 2.0, 10, 2.0, nullptr},
      {48000, 10, 20, 0.1, 10, 0.1, nullptr},
      {48000, 10, 20, 2.0001, 10, 1.0, L"initial io ratio."},
  };
  for (const auto& row : table) {
    audioproctest::ClearLog();
    c = SoxrContext(false, dsp::AudioResamplerType::None, row.rate, 2, row.target, row.size);
    c.InitialIoRatio = row.ratio;
    fixed = b.ValidateInfo(Network::StretchBufferSoxrContext(c));
    EXPECT_EQ(fixed.Format.GetSampleFrequency(), row.rate);
    EXPECT_EQ(fixed.TargetDelayMs(), row.wantTarget);
    EXPECT_EQ(fixed.InitialIoRatio, row.wantRatio);
    const auto summary = audioproctest::LogTextsWith(L"Your attention is needed");
    if (row.listed == nullptr) {
      EXPECT_TRUE(summary.empty()) << row.rate << " " << row.ratio;
    } else {
      ASSERT_EQ(summary.size(), 1u);
      EXPECT_NE(summary[0].find(std::wstring(L"parameters: ") + row.listed), std::wstring::npos) << summary[0];
    }
  }
  EXPECT_EQ(audioproctest::LogTextsWith(L"v.Soxr: Frequency is not a multiplier of 1000.").size(),
            0u);  // cleared since the 44100 row
}

TEST_F(SoxrTest, SetUpAndItsFailures) {
  EXPECT_EQ(SoxrStretchBuffer::WorkingStateToStr(State::Warming), L"Warming");
  EXPECT_EQ(SoxrStretchBuffer::WorkingStateToStr(State::Ready), L"Ready");
  EXPECT_EQ(SoxrStretchBuffer::WorkingStateToStr(State::Error), L"Error");
  EXPECT_EQ(SoxrStretchBuffer::WorkingStateToStr(static_cast<State>(7)), L"");

  Media::SoxrStretchBufferOnPull b(registry, kLabels, L"i");
  EXPECT_FALSE(Push(b, 10));  // not initialised
  EXPECT_FALSE(Pull(b, 10).first);
  auto c = SoxrContext(true, static_cast<dsp::AudioResamplerType>(8));  // no resampler
  EXPECT_TRUE(b.Init(c).IsOk());
  EXPECT_EQ(b.GetWorkingState(), State::Warming);
  ErrInfo again = b.Init(c);
  EXPECT_EQ(again.GetErrorStr(), L"SoxrStretchBuffer is already Initialized");
  again.Silent();

  // A buffer that cannot be set up is not handed out.
  const auto previous = media::SetAlignedMallocForTest([](unsigned long, unsigned long) -> void* { return nullptr; });
  auto none = SoxrStretchBuffer::Create(registry, kLabels, L"f", c);
  c.StretchBufferType = StretchBufferType::Soxr;
  auto fromFactory = Media::StretchBufferFactory::CreateAndInitSyncStretchBuffer(registry, c);
  media::SetAlignedMallocForTest(previous);
  EXPECT_FALSE(none);
  EXPECT_FALSE(fromFactory);
  EXPECT_EQ(audioproctest::LogTextsWith(L"Cannot init SoxrStretchBuffer").size(), 1u);
  EXPECT_FALSE(audioproctest::LogTextsWith(L"Wrong setup parameters for Soxr buffer").empty());
}

TEST_F(SoxrTest, PushClockedStates) {
  auto b = Make(false);        // target 160, ring 320 frames
  EXPECT_TRUE(Push(*b, 160));  // the other side has not started: dropped
  EXPECT_EQ(b->GetNumElems(), 0u);
  EXPECT_EQ(Pull(*b, 160), std::make_pair(false, true));  // Warming
  EXPECT_TRUE(Push(*b, 100));
  EXPECT_TRUE(Push(*b, 100));
  EXPECT_EQ(b->GetWorkingState(), State::Warming);
  EXPECT_EQ(Pull(*b, 100), std::make_pair(false, true));
  EXPECT_TRUE(Push(*b, 100));  // 200 stored at its start: Ready
  EXPECT_EQ(b->GetWorkingState(), State::Ready);
  EXPECT_EQ(b->GetNumElems(), 300u);
  EXPECT_EQ(Pull(*b, 100), std::make_pair(true, false));

  // 200 held: a push of 140 overflows; trimmed to the target, the block is still stored.
  EXPECT_FALSE(Push(*b, 140));
  EXPECT_EQ(b->GetWorkingState(), State::Warming);
  EXPECT_EQ(b->GetNumElems(), 160u + 140u);
  EXPECT_EQ(audioproctest::LogTextsWith(L"sx.Soxr: Total overflow").size(), 1u);
  EXPECT_EQ(audioproctest::LogTextsWith(L"sx.Soxr: Reinited").size(), 1u);

  // Counts restarted: the next push is dropped; pulls give silence while Warming.
  EXPECT_TRUE(Push(*b, 10));
  EXPECT_EQ(Pull(*b, 10), std::make_pair(false, true));
  EXPECT_TRUE(Push(*b, 10));
  EXPECT_EQ(b->GetWorkingState(), State::Ready);
  // Underflow: silence, Error; pulls then give silence and true until the next push.
  EXPECT_EQ(Pull(*b, 320), std::make_pair(false, true));
  EXPECT_EQ(b->GetWorkingState(), State::Error);
  EXPECT_EQ(Pull(*b, 10), std::make_pair(true, true));
  EXPECT_TRUE(Push(*b, 10));
  EXPECT_EQ(b->GetWorkingState(), State::Ready);  // re-initialised, then 310 >= target
}

TEST_F(SoxrTest, PullClockedStates) {
  auto b = Make(true);
  EXPECT_TRUE(Push(*b, 160));  // dropped
  EXPECT_EQ(Pull(*b, 100), std::make_pair(true, true));
  EXPECT_TRUE(Push(*b, 100));
  EXPECT_TRUE(Push(*b, 100));
  EXPECT_EQ(Pull(*b, 100), std::make_pair(true, true));  // stores 200, still Warming
  EXPECT_EQ(b->GetNumElems(), 200u);
  EXPECT_TRUE(Push(*b, 60));
  EXPECT_EQ(Pull(*b, 100), std::make_pair(true, false));  // Ready: 260 stored, 100 out
  EXPECT_EQ(b->GetWorkingState(), State::Ready);
  EXPECT_EQ(b->GetNumElems(), 160u);

  // The exchange buffer holds one ring (320 frames): a push past it empties it, Error.
  EXPECT_TRUE(Push(*b, 300));
  EXPECT_FALSE(Push(*b, 30));
  EXPECT_EQ(b->GetWorkingState(), State::Error);
  EXPECT_EQ(audioproctest::LogTextsWith(L"sx.Soxr: Total overflow (push)").size(), 1u);
  EXPECT_FALSE(Push(*b, 10));  // Error: dropped
  // The next pull re-initialises (false); trimmed to its target the ring is ready at once.
  EXPECT_EQ(Pull(*b, 100), std::make_pair(false, false));
  EXPECT_EQ(b->GetWorkingState(), State::Ready);
  EXPECT_EQ(b->GetNumElems(), 60u);

  // Underflow re-initialises at once.
  EXPECT_TRUE(Push(*b, 100));  // counted first after the restart: dropped
  EXPECT_EQ(Pull(*b, 10), std::make_pair(true, false));
  EXPECT_EQ(Pull(*b, 200), std::make_pair(false, true));
  EXPECT_EQ(b->GetWorkingState(), State::Warming);
  EXPECT_EQ(audioproctest::LogTextsWith(L"sx.Soxr: Total underflow").size(), 1u);
}

TEST_F(SoxrTest, SyncErrorReinitKeepsNewestTarget) {
  auto b = Make(false, dsp::AudioResamplerType::None, 1, 10, 40);
  EXPECT_TRUE(Push(*b, 10));
  Pull(*b, 10);
  for (int i = 0; i < 3; ++i) {
    const auto block = Ramp(160, 1, 160.0f * static_cast<float>(i));
    EXPECT_TRUE(b->PushData(block.data(), 160));
  }
  EXPECT_EQ(b->GetNumElems(), 480u);
  b->OnSyncError();
  EXPECT_EQ(b->GetWorkingState(), State::Error);
  EXPECT_EQ(audioproctest::LogTextsWith(L"sx.Soxr: OnSyncError").size(), 1u);
  EXPECT_TRUE(Push(*b, 160, 1000.0f));  // re-initialised: the newest 10 ms stay, then the block
  EXPECT_EQ(b->GetNumElems(), 320u);
  EXPECT_EQ(Pull(*b, 160), std::make_pair(true, true));  // counts restarted
  EXPECT_TRUE(Push(*b, 160, 2000.0f));
  std::vector<float> out(160);
  EXPECT_TRUE(b->PullData(out.data(), 160));
  EXPECT_EQ(out.front(), 320.0f);
  EXPECT_EQ(out.back(), 479.0f);
}

TEST_F(SoxrTest, LayoutsOfPushAndPull) {
  for (bool pullClocked : {false, true}) {
    auto b = Make(pullClocked, dsp::AudioResamplerType::None, 2, 10, 40);
    std::vector<float> silence(2 * 20);
    b->PushData(silence.data(), 20);
    b->PullData(silence.data(), 20);
    const auto planar = Ramp(160, 2, 1.0f);
    EXPECT_TRUE(b->PushData(planar.data(), 160));  // read as planar
    auto s16 = media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM16Fixed, 16000, 2), SampleCounter(2));
    auto* p = reinterpret_cast<std::int16_t*>(s16->GetMemoryPtr());
    const std::int16_t pairs[] = {8192, -8192, 16384, -16384};
    std::copy(pairs, pairs + 4, p);
    EXPECT_TRUE(b->PushData(*s16));
    auto mono =
        media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM32Float, 16000, 1), SampleCounter(2));
    EXPECT_FALSE(b->PushData(*mono));  // another channel count
    if (pullClocked) {
      EXPECT_TRUE(b->PullData(silence.data(), 20));  // stores what was collected, Warming
      EXPECT_TRUE(b->PullData(silence.data(), 0));   // Ready
    }
    std::vector<float> out(160 * 2);
    EXPECT_TRUE(b->PullData(out.data(), 160));  // delivered planar
    EXPECT_EQ(out, planar) << pullClocked;
    std::fill_n(p, 4, std::int16_t{0});
    EXPECT_TRUE(b->PullData(*s16));  // interleaved 16-bit, converted
    EXPECT_EQ(std::vector<std::int16_t>(p, p + 4), std::vector<std::int16_t>(pairs, pairs + 4)) << pullClocked;
  }
}

TEST_F(SoxrTest, FillDeviationSteersTheRatio) {
  // Without a resampler the fill stays where the pushes and pulls leave it: at the target plus
  // the deviation. Each second of audio evaluates the ratio once; the median of ten averages
  // moves after six seconds.
  const struct {
    std::size_t deviation;
    double ratio;
  } table[] = {{160, 1.0 + 160.0 / (16000.0 * 60.0)}, {16, 1.0}};
  for (const auto& row : table) {
    auto c = SoxrContext(false, dsp::AudioResamplerType::None);
    c.Transport.RecvDelayMax = 40;
    c.TraceLogEnabled = true;
    auto b = SoxrStretchBuffer::Create(registry, kLabels, L"r", c);
    Push(*b, 10);
    Pull(*b, 10);
    Push(*b, 160 + row.deviation);
    audioproctest::ClearLog();
    for (int i = 0; i < 16000 * 8 / 160; ++i) {
      ASSERT_TRUE(Push(*b, 160));
      ASSERT_TRUE(Pull(*b, 160).first);
    }
    EXPECT_EQ(b->GetIoRatio(), row.ratio) << row.deviation;
    EXPECT_EQ(b->GetMeasuredIoRatio(), 1.0);
    EXPECT_EQ(audioproctest::LogTextsWith(L"r.Soxr: HandleRatio: r_fix=").size(), 8u);
    double fromMeter = 0.0;
    EXPECT_TRUE(b->GetIoRatioFromBufferMeter(fromMeter, 160));
    EXPECT_EQ(fromMeter, row.ratio);
    std::wostringstream out;
    EXPECT_FALSE(b->CollectStatistics(out));
    EXPECT_NE(out.str().find(L"STATISTICS: SoxrStretchBuffer: Type: None"), std::wstring::npos);
  }
}

}  // namespace
