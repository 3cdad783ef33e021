#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "IntercomTestSupport.h"
#include "intercom/DeviceTypeRules.h"
#include "intercom/GatewayBoards.h"

namespace {

using namespace TolvaneCommon;
using D = Tolvane::Core::DeviceType;

TEST(DeviceRules, KeyLayoutPerDeviceType) {
  struct Row {
    D type;
    unsigned slots, serviceRows, channels, screens, control, perScreen, freeChannel, commutator;
    int serviceSlot;
  };
  const Row rows[] = {
      {D::Desktop, 20, 0, 20, 0, 0, 0, 0, 0, -2},  {D::KP401, 2, 0, 2, 1, 0, 2, 0, 1, -2},
      {D::KP403, 0, 0, 0, 0, 0, 2, 0, 0, -2},      {D::KP403BP, 4, 0, 4, 1, 0, 4, 0, 1, -2},
      {D::KP406, 0, 0, 0, 0, 0, 0, 0, 0, -2},      {D::KP406M, 4, 0, 4, 0, 0, 0, 0, 0, -2},
      {D::KP408, 10, 1, 8, 5, 4, 2, 0, 5, 8},      {D::KP412, 14, 1, 12, 7, 6, 2, 0, 7, 12},
      {D::KP416, 16, 1, 14, 4, 3, 4, 0, 4, 14},    {D::KP416S, 16, 1, 14, 4, 3, 4, 0, 4, -2},
      {D::KP420, 20, 1, 18, 5, 4, 4, 0, 5, 18},    {D::KP424, 28, 1, 26, 14, 6, 2, 13, 14, 12},
      {D::KP440T, 40, 1, 38, 10, 4, 4, 19, 10, 18}, {D::KP432, 40, 0, 40, 10, 4, 4, 0, 5, -2},
      {D::Trunk, 0, 0, 0, 0, 0, 0, 0, 0, -2},      {static_cast<D>(28), 0, 0, 0, 0, 0, 0, 0, 0, -2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.type));
    EXPECT_EQ(SlotsPerPage(r.type), r.slots);
    EXPECT_EQ(ServiceScreenRowsPerPage(r.type), r.serviceRows);
    EXPECT_EQ(ChannelScreensPerPage(r.type), r.channels);
    EXPECT_EQ(GetScreensAmountByType(r.type), r.screens);
    EXPECT_EQ(GetControlScreenIndexByType(r.type), r.control);
    EXPECT_EQ(GetAbonentsPerScreenByType(r.type), r.perScreen);
    EXPECT_EQ(GetFreeChannelForDoubleRowScreen(r.type), r.freeChannel);
    EXPECT_EQ(GetCommutatorScreensPerRow(r.type), r.commutator);
    EXPECT_EQ(GetServiceChannelSlot(r.type, 0), r.serviceSlot);
  }
  EXPECT_EQ(GetServiceChannelSlot(D::KP432, 4), 12);
  EXPECT_EQ(GetServiceChannelSlot(D::KP432, 9), 12);
  EXPECT_EQ(GetServiceChannelSlot(D::KP432, 5), -2);

  // Slots at and after the service channel move one on.
  EXPECT_EQ(ResolveAbonentSlotOnPageForUI(D::KP408, 7), 7u);
  EXPECT_EQ(ResolveAbonentSlotOnPageForUI(D::KP408, 8), 9u);
  EXPECT_EQ(ResolveAbonentSlotOnPageForUI(D::KP416S, 14), 15u);
  EXPECT_EQ(ResolveAbonentSlotOnPageForUI(D::KP424, 11), 11u);
  EXPECT_EQ(ResolveAbonentSlotOnPageForUI(D::KP424, 12), 13u);
  EXPECT_EQ(ResolveAbonentSlotOnPageForUI(D::KP410, 30), 30u);
}

