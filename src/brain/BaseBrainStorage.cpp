// The brain's key storage: the storage itself (thread-checked), its proxy for other threads, its
// JSON files through the filer and the operation log.
#include "base/fspath.h"
#include "brain/BaseBrain.h"
#include "storage/KeyStorageFiler.h"
#include "storage/KeyStorageLogger.h"
#include "storage/KeyStorageProxy.h"
#include "storage/KeyStorageSelfCheck.h"

namespace Core {

// The storage comes first because the proxy is built around it. The filer and the logger learn of
// it later, in OpenStorage and StartOperationLog.
void BaseBrain::CreateStorages() {
  m_keyStorage = Storage::CreateKeyStorageSelfCheck();
  m_storageProxy = Storage::CreateKeyStorageProxy(m_keyStorage, *this);
  m_storageFiler = Storage::CreateKeyStorageFiler();
  m_operationLogger = Storage::CreateKeyStorageLogger();
}

// Creates the folders, registers the storage with the filer and then reads the files; the result
// is that of the reading. CreateStorages must have run before.
bool BaseBrain::OpenStorage() {
  const std::wstring backupPath = fs::JoinPaths(m_storagePath, std::wstring(L"backup"));
  const std::wstring editPath = fs::JoinPaths(m_storageRootPath, m_brainInfo.storageEditFolder);
  // The whole chain: the storage root need not exist yet.
  fs::CreateFoldersForPath(std::wstring_view(m_storagePath));
  fs::CreateFoldersForPath(std::wstring_view(backupPath));
  // Opening again without CloseStorage drops the earlier registration first, so that the filer
  // doesn't hold the same storage twice.
  if (m_storageId != Storage::InvalidKeyStorageIndex) m_storageFiler->RemoveKeyStorage(m_storageId);
  m_storageId = m_storageFiler->AddKeyStorage(m_keyStorage, m_storagePath.c_str(), backupPath.c_str(), editPath.c_str(),
                                              m_storageProxy);
  // Once per cause until writing works again; what failed stays queued and is written then.
  m_storageFiler->SetWriteFailureHandler([this](const std::wstring& cause) {
    NotifyAboutError(kErrorStorageWrite, L"settings could not be saved: " + cause);
  });
  // Comes last: it needs the new id, and the failure handler is already in place by then.
  return m_storageFiler->ClearAndReadKeyStorage(m_storageId);
}

// Does nothing unless the storage is open, since the filer knows it by its id.
void BaseBrain::SetStoredTypeMemoryOnly(const std::wstring& typeId) {
  if (m_storageFiler && m_storageId != Storage::InvalidKeyStorageIndex)
    m_storageFiler->SetItemsMemoryOnlyByType(m_storageId, typeId);
}

// Resetting the id makes a second call harmless and keeps OpenStorage from removing the same
// registration again.
void BaseBrain::CloseStorage() {
  if (m_storageId == Storage::InvalidKeyStorageIndex) return;
  m_storageFiler->RemoveKeyStorage(m_storageId);
  m_storageId = Storage::InvalidKeyStorageIndex;
}

// Needs the storage and the logger from CreateStorages. The retention and size limits are copied
// from the configuration at this moment.
void BaseBrain::StartOperationLog(const BaseBrainConfig& config) {
  std::wstring folder = m_storageRootPath + L"/operation_log";
  fs::EnsureNormalizedFilePath(folder);
  fs::CreateFoldersForPath(std::wstring_view(folder));
  Storage::KeyStorageLoggerInfo logInfo;
  logInfo.logFolder = folder;
  logInfo.fileNamePrefix = L"operation_log";
  logInfo.retentionDays = config.GetOperationLogRetentionDays();
  logInfo.totalBytesLimit = config.GetOperationLogTotalBytesLimit();
  m_operationLogger->AddKeyStorage(m_keyStorage, logInfo);
}

// With no filer there is nothing to wait for, which counts as success.
bool BaseBrain::SyncStorage() { return m_storageFiler ? m_storageFiler->WaitSync() : true; }

void BaseBrain::ClearWholeKeyStorageAndFiles() {
  if (m_storageFiler) m_storageFiler->ClearKeyStorage(m_storageId);
}

// Applies to the self-checking storage; with another implementation the cast gives null and the id
// is ignored.
void BaseBrain::SetStorageQueueThreadId(std::thread::id id) {
  if (auto* checked = dynamic_cast<Storage::KeyStorageSelfCheck*>(m_keyStorage.get())) {
    checked->SetStorageQueueThreadId(id);
  }
}

}  // namespace Core
