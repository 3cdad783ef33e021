// Reading a storage folder back, with the repairs after an interrupted batch or a damaged file.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <deque>
#include <map>
#include <utility>

#include "base/DirList.h"
#include "base/FileReplaceBatch.h"
#include "base/WholeFile.h"
#include "base/fsapi.h"
#include "base/fspath.h"
#include "base/syserr.h"
#include "base/utfconv.h"
#include "storage/FilerFaultPoints.h"
#include "storage/KeyStorageFiler.h"
#include "storage/KeyStorageFiles.h"

namespace Storage {

struct KeyStorageFiler::SetAside {
  std::wstring folder;  // empty until made
};

struct KeyStorageFiler::Repairs {
  fs::FileReplaceBatch files;
  std::deque<std::string> texts;       // kept in place until the batch is prepared
  std::vector<std::wstring> failures;  // per item: the record that a failure writes, before " err:"
};

namespace {

// The value files of a folder by name, each with whether it may be opened: an entry that is not a
// regular file (a link to nowhere, a FIFO, a socket, a device) is listed, never opened. A folder
// that does not exist is empty; any other listing error is returned, since a listing that may
// miss files must not decide what exists.
os::SysErrCode ListValueFiles(const std::wstring& folder, std::map<std::wstring, bool>& files) {
  const Dir::List<Dir::AddByRegexFilter, Dir::MapContainerWrapper> list(folder, L".*\\.json$", Dir::ListFiles);
  files.clear();
  const os::SysErrCode error = list.GetErrorCode();
  if (error != 0) return error == ENOENT && list.GetContainer()->empty() ? 0 : error;
  for (const auto& [path, description] : *list.GetContainer())
    files.emplace(fs::GetLastName(path), (description.attributes & fs::AttribOther) == 0);
  return 0;
}

void DeleteMatching(const std::wstring& folder, const wchar_t* expression) {
  const auto list = Dir::List<Dir::AddByRegexFilter, Dir::VectorContainerWrapper>(folder, expression, Dir::ListFiles);
  for (const std::wstring& path : *list.GetContainer()) fs::fsys->DelFile(path.c_str());
}

// 1 when the state file says a batch was writing the main files, 0 when it says not, -1 when it
// cannot be read as JSON. A member that is not a boolean counts as false. A failure to read it
// (running out of memory included) is never taken for "no batch was interrupted".
int ReadTransactionState(const std::wstring& path) {
  JSON::Value state;
  try {
    if (!JSON::Value::ParseFile(path, state)) return -1;
    FilerFaultPoint(FilerStep::StateRead);
    if (state.Type() != JSON::Type_Object) return 0;
    const JSON::Value* member = state.Find(L"transaction");
    return member != nullptr && member->Type() == JSON::Type_Literal && static_cast<bool>(*member) ? 1 : 0;
  } catch (...) {
    return -1;
  }
}

bool EntryExists(const std::wstring& path) {
  struct stat info {};
  return ::lstat(text::UTF16_UTF8(path).c_str(), &info) == 0;
}

// A new folder under `base` named by the local time ("2024-05-17_14-03-09", "_2" ... when taken).
bool MakeStampedFolder(const std::wstring& base, std::wstring& made, int& error) {
  fs::CreateFoldersForPath(std::wstring_view(base));
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  for (int n = 1; n < 100; ++n) {
    std::wstring candidate = fs::JoinPaths(base, text::UTF8_UTF16(stamp));
    if (n > 1) candidate += L"_" + std::to_wstring(n);
    if (::mkdir(text::UTF16_UTF8(candidate).c_str(), 0700) == 0) {
      made = std::move(candidate);
      return true;
    }
    if (errno != EEXIST) break;
  }
  error = errno;
  return false;
}

std::wstring ShortText(const fs::FileReplaceBatch::Failure& failure) {
  ErrInfo err = ERR_INFO();
  err.ApiError(failure.code, std::wstring(failure.text));
  err.Silent();
  return err.GetErrorTextShort();
}

}  // namespace

bool KeyStorageFiler::_SetAside(const std::wstring& folder, const std::wstring& name, SetAside& place,
                                StorageReadReport& report) {
  const std::wstring copyFolder = fs::JoinPaths(folder, std::wstring(CopyFolderPath));
  const std::wstring file = fs::JoinPaths(folder, name);
  const auto fail = [&](const std::wstring& target, int error) {
    report.failure = L"The stored value " + file + L" could not be read, and setting it aside into " + target +
                     L" failed: " + SystemMessageOf(error);
    _Log(L"Storage value could not be set aside. file:" + file + L" folder:" + target + L" err:" +
         SystemMessageOf(error));
    return false;
  };
  if (place.folder.empty()) {
    int error = 0;
    if (!MakeStampedFolder(SetAsideFolderOf(folder), place.folder, error)) return fail(SetAsideFolderOf(folder), error);
  }
  bool copyMade = false;
  for (const bool copySide : {false, true}) {
    for (const wchar_t* suffix : {L"", L".err"}) {
      const std::wstring from = fs::JoinPaths(copySide ? copyFolder : folder, name + suffix);
      if (!EntryExists(from)) continue;
      const std::wstring targetFolder =
          copySide ? fs::JoinPaths(place.folder, std::wstring(CopyFolderPath)) : place.folder;
      if (copySide && !copyMade) {
        if (::mkdir(text::UTF16_UTF8(targetFolder).c_str(), 0700) != 0 && errno != EEXIST)
          return fail(targetFolder, errno);
        copyMade = true;
      }
      const std::wstring to = fs::JoinPaths(targetFolder, name + suffix);
      if (::rename(text::UTF16_UTF8(from).c_str(), text::UTF16_UTF8(to).c_str()) != 0) return fail(targetFolder, errno);
    }
  }
  _Log(L"Storage value set aside, neither of its files could be read. file:" + file + L" folder:" + place.folder);
  report.setAside.push_back(SetAsideValue{file, place.folder});
  return true;
}

bool KeyStorageFiler::_ReadKeyValuesFromFolderToStorage(const std::wstring& folder, IKeyStorage& storage,
                                                        StorageReadReport& report) {
  const std::wstring copyFolder = fs::JoinPaths(folder, std::wstring(CopyFolderPath));
  const std::wstring statePath = fs::JoinPaths(copyFolder, std::wstring(TransactionStateFileName));
  // Temporaries of writes that a crash interrupted.
  DeleteMatching(folder, L"\\.~.*\\.tmp");
  DeleteMatching(copyFolder, L"\\.~.*\\.tmp");

  const int state = ReadTransactionState(statePath);
  const bool interrupted = state == 1;
  // After an interrupted batch the copies hold the state from before it.
  const std::wstring& primary = interrupted ? copyFolder : folder;
  const std::wstring& secondary = interrupted ? folder : copyFolder;
  // Repairs delete what the other folder lacks: they need both listings whole. Without them the
  // read fails, nothing is changed, and the owner stops.
  std::map<std::wstring, bool> primaryFiles, secondaryFiles;
  for (const auto& [listed, files] : {std::pair(&primary, &primaryFiles), std::pair(&secondary, &secondaryFiles)}) {
    if (const os::SysErrCode error = ListValueFiles(*listed, *files); error != 0) {
      _Log(L"Error listing Storage folder, storage not read. folder:" + *listed + L" err:" +
           os::SystemErrCodeTextW(static_cast<int>(error)));
      report.failure =
          L"The storage folder " + *listed + L" could not be listed: " + SystemMessageOf(static_cast<int>(error));
      return false;
    }
  }
  if (state < 0) {
    _Log(L"Storage transaction state file cannot be read, restored (off). folder:" + folder);
    ErrInfo err = fs::WriteStringToFile(statePath.c_str(), TransactionStateOff);
    if (!err.IsOk()) err.AddError(L"Error restoring transaction state file (off)");
    DeleteMatching(copyFolder, L".*\\.json.copy$");
  }

  FolderFiles files;
  Repairs repairs;
  SetAside place;
  bool result = true;
  // An entry that is no regular file is named in the log; its value comes from the other file,
  // whose text then replaces the entry.
  const auto note = [&](const ReadSource& source) {
    if (!source.openable) _Log(L"Storage file is not a regular file, not opened. file:" + source.path);
  };
  for (const auto& [name, openable] : primaryFiles) {
    const auto other = secondaryFiles.find(name);
    const ReadSource first{fs::JoinPaths(primary, name), openable};
    const ReadSource second{fs::JoinPaths(secondary, name), other == secondaryFiles.end() || other->second};
    note(first);
    note(second);
    // Unreadable in both files: out of the way, so that the value starts from its defaults and
    // nothing of it is lost; the owner stops only when even that fails.
    if (!_ReadKeyValueFromFileToStorage(first, second, storage, files, repairs) &&
        !_SetAside(folder, name, place, report))
      result = false;
  }
  for (const auto& [name, openable] : secondaryFiles) {
    if (primaryFiles.count(name) != 0) continue;
    repairs.files.AddDelete(fs::JoinPaths(secondary, name));
    repairs.failures.push_back(L"Error deleting Storage file. file:" + name);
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

bool KeyStorageFiler::_ReadKeyValueFromFileToStorage(const ReadSource& primarySource, const ReadSource& secondarySource,
                                                     IKeyStorage& storage, FolderFiles& files, Repairs& repairs) {
  const std::wstring& primary = primarySource.path;
  const std::wstring& secondary = secondarySource.path;
  std::string primaryText, secondaryText;
  const bool primaryRead = primarySource.openable && _ReadTextFromFromFile(primary, primaryText);
  const bool secondaryRead = secondarySource.openable && _ReadTextFromFromFile(secondary, secondaryText);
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
