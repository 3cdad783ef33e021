#include "brain/WatchDog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "BrainFixture.h"
#include "base/hrt.h"
#include "core/ChildProcess.h"
#include "core/EnvTestSupport.h"

namespace {

using namespace braintest;
using namespace std::chrono_literals;

constexpr std::uint64_t kSecond = hrt::GetClockFreq();

class WatchDogTest : public BrainFixture {
 protected:
  // Monotonic ticks the test moves.
  std::shared_ptr<std::atomic<std::uint64_t>> ticks = std::make_shared<std::atomic<std::uint64_t>>(1000 * kSecond);
  Core::WatchDog::TickSource Ticks() const {
    return [t = ticks] { return t->load(); };
  }
};

TEST_F(WatchDogTest, StartAndStopWriteTheirRecordsAndRepeatsDoNothing) {
  MakeBrain();
  ClearLog();
  {
    Core::WatchDog dog(*brain, 10, Ticks(), 10ms);
    dog.Start();
    dog.Start();
    dog.Stop();
    dog.Stop();
  }
  EXPECT_EQ(LogTextsWith(L"CoreWatchDog: Started. TimeoutSec = 10").size(), 1u);
  EXPECT_EQ(LogTextsWith(L"CoreWatchDog: Stopped").size(), 1u);
}

TEST_F(WatchDogTest, SignsOfLifeWithinTheTimeoutKeepTheProcess) {
  MakeBrain();
  Core::WatchDog dog(*brain, 10, Ticks(), 1ms);
  dog.Start();
  for (int i = 0; i < 5; ++i) {
    *ticks += 10 * kSecond;  // 11 s of age are allowed
    std::this_thread::sleep_for(5ms);
    dog.OnMainThreadActivity();
  }
  dog.Stop();
}

TEST_F(WatchDogTest, AStampOlderThanTheTimeoutPlusOneSecondEndsTheProcessAfterADirectRecord) {
  MakeBrain();
  test::FlushEnvironmentLog();
  test::ChildProcess child([&] {
    Core::WatchDog dog(*brain, 10, Ticks(), 1ms);
    dog.Start();
    *ticks += 11 * kSecond + 1;
    for (;;) std::this_thread::sleep_for(10ms);
  });
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.Wait());
  EXPECT_TRUE(child.KilledBy(SIGABRT)) << child.Describe();
  EXPECT_NE(
      test::ReadEnvironmentLogs(WorkingFolder()).find("CoreWatchDog: Main thread activity timeout detected. abort()"),
      std::string::npos);
}

}  // namespace
