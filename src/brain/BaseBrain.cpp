/*
 * Carries a brain through its life around one event queue and keeps the controllers it owns. The
 * constructor makes the queue, the timer and the storages; Init attaches the brain to the queue,
 * opens the storage, settles the configuration and registers the core handlers. Start then sets
 * the queue and the second tick going, and Stop ends them in reverse dependency order. Deinit
 * empties what Init and AddController filled in, and Init calls it itself when the storage is
 * unreadable. Network controllers come from a process-wide factory behind a mutex.
 */
#include "brain/BaseBrain.h"

#include <algorithm>

#include "base/fspath.h"
#include "base/hrt.h"
#include "base/utfconv.h"
#include "brain/TypedHandler.h"
#include "brain/WatchDog.h"
#include "core/Environment.h"
#include "core/EventQueue.h"
#include "core/IDebugLog.h"
#include "core/SimpleTimer.h"
#include "core/metrics/StatisticCollector.h"
#include "core/stats/DurStatistic.h"
#include "core/stats/IHardwareComputation.h"

namespace Core {

namespace {

constexpr unsigned kMinWatchDogTimeoutSec = 10;

std::mutex& FactoryMutex() {
  static std::mutex m;
  return m;
}

NetControllerFactory& Factory() {
  static NetControllerFactory f;
  return f;
}

}  // namespace

void SetNetControllerFactory(NetControllerFactory factory) {
  std::lock_guard lock(FactoryMutex());
  Factory() = std::move(factory);
}

BaseBrain::BaseBrain(const BaseBrainInfo& info)
    : m_debugLog(Environment()->DebugLog()),
      m_queue(Sync::EventQueueFactory::CreateEventQueue()),
      m_eventStatistic(std::make_unique<DurStatistic>(L"STATISTICS: BrainEvents (ms)")),
      m_hardware(CreateHardwareComputation()),
      m_statisticCollector(CreateStatisticCollector()),
      m_secondTimer(std::make_unique<cmn::SimpleTimerCb>([this] { OnNewSecondTimer(); })),
      m_brainInfo(info),
      m_unsynchronisedItems(Def_ItemsExcludedFronRedundancySync) {
  CreateStorages();
  m_storageRootPath = m_brainInfo.GetStorageRootPath();
  m_storagePath = m_brainInfo.GetStoragePath();
}

BaseBrain::~BaseBrain() {
  // The watchdog goes first because it holds a reference to this brain and expects ticks that are
  // about to end. The timer goes before the queue, since a tick posts into it.
  m_watchDog.reset();
  m_secondTimer->SyncDestroy();  // waits for a tick in progress; none comes after
  m_secondTimer.reset();
  if (m_queue) m_queue->Stop(false).Silent();
  m_queue.reset();  // events still queued are released
  // Without Deinit the filer would keep a proxy that calls into this brain, and drop what it
  // has not written yet.
  CloseStorage();
  // Kept until the queue is gone, because OnEvent measures every event with it.
  m_eventStatistic.reset();
  LogRecord(L"BaseBrain object deleted", 1);
}

void BaseBrain::LogRecord(std::wstring&& text, int level) {
  if (!m_debugLog) return;
  // A negative level selects the overload without a level.
  if (level < 0) {
    m_debugLog->LogRecord(std::move(text));
  } else {
    m_debugLog->LogRecord(std::move(text), level);
  }
}

ErrInfo BaseBrain::Init() {
  ErrInfo err = ERR_INFO();
  // The factor turns clock ticks into milliseconds: at 10,000,000 ticks per second it is 0.0001.
  m_eventStatistic->Init(1, 1000.0 / static_cast<double>(hrt::GetClockFreq()));
  std::string localeReport;
  text::CheckUtf8Locale(&localeReport);
  if (!localeReport.empty()) LogRecord(text::UTF8_UTF16(localeReport), -1);
  InitStatistic();
  // Deinit leaves the listener in place, so the flag keeps a later Init from adding it twice.
  if (!m_listening) {
    m_queue->AddListener(this);
    m_listening = true;
  }
  m_queue->SetThreadStartedCallback([this] { SetStorageQueueThreadId(std::this_thread::get_id()); });

  const bool readOk = OpenStorage();

  auto config = BaseBrainConfigValue::CreateNewValue();
  // Stored values are shared and const, so the settings are copied into a fresh object, completed
  // with defaults there and stored back below.
  if (const auto stored = m_keyStorage->GetValue<BaseBrainConfigValue>(BaseBrainConfigTypeId)) {
    static_cast<BaseBrainConfig&>(*config) = *stored;
  }
  config->SetDefaultValues(m_brainInfo.defaults);
  // Checked only now because the setting that tolerates a failed read is itself part of the
  // configuration.
  if (!readOk && !config->GetIgnoreStorageReadFailure()) {
    Deinit();
    return err.StrError("CANNOT READ STORAGE - JSON FILE(S) CORRUPTED");
  }
  m_keyStorage->SetAnyTypeValue(BaseBrainConfigTypeId, config, nullptr);

  MakeWatchDog(config->GetWatchDogTimeoutSec());
  if (config->GetOperationLogEnabled()) StartOperationLog(*config);
  // Clearing must come before the initial values, or it would wipe them too. The watchdog and
  // operation log already have their settings from the local config object.
  if (m_brainInfo.clearStorageOnInit) m_keyStorage->DeleteAllValues();
  if (!m_brainInfo.initialValues.empty()) m_keyStorage->SetValues(m_brainInfo.initialValues, nullptr);
  RegisterCoreHandlers();
  return err;
}

void BaseBrain::MakeWatchDog(unsigned timeoutSec) {
  // A brain without second events would look stalled to a watchdog.
  if (timeoutSec == 0 || m_brainInfo.noTimeEvents) {
    m_watchDog.reset();
    LogRecord(L"CoreWatchDog: Disabled", 1);
    return;
  }
  // Short timeouts are raised to the minimum: 3 becomes 10, while 30 stays 30.
  m_watchDog = std::make_unique<WatchDog>(*this, std::max(timeoutSec, kMinWatchDogTimeoutSec));
}

void BaseBrain::RegisterCoreHandlers() {
  // Functions posted by DoVoidFuncAsync and RunOnQueueThread arrive as this event. Without the
  // handler they would be destroyed unrun, and synchronous calls from other threads would fail.
  AddEventHandler(CoreEventDoVoidFunc, On<Sync::DoVoidFuncEvent>([](const Sync::DoVoidFuncEvent& call) {
                    if (call.func) call.func();
                  }));
  // Handlers of one id run in the order they were added, so the watchdog hears of the second
  // before the CPU calculation below. It may be null when disabled.
  AddEventHandler(CoreEventNewSecond, [this](const Sync::Event&) {
    if (m_watchDog) m_watchDog->OnMainThreadActivity();
  });
  AddEventHandler(CoreEventNewMinute, [this](const Sync::Event&) { PublishEventStatistic(); });
  AddEventHandler(CoreEventNewSecond, [this](const Sync::Event&) { m_hardware->CalculateCPU(); });
  AddEventHandler(CoreEventNewMinute, [this](const Sync::Event&) { PublishHardwareStatistic(); });
  AddEventHandler(CoreEventStateFlags, On<Sync::CoreStateFlagsEvent>([this](const Sync::CoreStateFlagsEvent& flags) {
                    m_coreStateFlag1 = flags.flag1;
                    m_coreStateFlag2 = flags.flag2;
                  }));
}

void BaseBrain::Deinit() {
  // Handlers go before the controllers, so none that refers to a controller outlives it.
  m_handlers.clear();
  m_releasedHandlers.clear();
  // The map holds raw owning pointers released by AddController, so they must be deleted by hand.
  for (auto& [id, controller] : m_controllers) delete controller;
  m_controllers.clear();
  m_networkController = nullptr;
  CloseStorage();
}

ErrInfo BaseBrain::Start() {
  ErrInfo err = ERR_INFO();
  m_queue->Start();  // an error ("EventQueue already started") logs itself
  FireAsyncEvent(CoreEventBrainStarted);
  // Stop destroys the timer for good, so starting again needs a new one.
  if (m_secondTimer->TimerState() == cmn::TimerStateDestroyed) {
    m_secondTimer = std::make_unique<cmn::SimpleTimerCb>([this] { OnNewSecondTimer(); });
  }
  // The very first tick only records the current time and arms the timer; time events come from
  // later ticks.
  OnNewSecondTimer();
  if (m_watchDog) m_watchDog->Start();
  return err;
}

void BaseBrain::Stop() {
  // Stopped before the ticks end, as their absence would look like a stall.
  if (m_watchDog) m_watchDog->Stop();
  m_secondTimer->SyncDestroy();
  m_queue->Stop(true);
  SetStorageQueueThreadId(std::thread::id());
  // With the queue thread ended, FireSyncEvent dispatches directly on the calling thread.
  FireSyncEvent(CoreEventBrainStopping);
}

bool BaseBrain::AddController(std::unique_ptr<BaseController> controller) {
  if (!controller) return false;
  const unsigned id = controller->GetControllerId();
  if (id == 0 || m_controllers.count(id) != 0) return false;
  // Ownership passes to the map here; on the earlier returns the parameter still owns the
  // controller and deletes it.
  m_controllers.emplace(id, controller.release());
  return true;
}

NetController* BaseBrain::CreateNetworkController(unsigned id) {
  NetControllerFactory factory;
  {
    std::lock_guard lock(FactoryMutex());
    // Copied under the lock and called outside it, so a factory may itself call
    // SetNetControllerFactory without deadlock.
    factory = Factory();
  }
  m_networkController = nullptr;
  if (!factory) return nullptr;
  NetControllerMade made = factory(*this, id);
  NetController* const net = made.netController;
  // A refused controller has been deleted by now, which leaves `net` dangling; null is returned
  // instead.
  if (!AddController(std::move(made.controller))) return nullptr;
  m_networkController = net;
  return net;
}

bool BaseBrain::IsStorageItemHasToBeSynchronized(const std::wstring& name) const {
  return m_unsynchronisedItems.count(name) == 0;
}

}  // namespace Core
