// Cutting caller blocks into frames: block sequences through a marker engine come back one
// frame late (synchronous) or two (asynchronous); the caller buffers' cursors, short caller
// buffers, in-place processing, pass-through without an engine, drops behind a held worker,
// and the pool and factory that make the processors.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "audioproc/AudioProcessorAsync.h"
#include "audioproc/AudioProcessorBufferSet.h"
#include "audioproc/AudioProcessorEngineImpl.h"
#include "audioproc/AudioProcessorFactory.h"
#include "audioproc/AudioProcessorPool.h"
#include "audioproc/AudioProcessorSync.h"
#include "core/BackgroundWorker.h"

namespace {

using namespace Media::AudioProcessing;

// 8 kHz: 8 samples a millisecond, 80 a frame.
constexpr std::uint32_t kRate = 8000;
constexpr std::size_t kFrame = 80;

media::AudioFormat Planar(std::uint32_t channels, std::uint32_t rate = kRate) {
  return media::AudioFormat(media::AudioCodecType::PCM32FloatP, rate, channels);
}

AudioProcessorPoolConfig Config(AudioProcessorMode mode, std::uint32_t nearChannels = 1,
                                std::uint32_t outChannels = 1) {
  AudioProcessorPoolConfig config;
  config.Mode = mode;
  config.EngineType = AudioProcessorEngineType::None;
  config.NearEndFormat = Planar(nearChannels);
  config.FarEndFormat = Planar(1);
  config.OutputFormat = Planar(outChannels);
  return config;
}

// Marks what it processed: the output is the near end negated, so that a processed frame, a
// frame passed through and silence tell themselves apart. An optional gate holds one frame.
class MarkerEngine : public AudioProcessorEngineImpl {
 public:
  explicit MarkerEngine(const AudioProcessorInfo& info)
      : AudioProcessorEngineImpl(AudioProcessorEngineType::WebRTC3, info, L"marker") {}

  ErrInfo Configure(const AudioProcessorInfo& info) override {
    Info = info;
    return ERR_INFO();
  }
  void Process(const float* const* nearEnd, unsigned nearChannels, const float* const*, unsigned, float* const* output,
               unsigned outputChannels) override {
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      const int frame = m_frames++;
      m_entered.notify_all();
      m_cv.wait(lock, [&] { return frame != m_holdFrame || m_released; });
    }
    const std::size_t n = Info.NearEndFormat.GetSampleFrequency() / 100;
    for (unsigned c = 0; c < outputChannels && c < nearChannels; ++c)
      for (std::size_t i = 0; i < n; ++i) output[c][i] = -nearEnd[c][i];
  }
  // The frame with this index (from 0) waits for Release.
  void Hold(int frame) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holdFrame = frame;
  }
  void WaitEntered(int frames) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_entered.wait(lock, [&] { return m_frames >= frames; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_released = true;
    m_cv.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  std::condition_variable m_entered;
  int m_frames = 0;
  int m_holdFrame = -1;
  bool m_released = false;
};

std::unique_ptr<IAudioProcessor> Make(AudioProcessorPoolConfig& config, bool marker, MarkerEngine** engine = nullptr) {
  std::unique_ptr<IAudioProcessorEngine> e;
  if (marker) {
    auto m = std::make_unique<MarkerEngine>(config);
    if (engine != nullptr) *engine = m.get();
    e = std::move(m);
  }
  if (config.Mode == AudioProcessorMode::Sync) return std::make_unique<AudioProcessorSync>(config, std::move(e));
  return std::make_unique<AudioProcessorAsync>(config, std::move(e));
}

// Samples 1, 2, 3, ... of one channel.
std::vector<float> Ramp(std::size_t n) {
  std::vector<float> v(n);
  std::iota(v.begin(), v.end(), 1.0f);
  return v;
}

// The ramp through the processor in blocks of the given milliseconds (pointer form), each
// block fed until consumed; the mono output. Each call is followed by Finalize, so that an
// asynchronous processor's worker has finished every frame before the next one fills (the
// synchronous processor's Finalize does nothing).
std::vector<float> Feed(IAudioProcessor& processor, const std::vector<unsigned>& blocks, std::size_t totalMs) {
  const std::vector<float> near = Ramp(totalMs * 8);
  const std::vector<float> far(near.size(), 0.0f);
  std::vector<float> out(near.size(), 99.0f);
  std::size_t ms = 0;
  for (std::size_t b = 0; ms < totalMs; ++b) {
    unsigned left = blocks[b % blocks.size()];
    while (left > 0 && ms < totalMs) {
      const float* n[1] = {near.data() + ms * 8};
      const float* f[1] = {far.data() + ms * 8};
      float* o[1] = {out.data() + ms * 8};
      const unsigned done = processor.ProcessSamples(n, 1, f, 1, o, 1, left);
      processor.Finalize();
      EXPECT_GT(done, 0u);
      EXPECT_LE(done, 10u);
      if (done == 0) return out;
      left -= done;
      ms += done;
    }
  }
  return out;
}

// out[i] is -(i + 1 - lag samples) once lag samples have passed, silence before.
void ExpectDelayed(const std::vector<float>& out, std::size_t lag, float sign) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float expected = i < lag ? 0.0f : sign * static_cast<float>(i + 1 - lag);
    ASSERT_EQ(out[i], expected) << "sample " << i;
  }
}

