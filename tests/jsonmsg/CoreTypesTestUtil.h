// Helpers of the core-type tests: JSON from text, and a stored value sent through the storage's
// file form and made again by its registered builder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "storage/ValueBase.h"

namespace coretypes_test {

inline JSON::Value Json(const std::wstring& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v)) << text::UTF16_UTF8(text);
  return v;
}

template <class StoredValue>
std::unique_ptr<StoredValue> ThroughStorage(const StoredValue& value) {
  const std::wstring key = L"k";
  std::wstring readKey;
  std::unique_ptr<Storage::ValueBase> back(Storage::ValueBase::CreateNewValueFromString(value.Serialize(&key), &readKey));
  EXPECT_EQ(readKey, key);
  auto* typed = dynamic_cast<StoredValue*>(back.get());
  if (typed != nullptr) back.release();
  return std::unique_ptr<StoredValue>(typed);
}

}  // namespace coretypes_test
