// Storage::IKeyStorageFiler: keeps key storages on disk, one JSON file per persisted value with a
// copy and a transaction marker, written by a thread of its own; with its backup settings and the
// archiver interface that backups are written through.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ErrInfo.h"
#include "storage/IKeyStorage.h"

namespace Storage {

// Hourly zip backups kept for a month by default.
struct KeyStorageBackupInfo {
  bool enabled = true;
  std::uint32_t periodHours = 1;  // the hour of day is divided by it
  std::uint32_t keepDays = 30;
};

// One archive being written. Errors are reported when the returned values are dropped.
class IArchive {
 public:
  virtual ~IArchive() = default;
  virtual ErrInfo Open(const std::wstring& zipPath) = 0;
  virtual ErrInfo AddFile(const void* data, std::uint64_t size, const std::wstring& entryName) = 0;
  virtual ErrInfo Close() = 0;
};

class IArchiver {
 public:
  virtual ~IArchiver() = default;
  virtual std::unique_ptr<IArchive> CreateArchive() = 0;
};

inline constexpr std::uint64_t InvalidKeyStorageIndex = ~std::uint64_t(0);

// A value that neither of its files gave at read-back. Its entries (the main file, the copy and
// their ".err" files) were moved out of the storage folder, never deleted.
struct SetAsideValue {
  std::wstring file;    // the main file's path as it was
  std::wstring folder;  // where its entries went (the copy side's under "copy")
};

// What the last read-back of a storage set aside, and why it failed (empty when it did not).
struct StorageReadReport {
  std::vector<SetAsideValue> setAside;
  std::wstring failure;
};

class IKeyStorageFiler {
 public:
  virtual ~IKeyStorageFiler() = default;

  // Registers a storage whose values live in `folder` (its "copy" sub-folder is created here);
  // the proxy reaches the storage from the writer thread. InvalidKeyStorageIndex when the
  // storage is null or a text is null or empty.
  virtual std::uint64_t AddKeyStorage(std::shared_ptr<IKeyStorage> storage, const wchar_t* folder,
                                      const wchar_t* backupFolder, const wchar_t* editFolder,
                                      std::shared_ptr<IKeyStorage> proxyStorage) = 0;
  // Unregisters; removing the last storage writes what is still queued and stops the writer.
  virtual void RemoveKeyStorage(std::uint64_t index) = 0;
  virtual void SetArchiver(std::shared_ptr<IArchiver> archiver) = 0;
  virtual void InitBackup(const KeyStorageBackupInfo& info) = 0;
  // Values of this type id in this storage are never written; files written before stay.
  virtual void SetItemsMemoryOnlyByType(std::uint64_t index, const std::wstring& typeId) = 0;
  virtual void ClearAllKeyStorages() = 0;
  // Deletes every value of the storage and every value file of its folder.
  virtual bool ClearKeyStorage(std::uint64_t index) = 0;
  virtual void ClearAndReadAllKeyStorages() = 0;
  // Empties the storage and reads its folder back, repairing what an interrupted batch or a
  // damaged file left. A value that neither of its files gives is set aside into a folder of
  // this read beside the storage folder (KeyStorageFiles.h) and left to its defaults. False when the folder
  // could not be listed, a value could not be set aside or the index is unknown. Call on the
  // storage's own thread.
  virtual bool ClearAndReadKeyStorage(std::uint64_t index) = 0;
  // The report of the storage's last read-back.
  virtual StorageReadReport GetReadReport(std::uint64_t index) = 0;
  // Called on the writer thread with the cause (the system's text) of a write that failed, once
  // per cause until a batch is written whole again. What could not be written stays queued and
  // is tried again about once a second; null: nobody is told. Once this returns, a handler
  // given before is no longer running; it must not call back into the filer.
  virtual void SetWriteFailureHandler(std::function<void(const std::wstring& cause)> handler) = 0;
  virtual void WriteAllKeyStorages() = 0;
  // Queues every persisted value of the storage for writing. Call on the storage's own thread.
  virtual bool WriteKeyStorage(std::uint64_t index) = 0;
  // Returns once every change queued before the call is written and synced (or its write
  // failed): true when nothing failed since the last WaitSync, false otherwise or when changes
  // are pending and the writer is not running.
  virtual bool WaitSync() = 0;
};

}  // namespace Storage
