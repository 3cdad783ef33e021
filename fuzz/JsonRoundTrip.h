// What the JSON fuzz targets check of every record they read: whatever was read writes a text
// that reads back and writes the same text again.
#pragma once

#include <cstdlib>
#include <string>

#include "base/json/JsonValue.h"

namespace fuzz {

template <class T>
std::wstring Written(const T& value) {
  JSON::Value out;
  out.SetTypeObject();
  value.GetToJson(out);
  return out.GetString();
}

// Read, write, read: the second reading writes the first text, and `same` holds of the two.
template <class T, class Same>
void CheckStable(const T& first, Same&& same) {
  const std::wstring text = Written(first);
  JSON::Value parsed;
  if (!JSON::Value::Parse(text, parsed)) std::abort();
  T second;
  second.SetFromJson(parsed);
  if (Written(second) != text || !same(first, second)) std::abort();
}

template <class T>
void CheckStable(const T& first) {
  CheckStable(first, [](const T&, const T&) { return true; });
}

}  // namespace fuzz
