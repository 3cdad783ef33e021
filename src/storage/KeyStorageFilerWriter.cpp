// The writer of the filer: the change handler, the writer thread, batches under the transaction
// marker, bulk writes and clears, and WaitSync.
#include <cerrno>
#include <optional>
#include <sstream>

#include "base/DirList.h"
#include "base/FileOverwriteBatch.h"
#include "base/FileReplaceBatch.h"
#include "base/WholeFile.h"
#include "base/fspath.h"
#include "base/hrt.h"
#include "storage/FilerFaultPoints.h"
#include "storage/KeyStorageFiler.h"
#include "storage/KeyStorageFiles.h"

namespace Storage {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kIdle = std::chrono::seconds(1);

const std::wstring& FolderOf(const std::shared_ptr<const std::wstring>& folder) {
  static const std::wstring none;
  return folder ? *folder : none;
}

bool IsMemoryOnly(const std::shared_ptr<const std::set<std::wstring>>& types, const std::wstring& typeId) {
  return types && types->count(typeId) != 0;
}

// A batch puts its files in place together: each file counts with an equal share of the time.
void AddShares(DurStatistic& statistic, std::uint64_t start, std::uint64_t share, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) statistic.AddStep(static_cast<long>(start), static_cast<long>(start + share));
}

}  // namespace

bool KeyStorageFiler::QueueItemKey::operator<(const QueueItemKey& other) const {
  if (const int c = FolderOf(folder).compare(FolderOf(other.folder)); c != 0) return c < 0;
  if (const int c = typeId.compare(other.typeId); c != 0) return c < 0;
  return key < other.key;
}

// ---- thread control ----

void KeyStorageFiler::_StartWriter() {
  {
    std::lock_guard lock(queueLock_);
    running_ = true;
    stop_ = false;
  }
  writer_ = std::thread([this] { _WorkerFunc(); });
}

void KeyStorageFiler::_StopWriter() {
  {
    std::lock_guard lock(queueLock_);
    stop_ = true;
    wakeCond_.notify_all();
  }
  if (writer_.joinable()) writer_.join();
  std::lock_guard lock(queueLock_);
  stop_ = false;
}

// ---- change handler ----

void KeyStorageFiler::_ValuesChangedNotification(std::uint64_t index, const std::vector<NotifyStruct>& changes) {
  FolderPtr folder;
  std::shared_ptr<const MemoryOnlyTypes> memoryOnly;
  {
    std::lock_guard lock(storagesLock_);
    if (index >= storages_.size() || storages_[index].reading || !storages_[index].folder) return;
    StorageRef& ref = storages_[index];
    folder = ref.folder;
    memoryOnly = ref.memoryOnlyTypes;
    ref.lastChangeTime.SetCurrentUtcTime();
  }
  // Whether a value has a file of its own.
  const auto filed = [&](const ValuePtr& value) {
    return value && value->IsPermanent() && !IsMemoryOnly(memoryOnly, value->GetTypeId());
  };
  std::lock_guard lock(queueLock_);
  bool queued = false;
  for (const NotifyStruct& change : changes) {
    if (filed(change.newValue)) {
      queue_[QueueItemKey{folder, change.newValue->GetTypeId(), change.key}] = change.newValue;
      queued = true;
    }
    // The old value's file goes when no file of the same name replaces it; otherwise it would
    // come back at the next start.
    if (filed(change.oldValue) &&
        !(filed(change.newValue) && change.newValue->GetTypeId() == change.oldValue->GetTypeId())) {
      queue_[QueueItemKey{folder, change.oldValue->GetTypeId(), change.key}] = nullptr;
      queued = true;
    }
  }
  if (queued) {
    ++queuedGeneration_;
    wakeCond_.notify_all();
  }
}

// ---- writer thread ----

