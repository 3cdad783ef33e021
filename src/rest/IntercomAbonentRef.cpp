/*
 * Maps a reference to JSON and back, the type travelling as text.
 */
#include "rest/IntercomAbonentRef.h"

namespace RestApi {

void IntercomAbonentRef::ToJson(JSON::Value& out) const {
  out[L"AbonentId"] = AbonentId;
  out[L"Type"] = TolvaneCommon::IntercomAbonentTypeToStr(Type);
}

bool IntercomAbonentRef::FromJson(const JSON::Value& in) {
  AbonentId = in.TryGet<std::wstring>(L"AbonentId", L"");
  // The fallback is Abonent's own text, so an absent type takes the same conversion as a sent one.
  Type = TolvaneCommon::StrToIntercomAbonentType(in.TryGet<std::wstring>(
      L"Type", TolvaneCommon::IntercomAbonentTypeToStr(TolvaneCommon::IntercomAbonentTypes::Abonent)));
  return true;
}

}  // namespace RestApi
