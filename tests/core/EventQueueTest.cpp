#include "core/EventQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/EventWaiter.h"

namespace {

using Sync::Event;
using Sync::MakeEvent;
using namespace std::chrono_literals;

constexpr std::uint32_t kMarker = 999;
constexpr std::uint32_t kIdle = 998;

using NumberEvent = Sync::EventData<7, int>;

// What every listener saw, in one shared log, so that the order across listeners shows.
struct Log {
  struct Entry {
    char listener;
    std::uint32_t id;
    int number;  // payload of a NumberEvent, else -1
    std::thread::id thread;
  };

  void Add(char listener, const Event& ev) {
    const auto* n = dynamic_cast<const NumberEvent*>(&ev);
    std::lock_guard<std::mutex> lock(mutex);
    entries.push_back({listener, ev.GetId(), n ? n->data : -1, std::this_thread::get_id()});
  }
  std::vector<Entry> Take() {
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(entries, {});
  }
  // "A7 B7 ..." for compact comparisons.
  std::string Text() {
    std::string out;
    for (const Entry& e : Take()) {
      if (!out.empty()) out += ' ';
      out += e.listener;
      out += std::to_string(e.number >= 0 ? e.number : static_cast<int>(e.id));
    }
    return out;
  }

  std::mutex mutex;
  std::vector<Entry> entries;
};

// Reached by the first listener that gets it, once every event posted before it went to all.
struct MarkerEvent : Sync::EventBase<kMarker> {
  EventWaiter reached;
};

class Recorder : public Sync::IEventListener {
 public:
  Recorder(char name, Log& log) : m_name(name), m_log(log) {}

  void OnEvent(const std::shared_ptr<Event>& ev) override {
    if (ev->GetId() == kMarker) {
      static_cast<MarkerEvent&>(*ev).reached.NotifyOne();
      return;
    }
    m_log.Add(m_name, *ev);
    if (ev->GetId() == kIdle) idle.NotifyOne();
  }

  EventWaiter idle;

 private:
  char m_name;
  Log& m_log;
};

class EventQueueTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(queue->AddListener(&a).IsOk()); }
  void TearDown() override { EXPECT_TRUE(queue->Stop(false).IsOk()); }

  void Post(int n) { queue->OnEvent(MakeEvent<NumberEvent>(n)); }
  // On return everything posted before has been delivered (markers are not logged).
  void Drain() {
    auto marker = std::make_shared<MarkerEvent>();
    queue->OnEvent(marker);
    ASSERT_TRUE(marker->reached.WaitFor(10s));
  }

  std::unique_ptr<Sync::IEventQueue> queue{Sync::EventQueueFactory::CreateEventQueue()};
  Log log;
  Recorder a{'A', log};
  Recorder b{'B', log};
};

TEST_F(EventQueueTest, EveryListenerGetsEveryEventInOrderAndDelRemovesFirstEntry) {
  ASSERT_TRUE(queue->AddListener(&b).IsOk());
  ASSERT_TRUE(queue->AddListener(&a).IsOk());  // a now stands twice
  ASSERT_TRUE(queue->Start().IsOk());
  Post(1);
  Post(2);
  queue->OnEvent(nullptr);  // reaches nobody
  Post(3);
  Drain();
  EXPECT_EQ(log.Text(), "A1 B1 A1 A2 B2 A2 A3 B3 A3");

  ASSERT_TRUE(queue->DelListener(&a).IsOk());
  Post(4);
  Drain();
  EXPECT_EQ(log.Text(), "B4 A4");

  Recorder stranger('S', log);
  ErrInfo err = queue->DelListener(&stranger);
  err.Silent();
  EXPECT_FALSE(err.IsOk());
  EXPECT_EQ(err.GetErrorStr(), L"Can`t find listener for delete");
  Post(5);
  Drain();
  EXPECT_EQ(log.Text(), "B5 A5");
}

