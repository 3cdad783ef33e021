// Usage counters: registration, counting, the stream switches and the minute report, driven by
// a minute the test sets; the class companion in processes of their own with their own environment.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "EnvTestSupport.h"
#include "LogTestSupport.h"
#include "core/LogSniffers.h"
#include "core/UsageCounter.h"
#include "core/UsageCounterManager.h"

namespace {

using cmn::kUsageCounterOff;
using cmn::UsageCounterManager;

class UsageCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = test::FolderParameters(dir.path(), clock);
    p.WriteToDisk = false;
    log = test::MakeLog(p, dir.path());
    log->AddCallbackSniffer(&sniffer);
  }
  void TearDown() override { log->RemoveCallbackSniffer(0); }

  std::unique_ptr<UsageCounterManager> Make() {
    auto l = log;
    auto m = minute;
    return std::make_unique<UsageCounterManager>(
        cmn::UsageCounterSources{[l] { return l; }, [m] { return m->load(); }});
  }

  // The manager's records since the last call ("<>" and "STATISTICS:" records only).
  std::vector<std::string> Take() {
    log->Flush();
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    out.swap(records);
    return out;
  }

  test::TempDir dir;
  test::TestClock clock;
  std::shared_ptr<CDebugLog> log;
  std::shared_ptr<std::atomic<std::int64_t>> minute = std::make_shared<std::atomic<std::int64_t>>(28000000);
  std::mutex mutex;
  std::vector<std::string> records;
  LogToCallbackSniffer sniffer{[this](const IDebugLog::LogItem& r) {
    const std::string text = text::UTF16_UTF8(r.text);
    if (text.rfind("<>", 0) != 0 && text.rfind("STATISTICS:", 0) != 0) return;
    std::lock_guard lock(mutex);
    records.push_back(text);
  }};
};

using Lines = std::vector<std::string>;

TEST_F(UsageCounterTest, RegistrationCreatesFindsAndRepairsIndices) {
  auto manager = Make();
  std::int64_t memA = 42, memB = 5, memA2 = 77, memC = 9;
  cmn::UsageCounterIndex a = 0, b = 0, a2 = 0, c = 9;

  manager->RegisterCounter("A", &memA, a);
  manager->RegisterCounter("B", &memB, b);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(memA, 0);  // the count starts at zero
  EXPECT_EQ(memB, 0);
  manager->IncrementCounter(a);

  // A second class with the same name shares the first descriptor; its memory is not used.
  manager->RegisterCounter("A", &memA2, a2);
  EXPECT_EQ(a2, 1u);
  EXPECT_EQ(memA2, 77);

  // A valid index for its own name is kept.
  manager->RegisterCounter("A", &memA, a);
  EXPECT_EQ(a, 1u);

  // An index naming another counter, or none, is looked up again.
  cmn::UsageCounterIndex wrong = 1;
  manager->RegisterCounter("B", &memB, wrong);
  EXPECT_EQ(wrong, 2u);
  manager->RegisterCounter("C", &memC, c);
  EXPECT_EQ(c, 3u);

  EXPECT_EQ(Take(), (Lines{
                        "<> RegisterCounter: Create usage counter \"A\" [1] = 0",
                        "<> RegisterCounter: Create usage counter \"B\" [2] = 0",
                        "<> RegisterCounter: Duplicate usage counter \"A\" [1] = 1",
                        "<> RegisterCounter: Usage counter exists \"A\" [1] = 1",
                        "<> RegisterCounter: Invalid usage counter index or name mismatch \"B\" [1]; reassign",
                        "<> RegisterCounter: Duplicate usage counter \"B\" [2] = 0",
                        "<> RegisterCounter: Invalid usage counter index or name mismatch \"C\" [9]; reassign",
                        "<> RegisterCounter: Create usage counter \"C\" [3] = 0",
                    }));
}

