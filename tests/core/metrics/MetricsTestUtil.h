// Helpers of the metrics tests: JSON values built member by member, and a label hash that
// makes every label set collide.
#pragma once

#include "base/json/JsonTestUtil.h"
#include "base/json/JsonValue.h"
#include "core/metrics/Labels.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace metricstest {

using jsontest::Dbl;
using jsontest::Int;
using jsontest::Str;

inline JSON::Value Label(const wchar_t* name, const wchar_t* value) {
  JSON::Value label;
  label[L"Name"] = name;
  label[L"Value"] = value;
  return label;
}

// A metric object with the given labels (JSON objects) and VarType; no value yet.
inline JSON::Value MetricJson(std::initializer_list<JSON::Value> labels, long varType, long timestamp = 0) {
  JSON::Value m;
  JSON::Value& array = m[L"Labels"];
  array.SetTypeArray();
  size_t i = 0;
  for (const JSON::Value& label : labels) array[i++] = label;
  m[L"VarType"] = varType;
  m[L"Timestamp"] = timestamp;
  return m;
}

// While alive, every label set of every family hashes alike.
class CollidingLabelHash {
 public:
  CollidingLabelHash() : previous_(metrics::SetLabelTextHash([](std::string_view) -> std::uint64_t { return 7; })) {}
  ~CollidingLabelHash() { metrics::SetLabelTextHash(previous_); }
  CollidingLabelHash(const CollidingLabelHash&) = delete;
  CollidingLabelHash& operator=(const CollidingLabelHash&) = delete;

 private:
  metrics::LabelTextHash previous_;
};

}  // namespace metricstest
