#include "session/DectMessages.h"

#include "session/SessionMsgBase.h"

namespace Network::Tolvane {

namespace {

// Read as signed: above 2147483647 gives 0, a negative value keeps its 32-bit pattern.
std::uint32_t ReadSignedPattern(const JSON::Value& json, std::wstring_view key) {
  return static_cast<std::uint32_t>(ReadI32(json, key));
}

}  // namespace

void DectUnitPresenceInfo::GetToJson(JSON::Value& out) const {
  out[L"dect-unit-type"] = TolvaneCommon::DectCtrlTypeToStr(type);
  out[L"dect-unit-id"] = unitId;
  out[L"channel-num"] = static_cast<unsigned int>(channelNum);
}

bool DectUnitPresenceInfo::SetFromJson(const JSON::Value& in) {
  type = TolvaneCommon::StrToDectCtrlType(ReadText(in, L"dect-unit-type"));
  unitId = ReadText(in, L"dect-unit-id");
  channelNum = ReadU32(in, L"channel-num");
  return true;
}

ErrInfo JsonMsgDectUnitPresence::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  WriteList(json, L"dect-unit-presences", presences,
            [](const DectUnitPresenceInfo& r, JSON::Value& out) { r.GetToJson(out); });
  return err;
}

ErrInfo JsonMsgDectUnitPresence::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  ReadList(json, L"dect-unit-presences", presences,
           [](DectUnitPresenceInfo& r, const JSON::Value& in) { r.SetFromJson(in); });
  return err;
}

ErrInfo JsonMsgDectRegistrationMode::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"dect-registration-mode"] = TolvaneCommon::ToWstring(mode);
  json[L"dect-number"] = static_cast<unsigned int>(dectNumber);
  return err;
}

ErrInfo JsonMsgDectRegistrationMode::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  mode = TolvaneCommon::StrToDectRegistrationModeType(ReadText(json, L"dect-registration-mode"));
  dectNumber = ReadSignedPattern(json, L"dect-number");
  return err;
}

ErrInfo JsonMsgDectUnitButtonEvent::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"dect-unit-id"] = unitId;
  json[L"action"] = static_cast<unsigned int>(action);
  json[L"button-number"] = static_cast<unsigned int>(buttonNumber);
  return err;
}

ErrInfo JsonMsgDectUnitButtonEvent::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  unitId = ReadText(json, L"dect-unit-id");
  action = ReadU32(json, L"action");
  buttonNumber = ReadSignedPattern(json, L"button-number");
  return err;
}

ErrInfo JsonMsgDectPartnerInfoList::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"DectUnitId"] = unitId;
  WriteList(json, L"PartnerInfos", partnerInfos,
            [](const TolvaneCommon::DectPartnerInfo& r, JSON::Value& out) { r.GetToJson(out); });
  return err;
}

ErrInfo JsonMsgDectPartnerInfoList::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  unitId = ReadText(json, L"DectUnitId");
  ReadList(json, L"PartnerInfos", partnerInfos, [](TolvaneCommon::DectPartnerInfo& r, const JSON::Value& in) {
    r.Clear();
    r.SetFromJson(in);
  });
  return err;
}

ErrInfo JsonMsgDectAbonentOwnName::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"DectUnitId"] = unitId;
  json[L"DectAbonentName"] = abonentName;
  return err;
}

ErrInfo JsonMsgDectAbonentOwnName::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  unitId = ReadText(json, L"DectUnitId");
  abonentName = ReadText(json, L"DectAbonentName");
  return err;
}

ErrInfo JsonMsgDectAbonentRoamingParam::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"DectUnitId"] = unitId;
  roamingParam.GetToJson(json[L"DectRoamingParam"]);
  return err;
}

ErrInfo JsonMsgDectAbonentRoamingParam::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  unitId = ReadText(json, L"DectUnitId");
  if (const JSON::Value* params = json.FindEx(L"DectRoamingParam").second) {
    try {
      roamingParam.SetFromJson(*params);
    } catch (...) {
      // A record that does not read keeps what it read before failing.
    }
  }
  return err;
}

ErrInfo JsonMsgDectUnregistration::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  WriteList(json, L"Infos", infos,
            [](const TolvaneCommon::DectUnregistrationInfo& r, JSON::Value& out) { r.ToJson(out); });
  return err;
}

ErrInfo JsonMsgDectUnregistration::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  ReadList(json, L"Infos", infos,
           [](TolvaneCommon::DectUnregistrationInfo& r, const JSON::Value& in) { r.FromJson(in); });
  return err;
}

}  // namespace Network::Tolvane
