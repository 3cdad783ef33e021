// The buffer preloader: read-ahead to the queue lengths on the common worker, a given worker or a
// thread of its own; the three modes at the source's end; zero lengths; Reset during a refill.
// Waits are bounded only as hang guards.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/BackgroundWorker.h"
#include "media/files/BufferPreloader.h"

namespace {

using media::MediaBuffer;
using media::MediaStreamID;

// 100 ms blocks of 8 kHz audio, numbered; `available` of them before it gives an empty buffer.
// With `gate` set a pull waits until the test opens it.
class CountingSource final : public media::IMediaSource {
 public:
  std::atomic<int> pulls{0};
  std::atomic<int> emptyPulls{0};
  std::atomic<int> available{1000};
  std::atomic<bool> gate{false};
  std::atomic<bool> inPull{false};
  std::mutex mutex;
  std::condition_variable cond;

  void Open() {
    {
      std::lock_guard lock(mutex);
      gate = false;
    }
    cond.notify_all();
  }

  MediaBuffer GetMediaData() override {
    inPull = true;
    {
      std::unique_lock lock(mutex);
      cond.wait_for(lock, std::chrono::seconds(30), [this] { return !gate.load(); });
    }
    inPull = false;
    if (available.load() <= 0) {
      ++emptyPulls;
      return {};
    }
    --available;
    const int n = pulls++;
    MediaBuffer b;
    b.audio = media::AudioBuffer::Allocate(media::AudioFormat(media::AudioCodecType::PCM16Fixed, 8000, 1),
                                           media::SampleCounter(800));
    b.audio->SetAudioPositionCounter(static_cast<std::int64_t>(n) * 800);
    b.stream = MediaStreamID(L"s");
    return b;
  }
  media::AudioCodecType SuggestAudioFormat(media::AudioCodecType t, MediaStreamID) override { return t; }
  media::VideoCodecType SuggestVideoFormat(media::VideoCodecType t, MediaStreamID) override { return t; }
  media::SampleCounter SuggestAudioBufferSampleSize(media::SampleCounter n, MediaStreamID) override { return n; }
};

// Waits (bounded, as a hang guard) until the condition holds.
template <class F>
bool Eventually(F condition) {
  for (int i = 0; i < 20000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition();
}

std::int64_t BlockOf(const MediaBuffer& b) { return b.audio ? b.audio->GetAudioPositionCounter().count / 800 : -1; }

class Preloader : public ::testing::TestWithParam<int> {
 protected:
  // 0: the common worker, 1: a worker of the test's own, 2: the preloader's own thread.
  media::BufferPreloaderInfo Info(double audioSeconds, std::int32_t mode) {
    media::BufferPreloaderInfo info;
    info.audioQueueLength = audioSeconds;
    info.preloadMode = mode;
    if (GetParam() == 1) {
      m_worker.StartThreads(2);
      info.worker = &m_worker;
    }
    info.ownThread = GetParam() == 2;
    return info;
  }
  os::BackgroundWorker m_worker{L"PreloaderTestWorker"};
};

TEST_P(Preloader, ReadsAheadToTheQueueLengthAndAgainAfterEveryPull) {
  auto source = std::make_shared<CountingSource>();
  auto preloader = media::CreateBufferPreloader(Info(1.0, 0));
  EXPECT_TRUE(preloader->GetMediaData().IsNull()) << "no source yet";
  preloader->ConnectMediaSource(source);
  ASSERT_TRUE(Eventually([&] { return source->pulls.load() >= 10; }));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(BlockOf(preloader->GetMediaData()), i);
  ASSERT_TRUE(Eventually([&] { return source->pulls.load() >= 15; }));
  EXPECT_EQ(preloader->QueryMediaSource(), source);
  EXPECT_EQ(preloader->SuggestAudioBufferSampleSize(77, MediaStreamID(L"s")).count, 77);
  preloader->Reset();
  // The read-ahead stopped at the length: nothing beyond a refill's last pull.
  EXPECT_LE(source->pulls.load(), 16);
}

TEST_P(Preloader, ModeZeroEndsWithTheSourceUntilReconnected) {
  auto source = std::make_shared<CountingSource>();
  source->available = 3;
  auto preloader = media::CreateBufferPreloader(Info(10.0, 0));
  preloader->ConnectMediaSource(source);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(BlockOf(preloader->GetMediaData()), i);
  EXPECT_TRUE(preloader->GetMediaData().IsEmpty());
  source->available = 2;
  EXPECT_TRUE(preloader->GetMediaData().IsEmpty()) << "the ended source is not read again";
  EXPECT_EQ(source->available.load(), 2);
  preloader->ConnectMediaSource(source);
  EXPECT_EQ(BlockOf(preloader->GetMediaData()), 3);
}

TEST_P(Preloader, OtherModesPauseOnAnEmptyPullAndTryAgain) {
  auto source = std::make_shared<CountingSource>();
  source->available = 1;
  auto preloader = media::CreateBufferPreloader(Info(10.0, 2));
  preloader->ConnectMediaSource(source);
  EXPECT_EQ(BlockOf(preloader->GetMediaData()), 0);
  ASSERT_TRUE(Eventually([&] {
    MediaBuffer b = preloader->GetMediaData();
    return b.IsEmpty();
  }));
  source->available = 1;
  // The refill each pull schedules reads the source again.
  MediaBuffer next;
  ASSERT_TRUE(Eventually([&] {
    next = preloader->GetMediaData();
    return !next.IsEmpty();
  }));
  EXPECT_EQ(BlockOf(next), 1);
}

TEST_P(Preloader, LiveModeDropsWhatComesBeyondTheLength) {
  auto source = std::make_shared<CountingSource>();
  source->available = 50;
  auto preloader = media::CreateBufferPreloader(Info(0.5, 1));
  preloader->ConnectMediaSource(source);
  // The empty pull follows the last buffer's handling in the same refill.
  ASSERT_TRUE(Eventually([&] { return source->emptyPulls.load() > 0; })) << "pulled without pause";
  std::vector<std::int64_t> blocks;
  for (MediaBuffer b = preloader->GetMediaData(); !b.IsEmpty(); b = preloader->GetMediaData())
    blocks.push_back(BlockOf(b));
  // Queued until the queue went above 0.5 s: blocks 0 to 5; the rest were dropped.
  EXPECT_EQ(blocks, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5}));
}

