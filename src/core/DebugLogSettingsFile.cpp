/*
 * Reads the logging level and the stream switches from a debug log's JSON settings and writes
 * edits of them back. Rewrite loads the document through ReadFile, lets Apply replace the edited
 * keys in memory and then writes the result to the same path. The whole document is carried along,
 * so keys outside the edit stay in it. ReadLevel and ReadStates only look at a document the caller
 * has already loaded.
 */
#include "core/DebugLogSettingsFile.h"

#include <cerrno>
#include <limits>
#include <utility>

#include "base/WholeFile.h"

namespace QtCommon::DebugLogSettings {

namespace {

constexpr const wchar_t* kLevelKey = L"LoggingLevel";
constexpr const wchar_t* kStatesKey = L"LogStates";

}  // namespace

std::int32_t ReadLevel(const JSON::Value& root) {
  const JSON::Value* level = root.FindEx(kLevelKey).second;
  if (level == nullptr || level->Type() != JSON::Type_Int) return kDefaultLevel;
  const long value = static_cast<long>(*level);
  // Checked before narrowing: 4294967298 would otherwise be cut to 2 and pass for a real level.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return kDefaultLevel;
  return static_cast<std::int32_t>(value);
}

std::vector<IDebugLog::LogStatesData> ReadStates(const JSON::Value& root) {
  std::vector<IDebugLog::LogStatesData> states;
  const JSON::Value* array = root.FindEx(kStatesKey).second;
  if (array == nullptr || array->Type() != JSON::Type_Array) return states;
  for (std::size_t i = 0; i < array->ArraySize(); ++i) {
    const JSON::Value& element = (*array)[static_cast<unsigned long>(i)];
    if (element.Type() != JSON::Type_Object || element.ObjectSize() != 1) continue;
    element.EnumSubObjects([&](const std::wstring& name, const JSON::Value& value) {
      // Stricter than ReadStreamSetting in DebugLogSettings.cpp, which takes integers too: {"Net":
      // 1} is left out here.
      if (name.empty() || value.Type() != JSON::Type_Literal) return;
      // A literal reads as a bool without throwing: only true is on.
      states.push_back({name, static_cast<bool>(value)});
    });
  }
  return states;
}

void Apply(JSON::Value& root, const Edit& edit) {
  if (edit.level) root[kLevelKey] = static_cast<int>(*edit.level);
  // An unset list leaves the key alone, while a set but empty one replaces it with an empty array.
  if (edit.states) {
    JSON::Value array;
    array.SetTypeArray();
    // Counts only the states kept, so the ids "A", "" and "B" fill places 0 and 1 without a gap.
    unsigned long next = 0;
    for (const IDebugLog::LogStatesData& state : *edit.states) {
      if (state.id.empty()) continue;
      JSON::Value element;
      element[std::wstring_view(state.id)] = state.enabled;
      array[next++] = std::move(element);
    }
    root[kStatesKey] = std::move(array);
  }
}

FileState ReadFile(const std::wstring& path, JSON::Value& root, ErrInfo& err) {
  root.Clear();
  std::wstring text;
  ErrInfo read = fs::ReadStringFromFile(path.c_str(), text);
  if (!read.IsOk()) {
    // Only these two codes mean there is no file. Any other error, such as denied access, must not
    // count as missing, or Rewrite would put the fallback in place of a file that exists.
    const bool missing =
        read.GetErrorType() == ErrTypeApi && (read.GetErrorCode() == static_cast<std::uint32_t>(ENOENT) ||
                                              read.GetErrorCode() == static_cast<std::uint32_t>(ENOTDIR));
    if (missing) {
      read.Silent();
      return FileState::Missing;
    }
    err += read;
    return FileState::Unusable;
  }
  if (!text.empty() && text.front() == L'\xFEFF') text.erase(0, 1);
  if (!JSON::Value::Parse(text, root) || root.Type() != JSON::Type_Object) {
    // Parsing may have succeeded with an array or a number, so the root is emptied: callers get
    // content only with FileState::Read.
    root.Clear();
    err.StrError(L"not a JSON object: file " + path);
    return FileState::Unusable;
  }
  return FileState::Read;
}

ErrInfo Rewrite(const std::wstring& path, const JSON::Value& fallback, const Edit& edit) {
  ErrInfo err = ERR_INFO();
  JSON::Value root;
  switch (ReadFile(path, root, err)) {
    case FileState::Read: break;
    case FileState::Missing:
      if (fallback.Type() != JSON::Type_Object) return err.StrError(L"no settings to write: file " + path);
      root = fallback;
      break;
    case FileState::Unusable:
      // A hand edit in progress, or damage: not ours to overwrite.
      return err.AddError(L"debug-log settings not written, the file is kept as it is");
  }
  Apply(root, edit);
  std::wstring text;
  try {
    // The full text is made before the file is touched, so a throw here leaves the old contents in
    // place.
    text = root.GetString();
  } catch (const JSON::Exception&) {
    // A number beyond a double's range reads as an infinity, which JSON cannot write back.
    return err.AddError(L"debug-log settings not written, the file is kept as it is");
  }
  err += fs::WriteStringToFile(path.c_str(), text);
  return err;
}

}  // namespace QtCommon::DebugLogSettings
