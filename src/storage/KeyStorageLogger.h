// Storage::KeyStorageLogger: the operation log. Changes of a key storage that carry the same
// operation context are gathered and, once the operation has been quiet for a second, written as
// one record "time @ user @ operation @ description" to a debug log of its own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/UnpackedValue.h"
#include "core/IDebugLog.h"
#include "storage/IKeyStorage.h"

namespace Storage {

struct KeyStorageLoggerInfo {
  static constexpr const wchar_t* DefFilenamePrefix = L"operation_log";

  std::wstring logFolder;
  std::wstring fileNamePrefix = DefFilenamePrefix;
  std::uint32_t retentionDays = 365;
  std::uint64_t totalBytesLimit = 0;  // as the debug log reads its limit
};

class KeyStorageLogger {
 public:
  // One pending operation.
  struct NotifyLog {
    DateTime::UnpackedValue time;  // local time of its latest change
    std::int64_t lastTick = 0;     // system clock of its latest change, in nanoseconds
    std::vector<NotifyStruct> notifications;
  };

  KeyStorageLogger();
  // Pending operations younger than a second are dropped without a record.
  ~KeyStorageLogger();
  KeyStorageLogger(const KeyStorageLogger&) = delete;
  KeyStorageLogger& operator=(const KeyStorageLogger&) = delete;

  // The first call creates the log, subscribes to the storage's changes and starts the record
  // thread; later calls do nothing.
  void AddKeyStorage(std::shared_ptr<IKeyStorage> storage, const KeyStorageLoggerInfo& info);
  // Gathers changes by operation id; changes without an operation context are not recorded.
  void ValuesChangedNotification(const std::vector<NotifyStruct>& changes);
  void AddExternalStorageLoggingNotify(const std::vector<NotifyStruct>& changes);
  // Wakes the record thread.
  void SetEvent();

 private:
  // Reaches the logger from the storage's subscription for as long as the logger exists, so that
  // a storage that outlives it calls nothing that is gone.
  struct Gate {
    std::mutex mutex;
    KeyStorageLogger* logger = nullptr;
  };

  void NotifyGroupProc();
  std::wstring ComposeRecord(const NotifyLog& entry) const;

  std::shared_ptr<IKeyStorage> storage_;
  std::shared_ptr<IDebugLog> log_;
  std::shared_ptr<Gate> gate_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::map<std::wstring, NotifyLog> pending_;  // by operation id
  std::atomic<bool> started_{false};
  bool event_ = false;
  std::thread thread_;
};

std::shared_ptr<KeyStorageLogger> CreateKeyStorageLogger();

}  // namespace Storage