void KeyStorageFiler::_WorkerFunc() {
  std::unique_lock lock(queueLock_);
  for (;;) {
    _WriteStatistics();
    if (!queue_.empty() && (stop_ || Clock::now() >= retryAt_)) {
      _WriteTakenQueue(lock);
      continue;
    }
    if (stop_) break;
    auto deadline = Clock::now() + kIdle;
    if (!queue_.empty() && retryAt_ < deadline) deadline = retryAt_;
    const bool timedOut = wakeCond_.wait_until(lock, deadline) == std::cv_status::timeout;
    if (!queue_.empty() || stop_ || !timedOut) continue;

    lock.unlock();
    _SyncPendingCopies();
    for (std::uint64_t index = 0; _BackupKeyStorage(index); ++index) {
    }
    _ImportEdits();
    lock.lock();
    // Nothing of the import to write: its files can go at once.
    if (queue_.empty()) {
      for (const std::wstring& path : importedEditFiles_) fs::fsys->DelFile(path.c_str());
      importedEditFiles_.clear();
    }
  }
  // The copies are made durable before the thread ends; nothing else would do it.
  lock.unlock();
  _SyncPendingCopies();
  lock.lock();
  running_ = false;
  syncCond_.notify_all();
}

void KeyStorageFiler::_WriteTakenQueue(std::unique_lock<std::mutex>& lock) {
  WriteQueue taken;
  taken.swap(queue_);
  const std::uint64_t generation = queuedGeneration_;
  queueLenStat_.AddVal(taken.size());
  std::vector<std::wstring> editFiles;
  editFiles.swap(importedEditFiles_);
  lock.unlock();

  WriteQueue retry;
  const bool ok = _WriteValues(taken, retry);
  taken.clear();
  // An edit file goes once its value is on disk; otherwise it is imported again.
  if (ok)
    for (const std::wstring& path : editFiles) fs::fsys->DelFile(path.c_str());

  // Whole again: a cause that comes back is told again.
  if (ok && retry.empty()) reportedCauses_.clear();
  lock.lock();
  if (!retry.empty() && !stop_) {
    // Newer changes queued meanwhile win over the retried ones.
    queue_.merge(retry);
    ++queuedGeneration_;
    retryAt_ = Clock::now() + kIdle;
  }
  if (!ok) writeFailed_ = true;
  writtenGeneration_ = generation;
  syncCond_.notify_all();
}

bool KeyStorageFiler::WaitSync() {
  std::unique_lock lock(queueLock_);
  const std::uint64_t target = queuedGeneration_;
  syncCond_.wait(lock, [&] { return writtenGeneration_ >= target || !running_; });
  const bool ok = writtenGeneration_ >= target && !writeFailed_;
  writeFailed_ = false;
  return ok;
}

void KeyStorageFiler::_WriteStatistics() {
  if (!statisticsOn_ || !minuteDetector_.CheckMinue()) return;
  if (writeTotalStat_.GetSteps() == 0 && queueLenStat_.GetSteps() == 0 && serializeStat_.GetSteps() == 0 &&
      writeFileStat_.GetSteps() == 0 && delFileStat_.GetSteps() == 0) {
    for (DurStatistic* statistic : {&writeTotalStat_, &serializeStat_, &writeFileStat_, &delFileStat_})
      statistic->Clear();
    queueLenStat_.Clear();
    _Log(L"STATISTICS: KvsFiler: No events");
    return;
  }
  const std::wstring& next = log_ ? log_->LineEnd : DbgLogNl();
  std::wostringstream record;
  record << writeTotalStat_ << next;
  queueLenStat_.GetStatData(true).ToStream(record);
  record << next << serializeStat_ << next << writeFileStat_ << next << delFileStat_;
  _Log(record.str());
}

// ---- batches ----

