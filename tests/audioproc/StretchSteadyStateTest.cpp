// The stretch buffers on the audio path: no allocation per push or pull once running (counted
// through the global operator new and the media library's aligned allocator), and pushes and
// pulls on two threads with a third reading statistics (clean under ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "CountingAllocator.h"
#include "StretchTestSupport.h"
#include "audioproc/SoxrStretchBuffer.h"
#include "audioproc/StretchBufferFactory.h"
#include "media/AlignedMemoryBuffer.h"

namespace {

using media::AudioCodecType;
using media::SampleCounter;
using Network::StretchBufferType;

// One configuration that both tests run in turn. Make copies pullClocked and resampler into the
// context, uses type to pick the factory function, and leaves name for failure texts.
struct Kind {
  const char* name;
  StretchBufferType type;
  bool pullClocked;
  dsp::AudioResamplerType resampler;
};

const Kind kKinds[] = {
    {"bypass", StretchBufferType::Bypass, false, dsp::AudioResamplerType::None},
    {"soxr on push", StretchBufferType::Soxr, false, dsp::AudioResamplerType::Soxr},
    {"soxr on pull", StretchBufferType::Soxr, true, dsp::AudioResamplerType::Soxr},
    {"bez6 on pull", StretchBufferType::Soxr, true, dsp::AudioResamplerType::Bez6},
    {"no resampler on push", StretchBufferType::Soxr, false, dsp::AudioResamplerType::None},
    {"channels", StretchBufferType::Channels, true, dsp::AudioResamplerType::Soxr},
};

// The size is twice the target, so the default gives 40 ms in 80 ms and the threaded test's 30
// gives 30 ms in 60 ms. Callers declare the registry before the buffer, so the buffer is destroyed
// first.
std::shared_ptr<Media::ISyncStretchBuffer> Make(metrics::Registry& registry, const Kind& kind,
                                                std::uint32_t targetMs = 40) {
  auto c = stretchtest::Context(kind.type, 48000, 2, targetMs, 2 * targetMs, L"steady");
  c.StretchOption = kind.pullClocked;
  c.StretchFlag = true;
  c.StateLogEnabled = true;  // every timing metric in use
  c.SyncScheme.ResamplerType = kind.resampler;
  if (kind.type == StretchBufferType::Channels)
    return Media::StretchBufferFactory::CreateAndInitAsyncStretchBuffer(registry, c);
  return Media::StretchBufferFactory::CreateAndInitSyncStretchBuffer(registry, c);
}

TEST(StretchSteadyState, NoAllocationPerPushOrPull) {
  constexpr std::int64_t kFrames = 480;
  const Media::StretchBufferWriter writer = [](float* destination, const SampleCounter& frames, const SampleCounter&,
                                               dsp::AudioChannelPlacement placement,
                                               std::optional<unsigned long> channel) {
    // The destination's length depends on the layout asked for: 480 frames are 480 floats for a
    // planar or single-channel request, but 960 when both channels are interleaved.
    const std::int64_t n = frames.count * (placement == dsp::AudioChannelPlacement::Planar || channel ? 1 : 2);
    for (std::int64_t i = 0; i < n; ++i) destination[i] = 0.25f;
  };
  for (const Kind& kind : kKinds) {
    metrics::Registry registry;
    auto buffer = Make(registry, kind);
    ASSERT_TRUE(buffer) << kind.name;
    std::vector<float> planar = stretchtest::Ramp(kFrames, 2, 0.0f);
    // Ramp starts channel 1 at 10000, so scaling brings its peak from 10479 to about 0.105. The
    // samples then stay inside the -1 to 1 range when they pass through the PCM16 forms.
    for (float& v : planar) v *= 1e-5f;
    std::vector<float> out(kFrames * 2);
    auto interleaved =
        media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM32Float, 48000, 2), SampleCounter(kFrames));
    auto s16 =
        media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), SampleCounter(kFrames));
    // One cycle: every push form once, each followed by a pull, in both pull forms.
    int failures = 0;
    // Four pushes and four pulls of 480 frames each, so a cycle moves 40 ms and leaves the fill
    // level balanced. Each false return adds one to failures. The two AudioBuffers are filled by a
    // pull before they are pushed, so their pushes carry audio that came out of the buffer itself.
    auto cycle = [&] {
      failures += !buffer->PushData(planar.data(), kFrames);
      failures += !buffer->PullData(out.data(), kFrames);
      failures += !buffer->PushData(writer, kFrames);
      failures += !buffer->PullData(*interleaved);
      failures += !buffer->PushData(*interleaved);
      failures += !buffer->PullData(*s16);
      failures += !buffer->PushData(*s16);
      failures += !buffer->PullData(out.data(), kFrames);
    };
    for (int i = 0; i < 300; ++i) cycle();  // 12 s: warm, Ready, the rate meter running
    // Pulls may fail until the buffer has warmed up, so only failures from the measured cycles may
    // count.
    failures = 0;
    testalloc::CountingScope counting;
    // One allocation through each allocator proves that the counters are hooked in. Without it, a
    // count of zero below could also mean that nothing was being counted.
    auto probe = std::make_unique<int>(1);
    auto probeBuffer =
        media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), SampleCounter(kFrames));
    ASSERT_GE(counting.Count(), 2);  // both allocators are counted
    counting.Reset();
    for (int i = 0; i < 100; ++i) cycle();
    // Checked together with failures: calls that gave up early might allocate nothing either, so a
    // zero count means something only if each push and pull succeeded.
    EXPECT_EQ(counting.Count(), 0) << kind.name;
    EXPECT_EQ(failures, 0) << kind.name;  // the steady paths ran
  }
}

