#include <gtest/gtest.h>

#include <chrono>

#include "IntercomTestSupport.h"
#include "intercom/ConnectionKinds.h"
#include "intercom/TelephoneHybrid.h"

namespace {

using namespace TolvaneCommon;
using intercomtest::Json;
using D = Tolvane::Core::DeviceType;

// Speak control per device type: Auto and changeable for the panels KP403 to KP432 (not KP405)
// and the DECT units.
TEST(ConnectionKinds, SpeakControlPerDeviceType) {
  for (int t = 0; t <= 30; ++t) {
    const D type = static_cast<D>(t);
    const bool auto_ = t == 6 || t == 7 || (t >= 9 && t <= 21);
    EXPECT_EQ(CanSpeakControlModeBeChanged(type), auto_) << t;
    EXPECT_EQ(GetDefaultSpeakControlMode(type),
              auto_ ? IntercomSpeakControlMode::Auto : IntercomSpeakControlMode::Unavailable)
        << t;
  }
  EXPECT_EQ(GetDefaultSpeakControlMode(static_cast<D>(99)), IntercomSpeakControlMode::Unavailable);
  EXPECT_EQ(IntercomSpeakControlModeToRussianStr(IntercomSpeakControlMode::Unavailable), L"Unavailable");
  EXPECT_EQ(IntercomSpeakControlModeToRussianStr(IntercomSpeakControlMode::Hold),
            L"\u0423\u0434\u0435\u0440\u0436\u0430\u043d\u0438\u0435");
  EXPECT_EQ(IntercomSpeakControlModeToRussianStr(static_cast<IntercomSpeakControlMode>(7)), L"");
  EXPECT_FALSE(StrOptToIntercomConnectionTypeOpt(L"groupconnection").has_value());
  EXPECT_EQ(StrOptToIntercomCommutationTypeOpt(L"Intercom"), IntercomCommutationType::Intercom);
  EXPECT_EQ(StrToIntercomStateControlMode(L"Cycle"), IntercomStateControlMode::Cycle);
}

TEST(ConnectionKinds, DynamicConnectionDataKeepsItsTime) {
  DynamicConnectionSpecificData data;
  data.CreatorId = L"op";
  data.TimeToRemove = 5000000000ull;  // beyond 32 bits
  JSON::Value out;
  data.ToJson(out);
  DynamicConnectionSpecificData back;
  ASSERT_TRUE(back.FromJson(out));
  EXPECT_EQ(back, data);
  back.FromJson(Json(LR"({"TimeToRemove":-1})"));
  EXPECT_EQ(back.TimeToRemove, 0u);
  EXPECT_EQ(back.CreatorId, L"");

  const auto now = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  DynamicConnectionSpecificData later;
  later.UpdateTimeToRemove(0xFFFFFFFFu);  // the product needs 64 bits
  EXPECT_GE(later.TimeToRemove, now + 0xFFFFFFFFull * 60);
  later.UpdateTimeToRemove(0);
  EXPECT_GE(later.TimeToRemove, now);
  EXPECT_LT(later.TimeToRemove, now + 86400);
  later.ClearTimeToRemove();
  EXPECT_EQ(later.TimeToRemove, 0u);
}

TEST(ConnectionKinds, AggregatedPartner) {
  AggrPartnerInfo info;
  info.Self.Id = L"x";
  EXPECT_FALSE(info.SetFromJson(Json(L"[]")));
  EXPECT_EQ(info.Self.Id, L"x");
  ASSERT_TRUE(info.SetFromJson(Json(L"{}")));
  EXPECT_EQ(info, AggrPartnerInfo{});
  info.PartnerAggrState = IntercomConnectionState::Speak;
  info.PartnerAggrNetStatus = IntercomNetworkStatus::NetConnected;
  JSON::Value out = Json(LR"({"Other":1})");
  info.GetToJson(out);
  EXPECT_EQ(out.GetString(),
            LR"({"PartnerAggrNetStatus":"NetConnected","PartnerAggrState":"Speak","Self":{"Id":"","Type":"Abonent"}})");
  AggrPartnerInfo back;
  back.SetFromJson(out);
  EXPECT_EQ(back, info);
  EXPECT_THROW(back.SetFromJson(Json(LR"({"PartnerAggrState":3})")), JSON::Exception);
}

TEST(ConnectionKinds, TelephoneHybridAbilities) {
  using A = EConnectionSpecialAbility;
  SpecialAbilities abilities{SpecialAbilitySet{A::OnAir, A::HangUp}, SpecialAbilitySet{A::OffAir}};
  SpecialAbilities manual = abilities;
  FilterByTelephoneHybridAirSwitchMode(manual, TelephoneHybridAirSwitchMode::Manual);
  EXPECT_EQ(manual, abilities);
  FilterByTelephoneHybridAirSwitchMode(abilities, TelephoneHybridAirSwitchMode::Auto);
  EXPECT_EQ(abilities[0], SpecialAbilitySet{A::HangUp});
  EXPECT_TRUE(abilities[1].empty());
  SpecialAbilities first, second;
  first[0] = {A::OnAir};
  second[1] = {A::OnAir};
  EXPECT_NE(first, second);
  EXPECT_EQ(Str2TelHybridOnAirState(L"offair"), TelHybridOnAirState::OnAir);
  EXPECT_FALSE(StrOpt2TelHybridConferenceModeOpt(std::nullopt).has_value());
  EXPECT_FALSE(StrOpt2TelHybridConferenceModeOpt(L"Maybe").has_value());
  EXPECT_EQ(StrOptTelephoneHybridAirSwitchModeOpt(L"Auto"), TelephoneHybridAirSwitchMode::Auto);
}

}  // namespace
