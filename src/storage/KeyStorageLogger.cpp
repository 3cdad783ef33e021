#include "storage/KeyStorageLogger.h"

#include <chrono>

namespace Storage {

namespace {

constexpr std::int64_t kQuietNs = 1000000000;

std::int64_t SystemNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::shared_ptr<KeyStorageLogger> CreateKeyStorageLogger() { return std::make_shared<KeyStorageLogger>(); }

KeyStorageLogger::KeyStorageLogger() : gate_(std::make_shared<Gate>()) { gate_->logger = this; }

KeyStorageLogger::~KeyStorageLogger() {
  {
    std::lock_guard lock(gate_->mutex);
    gate_->logger = nullptr;
  }
  if (started_.exchange(false)) {
    {
      std::lock_guard lock(lock_);
      event_ = true;
      wake_.notify_all();
    }
    thread_.join();
  }
  pending_.clear();
  log_.reset();
  storage_.reset();
}

void KeyStorageLogger::AddKeyStorage(std::shared_ptr<IKeyStorage> storage, const KeyStorageLoggerInfo& info) {
  std::lock_guard lock(lock_);
  if (started_ || !storage) return;
  storage_ = std::move(storage);

  IDebugLog::CreateParameters parameters;
  parameters.LogFolderPath = info.logFolder;
  parameters.LogName = info.fileNamePrefix;
  parameters.LogSegmentSize = 50 * parameters.LogSegmentSize;
  parameters.TotalBytesLimit = info.totalBytesLimit;
  parameters.MaxDaysKeepAlive = info.retentionDays;
  parameters.TimeLogging = false;
  parameters.ThreadIdLogging = false;
  parameters.UseFilesFilter = false;
  log_ = IDebugLog::Create(parameters, nullptr);

  std::shared_ptr<Gate> gate = gate_;
  storage_->SubscribeAnyValueChanged([gate](const std::vector<NotifyStruct>& changes) {
    std::lock_guard gateLock(gate->mutex);
    if (gate->logger != nullptr) gate->logger->ValuesChangedNotification(changes);
  });
  started_ = true;
  thread_ = std::thread([this] { NotifyGroupProc(); });
}

void KeyStorageLogger::ValuesChangedNotification(const std::vector<NotifyStruct>& changes) {
  std::lock_guard lock(lock_);
  for (const NotifyStruct& change : changes) {
    if (!change.operationInfo) continue;
    NotifyLog& entry = pending_[change.operationInfo->operationId];
    entry.time.SetCurrentLocalTime();
    entry.lastTick = SystemNs();
    entry.notifications.push_back(change);
  }
  event_ = true;
  wake_.notify_one();
}

void KeyStorageLogger::AddExternalStorageLoggingNotify(const std::vector<NotifyStruct>& changes) {
  ValuesChangedNotification(changes);
}

void KeyStorageLogger::SetEvent() {
  std::lock_guard lock(lock_);
  event_ = true;
  wake_.notify_one();
}

std::wstring KeyStorageLogger::ComposeRecord(const NotifyLog& entry) const {
  wchar_t time[32] = {};
  entry.time.FormatDateTime(time, L'/', L':', L' ');
  static const OperationInfo none;
  const OperationInfo& op = entry.notifications.empty() || !entry.notifications.front().operationInfo
                                ? none
                                : *entry.notifications.front().operationInfo;
  return std::wstring(time) + L" @ " + op.userName + L" @ " + op.operationName + L" @ " + op.description;
}

void KeyStorageLogger::NotifyGroupProc() {
  std::unique_lock lock(lock_);
  while (started_) {
    wake_.wait_for(lock, std::chrono::seconds(1), [this] { return event_; });
    event_ = false;
    const std::int64_t now = SystemNs();
    for (auto it = pending_.begin(); it != pending_.end();) {
      const std::int64_t age = now - it->second.lastTick;
      if (age < kQuietNs && age > -kQuietNs) {
        ++it;
        continue;
      }
      if (log_) log_->LogRecord(ComposeRecord(it->second));
      it = pending_.erase(it);
    }
  }
}

}  // namespace Storage
