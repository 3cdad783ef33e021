// The quality meters: settings and result records with their JSON forms, Setup's refusals,
// when a measurement completes (sync and async alike), THD+N of a sine with known noise, and
// the asynchronous meter under a fast producer.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include "audioproc/AudioQualityMeter.h"
#include "base/json/JsonValue.h"
#include "core/BackgroundWorker.h"

namespace {

using media::AudioQualityMeterInfo;
using MeterData = AudioQualityMeterInfo::MeterData;
using Window = dsp::spectrum::WindowType;

JSON::Value Parse(const std::wstring& text) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(text, value));
  return value;
}

TEST(QualityMeterInfo, JsonForms) {
  EXPECT_EQ(AudioQualityMeterInfo().Steps, 16u);
  const struct {
    const wchar_t* json;
    std::uint32_t steps, window, rate;
    Window type;
    bool async;
  } cases[] = {
      {L"{}", 8, 16384, 48000, Window::Hanning, true},
      {L"{\"Steps\":3,\"WindowSize\":1024,\"SampleFreqHz\":16000,\"WindowType\":\"FlatTop\","
       L"\"AsyncMode\":false}",
       3, 1024, 16000, Window::FlatTop, false},
      {L"{\"WindowType\":\"flattop\",\"Steps\":-2,\"WindowSize\":\"big\"}", 8, 16384, 48000, Window::Hanning, true},
      {L"{\"WindowType\":\"BlackmanNuttall\",\"AsyncMode\":1}", 8, 16384, 48000, Window::BlackmanNuttall, true},
  };
  for (const auto& c : cases) {
    AudioQualityMeterInfo info;
    info.Steps = 77;
    int called = 0;
    info.SetJobCompletedCallback([&called](const MeterData&, const MeterData&) { ++called; });
    EXPECT_TRUE(info.SetFromJson(Parse(c.json)));
    EXPECT_EQ(info.Steps, c.steps);
    EXPECT_EQ(info.WindowSize, c.window);
    EXPECT_EQ(info.SampleFreqHz, c.rate);
    EXPECT_EQ(info.WindowType, c.type);
    EXPECT_EQ(info.AsyncMode, c.async);
    ASSERT_TRUE(info.JobCompleted);  // reading keeps the callback

    // Written, then read: the same.
    JSON::Value json;
    json.SetTypeObject();
    info.GetToJson(json);
    AudioQualityMeterInfo again;
    again.SetFromJson(Parse(json.GetString()));
    EXPECT_EQ(again.Steps, info.Steps);
    EXPECT_EQ(again.WindowType, info.WindowType);
    EXPECT_EQ(again.AsyncMode, info.AsyncMode);
  }

  AudioQualityMeterInfo outside;
  outside.WindowType = static_cast<Window>(12);
  JSON::Value json;
  json.SetTypeObject();
  outside.GetToJson(json);
  EXPECT_EQ(static_cast<const std::wstring&>(json[L"WindowType"]), L"");
  EXPECT_EQ(media::WindowType2Str(Window::NotUsed), L"NotUsed");
  EXPECT_EQ(media::Str2WindowType(L"Dirichlet"), Window::Dirichlet);

  MeterData data{-1.5, 0.25, 1e6};
  JSON::Value d;
  d.SetTypeObject();
  data.GetToJson(d);
  MeterData read{9, 9, 9};
  read.SetFromJson(Parse(d.GetString()));
  EXPECT_EQ(read, data);
  read.SetFromJson(Parse(L"{\"ValueMin\":\"x\"}"));
  EXPECT_EQ(read, MeterData{});
}

// A 1 kHz sine of amplitude 0.5 at 48 kHz with white noise of the given RMS.
std::vector<float> NoisySine(std::size_t n, double noiseRms, std::uint32_t seed = 3) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, noiseRms);
  std::vector<float> s(n);
  for (std::size_t i = 0; i < n; ++i) {
    s[i] = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * 1000.0 * static_cast<double>(i) / 48000.0) +
                              noise(random));
  }
  return s;
}

struct Reports {
  std::mutex mutex;
  std::vector<std::pair<MeterData, MeterData>> list;
  AudioQualityMeterInfo::JobCompletedCallback Callback() {
    return [this](const MeterData& thd, const MeterData& sn) {
      std::lock_guard<std::mutex> lock(mutex);
      list.emplace_back(thd, sn);
    };
  }
  std::size_t Count() {
    std::lock_guard<std::mutex> lock(mutex);
    return list.size();
  }
};

