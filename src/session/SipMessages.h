// The SIP and registration messages of the shared catalogue: deleting registrations, the
// aggregated partner states, the SIP ARI connection, SIP status and session lists, calls, DTMF,
// hang-ups, SIP errors, the telephone hybrid's on-air state and assistant calls. The console
// sends none of them; a received one is read and answered as unexpected.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "intercom/AbonentRef.h"
#include "intercom/ConnectionKinds.h"
#include "intercom/TelephoneHybrid.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/JsonTransportMsgs.h"

namespace Network::Tolvane {

class JsonMsgDeleteAllRegistrations : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"delete-all-registration";
  JsonMsgDeleteAllRegistrations() : JsonMsg(NameString) {}
};

class JsonMsgDeleteRegistrationById : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"delete-registration-by-id";
  JsonMsgDeleteRegistrationById() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::wstring abonentId;  // "AbonentId"
};

class JsonMsgReqAggrPartnerInfoList : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"req-aggr-partner-info-list";
  JsonMsgReqAggrPartnerInfoList() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  // Fails with "JsonMsgReqAggrPartnerInfoList::Deserialize() error" for a list that is no array.
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::vector<TolvaneCommon::IntercomAbonentRef> queriedAbonents;  // "QueriedAbonents", written when not empty
};

class JsonMsgAggrPartnerInfoList : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"aggr-partner-info-list";
  JsonMsgAggrPartnerInfoList() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  // Fails with "wrong 'aggr-partner-info-list' message!" for a list that is no array; an element
  // that is no object stays a cleared record, a state that is no text reads as value 0.
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::vector<TolvaneCommon::AggrPartnerInfo> partnerInfos;  // "PartnerInfos"
};

class JsonMsgSipAriConnectionState : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"sip-ari-connection";
  JsonMsgSipAriConnectionState() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  bool connected = false;  // "connected"
};

class JsonMsgSipStatusList : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"sip-status-list";
  JsonMsgSipStatusList() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::vector<TolvaneCommon::AbonentSipStatusInfo> abonents;  // "Abonents"
};

class JsonMsgSipSessionInfoList : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"sip-session-info-list";
  JsonMsgSipSessionInfoList() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::vector<TolvaneCommon::SipAbonentSessionInfo> abonents;  // "Abonents"
};

class JsonMsgReqAbonentSipSessionInfo : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"req-abonent-sip-session-info";
  JsonMsgReqAbonentSipSessionInfo() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  TolvaneCommon::IntercomAbonentRef abonent;  // "Abonent"; kept when missing
};

class JsonMsgAbonentSipSessionInfo : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"abonent-sip-session-info";
  JsonMsgAbonentSipSessionInfo() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  TolvaneCommon::SipAbonentSessionInfo sessionInfo;  // "SessionInfo"; kept when missing or no object
};

class JsonMsgMakeSipCall : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"make-sip-call";
  JsonMsgMakeSipCall() : JsonMsg(NameString) {}
  explicit JsonMsgMakeSipCall(const std::wstring& msgName) : JsonMsg(msgName) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  TolvaneCommon::IntercomAbonentRef tolAbonent;  // "TolAbonent"
  std::wstring destSipAddr;                      // "DestSipAddr"
};

class JsonMsgReqMakeSipCall : public JsonMsgMakeSipCall {
 public:
  static constexpr std::wstring_view NameString = L"req-make-sip-call";
  JsonMsgReqMakeSipCall() : JsonMsgMakeSipCall(std::wstring(NameString)) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  TolvaneCommon::IntercomAbonentRef askingAbonent;  // "AskingAbonent"
  std::wstring connectionId;                        // "ConnectionId"; kept when missing or no text
};

class JsonMsgSendDTMF : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"send-dtmf-req";
  JsonMsgSendDTMF() : JsonMsg(NameString) {}
  explicit JsonMsgSendDTMF(const std::wstring& msgName) : JsonMsg(msgName) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  TolvaneCommon::IntercomAbonentRef tolAbonent;  // "TolAbonent"
  std::wstring dtmf;                             // "DTMF"
};

class JsonMsgSipAbonentHangup : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"hangup-sip-calls";
  JsonMsgSipAbonentHangup() : JsonMsg(NameString) {}
  explicit JsonMsgSipAbonentHangup(const std::wstring& msgName) : JsonMsg(msgName) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  TolvaneCommon::IntercomAbonentRef tolAbonent;  // "TolAbonent"
};

class JsonMsgReqSipAbonentHangup : public JsonMsgSipAbonentHangup {
 public:
  static constexpr std::wstring_view NameString = L"req-hangup-sip-calls";
  JsonMsgReqSipAbonentHangup() : JsonMsgSipAbonentHangup(std::wstring(NameString)) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  TolvaneCommon::IntercomAbonentRef askingAbonent;  // "AskingAbonent"
};

class JsonMsgSipError : public JsonMsgError {
 public:
  static constexpr std::wstring_view NameString = L"sip-error";
  JsonMsgSipError() { name = NameString; }
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  TolvaneCommon::IntercomAbonentRef tolAbonent;  // "TolAbonent"
  // "SipError": written unsigned, read as a signed 32-bit integer (0 otherwise).
  std::int32_t sipError = 0;
};

class JsonMsgSipHybridOnAirState : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"sip-hybrid-on-air-state";
  JsonMsgSipHybridOnAirState() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  TolvaneCommon::IntercomAbonentRef tolAbonent;                                                // "TolAbonent"
  TolvaneCommon::TelHybridOnAirState onAirState = TolvaneCommon::TelHybridOnAirState::OffAir;  // "HybridOnAirState"
};

class JsonMsgSipAssistantCall : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"sip-assistant-call";
  JsonMsgSipAssistantCall() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  TolvaneCommon::IntercomAbonentRef tolAbonent;  // "TolAbonent"
  std::wstring calleeUri;                        // "CalleeUri"
};

}  // namespace Network::Tolvane
