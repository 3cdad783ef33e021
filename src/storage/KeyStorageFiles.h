// Names and fixed texts of the storage folders: the value-file name made from a type id and a
// key, the copy folder, the transaction state file and the continuation of multi-line records.
#pragma once

#include <string>
#include <string_view>

namespace Storage {

inline constexpr wchar_t KeyValueFileExt[] = L".json";
inline constexpr wchar_t CopyFolderPath[] = L"copy";
inline constexpr wchar_t TransactionStateFileName[] = L"_transaction.state";

// Contents of the transaction state file while a batch writes the main files, and otherwise.
inline constexpr char TransactionStateOn[] = "{ \"transaction\": true }";
inline constexpr char TransactionStateOff[] = "{ \"transaction\": false }";

// The text with each of the characters " % ' * , / : ; ? \ ^ ` ~ written as a full stop and a
// letter; every other character unchanged. Not reversible: different texts may give one name.
std::wstring EscapeFileNamePart(std::wstring_view text);

// escape(type id) + "-" + escape(key) + ".json".
std::wstring MakeValueFileName(std::wstring_view typeId, std::wstring_view key);

// Where a read-back sets aside the values it cannot read: beside the storage folder
// ".../storage/", the folder ".../storage-set-aside" (no trailing slash).
std::wstring SetAsideFolderOf(std::wstring_view storageFolder);

// The C library's message of a system error code, without the code: what the storage's reports
// to the administrator show ("No space left on device").
std::wstring SystemMessageOf(int code);

// Carriage return, line feed and 37 blanks: the next line of a multi-line debug-log record.
const std::wstring& DbgLogNl();

}  // namespace Storage
