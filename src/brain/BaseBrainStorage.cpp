// The brain's key storage: the storage itself, its proxy for other threads and its folders.
#include "base/fspath.h"
#include "brain/BaseBrain.h"
#include "storage/KeyStorage.h"
#include "storage/KeyStorageProxy.h"

namespace Core {

void BaseBrain::CreateStorages() {
  m_keyStorage = Storage::CreateKeyStorage();
  m_storageProxy = Storage::CreateKeyStorageProxy(m_keyStorage, *this);
}

bool BaseBrain::OpenStorage() {
  fs::CreateFoldersForPath(std::wstring_view(m_storagePath));
  fs::CreateFoldersForPath(std::wstring_view(fs::JoinPaths(m_storagePath, std::wstring(L"backup"))));
  return true;
}

void BaseBrain::CloseStorage() {}

void BaseBrain::StartOperationLog(const BaseBrainConfig&) {}

bool BaseBrain::SyncStorage() { return true; }

void BaseBrain::ClearWholeKeyStorageAndFiles() {}

void BaseBrain::SetStorageQueueThreadId(std::thread::id) {}

}  // namespace Core
