#include "brain/BaseBrain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "BrainFixture.h"
#include "brain/TypedHandler.h"
#include "brain/WatchDog.h"
#include "core/SimpleTimer.h"
#include "core/metrics/StatisticCollector.h"

namespace {

using namespace braintest;
using Core::CoreEventBrainStarted;
using Core::CoreEventBrainStopping;
using Core::CoreEventNewHour;
using Core::CoreEventNewMinute;
using Core::CoreEventNewSecond;

class BaseBrainTest : public BrainFixture {};

TEST_F(BaseBrainTest, InitStoresTheCoreConfigurationWithEverySetting) {
  info.defaults.OperationLogRetentionDays = 12;
  info.defaults.WatchDogTimeoutSec = 0;
  MakeBrain();
  const auto config = brain->GetValueProxyT<Core::BaseBrainConfigValue>();
  ASSERT_TRUE(config);
  EXPECT_EQ(config->GetOperationLogRetentionDays(), 12u);
  JSON::Value json;
  config->_GetUserJsonValue(json);
  EXPECT_EQ(json.ObjectSize(), 7u);
  EXPECT_EQ(static_cast<unsigned>(json[L"OperationLogRetentionDays"]), 12u);
}

TEST_F(BaseBrainTest, AStoredSettingOverridesTheDefaultAndTheFileThenNamesEverySetting) {
  const std::string storage = dir / "storage";
  std::filesystem::create_directories(storage);
  test::WriteFile(storage + "/BaseBrainConfig-BaseBrainConfig.json",
                  R"({"key":"BaseBrainConfig","type":"BaseBrainConfig","value":{"WatchDogTimeoutSec":5}})");
  info.defaults.OperationLogRetentionDays = 40;
  MakeBrain();
  ASSERT_NE(brain->GetWatchDog(), nullptr);
  EXPECT_EQ(brain->GetWatchDog()->GetTimeoutSec(), 10u);
  ASSERT_TRUE(brain->SyncStorage());
  JSON::Value file;
  ASSERT_TRUE(JSON::Value::Parse(test::ReadFile(storage + "/BaseBrainConfig-BaseBrainConfig.json"), file));
  const JSON::Value& value = file[L"value"];
  EXPECT_EQ(value.ObjectSize(), 7u);
  EXPECT_EQ(static_cast<unsigned>(value[L"WatchDogTimeoutSec"]), 5u);
  EXPECT_EQ(static_cast<unsigned>(value[L"OperationLogRetentionDays"]), 40u);
}

TEST_F(BaseBrainTest, AnUnreadableStorageStopsInitUnlessIgnored) {
  const std::string storage = dir / "storage";
  std::filesystem::create_directories(storage);
  test::WriteFile(storage + "/BaseBrainConfig-BaseBrainConfig.json", "{\"key\":");
  brain = std::make_unique<TestBrain>(info);
  ErrInfo err = brain->Init();
  EXPECT_FALSE(err.IsOk());
  EXPECT_EQ(err.GetErrorStr(), L"CANNOT READ STORAGE - JSON FILE(S) CORRUPTED");
  err.Silent();
  brain.reset();

  info.defaults.IgnoreStorageReadFailure = true;
  MakeBrain();
  EXPECT_TRUE(brain->GetKeyStorage()->GetAnyTypeValue(L"BaseBrainConfig"));
}

TEST_F(BaseBrainTest, InitialValuesAndClearingOnInit) {
  auto mode = Redundancy::ServerRedundancyConfigValue::CreateNewValue();
  mode->mode = Redundancy::ServerRunningModeRedundancy;
  info.initialValues.push_back({L"preset", mode});
  info.clearStorageOnInit = true;
  MakeBrain();
  const auto& storage = brain->GetKeyStorage();
  EXPECT_FALSE(storage->GetAnyTypeValue(L"BaseBrainConfig"));  // cleared after it was written
  EXPECT_TRUE(storage->GetValue<Redundancy::ServerRedundancyConfigValue>(L"preset"));
}

TEST_F(BaseBrainTest, StartFiresBrainStartedOnTheQueueThreadAfterEarlierPosts) {
  MakeBrain();
  Signal& started = NewSignal();
  brain->AddEventHandler(CoreEventBrainStarted, [&](const Sync::Event&) {
    rec.Add("started");
    started.Set();
  });
  brain->DoVoidFuncAsync([&] { rec.Add("posted before start"); });
  ASSERT_TRUE(brain->Start().IsOk());
  ASSERT_TRUE(started.Wait());
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"posted before start", "started"}));
  EXPECT_NE(rec.Threads()[1], std::this_thread::get_id());
  std::thread::id queueThread;
  OnQueue([&] { queueThread = std::this_thread::get_id(); });
  EXPECT_EQ(rec.Threads()[1], queueThread);
}