bool KeyStorageFiler::_WriteValues(WriteQueue& queue, WriteQueue& retry) {
  const std::uint64_t start = statisticsOn_ ? hrt::GetClock() : 0;
  bool ok = true;
  ValuesToWrite batch;
  for (const auto& [item, value] : queue) {
    if (batch.folder && *batch.folder != *item.folder) {
      ok = _WriteValues(batch, retry) && ok;
      batch = ValuesToWrite();
    }
    batch.folder = item.folder;
    ValueToWrite entry;
    entry.item = item;
    entry.value = value;
    entry.name = MakeValueFileName(item.typeId, item.key);
    entry.mainPath = fs::JoinPaths(*item.folder, entry.name);
    entry.copyPath = fs::JoinPaths(*item.folder, std::wstring(CopyFolderPath), entry.name);
    entry.remove = !value;
    if (value) {
      const std::uint64_t begin = statisticsOn_ ? hrt::GetClock() : 0;
      ErrInfo err = value->Serialize(&item.key, entry.text);
      if (statisticsOn_) serializeStat_.AddStep(static_cast<long>(begin), static_cast<long>(hrt::GetClock()));
      // A value without a text keeps its files: an empty text is never a deletion.
      if (!err.IsOk()) {
        err.AddError(L"Error writing Storage item");
        ok = false;
        continue;
      }
    }
    batch.values.push_back(std::move(entry));
  }
  if (batch.folder) ok = _WriteValues(batch, retry) && ok;
  if (statisticsOn_) writeTotalStat_.AddStep(static_cast<long>(start), static_cast<long>(hrt::GetClock()));
  return ok;
}

// The marker protocol with files written in place: the copies of the last batch are durable
// before the marker goes on; the marker is durable before any main file changes; every main file
// is durable before the marker goes off; the marker is off, durably, before any copy changes.
// A crash may tear the files of the phase under way, never those that a restart trusts.
bool KeyStorageFiler::_WriteValues(ValuesToWrite& batch, WriteQueue& retry) {
  bool ok = _ResolveOwners(batch);
  if (batch.values.empty()) return ok;
  const auto retryAll = [&] {
    for (const ValueToWrite& entry : batch.values) retry.emplace(entry.item, entry.value);
    return false;
  };
  // Without durable copies a restart could not undo this batch; without the marker an
  // interrupted batch could not be told from a complete one.
  if (!_SyncPendingCopies() || !_WriteStateFile(*batch.folder, true)) return retryAll();
  FilerFaultPoint(FilerStep::StateOnWritten);

  const std::vector<bool> all(batch.values.size(), true);
  std::vector<bool> mainDone;
  // With the main files not durable the batch is not committed: the marker stays, so a restart
  // comes back to the state before it, and the batch is tried again.
  const std::unique_ptr<fs::FileOverwriteBatch> mains = _WriteFiles(batch, false, all, mainDone, ok);
  if (!_SyncFiles(*mains)) return retryAll();
  // A value whose file could not be written (disk full, read-only) stays queued for the next
  // try; so does one whose copy fails below.
  for (std::size_t i = 0; i < batch.values.size(); ++i)
    if (!mainDone[i]) retry.emplace(batch.values[i].item, batch.values[i].value);
  FilerFaultPoint(FilerStep::MainSynced);
  {
    std::lock_guard lock(filesLock_);
    FolderFiles& files = files_[*batch.folder];
    for (std::size_t i = 0; i < batch.values.size(); ++i) {
      if (!mainDone[i]) continue;
      const ValueToWrite& entry = batch.values[i];
      if (entry.remove) files.owners.erase(entry.name);
      else files.owners[entry.name] = FileOwner{entry.item.typeId, entry.item.key};
    }
  }

  const bool stateOff = _WriteStateFile(*batch.folder, false);
  if (stateOff) FilerFaultPoint(FilerStep::StateOffWritten);
  std::vector<bool> copyDone;
  pendingCopies_.push_back(_WriteFiles(batch, true, mainDone, copyDone, ok));
  for (std::size_t i = 0; i < batch.values.size(); ++i)
    if (mainDone[i] && !copyDone[i]) retry.emplace(batch.values[i].item, batch.values[i].value);
  // The main files hold the batch. Should the marker have stayed on, the copies must hold it
  // too before anything else, so that a restart that restores from them keeps the batch; the
  // marker is tried once more.
  if (!stateOff && !(_SyncPendingCopies() && _WriteStateFile(*batch.folder, false))) ok = false;
  else _StartCopiesSync();
  return ok;
}

