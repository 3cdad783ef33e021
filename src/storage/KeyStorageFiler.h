// Storage::KeyStorageFiler: the file persistence of key storages. A change handler queues every
// change of a permanent value; a writer thread writes the queue in batches under a transaction
// marker, and at idle times imports edited values and writes zip backups.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/UnpackedValue.h"
#include "core/IDebugLog.h"
#include "core/stats/DurStatistic.h"
#include "core/stats/MinuteDetector.h"
#include "core/stats/ValStatistic.h"
#include "storage/IKeyStorageFiler.h"

namespace fs {
class FileOverwriteBatch;
}

namespace Storage {

class KeyStorageFiler : public IKeyStorageFiler {
 public:
  // Records go to `log` (may be null); the statistics record follows its "KvsFilerStatistics" switch.
  explicit KeyStorageFiler(std::shared_ptr<IDebugLog> log);
  // Remove every storage first: destroying the filer drops what is still queued.
  ~KeyStorageFiler() override;
  KeyStorageFiler(const KeyStorageFiler&) = delete;
  KeyStorageFiler& operator=(const KeyStorageFiler&) = delete;

  std::uint64_t AddKeyStorage(std::shared_ptr<IKeyStorage> storage, const wchar_t* folder, const wchar_t* backupFolder,
                              const wchar_t* editFolder, std::shared_ptr<IKeyStorage> proxyStorage) override;
  void RemoveKeyStorage(std::uint64_t index) override;
  void SetArchiver(std::shared_ptr<IArchiver> archiver) override;
  void InitBackup(const KeyStorageBackupInfo& info) override;
  void SetItemsMemoryOnlyByType(std::uint64_t index, const std::wstring& typeId) override;
  void ClearAllKeyStorages() override;
  bool ClearKeyStorage(std::uint64_t index) override;
  void ClearAndReadAllKeyStorages() override;
  bool ClearAndReadKeyStorage(std::uint64_t index) override;
  StorageReadReport GetReadReport(std::uint64_t index) override;
  void SetWriteFailureHandler(std::function<void(const std::wstring& cause)> handler) override;
  void WriteAllKeyStorages() override;
  bool WriteKeyStorage(std::uint64_t index) override;
  bool WaitSync() override;

 private:
  using MemoryOnlyTypes = std::set<std::wstring>;
  using ValuePtr = std::shared_ptr<const ValueBase>;
  using FolderPtr = std::shared_ptr<const std::wstring>;

  struct StorageRef {
    std::shared_ptr<IKeyStorage> storage;
    std::shared_ptr<IKeyStorage> proxyStorage;
    FolderPtr folder;
    SubscriptionId subscriptionId = 0;
    DateTime::UnpackedValue lastChangeTime;
    FolderPtr backupFolder;
    DateTime::UnpackedValue lastBackupTime;
    bool backupDue = false;
    DateTime::UnpackedValue backupDueTime;
    FolderPtr editFolder;
    bool editFolderFound = false;
    // Replaced, never changed in place: readers keep the set they took.
    std::shared_ptr<const MemoryOnlyTypes> memoryOnlyTypes;
    // The storage is being emptied to be read back: its removals are not removals of files.
    bool reading = false;
    StorageReadReport lastRead;
  };

  struct QueueItemKey {
    FolderPtr folder;
    std::wstring typeId;
    std::wstring key;
    bool operator<(const QueueItemKey& other) const;
  };
  // A null value: the files of the key are to be deleted.
  using WriteQueue = std::map<QueueItemKey, ValuePtr>;

  // One file of a batch: written with `text`, or deleted.
  struct ValueToWrite {
    QueueItemKey item;
    ValuePtr value;
    std::wstring name;
    std::wstring mainPath;
    std::wstring copyPath;
    std::string text;
    bool remove = false;
  };
  struct ValuesToWrite {
    FolderPtr folder;
    std::vector<ValueToWrite> values;
  };

  // Which value each value file of a folder holds, as far as known.
  struct FileOwner {
    std::wstring typeId;
    std::wstring key;
    bool operator==(const FileOwner&) const = default;
  };
  struct FolderFiles {
    std::map<std::wstring, FileOwner> owners;  // file name -> value
    bool complete = false;                     // read back: a name not listed has no file of a value
  };

  // Repairs of a folder read: texts written over files and files deleted, put in place together.
  struct Repairs;
  // A file of a value to read, unless it is no regular file.
  struct ReadSource {
    std::wstring path;
    bool openable = true;
  };

  // The folder of one read-back that unreadable values go to, made when the first one comes.
  struct SetAside;

  // ---- registry and read-back (KeyStorageFiler.cpp, KeyStorageFilerRead.cpp) ----
  bool _ClrRdWholeKeyStorage(std::uint64_t index);
  bool _ReadKeyValuesFromFolderToStorage(const std::wstring& folder, IKeyStorage& storage, StorageReadReport& report);
  // Moves the entries of the value file `name` out of the storage folder; false, with the
  // reason in `report`, when one could not be moved.
  bool _SetAside(const std::wstring& folder, const std::wstring& name, SetAside& place, StorageReadReport& report);
  bool _ReadKeyValueFromFileToStorage(const ReadSource& primary, const ReadSource& secondary, IKeyStorage& storage,
                                      FolderFiles& files, Repairs& repairs);
  bool _ReadTextFromFromFile(const std::wstring& path, std::string& text);
  bool _ReadKeyValueFromStringToStorage(const std::wstring& path, const std::string& text, IKeyStorage& storage,
                                        FolderFiles& files);
  // Puts the repairs in place and syncs them; false when one failed.
  bool _ApplyRepairs(Repairs& repairs);
  void _Log(std::wstring&& text) const;

