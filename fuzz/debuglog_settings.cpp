// Fuzz target of the log viewer's reader of the debug log's settings file: the input parsed as
// JSON, its level and stream switches read (never throwing, every id non-empty), written back
// into a copy that differs from the input only in those two members, and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "base/json/JsonValue.h"
#include "core/DebugLogSettingsFile.h"

namespace Settings = QtCommon::DebugLogSettings;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  JSON::Value root;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), root)) return 0;
  const std::int32_t level = Settings::ReadLevel(root);
  const auto states = Settings::ReadStates(root);
  for (const auto& state : states) FUZZ_CHECK(!state.id.empty());
  if (root.Type() != JSON::Type_Object) {
    FUZZ_CHECK(level == Settings::kDefaultLevel && states.empty());
    return 0;
  }

  Settings::Edit edit;
  edit.level = level;
  edit.states = states;
  JSON::Value written = root;
  Settings::Apply(written, edit);

  // A number beyond a double's range reads as an infinity, which cannot be written back: the
  // settings file is then left as it is.
  std::wstring text;
  try {
    text = written.GetString();
  } catch (const JSON::Exception&) {
    return 0;
  }
  JSON::Value back;
  FUZZ_CHECK(JSON::Value::Parse(text, back));
  FUZZ_CHECK(Settings::ReadLevel(back) == level);
  const auto again = Settings::ReadStates(back);
  FUZZ_CHECK(again.size() == states.size());
  for (std::size_t i = 0; i < states.size() && i < again.size(); ++i)
    FUZZ_CHECK(again[i].id == states[i].id && again[i].enabled == states[i].enabled);

  // Every other member as it was.
  for (const wchar_t* key : {L"LoggingLevel", L"LogStates"}) {
    root.Delete(key);
    written.Delete(key);
  }
  FUZZ_CHECK(root.GetString() == written.GetString());
  return 0;
}