// A meter of either form, set up with a callback that records its reports.
struct MeterUnderTest {
  explicit MeterUnderTest(bool async) {
    if (async) {
      worker = std::make_shared<os::BackgroundWorker>(L"meter");
      worker->StartThreads(2);
    }
    meter = media::CreateAudioQualityMeter(worker);
  }
  ErrInfo Setup(std::uint32_t steps, std::uint32_t window, Window type = Window::Hanning) {
    AudioQualityMeterInfo info;
    info.Steps = steps;
    info.WindowSize = window;
    info.WindowType = type;
    info.JobCompleted = reports.Callback();
    return meter->Setup(info);
  }
  void Push(const std::vector<float>& samples, std::size_t count) {
    meter->Process(samples.data(), media::SampleCounter(static_cast<std::int64_t>(count)));
  }
  // Waits for the window handed to the worker (destruction would drop a queued one), then
  // ends the meter.
  void Finish() {
    meter->Reset();
    meter.reset();
  }
  std::shared_ptr<os::BackgroundWorker> worker;
  std::unique_ptr<media::IAudioQualityMeter> meter;
  Reports reports;
};

// Steps 4 of 1024 samples: 4096 samples in any blocks complete one measurement, 4095 none;
// Steps 0 counts as 1 in both forms.
TEST(QualityMeter, MeasurementCompletesAfterStepsWindows) {
  const auto samples = NoisySine(8192, 0.001);
  for (const bool async : {false, true}) {
    for (const std::size_t block : {std::size_t{1000}, std::size_t{4096}, std::size_t{7}}) {
      for (const std::size_t total : {std::size_t{4095}, std::size_t{4096}, std::size_t{8191}}) {
        SCOPED_TRACE(testing::Message() << (async ? "async " : "sync ") << block << " " << total);
        MeterUnderTest m(async);
        ASSERT_TRUE(m.Setup(4, 1024).IsOk());
        for (std::size_t at = 0; at < total; at += block) {
          m.meter->Process(samples.data() + at,
                           media::SampleCounter(static_cast<std::int64_t>(std::min(block, total - at))));
        }
        m.Finish();
        EXPECT_EQ(m.reports.Count(), total / 4096);
      }
    }
    MeterUnderTest m(async);
    ASSERT_TRUE(m.Setup(0, 512).IsOk());
    m.Push(samples, 3 * 512);
    m.Finish();
    EXPECT_EQ(m.reports.Count(), 3u) << async;
  }
}

TEST(QualityMeter, SetupRefusals) {
  for (const bool async : {false, true}) {
    MeterUnderTest m(async);
    ASSERT_TRUE(m.Setup(1, 1024).IsOk());
    const struct {
      std::uint32_t rate, window;
      const wchar_t* text;
    } bad[] = {{0, 1024, L"Invalid audio format"},
               {48000, 0, L"Invalid window size"},
               {48000, (1u << 20) + 1, L"Invalid window size"}};
    for (const auto& b : bad) {
      AudioQualityMeterInfo info;
      info.SampleFreqHz = b.rate;
      info.WindowSize = b.window;
      const ErrInfo err = m.meter->Setup(info);
      EXPECT_EQ(err.GetErrorStr(), b.text);
      err.Silent();
    }
    // The meter set up before goes on with its old settings.
    m.Push(NoisySine(2048, 0.001), 2048);
    m.Finish();
    EXPECT_EQ(m.reports.Count(), 2u);
  }
}

