// The sync manager driven by hand against a clock the test moves, and once on its own thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/TestLog.h"
#include "net/SyncManager.h"

namespace {

using Network::ISyncManager;
using Network::SyncManager;

class TestClock : public Network::ISyncClock {
 public:
  std::int64_t GetClock() override { return ticks.load(); }
  std::uint32_t GetClockFreq() override { return 1000; }  // milliseconds
  std::atomic<std::int64_t> ticks{1000};
};

class RecordingTarget : public Network::ISyncTarget {
 public:
  void OnSync(Network::ISyncSource*, long position, int unitsPerSecond) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_positions.push_back(position);
    m_rate = unitsPerSecond;
  }
  std::vector<long> Take() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_positions, {});
  }
  std::size_t Count() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_positions.size();
  }
  int Rate() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rate;
  }

 private:
  std::mutex m_mutex;
  std::vector<long> m_positions;
  int m_rate = 0;
};

// A manual manager on the test clock: 1000 units a second, a tact of 100 units (0.1 s).
class ManualSync : public ::testing::Test {
 protected:
  void SetUp() override {
    m_log.SetLogLevel(5);
    ASSERT_TRUE(m_sync.SetSyncType(ISyncManager::Manual).IsOk());
    m_sync.Init({1000, 100, 1, m_clock});
    m_sync.AddTarget(&m_target);
    ASSERT_TRUE(m_sync.Start().IsOk());
  }
  void Advance(std::int64_t ms) { m_clock->ticks += ms; }

  test::TestLog m_log;
  std::shared_ptr<TestClock> m_clock = std::make_shared<TestClock>();
  SyncManager m_sync{ComponentInfo{L"TestSync"}, true};
  RecordingTarget m_target;
};

TEST_F(ManualSync, DeliversOneTactPerPeriodWithRisingPositions) {
  m_sync.ManualSyncTact();
  EXPECT_EQ(m_target.Take(), (std::vector<long>{0}));
  m_sync.ManualSyncTact();
  Advance(99);
  m_sync.ManualSyncTact();
  EXPECT_TRUE(m_target.Take().empty());
  Advance(1);
  m_sync.ManualSyncTact();
  EXPECT_EQ(m_target.Take(), (std::vector<long>{100}));
  EXPECT_EQ(m_target.Rate(), 1000);
}

TEST_F(ManualSync, CatchesUpLateTactsButResetsBeyondTwenty) {
  m_sync.ManualSyncTact();
  Advance(100);
  m_sync.ManualSyncTact();
  m_target.Take();
  Advance(600);  // five tacts late
  m_sync.ManualSyncTact();
  EXPECT_EQ(m_target.Take(), (std::vector<long>{200, 300, 400, 500, 600, 700}));

  Advance(100 + 2100 + 1);  // more than twenty tacts late
  m_sync.ManualSyncTact();
  EXPECT_EQ(m_target.Take(), (std::vector<long>{0, 100}));
  EXPECT_TRUE(m_log.Contains(L"TestSync: Sync FAIL. Internal sync timeout."));
}

TEST_F(ManualSync, NewFrequencyRestartsTheScheduleAndTheSameOneChangesNothing) {
  m_sync.ManualSyncTact();
  m_target.Take();
  m_log.ClearRecords();
  EXPECT_TRUE(m_sync.SetSyncFreq(1000, 100).IsOk());
  m_sync.ManualSyncTact();
  EXPECT_TRUE(m_target.Take().empty());
  EXPECT_FALSE(m_log.Contains(L"TestSync: Set; Sync freq"));

  EXPECT_TRUE(m_sync.SetSyncFreq(1000, 50).IsOk());
  m_sync.ManualSyncTact();  // due at once, position kept
  EXPECT_EQ(m_target.Take(), (std::vector<long>{100}));
  EXPECT_TRUE(m_log.Contains(L"TestSync: Set; Sync freq = 50/1000"));
  EXPECT_EQ(m_sync.GetSyncFreq(), 1000);
}

