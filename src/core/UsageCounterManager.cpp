/*
 * Counts the live objects of each counted class and logs the non-zero counts when the minute
 * changes. A thread finds the manager through its own cached weak reference; a class's counter is
 * registered to get an index starting at 1, and objects then add or subtract through that index.
 * The first 128 counters change without a lock through their published addresses, later ones under
 * the mutex. The manager's own thread looks at the minute about once a second, and CheckNow asks
 * it for an extra look by ticket numbers kept under the same mutex.
 */
#include "core/UsageCounterManager.h"

#include "core/UsageCounter.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace cmn {

namespace {

// Switching this stream off stops both halves: RegisterCounter hands out the off index, and the
// reporting thread ends at its first report.
constexpr const wchar_t* kStatStream = L"UsageCounters-Stat";
constexpr int kStreamOff = 1;

// The counts are plain integers inside the counted classes, so concurrent changes must go through
// this view. It needs the alignment that UsageCounter gives its count.
std::atomic_ref<std::int64_t> CounterOf(void* counter) {
  return std::atomic_ref<std::int64_t>(*static_cast<std::int64_t*>(counter));
}

// Frees the thread's cached weak reference at thread exit, which the cache cannot do itself as it
// has no destructor. The closed mark stays set, so an object counted later in the teardown does
// not allocate a reference that nobody would free.
struct ManagerCacheDrain {
  bool armed = false;
  ~ManagerCacheDrain() {
    impl::UsageCounterManagerCache& cache = impl::t_usageCounterManagerCache;
    cache.closed = true;
    delete cache.manager;
    cache.manager = nullptr;
  }
};
thread_local ManagerCacheDrain t_managerCacheDrain;

}  // namespace

constinit thread_local impl::UsageCounterManagerCache impl::t_usageCounterManagerCache{};

std::shared_ptr<IUsageCounterManager> impl::RefreshUsageCounterManager(std::uint64_t generation) {
  std::shared_ptr<IUsageCounterManager> manager = Environment()->UsageCounterManager();
  UsageCounterManagerCache& cache = t_usageCounterManagerCache;
  if (!cache.closed) {
    if (!t_managerCacheDrain.armed) t_managerCacheDrain.armed = true;  // registers the drain
    // Allocated once a thread and reused for later managers; being weak, it does not keep a
    // manager alive.
    if (cache.manager == nullptr) cache.manager = new std::weak_ptr<IUsageCounterManager>();
    *cache.manager = manager;
    cache.generation = generation;
  }
  return manager;
}

std::shared_ptr<IUsageCounterManager> CreateUsageCounterManager(UsageCounterSources sources) {
  return std::make_shared<UsageCounterManager>(std::move(sources));
}

UsageCounterManager::UsageCounterManager(UsageCounterSources sources) : _sources(std::move(sources)) {
  // Noted before the thread starts, so that a minute that changes right away is not missed.
  const std::int64_t minute = _Minute();
  // Started in the body, not in the initialiser list: _sources and the check counters are declared
  // after _thread and must exist before the thread reads them.
  _thread = std::thread([this, minute] { _ThreadBody(minute); });
}

UsageCounterManager::~UsageCounterManager() {
  {
    // Without the mutex the flag could change between the thread's test and its sleep, and the
    // notification would be missed until the second runs out.
    std::lock_guard lock(_mutex);
    _running = false;
  }
  _wakeUp.notify_all();
  if (_thread.joinable()) _thread.join();
}

std::shared_ptr<IDebugLog> UsageCounterManager::_Log() const {
  return _sources.Log ? _sources.Log() : Environment()->DebugLog();
}

std::int64_t UsageCounterManager::_Minute() const {
  return _sources.Minute ? _sources.Minute() : static_cast<std::int64_t>(std::time(nullptr)) / 60;
}

void UsageCounterManager::_LogText(const std::shared_ptr<IDebugLog>& log, const char* format, ...) {
  if (!log) return;
  char buffer[2048];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return;
  // vsnprintf returns the length the whole text needs, not what it wrote: a text of 3000
  // characters is logged as its first 2047.
  log->LogRecord(std::string_view(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1)));
}

void UsageCounterManager::RegisterCounter(const char* name, void* counter, UsageCounterIndex& index) {
  const std::shared_ptr<IDebugLog> log = _Log();
  const std::string counterName = name != nullptr ? name : "";
  if (log) {
    // Either the common stream or the counter's own, such as "counter.AudioBuffer", switches it
    // off. Without a log neither is asked and the counter is registered.
    if (log->GetLogStreamState(kStatStream) == kStreamOff ||
        log->GetLogStreamState(L"counter." + text::UTF8_UTF16(counterName)) == kStreamOff) {
      index = kUsageCounterOff;
      return;
    }
  }

  std::lock_guard lock(_mutex);
  const unsigned long current = index;
  // Two threads can both see index 0 and come here; the second finds the index set by the first
  // and must leave the running count as it is. Index 3 stands for _counters[2].
  if (current != 0) {
    if (current - 1 < _counters.size() && _counters[current - 1].name == counterName) {
      const CounterDescriptor& d = _counters[current - 1];
      _LogText(log, "<> RegisterCounter: Usage counter exists \"%s\" [%zu] = %ld", counterName.c_str(),
               static_cast<std::size_t>(current),
               d.counter != nullptr ? static_cast<long>(CounterOf(d.counter).load()) : 0L);
      return;
    }
    _LogText(log, "<> RegisterCounter: Invalid usage counter index or name mismatch \"%s\" [%zu]; reassign",
             counterName.c_str(), static_cast<std::size_t>(current));
    index = 0;
  }
  // A name already known shares its entry: the caller gets that index, and its own `counter`
  // address is not used.
  for (std::size_t i = 0; i < _counters.size(); ++i) {
    const CounterDescriptor& d = _counters[i];
    if (d.name != counterName) continue;
    index = i + 1;
    _LogText(log, "<> RegisterCounter: Duplicate usage counter \"%s\" [%zu] = %ld", d.name.c_str(), i + 1,
             d.counter != nullptr ? static_cast<long>(CounterOf(d.counter).load()) : 0L);
    return;
  }
  _counters.push_back({counterName, counter});
  // The index is written last, since a non-zero index lets other threads count at once; zeroing
  // the count after that would lose their changes.
  if (counter != nullptr) CounterOf(counter).store(0);
  if (_counters.size() <= _published.size()) _published[_counters.size() - 1].store(counter, std::memory_order_release);
  index = _counters.size();
  _LogText(log, "<> RegisterCounter: Create usage counter \"%s\" [%zu] = %ld", counterName.c_str(), _counters.size(),
           0L);
}