bool KeyStorageFiler::_WriteStateFile(const std::wstring& folder, bool on) {
  const std::wstring path = fs::JoinPaths(folder, std::wstring(CopyFolderPath), std::wstring(TransactionStateFileName));
  // In place as well: a torn marker reads as no marker or as "on", and either is safe at the
  // step where it is written (the main files are still old, or complete and durable).
  fs::FileOverwriteBatch marker;
  marker.AddWrite(path, on ? TransactionStateOn : TransactionStateOff);
  marker.Apply();
  bool ok = !marker.Failed(0);
  ErrInfo err = ERR_INFO();
  if (!ok) err.ApiError(marker.GetFailure(0).code, std::wstring(marker.GetFailure(0).text));
  if (!marker.Sync(fs::FileOverwriteBatch::Barrier::EachFile) && ok) {
    ok = false;
    err.ApiError(marker.GetSyncFailure().code, std::wstring(marker.GetSyncFailure().text));
  }
  if (ok) return true;
  _ReportWriteFailure(err.GetErrorCode(), err.GetErrorStr());
  err.AddError(on ? L"Error writing transaction state file (on)" : L"Error writing transaction state file (off)");
  return false;
}

bool KeyStorageFiler::_ResolveOwners(ValuesToWrite& batch) {
  std::lock_guard lock(filesLock_);
  FolderFiles& files = files_[*batch.folder];
  // The value a file holds: known from the read-back and the writes, else from the file itself.
  const auto ownerOf = [&](const ValueToWrite& entry) -> std::optional<FileOwner> {
    if (const auto it = files.owners.find(entry.name); it != files.owners.end()) return it->second;
    if (files.complete) return std::nullopt;
    std::string text;
    ErrInfo read = fs::ReadWholeFile(entry.mainPath.c_str(), text);
    read.Silent();
    JSON::Value envelope;
    if (!read.IsOk() || text.empty() || !ValueBase::_StringToJsonValue(text, envelope)) return std::nullopt;
    FileOwner owner;
    ValueBase::ExtractEmptyJsonValue(envelope, owner.typeId, owner.key);
    files.owners[entry.name] = owner;
    return owner;
  };

  bool ok = true;
  std::vector<ValueToWrite> kept;
  std::map<std::wstring, std::size_t> byName;  // file name -> entry in `kept`
  // Deletions first: a deletion may free a name that a write of the same batch takes.
  for (ValueToWrite& entry : batch.values) {
    if (!entry.remove) continue;
    const std::optional<FileOwner> owner = ownerOf(entry);
    if (owner && !(*owner == FileOwner{entry.item.typeId, entry.item.key})) {
      _Log(L"Storage file of another value not deleted. file:" + entry.mainPath + L" type:" + entry.item.typeId +
           L" key:" + entry.item.key);
      continue;
    }
    byName[entry.name] = kept.size();
    kept.push_back(std::move(entry));
  }
  for (ValueToWrite& entry : batch.values) {
    if (entry.remove) continue;
    const auto slot = byName.find(entry.name);
    std::optional<FileOwner> owner;
    if (slot != byName.end() && !kept[slot->second].remove)
      owner = FileOwner{kept[slot->second].item.typeId, kept[slot->second].item.key};
    else if (slot == byName.end()) owner = ownerOf(entry);
    if (owner && !(*owner == FileOwner{entry.item.typeId, entry.item.key})) {
      ErrInfo err = ERR_INFO();
      err.StrError(L"Storage file '" + entry.mainPath + L"' holds type '" + owner->typeId + L"' key '" + owner->key +
                   L"': value of type '" + entry.item.typeId + L"' key '" + entry.item.key +
                   L"' not written, its file name is taken");
      ok = false;
      continue;
    }
    if (slot != byName.end()) {
      kept[slot->second] = std::move(entry);
    } else {
      byName[entry.name] = kept.size();
      kept.push_back(std::move(entry));
    }
  }
  batch.values = std::move(kept);
  return ok;
}