TEST_F(UsageCounterTest, CountingIgnoresUnregisteredSwitchedOffAndUnknownIndices) {
  auto manager = Make();
  std::int64_t memA = 0, memB = 0;
  cmn::UsageCounterIndex a = 0, b = 0;
  manager->RegisterCounter("A", &memA, a);
  manager->RegisterCounter("B", &memB, b);
  Take();

  for (int i = 0; i < 3; ++i) manager->IncrementCounter(a);
  manager->DecrementCounter(a);
  manager->DecrementCounter(b);
  EXPECT_EQ(memA, 2);
  EXPECT_EQ(memB, -1);

  manager->IncrementCounter(0);
  manager->DecrementCounter(kUsageCounterOff);
  EXPECT_TRUE(Take().empty());

  // Unknown indices are logged with the zero-based position.
  manager->IncrementCounter(3);
  manager->DecrementCounter(7);
  EXPECT_EQ(Take(), (Lines{"<> IncrementCounter: Invalid usage counter index [2]; increment ignored",
                           "<> DecrementCounter: Invalid usage counter index [6]; decrement ignored"}));
  EXPECT_EQ(memA, 2);
  EXPECT_EQ(memB, -1);
}

// The first counters are counted without the manager's lock, later ones under it: both count,
// and a counter registered without memory counts nothing and logs nothing.
TEST_F(UsageCounterTest, EveryRegisteredCounterCountsHoweverMany) {
  auto manager = Make();
  constexpr std::size_t kCounters = 300;
  std::vector<std::int64_t> memory(kCounters, 0);
  std::vector<cmn::UsageCounterIndex> indices(kCounters);
  for (std::size_t i = 0; i < kCounters; ++i) {
    const std::string name = "N" + std::to_string(i);
    manager->RegisterCounter(name.c_str(), i == 5 ? nullptr : &memory[i], indices[i]);
  }
  Take();
  for (std::size_t i = 0; i < kCounters; ++i) {
    for (std::size_t n = 0; n < i % 3 + 2; ++n) manager->IncrementCounter(indices[i]);
    manager->DecrementCounter(indices[i]);
  }
  for (std::size_t i = 0; i < kCounters; ++i)
    EXPECT_EQ(memory[i], i == 5 ? 0 : static_cast<std::int64_t>(i % 3 + 1)) << i;
  EXPECT_TRUE(Take().empty());
}

TEST_F(UsageCounterTest, StreamSwitchesTurnCountersOff) {
  struct Case {
    const wchar_t* stream;
    bool audioCounted;
    bool socketCounted;
  };
  const Case cases[] = {
      {L"UsageCounters-Stat", false, false},
      {L"counter.AudioBuffer", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.stream));
    log->SetLogEnabled(L"UsageCounters-Stat", true);
    log->SetLogEnabled(L"counter.AudioBuffer", true);
    log->SetLogEnabled(c.stream, false);
    auto manager = Make();
    std::int64_t audio = 3, socket = 3;
    cmn::UsageCounterIndex audioIndex = 0, socketIndex = 0;
    manager->RegisterCounter("AudioBuffer", &audio, audioIndex);
    manager->RegisterCounter("BaseSock", &socket, socketIndex);
    manager->IncrementCounter(audioIndex);
    manager->IncrementCounter(socketIndex);
    EXPECT_EQ(audioIndex == kUsageCounterOff, !c.audioCounted);
    EXPECT_EQ(socketIndex == kUsageCounterOff, !c.socketCounted);
    EXPECT_EQ(audio, c.audioCounted ? 1 : 3);
    EXPECT_EQ(socket, c.socketCounted ? 1 : 3);
    Take();
  }
}

