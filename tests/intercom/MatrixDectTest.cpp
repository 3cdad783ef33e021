#include <gtest/gtest.h>

#include <array>

#include "IntercomTestSupport.h"
#include "intercom/DectRecords.h"
#include "intercom/MatrixRecords.h"

namespace {

using namespace TolvaneCommon;
using intercomtest::Json;

TEST(MatrixRecords, PairsAndConnectionInfo) {
  MatrixConnectionAbonentsPair ab, ba, aa;
  ab.First = ba.Second = aa.First = aa.Second = L"a";
  ab.Second = ba.First = L"b";
  EXPECT_TRUE(ab == ba);
  EXPECT_FALSE(ab == aa);

  MatrixExistingConnectionAbonentsPair x, y;
  x.First = y.Second = L"a";
  x.Second = y.First = L"b";
  y.ConnectionInfo.IsBlocked = true;
  EXPECT_TRUE(x.CompareWithoutConnectionInfo(y));
  EXPECT_FALSE(x == y);
  y.SetFromJson(Json(LR"({"First":"c"})"));
  EXPECT_TRUE(y.ConnectionInfo.IsBlocked);  // kept without "ConnectionInfo"
  EXPECT_EQ(y.Second, L"");
  JSON::Value out;
  y.GetToJson(out);
  EXPECT_EQ(out.GetString(), LR"({"ConnectionInfo":{"IsBlocked":true,"UserCreated":""},"First":"c","Second":""})");
  EXPECT_THROW(y.SetFromJson(Json(L"1")), JSON::Exception);
  MatrixDeletedConnectionAbonentsPair deleted;
  EXPECT_TRUE(deleted.SetFromJson(Json(L"1")));
}

TEST(MatrixRecords, AbonentAndSlotState) {
  MatrixAbonentInfo abonent;
  abonent.SetFromJson(
      Json(LR"({"Ref":{"Id":"A"},"NetworkStatus":"NetConnected","Enabled":1,)"
           LR"("TappingCommutators":{"":{},"c1":5,"c2":{"IcomState":"Tap","OutGain":-3}}})"));
  EXPECT_EQ(abonent.Ref.Id, L"A");
  EXPECT_EQ(abonent.NetworkStatus, IntercomNetworkStatus::NetConnected);
  EXPECT_TRUE(abonent.Enabled);
  ASSERT_EQ(abonent.TappingCommutators.size(), 1u);
  EXPECT_EQ(abonent.TappingCommutators.at(L"c2").IcomState, IntercomConnectionState::Tap);
  JSON::Value out = Json(LR"({"Stale":1})");
  abonent.GetToJson(out);
  EXPECT_EQ(out.Find(L"Stale"), nullptr);
  EXPECT_EQ(out[L"TappingCommutators"].GetString(), LR"({"c2":{"IcomState":"Tap","OutGain":-3.0}})");
  abonent.TappingCommutators.clear();
  abonent.GetToJson(out);
  EXPECT_EQ(out.Find(L"TappingCommutators"), nullptr);
  MatrixAbonentInfo other = abonent;
  other.FirstRole = 1;
  EXPECT_FALSE(other.AreRolesEqual(abonent));
  EXPECT_THROW(abonent.SetFromJson(Json(L"[]")), JSON::Exception);

  CommutatorAbonentSlotState slot;
  slot.SetFromJson(Json(LR"({"NewSlot":-1,"RemovedSlot":0,"SlotType":"destination"})"));
  EXPECT_FALSE(slot.NewSlot.has_value());
  EXPECT_EQ(slot.RemovedSlot, 0u);
  EXPECT_EQ(slot.SlotType, CommutatorSlotType::Source);
  slot.SetFromJson(Json(LR"({"NewSlot":4294967296})"));
  EXPECT_FALSE(slot.NewSlot.has_value());
  slot.NewSlot = 0;
  slot.AbonentId = L"A";
  JSON::Value slotJson;
  slot.GetToJson(slotJson);
  CommutatorAbonentSlotState back;
  back.SetFromJson(slotJson);
  EXPECT_EQ(back, slot);
  EXPECT_EQ(GetOppositeSlotType(CommutatorSlotType::Destination), CommutatorSlotType::Source);
  EXPECT_EQ(GetOppositeSlotType(CommutatorSlotType::Source), CommutatorSlotType::Destination);
  EXPECT_EQ(GetOppositeSlotType(static_cast<CommutatorSlotType>(7)), CommutatorSlotType::Source);
  EXPECT_FALSE(StrToCommutatorSlotTypeOpt(L"destination").has_value());
  EXPECT_FALSE(StrOptToCommutatorSlotTypeOpt(std::nullopt).has_value());
}

TEST(DectRecords, RoamingParametersAndTheirImage) {
  DectRoamingParamType roaming;
  EXPECT_EQ(roaming.params[0], 96u);
  EXPECT_EQ(roaming.params[12], 1u);
  EXPECT_EQ(roaming.GetNumOfParam(), 18u);
  ASSERT_TRUE(roaming.SetFromJson(Json(L"{}")));
  for (std::uint32_t p : roaming.params) EXPECT_EQ(p, 0u);
  roaming.SetFromJson(Json(LR"({"RssiForConnect":300,"ThrUnackForReconnect":-1,"CtrlOptions":"x"})"));
  EXPECT_EQ(roaming.params[1], 300u);
  EXPECT_EQ(roaming.params[17], 4294967295u);
  JSON::Value out = Json(LR"({"Stale":1})");
  roaming.GetToJson(out);
  EXPECT_EQ(out.ObjectSize(), 18u);
  EXPECT_EQ(static_cast<unsigned>(out[L"RssiForConnect"]), 300u);

  std::array<std::uint8_t, 20> image{};
  image.fill(0xAA);
  EXPECT_FALSE(roaming.CopyParamToArr(image.data(), 17, roaming));
  EXPECT_EQ(image[0], 0xAA);
  ASSERT_TRUE(roaming.CopyParamToArr(image.data(), 20, roaming));
  EXPECT_EQ(image[1], 44);  // 300 modulo 256
  EXPECT_EQ(image[17], 0xFF);
  EXPECT_EQ(image[18], 0xAA);
  // A record claiming fewer parameters still needs room for the eighteen bytes it writes.
  DectRoamingParamType shorter;
  shorter.numOfParam = 4;
  EXPECT_FALSE(shorter.CopyParamToArr(image.data(), 10, roaming));

  DectRoamingParamType a, b;
  b.params[17] = 11;
  EXPECT_NE(a, b);
}

TEST(DectRecords, PartnerAndUnregistration) {
  DectPartnerInfo partner;
  partner.NetworkState = IntercomNetworkStatus::NetConnected;
  ASSERT_TRUE(partner.SetFromJson(Json(L"{}")));
  EXPECT_EQ(partner.NetworkState, IntercomNetworkStatus::NetConnected);
  partner.SetFromJson(Json(LR"({"NetworkState":"netconnected"})"));
  EXPECT_EQ(partner.NetworkState, IntercomNetworkStatus::NetDisconnected);
  partner.PartnerInfo.Ref.Id = L"U1";
  partner.SelfIntercomState.SetOperationMode(IntercomOperationMode::OffDialog);
  JSON::Value out;
  partner.GetToJson(out);
  DectPartnerInfo back;
  back.SetFromJson(out);
  EXPECT_EQ(back.PartnerInfo, partner.PartnerInfo);
  EXPECT_EQ(back.SelfIntercomState, partner.SelfIntercomState);
  partner.Clear();
  EXPECT_EQ(partner.PartnerInfo.Ref.Id, L"");

  DectUnregistrationInfo unregistration;
  unregistration.FromJson(Json(LR"({"UnitId":"u","ChannelNum":-1})"));
  EXPECT_EQ(unregistration.ChannelNum, 0u);
  EXPECT_EQ(unregistration.UnitId, L"u");
  EXPECT_EQ(StrToDectAbonentType(L"router"), DectAbonentType::Unit);
  EXPECT_FALSE(StrOptToDectAbonentTypeOpt(L"router").has_value());
  EXPECT_EQ(StrOptToDectAbonentTypeOpt(L"Router"), DectAbonentType::Router);
}

}  // namespace
