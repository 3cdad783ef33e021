// The writer's idle passes: the import of edited values and the zip backup.
#include "base/DirList.h"
#include "base/WholeFile.h"
#include "core/WStringFormat.h"
#include "storage/KeyStorageBackup.h"
#include "storage/KeyStorageFiler.h"

namespace Storage {

void KeyStorageFiler::_ImportEdits() {
  for (std::uint64_t index = 0; _EditKeyStorage(index) >= 0; ++index) {
  }
}

int KeyStorageFiler::_EditKeyStorage(std::uint64_t index) {
  std::shared_ptr<IKeyStorage> proxy;
  FolderPtr editFolder;
  {
    std::lock_guard lock(storagesLock_);
    if (index >= storages_.size()) return -1;
    const StorageRef& ref = storages_[index];
    if (!ref.editFolderFound || !ref.proxyStorage || !ref.editFolder) return 1;
    proxy = ref.proxyStorage;
    editFolder = ref.editFolder;
  }
  const auto list =
      Dir::List<Dir::AddByRegexFilter, Dir::VectorContainerWrapper>(*editFolder, L".*\\.json$", Dir::ListFiles);
  const auto& paths = *list.GetContainer();
  if (paths.empty()) return 1;
  // A file that fails stops the pass; it and the files after it are tried again later.
  for (const std::wstring& path : paths) {
    std::string bytes;
    if (!fs::ReadWholeFile(path.c_str(), bytes).IsOk()) return 1;
    JSON::Value json;
    if (!ValueBase::_StringToJsonValue(bytes, json)) return 1;
    std::wstring key;
    std::shared_ptr<const ValueBase> value(ValueBase::CreateNewValueFromJson(json, &key));
    if (!value) return 1;
    auto context = OperationInfo::Create();
    context->operationName = L"StorageEdit";
    context->description = wstring_format(L"Editing storage %ls from file: %ls", key.c_str(), path.c_str());
    try {
      proxy->SetAnyTypeValue(key, std::move(value), std::move(context));
    } catch (const std::exception& e) {
      ErrInfo err = ERR_INFO();
      err.StrError(std::string("Storage edit import failed: ") + e.what());
      return 1;
    }
    // Deleted once the value is written (the writer's next queue holds it).
    importedEditFiles_.push_back(path);
  }
  return 0;
}

bool KeyStorageFiler::_BackupKeyStorage(std::uint64_t index) {
  std::shared_ptr<IArchiver> archiver;
  std::shared_ptr<IKeyStorage> proxy;
  FolderPtr backupFolder;
  std::shared_ptr<const MemoryOnlyTypes> memoryOnly;
  std::uint32_t keepDays = 0;
  DateTime::UnpackedValue now;
  {
    std::scoped_lock lock(storagesLock_, backupLock_);
    if (index >= storages_.size()) return false;
    if (!archiver_ || !backupInfo_.enabled) return true;
    StorageRef& ref = storages_[index];
    if (!ref.storage) return true;
    now.SetCurrentUtcTime();
    if (!ref.backupDue && Backup::BecomesDue(now, ref.lastBackupTime, backupInfo_.periodHours)) {
      ref.backupDue = true;
      ref.backupDueTime = now;
    }
    if (!ref.backupDue || !Backup::Runs(now, ref.backupDueTime, ref.lastChangeTime)) return true;
    archiver = archiver_;
    proxy = ref.proxyStorage;
    backupFolder = ref.backupFolder;
    memoryOnly = ref.memoryOnlyTypes;
    ref.backupDue = false;
    ref.lastBackupTime = now;
    ref.backupDueTime = DateTime::UnpackedValue();
    keepDays = backupInfo_.keepDays;
  }
  if (proxy && backupFolder)
    Backup::Write(*archiver, *proxy, *backupFolder, memoryOnly.get(), now, keepDays, log_.get());
  return true;
}

}  // namespace Storage