// Every counted object comes here twice: a published counter is counted in line, everything
// else (the lock, the log) is left to _Count.
inline bool UsageCounterManager::_CountPublished(unsigned long index, std::int64_t delta) {
  // Index 0 wraps round to the largest value, so this one comparison turns away 0, the off index
  // and everything above 128.
  if (index - 1 >= _published.size()) return false;
  // Pairs with the release store in RegisterCounter: whoever sees the address also sees the count
  // already set to zero.
  void* counter = _published[index - 1].load(std::memory_order_acquire);
  if (counter == nullptr) return false;
  CounterOf(counter).fetch_add(delta);
  return true;
}

void UsageCounterManager::IncrementCounter(unsigned long index) {
  if (!_CountPublished(index, 1)) _Count(index, 1, "IncrementCounter", "increment");
}

void UsageCounterManager::DecrementCounter(unsigned long index) {
  if (!_CountPublished(index, -1)) _Count(index, -1, "DecrementCounter", "decrement");
}

void UsageCounterManager::_Count(unsigned long index, std::int64_t delta, const char* method, const char* verb) {
  // Unregistered and switched-off counters are dropped silently; only an index beyond the list is
  // logged.
  if (index == 0 || index == kUsageCounterOff) return;
  std::unique_lock lock(_mutex);
  if (index - 1 < _counters.size()) {
    if (void* counter = _counters[index - 1].counter) CounterOf(counter).fetch_add(delta);
    return;
  }
  // The log is asked for outside the mutex: the environment's accessor may wait on its own.
  lock.unlock();
  _LogText(_Log(), "<> %s: Invalid usage counter index [%zu]; %s ignored", method, static_cast<std::size_t>(index - 1),
           verb);
}

void UsageCounterManager::CheckNow() {
  std::unique_lock lock(_mutex);
  if (_threadEnded) return;
  // One look can answer several callers: with tickets 4 and 5 waiting, _checksDone going to 5
  // releases both. The ended flag releases those whose look will never come.
  const std::uint64_t ticket = ++_checksRequested;
  _wakeUp.notify_all();
  _checked.wait(lock, [&] { return _checksDone >= ticket || _threadEnded; });
}

void UsageCounterManager::_ThreadBody(std::int64_t noted) {
  std::unique_lock lock(_mutex);
  while (_running) {
    // A plain wake-up only looks at the running flag and waits a full second again.
    const bool woken =
        _wakeUp.wait_for(lock, std::chrono::seconds(1), [&] { return !_running || _checksRequested != _checksDone; });
    if (!_running) break;
    const std::uint64_t requested = _checksRequested;
    if (woken && requested == _checksDone) continue;
    const bool goOn = _CheckMinute(noted);
    // Set before the loop may end, so that callers are answered by the very look that switches
    // reporting off.
    _checksDone = requested;
    _checked.notify_all();
    if (!goOn) break;
  }
  _threadEnded = true;
  _checked.notify_all();
}

bool UsageCounterManager::_CheckMinute(std::int64_t& notedMinute) {
  const std::int64_t minute = _Minute();
  if (minute != notedMinute && !_counters.empty()) {
    // The name pointers stay valid because the caller holds the mutex, so no registration can move
    // the list.
    std::vector<std::pair<const std::string*, long>> nonZero;
    for (const CounterDescriptor& d : _counters) {
      if (d.counter == nullptr) continue;
      const std::int64_t value = CounterOf(d.counter).load();
      if (value != 0) nonZero.emplace_back(&d.name, static_cast<long>(value));
    }
    if (!nonZero.empty()) {
      const std::shared_ptr<IDebugLog> log = _Log();
      // Asked at the first report with something to show, not at the start. When the stream is
      // off, the thread ends for good, while counting goes on.
      if (!_streamChecked) {
        _streamChecked = true;
        if (log && log->GetLogStreamState(kStatStream) == kStreamOff) {
          _running = false;
          return false;
        }
      }
      if (log) {
        log->LogRecord(std::string_view("<> Usage counter statistics <> "));
        for (const auto& [name, value] : nonZero)
          _LogText(log, "STATISTICS: <> -- counter \"%s\" = %ld", name->c_str(), value);
      }
    }
  }
  // Read again, so a minute that passes during the logging counts as seen and brings no second
  // report.
  notedMinute = _Minute();
  return true;
}

}  // namespace cmn
