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

// A record's reader and writer under whichever of their two names it offers.
template <class R>
bool Read(R& record, const JSON::Value& in) {
  if constexpr (requires { record.FromJson(in); }) {
    return record.FromJson(in);
  } else {
    return record.SetFromJson(in);
  }
}

template <class R>
void Write(const R& record, JSON::Value& out) {
  if constexpr (requires { record.ToJson(out); }) {
    record.ToJson(out);
  } else {
    record.GetToJson(out);
  }
}

// The compact text the record's writer gives.
template <class R>
std::wstring Written(const R& record) {
  JSON::Value value;
  Write(record, value);
  return value.GetString();
}

// Read into a fresh record (which must report true) and written into a fresh value.
template <class R>
std::wstring ReadWritten(const JSON::Value& in) {
  R record{};
  EXPECT_TRUE(Read(record, in)) << text::UTF16_UTF8(in.GetString());
  return Written(record);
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