TEST_F(UsageCounterTest, ReportsNonZeroCountersOnceEachNewMinute) {
  auto manager = Make();
  std::int64_t memA = 0, memB = 0, memC = 0;
  cmn::UsageCounterIndex a = 0, b = 0, c = 0;
  manager->RegisterCounter("A", &memA, a);
  manager->RegisterCounter("B", &memB, b);
  manager->RegisterCounter("C", &memC, c);
  manager->IncrementCounter(a);
  manager->IncrementCounter(c);
  manager->IncrementCounter(c);
  Take();

  manager->CheckNow();  // same minute: nothing
  EXPECT_TRUE(Take().empty());

  ++*minute;
  manager->CheckNow();
  EXPECT_EQ(Take(), (Lines{"<> Usage counter statistics <> ", "STATISTICS: <> -- counter \"A\" = 1",
                           "STATISTICS: <> -- counter \"C\" = 2"}));
  manager->CheckNow();
  EXPECT_TRUE(Take().empty());

  // A minute in which every count is zero writes nothing, not even the header.
  manager->DecrementCounter(a);
  manager->DecrementCounter(c);
  manager->DecrementCounter(c);
  ++*minute;
  manager->CheckNow();
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(manager->IsReporting());
}

TEST_F(UsageCounterTest, ReportingEndsWhenTheStreamIsSwitchedOffAndTheManagerStillCounts) {
  auto manager = Make();
  std::int64_t memA = 0;
  cmn::UsageCounterIndex a = 0;
  manager->RegisterCounter("A", &memA, a);
  manager->IncrementCounter(a);
  // Switched off after registration: the first report finds it off and the thread ends.
  log->SetLogEnabled(L"UsageCounters-Stat", false);
  ++*minute;
  manager->CheckNow();
  EXPECT_FALSE(manager->IsReporting());
  ++*minute;
  manager->CheckNow();  // returns at once now
  manager->IncrementCounter(a);
  EXPECT_EQ(memA, 2);
  const Lines lines = Take();
  EXPECT_EQ(lines, (Lines{"<> RegisterCounter: Create usage counter \"A\" [1] = 0"}));
  manager.reset();  // joins the ended thread
}

struct CountedA {
  cmn::UsageCounter<CountedA> usage{"CountedA"};
};
struct CountedB {
  cmn::UsageCounter<CountedB> usage{"CountedB"};
};

struct CountedC {
  cmn::UsageCounter<CountedC> usage{"CountedC"};
};

// The companion works through the process's environment: each case runs in a process of its
// own (OwnProcess), started with a fresh folder for the environment's log.
void RunCompanionCase(const char* name) {
  test::TempDir dir;
  test::OwnProcess child(std::string("UsageCounterCompanionChild.DISABLED_") + name, {{"IC_TEST_DIR", dir.path()}});
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.Wait()) << child.Describe();
  EXPECT_TRUE(child.Passed()) << child.Describe();
}

TEST(UsageCounterCompanionTest, ObjectsCountedThroughTheEnvironment) { RunCompanionCase("ObjectsCounted"); }

// First objects of a class made on many threads at once: one registration, one index, every
// object counted. The index is read without the manager's lock (the thread checker saw the race
// while it was a plain variable).
TEST(UsageCounterCompanionTest, FirstObjectsOnManyThreadsShareOneCounter) {
  RunCompanionCase("ConcurrentFirstObjects");
}

// The manager comes from the environment that is current when an object is made: an object
// that outlives its environment keeps that one's manager, and a later environment's manager
// counts the objects made after it (which, not knowing the class's index, says so in its log).
TEST(UsageCounterCompanionTest, ALaterEnvironmentCountsWithItsOwnManager) { RunCompanionCase("LaterEnvironment"); }

