// A server notification for the dispatch tests, read from its JSON text as the REST client reads it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/json/JsonValue.h"
#include "rest/Notify.h"

namespace test {

template <class N>
std::unique_ptr<RestApi::Notify> Parsed(const char* json) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(std::string(json), value)) << json;
  auto notify = std::make_unique<N>();
  EXPECT_TRUE(notify->FromJson(value)) << json;
  return notify;
}

}  // namespace test
