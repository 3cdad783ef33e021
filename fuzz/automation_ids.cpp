// Fuzz target of what the automation table reads from the server: the input as one automation
// id of each family (an event, a variable, an action, an action with its JSON forms) and as a
// state machine record, whose ids give the abonents the table marks. An id that reads must write
// a text that reads again as the same kind.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "FuzzCheck.h"
#include "base/json/JsonException.h"
#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "intercom/AutomationIds.h"
#include "rest/AutomationStateMachine.h"
#include "ui/data/OtherEntries.h"

namespace {

namespace A = TolvaneCommon::Automation;

template <class V>
void ReadAndWriteBack(const std::wstring& text, std::optional<V> (*parse)(const std::wstring&)) {
  const std::optional<V> read = parse(text);
  if (!read) return;
  std::visit(
      [&](const auto& kind) {
        std::wstring id;
        // The JSON actions have no colon form.
        if constexpr (requires { kind.GetId(id); }) {
          if (!kind.GetId(id).IsOk()) return;  // a part holding ":" cannot be written
          const std::optional<V> again = parse(id);
          FUZZ_CHECK(again && again->index() == read->index());
        }
      },
      *read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::wstring text = text::UTF8_UTF16(bytes);
  ReadAndWriteBack(text, &A::ParseEventId);
  ReadAndWriteBack(text, &A::ParseVariableId);
  ReadAndWriteBack(text, &A::ParseActionId);
  (void)A::ParseActionStr(text);
  JSON::Value value;
  if (!JSON::Value::Parse(bytes, value)) return 0;
  RestApi::AutomationStateMachine machine;
  try {
    if (!machine.FromJson(value)) return 0;
  } catch (const JSON::Exception&) {
    return 0;
  }
  (void)TolVoder::Ui::AutomationStateMachineEntry::AbonentMapOf(machine);
  return 0;
}
