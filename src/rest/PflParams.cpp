/*
 * Converts the listening choice to and from JSON, with the type as text.
 */
#include "rest/PflParams.h"

namespace RestApi {

void PflParams::ToJson(JSON::Value& out) const {
  out.Clear();
  out[L"AbonentId"] = AbonentId;
  out[L"PflType"] = TolvaneCommon::PflTypeToStr(PflType);
}

bool PflParams::FromJson(const JSON::Value& in) {
  AbonentId = in.TryGet<std::wstring>(L"AbonentId", L"");
  // An absent key takes the same path as an unknown text.
  PflType = TolvaneCommon::StrToPflType(in.TryGet<std::wstring>(L"PflType", L""));
  return true;
}

}  // namespace RestApi
