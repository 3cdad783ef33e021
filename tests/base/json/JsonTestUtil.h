// Small helpers for the JSON value tests: values of each kind, and the outcome of an operation
// as text ("! " and the exception text when it throws).
#pragma once

#include "base/json/JsonValue.h"

#include <sstream>
#include <string>

namespace jsontest {

inline JSON::Value Int(long v) {
  JSON::Value value;
  value = v;
  return value;
}

inline JSON::Value Dbl(double v) {
  JSON::Value value;
  value = v;
  return value;
}

inline JSON::Value Str(const wchar_t* v) {
  JSON::Value value;
  value = v;
  return value;
}

inline JSON::Value Lit(JSON::LiteralValue_t v) {
  JSON::Value value;
  value = v;
  return value;
}

inline JSON::Value Kind(JSON::ObjectType_t type) {
  JSON::Value value;
  value.SetType(type);
  return value;
}

inline std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

template <class T>
std::string Show(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "true" : "false";
  } else if constexpr (std::is_same_v<T, std::wstring>) {
    return Narrow(v);
  } else {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
  }
}

// Runs fn and shows its result, or "! " and the text of the JSON::Exception it throws.
template <class Fn>
std::string Outcome(Fn&& fn) {
  try {
    return Show(fn());
  } catch (const JSON::Exception& e) {
    return std::string("! ") + e.what();
  }
}

}  // namespace jsontest
