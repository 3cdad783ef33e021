// The REST form of a dynamic connection's data: who created it and when it is removed, each
// optional (an absent field is not written).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json/JsonValue.h"

namespace RestApi {

class DynamicConnectionSpecificData {
 public:
  static const std::wstring Name;  // "DynamicConnectionSpecificData", the connection record's member

  virtual ~DynamicConnectionSpecificData() = default;
  virtual void ToJson(JSON::Value& out) const;
  // A non-text "CreatorId" and a "TimeToRemove" that is no integer, or a negative one, are absent.
  virtual bool FromJson(const JSON::Value& in);
  bool operator==(const DynamicConnectionSpecificData& other) const {
    return CreatorId == other.CreatorId && TimeToRemove == other.TimeToRemove;
  }

  std::optional<std::wstring> CreatorId;
  std::optional<std::uint64_t> TimeToRemove;  // seconds since 1970-01-01 UTC
};

}  // namespace RestApi
