// Core::BaseBrain: the service core every brain is built on. One event-queue thread runs all
// brain logic (handlers by event id, controllers, key-storage callbacks); other threads post
// events, hand it functions, or hand it a function and wait. Around the queue: the key storage
// with its files, proxy and operation log, the stored core configuration, active errors, second,
// minute and hour events, statistics, a watchdog and the redundancy operations of a server pair.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/ErrInfo.h"
#include "brain/BaseController.h"
#include "brain/BrainCallGate.h"
#include "brain/BrainConfig.h"
#include "brain/CoreEvents.h"
#include "brain/RedundancyTypes.h"
#include "core/IEventListener.h"
#include "core/metrics/Clock.h"
#include "core/metrics/Registry.h"
#include "storage/IKeyStorage.h"
#include "storage/ISyncExecutor.h"

class IDebugLog;
class DurStatistic;
class IHardwareComputation;
class StatisticCollector;

namespace Sync {
class IEventQueue;
}
namespace cmn {
class SimpleTimerCb;
}
namespace Storage {
class KeyStorageFiler;
class KeyStorageLogger;
}  // namespace Storage

namespace Core {

class WatchDog;
class NetController;  // made by the socket library
class BaseBrain;

// The socket library installs the maker of the network controller; without one the brain runs
// without it and CreateNetworkController gives null.
struct NetControllerMade {
  std::unique_ptr<BaseController> controller;  // the controller as the brain keeps it
  NetController* netController = nullptr;      // the same object
};
using NetControllerFactory = std::function<NetControllerMade(BaseBrain& brain, unsigned id)>;
void SetNetControllerFactory(NetControllerFactory factory);

// Answers the link-state queries of a server pair; a server brain sets one.
class IRedundancyLink {
 public:
  virtual ~IRedundancyLink() = default;
  virtual int GetMainLinkState() const = 0;
  virtual int GetReserveLinkState() const = 0;
};

class BaseBrain : public Sync::IEventListener,
                  public Sync::IEventSubscribe,
                  public Sync::IEventSender,
                  public Storage::ISyncExecutor {
 public:
  // How long a synchronous call from another thread waits for the queue thread.
  static constexpr std::chrono::milliseconds kReplyTimeout{1000 * 1000};

  explicit BaseBrain(const BaseBrainInfo& info);
  BaseBrain(const BaseBrain&) = delete;
  BaseBrain& operator=(const BaseBrain&) = delete;
  ~BaseBrain() override;

  // ---- lifecycle; a derived brain calls the core's Init and Start first ----

  // Reads the storage and the core configuration, makes the watchdog and the operation log,
  // registers the core handlers. A stored value that cannot be read is set aside (posted as
  // 110006 with kErrorStorageSetAside, naming the file and where it went) and starts from its
  // defaults. A storage that cannot be read or set aside (unless ignored by the configuration)
  // undoes it all and gives "CANNOT READ STORAGE: " and the reason.
  virtual ErrInfo Init();
  // Drops every handler, deletes the controllers, takes the storage from the filer.
  virtual void Deinit();
  // Starts the queue thread, posts 110002, takes the first tick, starts the watchdog.
  virtual ErrInfo Start();
  // Stops watchdog, tick and queue thread (delivering what was posted), then fires 110003 on
  // the calling thread. Not on the queue thread.
  virtual void Stop();

  // ---- events and calls ----

  // On the queue thread for every posted event.
  void OnEvent(const std::shared_ptr<Sync::Event>& ev) override;
  // Runs the handlers of the event's id; from another thread while the queue thread runs, on
  // the queue thread (waiting for it).
  void FireSyncEvent(const std::shared_ptr<Sync::Event>& ev) override;
  void FireSyncEvent(unsigned id);
  // Posts; any thread.
  void FireAsyncEvent(const std::shared_ptr<Sync::Event>& ev) override;
  void FireAsyncEvent(unsigned id);
  // Both run on the queue thread (waiting for it). A call that gave up gives {0, 0} / false.
  Sync::EventHandlerId AddEventHandler(unsigned id, Sync::EventHandler&& handler) override;
  bool RemoveEventHandler(const Sync::EventHandlerId& handlerId) override;

  // Posts `fn` to run on the queue thread; dropped once the brain has stopped.
  void DoVoidFuncAsync(const std::function<void()>& fn);
  // Runs `fn` on the queue thread and waits; at once on the caller's thread when that is the
  // queue thread or no queue thread exists. Its exception reaches the caller. When the reply
  // time passes before `fn` started, "Reply timeout" is logged and `fn` never runs; once started
  // it is waited for, so it may use the caller's variables.
  void DoVoidFuncSync(const std::function<void()>& fn);
  // As DoVoidFuncSync, with the timeout returned instead of logged.
  ErrInfo RunSync(const std::function<void()>& fn) override;
  // The one synchronous call behind both and behind BrainCallGate: true once `fn` ran; false,
  // with `fn` not run and never to run, when the reply time passed or the room was closed before
  // it started. Waiting calls of one room wake when it closes.
  bool RunOnQueueThread(const std::function<void()>& fn, const std::shared_ptr<SyncCallWaitRoom>& room);

  bool IsBrainQueueThread() const;
  // Logs an assertion record when called on another thread while the queue thread runs.
  void AssertBrainQueueThread() const;

  // ---- active errors; any thread ----

  // Posts 110004; false (nothing posted) when the code is active already.
  bool SetError(unsigned code, const std::wstring& text);
  // Posts 110005; false when the code was not active.
  bool RemoveError(unsigned code);
  // Posts 110006; the list is not touched.
  void NotifyAboutError(unsigned code, const std::wstring& text);
  // The codes of the storage's own 110006 reports: a value set aside at read-back, and a
  // failed write ("settings could not be saved: <cause>", once per cause until writing works).
  static constexpr unsigned kErrorStorageSetAside = 1001;
  static constexpr unsigned kErrorStorageWrite = 1002;
  std::map<std::uint32_t, std::wstring> GetErrorList() const;

  // ---- storage ----

  // Waits until the files are written; true without a filer.
  bool SyncStorage();
  void ClearWholeKeyStorageAndFiles();
  void SetStorageQueueThreadId(std::thread::id id);
  bool IsStorageItemHasToBeSynchronized(const std::wstring& name) const;

  // The stored value T (a Storage::Value type kept under its type id) through the proxy; null
  // when there is none or it is of another type. Any thread.
  template <class T>
  std::shared_ptr<const T> GetValueProxyT() {
    return m_storageProxy->GetValue<T>(T::TypeIdText());
  }
  template <class T>
  void SetValueProxyT(std::shared_ptr<T> value, std::shared_ptr<Storage::OperationInfo> op) {
    m_storageProxy->SetValue(T::TypeIdText(), std::move(value), std::move(op));
  }

  // The storage itself, for the queue thread.
  const std::shared_ptr<Storage::IKeyStorage>& GetKeyStorage() const { return m_keyStorage; }
  // The storage for other threads.
  const std::shared_ptr<Storage::IKeyStorage>& GetKeyStorageProxy() const { return m_storageProxy; }

  // ---- the rest of the core ----

  // Null (and nothing kept) without a factory, for id 0 or an id in use.
  NetController* CreateNetworkController(unsigned id);
  // The tick: second, minute and hour events from the wall clock; re-arms itself.
  void OnNewSecondTimer();
  // Declares the statistics tree.
  void InitStatistic();

  metrics::Registry& GetMetricRegistry() { return m_metricRegistry; }
  const std::shared_ptr<StatisticCollector>& GetStatisticCollector() const { return m_statisticCollector; }
  const BaseBrainInfo& GetBrainInfo() const { return m_brainInfo; }
  const std::wstring& GetStorageRootPath() const { return m_storageRootPath; }
  const std::wstring& GetStoragePath() const { return m_storagePath; }
  WatchDog* GetWatchDog() const { return m_watchDog.get(); }
  bool GetCoreStateFlag1() const { return m_coreStateFlag1; }
  bool GetCoreStateFlag2() const { return m_coreStateFlag2; }

  // Replace the wall clock of the ticks and the reply time of synchronous calls (tests). Set
  // before Start.
  void SetWallClock(metrics::TimeSource now) { m_wallClock = std::move(now); }
  void SetReplyTimeout(std::chrono::milliseconds timeout) { m_replyTimeout = timeout; }

  // ---- redundancy of a server pair ----

  // On the queue thread. The stored configuration; a default one is stored first when none is.
  std::shared_ptr<const Redundancy::ServerRedundancyConfigValue> GetRedundancyConfig();
  // On the queue thread. True when the stored configuration was changed (or made).
  bool SetWholeRedundancyStruct(const Redundancy::ServerRedundancyConfig& cfg);
  bool SetServerRunningMode(Redundancy::ServerRunningMode mode);
  bool SetServerRedundancyRole(Redundancy::RedundancyRole role);
  // Null addresses and port 0 leave the stored ones.
  bool SetRedundancyPeerLink(const wchar_t* addrA0, const wchar_t* addrA1, const wchar_t* addrB0, const wchar_t* addrB1,
                             unsigned port);
  // On the queue thread. The stored state; a cleared one is stored first when none is.
  std::shared_ptr<const Redundancy::ServerOperationStateValue> GetServerOperationState();
  // Any thread (through the proxy).
  Redundancy::ServicesControl GetServicesControlState();
  // Posts 110011; any thread.
  void SendRedundancyControlCommand(Redundancy::RedundancyControlCmd cmd);
  // On the queue thread (asserted); 0 without a link object.
  int GetRedundancyMainLinkState() const;
  int GetRedundancyReserveLinkState() const;

 protected:
  // Takes ownership; false (the controller deleted) for id 0 or an id in use.
  bool AddController(std::unique_ptr<BaseController> controller);
  // Values of this type stay in memory and never reach the storage files. After Init.
  void SetStoredTypeMemoryOnly(const std::wstring& typeId);
  const std::map<unsigned, BaseController*>& GetControllers() const { return m_controllers; }

  std::shared_ptr<IRedundancyLink> m_redundancyLink;

 private:
  struct EventHolder {
    std::uint64_t number;                         // 0 once removed
    std::unique_ptr<Sync::EventHandler> handler;  // stays in place while it runs
  };
  struct HandlerList {
    std::list<EventHolder> entries;
    unsigned walking = 0;  // dispatches in progress; removed entries are unlinked by the outermost
  };
  using ConfigValuePtr = std::shared_ptr<Redundancy::ServerRedundancyConfigValue>;
  using ConstConfigValuePtr = std::shared_ptr<const Redundancy::ServerRedundancyConfigValue>;

  // The storage services (BaseBrainStorage.cpp).
  void CreateStorages();
  // Hands the storage to the filer and reads its files; false when they could not be read.
  bool OpenStorage();
  void CloseStorage();

  ErrInfo CallSync(const std::function<void()>& fn);
  Sync::EventHandlerId AddHandlerHere(unsigned id, Sync::EventHandler&& handler);
  bool RemoveHandlerHere(const Sync::EventHandlerId& handlerId);
  void Dispatch(const Sync::Event& ev);
  void RegisterCoreHandlers();
  void MakeWatchDog(unsigned timeoutSec);
  void StartOperationLog(const BaseBrainConfig& config);
  void PublishEventStatistic();
  void PublishHardwareStatistic();
  void SetStatValue(const wchar_t* path, JSON::Value&& value);
  void LogRecord(std::wstring&& text, int level);
  // Writes when `needUpdate` says so (or nothing is stored); true when it wrote.
  bool _CreateOrUpdateRedundancyConfig(const std::function<bool(const ConstConfigValuePtr&)>& needUpdate,
                                       const std::function<void(const ConfigValuePtr&)>& update, const wchar_t* name);

  metrics::Registry m_metricRegistry;
  std::shared_ptr<IDebugLog> m_debugLog;
  std::wstring m_storageRootPath;
  std::unique_ptr<Sync::IEventQueue> m_queue;
  std::unique_ptr<DurStatistic> m_eventStatistic;
  std::shared_ptr<IHardwareComputation> m_hardware;
  std::shared_ptr<StatisticCollector> m_statisticCollector;
  std::unique_ptr<WatchDog> m_watchDog;
  std::unique_ptr<cmn::SimpleTimerCb> m_secondTimer;
  std::mutex m_tickMutex;  // the tick state: ticks may come from the timer thread and from Start
  bool m_firstTickTaken = false;
  std::uint64_t m_lastSecond = 0;
  std::uint64_t m_lastMinute = 0;
  std::uint64_t m_lastHour = 0;
  std::wstring m_storagePath;
  std::shared_ptr<Storage::IKeyStorage> m_keyStorage;
  std::shared_ptr<Storage::IKeyStorage> m_storageProxy;
  std::shared_ptr<Storage::KeyStorageFiler> m_storageFiler;
  std::shared_ptr<Storage::KeyStorageLogger> m_operationLogger;
  std::uint64_t m_storageId = ~std::uint64_t(0);  // none
  std::uint64_t m_lastHandlerNumber = 0;
  std::map<std::uint32_t, HandlerList> m_handlers;
  std::map<unsigned, BaseController*> m_controllers;
  mutable std::mutex m_errorMutex;
  std::map<std::uint32_t, std::wstring> m_errors;
  BaseBrainInfo m_brainInfo;
  NetController* m_networkController = nullptr;
  bool m_coreStateFlag1 = false;
  bool m_coreStateFlag2 = false;
  std::set<std::wstring> m_unsynchronisedItems;
  std::vector<std::unique_ptr<Sync::EventHandler>> m_releasedHandlers;
  bool m_listening = false;
  metrics::TimeSource m_wallClock;
  std::chrono::milliseconds m_replyTimeout = kReplyTimeout;
};

}  // namespace Core
