#include "core/EventWaiter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(EventWaiterTest, PendingSignalIsConsumedOnceAndResetClearsIt) {
  EventWaiter w;
  EXPECT_FALSE(w.WaitFor(0ms));

  w.NotifyOne();
  w.NotifyOne();  // several signals before a wait count as one
  w.Wait();       // returns at once
  EXPECT_FALSE(w.WaitFor(0ms));

  w.NotifyOne();
  EXPECT_TRUE(w.WaitFor(0ms));
  EXPECT_FALSE(w.WaitFor(0s));

  w.NotifyOne();
  w.Reset();
  EXPECT_FALSE(w.WaitFor(1ms));
}

TEST(EventWaiterTest, SignalFromAnotherThreadWakesTheWaiter) {
  EventWaiter ping;
  EventWaiter pong;
  std::thread other([&] {
    for (int i = 0; i < 100; ++i) {
      ping.Wait();
      pong.NotifyOne();
    }
  });
  for (int i = 0; i < 100; ++i) {
    ping.NotifyOne();
    ASSERT_TRUE(pong.WaitFor(10s));
  }
  other.join();
  EXPECT_FALSE(pong.WaitFor(0ms));
}

TEST(EventWaiterTest, HugeSpanDoesNotWrap) {
  EventWaiter w;
  w.NotifyOne();
  EXPECT_TRUE(w.WaitFor(std::chrono::milliseconds::max()));
  std::thread other([&] { w.NotifyOne(); });
  EXPECT_TRUE(w.WaitFor(std::chrono::seconds::max()));
  other.join();
}

}  // namespace
