// What the message tests share: a message object from its members, and reading and writing a
// message class with the outcome checked.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/json/JsonValue.h"

namespace sessiontest {

// A message object of `name` with "msg_id" 9 and the given members (JSON text without braces).
inline JSON::Value Msg(const std::wstring& name, const std::wstring& members) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(
      L"{\"msg\":\"" + name + L"\",\"msg_id\":9" + (members.empty() ? L"" : L"," + members) + L"}", value));
  return value;
}

template <class M>
M Read(const std::wstring& members) {
  M msg;
  EXPECT_TRUE(msg.Deserialize(Msg(std::wstring(M::NameString), members)).IsOk());
  return msg;
}

template <class M>
JSON::Value Write(const M& msg) {
  JSON::Value json;
  EXPECT_TRUE(msg.Serialize(json).IsOk());
  return json;
}

}  // namespace sessiontest
