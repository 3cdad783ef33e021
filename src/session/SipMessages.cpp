#include "session/SipMessages.h"

#include <exception>

#include "intercom/SipAbonentInfo.h"
#include "session/SessionMsgBase.h"

namespace Network::Tolvane {

namespace {

using TolvaneCommon::IntercomAbonentRef;

void WriteRef(JSON::Value& json, std::wstring_view key, const IntercomAbonentRef& ref) { ref.GetToJson(json[key]); }

void ReadRefIfPresent(const JSON::Value& json, std::wstring_view key, IntercomAbonentRef& ref) {
  if (const JSON::Value* member = json.FindEx(key).second) ref.SetFromJson(*member);
}

template <class R>
void WriteRecords(JSON::Value& json, std::wstring_view key, const std::vector<R>& list) {
  WriteList(json, key, list, [](const R& r, JSON::Value& element) { r.GetToJson(element); });
}

// Missing or no array: empty; the records before the first that raises stay.
template <class R>
void ReadRecords(const JSON::Value& json, std::wstring_view key, std::vector<R>& list) {
  ReadList(json, key, list, [](R& r, const JSON::Value& element) { r.SetFromJson(element); });
}

}  // namespace

ErrInfo JsonMsgDeleteRegistrationById::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk()) json[L"AbonentId"] = abonentId;
  return err;
}

ErrInfo JsonMsgDeleteRegistrationById::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (err.IsOk()) abonentId = ReadText(json, L"AbonentId");
  return err;
}

ErrInfo JsonMsgReqAggrPartnerInfoList::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk() && !queriedAbonents.empty()) WriteRecords(json, L"QueriedAbonents", queriedAbonents);
  return err;
}

ErrInfo JsonMsgReqAggrPartnerInfoList::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  queriedAbonents.clear();
  const JSON::Value* array = json.FindEx(L"QueriedAbonents").second;
  if (array == nullptr) return err;
  if (array->Type() != JSON::Type_Array) return err.StrError(L"JsonMsgReqAggrPartnerInfoList::Deserialize() error");
  queriedAbonents.resize(array->ArraySize());
  bool allRead = true;
  for (std::size_t i = 0; i < queriedAbonents.size(); ++i)
    allRead &= queriedAbonents[i].SetFromJson((*array)[static_cast<unsigned long>(i)]);
  if (!allRead) return err.StrError(L"JsonMsgReqAggrPartnerInfoList::Deserialize() error");
  return err;
}

ErrInfo JsonMsgAggrPartnerInfoList::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk()) WriteRecords(json, L"PartnerInfos", partnerInfos);
  return err;
}

ErrInfo JsonMsgAggrPartnerInfoList::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  partnerInfos.clear();
  const JSON::Value* array = json.FindEx(L"PartnerInfos").second;
  if (array == nullptr) return err;
  if (array->Type() != JSON::Type_Array) return err.StrError(L"wrong 'aggr-partner-info-list' message!");
  for (std::size_t i = 0; i < array->ArraySize(); ++i) {
    const JSON::Value& element = (*array)[static_cast<unsigned long>(i)];
    TolvaneCommon::AggrPartnerInfo& record = partnerInfos.emplace_back();
    try {
      record.SetFromJson(element);
    } catch (...) {
      // A state that is no text reads as value 0; the other state is read as usual.
      const auto state = element.TryGetOpt<std::wstring>(L"PartnerAggrState");
      record.PartnerAggrState =
          state ? TolvaneCommon::StrToIntercomConnectionState(*state) : TolvaneCommon::IntercomConnectionState::Off;
      const auto net = element.TryGetOpt<std::wstring>(L"PartnerAggrNetStatus");
      record.PartnerAggrNetStatus =
          net ? TolvaneCommon::StrToIntercomNetworkStatus(*net) : TolvaneCommon::IntercomNetworkStatus::NetDisconnected;
    }
  }
  return err;
}

ErrInfo JsonMsgSipAriConnectionState::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk()) json[L"connected"] = connected;
  return err;
}

ErrInfo JsonMsgSipAriConnectionState::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (err.IsOk()) connected = json.TryGet<bool>(L"connected", false);
  return err;
}

ErrInfo JsonMsgSipStatusList::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk()) WriteRecords(json, L"Abonents", abonents);
  return err;
}

ErrInfo JsonMsgSipStatusList::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (err.IsOk()) ReadRecords(json, L"Abonents", abonents);
  return err;
}

ErrInfo JsonMsgSipSessionInfoList::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk()) WriteRecords(json, L"Abonents", abonents);
  return err;
}

ErrInfo JsonMsgSipSessionInfoList::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (err.IsOk()) ReadRecords(json, L"Abonents", abonents);
  return err;
}

ErrInfo JsonMsgReqAbonentSipSessionInfo::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk()) WriteRef(json, L"Abonent", abonent);
  return err;
}

