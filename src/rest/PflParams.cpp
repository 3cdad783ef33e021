#include "rest/PflParams.h"

namespace RestApi {

void PflParams::ToJson(JSON::Value& out) const {
  out.Clear();
  out[L"AbonentId"] = AbonentId;
}

bool PflParams::FromJson(const JSON::Value& in) {
  AbonentId = in.TryGet<std::wstring>(L"AbonentId", L"");
  return true;
}

}  // namespace RestApi
