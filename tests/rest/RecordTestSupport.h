// What the record tests share: JSON from text, fixture files, and a record read from JSON and
// written back through whichever pair of operations it offers.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/json/JsonValue.h"
#include "base/utfconv.h"

namespace recordtest {

inline JSON::Value Json(const std::wstring& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v)) << text::UTF16_UTF8(text);
  return v;
}

// The fixture's text without its final line break.
inline std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(IC_REST_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

template <class Record>
bool Read(Record& record, const JSON::Value& in) {
  if constexpr (requires { record.FromJson(in); }) {
    return record.FromJson(in);
  } else {
    return record.SetFromJson(in);
  }
}

template <class Record>
void Write(const Record& record, JSON::Value& out) {
  if constexpr (requires { record.ToJson(out); }) {
    record.ToJson(out);
  } else {
    record.GetToJson(out);
  }
}

// The record's compact text, written into a fresh value.
template <class Record>
std::wstring Text(const Record& record) {
  JSON::Value out;
  Write(record, out);
  return out.GetString();
}

// Read into a fresh record (true expected) and written into a fresh value.
template <class Record>
std::wstring ReadWrite(const JSON::Value& in) {
  Record record{};
  EXPECT_TRUE(Read(record, in)) << text::UTF16_UTF8(in.GetString());
  return Text(record);
}

}  // namespace recordtest
