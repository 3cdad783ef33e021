// Helpers of the REST record tests: JSON from text, a record's compact text, fixture files.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/json/JsonValue.h"
#include "base/utfconv.h"

namespace rest_test {

inline JSON::Value Json(const std::wstring& text) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(text, value)) << text::UTF16_UTF8(text);
  return value;
}

// The compact text the record's writer gives.
template <class R>
std::wstring Written(const R& record) {
  JSON::Value value;
  record.ToJson(value);
  return value.GetString();
}

// A fixture of tests/rest/fixtures as wide text, without a trailing line break.
inline std::wstring Fixture(const std::string& name) {
  std::ifstream in(std::string(IC_REST_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
  return text::UTF8_UTF16(bytes);
}

}  // namespace rest_test
