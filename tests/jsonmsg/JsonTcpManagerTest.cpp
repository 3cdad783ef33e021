// The JSON TCP manager: the keep-alive rule of Init, accepting only while started, listening,
// failed client opens, the idle pass, stopping, and the parking of removed links.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "JsonTestSupport.h"
#include "core/TestLog.h"
#include "jsonmsg/JsonTcpManager.h"
#include "net/NetManager.h"

namespace {

using Network::IJsonTcpConnectPtr;
using test::RawPeer;
using test::WaitUntil;

// Records what the manager reports to its receiver. The reports arrive on the reactor's thread
// while a test reads from its own, so the accepted links sit behind the mutex and the disconnect
// count is atomic.
class Receiver : public Network::IJsonTcpReceiver {
 public:
  void OnAccept(const IJsonTcpConnectPtr& c) override {
    std::lock_guard<std::mutex> lock(mutex);
    accepted.push_back(c);
  }
  void OnConnect(const IJsonTcpConnectPtr&) override {}
  void OnDisconnect(const IJsonTcpConnectPtr&) override {
    std::function<void()> call;
    {
      std::lock_guard<std::mutex> lock(mutex);
      call = onDisconnect;
    }
    // Runs on a copy and without the lock, so the callback may call back into this object or the
    // manager without deadlocking. The count rises only afterwards: a test that sees it knows the
    // callback has returned.
    if (call) call();
    ++disconnects;
  }
  // Set before the link it concerns closes; the close reaches the reactor through the kernel,
  // an order a thread checker cannot see, hence the lock.
  void SetOnDisconnect(std::function<void()> call) {
    std::lock_guard<std::mutex> lock(mutex);
    onDisconnect = std::move(call);
  }
  void OnMsgReceived(const IJsonTcpConnectPtr&, const Network::JsonMsgPtr&) override {}
  void OnError(const IJsonTcpConnectPtr&, ErrInfo err) override { err.Silent(); }
  std::size_t Accepted() {
    std::lock_guard<std::mutex> lock(mutex);
    return accepted.size();
  }
  std::mutex mutex;
  std::vector<IJsonTcpConnectPtr> accepted;
  std::atomic<int> disconnects{0};
  std::function<void()> onDisconnect;
};

// A manager that is initialised but not started, with its own reactor. The manager keeps a raw
// pointer to `receiver` and works on `reactor`, so both are declared before it and outlive this
// reference to it.
struct Fixture {
  explicit Fixture(Network::JsonTcpKeepAliveSettings keepAlive = {}) {
    Network::JsonTcpManagerInfo info;
    info.keepAlive = keepAlive;
    info.receiver = &receiver;
    manager->Init(info).Silent();
  }
  ~Fixture() {
    // The manager stops first, while the reactor that serves its sockets still runs.
    manager->Stop();
    reactor.Stop();
  }
  Network::NetManager reactor{L"JsonManager", true, false};
  Receiver receiver;
  // The 4 is the index that links of this manager return from GetIndex().
  std::shared_ptr<Network::JsonTcpManager> manager =
      Network::JsonTcpManager::Create(ComponentInfo{L"Test"}, 4, reactor, nullptr);
};

TEST(JsonTcpManager, InitHalvesAnIdlePeriodTooLongForTheTimeout) {
  struct Case {
    Network::JsonTcpKeepAliveSettings given;
    std::uint64_t period;
  };
  // Each case is {timeout, send period} and the period expected. A period above half the timeout
  // is cut to that half: 3000 and 2000 give 1500. Exactly half, as with 4000 and 2000, stays. A
  // timeout of 0 sets no bound, and a period of 0 stays 0.
  const Case cases[] = {
      {{10000, 1000}, 1000}, {{3000, 2000}, 1500}, {{4000, 2000}, 2000}, {{0, 2000}, 2000}, {{3000, 0}, 0}};
  for (const Case& c : cases) {
    Fixture f(c.given);
    EXPECT_EQ(f.manager->Info().keepAlive.idleTimeoutMs, c.given.idleTimeoutMs);
    EXPECT_EQ(f.manager->Info().keepAlive.idleSendPeriodMs, c.period) << c.given.idleTimeoutMs;
  }
}

TEST(JsonTcpManager, AcceptsWhileStartedAndStopDisconnectsEveryLinkOnce) {
  test::ScopedTestLog log;
  log->SetLogEnabled(L"JsonTcpManager", true);
  log->SetLogLevel(2);
  Fixture f;
  const test::HeldPort held;
  const std::uint16_t port = held.Port();
  ASSERT_TRUE(f.manager->StartListen(test::LoopbackAddr(port), false).IsOk());
  RawPeer early(port);
  EXPECT_TRUE(early.WaitClosed());  // not started: nobody takes the connection
  EXPECT_EQ(f.receiver.Accepted(), 0u);

  ASSERT_TRUE(f.manager->Start().IsOk());
  RawPeer a(port), b(port);
  ASSERT_TRUE(WaitUntil([&] { return f.receiver.Accepted() == 2; }));
  // Read without the lock: both accepts have been recorded and no other peer connects before Stop.
  auto link = std::static_pointer_cast<Network::JsonTcpConnect>(f.receiver.accepted[0]);
  EXPECT_EQ(f.manager->FindConnect(link->GetTcpSocket().get()), link);
  EXPECT_EQ(link->GetIndex(), 4u);

  // Drops the records made so far, so that the count of two below covers only what Stop logs.
  log->ClearRecords();
  f.manager->Stop();
  EXPECT_FALSE(f.manager->IsStarted());
  EXPECT_TRUE(a.WaitClosed());
  EXPECT_TRUE(b.WaitClosed());
  EXPECT_EQ(f.manager->FindConnect(link->GetTcpSocket().get()), nullptr);
  EXPECT_EQ(log->Count(L"Peer disconnected."), 2u);
  // Links closed by Stop are logged but not reported to the receiver.
  EXPECT_EQ(f.receiver.disconnects.load(), 0);
  RawPeer late(port);
  EXPECT_FALSE(late.connected);
}

TEST(JsonTcpManager, ListeningReplacesTheSocketAndAFailedOpenLeavesNone) {
  Fixture f;
  f.manager->Start().Silent();
  const test::HeldPort heldFirst;
  const std::uint16_t first = heldFirst.Port();
  ASSERT_TRUE(f.manager->StartListen(test::LoopbackAddr(first), false).IsOk());
  test::PosixListener busy;
  // The port is taken by `busy`, so the bind fails. The earlier listening socket is gone all the
  // same, which is why a peer on the first port is refused below.
  ErrInfo err = f.manager->StartListen(test::LoopbackAddr(busy.Port()), false);
  EXPECT_FALSE(err.IsOk());
  err.Silent();
  RawPeer refused(first);
  EXPECT_FALSE(refused.connected);
  const test::HeldPort heldSecond;
  const std::uint16_t second = heldSecond.Port();
  // The failure does not end the started state: a new listen accepts again without another Start.
  ASSERT_TRUE(f.manager->StartListen(test::LoopbackAddr(second), false).IsOk());
  RawPeer taken(second);
  EXPECT_TRUE(taken.connected);
  EXPECT_TRUE(WaitUntil([&] { return f.receiver.Accepted() == 1; }));
}

TEST(JsonTcpManager, OnePassDropsEverySilentLink) {
  // A timeout of 300 ms and no "idle" sending. The test runs the idle pass by hand, so it decides
  // when silence is judged.
  Fixture f({300, 0});
  f.manager->Start().Silent();
  const test::HeldPort held;
  const std::uint16_t port = held.Port();
  ASSERT_TRUE(f.manager->StartListen(test::LoopbackAddr(port), false).IsOk());
  RawPeer a(port), b(port);
  ASSERT_TRUE(WaitUntil([&] { return f.receiver.Accepted() == 2; }));
  f.manager->IdleBackground();
  EXPECT_EQ(f.receiver.disconnects.load(), 0);  // not silent for long enough yet
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  f.manager->IdleBackground();
  // Checked without waiting: the pass must have reported both links by the time it returns.
  EXPECT_EQ(f.receiver.disconnects.load(), 2);
  EXPECT_TRUE(a.WaitClosed());
  EXPECT_TRUE(b.WaitClosed());
}

TEST(JsonTcpManager, FailedClientOpenIsParkedAndReleasedAfterTenSeconds) {
  Fixture f;
  IJsonTcpConnectPtr out;
  // An address that is on no interface of this machine cannot be bound.
  ErrInfo err =
      f.manager->CreateClientConnect(out, Network::SockAddr(L"192.0.2.1", 0), test::LoopbackAddr(1), L"x", false);
  EXPECT_FALSE(err.IsOk());
  err.Silent();
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(f.manager->ParkedCount(), 1u);
  // A pass right after the failure must keep the parked link; only the one after 10.1 seconds may
  // release it.
  f.manager->IdleBackground();
  EXPECT_EQ(f.manager->ParkedCount(), 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(10100));
  f.manager->IdleBackground();
  EXPECT_EQ(f.manager->ParkedCount(), 0u);
}

// Detaching waits for calls on other threads only, so a receiver may detach inside its own
// call; afterwards links still come and go, unheard.
TEST(JsonTcpManager, DetachedReceiverHearsNothingMoreAndMayDetachInItsOwnCall) {
  Fixture f;
  f.manager->Start().Silent();
  const test::HeldPort held;
  const std::uint16_t port = held.Port();
  ASSERT_TRUE(f.manager->StartListen(test::LoopbackAddr(port), false).IsOk());
  RawPeer first(port);
  ASSERT_TRUE(WaitUntil([&] { return f.receiver.Accepted() == 1; }));
  // The detach runs inside OnDisconnect. If it waited for the call it is made from, the count
  // awaited below would never reach 1.
  f.receiver.SetOnDisconnect([&] { f.manager->DetachReceiver(); });
  ::shutdown(first.Fd(), SHUT_RDWR);
  ASSERT_TRUE(WaitUntil([&] { return f.receiver.disconnects.load() == 1; }));

  RawPeer second(port);
  ASSERT_TRUE(second.connected);
  ::shutdown(second.Fd(), SHUT_RDWR);
  // Two are parked: the first link and the second, both younger than the ten seconds after which a
  // pass may release them. This is the only sign of the second link, since the receiver no longer
  // hears of it.
  ASSERT_TRUE(WaitUntil([&] { return f.manager->ParkedCount() == 2; }));  // its link came and went
  EXPECT_EQ(f.receiver.Accepted(), 1u);
  EXPECT_EQ(f.receiver.disconnects.load(), 1);
}

}  // namespace
