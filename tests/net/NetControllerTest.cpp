// The network controller on a real brain in a temporary folder: the stored "NetworkState", the
// network events, and a stop from the brain's own thread while the controller waits for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "NetTestSupport.h"
#include "NetnsSupport.h"
#include "base/TempDir.h"
#include "base/utfconv.h"
#include "brain/BaseBrain.h"
#include "core/TestLog.h"
#include "net/NetController.h"
#include "net/NetInterfaceEvents.h"

namespace {

using Core::NetworkStateValue;
using test::Shell;

// Remembers which threads posted what.
class PostRecordingBrain : public Core::BaseBrain {
 public:
  using Core::BaseBrain::BaseBrain;
  using Core::BaseBrain::FireAsyncEvent;

  void FireAsyncEvent(const std::shared_ptr<Sync::Event>& ev) override {
    {
      std::lock_guard lock(m_mutex);
      m_posts.emplace_back(ev->GetId(), std::this_thread::get_id());
    }
    Core::BaseBrain::FireAsyncEvent(ev);
  }
  // The thread that posted the first event of `id`; none when none was posted.
  std::thread::id PosterOf(std::uint32_t id) {
    std::lock_guard lock(m_mutex);
    for (const auto& [posted, thread] : m_posts)
      if (posted == id) return thread;
    return {};
  }
  // The function calls `thread` posted.
  std::size_t CallsPostedBy(std::thread::id thread) {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(m_posts.begin(), m_posts.end(), [&](const auto& p) {
      return p.first == Core::CoreEventDoVoidFunc && p.second == thread;
    }));
  }

 private:
  std::mutex m_mutex;
  std::vector<std::pair<std::uint32_t, std::thread::id>> m_posts;
};

// Texts, in order, added from any thread.
class Texts {
 public:
  void Add(std::string text) {
    std::lock_guard lock(m_mutex);
    m_texts.push_back(std::move(text));
  }
  std::vector<std::string> Get() {
    std::lock_guard lock(m_mutex);
    return m_texts;
  }
  bool Has(const std::string& text) {
    const auto all = Get();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  bool WaitFor(const std::string& text) {
    return test::WaitUntil([&] { return Has(text); }, std::chrono::seconds(30));
  }

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_texts;
};

// "lo,mva" from a state's names, sorted.
std::string Names(const Core::NetworkState& state) {
  std::vector<std::string> names;
  for (const auto& [name, iface] : state.interfaces) names.push_back(text::UTF16_UTF8(name));
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
  return out;
}

// A brain in a fresh folder with its network controller, recording the network events
// ("110022 mva", "110024 mva Running", ...) and every change of "NetworkState" ("set lo,mva
// NetController::InterfaceAdded", "removed -").
class ControllerHarness {
 public:
  ControllerHarness() {
    info.storageRootPath = text::UTF8_UTF16(dir.path());
    info.noTimeEvents = true;
  }
  ~ControllerHarness() { End(); }

  // An initialised brain on the folder; Start makes one when there is none.
  void MakeBrain() {
    brain = std::make_unique<PostRecordingBrain>(info);
    ASSERT_TRUE(brain->Init().IsOk());
  }

  void Start() {
    if (!brain) MakeBrain();
    net = brain->CreateNetworkController(7);
    ASSERT_NE(net, nullptr);
    for (std::uint32_t id = Network::NetInterfaceEnumerationCompletedId; id <= Network::NetInterfaceStateChangedId;
         ++id) {
      brain->AddEventHandler(id, [this, id](const Sync::Event& ev) {
        const auto* added = dynamic_cast<const Network::NetInterfaceAddedEvent*>(&ev);
        const auto* removed = dynamic_cast<const Network::NetInterfaceRemovedEvent*>(&ev);
        const auto* changed = dynamic_cast<const Network::NetInterfaceStateChangedEvent*>(&ev);
        std::string text = std::to_string(id);
        if (added) text += " " + added->data.name;
        if (removed) text += " " + removed->data.name;
        if (changed)
          text += " " + changed->data.name + " " + text::UTF16_UTF8(Network::InterfaceState2Str(changed->data.state));
        events.Add(text);
      });
    }
    brain->GetKeyStorage()->SubscribeValueChangedByKey(
        L"NetworkState", [this](const std::vector<Storage::NotifyStruct>& changes) {
          for (const auto& change : changes) {
            const std::string op = change.operationInfo ? text::UTF16_UTF8(change.operationInfo->operationName) : "-";
            const auto* state = dynamic_cast<const NetworkStateValue*>(change.newValue.get());
            stored.Add(state ? "set " + Names(*state) + " " + op : "removed " + op);
          }
        });
    ASSERT_TRUE(brain->Start().IsOk());
  }