TEST_F(ManualSync, LocksToAFollowedSourceAndFailsWhenItPauses) {
  m_sync.ManualSyncTact();
  for (long position = 100; position <= 500; position += 100) {
    Advance(100);
    m_sync.OnSync(nullptr, position, 1000);
  }
  EXPECT_EQ(m_sync.GetInSyncInfo(), std::make_pair(std::int64_t{400}, std::int64_t{400}));
  m_sync.ManualSyncTact();
  EXPECT_TRUE(m_log.WaitFor(L"TestSync: Sync LOCK"));

  Advance(2001);
  m_sync.OnSync(nullptr, 600, 1000);
  EXPECT_EQ(m_sync.GetInSyncInfo(), std::make_pair(std::int64_t{0}, std::int64_t{0}));
  m_sync.ManualSyncTact();
  EXPECT_TRUE(m_log.WaitFor(L"TestSync: Sync FAIL"));
}

TEST_F(ManualSync, TargetSetAndTypeRules) {
  EXPECT_EQ(m_sync.SetSyncType(ISyncManager::Thread).GetErrorStr(), L"Stop before changing sync type");
  m_sync.AddTarget(&m_target);  // held once
  m_sync.ManualSyncTact();
  EXPECT_EQ(m_target.Count(), 1u);
  RecordingTarget stranger;
  EXPECT_EQ(m_sync.DelTarget(&stranger).Silent().GetErrorStr(), L"Sync target not found");
  EXPECT_TRUE(m_sync.Start().IsOk());  // already started
  EXPECT_TRUE(m_sync.Stop().IsOk());
  EXPECT_TRUE(m_sync.Stop().IsOk());
  m_sync.ManualSyncTact();  // stopped: nothing
  EXPECT_EQ(m_target.Count(), 1u);
}

TEST(SyncManager, WithoutItsExternalClockOnlyTheFirstTactComes) {
  SyncManager sync(ComponentInfo{}, false);
  RecordingTarget target;
  ASSERT_TRUE(sync.SetSyncType(ISyncManager::Manual).IsOk());
  sync.Init({1000, 100, 1, nullptr});
  sync.AddTarget(&target);
  sync.ManualSyncTact();  // before Start: nothing
  EXPECT_EQ(target.Count(), 0u);
  sync.Start();
  for (int i = 0; i < 3; ++i) sync.ManualSyncTact();
  EXPECT_EQ(target.Count(), 1u);
}

TEST(SyncManager, ThreadModeTicksOnItsOwnThread) {
  SyncManager sync(ComponentInfo{}, true);
  RecordingTarget target;
  sync.AddTarget(&target);
  sync.ManualSyncTact();  // not manual: nothing
  EXPECT_EQ(target.Count(), 0u);
  ASSERT_TRUE(sync.SetSyncFreq(200, 1).IsOk());
  ASSERT_TRUE(sync.Start().IsOk());
  EXPECT_TRUE(sync.IsStarted());
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (target.Count() < 3 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(sync.Stop().IsOk());
  const auto positions = target.Take();
  ASSERT_GE(positions.size(), 3u);
  for (std::size_t i = 0; i < positions.size(); ++i) EXPECT_EQ(positions[i], static_cast<long>(i));
}

// The thread sleeps until a tact is due or it is woken: a frequency set after the start must
// wake it, and so must a stop while the next tact is an hour away.
TEST(SyncManager, ThreadWokenByNewFrequencyAndByStop) {
  SyncManager sync(ComponentInfo{}, false);
  RecordingTarget target;
  sync.AddTarget(&target);
  ASSERT_TRUE(sync.Start().IsOk());
  const auto waitFor = [&](const auto& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return done();
  };
  ASSERT_TRUE(sync.SetSyncFreq(200, 1).IsOk());
  ASSERT_TRUE(waitFor([&] { return target.Count() >= 3; }));
  ASSERT_TRUE(sync.SetSyncFreq(1, 3600).IsOk());
  // The new schedule's first tact comes at once; the next one is an hour away.
  ASSERT_TRUE(waitFor([&] { return target.Rate() == 1; }));
  ASSERT_TRUE(sync.Stop().IsOk());
  EXPECT_FALSE(sync.IsStarted());
}

}  // namespace