TEST(StretchSteadyState, PushAndPullThreads) {
  constexpr std::int64_t kFrames = 480;
  constexpr int kBlocks = 1500;
  for (const Kind& kind : kKinds) {
    metrics::Registry registry;
    auto buffer = Make(registry, kind, 30);
    ASSERT_TRUE(buffer) << kind.name;
    std::atomic<int> pulled{0};
    std::atomic<int> pushed{0};
    std::atomic<bool> done{false};
    // The producer runs between one block behind and four ahead of the consumer, so the buffer
    // warms, runs, overflows and underflows; a third thread reads what an owner reads meanwhile.
    std::thread producer([&] {
      std::vector<float> block = stretchtest::Ramp(kFrames, 2, 0.0f);
      // The two waits cannot block each other: this thread waits only when it is more than four
      // blocks ahead, the consumer only when it is more than one block ahead of the pushes.
      for (int i = 0; i < kBlocks; ++i) {
        while (i - pulled.load() > 4) std::this_thread::yield();
        if (i % 2 == 0) {
          buffer->PushData(block.data(), kFrames);
        } else {
          buffer->PushData(
              [](float* d, const SampleCounter& n, const SampleCounter&, dsp::AudioChannelPlacement p,
                 std::optional<unsigned long> c) {
                const std::int64_t count = n.count * (p == dsp::AudioChannelPlacement::Planar || c ? 1 : 2);
                for (std::int64_t k = 0; k < count; ++k) d[k] = 0.1f;
              },
              kFrames);
        }
        // Advanced even when the push returned false, as overflow is expected here. Counting only
        // successes could leave the consumer spinning forever.
        pushed.store(i + 1);
      }
    });
    std::thread observer([&] {
      // Stops after 200 rounds or once the pulls are done, whichever comes first. That makes at
      // most four OnSyncError calls, in rounds 49, 99, 149 and 199, and ten statistics reads.
      for (int i = 0; i < 200 && !done.load(); ++i) {
        buffer->GetNumElems();
        buffer->GetIoRatio();
        if (i % 50 == 49) buffer->OnSyncError();
        std::wostringstream out;
        if (i % 20 == 0) buffer->CollectStatistics(out);
        std::this_thread::yield();
      }
    });
    std::vector<float> out(kFrames * 2);
    auto s16 =
        media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), SampleCounter(kFrames));
    for (int i = 0; i < kBlocks; ++i) {
      while (pushed.load() < i - 1) std::this_thread::yield();
      // Every third pull asks for PCM16 and the others for planar floats, so both pull forms run
      // against the concurrent pushes.
      if (i % 3 == 0) {
        buffer->PullData(*s16);
      } else {
        buffer->PullData(out.data(), kFrames);
      }
      pulled.store(i + 1);
    }
    done = true;
    // Both threads hold references to the buffer and the atomics of this iteration, so they must
    // be joined before those go out of scope.
    producer.join();
    observer.join();
    // 48000 frames are one second, far above the 60 ms size. A count that wrapped below zero would
    // be huge as an unsigned value and fail here too.
    EXPECT_LE(buffer->GetNumElems(), 48000u) << kind.name;  // bounded by what was pushed
  }
}

}  // namespace