TEST_F(EventQueueTest, EachPostingThreadKeepsItsOrder) {
  ASSERT_TRUE(queue->Start().IsOk());
  constexpr int kThreads = 4;
  constexpr int kPerThread = 2000;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([this, t] {
      for (int i = 0; i < kPerThread; ++i) Post(t * kPerThread + i);
    });
  }
  for (std::thread& p : posters) p.join();
  Drain();

  std::vector<int> last(kThreads, -1);
  const auto entries = log.Take();
  ASSERT_EQ(entries.size(), static_cast<size_t>(kThreads * kPerThread));
  for (const Log::Entry& e : entries) {
    const int t = e.number / kPerThread;
    EXPECT_GT(e.number, last[t]);
    last[t] = e.number;
    EXPECT_EQ(e.thread, queue->GetQueueThreadId());
  }
}

TEST_F(EventQueueTest, ListenerMayPostToItsOwnQueue) {
  struct Chain : Sync::IEventListener {
    Sync::IEventQueue* q = nullptr;
    EventWaiter done;
    void OnEvent(const std::shared_ptr<Event>& ev) override {
      const auto* n = dynamic_cast<const NumberEvent*>(ev.get());
      if (!n) return;
      if (n->data < 5) {
        q->OnEvent(MakeEvent<NumberEvent>(n->data + 1));
      } else {
        done.NotifyOne();
      }
    }
  } chain;
  chain.q = queue.get();
  ASSERT_TRUE(queue->AddListener(&chain).IsOk());
  ASSERT_TRUE(queue->Start().IsOk());
  Post(0);
  ASSERT_TRUE(chain.done.WaitFor(10s));
  EXPECT_EQ(log.Text(), "A0 A1 A2 A3 A4 A5");
}

TEST_F(EventQueueTest, StartedCallbackRunsOnQueueThreadBeforeEarlierPosts) {
  std::thread::id callbackThread;
  queue->SetThreadStartedCallback([&] {
    callbackThread = std::this_thread::get_id();
    log.Add('C', Event(0));
  });
  Post(1);  // waits in the stopped queue
  ASSERT_TRUE(queue->Start().IsOk());
  Drain();
  const auto entries = log.Take();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].listener, 'C');
  EXPECT_EQ(entries[1].number, 1);
  EXPECT_EQ(callbackThread, queue->GetQueueThreadId());
  EXPECT_EQ(entries[1].thread, callbackThread);
}

TEST_F(EventQueueTest, StopDeliversWhatWasPostedBefore) {
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 100; ++i) Post(i);  // some before the thread runs, some after
    ASSERT_TRUE(queue->Start().IsOk());
    for (int i = 100; i < 200; ++i) Post(i);
    ASSERT_TRUE(queue->Stop(false).IsOk());
    const auto entries = log.Take();
    ASSERT_EQ(entries.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(entries[i].number, i);
    EXPECT_EQ(queue->GetQueueThreadId(), std::thread::id());
  }
}

TEST_F(EventQueueTest, StopOpenKeepsPostsAndStopClosedDropsThem) {
  ASSERT_TRUE(queue->Start().IsOk());
  ASSERT_TRUE(queue->Stop(false).IsOk());
  auto kept = MakeEvent<NumberEvent>(1);
  queue->OnEvent(kept);
  EXPECT_EQ(kept.use_count(), 2);  // held by the stopped queue
  ASSERT_TRUE(queue->Start().IsOk());
  Drain();
  EXPECT_EQ(log.Text(), "A1");

  ASSERT_TRUE(queue->Stop(true).IsOk());
  auto dropped = MakeEvent<NumberEvent>(2);
  queue->OnEvent(dropped);
  EXPECT_EQ(dropped.use_count(), 1);
  EXPECT_TRUE(queue->Stop(true).IsOk());  // already stopped: OK, nothing changes
  ASSERT_TRUE(queue->Start().IsOk());     // reopens
  Post(3);
  Drain();
  EXPECT_EQ(log.Text(), "A3");
}

