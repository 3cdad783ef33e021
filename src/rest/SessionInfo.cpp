/*
 * Converts one session record to and from JSON. The log text is built from that same JSON, so a
 * field added to ToJson also reaches the log and must be masked if it is secret.
 */
#include "rest/SessionInfo.h"

#include "rest/RecordRules.h"

namespace RestApi {

void SessionInfo::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  Rules::PutRecord(out, L"UserInfo", UserInfo);
  out[L"CreatedTime"] = static_cast<unsigned long>(CreatedTime);
  out[L"LastChangeDataRequestTime"] = static_cast<unsigned long>(LastChangeDataRequestTime);
  out[L"DoNotKickOut"] = DoNotKickOut;
  out[L"ForDeletion"] = ForDeletion;
  out[L"JsonTcpAudioConnected"] = JsonTcpAudioConnected;
}

bool SessionInfo::FromJson(const JSON::Value& in) {
  // The current value is passed as the fallback, so a body without "Id" leaves the id as it was.
  Id = in.TryGet<std::wstring>(L"Id", Id);
  const JSON::Value* user = in.FindEx(L"UserInfo").second;
  UserInfo.SetFromJson(user != nullptr ? *user : JSON::Object());
  CreatedTime = Rules::Get<std::uint64_t>(in, L"CreatedTime", CreatedTime);
  LastChangeDataRequestTime = Rules::Get<std::uint64_t>(in, L"LastChangeDataRequestTime", LastChangeDataRequestTime);
  DoNotKickOut = in.TryGet<bool>(L"DoNotKickOut", DoNotKickOut);
  ForDeletion = in.TryGet<bool>(L"ForDeletion", ForDeletion);
  JsonTcpAudioConnected = in.TryGet<bool>(L"JsonTcpAudioConnected", JsonTcpAudioConnected);
  return true;
}

std::wstring SessionInfo::ToLogText() const {
  JSON::Value json;
  ToJson(json);
  // Overwrites the id in the local JSON before any text is made from it; the record keeps its real
  // id.
  json[L"Id"] = L"***";
  return Rules::MaskedLogText(std::move(json));
}

}  // namespace RestApi
