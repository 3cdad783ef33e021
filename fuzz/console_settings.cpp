// Fuzz target of the console's stored settings: the input is taken as one JSON text (a stored
// file's user value) and read as console settings and as a server connection profile. Reading
// never refuses, and whatever was read writes a text that reads back to the same value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "JsonRoundTrip.h"
#include "base/json/JsonValue.h"
#include "console/ConsoleSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  JSON::Value value;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;
  TolVoder::VoderConfig config;
  FUZZ_CHECK(config.SetFromJson(value));
  fuzz::CheckStable(config);
  TolVoder::ServerConnection profile;
  FUZZ_CHECK(profile.SetFromJson(value));
  fuzz::CheckStable(profile);
  return 0;
}