std::unique_ptr<fs::FileOverwriteBatch> KeyStorageFiler::_WriteFiles(const ValuesToWrite& batch, bool copies,
                                                                     const std::vector<bool>& include,
                                                                     std::vector<bool>& done, bool& itemsOk) {
  auto files = std::make_unique<fs::FileOverwriteBatch>();
  std::vector<std::size_t> entryOf;
  std::size_t writes = 0;
  for (std::size_t i = 0; i < batch.values.size(); ++i) {
    if (!include[i]) continue;
    const ValueToWrite& entry = batch.values[i];
    const std::wstring& path = copies ? entry.copyPath : entry.mainPath;
    if (entry.remove) files->AddDelete(path);
    else files->AddWrite(path, entry.text);
    writes += entry.remove ? 0 : 1;
    entryOf.push_back(i);
  }
  done.assign(batch.values.size(), false);
  const std::uint64_t start = statisticsOn_ ? hrt::GetClock() : 0;
  const FilerStep step = copies ? FilerStep::CopyWritten : FilerStep::MainWritten;
  files->Apply([&](std::size_t k) {
    FilerFaultPoint(step, k, copies ? batch.values[entryOf[k]].copyPath : batch.values[entryOf[k]].mainPath);
  });
  for (std::size_t k = 0; k < files->Size(); ++k) {
    const ValueToWrite& entry = batch.values[entryOf[k]];
    const bool put = !files->Failed(k);
    if (!put) {
      itemsOk = false;
      _WriteValue(entry, copies ? entry.copyPath : entry.mainPath, files->GetFailure(k).code,
                  files->GetFailure(k).text);
    }
    // A deletion whose file was already gone still takes its copy along.
    done[entryOf[k]] = put || (entry.remove && files->GetFailure(k).code == ENOENT);
  }
  if (statisticsOn_ && files->Size() != 0) {
    const std::uint64_t share = (hrt::GetClock() - start) / files->Size();
    AddShares(writeFileStat_, start, share, writes);
    AddShares(delFileStat_, start, share, files->Size() - writes);
  }
  return files;
}

// Syncs the file system once for all files (a journal commit and a cache flush), where a sync
// per file costs a flush each. Measured on ext4 over a virtual disk with 1,000 files whose
// write-out started as each was written: 12-15 ms per barrier, against 50-200 ms for a
// `fdatasync` of each file from 8 to 128 threads; the file system's other dirty data rides along,
// which on a shared disk sets the worst cases.
bool KeyStorageFiler::_SyncFiles(fs::FileOverwriteBatch& files) {
  if (files.Sync(fs::FileOverwriteBatch::Barrier::FileSystem)) return true;
  _ReportWriteFailure(files.GetSyncFailure().code, files.GetSyncFailure().text);
  ErrInfo err = ERR_INFO();
  err.ApiError(files.GetSyncFailure().code, std::wstring(files.GetSyncFailure().text));
  err.AddError(L"Error writing Storage item");
  return false;
}

void KeyStorageFiler::_StartCopiesSync() {
  if (pendingCopies_.empty() || copiesSync_.joinable()) return;
  copiesSynced_.assign(pendingCopies_.size(), 0);
  copiesSync_ = std::thread([this] {
    for (std::size_t i = 0; i < pendingCopies_.size(); ++i)
      copiesSynced_[i] = pendingCopies_[i]->Sync(fs::FileOverwriteBatch::Barrier::FileSystem) ? 1 : 0;
  });
}

