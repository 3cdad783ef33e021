// The DECT messages of the shared catalogue: present units, registration mode, a unit's key
// action, its partners, its abonent's own name, its roaming parameters, units to unregister.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "intercom/DectRecords.h"
#include "intercom/GatewayBoards.h"
#include "jsonmsg/JsonMsg.h"

namespace Network::Tolvane {

// One present DECT unit.
struct DectUnitPresenceInfo {
  TolvaneCommon::DectCtrlType type = TolvaneCommon::DectCtrlType::KP406;
  std::wstring unitId;
  std::uint32_t channelNum = 0;

  void GetToJson(JSON::Value& out) const;
  // Each key on its own; a value that is no object gives the defaults. Always true.
  bool SetFromJson(const JSON::Value& in);
};

class JsonMsgDectUnitPresence : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"dect-unit-presence";
  JsonMsgDectUnitPresence() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::vector<DectUnitPresenceInfo> presences;
};

class JsonMsgDectRegistrationMode : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"dect-registration-mode-change";
  JsonMsgDectRegistrationMode() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  TolvaneCommon::DectRegistrationModeType mode = TolvaneCommon::DectRegistrationModeType::Direct;
  std::uint32_t dectNumber = 0;
};

class JsonMsgDectUnitButtonEvent : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"dect-unit-call-state";
  JsonMsgDectUnitButtonEvent() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::wstring unitId;
  std::uint32_t buttonNumber = 0;
  std::uint32_t action = 0;
};

class JsonMsgDectPartnerInfoList : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"dect-partner-info-list";
  JsonMsgDectPartnerInfoList() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::wstring unitId;
  std::vector<TolvaneCommon::DectPartnerInfo> partnerInfos;
};

class JsonMsgDectAbonentOwnName : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"dect-abonent-own-name";
  JsonMsgDectAbonentOwnName() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::wstring unitId;
  std::wstring abonentName;
};

class JsonMsgDectAbonentRoamingParam : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"dect-abonent-roaming-parameters";
  JsonMsgDectAbonentRoamingParam() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::wstring unitId;
  TolvaneCommon::DectRoamingParamType roamingParam;
};

class JsonMsgDectUnregistration : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"dect-unregistration";
  JsonMsgDectUnregistration() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::vector<TolvaneCommon::DectUnregistrationInfo> infos;
};

}  // namespace Network::Tolvane
