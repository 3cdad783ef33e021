#include "storage/KeyStorageFiler.h"

#include "base/FileOverwriteBatch.h"
#include "base/fsapi.h"
#include "base/fspath.h"
#include "base/hrt.h"
#include "core/Environment.h"
#include "storage/KeyStorageFiles.h"

namespace Storage {

namespace {

std::wstring FolderText(const wchar_t* text) {
  std::wstring folder = text;
  fs::EnsureNormalizedFilePath(folder);
  fs::EnsureTrailingSlash(folder);
  return folder;
}

bool Empty(const wchar_t* text) { return text == nullptr || *text == 0; }

// Names padded with blanks to 38 characters.
constexpr wchar_t kQueueLenName[] = L"STATISTICS: KvsFiler: WriteQueueLen   ";
constexpr wchar_t kWriteTotalName[] = L"STATISTICS: KvsFiler: WriteTotal (mks)";
constexpr wchar_t kSerializeName[] = L"STATISTICS: KvsFiler: Serialize (mks) ";
constexpr wchar_t kWriteFileName[] = L"STATISTICS: KvsFiler: WriteFile (mks) ";
constexpr wchar_t kDelFileName[] = L"STATISTICS: KvsFiler: DelFile (mks)   ";

}  // namespace

std::shared_ptr<KeyStorageFiler> CreateKeyStorageFiler() {
  return std::make_shared<KeyStorageFiler>(Environment()->DebugLog());
}

KeyStorageFiler::KeyStorageFiler(std::shared_ptr<IDebugLog> log)
    : log_(std::move(log)),
      queueLenStat_(kQueueLenName, 1.0, 0),
      writeTotalStat_(kWriteTotalName),
      serializeStat_(kSerializeName),
      writeFileStat_(kWriteFileName),
      delFileStat_(kDelFileName) {
  statisticsOn_ = !log_ || log_->GetLogStreamState(L"KvsFilerStatistics") != 1;
  // Clock ticks to microseconds.
  const double scale = 1000000.0 / static_cast<double>(hrt::GetClockFreq());
  for (DurStatistic* statistic : {&writeTotalStat_, &serializeStat_, &writeFileStat_, &delFileStat_})
    statistic->Init(1, scale);
}

KeyStorageFiler::~KeyStorageFiler() {
  // An owner that forgot to remove its storages: stop hearing of them and end the writer
  // without writing, as documented, rather than leave a thread on a dead object.
  std::vector<StorageRef> left;
  {
    std::lock_guard lock(storagesLock_);
    left.swap(storages_);
  }
  for (StorageRef& ref : left)
    if (ref.storage) ref.storage->UnsubscribeValueChanged(ref.subscriptionId);
  {
    std::lock_guard lock(queueLock_);
    queue_.clear();
  }
  if (writer_.joinable()) _StopWriter();
}

void KeyStorageFiler::_Log(std::wstring&& text) const {
  if (log_) log_->LogRecord(std::move(text));
}

std::uint64_t KeyStorageFiler::AddKeyStorage(std::shared_ptr<IKeyStorage> storage, const wchar_t* folder,
                                             const wchar_t* backupFolder, const wchar_t* editFolder,
                                             std::shared_ptr<IKeyStorage> proxyStorage) {
  if (!storage || Empty(folder) || Empty(backupFolder) || Empty(editFolder)) return InvalidKeyStorageIndex;

  auto mainFolder = std::make_shared<const std::wstring>(FolderText(folder));
  fs::fsys->CreateDir(fs::JoinPaths(*mainFolder, std::wstring(CopyFolderPath)).c_str());
  auto backup = std::make_shared<const std::wstring>(FolderText(backupFolder));
  auto edit = std::make_shared<const std::wstring>(FolderText(editFolder));
  // Looked for once: a folder made later is not imported until the storage is registered again.
  const bool editFound = fs::IsFileSystemPathIsDirectory(*edit);

  std::lock_guard control(writerControlLock_);
  std::uint64_t index = 0;
  bool first = false;
  {
    std::lock_guard lock(storagesLock_);
    first = storages_.empty();
    while (index < storages_.size() && storages_[index].storage) ++index;
    if (index == storages_.size()) storages_.emplace_back();
    StorageRef& ref = storages_[index];
    ref = StorageRef();
    ref.storage = storage;
    ref.proxyStorage = std::move(proxyStorage);
    ref.folder = std::move(mainFolder);
    ref.backupFolder = std::move(backup);
    ref.lastBackupTime.SetCurrentUtcTime();
    ref.editFolder = std::move(edit);
    ref.editFolderFound = editFound;
  }
  // Subscribed without the storages lock: the storage's notifications take it.
  const SubscriptionId subscription = storage->SubscribeAnyValueChanged(
      [this, index](const std::vector<NotifyStruct>& changes) { _ValuesChangedNotification(index, changes); });
  {
    std::lock_guard lock(storagesLock_);
    storages_[index].subscriptionId = subscription;
  }
  if (first) _StartWriter();
  return index;
}

void KeyStorageFiler::RemoveKeyStorage(std::uint64_t index) {
  std::lock_guard control(writerControlLock_);
  std::shared_ptr<IKeyStorage> storage;
  SubscriptionId subscription = 0;
  bool last = false;
  {
    std::lock_guard lock(storagesLock_);
    if (storages_.empty()) return;
    if (index < storages_.size() && storages_[index].storage) {
      storage = std::move(storages_[index].storage);
      subscription = storages_[index].subscriptionId;
      storages_[index] = StorageRef();
    }
    while (!storages_.empty() && !storages_.back().storage) storages_.pop_back();
    last = storages_.empty();
  }
  // Without the storages lock, which the storage's notifications take; a notification that
  // comes meanwhile finds the entry free and is dropped.
  if (storage) storage->UnsubscribeValueChanged(subscription);
  if (last) _StopWriter();
}

void KeyStorageFiler::SetArchiver(std::shared_ptr<IArchiver> archiver) {
  std::lock_guard lock(backupLock_);
  archiver_ = std::move(archiver);
}

void KeyStorageFiler::InitBackup(const KeyStorageBackupInfo& info) {
  std::lock_guard lock(backupLock_);
  backupInfo_ = info;
}

void KeyStorageFiler::SetItemsMemoryOnlyByType(std::uint64_t index, const std::wstring& typeId) {
  std::lock_guard lock(storagesLock_);
  if (index >= storages_.size() || !storages_[index].storage) return;
  StorageRef& ref = storages_[index];
  auto types = ref.memoryOnlyTypes ? std::make_shared<MemoryOnlyTypes>(*ref.memoryOnlyTypes)
                                   : std::make_shared<MemoryOnlyTypes>();
  types->insert(typeId);
  ref.memoryOnlyTypes = std::move(types);
}

bool KeyStorageFiler::ClearAndReadKeyStorage(std::uint64_t index) { return _ClrRdWholeKeyStorage(index); }

void KeyStorageFiler::ClearAndReadAllKeyStorages() {
  // Every storage is read, also after one whose files failed.
  for (std::uint64_t index = 0;; ++index) {
    {
      std::lock_guard lock(storagesLock_);
      if (index >= storages_.size()) return;
    }
    _ClrRdWholeKeyStorage(index);
  }
}

bool KeyStorageFiler::_ClrRdWholeKeyStorage(std::uint64_t index) {
  std::shared_ptr<IKeyStorage> storage;
  FolderPtr folder;
  {
    std::lock_guard lock(storagesLock_);
    if (index >= storages_.size()) return false;
    StorageRef& ref = storages_[index];
    storage = ref.storage;
    folder = ref.folder;
    ref.lastChangeTime.SetCurrentUtcTime();
  }
  if (!storage) return true;
  // What is still queued for the folder reaches it before the folder is read.
  WaitSync();
  {
    std::lock_guard lock(storagesLock_);
    if (index < storages_.size()) storages_[index].reading = true;
  }
  storage->DeleteAllValues();
  {
    std::lock_guard lock(storagesLock_);
    if (index < storages_.size()) storages_[index].reading = false;
  }
  if (!folder) return true;
  StorageReadReport report;
  const bool read = _ReadKeyValuesFromFolderToStorage(*folder, *storage, report);
  std::lock_guard lock(storagesLock_);
  if (index < storages_.size()) storages_[index].lastRead = std::move(report);
  return read;
}

StorageReadReport KeyStorageFiler::GetReadReport(std::uint64_t index) {
  std::lock_guard lock(storagesLock_);
  return index < storages_.size() ? storages_[index].lastRead : StorageReadReport();
}

void KeyStorageFiler::SetWriteFailureHandler(std::function<void(const std::wstring& cause)> handler) {
  std::lock_guard lock(failureHandlerLock_);
  failureHandler_ = std::move(handler);
}

bool KeyStorageFiler::WriteKeyStorage(std::uint64_t index) { return _WriteWholeKeyStorage(index); }

void KeyStorageFiler::WriteAllKeyStorages() {
  for (std::uint64_t index = 0; WriteKeyStorage(index); ++index) {
  }
}

bool KeyStorageFiler::ClearKeyStorage(std::uint64_t index) { return _ClearWholeKeyStorage(index); }

void KeyStorageFiler::ClearAllKeyStorages() {
  for (std::uint64_t index = 0; _ClearWholeKeyStorage(index); ++index) {
  }
}

}  // namespace Storage