// THD+N of a 1 kHz sine with noise of known RMS, in rectangular windows of 4800 samples (the
// tone on a bin): the noise over the sine's RMS, within 5 %; the synchronous and asynchronous
// meters report the same; S/N is 20 log10 of the ratio.
TEST(QualityMeter, ThdPlusNoiseOfANoisySine) {
  const double noiseRms = 0.5 / std::sqrt(2.0) * 0.01;  // 1 % of the sine's RMS
  const auto samples = NoisySine(4 * 4800, noiseRms);
  std::vector<MeterData> thd, sn;
  for (const bool async : {false, true}) {
    MeterUnderTest m(async);
    ASSERT_TRUE(m.Setup(4, 4800, Window::Dirichlet).IsOk());
    // As an audio buffer.
    auto buffer = media::AudioBuffer::Allocate(media::AudioFormat(media::AudioCodecType::PCM32Float, 48000, 1),
                                               media::SampleCounter(static_cast<std::int64_t>(samples.size())));
    std::copy(samples.begin(), samples.end(), reinterpret_cast<float*>(buffer->GetMemoryPtr()));
    m.meter->Process(*buffer);
    m.Finish();
    ASSERT_EQ(m.reports.Count(), 1u);
    thd.push_back(m.reports.list[0].first);
    sn.push_back(m.reports.list[0].second);
  }
  EXPECT_NEAR(thd[0].ValueAvg, 1.0, 0.05);  // percent
  EXPECT_LE(thd[0].ValueMin, thd[0].ValueAvg);
  EXPECT_GE(thd[0].ValueMax, thd[0].ValueAvg);
  EXPECT_EQ(thd[0], thd[1]);
  EXPECT_EQ(sn[0], sn[1]);
  EXPECT_NEAR(sn[0].ValueMin, 20.0 * std::log10(thd[0].ValueMin / 100.0), 1e-6);
  EXPECT_NEAR(sn[0].ValueMax, 20.0 * std::log10(thd[0].ValueMax / 100.0), 1e-6);
}

// A second Setup drops the partial window and the values so far but keeps the window count,
// so the next measurement completes after fewer windows.
TEST(QualityMeter, SetupDuringAMeasurement) {
  const auto samples = NoisySine(8192, 0.001);
  MeterUnderTest m(false);
  ASSERT_TRUE(m.Setup(4, 1024).IsOk());
  m.Push(samples, 2 * 1024 + 500);
  ASSERT_TRUE(m.Setup(4, 1024).IsOk());
  m.Push(samples, 2 * 1024);
  EXPECT_EQ(m.reports.Count(), 1u);
  // Reset forgets the callback.
  m.meter->Reset();
  ASSERT_TRUE(m.Setup(4, 1024).IsOk());
  m.meter->SetJobCompletedCallback(nullptr);
  m.Push(samples, 4 * 1024);
  EXPECT_EQ(m.reports.Count(), 1u);
}

// On a worker whose threads never started, windows are analysed on the pushing thread.
TEST(QualityMeter, AsyncMeterOnAStoppedWorker) {
  auto meter = media::CreateAudioQualityMeter(std::make_shared<os::BackgroundWorker>(L"idle"));
  Reports reports;
  AudioQualityMeterInfo info;
  info.Steps = 2;
  info.WindowSize = 512;
  info.JobCompleted = reports.Callback();
  ASSERT_TRUE(meter->Setup(info).IsOk());
  const auto samples = NoisySine(1024, 0.001);
  meter->Process(samples.data(), media::SampleCounter(1024));
  EXPECT_EQ(reports.Count(), 1u);
}

// A producer faster than the worker is held in Process, one window in flight; every
// measurement completes once, and the meter's end leaves the shared worker running.
TEST(QualityMeter, AsyncMeterWithAFastProducer) {
  auto worker = std::make_shared<os::BackgroundWorker>(L"shared");
  worker->StartThreads(2);
  const auto samples = NoisySine(1 << 16, 0.001);
  std::atomic<int> completed{0};
  for (int round = 0; round < 2; ++round) {
    auto meter = media::CreateAudioQualityMeter(worker);
    AudioQualityMeterInfo info;
    info.Steps = 3;
    info.WindowSize = 256;
    info.JobCompleted = [&completed](const MeterData& thd, const MeterData&) {
      EXPECT_GT(thd.ValueAvg, 0.0);
      ++completed;
    };
    ASSERT_TRUE(meter->Setup(info).IsOk());
    for (std::size_t at = 0; at + 64 <= samples.size(); at += 64) {
      meter->Process(samples.data() + at, media::SampleCounter(64));
    }
    meter->Reset();
  }
  // 65536 / 256 = 256 windows a round: 85 measurements of 3.
  EXPECT_EQ(completed.load(), 2 * 85);
  EXPECT_TRUE(worker->Started());
  std::atomic<bool> ran{false};
  worker->AddJob(1, [&ran] { ran = true; });
  worker->Wait(1, false);
  EXPECT_TRUE(ran.load());
}

}  // namespace
