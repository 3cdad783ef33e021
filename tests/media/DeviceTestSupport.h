// What the device tests share: a sync manager in Manual mode on a clock the test advances, and
// a block collector that waits (bounded) for deliveries from a device thread.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "net/SyncManager.h"

namespace mediatest {

class TestClock : public Network::ISyncClock {
 public:
  std::int64_t GetClock() override { return ticks.load(); }
  std::uint32_t GetClockFreq() override { return 1000000; }  // microseconds
  std::atomic<std::int64_t> ticks{1000000};
};

// A manual clock for one device: Tick() lets one period of `periodUs` microseconds pass.
struct ManualClock {
  explicit ManualClock(std::int64_t periodUs = 10000) : period(periodUs) {
    sync = std::make_shared<Network::SyncManager>(ComponentInfo{L"Test.Sync"}, false);
    EXPECT_TRUE(sync->SetSyncType(Network::ISyncManager::Manual).IsOk());
    sync->Init({0, 0, 1, clock});
  }
  // The first tact after Start comes at once; every further one after a period.
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      if (started) clock->ticks += period;
      started = true;
      sync->ManualSyncTact();
    }
  }
  void Restart() { started = false; }

  std::int64_t period;
  bool started = false;
  std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
  std::shared_ptr<Network::SyncManager> sync;
};

class BlockSink {
 public:
  void Add(const void* data, std::size_t size, std::int64_t position = -1) {
    std::lock_guard guard(m_lock);
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_blocks.emplace_back(bytes, bytes + size);
    m_positions.push_back(position);
    m_changed.notify_all();
  }
  bool WaitFor(std::size_t count) {
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_blocks.size() >= count; });
  }
  std::vector<std::vector<unsigned char>> Blocks() {
    std::lock_guard guard(m_lock);
    return m_blocks;
  }
  std::vector<std::int64_t> Positions() {
    std::lock_guard guard(m_lock);
    return m_positions;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::vector<std::vector<unsigned char>> m_blocks;
  std::vector<std::int64_t> m_positions;
};

}  // namespace mediatest
