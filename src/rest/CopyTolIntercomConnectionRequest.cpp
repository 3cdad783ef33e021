/*
 * Carries the copy request to and from JSON, each member under its own key. The constant true on
 * reading does not tell whether a source, connections or targets were given.
 */
#include "rest/CopyTolIntercomConnectionRequest.h"

#include "rest/RecordRules.h"

namespace RestApi {

void CopyTolIntercomConnectionRequest::ToJson(JSON::Value& out) const {
  out[L"SourceAbonentId"] = SourceAbonentId;
  Rules::WriteTexts(out, L"ConnectionIds", ConnectionIds);
  Rules::WriteTexts(out, L"TargetAbonentIds", TargetAbonentIds);
}

bool CopyTolIntercomConnectionRequest::FromJson(const JSON::Value& in) {
  SourceAbonentId = in.TryGet<std::wstring>(L"SourceAbonentId", L"");
  Rules::ReadTexts(in.FindEx(L"ConnectionIds").second, ConnectionIds);
  Rules::ReadTexts(in.FindEx(L"TargetAbonentIds").second, TargetAbonentIds);
  return true;
}

}  // namespace RestApi