TEST(Framing, BlockSequencesComeBackOneOrTwoFramesLate) {
  // Blocks in milliseconds, repeated: aligned frames, a frame and a half, 1 + 9, blocks that
  // straddle frame ends, two frames at once, 3 ms when 1 ms of the frame remains, 1 ms.
  const std::vector<std::vector<unsigned>> sequences = {{10}, {15}, {1, 9}, {7, 3, 3, 7}, {20}, {3}, {1}};
  for (const auto mode : {AudioProcessorMode::Sync, AudioProcessorMode::Async}) {
    for (const bool drops : {true, false}) {
      for (const auto& blocks : sequences) {
        std::string name = mode == AudioProcessorMode::Sync ? "sync" : "async";
        name += drops ? " with drops:" : ":";
        for (unsigned b : blocks) name += " " + std::to_string(b);
        SCOPED_TRACE(name);
        AudioProcessorPoolConfig config = Config(mode);
        config.EnableDropsInAsyncMode = drops;
        auto worker = std::make_shared<os::BackgroundWorker>(L"framing");
        worker->StartThreads(1);
        config.Worker = worker;
        auto processor = Make(config, true);
        const std::size_t lag = mode == AudioProcessorMode::Sync ? kFrame : 2 * kFrame;
        ExpectDelayed(Feed(*processor, blocks, 200), lag, -1.0f);
      }
    }
  }
}

// The worker held by a gate on the second frame: with drops the third frame goes out
// unprocessed one frame early and the late set plays silence once; no frame plays twice or
// out of order. Without drops the audio thread waits and nothing is lost.
TEST(Framing, AsynchronousDropsBehindAHeldWorker) {
  for (const bool drops : {true, false}) {
    SCOPED_TRACE(drops ? "drops" : "no drops");
    AudioProcessorPoolConfig config = Config(AudioProcessorMode::Async);
    config.EnableDropsInAsyncMode = drops;
    auto worker = std::make_shared<os::BackgroundWorker>(L"framing");
    worker->StartThreads(1);
    config.Worker = worker;
    MarkerEngine* engine = nullptr;
    auto processor = Make(config, true, &engine);
    engine->Hold(1);

    const std::vector<float> near = Ramp(8 * kFrame), far(near.size(), 0.0f);
    std::vector<float> out(near.size(), 99.0f);
    std::thread releaser;
    for (std::size_t f = 0; f < 8; ++f) {
      const float* n[1] = {near.data() + f * kFrame};
      const float* fa[1] = {far.data() + f * kFrame};
      float* o[1] = {out.data() + f * kFrame};
      if (f == 2 && !drops) {
        // The audio thread is about to wait for the held frame: release it from elsewhere.
        releaser = std::thread([engine] {
          engine->WaitEntered(2);
          engine->Release();
        });
      }
      ASSERT_EQ(processor->ProcessSamples(n, 1, fa, 1, o, 1, 10), 10u);
      if (f == 2 && drops) {
        engine->Release();
        processor->Finalize();
      }
      if (f != 1) processor->Finalize();
    }
    if (releaser.joinable()) releaser.join();

    // Frame k starts with sample k x 80 + 1: negated when processed.
    if (drops) {
      EXPECT_EQ(out[2 * kFrame], -1.0f);             // frame 0, processed
      EXPECT_EQ(out[3 * kFrame], 2.0f * 80 + 1);     // frame 2, passed through
      EXPECT_EQ(out[4 * kFrame], 0.0f);              // the late set: silence once
      EXPECT_EQ(out[5 * kFrame], -(3.0f * 80 + 1));  // frame 3, processed
      EXPECT_EQ(out[7 * kFrame], -(5.0f * 80 + 1));
      for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_NE(out[i], -(1.0f * 80 + 1)) << "frame 1 never plays";
      }
    } else {
      ExpectDelayed(out, 2 * kFrame, -1.0f);
    }
  }
}

