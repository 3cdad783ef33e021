// Fuzz target of the debug log's own reading of its settings file at start: the input is the
// file's text. Whatever it holds gives settings with a folder text ending in a slash and named
// streams only; nothing outside the result is touched.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/CDebugLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1 << 16)) return 0;
  const CDebugLog::FileSettings settings =
      CDebugLog::ParseSettings(std::string(reinterpret_cast<const char*>(data), size));
  FUZZ_CHECK(!settings.logFolder.empty() && settings.logFolder.back() == L'/');
  for (const auto& [id, enabled] : settings.streams) FUZZ_CHECK(!id.empty());
  return 0;
}
