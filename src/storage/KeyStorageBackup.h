// The zip backup of a key storage: when one falls due and runs, writing it through an archiver,
// and the removal of backups older than the days kept.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "base/UnpackedValue.h"
#include "storage/IKeyStorage.h"
#include "storage/IKeyStorageFiler.h"

class IDebugLog;

namespace Storage::Backup {

// Seconds since 1970 of a UTC time; 0 for a time before 1970 (an empty time).
std::uint64_t SecondsOf(const DateTime::UnpackedValue& utc);
std::uint32_t DayOf(const DateTime::UnpackedValue& utc);

// Due when the day or the hour period (hour / periodHours; 0 counts as 1) changed since the last.
bool BecomesDue(const DateTime::UnpackedValue& now, const DateTime::UnpackedValue& last, std::uint32_t periodHours);
// A due backup runs after 60 s due or 10 s without a change.
bool Runs(const DateTime::UnpackedValue& now, const DateTime::UnpackedValue& dueTime,
          const DateTime::UnpackedValue& lastChange);

// Writes "<folder>/YYYYMMDD-HHMMSS.zip" of every value not of a memory-only type, then removes
// the backups of days before today minus keepDays; both steps are reported to the log.
void Write(IArchiver& archiver, IKeyStorage& storage, const std::wstring& folder,
           const std::set<std::wstring>* memoryOnlyTypes, const DateTime::UnpackedValue& now, std::uint32_t keepDays,
           IDebugLog* log);

// Deletes the "*.zip" files whose names begin with a date YYYYMMDD before `dayLimit` (days since
// 1970), unless the folder holds a single zip file. Other names stay.
void DeleteFilesBefore(const std::wstring& folder, std::int64_t dayLimit);

}  // namespace Storage::Backup
