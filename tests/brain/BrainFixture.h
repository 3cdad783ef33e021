// A brain in a fresh temporary folder for each test, with a wall clock the test drives, and a
// recorder of the events its handlers saw.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BrainTestEnv.h"
#include "base/TempDir.h"
#include "base/utfconv.h"
#include "brain/BaseBrain.h"

namespace braintest {

// 2024-05-01 10:59:59 UTC.
inline constexpr std::int64_t kBeforeElevenUtc = 1714561199;

// Remembers where its posts came from.
class TestBrain : public Core::BaseBrain {
 public:
  using Core::BaseBrain::AddController;
  using Core::BaseBrain::BaseBrain;

  void FireAsyncEvent(const std::shared_ptr<Sync::Event>& ev) override {
    {
      std::lock_guard lock(postMutex);
      posters.emplace_back(ev->GetId(), std::this_thread::get_id());
    }
    Core::BaseBrain::FireAsyncEvent(ev);
  }
  using Core::BaseBrain::FireAsyncEvent;

  std::vector<std::pair<std::uint32_t, std::thread::id>> Posters() {
    std::lock_guard lock(postMutex);
    return posters;
  }

  std::mutex postMutex;
  std::vector<std::pair<std::uint32_t, std::thread::id>> posters;
};

// Texts of the events seen, in order, with the thread each was seen on.
class Recorder {
 public:
  void Add(const std::string& text) {
    std::lock_guard lock(mutex_);
    texts_.push_back(text);
    threads_.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> Texts() {
    std::lock_guard lock(mutex_);
    return texts_;
  }
  std::vector<std::thread::id> Threads() {
    std::lock_guard lock(mutex_);
    return threads_;
  }
  // A handler that records `text`.
  Sync::EventHandler Handler(const std::string& text) {
    return [this, text](const Sync::Event&) { Add(text); };
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> texts_;
  std::vector<std::thread::id> threads_;
};

class BrainFixture : public ::testing::Test {
 protected:
  BrainFixture() : clock(kBeforeElevenUtc) { info.storageRootPath = text::UTF8_UTF16(dir.path()); }
  // Stops the brain before anything its handlers use is gone.
  ~BrainFixture() override {
    if (brain) {
      brain->Stop();
      brain->Deinit();
    }
  }

  // A brain over `info`, initialised; its ticks read the driven clock.
  TestBrain& MakeBrain() {
    brain = std::make_unique<TestBrain>(info);
    brain->SetWallClock(clock.Source());
    EXPECT_TRUE(brain->Init().IsOk());
    return *brain;
  }

  // A signal that outlives the brain: handlers may still see it while the brain stops.
  Signal& NewSignal() { return signals.emplace_back(); }

  // Keeps the queue thread busy until the returned signal is set; returns once it is busy (false
  // in `busy` when it never got there).
  Signal& BlockQueue(bool& busy) {
    Signal& release = NewSignal();
    Signal& blocking = NewSignal();
    brain->DoVoidFuncAsync([&] {
      blocking.Set();
      release.Wait();
    });
    busy = blocking.Wait();
    return release;
  }

  // Runs `fn` on the queue thread (or here while there is none).
  void OnQueue(const std::function<void()>& fn) { brain->DoVoidFuncSync(fn); }

  // Returns once every event posted before it has been handled.
  void Drain() {
    Signal done;
    brain->DoVoidFuncAsync([&] { done.Set(); });
    ASSERT_TRUE(done.Wait());
  }

  test::TempDir dir;
  DrivenClock clock;
  Core::BaseBrainInfo info;
  // What handlers capture lives here, so that it outlives the brain.
  Recorder rec;
  std::deque<Signal> signals;
  std::unique_ptr<TestBrain> brain;
};

}  // namespace braintest
