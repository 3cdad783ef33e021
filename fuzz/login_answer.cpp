// Fuzz target of the login answer's check: whatever it takes as a session id is short, non-empty,
// quoted in the answer and made only of characters that travel in a header as they are.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "rest/RestHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> id = RestHelper::SessionIdFromLoginAnswer(body);
  if (!id) return 0;
  FUZZ_CHECK(!id->empty() && id->size() <= 256);
  FUZZ_CHECK(body.find("\"" + *id + "\"") != std::string_view::npos);
  for (const char c : *id) FUZZ_CHECK(c > ' ' && c < 0x7f && c != '"' && c != '\\' && c != ',' && c != ';');
  FUZZ_CHECK(RestHelper::SessionIdFromLoginAnswer("\"" + *id + "\"") == id);
  return 0;
}