TEST_F(BaseBrainTest, MinuteAndHourChangePostSecondMinuteHourInThatOrder) {
  MakeBrain();
  Signal& hour = NewSignal();
  brain->AddEventHandler(CoreEventNewSecond, [&](const Sync::Event& ev) {
    const auto& e = dynamic_cast<const Sync::NewSecondEvent&>(ev);
    rec.Add("second " + std::to_string(e.minute) + ":" + std::to_string(e.second));
  });
  brain->AddEventHandler(CoreEventNewMinute, [&](const Sync::Event& ev) {
    rec.Add("minute " + std::to_string(dynamic_cast<const Sync::NewMinuteEvent&>(ev).minute));
  });
  brain->AddEventHandler(CoreEventNewHour, [&](const Sync::Event& ev) {
    rec.Add("hour " + std::to_string(dynamic_cast<const Sync::NewHourEvent&>(ev).hour));
    hour.Set();
  });
  brain->Start();  // the first tick only takes the time: 10:59:59
  clock.Set(kBeforeElevenUtc + 1, 2);
  brain->OnNewSecondTimer();  // the timer thread may come first; either way once
  ASSERT_TRUE(hour.Wait());
  // A step of a whole minute: the second of the minute is the same, so only the minute is new.
  clock.Set(kBeforeElevenUtc + 61);  // 11:01:00
  brain->OnNewSecondTimer();
  brain->OnNewSecondTimer();
  Drain();
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"second 0:0", "minute 0", "hour 11", "minute 1"}));
}

TEST_F(BaseBrainTest, WithoutTimeEventsNoTickIsPostedAndNoWatchdogIsMade) {
  info.noTimeEvents = true;
  info.defaults.WatchDogTimeoutSec = 30;
  ClearLog();
  MakeBrain();
  EXPECT_EQ(brain->GetWatchDog(), nullptr);
  EXPECT_EQ(LogTextsWith(L"CoreWatchDog: Disabled").size(), 1u);
  brain->Start();
  clock.Set(kBeforeElevenUtc + 3600);
  brain->OnNewSecondTimer();
  Drain();
  for (const auto& [id, thread] : brain->Posters()) {
    EXPECT_NE(id, CoreEventNewSecond);
    EXPECT_NE(id, CoreEventNewMinute);
    EXPECT_NE(id, CoreEventNewHour);
  }
}

TEST_F(BaseBrainTest, LaterTicksComeFromTheSharedTimerThread) {
  MakeBrain();
  Signal& second = NewSignal();
  brain->AddEventHandler(CoreEventNewSecond, [&](const Sync::Event&) { second.Set(); });
  brain->Start();
  clock.Set(kBeforeElevenUtc + 1);  // the armed timer finds a new second
  ASSERT_TRUE(second.Wait());

  Signal& fired = NewSignal();
  std::thread::id timerThread;
  cmn::SimpleTimerCb probe([&] {
    timerThread = std::this_thread::get_id();
    fired.Set();
  });
  probe.StartTimer(0);
  ASSERT_TRUE(fired.Wait());
  for (const auto& [id, thread] : brain->Posters()) {
    if (id == CoreEventNewSecond) {
      EXPECT_EQ(thread, timerThread);
    }
  }
}

TEST_F(BaseBrainTest, HandlersRunInRegistrationOrderAndMayAddOrRemoveHandlers) {
  MakeBrain();
  constexpr unsigned kId = 500;
  Sync::EventHandlerId self;
  brain->AddEventHandler(kId, [&](const Sync::Event&) {
    rec.Add("first");
    if (rec.Texts().size() == 1) brain->AddEventHandler(kId, rec.Handler("added"));
  });
  self = brain->AddEventHandler(kId, [&](const Sync::Event&) {
    rec.Add("self-removing");
    EXPECT_TRUE(brain->RemoveEventHandler(self));
  });
  brain->AddEventHandler(kId, rec.Handler("third"));
  EXPECT_EQ(self.eventId, kId);
  EXPECT_GT(self.number, 0u);

  brain->Start();
  brain->FireSyncEvent(kId);  // from another thread: runs on the queue thread
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"first", "self-removing", "third", "added"}));
  brain->FireSyncEvent(kId);
  EXPECT_EQ(rec.Texts().size(), 7u);
  EXPECT_EQ(rec.Texts()[5], "third");

  EXPECT_FALSE(brain->RemoveEventHandler(self));
  EXPECT_FALSE(brain->RemoveEventHandler(Sync::EventHandlerId{777, 1}));
}

