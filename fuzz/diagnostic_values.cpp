// Fuzz target of the device tests' stored values: the input is one JSON text (a stored file's
// user value) read as the local test settings and as the verdicts of a profile. Reading never
// refuses, whatever was read writes a text that reads back to the same value, and every device's
// verdicts fold into a state of the enumeration.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "JsonRoundTrip.h"
#include "base/json/JsonValue.h"
#include "ui/diagnostics/StorageValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace TolVoder::Ui::Diagnostic;
  JSON::Value value;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;
  LocalTestSettings settings;
  FUZZ_CHECK(settings.SetFromJson(value));
  fuzz::CheckStable(settings);
  DiagnosticResults results;
  FUZZ_CHECK(results.SetFromJson(value));
  fuzz::CheckStable(results);
  for (const DeviceTestsInfo& device : results.results) {
    const auto state = static_cast<std::int32_t>(device.GetAggregatedState());
    FUZZ_CHECK(state >= 0 && state <= static_cast<std::int32_t>(ETestState::Error));
  }
  return 0;
}