  NetworkStateValue::ConstPtr State() { return brain->GetValueProxyT<NetworkStateValue>(); }
  // The stored entry of `name`; false when there is none.
  bool Entry(const char* name, Network::NetInterface& out) {
    const auto state = State();
    if (!state) return false;
    const auto it = state->interfaces.find(text::UTF8_UTF16(name));
    if (it == state->interfaces.end()) return false;
    out = it->second;
    return true;
  }

  void End() {
    if (!brain) return;
    brain->Stop();
    brain->Deinit();
    brain.reset();
  }

  test::TempDir dir;
  Core::BaseBrainInfo info;
  std::unique_ptr<PostRecordingBrain> brain;
  Core::NetController* net = nullptr;
  Texts events;
  Texts stored;
};

TEST(NetControllerTest, BrainStartReplacesTheStoredStateWithTheEnumeratedInterfaces) {
  test::ScopedTestLog log;
  log->SetLogEnabled(Core::NetController::LogStringKey, true);
  ControllerHarness h;
  h.MakeBrain();
  // What an earlier run left.
  auto stale = NetworkStateValue::CreateNewValue();
  ASSERT_TRUE(stale);
  stale->interfaces[L"stale0"].name = "stale0";
  h.brain->GetKeyStorage()->SetValue(L"NetworkState", stale, nullptr);
  h.Start();
  ASSERT_TRUE(h.events.WaitFor("110021"));

  const auto changes = h.stored.Get();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], "removed -");
  const auto state = h.State();
  ASSERT_TRUE(state);
  EXPECT_EQ(changes[1], "set " + Names(*state) + " -");
  ASSERT_EQ(state->interfaces.count(L"lo"), 1u);
  EXPECT_EQ(state->interfaces.count(L"stale0"), 0u);
  for (const auto& [name, iface] : state->interfaces) EXPECT_EQ(text::UTF16_UTF8(name), iface.name);
  EXPECT_EQ(state->interfaces.at(L"lo").type, Network::InterfaceTypeLoopback);
  // Interfaces present at the start are no news.
  EXPECT_EQ(h.events.Get(), (std::vector<std::string>{"110021"}));
  EXPECT_TRUE(log->Contains(L"NetworkController: Starting monitoring."));

  // The state is a permanent value: the next brain on the folder reads it back.
  h.End();
  h.MakeBrain();
  const auto again = h.State();
  ASSERT_TRUE(again);
  EXPECT_EQ(Names(*again), Names(*state));
}

