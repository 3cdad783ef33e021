// A named, coloured matrix group of the operator: an element of "/api/groups", the body of the
// group create and change requests, and the stored value "GroupConfig".
#pragma once

#include <cstdint>
#include <string>

#include "base/json/JsonValue.h"
#include "storage/Value.h"

namespace RestApi {

class Group {
 public:
  // "Id", "Name" and "Color", always.
  void GetToJson(JSON::Value& out) const;
  void ToJson(JSON::Value& out) const { GetToJson(out); }
  // Absent or unfit members are empty or 0; a value that is no object gives an empty group.
  // Always true.
  bool SetFromJson(const JSON::Value& in);
  bool FromJson(const JSON::Value& in) { return SetFromJson(in); }

  std::wstring Id;
  std::wstring Name;
  std::int32_t Color = 0;
};

inline constexpr wchar_t GroupConfigTypeId[] = L"GroupConfig";
using GroupConfig = Storage::Value<Group, &GroupConfigTypeId, true>;
// Defined here, not in a source file, so that every program using the type registers it, even
// when the library is linked statically and nothing else of the record's source is pulled in.
inline const GroupConfig::AutoRegister GroupConfigRegistration;

}  // namespace RestApi