ErrInfo JsonMsgReqAbonentSipSessionInfo::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (err.IsOk()) ReadRefIfPresent(json, L"Abonent", abonent);
  return err;
}

ErrInfo JsonMsgAbonentSipSessionInfo::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk()) sessionInfo.GetToJson(json[L"SessionInfo"]);
  return err;
}

ErrInfo JsonMsgAbonentSipSessionInfo::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  // A value that is no object counts as missing.
  const JSON::Value* info = json.FindEx(L"SessionInfo").second;
  if (info == nullptr || info->Type() != JSON::Type_Object) return err;
  TolvaneCommon::SipAbonentSessionInfo read = sessionInfo;
  try {
    read.SetFromJson(*info);
    sessionInfo = std::move(read);
  } catch (...) {
    // A member the record cannot read leaves the field as it was.
  }
  return err;
}

ErrInfo JsonMsgMakeSipCall::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  WriteRef(json, L"TolAbonent", tolAbonent);
  json[L"DestSipAddr"] = destSipAddr;
  return err;
}

ErrInfo JsonMsgMakeSipCall::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  ReadClearedMember(json, L"TolAbonent", tolAbonent);
  destSipAddr = ReadText(json, L"DestSipAddr");
  return err;
}

ErrInfo JsonMsgReqMakeSipCall::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsgMakeSipCall::Serialize(json);
  if (!err.IsOk()) return err;
  WriteRef(json, L"AskingAbonent", askingAbonent);
  json[L"ConnectionId"] = connectionId;
  return err;
}

ErrInfo JsonMsgReqMakeSipCall::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsgMakeSipCall::Deserialize(json);
  if (!err.IsOk()) return err;
  ReadClearedMember(json, L"AskingAbonent", askingAbonent);
  // A value that is no text counts as missing.
  if (const auto id = json.TryGetOpt<std::wstring>(L"ConnectionId")) connectionId = *id;
  return err;
}

ErrInfo JsonMsgSendDTMF::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  WriteRef(json, L"TolAbonent", tolAbonent);
  json[L"DTMF"] = dtmf;
  return err;
}

ErrInfo JsonMsgSendDTMF::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  ReadClearedMember(json, L"TolAbonent", tolAbonent);
  dtmf = ReadText(json, L"DTMF");
  return err;
}

ErrInfo JsonMsgSipAbonentHangup::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk()) WriteRef(json, L"TolAbonent", tolAbonent);
  return err;
}

ErrInfo JsonMsgSipAbonentHangup::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (err.IsOk()) ReadClearedMember(json, L"TolAbonent", tolAbonent);
  return err;
}

ErrInfo JsonMsgReqSipAbonentHangup::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsgSipAbonentHangup::Serialize(json);
  if (err.IsOk()) WriteRef(json, L"AskingAbonent", askingAbonent);
  return err;
}

ErrInfo JsonMsgReqSipAbonentHangup::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsgSipAbonentHangup::Deserialize(json);
  if (err.IsOk()) ReadClearedMember(json, L"AskingAbonent", askingAbonent);
  return err;
}

ErrInfo JsonMsgSipError::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsgError::Serialize(json);
  if (!err.IsOk()) return err;
  WriteRef(json, L"TolAbonent", tolAbonent);
  json[L"SipError"] = static_cast<unsigned int>(sipError);
  return err;
}

ErrInfo JsonMsgSipError::Deserialize(const JSON::Value& json) {
  ErrInfo err = ERR_INFO();
  // The error message's reader raises for a missing or mistyped "code" or "txt"; no exception
  // leaves a read.
  try {
    err = JsonMsgError::Deserialize(json);
  } catch (const std::exception& e) {
    return err.StrError(std::string_view(e.what()));
  }
  if (!err.IsOk()) return err;
  ReadClearedMember(json, L"TolAbonent", tolAbonent);
  sipError = ReadI32(json, L"SipError");
  return err;
}

ErrInfo JsonMsgSipHybridOnAirState::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  WriteRef(json, L"TolAbonent", tolAbonent);
  json[L"HybridOnAirState"] = TolvaneCommon::TelHybridOnAirState2Str(onAirState);
  return err;
}

ErrInfo JsonMsgSipHybridOnAirState::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  ReadClearedMember(json, L"TolAbonent", tolAbonent);
  const auto text = json.TryGetOpt<std::wstring>(L"HybridOnAirState");
  onAirState = text ? TolvaneCommon::Str2TelHybridOnAirState(*text) : TolvaneCommon::TelHybridOnAirState::OffAir;
  return err;
}

ErrInfo JsonMsgSipAssistantCall::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  WriteRef(json, L"TolAbonent", tolAbonent);
  json[L"CalleeUri"] = calleeUri;
  return err;
}

ErrInfo JsonMsgSipAssistantCall::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  ReadClearedMember(json, L"TolAbonent", tolAbonent);
  calleeUri = ReadText(json, L"CalleeUri");
  return err;
}

}  // namespace Network::Tolvane
