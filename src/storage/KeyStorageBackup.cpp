#include "storage/KeyStorageBackup.h"

#include <vector>

#include "base/DirList.h"
#include "base/fsapi.h"
#include "base/fspath.h"
#include "base/hrt.h"
#include "core/IDebugLog.h"
#include "storage/KeyStorageFiles.h"

namespace Storage::Backup {

std::uint64_t SecondsOf(const DateTime::UnpackedValue& utc) {
  return utc.year < 1970 ? 0 : utc.GetTotalSecondsAsInteger();
}

std::uint32_t DayOf(const DateTime::UnpackedValue& utc) { return utc.year < 1970 ? 0 : utc.GetDateAsInteger(); }

bool BecomesDue(const DateTime::UnpackedValue& now, const DateTime::UnpackedValue& last, std::uint32_t periodHours) {
  const std::uint32_t period = periodHours == 0 ? 1 : periodHours;
  return DayOf(now) > DayOf(last) || now.hour / period > last.hour / period;
}

bool Runs(const DateTime::UnpackedValue& now, const DateTime::UnpackedValue& dueTime,
          const DateTime::UnpackedValue& lastChange) {
  const std::uint64_t seconds = SecondsOf(now);
  return seconds > SecondsOf(dueTime) + 60 || seconds > SecondsOf(lastChange) + 10;
}

void Write(IArchiver& archiver, IKeyStorage& storage, const std::wstring& folder,
           const std::set<std::wstring>* memoryOnlyTypes, const DateTime::UnpackedValue& now, std::uint32_t keepDays,
           IDebugLog* log) {
  wchar_t stamp[32] = {};
  now.FormatDateTimeCompact(stamp);
  const std::wstring zipPath = fs::JoinPaths(folder, std::wstring(stamp) + L".zip");
  const std::uint64_t started = HRT_GetMicrosec();

  struct Item {
    std::wstring typeId;
    std::wstring key;
    std::shared_ptr<const ValueBase> value;
  };
  std::vector<Item> items;
  storage.ForEach([&](const std::wstring& key, std::shared_ptr<const ValueBase> value) {
    if (value && (memoryOnlyTypes == nullptr || memoryOnlyTypes->count(value->GetTypeId()) == 0))
      items.push_back({value->GetTypeId(), key, std::move(value)});
    return true;
  });

  std::unique_ptr<IArchive> archive = archiver.CreateArchive();
  if (archive) {
    archive->Open(zipPath);
    for (const Item& item : items) {
      const std::string text = item.value->Serialize(&item.key);
      archive->AddFile(text.data(), text.size(), MakeValueFileName(item.typeId, item.key));
    }
    archive->Close();
    archive.reset();
  }
  const std::uint64_t written = HRT_GetMicrosec();
  if (log != nullptr)
    log->LogRecord(L"Backup to " + zipPath + L" elapsed: " + std::to_wstring((written - started) / 1000) + L" ms");

  DeleteFilesBefore(folder, static_cast<std::int64_t>(DayOf(now)) - keepDays);
  if (log != nullptr)
    log->LogRecord(L"Cleanup in " + folder + L" elapsed: " + std::to_wstring((HRT_GetMicrosec() - written) / 1000) +
                   L" ms");
}

void DeleteFilesBefore(const std::wstring& folder, std::int64_t dayLimit) {
  const auto list = Dir::List<Dir::AddAllNamesFilter, Dir::VectorContainerWrapper>(folder, L"*.zip", Dir::ListFiles);
  const auto& paths = *list.GetContainer();
  if (paths.size() == 1) return;
  for (const std::wstring& path : paths) {
    DateTime::UnpackedValue date;
    const std::wstring name = fs::GetLastName(path);
    if (!date.SetDateFromCompactString(name.c_str())) continue;
    if (date.year < 1970 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) continue;
    if (static_cast<std::int64_t>(date.GetDateAsInteger()) < dayLimit) fs::fsys->DelFile(path.c_str());
  }
}

}  // namespace Storage::Backup
