#include "brain/WatchDog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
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

// Each sign of life comes when the stamp is exactly as old as allowed, after the watchdog has
// looked at that age: it reports nothing and the process goes on.
TEST_F(WatchDogTest, TimelySignsOfLifeAreNotReported) {
  MakeBrain();
  ClearLog();
  auto reads = std::make_shared<std::atomic<int>>(0);  // clock reads of the watchdog thread
  Core::WatchDog dog(
      *brain, 10,
      [t = ticks, reads] {
        const std::uint64_t now = t->load();
        ++*reads;
        return now;
      },
      1ms);
  dog.Start();
  for (int i = 0; i < 5; ++i) {
    *ticks += 11 * kSecond;  // the timeout plus one second: the oldest stamp allowed
    const int seen = reads->load();
    // Two more reads: at least one whole check saw the new age.
    for (const auto end = std::chrono::steady_clock::now() + 10s; reads->load() < seen + 2;) {
      ASSERT_LT(std::chrono::steady_clock::now(), end) << "the watchdog stopped looking";
      std::this_thread::sleep_for(1ms);
    }
    dog.OnMainThreadActivity();
  }
  dog.Stop();
  EXPECT_TRUE(LogTextsWith(L"activity timeout").empty());
}

// A stamp one tick older than allowed is reported with a direct record, and the process ends.
// The watchdog aborts: it runs in a process of its own.
TEST_F(WatchDogTest, AMissingSignOfLifeIsReportedAndEndsTheProcess) {
  test::OwnProcess child("WatchDogChild.DISABLED_MissesASignOfLife");
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.Wait()) << child.Describe();
  EXPECT_TRUE(child.KilledBy(SIGABRT)) << child.Describe();
  const std::string marker = "WORKING FOLDER ";
  const std::size_t at = child.Output().find(marker);
  ASSERT_NE(at, std::string::npos) << child.Describe();
  const std::size_t end = child.Output().find('\n', at);
  const std::string folder = child.Output().substr(at + marker.size(), end - at - marker.size());
  const std::string logText = test::ReadEnvironmentLogs(folder);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);  // the child ended before it could
  EXPECT_NE(logText.find("CoreWatchDog: Main thread activity timeout detected. abort()"), std::string::npos) << logText;
  EXPECT_EQ(child.Output().find("still running"), std::string::npos);
}

// Run by the test above in a process of its own.
class WatchDogChild : public WatchDogTest {};

TEST_F(WatchDogChild, DISABLED_MissesASignOfLife) {
  MakeBrain();
  test::FlushEnvironmentLog();
  std::printf("WORKING FOLDER %s\n", WorkingFolder().c_str());
  std::fflush(stdout);
  Core::WatchDog dog(*brain, 10, Ticks(), 1ms);
  dog.Start();
  *ticks += 11 * kSecond + 1;
  std::this_thread::sleep_for(60s);  // a hang guard: the watchdog ends the process long before
  std::printf("still running\n");
}

}  // namespace
