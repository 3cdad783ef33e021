// The two members of the debug log's settings file that the log viewer edits, "LoggingLevel" and
// "LogStates": read from a parsed file, set in it, and the file rewritten with only those changed.
// No Qt here: any thread, and the fuzz target, use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ErrInfo.h"
#include "base/json/JsonValue.h"
#include "core/IDebugLog.h"

namespace QtCommon::DebugLogSettings {

inline constexpr std::int32_t kDefaultLevel = 2;

// "LoggingLevel" as a 32-bit integer; the default when the root is no object, or the member is
// absent, not an integer or out of range.
std::int32_t ReadLevel(const JSON::Value& root);
// The elements of "LogStates" that are objects of exactly one member with a non-empty name and a
// literal value (null reads as off), in file order; every other element is skipped.
std::vector<IDebugLog::LogStatesData> ReadStates(const JSON::Value& root);

// What one write changes; an empty field leaves its member as the file has it.
struct Edit {
  std::optional<std::int32_t> level;
  std::optional<std::vector<IDebugLog::LogStatesData>> states;  // elements with an empty id are left out
};
// Sets the edited members of an object; other members stay as they are.
void Apply(JSON::Value& root, const Edit& edit);

enum class FileState { Read, Missing, Unusable };
// Reads and parses the file (a leading byte order mark skipped). Read: `root` is an object.
// Missing: no file at the path. Unusable: anything else; `err` says why.
FileState ReadFile(const std::wstring& path, JSON::Value& root, ErrInfo& err);

// Reads the file again, applies `edit` and replaces the file through a temporary renamed over
// it, as compact UTF-8 JSON. A missing file is made from `fallback` (the settings as last read);
// a file that is no longer a JSON object is left as it stands and the result is an error.
ErrInfo Rewrite(const std::wstring& path, const JSON::Value& fallback, const Edit& edit);

}  // namespace QtCommon::DebugLogSettings
