#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "IntercomTestSupport.h"
#include "intercom/ConversationInfo.h"

namespace {

using namespace TolvaneCommon;
using intercomtest::Json;
using S = IntercomConnectionState;

ConversationInfo FullRecord() {
  ConversationInfo c;
  c.ConnectionId = L"conn-1";
  c.PartnerInfo.Ref.Id = L"P.01";
  c.PartnerInfo.Name = L"Partner";
  c.SelfIntercomState.SetOperationMode(IntercomOperationMode::OffListenDialog);
  c.SelfIntercomState.SetConnectionState(S::Dialog);
  c.PartnerIntercomState.SetOperationMode(IntercomOperationMode::ListenTap);
  c.PartnerStatus = IntercomNetworkStatus::NetConnected;
  c.PartnerEnabled = true;
  c.PageSlot = IntercomSlot(std::vector<std::uint32_t>{3, 4});
  c.InGain = 0.5f;
  c.OutGain = 2.0f;
  c.SelfCallState = IntercomCallState::Dialog;
  c.SelfSpecialAbilities[1] = {EConnectionSpecialAbility::HangUp, EConnectionSpecialAbility::OnAir};
  c.SipNumbers.resize(2);
  c.SipNumbers[1].Number = L"200";
  c.SipNumbers[1].IsDefault = true;
  c.SipAbonent = SipAbonentInfo{L"sip", L"S.01", L"Desk", SipStatus::Online};
  c.TelHybridState = TelHybridOnAirState::OffAir;
  c.PartnerAutoMuteState = true;
  c.IncomingConnectionIndication = EIncomingConnectionIndication::Off;
  c.DoShowCallStateIndicator = false;
  c.GroupVisualRepresentationType = EGroupVisualRepresentationType::HasReplicationMaster;
  c.LastCalledNumber = SipLastCalledNumber{L"555", L"sip", L"S.02"};
  c.DoShowLastActiveAbonentInGroup = true;
  c.IsPartnerIgnoringConnection = true;
  c.DynamicConnectionCreatorId = L"op";
  c.MissedCallIndicationEnabled = false;
  c.PartnerSignalDependentStateIndication = true;
  GroupParticipantInfo participant;
  participant.Id = L"m1";
  participant.DisplayName = L"Member";
  participant.DeviceType = Tolvane::Core::DeviceType::KP420;
  participant.InGain = 1.5f;
  participant.HasSignal = true;
  c.GroupParticipantsInfos.emplace();
  c.GroupParticipantsInfos->emplace(L"m1", participant);
  return c;
}

TEST(Conversation, WrittenAndReadBackIsEqual) {
  const ConversationInfo original = FullRecord();
  JSON::Value out = Json(LR"({"Stale":1})");
  original.GetToJson(out);
  EXPECT_EQ(out.Find(L"Stale"), nullptr);
  EXPECT_EQ(out[L"SelfState"].operator const std::wstring&(), L"Dialog");
  EXPECT_FALSE(static_cast<bool>(out[L"DoShowCallStateIndicator"]));
  ConversationInfo back;
  ASSERT_TRUE(back.SetFromJson(out));
  EXPECT_EQ(back, original);

  // An empty set beside a full one travels as the one empty text and comes back empty.
  ConversationInfo sets;
  sets.SelfSpecialAbilities[1] = {EConnectionSpecialAbility::CallAnyNumber};
  JSON::Value setsJson;
  sets.GetToJson(setsJson);
  ConversationInfo setsBack;
  setsBack.SetFromJson(setsJson);
  EXPECT_EQ(setsBack, sets);

  // The older member name is still read.
  ConversationInfo older;
  older.SetFromJson(Json(LR"({"SpecialAbilities":[["EditInGain"],[]]})"));
  EXPECT_EQ(older.SelfSpecialAbilities[0], SpecialAbilitySet{EConnectionSpecialAbility::EditInGain});
  EXPECT_TRUE(older.DoShowCallStateIndicator);
  EXPECT_TRUE(older.MissedCallIndicationEnabled);
  ConversationInfo none;
  JSON::Value noneJson;
  none.GetToJson(noneJson);
  EXPECT_EQ(noneJson.Find(L"SelfSpecialAbilities"), nullptr);
}

TEST(Conversation, ReaderFallbacksAndFailures) {
  ConversationInfo c;
  ASSERT_TRUE(c.SetFromJson(Json(LR"({"TelHybridState":"OnAir"})")));
  EXPECT_EQ(c.TelHybridState, TelHybridOnAirState::OnAir);
  c.SetFromJson(Json(LR"({"TelHybridState":1})"));
  EXPECT_EQ(c.TelHybridState, TelHybridOnAirState::OffAir);

  // Only one state record: both ends from the older texts, in OffListenDialog.
  c.SetFromJson(
      Json(LR"({"SelfIntercomState":{"OperationMode":"ForcedTap"},"SelfState":"Listen","PartnerState":"Bogus"})"));
  EXPECT_EQ(c.SelfIntercomState.GetOperationMode(), IntercomOperationMode::OffListenDialog);
  EXPECT_EQ(c.SelfIntercomState.GetConnectionState(), S::Listen);
  EXPECT_EQ(c.PartnerIntercomState.GetConnectionState(), S::Off);
  EXPECT_EQ(c.SelfIntercomState.GetStateControlMode(), IntercomStateControlMode::Cycle);

  ConversationInfo slot;
  slot.ConnectionId = L"kept";
  EXPECT_FALSE(slot.SetFromJson(Json(LR"({"PageSlot":{"SlotType":"Slot"},"ConnectionId":"new"})")));
  EXPECT_EQ(slot.ConnectionId, L"kept");

  ConversationInfo group;
  group.SetFromJson(
      Json(LR"({"GroupParticipantsInfos":[{"Id":"a","Info":{"IcomState":{},"DisplayName":"First"}},)"
           LR"({"Id":"a","Info":{"IcomState":{},"DisplayName":"Second"}},{"Id":5,"Info":{}},{"Id":"b"}]})"));
  ASSERT_TRUE(group.GroupParticipantsInfos.has_value());
  ASSERT_EQ(group.GroupParticipantsInfos->size(), 1u);
  EXPECT_EQ(group.GroupParticipantsInfos->at(L"a").DisplayName, L"First");
  EXPECT_THROW(group.SetFromJson(Json(LR"({"GroupParticipantsInfos":[{"Id":"a","Info":{"x":1}}]})")), JSON::Exception);
  EXPECT_THROW(group.SetFromJson(Json(L"[]")), JSON::Exception);

  ConversationInfo numbers;
  numbers.SetFromJson(Json(LR"({"SipNumbers":[{"Number":"1"},3,{"IsDefault":true}]})"));
  ASSERT_EQ(numbers.SipNumbers.size(), 3u);
  EXPECT_TRUE(numbers.SipNumbers[2].IsDefault);
}

TEST(Conversation, ClearAndOrdering) {
  ConversationInfo c = FullRecord();
  c.Clear();
  ConversationInfo fresh;
  fresh.PageSlot = IntercomSlot();
  EXPECT_EQ(c, fresh);

  // A strict weak ordering, NaN gains included.
  std::vector<ConversationInfo> records;
  for (float gain : {1.0f, 0.5f, std::numeric_limits<float>::quiet_NaN()}) {
    for (const wchar_t* partner : {L"A", L"B"}) {
      for (const wchar_t* id : {L"c1", L"c2"}) {
        ConversationInfo r;
        r.PartnerInfo.Ref.Id = partner;
        r.InGain = gain;
        r.ConnectionId = id;
        records.push_back(r);
      }
    }
  }
  for (const auto& a : records) {
    EXPECT_FALSE(a < a);
    for (const auto& b : records) {
      EXPECT_FALSE(a < b && b < a);
      for (const auto& x : records) {
        if (a < b && b < x) {
          EXPECT_TRUE(a < x);
        }
      }
    }
  }
  const std::set<ConversationInfo> unique(records.begin(), records.end());
  EXPECT_EQ(unique.size(), records.size());
}

}  // namespace