TEST_F(BaseBrainTest, ATypedHandlerTakesItsClassAndAnotherClassAtItsIdIsALoggedError) {
  MakeBrain();
  constexpr unsigned kId = 504;
  using Counted = Sync::EventData<kId, int>;
  std::vector<int> seen;
  brain->AddEventHandler(kId, Core::On<Counted>([&](const Counted& ev) { seen.push_back(ev.data); }));
  brain->Start();
  brain->FireSyncEvent(Sync::MakeEvent<Counted>(7));
  brain->FireSyncEvent(std::make_shared<Sync::Event>(kId));
  EXPECT_EQ(seen, std::vector<int>{7});
  std::vector<IDebugLog::LogItem> errors;
  for (const IDebugLog::LogItem& r : LogRecords())
    if (r.text.find(L"Event 504 of type Sync::Event reached a handler of Sync::EventData<504") != std::wstring::npos)
      errors.push_back(r);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].level, -1);  // written whatever the log's level
  EXPECT_NE(errors[0].text.find(L": ignored"), std::wstring::npos);
}

TEST_F(BaseBrainTest, ASelfRemovingHandlerIsDestroyedAfterTheEvent) {
  MakeBrain();
  constexpr unsigned kId = 501;
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> watch = alive;
  Sync::EventHandlerId id;
  bool aliveAfterRemove = false;
  id = brain->AddEventHandler(kId, [&, keep = std::move(alive)](const Sync::Event&) {
    brain->RemoveEventHandler(id);
    aliveAfterRemove = !watch.expired();
  });
  brain->Start();
  Signal& done = NewSignal();
  brain->FireAsyncEvent(kId);
  brain->DoVoidFuncAsync([&] { done.Set(); });
  ASSERT_TRUE(done.Wait());
  EXPECT_TRUE(aliveAfterRemove);
  EXPECT_TRUE(watch.expired());
}

TEST_F(BaseBrainTest, SyncCallsRunOnTheQueueThreadFromOtherThreadsAndDirectlyOnIt) {
  MakeBrain();
  std::thread::id beforeStart;
  brain->DoVoidFuncSync([&] { beforeStart = std::this_thread::get_id(); });
  EXPECT_EQ(beforeStart, std::this_thread::get_id());
  brain->Start();

  std::thread::id queueThread, nested;
  std::thread caller([&] {
    brain->DoVoidFuncSync([&] {
      queueThread = std::this_thread::get_id();
      brain->DoVoidFuncSync([&] { nested = std::this_thread::get_id(); });  // no deadlock
      EXPECT_TRUE(brain->IsBrainQueueThread());
    });
  });
  caller.join();
  EXPECT_NE(queueThread, std::thread::id());
  EXPECT_NE(queueThread, caller.get_id());
  EXPECT_EQ(nested, queueThread);
  EXPECT_FALSE(brain->IsBrainQueueThread());

  // An exception travels back; the queue thread goes on.
  EXPECT_THROW(brain->DoVoidFuncSync([] { throw std::runtime_error("fails"); }), std::runtime_error);
  int value = 0;
  brain->DoVoidFuncSync([&] { value = 5; });
  EXPECT_EQ(value, 5);
}

TEST_F(BaseBrainTest, ASyncCallThatTimesOutBeforeItRanNeverRunsLater) {
  MakeBrain();
  brain->SetReplyTimeout(std::chrono::milliseconds(50));
  brain->Start();
  bool busy = false;
  Signal& release = BlockQueue(busy);
  ASSERT_TRUE(busy);
  ClearLog();
  auto ran = std::make_shared<std::atomic<bool>>(false);
  {
    int local = 0;  // the late run must not reach it
    brain->DoVoidFuncSync([&local, ran] {
      local = 1;
      *ran = true;
    });
    EXPECT_EQ(local, 0);
  }
  EXPECT_FALSE(LogTextsWith(L"Reply timeout").empty());
  // Later calls still come back; the first one never ran.
  release.Set();
  const Sync::EventHandlerId id = brain->AddEventHandler(502, [](const Sync::Event&) {});
  Drain();
  EXPECT_FALSE(*ran);
  EXPECT_NE(id.number, 0u);
}

