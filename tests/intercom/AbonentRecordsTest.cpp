/*
 * Checks how the intercom and SIP records are read from JSON, written back, compared and merged.
 * Many checks first put a non-default value into a record and then read JSON that lacks or spoils
 * that member, which shows whether the reader resets the member or keeps it. The records differ
 * here, as they do in whether wrong JSON throws, so a rule seen in one must not be assumed for
 * another. Writers are checked by exact text or by reading their output into a second record.
 */
#include <gtest/gtest.h>

#include "IntercomTestSupport.h"
#include "intercom/AbonentRef.h"
#include "intercom/SipAbonentInfo.h"
#include "intercom/SipRecords.h"

namespace {

using namespace TolvaneCommon;
using intercomtest::Json;

TEST(AbonentRecords, ReferenceJsonAndOrder) {
  IntercomAbonentRef ref;
  // GatewayChannel is read as Abonent and written back under that name, so the original text does
  // not survive a round trip. The Stale member shows that GetToJson replaces the old content of
  // the value instead of adding to it.
  ASSERT_TRUE(ref.SetFromJson(Json(LR"({"Type":"GatewayChannel","Id":"P1.01"})")));
  EXPECT_EQ(ref.Type, IntercomAbonentTypes::Abonent);
  JSON::Value out = Json(LR"({"Stale":true})");
  ref.GetToJson(out);
  EXPECT_EQ(out.GetString(), LR"({"Id":"P1.01","Type":"Abonent"})");

  // Neither the Group type nor the id P1.01 from the first read survives: a number is no type
  // text, and an absent Id is cleared.
  ref.Type = IntercomAbonentTypes::Group;
  ref.SetFromJson(Json(LR"({"Type":1})"));
  EXPECT_EQ(ref, IntercomAbonentRef{});
  ref.SetFromJson(Json(L"[1]"));
  EXPECT_EQ(ref, IntercomAbonentRef{});

  // Type is compared before Id: B sorts before the group although its id A is the smaller text.
  // Within a type, A1 precedes A10 because it is a prefix of it.
  const IntercomAbonentRef a1{IntercomAbonentTypes::Abonent, L"A1"};
  const IntercomAbonentRef a10{IntercomAbonentTypes::Abonent, L"A10"};
  const IntercomAbonentRef b{IntercomAbonentTypes::Abonent, L"B"};
  const IntercomAbonentRef group{IntercomAbonentTypes::Group, L"A"};
  EXPECT_TRUE(a1 < a10);
  EXPECT_TRUE(a10 < b);
  EXPECT_TRUE(b < group);
  EXPECT_FALSE(group < b);
  EXPECT_NE(group, (IntercomAbonentRef{IntercomAbonentTypes::Abonent, L"A"}));
}

TEST(AbonentRecords, SipStatusAndSessionRecords) {
  AbonentSipStatusInfo info;
  info.SelfIndex = 4;
  info.Status = SipStatus::Online;
  ASSERT_TRUE(info.SetFromJson(Json(L"{}")));
  EXPECT_EQ(info.SelfIndex, -1);
  EXPECT_EQ(info.Status, SipStatus::Disabled);
  // 2147483648 is one more than a signed 32-bit integer holds, and a quoted 3 is text. Both give
  // -1, with no wrapping and no conversion.
  for (const wchar_t* index : {LR"({"SelfIndex":2147483648})", LR"({"SelfIndex":"3"})"}) {
    info.SetFromJson(Json(index));
    EXPECT_EQ(info.SelfIndex, -1);
  }
  info.SetFromJson(Json(LR"({"Self":{"Type":"Group","Id":"G"},"SipStatus":"Conversation","SelfIndex":7})"));
  JSON::Value out;
  info.GetToJson(out);
  EXPECT_EQ(out.GetString(), LR"({"Self":{"Id":"G","Type":"Group"},"SelfIndex":7,"SipStatus":"Conversation"})");
  // A value that is not an object throws here, while the abonent reference quietly takes its
  // defaults for an array.
  EXPECT_THROW(info.SetFromJson(Json(L"5")), JSON::Exception);

  SipAbonentSessionInfo session;
  // Set beforehand because this reader merges: it changes the parts named in the JSON and leaves
  // the others alone.
  session.LastCallStatus.CallId = 9;
  session.LastAbonentStatus.Status = SipStatus::Online;
  ASSERT_TRUE(session.SetFromJson(Json(LR"({"Self":{"Id":"S"},"LastAccountStatus":{"AccountId":3}})")));
  EXPECT_EQ(session.Self.Id, L"S");
  EXPECT_EQ(session.LastCallStatus.CallId, 9);  // kept: no member
  EXPECT_EQ(session.LastAbonentStatus.Status, SipStatus::Online);
  EXPECT_EQ(session.LastAccountStatus.AccountId, 3);
  SipAbonentSessionInfo back;
  JSON::Value sessionJson;
  session.GetToJson(sessionJson);
  back.SetFromJson(sessionJson);
  EXPECT_EQ(back.LastCallStatus.CallId, 9);
  EXPECT_EQ(back.LastAbonentStatus.Status, SipStatus::Online);
}

TEST(AbonentRecords, SipRecordsReadWriteAndMerge) {
  SipTransportInfo transport;
  ASSERT_TRUE(transport.SetFromJson(Json(L"{}")));
  EXPECT_EQ(transport.InternalId, -1);
  EXPECT_EQ(transport.Port, 5060);
  EXPECT_EQ(transport.PortRange, 4000);
  EXPECT_EQ(transport.Type, SipTransportType::UDP);
  // PortRangeStart wins over PortRange when both are present, so 9000 replaces 7000. It is
  // accepted for reading but not written.
  transport.SetFromJson(Json(LR"({"PortRange":7000,"PortRangeStart":9000,"Type":"TLS6"})"));
  EXPECT_EQ(transport.PortRange, 9000);
  EXPECT_EQ(transport.Type, SipTransportType::TLS6);
  JSON::Value out;
  transport.GetToJson(out);
  EXPECT_EQ(out[L"Type"].operator const std::wstring&(), L"TLS6");
  EXPECT_EQ(out.Find(L"PortRangeStart"), nullptr);
  // Type names are case-sensitive. An unknown name gives UNSPECIFIED, whereas a missing Type gives
  // UDP as in the first read.
  transport.SetFromJson(Json(LR"({"Type":"tls"})"));
  EXPECT_EQ(transport.Type, SipTransportType::UNSPECIFIED);
  EXPECT_THROW(transport.SetFromJson(Json(LR"({"PortRangeStart":"x"})")), JSON::Exception);
  SipTransportInfo other = transport;
  // InternalKey and InternalInfo take no part in equality, so records that differ in these alone
  // count as the same transport.
  other.InternalKey = L"k";
  other.InternalInfo = L"i";
  EXPECT_EQ(other, transport);
  other.Port = 1;
  EXPECT_NE(other, transport);

  SipAbonentStatus status;
  status.SetFromJson(Json(LR"({"Status":"online","Active":1})"));
  EXPECT_EQ(status.Status, SipStatus::Disabled);
  EXPECT_TRUE(status.Active);
  SipAbonentStatus incoming(L"other-id");
  incoming.Active = true;
  // A different AbonentId alone is no change, and the id is not copied. True is returned once the
  // status differs, and the new status is then taken over.
  EXPECT_FALSE(status.CheckAndUpdate(incoming));
  EXPECT_EQ(status.AbonentId, L"");
  incoming.Status = SipStatus::Online;
  EXPECT_TRUE(status.CheckAndUpdate(incoming));
  EXPECT_EQ(status.Status, SipStatus::Online);

  SipAccountStatus account;
  account.SetFromJson(Json(LR"({"AccountId":4294967295})"));
  EXPECT_EQ(account.AccountId, -1);
  SipCallStatus call, newer;
  newer.CallState = SipCallState::CONFIRMED;
  newer.Direction = L"out";
  EXPECT_TRUE(call.CheckAndUpdate(newer));
  // The first call already copied the values, so the same update is reported as a change just
  // once.
  EXPECT_FALSE(call.CheckAndUpdate(newer));
  EXPECT_EQ(call.CallState, SipCallState::CONFIRMED);

  SipNumberInfo number;
  EXPECT_TRUE(number.SetFromJson(Json(LR"({"Number":"100","IsDefault":true})")));
  EXPECT_TRUE(number.IsDefault);
  SipLastCalledNumber last{L"5", L"dev", L"ab"};
  JSON::Value lastJson;
  last.GetToJson(lastJson);
  SipLastCalledNumber lastBack;
  lastBack.SetFromJson(lastJson);
  EXPECT_EQ(lastBack, last);
}

TEST(AbonentRecords, SipAbonentInfoAndAbilitySets) {
  SipAbonentInfo info;
  info.Title = L"x";
  info.Status = SipStatus::Online;
  ASSERT_TRUE(info.SetFromJson(Json(LR"({"Status":"Nope"})")));
  EXPECT_EQ(info, SipAbonentInfo{});
  SipAbonentInfo a{L"d", L"a", L"t", SipStatus::Conversation};
  JSON::Value out;
  a.GetToJson(out);
  SipAbonentInfo back;
  back.SetFromJson(out);
  EXPECT_EQ(back, a);
  back.Title = L"other";
  EXPECT_NE(back, a);

  using A = EConnectionSpecialAbility;
  SpecialAbilities pair;
  pair[1] = {A::OffAir, A::OnAir};
  JSON::Value pairJson;
  ToJson(pairJson, pair);
  // The abilities come out as OnAir, OffAir although they were listed the other way round. An
  // empty set is written as one empty text, which reads back as NoAbility; the sets then differ in
  // memory but give the same JSON again.
  EXPECT_EQ(pairJson.GetString(), LR"([[""],["OnAir","OffAir"]])");
  SpecialAbilities read;
  FromJson(read, pairJson);
  EXPECT_EQ(read[0], SpecialAbilitySet{A::NoAbility});
  EXPECT_EQ(read[1], pair[1]);
  JSON::Value again;
  ToJson(again, read);
  EXPECT_EQ(again.GetString(), pairJson.GetString());

  // The number 5 ends the list, so the OnAir after it is lost. The missing second list clears
  // read[1], which still held two abilities from the read before.
  FromJson(read, Json(LR"([["HangUp",5,"OnAir"]])"));
  EXPECT_EQ(read[0], SpecialAbilitySet{A::HangUp});
  EXPECT_TRUE(read[1].empty());
  // An unknown name is skipped and reading goes on, unlike the number above; the repeated HangUp
  // is stored once.
  FromJson(read, Json(LR"([["HangUp","HangUp","Unknown","EditInGain"],[]])"));
  EXPECT_EQ(read[0], (SpecialAbilitySet{A::EditInGain, A::HangUp}));
  FromJson(read, Json(LR"({"a":1})"));
  EXPECT_TRUE(read[0].empty() && read[1].empty());
}

}  // namespace
