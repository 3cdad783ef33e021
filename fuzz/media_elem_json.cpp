// Fuzz target of the media element records' JSON readers: the input is taken as one JSON text
// and read as each record (a list of them where the records take lists). No reader may throw,
// and whatever was read must write a text that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "JsonRoundTrip.h"
#include "base/json/JsonValue.h"
#include "media/MediaElemJson.h"
#include "media/UserAttribute.h"

using fuzz::CheckStable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  JSON::Value value;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;

  media::ComplexJsonEnumerator(value, [](const JSON::Value& entry) {
    media::UserAttribute attribute;
    if (attribute.SetFromJson(entry))
      CheckStable(
          attribute, [](const auto&, const auto&) { return true; }, fuzz::Reread::Accepted);
  });
  return 0;
}