TEST_F(BaseBrainTest, ASyncCallRunningAtItsDeadlineIsWaitedFor) {
  MakeBrain();
  brain->SetReplyTimeout(std::chrono::milliseconds(20));
  brain->Start();
  Signal& running = NewSignal();
  Signal& release = NewSignal();
  int local = 0;
  std::thread releaser([&] {
    running.Wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // whether or not past the deadline
    release.Set();
  });
  brain->DoVoidFuncSync([&] {
    running.Set();
    release.Wait();
    local = 7;
  });
  EXPECT_EQ(local, 7);
  releaser.join();
}

// The gate's calls are the brain's own synchronous calls with a way out: closing the gate makes a
// call waiting behind a busy queue give up at once and never run; a closed gate refuses new
// calls; opened again it lets them through.
TEST_F(BaseBrainTest, AClosedCallGateLetsWaitingCallsGiveUp) {
  MakeBrain();
  brain->Start();
  Core::BrainCallGate gate(*brain);
  int value = 0;
  EXPECT_TRUE(gate.Run([&] { value = 1; }));
  EXPECT_EQ(value, 1);

  bool busy = false;
  Signal& release = BlockQueue(busy);
  ASSERT_TRUE(busy);
  auto ran = std::make_shared<std::atomic<bool>>(false);
  std::atomic<int> result{-1};
  std::thread caller([&, ran] { result = gate.Run([ran] { *ran = true; }) ? 1 : 0; });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // lets the call wait; not needed for the outcome
  gate.Close();
  caller.join();
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(gate.Run([&] { value = 2; }));
  release.Set();
  Drain();
  EXPECT_FALSE(*ran);
  EXPECT_EQ(value, 1);
  gate.Open();
  EXPECT_TRUE(gate.Run([&] { value = 3; }));
  EXPECT_EQ(value, 3);
}

TEST_F(BaseBrainTest, TimedOutRegistrationGivesIdZero) {
  MakeBrain();
  brain->SetReplyTimeout(std::chrono::milliseconds(20));
  brain->Start();
  bool busy = false;
  Signal& release = BlockQueue(busy);
  ASSERT_TRUE(busy);
  const Sync::EventHandlerId id = brain->AddEventHandler(503, rec.Handler("registered late"));
  EXPECT_EQ(id, (Sync::EventHandlerId{0, 0}));
  EXPECT_FALSE(brain->RemoveEventHandler(Sync::EventHandlerId{503, 1}));
  release.Set();
  Drain();
  brain->FireSyncEvent(503);
  EXPECT_TRUE(rec.Texts().empty());
}

TEST_F(BaseBrainTest, StopDeliversWhatWasPostedThenFiresStoppingOnTheCaller) {
  MakeBrain();
  brain->AddEventHandler(CoreEventBrainStopping, rec.Handler("stopping"));
  brain->Start();
  Signal& release = NewSignal();
  brain->DoVoidFuncAsync([&] { release.Wait(); });
  for (int i = 0; i < 3; ++i) brain->DoVoidFuncAsync([this, i] { rec.Add(std::to_string(i)); });
  release.Set();
  brain->Stop();
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"0", "1", "2", "stopping"}));
  EXPECT_EQ(rec.Threads().back(), std::this_thread::get_id());

  // Stopped: posts are dropped, synchronous calls run here.
  bool late = false;
  brain->DoVoidFuncAsync([&] { late = true; });
  int direct = 0;
  brain->DoVoidFuncSync([&] { direct = 1; });
  EXPECT_EQ(direct, 1);
  brain->Start();
  Drain();
  EXPECT_FALSE(late);
}

TEST_F(BaseBrainTest, ActiveErrorsPostOnceAndOnlyOnChange) {
  MakeBrain();
  brain->AddEventHandler(Core::CoreEventErrorDetected, [&](const Sync::Event& ev) {
    const auto& e = dynamic_cast<const Sync::ErrorDetectedEvent&>(ev);
    rec.Add("detected " + std::to_string(e.code) + " " + text::UTF16_UTF8(e.text));
  });
  brain->AddEventHandler(Core::CoreEventErrorFixed, [&](const Sync::Event& ev) {
    rec.Add("fixed " + std::to_string(dynamic_cast<const Sync::ErrorFixedEvent&>(ev).code));
  });
  brain->AddEventHandler(Core::CoreEventErrorNotify, rec.Handler("notify"));
  brain->Start();
  EXPECT_TRUE(brain->SetError(5, L"disk"));
  EXPECT_FALSE(brain->SetError(5, L"other"));
  EXPECT_EQ(brain->GetErrorList().at(5), L"disk");
  brain->NotifyAboutError(9, L"note");
  EXPECT_TRUE(brain->RemoveError(5));
  EXPECT_FALSE(brain->RemoveError(5));
  EXPECT_TRUE(brain->GetErrorList().empty());
  Drain();
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"detected 5 disk", "notify", "fixed 5"}));
}

