/*
 * Writes a group to JSON and reads it back by the same keys.
 */
#include "rest/Group.h"

namespace RestApi {

void Group::GetToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"Name"] = Name;
  out[L"Color"] = Color;
}

bool Group::SetFromJson(const JSON::Value& in) {
  // Defaults overwrite too, so a reused object keeps no old field.
  Id = in.TryGet<std::wstring>(L"Id", L"");
  Name = in.TryGet<std::wstring>(L"Name", L"");
  Color = in.TryGet<int>(L"Color", 0);
  return true;
}

}  // namespace RestApi