void CheckControllerFollowsVethChanges() {
  test::ScopedTestLog log;
  log->SetLogEnabled(Core::NetController::LogStringKey, true);
  ControllerHarness h;
  h.Start();
  ASSERT_TRUE(h.events.WaitFor("110021"));
  // A fresh namespace: only its loopback; nothing was stored before, so nothing is removed.
  EXPECT_EQ(h.stored.Get(), (std::vector<std::string>{"set lo -"}));

  ASSERT_EQ(Shell("ip link add mva type veth peer name mvb"), 0);
  ASSERT_TRUE(h.events.WaitFor("110022 mva"));
  ASSERT_TRUE(h.events.WaitFor("110022 mvb"));
  EXPECT_TRUE(h.stored.Has("set lo,mva,mvb NetController::InterfaceAdded"));
  Network::NetInterface entry;
  ASSERT_TRUE(h.Entry("mva", entry));
  EXPECT_EQ(entry.type, Network::InterfaceTypeEthernet);
  EXPECT_EQ(entry.mtu, 1500u);

  ASSERT_EQ(Shell("ip link set mva up"), 0);
  ASSERT_TRUE(h.events.WaitFor("110024 mva NoCarrier"));
  ASSERT_EQ(Shell("ip link set mvb up"), 0);
  ASSERT_TRUE(h.events.WaitFor("110024 mva Running"));
  ASSERT_TRUE(test::WaitUntil([&] { return h.Entry("mva", entry) && entry.state == Network::InterfaceStateRunning; }));
  EXPECT_TRUE(h.stored.Has("set lo,mva,mvb NetController::InterfaceStateChanged"));

  ASSERT_EQ(Shell("ip addr add 10.66.0.1/24 dev mva"), 0);
  ASSERT_TRUE(test::WaitUntil([&] { return h.Entry("mva", entry) && entry.HasAddress("10.66.0.1"); }));
  EXPECT_TRUE(h.stored.Has("set lo,mva,mvb NetController::InterfaceAddressAdded"));
  EXPECT_TRUE(log->WaitFor(L"NetworkController: Network address 10.66.0.1 was added to interface mva"));
  ASSERT_EQ(Shell("ip addr del 10.66.0.1/24 dev mva"), 0);
  ASSERT_TRUE(test::WaitUntil([&] { return h.Entry("mva", entry) && !entry.HasAddress("10.66.0.1"); }));
  EXPECT_TRUE(h.stored.Has("set lo,mva,mvb NetController::InterfaceAddressRemoved"));

  ASSERT_EQ(Shell("ip link del mva"), 0);
  ASSERT_TRUE(h.events.WaitFor("110023 mva"));
  ASSERT_TRUE(h.events.WaitFor("110023 mvb"));
  EXPECT_TRUE(h.stored.Has("set lo NetController::InterfaceRemoved"));
  EXPECT_EQ(Names(*h.State()), "lo");
  // Addresses are no events of their own.
  for (const auto& e : h.events.Get()) EXPECT_TRUE(e.rfind("11002", 0) == 0) << e;
}

TEST(NetControllerTest, StoresEachChangeOfVethPairsAndPostsTheirEvents) {
  if (const std::string why = test::NetnsUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const int error = test::RunInPrivateNetns(CheckControllerFollowsVethChanges);
  if (error != 0) GTEST_SKIP() << "no private network namespace here: " << std::strerror(error);
}

// The brain's queue thread stops the controller while the monitoring thread waits for that very
// thread to store a change: the stop must not wait for the brain's reply time.
void CheckStopFromTheQueueWhileTheControllerWaitsForIt() {
  ControllerHarness h;
  h.Start();
  ASSERT_TRUE(h.events.WaitFor("110021"));
  // The monitoring thread posts the end of the enumeration; its storage calls come later.
  const std::thread::id monitoring = h.brain->PosterOf(Network::NetInterfaceEnumerationCompletedId);
  ASSERT_NE(monitoring, std::thread::id());
  const std::size_t callsBefore = h.brain->CallsPostedBy(monitoring);
  std::atomic<bool> sawCall{false};
  std::atomic<bool> stopped{false};
  h.brain->DoVoidFuncAsync([&] {
    sawCall =
        test::WaitUntil([&] { return h.brain->CallsPostedBy(monitoring) > callsBefore; }, std::chrono::seconds(30));
    h.net->Deinit();
    stopped = true;
  });
  ASSERT_EQ(Shell("ip link add mva type veth peer name mvb"), 0);
  ASSERT_TRUE(test::WaitUntil([&] { return stopped.load(); }, std::chrono::seconds(60)))
      << "the stop waits for the brain's queue thread";
  EXPECT_TRUE(sawCall);
  // The change was given up: nothing stored, nothing posted.
  EXPECT_EQ(h.stored.Get(), (std::vector<std::string>{"set lo -"}));
  EXPECT_FALSE(h.events.Has("110022 mva"));
}

TEST(NetControllerTest, StopOnTheBrainThreadDoesNotWaitForTheBrain) {
  if (const std::string why = test::NetnsUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const int error = test::RunInPrivateNetns(CheckStopFromTheQueueWhileTheControllerWaitsForIt);
  if (error != 0) GTEST_SKIP() << "no private network namespace here: " << std::strerror(error);
}

}  // namespace
