// Reading a storage folder back, with the repairs after an interrupted batch or a damaged file.
#include <deque>

#include "base/DirList.h"
#include "base/FileReplaceBatch.h"
#include "base/WholeFile.h"
#include "base/fsapi.h"
#include "base/fspath.h"
#include "storage/FilerFaultPoints.h"
#include "storage/KeyStorageFiler.h"
#include "storage/KeyStorageFiles.h"

namespace Storage {

struct KeyStorageFiler::Repairs {
  fs::FileReplaceBatch files;
  std::deque<std::string> texts;       // kept in place until the batch is prepared
  std::vector<std::wstring> failures;  // per item: the record that a failure writes, before " err:"
};

namespace {

using FileSet = Dir::SetContainerWrapper::ContainerType;

FileSet ListValueFiles(const std::wstring& folder) {
  return *Dir::List<Dir::AddByRegexFilter, Dir::SetContainerWrapper>(folder, L".*\\.json$", Dir::ListFiles)
              .GetContainer();
}

void DeleteMatching(const std::wstring& folder, const wchar_t* expression) {
  const auto list = Dir::List<Dir::AddByRegexFilter, Dir::VectorContainerWrapper>(folder, expression, Dir::ListFiles);
  for (const std::wstring& path : *list.GetContainer()) fs::fsys->DelFile(path.c_str());
}

// 1 when the state file says a batch was writing the main files, 0 when it says not, -1 when it
// cannot be read as JSON. A member that is not a boolean counts as false.
int ReadTransactionState(const std::wstring& path) {
  JSON::Value state;
  try {
    if (!JSON::Value::ParseFile(path, state)) return -1;
    if (state.Type() != JSON::Type_Object) return 0;
    const JSON::Value* member = state.Find(L"transaction");
    return member != nullptr && member->Type() == JSON::Type_Literal && static_cast<bool>(*member) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

std::wstring ShortText(const fs::FileReplaceBatch::Failure& failure) {
  ErrInfo err = ERR_INFO();
  err.ApiError(failure.code, std::wstring(failure.text));
  err.Silent();
  return err.GetErrorTextShort();
}

}  // namespace

bool KeyStorageFiler::_ReadKeyValuesFromFolderToStorage(const std::wstring& folder, IKeyStorage& storage) {
  const std::wstring copyFolder = fs::JoinPaths(folder, std::wstring(CopyFolderPath));
  const std::wstring statePath = fs::JoinPaths(copyFolder, std::wstring(TransactionStateFileName));
  // Temporaries of writes that a crash interrupted.
  DeleteMatching(folder, L"\\.~.*\\.tmp");
  DeleteMatching(copyFolder, L"\\.~.*\\.tmp");

  const int state = ReadTransactionState(statePath);
  const bool interrupted = state == 1;
  if (state < 0) {
    ErrInfo err = fs::WriteStringToFile(statePath.c_str(), TransactionStateOff);
    if (!err.IsOk()) err.AddError(L"Error restoring transaction state file (off)");
    DeleteMatching(copyFolder, L".*\\.json.copy$");
  }
  // After an interrupted batch the copies hold the state from before it.
  const std::wstring& primary = interrupted ? copyFolder : folder;
  const std::wstring& secondary = interrupted ? folder : copyFolder;
  const FileSet primaryFiles = ListValueFiles(primary);
  const FileSet secondaryFiles = ListValueFiles(secondary);

  FolderFiles files;
  Repairs repairs;
  bool result = true;
  std::set<std::wstring> primaryNames;
  for (const std::wstring& path : primaryFiles) {
    const std::wstring name = fs::GetLastName(path);
    primaryNames.insert(name);
    result = _ReadKeyValueFromFileToStorage(path, fs::JoinPaths(secondary, name), storage, files, repairs) && result;
  }
  for (const std::wstring& path : secondaryFiles) {
    if (primaryNames.count(fs::GetLastName(path)) != 0) continue;
    repairs.files.AddDelete(path);
    repairs.failures.push_back(L"Error deleting Storage file. file:" + fs::GetLastName(path));
  }
  const bool repaired = _ApplyRepairs(repairs);
  FilerFaultPoint(FilerStep::RecoverySynced);
  if (interrupted) {
    // The marker goes only once the folder holds the state from before the batch; otherwise the
    // next read restores again.
    if (!repaired) {
      _Log(L"Storage folder not fully restored, transaction state kept. folder:" + folder);
    } else {
      ErrInfo err = fs::WriteStringToFile(statePath.c_str(), TransactionStateOff);
      if (!err.IsOk()) err.AddError(L"Error restoring transaction state file (off)");
    }
  }

  files.complete = true;
  std::lock_guard lock(filesLock_);
  files_[folder] = std::move(files);
  return result;
}

bool KeyStorageFiler::_ReadKeyValueFromFileToStorage(const std::wstring& primary, const std::wstring& secondary,
                                                     IKeyStorage& storage, FolderFiles& files, Repairs& repairs) {
  std::string primaryText, secondaryText;
  const bool primaryRead = _ReadTextFromFromFile(primary, primaryText);
  const bool secondaryRead = _ReadTextFromFromFile(secondary, secondaryText);
  const bool identical = primaryText == secondaryText;
  const std::wstring name = fs::GetLastName(primary);

  const auto repair = [&](const std::wstring& path, const std::string& text, const wchar_t* failure) {
    if (identical) return;
    repairs.texts.push_back(text);
    repairs.files.AddWrite(path, repairs.texts.back());
    repairs.failures.push_back(failure + name);
  };
  if (primaryRead && _ReadKeyValueFromStringToStorage(primary, primaryText, storage, files)) {
    repair(secondary, primaryText, L"Error restoring Storage file copy. file:");
    return true;
  }
  if (secondaryRead && _ReadKeyValueFromStringToStorage(secondary, secondaryText, storage, files)) {
    repair(primary, secondaryText, L"Error restoring Storage file from copy. file:");
    return true;
  }
  _Log(L"Error reading Storage file and file copy. file:" + name);
  return false;
}

bool KeyStorageFiler::_ReadTextFromFromFile(const std::wstring& path, std::string& text) {
  ErrInfo err = ERR_INFO();
  ErrInfo read = fs::ReadWholeFile(path.c_str(), text);
  if (!read.IsOk()) {
    err.ApiError(read.GetErrorCode(), std::wstring(read.GetErrorStr()));
    read.Silent();
    return false;
  }
  if (!text.empty()) return true;

  const std::wstring errPath = path + L".err";
  ErrInfo written = fs::WriteStringToFile(errPath.c_str(), std::string());
  if (written.IsOk()) {
    fs::fsys->DelFile(path.c_str());
  } else {
    _Log(L"Error writing empty storage error file. file:" + fs::GetLastName(errPath) + L" err:" +
         written.GetErrorTextShort());
    written.Silent();
  }
  err.StrError(L"Cannot parse JSON file '" + path + L"' because its empty, removing it'");
  return false;
}

bool KeyStorageFiler::_ReadKeyValueFromStringToStorage(const std::wstring& path, const std::string& text,
                                                       IKeyStorage& storage, FolderFiles& files) {
  std::wstring key;
  std::shared_ptr<const ValueBase> value(ValueBase::CreateNewValueFromString(text, &key));
  if (value) {
    // The name rule folds different keys onto one name; a file is only taken for the value
    // whose name it carries.
    const std::wstring name = fs::GetLastName(path);
    if (MakeValueFileName(value->GetTypeId(), key) != name) {
      _Log(L"Storage file holds a value of another name, not loaded. file:" + name + L" type:" + value->GetTypeId() +
           L" key:" + key);
      return false;
    }
    files.owners[name] = FileOwner{value->GetTypeId(), key};
    storage.SetAnyTypeValueWithoutNotification(key, std::move(value));
    return true;
  }
  ErrInfo err = ERR_INFO();
  err.StrError(L"Cannot parse JSON file '" + path + L"' because it contains syntax errors'");
  const std::wstring errPath = path + L".err";
  ErrInfo written = fs::WriteStringToFile(errPath.c_str(), text);
  if (!written.IsOk()) {
    _Log(L"Error writing Storage error file. file:" + fs::GetLastName(errPath) + L" err:" +
         written.GetErrorTextShort());
    written.Silent();
  }
  return false;
}

bool KeyStorageFiler::_ApplyRepairs(Repairs& repairs) {
  fs::FileReplaceBatch& files = repairs.files;
  if (files.Size() == 0) return true;
  files.Prepare(true);
  bool ok = true;
  for (std::size_t i = 0; i < files.Size(); ++i) {
    if (!files.Commit(i)) {
      ok = false;
      _Log(repairs.failures[i] + L" err:" + ShortText(files.GetFailure(i)));
      continue;
    }
    FilerFaultPoint(FilerStep::RecoveryCommitted, i);
  }
  if (!files.SyncFolders()) {
    ok = false;
    _Log(L"Error syncing Storage folder. err:" + ShortText(files.GetFolderFailure()));
  }
  return ok;
}

}  // namespace Storage