  // ---- writer (KeyStorageFilerWriter.cpp) ----
  void _StartWriter();
  void _StopWriter();
  void _ValuesChangedNotification(std::uint64_t index, const std::vector<NotifyStruct>& changes);
  void _WorkerFunc();
  // Writes a taken queue; entries whose batch could not be committed go to `retry`.
  bool _WriteValues(WriteQueue& queue, WriteQueue& retry);
  bool _WriteValues(ValuesToWrite& batch, WriteQueue& retry);
  // Takes the queue and writes it; the caller holds the queue lock.
  void _WriteTakenQueue(std::unique_lock<std::mutex>& lock);
  // The owner checks of a batch: drops what would overwrite or delete another value's file and
  // folds what lands on one file name into one entry.
  bool _ResolveOwners(ValuesToWrite& batch);
  // Writes the main or copy files of the batch that `include` names in place; `done[i]` tells
  // which went in (a deletion also when there was no file); `itemsOk` false when a file failed.
  // The changes are not durable yet: the caller syncs the batch returned.
  std::unique_ptr<fs::FileOverwriteBatch> _WriteFiles(const ValuesToWrite& batch, bool copies,
                                                      const std::vector<bool>& include, std::vector<bool>& done,
                                                      bool& itemsOk);
  // The barrier of a phase; false (reported) when something could not be made durable.
  bool _SyncFiles(fs::FileOverwriteBatch& files);
  // Makes the copies written so far durable: before a marker is set again, when the writer
  // idles and when it stops.
  bool _SyncPendingCopies();
  void _StartCopiesSync();
  void _WriteValue(const ValueToWrite& value, const std::wstring& path, unsigned code, const std::wstring& text);
  // A failed write's cause goes to the handler, once until a batch is written whole again.
  void _ReportWriteFailure(unsigned code, const std::wstring& text);
  bool _WriteStateFile(const std::wstring& folder, bool on);
  void _WriteStatistics();
  bool _WriteWholeKeyStorage(std::uint64_t index);
  bool _ClearWholeKeyStorage(std::uint64_t index);
  void _DeleteAllValueFiles(const std::wstring& folder);
  int _EditKeyStorage(std::uint64_t index);
  void _ImportEdits();
  bool _BackupKeyStorage(std::uint64_t index);

  std::shared_ptr<IDebugLog> log_;

  std::mutex writerControlLock_;  // registration and removal, so that writer starts and stops pair up
  std::mutex storagesLock_;
  std::vector<StorageRef> storages_;

  std::mutex queueLock_;
  std::condition_variable wakeCond_;  // the writer waits here
  std::condition_variable syncCond_;  // WaitSync waits here
  std::thread writer_;
  WriteQueue queue_;
  bool running_ = false;
  bool stop_ = false;
  std::uint64_t queuedGeneration_ = 0;               // raised whenever entries are queued
  std::uint64_t writtenGeneration_ = 0;              // the generation of the last queue written
  bool writeFailed_ = false;                         // a write failed since the last WaitSync
  std::chrono::steady_clock::time_point retryAt_{};  // a batch that could not be committed waits
  // Copies written in place whose barrier is still to come; the writer thread's own.
  std::vector<std::unique_ptr<fs::FileOverwriteBatch>> pendingCopies_;
  // Their barrier, started on a helper thread as soon as a batch has written them, so that it
  // runs while the next batch is prepared; `pendingCopies_` stays untouched until it is joined.
  std::thread copiesSync_;
  std::vector<char> copiesSynced_;  // by pending batch: made durable there
  // Imported edit files, deleted once the queue that holds their values is written.
  std::vector<std::wstring> importedEditFiles_;

  std::mutex failureHandlerLock_;
  std::function<void(const std::wstring&)> failureHandler_;
  // The writer thread's own: causes told since the last batch written whole.
  std::set<std::wstring> reportedCauses_;

  std::mutex filesLock_;
  std::map<std::wstring, FolderFiles> files_;  // by folder

  std::mutex backupLock_;
  KeyStorageBackupInfo backupInfo_;
  std::shared_ptr<IArchiver> archiver_;

  // Statistics: fed and reported on the writer thread.
  bool statisticsOn_ = true;
  MinuteDetector minuteDetector_{1};
  ValStatistic<unsigned long> queueLenStat_;
  DurStatistic writeTotalStat_;
  DurStatistic serializeStat_;
  DurStatistic writeFileStat_;
  DurStatistic delFileStat_;
};

// A filer that writes to the process debug log.
std::shared_ptr<KeyStorageFiler> CreateKeyStorageFiler();

}  // namespace Storage