TEST(UsageCounterCompanionChild, DISABLED_LaterEnvironment) {
  const std::string dir = test::Param("IC_TEST_DIR");
  ASSERT_FALSE(dir.empty());
  const std::string first = dir + "/first", second = dir + "/second";
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(second);
  ASSERT_TRUE(test::InitTestEnvironment(first));
  std::weak_ptr<cmn::IUsageCounterManager> firstManager = Environment()->UsageCounterManager();
  { CountedA once; }
  std::optional<CountedA> survivor(std::in_place);
  Environment::Finalize();
  EXPECT_FALSE(firstManager.expired()) << "the surviving object holds it";

  ASSERT_TRUE(test::InitTestEnvironment(second));
  std::optional<CountedA> later(std::in_place);
  EXPECT_EQ(cmn::UsageCounter<CountedA>::_CounterMemory, 1) << "not counted by the first manager";
  later.reset();
  survivor.reset();
  EXPECT_EQ(cmn::UsageCounter<CountedA>::_CounterMemory, 0);
  EXPECT_TRUE(firstManager.expired()) << "nothing else holds the first manager";
  Environment::Finalize();
  EXPECT_NE(test::ReadEnvironmentLogs(second).find("<> IncrementCounter: Invalid usage counter index [0]"),
            std::string::npos);
  EXPECT_EQ(test::ReadEnvironmentLogs(first).find("Invalid usage counter index"), std::string::npos);
}

TEST(UsageCounterCompanionChild, DISABLED_ObjectsCounted) {
  const std::string dir = test::Param("IC_TEST_DIR");
  ASSERT_FALSE(dir.empty());
  ASSERT_TRUE(test::InitTestEnvironment(dir));
  {
    CountedA first;
    EXPECT_EQ(cmn::UsageCounter<CountedA>::_CounterIndex, 1u);
    EXPECT_EQ(cmn::UsageCounter<CountedA>::_CounterMemory, 1);
    CountedB other;
    EXPECT_EQ(cmn::UsageCounter<CountedB>::_CounterIndex, 2u);
    {
      CountedA copy = first;             // one more object
      CountedA moved = std::move(copy);  // and one more
      EXPECT_EQ(cmn::UsageCounter<CountedA>::_CounterMemory, 3);
      moved = first;  // assignment leaves the count alone
      EXPECT_EQ(cmn::UsageCounter<CountedA>::_CounterMemory, 3);
    }
    EXPECT_EQ(cmn::UsageCounter<CountedA>::_CounterMemory, 1);
    cmn::UsageCounter<CountedA> idle;  // holds no manager
    EXPECT_EQ(cmn::UsageCounter<CountedA>::_CounterMemory, 1);
    EXPECT_EQ(cmn::UsageCounter<CountedB>::_CounterMemory, 1);
  }
  EXPECT_EQ(cmn::UsageCounter<CountedA>::_CounterMemory, 0);
  EXPECT_EQ(cmn::UsageCounter<CountedB>::_CounterMemory, 0);
  Environment::Finalize();
  const std::string logText = test::ReadEnvironmentLogs(dir);
  EXPECT_NE(logText.find("<> RegisterCounter: Create usage counter \"CountedA\" [1] = 0"), std::string::npos);
  EXPECT_NE(logText.find("<> RegisterCounter: Create usage counter \"CountedB\" [2] = 0"), std::string::npos);
}

TEST(UsageCounterCompanionChild, DISABLED_ConcurrentFirstObjects) {
  const std::string dir = test::Param("IC_TEST_DIR");
  ASSERT_FALSE(dir.empty());
  ASSERT_TRUE(test::InitTestEnvironment(dir));
  constexpr int kThreads = 8;
  {
    std::vector<std::optional<CountedC>> objects(kThreads);
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
      threads.emplace_back([&, i] {
        start.arrive_and_wait();
        objects[static_cast<std::size_t>(i)].emplace();
      });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(cmn::UsageCounter<CountedC>::_CounterIndex, 1u);
    EXPECT_EQ(cmn::UsageCounter<CountedC>::_CounterMemory, kThreads);
  }
  EXPECT_EQ(cmn::UsageCounter<CountedC>::_CounterMemory, 0);
  Environment::Finalize();
  const std::string logText = test::ReadEnvironmentLogs(dir);
  EXPECT_NE(logText.find("<> RegisterCounter: Create usage counter \"CountedC\" [1] = 0"), std::string::npos);
  EXPECT_EQ(logText.find("Invalid usage counter index"), std::string::npos);
}

}  // namespace