TEST_F(BaseBrainTest, WatchdogTimeoutIsAtLeastTenSecondsAndZeroDisablesIt) {
  info.defaults.WatchDogTimeoutSec = 3;
  MakeBrain();
  ASSERT_NE(brain->GetWatchDog(), nullptr);
  EXPECT_EQ(brain->GetWatchDog()->GetTimeoutSec(), 10u);
  brain->Deinit();
  brain.reset();

  // Another folder: the first brain's file names its timeout.
  info.storageRootPath += L"/other";
  info.defaults.WatchDogTimeoutSec = 0;
  ClearLog();
  MakeBrain();
  EXPECT_EQ(brain->GetWatchDog(), nullptr);
  const auto records = LogRecords();
  bool found = false;
  for (const auto& r : records)
    if (r.text == L"CoreWatchDog: Disabled") found = r.level == 1;
  EXPECT_TRUE(found);
}

TEST_F(BaseBrainTest, StatisticsTreeNamesItsNodesAndAMinuteFillsTheCoreFigures) {
  MakeBrain();
  JSON::Value tree = brain->GetStatisticCollector()->GetValue();
  EXPECT_EQ(static_cast<const std::wstring&>(tree.At(L"Core/CPU/avg", L'/')[L"name"]), L"Средняя (%)");
  EXPECT_EQ(static_cast<const std::wstring&>(tree.At(L"RtpMixer/WaitTime/ratio", L'/')[L"name"]), L"Загрузка (%)");
  EXPECT_EQ(tree.At(L"Core/EventProcessingTime/steps", L'/').Find(L"val"), nullptr);

  Signal& minute = NewSignal();
  brain->AddEventHandler(CoreEventNewMinute, [&](const Sync::Event&) { minute.Set(); });  // after the core's
  brain->Start();
  clock.Set(kBeforeElevenUtc + 1);
  brain->OnNewSecondTimer();
  ASSERT_TRUE(minute.Wait());
  OnQueue([&] { tree = brain->GetStatisticCollector()->GetValue(); });
  for (const wchar_t* path :
       {L"Core/EventProcessingTime/steps", L"Core/EventProcessingTime/max", L"Core/EventProcessingTime/ratio",
        L"Core/CPU/min", L"Core/CPU/max", L"Core/Memory/total", L"Core/Memory/private"}) {
    EXPECT_NE(tree.At(path, L'/').Find(L"val"), nullptr) << text::UTF16_UTF8(path);
  }
  EXPECT_GE(static_cast<int>(tree.At(L"Core/EventProcessingTime/steps", L'/')[L"val"]), 1);
  EXPECT_GT(static_cast<unsigned>(tree.At(L"Core/Memory/total", L'/')[L"val"]), 0u);
  EXPECT_EQ(tree.At(L"RtpMixer/TotalTime/steps", L'/').Find(L"val"), nullptr);
  EXPECT_FALSE(LogTextsWith(L"STATISTICS: BrainEvents (ms): steps=").empty());
}

TEST_F(BaseBrainTest, WrongThreadIsReportedNotRefused) {
  MakeBrain();
  brain->AssertBrainQueueThread();  // no queue thread yet
  brain->Start();
  ClearLog();
  EXPECT_EQ(brain->GetRedundancyMainLinkState(), 0);
  const auto records = LogTextsWith(
      L"ASSERT(brain_queue_thread_id == std::thread::id() || "
      L"brain_queue_thread_id == std::this_thread::get_id()) "
      L"Method=AssertBrainQueueThread File='");
  EXPECT_EQ(records.size(), 1u);
  OnQueue([&] { brain->AssertBrainQueueThread(); });
  EXPECT_EQ(LogTextsWith(L"Method=AssertBrainQueueThread").size(), 1u);
}

TEST_F(BaseBrainTest, CoreStateFlagsAndItemsKeptOutOfSynchronisation) {
  MakeBrain();
  brain->Start();
  brain->FireAsyncEvent(Sync::MakeEvent<Sync::CoreStateFlagsEvent>(true, false));
  Drain();
  EXPECT_TRUE(brain->GetCoreStateFlag1());
  EXPECT_FALSE(brain->GetCoreStateFlag2());
  EXPECT_FALSE(brain->IsStorageItemHasToBeSynchronized(L"NetworkState"));
  EXPECT_TRUE(brain->IsStorageItemHasToBeSynchronized(L"VoderConfig"));
}

}  // namespace