bool KeyStorageFiler::_SyncPendingCopies() {
  std::vector<char> synced;
  if (copiesSync_.joinable()) {
    copiesSync_.join();
    synced.swap(copiesSynced_);
  }
  if (pendingCopies_.empty()) return true;
  synced.resize(pendingCopies_.size(), 0);
  bool ok = true;
  // What the helper could not make durable is tried here once more, and reported.
  for (std::size_t i = 0; i < pendingCopies_.size(); ++i) ok = (synced[i] != 0 || _SyncFiles(*pendingCopies_[i])) && ok;
  // Kept on failure, so that the next batch tries again before it sets its marker.
  if (!ok) return false;
  pendingCopies_.clear();
  FilerFaultPoint(FilerStep::CopiesSynced);
  return true;
}

void KeyStorageFiler::_ReportWriteFailure(unsigned code, const std::wstring& text) {
  std::wstring cause = code != 0 ? SystemMessageOf(static_cast<int>(code)) : text;
  if (cause.empty()) cause = L"unknown error";
  if (!reportedCauses_.insert(cause).second) return;
  // Called under the lock, so that an owner clearing the handler knows no call is running.
  std::lock_guard lock(failureHandlerLock_);
  if (failureHandler_) failureHandler_(cause);
}

void KeyStorageFiler::_WriteValue(const ValueToWrite& value, const std::wstring& path, unsigned code,
                                  const std::wstring& text) {
  _ReportWriteFailure(code, text);
  ErrInfo err = ERR_INFO();
  if (value.remove) {
    err.ApiError(code, L"Error deleting Storage item: " + path);
  } else {
    err.ApiError(code, std::wstring(text));
    err.AddError(L"Error writing Storage item");
  }
}

// ---- bulk operations ----

bool KeyStorageFiler::_WriteWholeKeyStorage(std::uint64_t index) {
  std::shared_ptr<IKeyStorage> storage;
  FolderPtr folder;
  std::shared_ptr<const MemoryOnlyTypes> memoryOnly;
  {
    std::lock_guard lock(storagesLock_);
    if (index >= storages_.size()) return false;
    storage = storages_[index].storage;
    folder = storages_[index].folder;
    memoryOnly = storages_[index].memoryOnlyTypes;
  }
  if (!storage || !folder) return true;
  std::lock_guard lock(queueLock_);
  bool queued = false;
  storage->ForEach([&](const std::wstring& key, std::shared_ptr<const ValueBase> value) {
    if (value && value->IsPermanent() && !IsMemoryOnly(memoryOnly, value->GetTypeId())) {
      queue_[QueueItemKey{folder, value->GetTypeId(), key}] = std::move(value);
      queued = true;
    }
    return true;
  });
  if (queued) {
    ++queuedGeneration_;
    wakeCond_.notify_all();
  }
  return true;
}

bool KeyStorageFiler::_ClearWholeKeyStorage(std::uint64_t index) {
  std::shared_ptr<IKeyStorage> storage;
  FolderPtr folder;
  {
    std::lock_guard lock(storagesLock_);
    if (index >= storages_.size()) return false;
    storage = storages_[index].storage;
    folder = storages_[index].folder;
    storages_[index].lastChangeTime.SetCurrentUtcTime();
  }
  if (storage) storage->DeleteAllValues();
  WaitSync();
  if (folder) _DeleteAllValueFiles(*folder);
  return true;
}

void KeyStorageFiler::_DeleteAllValueFiles(const std::wstring& folder) {
  const auto list = Dir::List<Dir::AddAllNamesFilter, Dir::VectorContainerWrapper>(
      folder, std::wstring(L"*") + KeyValueFileExt, Dir::ListFiles);
  fs::FileReplaceBatch files;
  for (const std::wstring& path : *list.GetContainer()) files.AddDelete(path);
  for (std::size_t i = 0; i < files.Size(); ++i) files.Commit(i);
  files.SyncFolders();
  std::lock_guard lock(filesLock_);
  FolderFiles& known = files_[folder];
  known.owners.clear();
  known.complete = true;
}

}  // namespace Storage
