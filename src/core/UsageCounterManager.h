// Counts of live objects per kind (audio buffers, sockets, ...), written to the debug log once a
// minute while non-zero, so that a leak shows in the log. One manager serves the process.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class IDebugLog;

namespace cmn {

// A counter index: 0 not registered yet, all ones switched off, n the n-th registered counter.
// Read by every new object without a lock, written once under the manager's: an atomic.
inline constexpr unsigned long kUsageCounterOff = ~0ul;
using UsageCounterIndex = std::atomic<unsigned long>;

class IUsageCounterManager {
 public:
  virtual ~IUsageCounterManager() = default;
  // Registers the named counter (or finds it) and writes its index into `index`. `counter`
  // points to the class's 64-bit signed count, which the manager changes only atomically.
  virtual void RegisterCounter(const char* name, void* counter, UsageCounterIndex& index) = 0;
  virtual void IncrementCounter(unsigned long index) = 0;
  virtual void DecrementCounter(unsigned long index) = 0;
};

// Where the manager finds the log and the minute; tests drive both.
struct UsageCounterSources {
  std::function<std::shared_ptr<IDebugLog>()> Log;  // empty: the environment's log
  std::function<std::int64_t()> Minute;             // empty: seconds since 1970 / 60
};

// Starts the reporting thread at once.
std::shared_ptr<IUsageCounterManager> CreateUsageCounterManager(UsageCounterSources sources = {});

class UsageCounterManager final : public IUsageCounterManager {
 public:
  struct CounterDescriptor {
    std::string name;  // UTF-8, as registered
    void* counter;     // the class's std::int64_t count
  };

  explicit UsageCounterManager(UsageCounterSources sources = {});
  // Stops and joins the thread, also when it has ended by itself.
  ~UsageCounterManager() override;
  UsageCounterManager(const UsageCounterManager&) = delete;
  UsageCounterManager& operator=(const UsageCounterManager&) = delete;

  void RegisterCounter(const char* name, void* counter, UsageCounterIndex& index) override;
  void IncrementCounter(unsigned long index) override;
  void DecrementCounter(unsigned long index) override;

  // Has the reporting thread look at the minute now, as it does after each second, and returns
  // once it has (at once when the thread has ended).
  void CheckNow();
  bool IsReporting() const { return _running.load(); }

 private:
  void _ThreadBody(std::int64_t notedMinute);
  // One look at the minute, the mutex held; false when reporting is switched off.
  bool _CheckMinute(std::int64_t& notedMinute);
  // True when the index names a published counter, which it then changes.
  bool _CountPublished(unsigned long index, std::int64_t delta);
  void _Count(unsigned long index, std::int64_t delta, const char* method, const char* verb);
  std::shared_ptr<IDebugLog> _Log() const;
  std::int64_t _Minute() const;
  void _LogText(const std::shared_ptr<IDebugLog>& log, const char* format, ...) __attribute__((format(printf, 3, 4)));

  std::atomic<bool> _running{true};
  std::vector<CounterDescriptor> _counters;
  // The first counters' addresses, published once registered: counting a live object then needs
  // no lock, as every buffer and queue element counts itself. Later ones go through the mutex.
  std::array<std::atomic<void*>, 128> _published{};
  std::mutex _mutex;
  std::condition_variable _wakeUp;
  std::thread _thread;

  UsageCounterSources _sources;
  bool _streamChecked = false;  // the "UsageCounters-Stat" switch is asked once
  bool _threadEnded = false;
  std::uint64_t _checksRequested = 0;
  std::uint64_t _checksDone = 0;
  std::condition_variable _checked;
};

}  // namespace cmn
