// The per-socket one-shot timeouts of a reactor.
#include <gtest/gtest.h>

#include <functional>

#include "NetTestSupport.h"
#include "net/LockGuard.h"
#include "net/NetManager.h"
#include "net/TlsTimerManager.h"

namespace {

using Network::NetManager;
using Network::TlsTimerManagerImpl;
using test::TestSock;

// Runs `onTimer` from its handler, as a TLS socket closes itself there.
class HookSock : public TestSock {
 public:
  using TestSock::TestSock;
  void OnTimerEvent() override {
    TestSock::OnTimerEvent();
    if (onTimer) onTimer();
  }
  std::function<void()> onTimer;
};

class TlsTimerTest : public ::testing::Test {
 protected:
  NetManager reactor{L"timers", false, false};
  TlsTimerManagerImpl timers;
};

TEST_F(TlsTimerTest, SocketWithoutHandleCannotBeArmedOrCleared) {
  auto sock = std::make_shared<TestSock>(reactor, false);
  EXPECT_FALSE(timers.SetTimerEvent(*sock, 100));
  EXPECT_FALSE(timers.ClearTimerEvent(*sock));
  EXPECT_EQ(timers.CheckAndRunAll(), -1);
}

TEST_F(TlsTimerTest, RunReturnsTheLeastTimeLeftAndFiresExpiredOnce) {
  auto slow = std::make_shared<TestSock>(reactor);
  auto due = std::make_shared<TestSock>(reactor);
  EXPECT_EQ(timers.CheckAndRunAll(), -1);
  ASSERT_TRUE(timers.SetTimerEvent(*slow, 3000));
  ASSERT_TRUE(timers.SetTimerEvent(*due, 0));
  const int left = timers.CheckAndRunAll();
  EXPECT_GT(left, 0);
  EXPECT_LE(left, 3000);
  EXPECT_EQ(due->timerEvents, 1);
  EXPECT_EQ(slow->timerEvents, 0);
  timers.CheckAndRunAll();
  EXPECT_EQ(due->timerEvents, 1);  // one shot
}

TEST_F(TlsTimerTest, ArmingAgainReplacesTheTimeout) {
  auto sock = std::make_shared<TestSock>(reactor);
  ASSERT_TRUE(timers.SetTimerEvent(*sock, 0));
  ASSERT_TRUE(timers.SetTimerEvent(*sock, 60000));
  EXPECT_GT(timers.CheckAndRunAll(), 3000);
  EXPECT_EQ(sock->timerEvents, 0);
}

TEST_F(TlsTimerTest, ClearedOrClosedSocketsNeverFire) {
  auto cleared = std::make_shared<TestSock>(reactor);
  auto closed = std::make_shared<TestSock>(reactor);
  ASSERT_TRUE(timers.SetTimerEvent(*cleared, 0));
  ASSERT_TRUE(timers.SetTimerEvent(*closed, 0));
  EXPECT_TRUE(timers.ClearTimerEvent(*cleared));
  closed->DoClose();
  EXPECT_EQ(timers.CheckAndRunAll(), -1);
  EXPECT_EQ(cleared->timerEvents, 0);
  EXPECT_EQ(closed->timerEvents, 0);
  // Gone after the run.
  EXPECT_FALSE(timers.ClearTimerEvent(*cleared));
}

// Two timeouts found due in one pass: the first handler clears or re-arms the other's, which then
// must not fire in that pass.
TEST_F(TlsTimerTest, TimeoutClearedOrArmedAgainAfterThePassFoundItDueStaysQuiet) {
  for (const bool clear : {true, false}) {
    SCOPED_TRACE(clear ? "cleared" : "armed again");
    auto a = std::make_shared<HookSock>(reactor);
    auto b = std::make_shared<HookSock>(reactor);
    auto other = [&](HookSock& mine, HookSock& peer) {
      mine.onTimer = [&] {
        Network::LockGuard lock(peer);
        if (clear) EXPECT_TRUE(timers.ClearTimerEvent(peer));
        else EXPECT_TRUE(timers.SetTimerEvent(peer, 60000));
      };
    };
    other(*a, *b);
    other(*b, *a);
    ASSERT_TRUE(timers.SetTimerEvent(*a, 0));
    ASSERT_TRUE(timers.SetTimerEvent(*b, 0));
    timers.CheckAndRunAll();
    EXPECT_EQ(a->timerEvents + b->timerEvents, 1);
    if (clear) EXPECT_EQ(timers.CheckAndRunAll(), -1);
    else EXPECT_GT(timers.CheckAndRunAll(), 3000);
    timers.Clear();
  }
}

// Sockets arm under their own lock, as a TLS handshake does, and their handlers and destructors
// take it: neither may run under the table's lock (ThreadSanitizer reports the inversion), and
// the table keeps no socket alive.
TEST_F(TlsTimerTest, SocketLockComesBeforeTheTableLock) {
  auto fires = std::make_shared<HookSock>(reactor);
  auto cleared = std::make_shared<HookSock>(reactor);
  auto dropped = std::make_shared<HookSock>(reactor);
  fires->onTimer = [&] { Network::LockGuard lock(*fires); };
  for (HookSock* s : {fires.get(), cleared.get(), dropped.get()}) {
    Network::LockGuard lock(*s);
    ASSERT_TRUE(timers.SetTimerEvent(*s, 0));
  }
  {
    Network::LockGuard lock(*cleared);
    EXPECT_TRUE(timers.ClearTimerEvent(*cleared));
  }
  std::weak_ptr<HookSock> goneCleared = cleared;
  std::weak_ptr<HookSock> goneArmed = dropped;
  cleared.reset();
  dropped.reset();
  EXPECT_TRUE(goneCleared.expired());
  EXPECT_TRUE(goneArmed.expired());
  EXPECT_EQ(timers.CheckAndRunAll(), -1);
  EXPECT_EQ(fires->timerEvents, 1);
}

TEST_F(TlsTimerTest, ReactorFiresTimersOnItsThreadAndClearsThemOnClose) {
  reactor.Start();
  auto fires = std::make_shared<TestSock>(reactor);
  auto closes = std::make_shared<TestSock>(reactor);
  reactor.AddSocketToService(fires);
  reactor.AddSocketToService(closes);
  ASSERT_TRUE(reactor.SetTimerEvent(*closes, 50));
  closes->DoClose();  // clears its timer through the reactor
  ASSERT_TRUE(reactor.SetTimerEvent(*fires, 50));
  EXPECT_TRUE(test::WaitUntil([&] { return fires->timerEvents == 1; }));
  EXPECT_EQ(closes->timerEvents, 0);
  reactor.Stop();
}

}  // namespace
