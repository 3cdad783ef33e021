#include "rest/ReduState.h"

namespace RestApi {

void ReduState::ToJson(JSON::Value& out) const {
  out[L"ServerState"] = Redundancy::ServicesControl2Str(ServerState);
  out[L"StorageSyncState"] = StorageSyncState;
  out[L"ErrorDesc"] = ErrorDesc;
  out[L"PartnerState"] = Redundancy::ServicesControl2Str(PartnerState);
  out[L"MainLinkState"] = Redundancy::RedundancyConnState2Str(MainLinkState);
  out[L"ReserveLinkState"] = Redundancy::RedundancyConnState2Str(ReserveLinkState);
}

bool ReduState::FromJson(const JSON::Value& in) {
  ServerState = Redundancy::Str2ServicesControl(in.TryGet<std::wstring>(L"ServerState", L""));
  StorageSyncState = in.TryGet<bool>(L"StorageSyncState", false);
  ErrorDesc = in.TryGet<std::wstring>(L"ErrorDesc", L"");
  PartnerState = Redundancy::Str2ServicesControl(in.TryGet<std::wstring>(L"PartnerState", L""));
  MainLinkState = Redundancy::Str2RedundancyConnState(in.TryGet<std::wstring>(L"MainLinkState", L""));
  ReserveLinkState = Redundancy::Str2RedundancyConnState(in.TryGet<std::wstring>(L"ReserveLinkState", L""));
  return true;
}

}  // namespace RestApi