TEST_F(EventQueueTest, SecondStartFailsAndEachStartRunsItsOwnThread) {
  EXPECT_EQ(queue->GetQueueThreadId(), std::thread::id());
  ASSERT_TRUE(queue->Start().IsOk());
  ErrInfo again = queue->Start();
  again.Silent();
  EXPECT_FALSE(again.IsOk());
  EXPECT_EQ(again.GetErrorStr(), L"EventQueue already started");

  for (int round = 0; round < 2; ++round) {
    const std::thread::id id = queue->GetQueueThreadId();
    EXPECT_NE(id, std::thread::id());
    EXPECT_NE(id, std::this_thread::get_id());
    Post(round);
    Drain();
    const auto entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].thread, id);
    ASSERT_TRUE(queue->Stop(false).IsOk());
    ASSERT_TRUE(queue->Start().IsOk());
  }
}

TEST_F(EventQueueTest, IdleEventComesAgainAfterEachQuietPeriod) {
  queue->SetTimeout(5, MakeEvent<Event>(kIdle));
  ASSERT_TRUE(queue->Start().IsOk());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(a.idle.WaitFor(10s));
  Post(1);  // posted events still go through
  Drain();
  bool sawPost = false;
  for (const Log::Entry& e : log.Take()) {
    if (e.id == kIdle) continue;
    sawPost = true;
    EXPECT_EQ(e.number, 1);
  }
  EXPECT_TRUE(sawPost);

  // A new timeout takes effect on the sleeping thread.
  queue->SetTimeout(0, nullptr);
  queue->SetTimeout(5, MakeEvent<Event>(kIdle));
  ASSERT_TRUE(a.idle.WaitFor(10s));
}

TEST_F(EventQueueTest, CallListenersDeliversAtOnceOnTheCallingThread) {
  auto* concrete = dynamic_cast<Sync::EventQueue*>(queue.get());
  ASSERT_NE(concrete, nullptr);
  std::shared_ptr<Event> ev = MakeEvent<NumberEvent>(4);
  concrete->CallListeners(ev);  // no queue thread needed
  const auto entries = log.Take();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].number, 4);
  EXPECT_EQ(entries[0].thread, std::this_thread::get_id());
}

TEST(EventQueueLifetime, DestroyingReleasesQueuedEventsAndListenersShareOneObject) {
  auto ev = MakeEvent<NumberEvent>(1);
  {
    std::unique_ptr<Sync::IEventQueue> q(Sync::EventQueueFactory::CreateEventQueue());
    q->OnEvent(ev);
    q->OnEvent(ev);
    EXPECT_EQ(ev.use_count(), 3);
  }
  EXPECT_EQ(ev.use_count(), 1);

  // A queue listens to another queue: the very same event object arrives.
  std::unique_ptr<Sync::IEventQueue> front(Sync::EventQueueFactory::CreateEventQueue());
  std::unique_ptr<Sync::IEventQueue> back(Sync::EventQueueFactory::CreateEventQueue());
  struct Catch : Sync::IEventListener {
    std::shared_ptr<Event> got;
    EventWaiter done;
    void OnEvent(const std::shared_ptr<Event>& e) override {
      got = e;
      done.NotifyOne();
    }
  } sink;
  ASSERT_TRUE(front->AddListener(back.get()).IsOk());
  ASSERT_TRUE(back->AddListener(&sink).IsOk());
  ASSERT_TRUE(back->Start().IsOk());
  ASSERT_TRUE(front->Start().IsOk());
  front->OnEvent(ev);
  ASSERT_TRUE(sink.done.WaitFor(10s));
  EXPECT_EQ(sink.got.get(), ev.get());
  ASSERT_TRUE(front->Stop(true).IsOk());
  ASSERT_TRUE(back->Stop(true).IsOk());
}

}  // namespace