// Without a worker, or with one that never started, frames pass through and still lag two
// frames.
TEST(Framing, AsynchronousWithoutWorkerPassesThrough) {
  for (const bool stoppedWorker : {false, true}) {
    AudioProcessorPoolConfig config = Config(AudioProcessorMode::Async);
    if (stoppedWorker) config.Worker = std::make_shared<os::BackgroundWorker>(L"idle");
    auto processor = Make(config, true);
    ExpectDelayed(Feed(*processor, {10}, 100), 2 * kFrame, 1.0f);
  }
}

// An engine frame whose every stage is off passes frames through itself.
class PassEngine : public AudioProcessorEngineImpl {
 public:
  explicit PassEngine(const AudioProcessorInfo& info)
      : AudioProcessorEngineImpl(AudioProcessorEngineType::WebRTC3, info, L"pass") {}
  ErrInfo Configure(const AudioProcessorInfo& info) override {
    Info = info;
    return ERR_INFO();
  }
  void Process(const float* const* nearEnd, unsigned nearChannels, const float* const* farEnd, unsigned farChannels,
               float* const* output, unsigned outputChannels) override {
    Preprocess(nearEnd, nearChannels, farEnd, farChannels, output, outputChannels);
  }
};

// A frame length setting longer than the processing frame: the engine frame still copies one
// 10 ms frame (no read past the frame buffers), and the asynchronous sets hold a whole frame.
TEST(Framing, LongFrameSizeSettingStaysWithinTheFrame) {
  for (const auto mode : {AudioProcessorMode::Sync, AudioProcessorMode::Async}) {
    AudioProcessorPoolConfig config = Config(mode);
    config.FrameSizeMs = 20;
    config.EchoCancellerEnabled = config.EchoDetectorEnabled = false;
    auto worker = std::make_shared<os::BackgroundWorker>(L"framing");
    worker->StartThreads(1);
    config.Worker = worker;
    std::unique_ptr<IAudioProcessor> processor;
    if (mode == AudioProcessorMode::Sync) {
      processor = std::make_unique<AudioProcessorSync>(config, std::make_unique<PassEngine>(config));
    } else {
      processor = std::make_unique<AudioProcessorAsync>(config, std::make_unique<PassEngine>(config));
    }
    ExpectDelayed(Feed(*processor, {10}, 100), mode == AudioProcessorMode::Sync ? kFrame : 2 * kFrame, 1.0f);
  }
}

// Engine types None and Bypass have frame buffers and pass frames through, one frame late.
TEST(Framing, ProcessorsWithoutEngineHaveFrameBuffers) {
  for (const auto type : {AudioProcessorEngineType::None, AudioProcessorEngineType::Bypass}) {
    AudioProcessorPoolConfig config = Config(AudioProcessorMode::Sync);
    config.EngineType = type;
    AudioProcessorSync processor(config);
    EXPECT_EQ(processor.GetStatistics(), nullptr);
    ExpectDelayed(Feed(processor, {4, 6}, 100), kFrame, 1.0f);
  }
}

// The pass-through's channel rule between near end and output.
TEST(Framing, PassThroughChannelRule) {
  const struct {
    std::uint32_t near;
    std::uint32_t out;
    std::vector<float> expected;  // sample 0 of each output channel in the second frame
  } cases[] = {{1, 2, {1.0f, 1.0f}}, {2, 1, {1.5f}}, {2, 4, {0.0f, 0.0f, 0.0f, 0.0f}}, {3, 1, {2.0f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.near) + " to " + std::to_string(c.out));
    AudioProcessorPoolConfig config = Config(AudioProcessorMode::Sync, c.near, c.out);
    AudioProcessorSync processor(config);
    std::vector<std::vector<float>> near(c.near), out(c.out, std::vector<float>(kFrame, 7.0f));
    std::vector<const float*> n;
    std::vector<float*> o;
    for (std::uint32_t i = 0; i < c.near; ++i) {
      near[i].assign(kFrame, static_cast<float>(i + 1));
      n.push_back(near[i].data());
    }
    for (auto& v : out) o.push_back(v.data());
    const float farFrame[kFrame] = {};
    const float* f[1] = {farFrame};
    for (int frame = 0; frame < 2; ++frame) {
      ASSERT_EQ(processor.ProcessSamples(n.data(), c.near, f, 1, o.data(), c.out, 10), 10u);
    }
    for (std::uint32_t i = 0; i < c.out; ++i) EXPECT_EQ(out[i][0], c.expected[i]) << i;
  }
}

