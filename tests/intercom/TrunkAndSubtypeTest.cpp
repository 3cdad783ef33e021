#include <gtest/gtest.h>

#include "IntercomTestSupport.h"
#include "intercom/ConnectionSubtype.h"
#include "intercom/IntercomAbonentInfo.h"
#include "intercom/TrunkTypes.h"

namespace {

using namespace TolvaneCommon;
using intercomtest::Json;
namespace V = IntercomConnectionSubtypeEnumValue;

TrunkProxyAbonentInfo Proxied(const wchar_t* id, bool ignoring = false) {
  TrunkProxyAbonentInfo record;
  record.Info.Ref.Id = id;
  record.IsIgnoringConnection = ignoring;
  return record;
}

TEST(TrunkAndSubtype, TrunkRules) {
  EXPECT_EQ(ToTrunkOperationMode(L"Proxy"), TrunkOperationMode::Proxy);
  EXPECT_EQ(ToTrunkOperationMode(L"proxy"), TrunkOperationMode::Conference);
  EXPECT_FALSE(ToTrunkOperationModeOpt(L"proxy").has_value());
  EXPECT_EQ(ToTrunkRoleOpt(L"Unknown"), TrunkRole::Unknown);
  EXPECT_EQ(GetTrunkIdWithoutSuffix(L"a"), L"a");
  EXPECT_EQ(GetTrunkIdWithoutSuffix(L"ab"), L"");
  EXPECT_EQ(GetTrunkIdWithoutSuffix(L"Trunk1_X"), L"Trunk1");
  EXPECT_EQ(GetTrunkOppositeRole(TrunkRole::Unknown), TrunkRole::Master);
  EXPECT_EQ(GetTrunkOppositeRole(TrunkRole::Master), TrunkRole::Partner);
  EXPECT_EQ(GetTrunkSideSuffix(TrunkRole::Unknown), L"");
  EXPECT_EQ(GetTrunkSideSuffix(TrunkRole::Partner), L"Y");
}

TEST(TrunkAndSubtype, AbonentInfoJsonAndOrder) {
  IntercomAbonentInfo info;
  info.Name = L"old";
  EXPECT_FALSE(info.SetFromJson(Json(LR"({"Name":"new"})")));
  EXPECT_EQ(info.Name, L"old");
  ASSERT_TRUE(info.SetFromJson(Json(LR"({"Ref":{"Id":"P"},"SipStatus":3})")));
  EXPECT_EQ(info.Caps, IntercomPartnerCaps::WithoutControl);
  EXPECT_FALSE(info.SipStatus.has_value());
  info.SetFromJson(Json(LR"({"Ref":{},"Caps":"Everything"})"));
  EXPECT_EQ(info.Caps, IntercomPartnerCaps::WithControl);
  EXPECT_THROW(info.SetFromJson(Json(L"3")), JSON::Exception);

  IntercomAbonentInfo full;
  full.Ref = {IntercomAbonentTypes::Group, L"G"};
  full.Name = L"Group";
  full.CellType = IntercomAbonentCellTypes::PreAssigned;
  full.DevType = Tolvane::Core::DeviceType::KP412;
  full.SipStatus = SipStatus::Online;
  full.DesktopSystemName = Tolvane::Core::SystemName::Linux;
  JSON::Value out;
  full.GetToJson(out);
  IntercomAbonentInfo back;
  ASSERT_TRUE(back.SetFromJson(out));
  EXPECT_EQ(back, full);

  IntercomAbonentInfo without = full;
  without.SipStatus.reset();
  EXPECT_TRUE(without < full);
  EXPECT_FALSE(full < without);
  EXPECT_FALSE(full < full);
  IntercomAbonentInfo other = full;
  other.Ref.Id = L"H";
  EXPECT_TRUE(full < other);
}

TEST(TrunkAndSubtype, ProxyAbonentAndTapState) {
  TrunkProxyAbonentInfo record;
  record.NetStatus = IntercomNetworkStatus::NetConnected;
  ASSERT_TRUE(record.FromJson(Json(LR"({"IsIgnoringConnection":1})")));
  EXPECT_EQ(record.NetStatus, IntercomNetworkStatus::NetDisconnected);
  EXPECT_TRUE(record.IsIgnoringConnection);
  EXPECT_THROW(record.FromJson(Json(LR"({"Info":5})")), JSON::Exception);

  CommutatorTapState tap;
  tap.IcomState = IntercomConnectionState::Tap;
  tap.OutGain = 3;
  tap.FromJson(Json(LR"({"OutGain":"loud"})"));
  EXPECT_EQ(tap, CommutatorTapState{});
  tap.IcomState = IntercomConnectionState::Listen;
  tap.OutGain = -6.5f;
  JSON::Value out;
  tap.ToJson(out);
  CommutatorTapState back;
  back.FromJson(out);
  EXPECT_EQ(back, tap);
}

TEST(TrunkAndSubtype, SubtypeJson) {
  struct Case {
    const wchar_t* json;
    int index;  // -1: no subtype
  };
  const Case cases[] = {
      {L"{}", 0},
      {LR"({"Type":""})", 0},
      {LR"({"Type":"none"})", -1},
      {LR"({"Type":"Selector"})", 3},
      {LR"({"Type":"MultiabonentReferenced"})", -1},
      {LR"({"Type":"MultiabonentReferenced","ReferenceConnectionId":""})", 2},
      {LR"({"Type":"Proxy"})", 4},
      {L"7", 0},
  };
  for (const Case& c : cases) {
    const auto data = IntercomConnectionSubtypeFromJson(Json(c.json));
    EXPECT_EQ(data ? static_cast<int>(data->index()) : -1, c.index) << text::UTF16_UTF8(c.json);
  }
  EXPECT_THROW(
      IntercomConnectionSubtypeFromJson(Json(LR"({"Type":"MultiabonentReferenced","ReferenceConnectionId":1})")),
      JSON::Exception);
  EXPECT_THROW(IntercomConnectionSubtypeFromJson(Json(LR"({"Type":"Proxy","Abonents":[]})")), JSON::Exception);

  const auto proxy = IntercomConnectionSubtypeFromJson(
      Json(LR"({"Type":"Proxy","Abonents":{"":[{}],"n":5,"k":[],"p":[{"Info":{"Ref":{"Id":"A"}}},{"Info":7},{}]}})"));
  ASSERT_TRUE(proxy && IsTypeProxy(*proxy));
  const auto& abonents = std::get<V::Proxy>(*proxy).abonents;
  ASSERT_EQ(abonents.size(), 2u);
  EXPECT_TRUE(abonents.at(L"k").empty());
  ASSERT_EQ(abonents.at(L"p").size(), 1u);  // the element that fails ends the list
  EXPECT_EQ(abonents.at(L"p")[0].Info.Ref.Id, L"A");

  JSON::Value out;
  IntercomConnectionSubtypeToJson(V::Proxy{}, out);
  EXPECT_EQ(out.GetString(), LR"({"Abonents":{},"Type":"Proxy"})");
  JSON::Value none;
  IntercomConnectionSubtypeToJson(V::None{}, none);
  EXPECT_EQ(none.GetString(), LR"({"Type":"None"})");
  JSON::Value written;
  IntercomConnectionSubtypeToJson(*proxy, written);
  EXPECT_EQ(IntercomConnectionSubtypeFromJson(written), proxy);
  JSON::Value referenced;
  IntercomConnectionSubtypeToJson(V::MultiabonentReferenced{L"c7"}, referenced);
  EXPECT_EQ(IntercomConnectionSubtypeFromJson(referenced),
            IntercomConnectionSubtypeData(V::MultiabonentReferenced{L"c7"}));

  EXPECT_FALSE(IsMultiabonentRelatedType(std::optional<IntercomConnectionSubtypeData>()));
  EXPECT_TRUE(IsMultiabonentRelatedType(IntercomConnectionSubtypeData(V::MultiabonentReferenced{})));
  EXPECT_TRUE(DoesConnectionHaveSubtype(V::Selector{}));
  EXPECT_FALSE(DoesConnectionHaveSubtype(V::None{}));
  EXPECT_EQ(GetIntercomConnectionSubtype(V::Multiabonent{}), EIntercomConnectionSubtype::Multiabonent);
  EXPECT_FALSE(GetConnectionSubtypeProxyData(V::Selector{}).has_value());
}

TEST(TrunkAndSubtype, ProxyListOperations) {
  V::Proxy proxy;
  EXPECT_TRUE(proxy.AddProxyAbonent(L"k", Proxied(L"A")));
  EXPECT_FALSE(proxy.AddProxyAbonent(L"k", Proxied(L"A", true)));
  EXPECT_TRUE(proxy.AddProxyAbonent(L"k", Proxied(L"B")));
  EXPECT_FALSE(proxy.GetProxyAbonents(L"k")[0].IsIgnoringConnection);
  EXPECT_TRUE(proxy.SetProxyAbonentInfo(L"k", Proxied(L"A", true)));
  EXPECT_TRUE(proxy.FindProxyAbonentByRef(L"k", {IntercomAbonentTypes::Abonent, L"A"})->IsIgnoringConnection);
  EXPECT_FALSE(proxy.SetProxyAbonentInfo(L"k", Proxied(L"C")));
  EXPECT_FALSE(proxy.SetProxyAbonentInfo(L"z", Proxied(L"A")));
  EXPECT_FALSE(proxy.FindProxyAbonentByRef(L"k", {IntercomAbonentTypes::Group, L"A"}).has_value());

  const IntercomConnectionSubtypeData data = proxy;
  auto copy = GetConnectionSubtypeProxyData(data);
  ASSERT_TRUE(copy.has_value());
  EXPECT_TRUE(proxy.RemoveProxyAbonent(L"k", {IntercomAbonentTypes::Abonent, L"A"}));
  EXPECT_EQ(copy->at(L"k").size(), 2u);  // a copy, not a view
  EXPECT_EQ(proxy.GetProxyAbonents(L"k")[0].Info.Ref.Id, L"B");
  EXPECT_TRUE(proxy.RemoveProxyAbonent(L"k", {IntercomAbonentTypes::Abonent, L"B"}));
  EXPECT_FALSE(proxy.RemoveProxyAbonent(L"k", {IntercomAbonentTypes::Abonent, L"B"}));
  EXPECT_EQ(proxy.abonents.count(L"k"), 1u);
  EXPECT_TRUE(proxy.GetProxyAbonents(L"k").empty());
  EXPECT_TRUE(proxy.GetProxyAbonents(L"never").empty());
}

}  // namespace
