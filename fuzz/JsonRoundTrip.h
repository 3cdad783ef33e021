// What the JSON fuzz targets check of every record they read: whatever was read writes a text
// that reads back and writes the same text again.
#pragma once

#include <string>
#include <type_traits>

#include "FuzzCheck.h"
#include "base/json/JsonValue.h"

namespace fuzz {

// The record's JSON form as text; records write themselves with GetToJson or ToJson.
template <class T>
std::wstring Written(const T& value) {
  JSON::Value out;
  out.SetTypeObject();
  if constexpr (requires { value.GetToJson(out); }) {
    value.GetToJson(out);
  } else {
    value.ToJson(out);
  }
  return out.GetString();  // throws, and so fails, on an undefined member
}

// Reads the record with SetFromJson or FromJson; the reader's answer (true when it gives none).
template <class T>
bool ReadFrom(T& value, const JSON::Value& in) {
  if constexpr (requires { value.SetFromJson(in); }) {
    if constexpr (std::is_void_v<decltype(value.SetFromJson(in))>) {
      value.SetFromJson(in);
      return true;
    } else {
      return static_cast<bool>(value.SetFromJson(in));
    }
  } else if constexpr (std::is_void_v<decltype(value.FromJson(in))>) {
    value.FromJson(in);
    return true;
  } else {
    return static_cast<bool>(value.FromJson(in));
  }
}

// Whether reading back the written text must also be accepted by the reader.
enum class Reread { MayRefuse, Accepted };

// Read, write, read: the second reading writes the first text, and `same` holds of the two.
template <class T, class Same>
void CheckStable(const T& first, Same&& same, Reread reread = Reread::MayRefuse) {
  const std::wstring text = Written(first);
  JSON::Value parsed;
  FUZZ_CHECK(JSON::Value::Parse(text, parsed));
  T second;
  const bool accepted = ReadFrom(second, parsed);
  FUZZ_CHECK(accepted || reread == Reread::MayRefuse);
  FUZZ_CHECK(Written(second) == text);
  FUZZ_CHECK(same(first, second));
}

template <class T>
void CheckStable(const T& first) {
  CheckStable(first, [](const T&, const T&) { return true; });
}

}  // namespace fuzz