media::AudioBufferPtr RampBuffer(std::size_t frames, std::uint32_t rate = kRate) {
  auto buffer = media::AudioBuffer::Allocate(media::AudioFormat(media::AudioCodecType::PCM32Float, rate, 1),
                                             media::SampleCounter(static_cast<std::int64_t>(frames)));
  auto* p = reinterpret_cast<float*>(buffer->GetMemoryPtr());
  for (std::size_t i = 0; i < frames; ++i) p[i] = static_cast<float>(i + 1);
  return buffer;
}

// The buffer form: cursors advance by what moved; a caller buffer holding less than asked is
// consumed only in the whole milliseconds it holds, and the frame position does not run ahead.
TEST(Framing, BufferFormFollowsTheCallerCursors) {
  AudioProcessorPoolConfig config = Config(AudioProcessorMode::Sync);
  MarkerEngine* engine = nullptr;
  auto processor = Make(config, true, &engine);
  auto far = RampBuffer(400);

  // In place: near and out one buffer of 30 ms fed in blocks of 15 ms.
  auto block = RampBuffer(240);
  block->SetAudioPositionCounter(0);
  EXPECT_EQ(processor->ProcessSamples(block, far, block, 15), 10u);
  EXPECT_EQ(block->GetAudioPositionCounter().Get(), 80);
  EXPECT_EQ(processor->ProcessSamples(block, far, block, 5), 5u);
  EXPECT_EQ(processor->ProcessSamples(block, far, block, 15), 5u);
  EXPECT_EQ(processor->ProcessSamples(block, far, block, 10), 10u);
  EXPECT_EQ(block->GetAudioPositionCounter().Get(), 240);
  const auto* p = reinterpret_cast<const float*>(block->GetMemoryPtr());
  for (std::size_t i = 0; i < 240; ++i) {
    // The output lands where the input was read: silence, then the previous frame negated.
    ASSERT_EQ(p[i], i < 80 ? 0.0f : -static_cast<float>(i + 1 - 80)) << i;
  }
  EXPECT_EQ(far->GetAudioPositionCounter().Get(), 240);

  // A near buffer of 3.5 ms where 10 are asked: 3 whole milliseconds go, then nothing.
  AudioProcessorPoolConfig config2 = Config(AudioProcessorMode::Sync);
  auto second = Make(config2, true);
  auto shortBlock = RampBuffer(28);
  auto out = media::AudioBuffer::Allocate(media::AudioFormat(media::AudioCodecType::PCM16Fixed, kRate, 1));
  auto longFar = RampBuffer(80);
  EXPECT_EQ(second->ProcessSamples(shortBlock, longFar, out, 10), 3u);
  EXPECT_EQ(shortBlock->GetAudioPositionCounter().Get(), 24);
  EXPECT_EQ(out->GetAudioPositionCounter().Get(), 24);
  EXPECT_EQ(second->ProcessSamples(shortBlock, longFar, out, 7), 0u);
  EXPECT_EQ(second->ProcessSamples(media::AudioBufferPtr(), longFar, out, 7), 0u);
  // A longer block resumes the frame at 3 ms.
  auto rest = RampBuffer(56);
  EXPECT_EQ(second->ProcessSamples(rest, longFar, out, 10), 7u);
  EXPECT_EQ(out->GetNumPcmSamples().Get(), 80);
}

// Frame buffers are sized from their own rates; a caller's pointers are read and written only
// for the channels it gives.
TEST(Framing, FrameBuffersSizedFromTheirOwnRates) {
  AudioProcessorBufferSet set(1, 10, Planar(2, 48000), Planar(1, 48000), Planar(1, 16000));
  EXPECT_EQ(set.InputFrames(), 480u);
  EXPECT_EQ(set.OutputFrames(), 480u);
  EXPECT_EQ(set.ReferenceFrames(), 160u);
  EXPECT_EQ(set.InputChannels.size(), 2u);
  EXPECT_EQ(set.ReferenceChannels.size(), 1u);
  AudioProcessorBufferSet cd(1, 10, Planar(1, 44100));
  EXPECT_EQ(cd.InputFrames(), 441u);

  // 44.1 kHz: ten 1 ms pieces move all 441 samples of the frame.
  std::vector<float> in(441), out(441, -1.0f), far(441);
  std::iota(in.begin(), in.end(), 1.0f);
  for (std::uint32_t ms = 0; ms < 10; ++ms) {
    const std::size_t at = 44100u * ms / 1000;
    const float* n[1] = {in.data() + at};
    const float* f[1] = {far.data() + at};
    float* o[1] = {out.data() + at};
    cd.CopySamples(n, 1, f, 1, o, 1, ms, 1);
  }
  const auto* input = cd.InputChannels[0];
  for (std::size_t i = 0; i < 441; ++i) ASSERT_EQ(input[i], in[i]) << i;

  // One pointer given for a two-channel input: the second channel gets silence.
  set.ClearAll();
  std::vector<float> mono(480, 0.5f), farBlock(160, 0.25f), o2(480);
  const float* n1[1] = {mono.data()};
  const float* f1[1] = {farBlock.data()};
  float* out1[1] = {o2.data()};
  std::fill(set.InputChannels[1], set.InputChannels[1] + 480, 3.0f);
  set.CopySamples(n1, 1, f1, 1, out1, 1, 0, 10);
  EXPECT_EQ(set.InputChannels[0][479], 0.5f);
  EXPECT_EQ(set.InputChannels[1][0], 0.0f);
  EXPECT_EQ(set.ReferenceChannels[0][159], 0.25f);
}

