// Small stored value types for the storage tests.
#pragma once

#include <stdexcept>
#include <string>

#include "storage/Value.h"

namespace test {

// A record with two members; reading fails (throws) when a member is missing.
struct PointRecord {
  int x = 0;
  std::wstring name;

  void GetToJson(JSON::Value& out) const {
    out[L"x"] = x;
    out[L"name"] = name;
  }
  bool SetFromJson(const JSON::Value& in) {
    x = in[L"x"];
    name = static_cast<const std::wstring&>(in[L"name"]);
    return true;
  }
};

// A record whose JSON is a plain number; writing throws when asked to.
struct CounterRecord {
  double count = 0;
  bool failWrite = false;

  void GetToJson(JSON::Value& out) const {
    if (failWrite) throw std::runtime_error("counter cannot be written");
    out = count;
  }
  bool SetFromJson(const JSON::Value& in) {
    if (in.Type() != JSON::Type_Int && in.Type() != JSON::Type_Double) return false;
    count = in;
    return true;
  }
};

inline constexpr wchar_t PointTypeId[] = L"Point";
inline constexpr wchar_t CounterTypeId[] = L"Counter";

using PointValue = Storage::Value<PointRecord, &PointTypeId, true>;
using CounterValue = Storage::Value<CounterRecord, &CounterTypeId, false>;

inline std::shared_ptr<const Storage::ValueBase> MakePoint(int x, const std::wstring& name = L"") {
  auto v = std::make_shared<PointValue>();
  v->x = x;
  v->name = name;
  return v;
}

inline std::shared_ptr<const Storage::ValueBase> MakeCounter(double count) {
  auto v = std::make_shared<CounterValue>();
  v->count = count;
  return v;
}

}  // namespace test
