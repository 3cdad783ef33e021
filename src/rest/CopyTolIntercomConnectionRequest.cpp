#include "rest/CopyTolIntercomConnectionRequest.h"

namespace RestApi {

void CopyTolIntercomConnectionRequest::ToJson(JSON::Value& out) const {
  out[L"SourceAbonentId"] = SourceAbonentId;
  out.SetArray(L"ConnectionIds", ConnectionIds);
  out.SetArray(L"TargetAbonentIds", TargetAbonentIds);
}

bool CopyTolIntercomConnectionRequest::FromJson(const JSON::Value& in) {
  SourceAbonentId = in.TryGet<std::wstring>(L"SourceAbonentId", L"");
  in.TryGetArray(L"ConnectionIds", ConnectionIds);
  in.TryGetArray(L"TargetAbonentIds", TargetAbonentIds);
  return true;
}

}  // namespace RestApi