// Configure keeps the buffer set (and its audio) when the formats stay, and rebuilds it when
// the near end's changes.
TEST(Framing, ConfigureRebuildsOnlyOnAFormatChange) {
  AudioProcessorPoolConfig config = Config(AudioProcessorMode::Sync);
  AudioProcessorSync processor(config);
  const std::vector<float> near = Ramp(kFrame), far(kFrame, 0.0f);
  std::vector<float> out(kFrame);
  const float* n[1] = {near.data()};
  const float* f[1] = {far.data()};
  float* o[1] = {out.data()};
  processor.ProcessSamples(n, 1, f, 1, o, 1, 10);
  AudioProcessorInfo same = config;
  same.NearEndFormat = media::AudioFormat(media::AudioCodecType::PCM16Fixed, kRate, 1);
  EXPECT_TRUE(processor.Configure(same).IsOk());
  processor.ProcessSamples(n, 1, f, 1, o, 1, 10);
  EXPECT_EQ(out[0], 1.0f);  // the frame before came through

  AudioProcessorInfo stereo = config;
  stereo.NearEndFormat = Planar(2);
  EXPECT_TRUE(processor.Configure(stereo).IsOk());
  processor.ProcessSamples(n, 1, f, 1, o, 1, 10);
  EXPECT_EQ(out[0], 0.0f);  // a new set starts silent
}

TEST(ProcessorPool, FactoryAndPool) {
  AudioProcessorPoolConfig sync = Config(AudioProcessorMode::Sync);
  EXPECT_NE(dynamic_cast<AudioProcessorSync*>(AudioProcessorFactory::CreateAudioProcessor(sync).get()), nullptr);
  AudioProcessorPoolConfig odd = Config(static_cast<AudioProcessorMode>(5));
  EXPECT_NE(dynamic_cast<AudioProcessorAsync*>(AudioProcessorFactory::CreateAudioProcessor(odd).get()), nullptr);

  // Mode Sync: no worker; lent processors come back in order.
  sync.PreCreatedObjects = 0;
  AudioProcessorPool syncPool(sync);
  EXPECT_EQ(syncPool.Config().Worker, nullptr);
  IAudioProcessor* a = syncPool.Get();
  IAudioProcessor* b = syncPool.Get();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  syncPool.Return(a);
  syncPool.Return(b);
  EXPECT_EQ(syncPool.Get(), a);
  EXPECT_EQ(syncPool.Get(), b);
  delete a;
  delete b;

  // Mode Async: a worker of its own shared by every processor; 0 threads: none.
  AudioProcessorPoolConfig async = Config(AudioProcessorMode::Async);
  async.PreCreatedObjects = 3;
  AudioProcessorPool asyncPool(async);
  ASSERT_NE(asyncPool.Config().Worker, nullptr);
  EXPECT_TRUE(asyncPool.Config().Worker->Started());
  std::unique_ptr<IAudioProcessor> lent(asyncPool.Get());
  EXPECT_EQ(lent->GetProcessingEngineInfo().Worker, asyncPool.Config().Worker);
  async.AsyncThreadsCnt = 0;
  AudioProcessorPool threadless(async);
  EXPECT_EQ(threadless.Config().Worker, nullptr);

  // A mode outside the table: an empty pool that lends nothing.
  odd.PreCreatedObjects = 2;
  AudioProcessorPool empty(odd);
  EXPECT_EQ(empty.Get(), nullptr);
}

}  // namespace
