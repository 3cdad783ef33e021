#include "rest/ReduParams.h"

#include <string>

namespace RestApi {

void ReduParams::ToJson(JSON::Value& out) const { out[L"ServerState"] = Redundancy::ServicesControl2Str(ServerState); }

bool ReduParams::FromJson(const JSON::Value& in) {
  ServerState = Redundancy::Str2ServicesControl(in.TryGet<std::wstring>(L"ServerState", L""));
  return true;
}

}  // namespace RestApi
