// What the record tests share: JSON text parsed (a failed parse fails the test), a record's JSON
// form as text, and wide text narrowed for failure messages.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/json/JsonValue.h"

namespace mediatest {

inline std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

inline JSON::Value Parsed(const std::wstring& text) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(text, value)) << Narrow(text);
  return value;
}

template <class T>
std::wstring Written(const T& record) {
  JSON::Value value;
  record.GetToJson(value);
  return value.GetString();
}

}  // namespace mediatest