TEST_P(Preloader, ZeroLengthsStillWakeAWaitingPull) {
  auto source = std::make_shared<CountingSource>();
  auto preloader = media::CreateBufferPreloader(Info(0.0, 0));
  preloader->ConnectMediaSource(source);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(BlockOf(preloader->GetMediaData()), i);
}

TEST_P(Preloader, ResetDuringARefillWaitsAndLeavesNothing) {
  auto source = std::make_shared<CountingSource>();
  source->gate = true;
  auto preloader = media::CreateBufferPreloader(Info(1.0, 0));
  preloader->ConnectMediaSource(source);
  ASSERT_TRUE(Eventually([&] { return source->inPull.load(); }));
  std::atomic<bool> resetDone{false};
  std::thread resetter([&] {
    preloader->Reset();
    resetDone = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(resetDone.load()) << "Reset waits for the running refill";
  source->Open();
  resetter.join();
  EXPECT_FALSE(preloader->QueryMediaSource());
  EXPECT_TRUE(preloader->GetMediaData().IsNull());
}

INSTANTIATE_TEST_SUITE_P(Workers, Preloader, ::testing::Values(0, 1, 2));

TEST(PreloaderCommonWorker, ExistsWhileTheLibraryIs) {
  EXPECT_NE(media::GetPreloadersBackgroundWorkerPtr(), nullptr);
  media::IBufferPreloader::StopBufferPreloaderCommonThreads();
  // A preloader made afterwards starts the threads again.
  auto source = std::make_shared<CountingSource>();
  auto preloader =
      media::CreateBufferPreloader(media::BufferPreloaderInfo{1.0, 0, 0, nullptr, nullptr, false, false, 0});
  preloader->ConnectMediaSource(source);
  EXPECT_EQ(BlockOf(preloader->GetMediaData()), 0);
}

}  // namespace
