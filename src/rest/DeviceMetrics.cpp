#include "rest/DeviceMetrics.h"

#include "rest/RecordRules.h"

namespace RestApi {

void DeviceMetrics::GetToJson(JSON::Value& out) const {
  out[L"DeviceId"] = DeviceId;
  out[L"Timestamp"] = static_cast<long>(Timestamp);
  if (ClientSideState) ClientSideState->GetToJson(out[L"ClientSideState"]);
  ServerSideState.GetToJson(out[L"ServerSideState"]);
  out[L"TimeDesynchronization"] = TimeDesynchronization;
}

bool DeviceMetrics::SetFromJson(const JSON::Value& in) {
  DeviceId = in.TryGet<std::wstring>(L"DeviceId", L"");
  Timestamp = in.TryGet<long>(L"Timestamp", 0);
  ClientSideState.reset();
  if (const JSON::Value* client = Rules::FindDirect(in, L"ClientSideState"))
    ClientSideState.emplace().SetFromJson(*client);
  if (const JSON::Value* server = Rules::FindDirect(in, L"ServerSideState")) {
    ServerSideState.SetFromJson(*server);
  } else {
    ServerSideState.Receiver.Reset();
    ServerSideState.Sender.Reset();
  }
  TimeDesynchronization = in.TryGet<bool>(L"TimeDesynchronization", false);
  return true;
}

}  // namespace RestApi