TEST(DeviceRules, HardwareAndPredicates) {
  EXPECT_EQ(GetGPIAmountForDevice(D::KP403), 5u);
  EXPECT_EQ(GetGPOAmountForDevice(D::KP403), 4u);
  EXPECT_EQ(GetNumberOfButtons(D::KP432), 58u);
  EXPECT_EQ(GetScreenGen(D::KP416S), 2u);
  EXPECT_EQ(GetNumberOfButtons(static_cast<D>(40)), 0u);
  EXPECT_TRUE(DeviceHasGPIO(D::KP404));
  EXPECT_FALSE(DeviceHasGPIO(D::KP424));
  EXPECT_FALSE(DeviceHasGPIO(D::KP403BP));
  EXPECT_TRUE(HasSlotArrangement(D::KP406));
  EXPECT_TRUE(IsBeltpackDevice(D::KP406));
  EXPECT_FALSE(IsBeltpackDevice(D::KP403));
  EXPECT_TRUE(DeviceAlwaysHasOneAbonent(D::KP432));
  EXPECT_TRUE(DeviceAlwaysHasOneAbonent(D::Desktop));
  EXPECT_FALSE(DeviceAlwaysHasOneAbonent(D::KP404));
  EXPECT_TRUE(IsDeviceTypeKp412Like(D::KP402));
  EXPECT_FALSE(IsDeviceTypeKp412Like(D::KP401));
  EXPECT_TRUE(CanManageItsOwnIntercomConnectionState(D::KP406M2));
  EXPECT_TRUE(IsInteractiveIntercomDevice(D::Desktop));
  EXPECT_FALSE(IsInteractiveIntercomDevice(D::KP406));
  EXPECT_TRUE(HasDeviceSpecialAbilitiesMenu(D::KP432));
  EXPECT_FALSE(HasDeviceSpecialAbilitiesMenu(D::KP416S));
  EXPECT_TRUE(DeviceHasHeadset(D::KP403BP));
  EXPECT_TRUE(IsCommutatorDevice(D::KP432));
  EXPECT_TRUE(IsSelectorDevice(D::KP416S));
  EXPECT_EQ(SlotsPerPageForSelectorDevice(D::KP416S), 12u);
  EXPECT_EQ(GetCommutatorRegularSlotsPerRow(D::KP432), 20u);
  EXPECT_EQ(GetAbonentType(D::Trunk), IntercomAbonentTypes::Abonent);

  EXPECT_TRUE(AvailableIoCount(D::Trunk).empty());
  EXPECT_FALSE(CanSetChannelsCount(D::Trunk));
  EXPECT_EQ(AvailableIoCount(D::SipProxy), std::vector<std::int32_t>{16});
  EXPECT_TRUE(IsIngestAudioIoCountValid(17));
  EXPECT_FALSE(IsIngestAudioIoCountValid(12));
  EXPECT_FALSE(IsIngestAudioIoCountValid(18));
  EXPECT_TRUE(IsSipProxyAudioIoCountValid(16));
  // The session messages bound channel lists by the largest count a device type takes.
  std::int32_t largest = 0;
  for (int t = 0; t <= 27; ++t) {
    for (std::int32_t n : AvailableIoCount(static_cast<D>(t))) largest = std::max(largest, n);
  }
  EXPECT_EQ(largest, Tolvane::Core::MaxDeviceChannelCount);

  EXPECT_EQ(Kp410ButtonLedConv().Forward(Kp410Button::Button0), 4u);
  EXPECT_EQ(Kp410ButtonLedConv().Backward(3u), Kp410Button::Button1);
}

TEST(DeviceRules, GatewayBoardsAndDect) {
  DeviceBoardInfo board;
  board.Type = Kp404BoardType::MIC;
  EXPECT_EQ(board.GetBoardChannelsByType(), 0u);
  EXPECT_EQ(GetGatewayDeviceOccupiedSlotsNum(Kp404BoardType::MIC), 8u);
  board.Type = static_cast<Kp404BoardType>(9);
  EXPECT_EQ(board.GetBoardChannelsByType(), 0u);
  EXPECT_EQ(GetGatewayDeviceOccupiedSlotsNum(board.Type), 4u);
  board.Type = Kp404BoardType::Dante_Ex;
  EXPECT_EQ(board.GetBoardChannelsByType(), 8u);

  ASSERT_TRUE(board.SetFromJson(intercomtest::Json(L"{}")));
  EXPECT_EQ(board.Type, Kp404BoardType::None);
  EXPECT_FALSE(board.Presence);
  EXPECT_EQ(board.DectRegMode, DectRegistrationModeType::Unknown);
  board.SetFromJson(intercomtest::Json(LR"({"DectRegMode":"roaming"})"));
  EXPECT_EQ(board.DectRegMode, DectRegistrationModeType::Roaming);
  board.SetFromJson(intercomtest::Json(LR"({"DectRegMode":"Direct","Type":"Dante","Serial":"S1","Presence":true})"));
  JSON::Value out;
  board.GetToJson(out);
  EXPECT_EQ(out.GetString(),
            LR"({"DectRegMode":"Direct","FirmwareVersion":"","Presence":true,"RFPI":"","Serial":"S1","Type":"Dante"})");

  EXPECT_EQ(NumToDectCtrlType(7), DectCtrlType::KP406);
  EXPECT_EQ(NumToDectCtrlType(2), DectCtrlType::KP406M2);
  EXPECT_EQ(DectCtrlTypeToDeviceType(static_cast<DectCtrlType>(7)), D::None);
  EXPECT_EQ(GetDeviceTypeFromDectUnitType(static_cast<DectCtrlType>(7)), D::KP406);
  EXPECT_EQ(DectCtrlTypeToDeviceType(DectCtrlType::KP406M), D::KP406M);
  EXPECT_EQ(StrToDectCtrlType(L"kp406m"), DectCtrlType::KP406);
  EXPECT_EQ(StrOptToKp404BoardTypeOpt(L"Dante_Ex"), Kp404BoardType::Dante_Ex);
  EXPECT_FALSE(StrToKp404BoardTypeOpt(L"MIC ").has_value());
  EXPECT_EQ(ToWstring(DectRegistrationModeType::Unknown), L"Unknown");
}

}  // namespace
