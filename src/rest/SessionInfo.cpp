#include "rest/SessionInfo.h"

#include "rest/RecordLogText.h"

namespace RestApi {

namespace {

// Keeps the old time unless the member is a JSON integer that is not negative.
void ReadTime(const JSON::Value& in, std::wstring_view key, std::uint64_t& member) {
  const std::optional<long> number = in.TryGetOpt<long>(key);
  if (number && *number >= 0) member = static_cast<std::uint64_t>(*number);
}

}  // namespace

void SessionInfo::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  JSON::Value& user = out[L"UserInfo"];
  user.Clear();
  user.SetTypeObject();
  UserInfo.GetToJson(user);
  out[L"CreatedTime"] = static_cast<unsigned long>(CreatedTime);
  out[L"LastChangeDataRequestTime"] = static_cast<unsigned long>(LastChangeDataRequestTime);
  out[L"DoNotKickOut"] = DoNotKickOut;
  out[L"ForDeletion"] = ForDeletion;
  out[L"JsonTcpAudioConnected"] = JsonTcpAudioConnected;
}

bool SessionInfo::FromJson(const JSON::Value& in) {
  Id = in.TryGet<std::wstring>(L"Id", Id);
  const JSON::Value* user = in.FindEx(L"UserInfo").second;
  UserInfo.SetFromJson(user != nullptr ? *user : JSON::Object());
  ReadTime(in, L"CreatedTime", CreatedTime);
  ReadTime(in, L"LastChangeDataRequestTime", LastChangeDataRequestTime);
  DoNotKickOut = in.TryGet<bool>(L"DoNotKickOut", DoNotKickOut);
  ForDeletion = in.TryGet<bool>(L"ForDeletion", ForDeletion);
  JsonTcpAudioConnected = in.TryGet<bool>(L"JsonTcpAudioConnected", JsonTcpAudioConnected);
  return true;
}

std::wstring SessionInfo::ToLogText() const {
  JSON::Value json;
  ToJson(json);
  json[L"Id"] = L"***";
  return MaskedLogText(std::move(json));
}

}  // namespace RestApi
