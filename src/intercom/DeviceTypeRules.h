// What each kind of device has: headset, GPIO, buttons, screens, key slots on pages and screens,
// a service channel slot, and which audio channel counts it takes. Pure answers per device type;
// a type outside the table answers false, 0, an empty list or -2.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Bimap.h"
#include "intercom/IntercomEnums.h"
#include "jsonmsg/CoreDeviceTypes.h"

namespace TolvaneCommon {

using Tolvane::Core::DeviceType;

bool IsDeviceTypeKp412Like(DeviceType type);
bool DeviceHasHeadset(DeviceType type);
bool DeviceAlwaysHasOneAbonent(DeviceType type);
bool HasSlotArrangement(DeviceType type);
bool IsDectUnit(DeviceType type);
bool IsBeltpackDevice(DeviceType type);
bool CanSetChannelsCount(DeviceType type);
bool HasDeviceSpecialAbilitiesMenu(DeviceType type);
bool DeviceHasGPIO(DeviceType type);
bool CanManageItsOwnIntercomConnectionState(DeviceType type);
bool IsInteractiveIntercomDevice(DeviceType type);
bool IsCommutatorDevice(DeviceType type);
bool IsSelectorDevice(DeviceType type);

std::uint32_t SlotsPerPage(DeviceType type);
std::uint32_t ServiceScreenRowsPerPage(DeviceType type);
// Slots per page less the two positions of the service row.
std::uint32_t ChannelScreensPerPage(DeviceType type);
std::uint32_t GetScreensAmountByType(DeviceType type);
std::uint32_t GetControlScreenIndexByType(DeviceType type);
std::uint32_t GetAbonentsPerScreenByType(DeviceType type);
std::uint32_t GetFreeChannelForDoubleRowScreen(DeviceType type);
std::uint32_t GetCommutatorScreensPerRow(DeviceType type);
// The service channel's slot while that screen shows; -2 for none.
std::int32_t GetServiceChannelSlot(DeviceType type, std::uint32_t screen);
std::uint32_t GetNumberOfButtons(DeviceType type);
std::uint32_t GetScreenGen(DeviceType type);
std::uint32_t GetGPIAmountForDevice(DeviceType type);
std::uint32_t GetGPOAmountForDevice(DeviceType type);
std::uint32_t SlotsPerPageForSelectorDevice(DeviceType type);
std::uint32_t GetCommutatorActionSlotsPerRow(DeviceType type);
std::uint32_t GetCommutatorRegularSlotsPerRow(DeviceType type);
IntercomAbonentTypes GetAbonentType(DeviceType type);
// The channel counts a device of the type can be given; empty where it cannot choose.
std::vector<std::int32_t> AvailableIoCount(DeviceType type);
bool IsIngestAudioIoCountValid(std::int32_t count);
bool IsSipProxyAudioIoCountValid(std::int32_t count);
// A channel slot number as the position on the page shown, skipping the service channel.
std::uint32_t ResolveAbonentSlotOnPageForUI(DeviceType type, std::uint32_t slot);

// The two buttons of the KP410 and their lamps.
enum class Kp410Button : std::int32_t {
  Button0 = 0,
  Button1 = 1,
};
// Button to lamp number and back: button 0 has lamp 4, button 1 lamp 3.
const cmn::Bimap<Kp410Button, std::uint32_t>& Kp410ButtonLedConv();

}  // namespace TolvaneCommon
