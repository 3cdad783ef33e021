// The SIP and registration messages: the three list reading forms, the numeric and text
// fallbacks, the keys kept when missing or of the wrong kind, and the request forms.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MsgTestSupport.h"
#include "session/JsonMsgFactory.h"
#include "session/SipMessages.h"

namespace {

using namespace Network::Tolvane;
using sessiontest::Msg;
using sessiontest::Read;
using sessiontest::Write;
using TolvaneCommon::IntercomAbonentRef;

bool Has(const JSON::Value& json, const wchar_t* key) { return json.FindEx(key).second != nullptr; }

template <class M>
std::wstring Error(M& msg, const std::wstring& members) {
  const ErrInfo err = msg.Deserialize(Msg(std::wstring(M::NameString), members));
  return err.IsOk() ? std::wstring() : err.Silent().GetErrorTextShort();
}

TEST(SessionSipMessages, ListForms) {
  EXPECT_FALSE(Has(Write(JsonMsgReqAggrPartnerInfoList()), L"QueriedAbonents"));
  EXPECT_EQ(Write(JsonMsgAggrPartnerInfoList())[L"PartnerInfos"].ArraySize(), 0u);
  EXPECT_EQ(Write(JsonMsgSipStatusList())[L"Abonents"].ArraySize(), 0u);
  EXPECT_EQ(Write(JsonMsgSipSessionInfoList())[L"Abonents"].ArraySize(), 0u);

  JsonMsgAggrPartnerInfoList aggr;
  EXPECT_NE(Error(aggr, L"\"PartnerInfos\":{}").find(L"wrong 'aggr-partner-info-list' message!"), std::wstring::npos);
  JsonMsgReqAggrPartnerInfoList req;
  EXPECT_NE(Error(req, L"\"QueriedAbonents\":{}").find(L"JsonMsgReqAggrPartnerInfoList::Deserialize() error"),
            std::wstring::npos);
  ASSERT_EQ(Error(req, L"\"QueriedAbonents\":[{\"Id\":\"q\"},3]"), L"");
  ASSERT_EQ(req.queriedAbonents.size(), 2u);
  EXPECT_EQ(req.queriedAbonents[0].Id, L"q");

  // A number in the middle: a cleared record in the aggregated list, the end of a status list.
  const wchar_t* threeShape = L"[{\"Self\":{\"Id\":\"a\"}},5,{\"Self\":{\"Id\":\"c\"}}]";
  const auto partners = Read<JsonMsgAggrPartnerInfoList>(std::wstring(L"\"PartnerInfos\":") + threeShape);
  ASSERT_EQ(partners.partnerInfos.size(), 3u);
  EXPECT_EQ(partners.partnerInfos[1], TolvaneCommon::AggrPartnerInfo());
  EXPECT_EQ(partners.partnerInfos[2].Self.Id, L"c");
  EXPECT_EQ(Read<JsonMsgSipStatusList>(std::wstring(L"\"Abonents\":") + threeShape).abonents.size(), 1u);
  EXPECT_TRUE(Read<JsonMsgSipStatusList>(L"\"Abonents\":{}").abonents.empty());
  // A state that is no text reads as value 0, beside a readable one.
  const auto odd = Read<JsonMsgAggrPartnerInfoList>(
      L"\"PartnerInfos\":[{\"Self\":{\"Id\":\"s\"},\"PartnerAggrState\":3,\"PartnerAggrNetStatus\":\"NetConnected\"}]");
  ASSERT_EQ(odd.partnerInfos.size(), 1u);
  EXPECT_EQ(odd.partnerInfos[0].Self.Id, L"s");
  EXPECT_EQ(odd.partnerInfos[0].PartnerAggrState, TolvaneCommon::IntercomConnectionState::Off);
  EXPECT_EQ(odd.partnerInfos[0].PartnerAggrNetStatus, TolvaneCommon::StrToIntercomNetworkStatus(L"NetConnected"));
}

TEST(SessionSipMessages, ScalarFallbacks) {
  struct Connected {
    const wchar_t* members;
    bool connected;
  };
  for (const Connected& c : {Connected{L"\"connected\":\"yes\"", false}, Connected{L"\"connected\":2", true},
                             Connected{L"\"connected\":null", false}, Connected{L"", false}})
    EXPECT_EQ(Read<JsonMsgSipAriConnectionState>(c.members).connected, c.connected);

  struct SipErr {
    const wchar_t* members;
    std::int32_t value;
  };
  for (const SipErr& c :
       {SipErr{L"\"SipError\":-5", -5}, SipErr{L"\"SipError\":3000000000", 0}, SipErr{L"\"SipError\":\"5\"", 0}})
    EXPECT_EQ(Read<JsonMsgSipError>(std::wstring(L"\"code\":1,\"txt\":\"\",") + c.members).sipError, c.value);
  // The error members the base reads are required; their lack is an error result, not an exception.
  JsonMsgSipError noCode;
  EXPECT_FALSE(Error(noCode, L"\"txt\":\"t\",\"SipError\":5").empty());
  JsonMsgSipError minusOne;
  minusOne.sipError = -1;
  minusOne.code = 7;
  minusOne.txt = L"t";
  const JSON::Value written = Write(minusOne);
  EXPECT_EQ(static_cast<unsigned int>(written[L"SipError"]), 4294967295u);
  EXPECT_EQ(static_cast<const std::wstring&>(written[L"msg"]), L"sip-error");
  const auto back = Read<JsonMsgSipError>(L"\"code\":7,\"txt\":\"t\",\"SipError\":4294967295");
  EXPECT_EQ(back.sipError, 0);
  EXPECT_EQ(back.code, 7u);
  EXPECT_EQ(back.txt, L"t");

  using TolvaneCommon::TelHybridOnAirState;
  for (const auto& [members, state] : {std::pair<const wchar_t*, TelHybridOnAirState>{L"", TelHybridOnAirState::OffAir},
                                       {L"\"HybridOnAirState\":\"offair\"", TelHybridOnAirState::OnAir},
                                       {L"\"HybridOnAirState\":1", TelHybridOnAirState::OffAir},
                                       {L"\"HybridOnAirState\":\"OffAir\"", TelHybridOnAirState::OffAir}})
    EXPECT_EQ(Read<JsonMsgSipHybridOnAirState>(members).onAirState, state);
}

TEST(SessionSipMessages, KeptAndClearedFieldsAndRequestForms) {
  const IntercomAbonentRef earlier{TolvaneCommon::IntercomAbonentTypes::Abonent, L"earlier"};
  JsonMsgMakeSipCall call;
  call.tolAbonent = earlier;
  ASSERT_TRUE(call.Deserialize(Msg(L"make-sip-call", L"")).IsOk());
  EXPECT_EQ(call.tolAbonent, IntercomAbonentRef());
  JsonMsgReqAbonentSipSessionInfo query;
  query.abonent = earlier;
  ASSERT_TRUE(query.Deserialize(Msg(L"req-abonent-sip-session-info", L"")).IsOk());
  EXPECT_EQ(query.abonent, earlier);

  // Values of the wrong kind count as missing and keep the field.
  JsonMsgReqMakeSipCall req;
  req.connectionId = L"c-old";
  ASSERT_TRUE(req.Deserialize(Msg(L"req-make-sip-call", L"\"ConnectionId\":5,\"DestSipAddr\":\"sip:x\"")).IsOk());
  EXPECT_EQ(req.connectionId, L"c-old");
  EXPECT_EQ(req.destSipAddr, L"sip:x");
  JsonMsgAbonentSipSessionInfo info;
  info.sessionInfo.Self = earlier;
  for (const wchar_t* members : {L"\"SessionInfo\":7", L"\"SessionInfo\":[1]", L""}) {
    ASSERT_TRUE(info.Deserialize(Msg(L"abonent-sip-session-info", members)).IsOk());
    EXPECT_EQ(info.sessionInfo.Self, earlier);
  }

  JsonMsgReqMakeSipCall fullCall;
  fullCall.tolAbonent = earlier;
  fullCall.destSipAddr = L"sip:y";
  fullCall.askingAbonent.Id = L"asker";
  fullCall.connectionId = L"c1";
  JsonMsgReqMakeSipCall callBack;
  ASSERT_TRUE(callBack.Deserialize(Write(fullCall)).IsOk());
  EXPECT_EQ(callBack.tolAbonent, earlier);
  EXPECT_EQ(callBack.destSipAddr, L"sip:y");
  EXPECT_EQ(callBack.askingAbonent.Id, L"asker");
  EXPECT_EQ(callBack.connectionId, L"c1");
  JsonMsgReqSipAbonentHangup hangup;
  hangup.tolAbonent = earlier;
  hangup.askingAbonent.Id = L"asker";
  const JSON::Value hung = Write(hangup);
  EXPECT_EQ(static_cast<const std::wstring&>(hung[L"msg"]), L"req-hangup-sip-calls");
  EXPECT_EQ(static_cast<const std::wstring&>(hung[L"TolAbonent"][L"Id"]), L"earlier");
  EXPECT_EQ(static_cast<const std::wstring&>(hung[L"AskingAbonent"][L"Id"]), L"asker");
  // A "sip-error" without "TolAbonent" still reads its error members.
  EXPECT_EQ(Read<JsonMsgSipError>(L"\"code\":3,\"txt\":\"\",\"SipError\":486").sipError, 486);
  EXPECT_EQ(Read<JsonMsgDeleteRegistrationById>(L"\"AbonentId\":4").abonentId, L"");
}

TEST(SessionSipMessages, FactoryMakesEachAsItsClass) {
  struct Known {
    const wchar_t* name;
    bool (*isClass)(Network::JsonMsg*);
  };
#define IC_KNOWN(NAME, CLASS) \
  { \
    NAME, [](Network::JsonMsg* m) { return dynamic_cast<CLASS*>(m) != nullptr; } \
  }
  const Known known[] = {
      IC_KNOWN(L"delete-all-registration", JsonMsgDeleteAllRegistrations),
      IC_KNOWN(L"delete-registration-by-id", JsonMsgDeleteRegistrationById),
      IC_KNOWN(L"req-aggr-partner-info-list", JsonMsgReqAggrPartnerInfoList),
      IC_KNOWN(L"aggr-partner-info-list", JsonMsgAggrPartnerInfoList),
      IC_KNOWN(L"sip-ari-connection", JsonMsgSipAriConnectionState),
      IC_KNOWN(L"sip-status-list", JsonMsgSipStatusList),
      IC_KNOWN(L"sip-session-info-list", JsonMsgSipSessionInfoList),
      IC_KNOWN(L"req-abonent-sip-session-info", JsonMsgReqAbonentSipSessionInfo),
      IC_KNOWN(L"abonent-sip-session-info", JsonMsgAbonentSipSessionInfo),
      IC_KNOWN(L"make-sip-call", JsonMsgMakeSipCall),
      IC_KNOWN(L"req-make-sip-call", JsonMsgReqMakeSipCall),
      IC_KNOWN(L"send-dtmf-req", JsonMsgSendDTMF),
      IC_KNOWN(L"hangup-sip-calls", JsonMsgSipAbonentHangup),
      IC_KNOWN(L"req-hangup-sip-calls", JsonMsgReqSipAbonentHangup),
      IC_KNOWN(L"sip-error", JsonMsgSipError),
      IC_KNOWN(L"sip-hybrid-on-air-state", JsonMsgSipHybridOnAirState),
      IC_KNOWN(L"sip-assistant-call", JsonMsgSipAssistantCall),
  };
#undef IC_KNOWN
  for (const Known& k : known) {
    const std::unique_ptr<Network::JsonMsg> msg(_globalJsonMsgFactory.CreateJsonMsg(k.name));
    ASSERT_NE(msg, nullptr);
    EXPECT_TRUE(k.isClass(msg.get()));
    EXPECT_EQ(msg->name, k.name);
  }
  // The plain forms are not their request forms.
  const std::unique_ptr<Network::JsonMsg> plain(_globalJsonMsgFactory.CreateJsonMsg(L"make-sip-call"));
  EXPECT_EQ(dynamic_cast<JsonMsgReqMakeSipCall*>(plain.get()), nullptr);
  for (const wchar_t* nearMiss : {L"delete-all-registrations", L"sip-ari-connection-state", L"send-dtmf"})
    EXPECT_EQ(std::unique_ptr<Network::JsonMsg>(_globalJsonMsgFactory.CreateJsonMsg(nearMiss)), nullptr);
}

}  // namespace
