#include "intercom/DeviceTypeRules.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace TolvaneCommon {

namespace {

using D = DeviceType;

bool OneOf(D type, std::initializer_list<D> types) { return std::find(types.begin(), types.end(), type) != types.end(); }

// The key layout of a type: slots per page, service rows, screens, control screen, abonents per
// screen, free channel of a double-row screen, commutator screens per row, service slot.
struct Layout {
  std::uint32_t slots, serviceRows, screens, controlScreen, abonentsPerScreen, freeChannel, commutatorScreens;
  std::int32_t serviceSlot;
};

const Layout* FindLayout(D type) {
  struct Row {
    D type;
    Layout layout;
  };
  static const std::array<Row, 18> rows = {{
      {D::Desktop, {20, 0, 0, 0, 0, 0, 0, -2}},  {D::KP401, {2, 0, 1, 0, 2, 0, 1, -2}},
      {D::KP402, {2, 0, 0, 0, 0, 0, 0, -2}},     {D::KP403, {0, 0, 0, 0, 2, 0, 0, -2}},
      {D::KP403BP, {4, 0, 1, 0, 4, 0, 1, -2}},   {D::KP405, {2, 0, 1, 0, 2, 0, 1, -2}},
      {D::KP406M, {4, 0, 0, 0, 0, 0, 0, -2}},    {D::KP406M2, {4, 0, 0, 0, 0, 0, 0, -2}},
      {D::KP408, {10, 1, 5, 4, 2, 0, 5, 8}},     {D::KP410, {0, 0, 1, 0, 1, 0, 1, -2}},
      {D::KP412, {14, 1, 7, 6, 2, 0, 7, 12}},    {D::KP416, {16, 1, 4, 3, 4, 0, 4, 14}},
      {D::KP416S, {16, 1, 4, 3, 4, 0, 4, -2}},   {D::KP420, {20, 1, 5, 4, 4, 0, 5, 18}},
      {D::KP424, {28, 1, 14, 6, 2, 13, 14, 12}}, {D::KP440, {40, 1, 10, 4, 4, 19, 10, 18}},
      {D::KP440T, {40, 1, 10, 4, 4, 19, 10, 18}}, {D::KP432, {40, 0, 10, 4, 4, 0, 5, -2}},
  }};
  for (const Row& row : rows) {
    if (row.type == type) return &row.layout;
  }
  return nullptr;
}

// Buttons, screen generation, inputs, outputs.
struct Hardware {
  std::uint32_t buttons, screenGen, gpi, gpo;
};

const Hardware* FindHardware(D type) {
  struct Row {
    D type;
    Hardware hardware;
  };
  static const std::array<Row, 20> rows = {{
      {D::KP404, {1, 0, 4, 4}},   {D::KP407, {0, 0, 4, 4}},   {D::KP401, {1, 1, 4, 4}},
      {D::KP402, {2, 0, 0, 0}},   {D::KP403, {1, 0, 5, 4}},   {D::KP403BP, {7, 1, 0, 0}},
      {D::KP405, {1, 1, 4, 4}},   {D::KP406, {1, 0, 0, 0}},   {D::KP406M, {6, 0, 0, 0}},
      {D::KP406M2, {6, 0, 0, 0}}, {D::KP408, {12, 1, 4, 4}},  {D::KP410, {3, 1, 1, 1}},
      {D::KP412, {16, 1, 4, 4}},  {D::KP416, {18, 2, 4, 4}},  {D::KP416S, {3, 2, 4, 4}},
      {D::KP420, {22, 2, 4, 4}},  {D::KP424, {30, 1, 0, 0}},  {D::KP440, {42, 2, 4, 4}},
      {D::KP440T, {57, 2, 4, 4}}, {D::KP432, {58, 2, 4, 4}},
  }};
  for (const Row& row : rows) {
    if (row.type == type) return &row.hardware;
  }
  return nullptr;
}

template <class Field>
std::uint32_t LayoutField(D type, Field field) {
  const Layout* layout = FindLayout(type);
  return layout == nullptr ? 0 : layout->*field;
}

template <class Field>
std::uint32_t HardwareField(D type, Field field) {
  const Hardware* hardware = FindHardware(type);
  return hardware == nullptr ? 0 : hardware->*field;
}

bool IsIngestCount(std::int32_t count) {
  static constexpr std::array<std::int32_t, 9> counts = {1, 2, 4, 6, 8, 16, 17, 24, 32};
  return std::find(counts.begin(), counts.end(), count) != counts.end();
}

}  // namespace

bool IsDeviceTypeKp412Like(D type) {
  return OneOf(type, {D::KP402, D::KP403BP, D::KP408, D::KP410, D::KP412, D::KP416, D::KP416S, D::KP420, D::KP424,
                      D::KP440, D::KP440T, D::KP432});
}

bool DeviceHasHeadset(D type) {
  return OneOf(type, {D::KP403BP, D::KP408, D::KP412, D::KP416, D::KP416S, D::KP420, D::KP424, D::KP440, D::KP440T});
}

bool DeviceAlwaysHasOneAbonent(D type) { return Tolvane::Core::IsDeviceTypeKp4xx(type) || type == D::Desktop; }

bool HasSlotArrangement(D type) {
  return Tolvane::Core::IsDeviceTypeKp4xx(type) || OneOf(type, {D::Desktop, D::KP406, D::KP406M, D::KP406M2});
}

bool IsDectUnit(D type) { return OneOf(type, {D::KP406, D::KP406M, D::KP406M2}); }

bool IsBeltpackDevice(D type) { return OneOf(type, {D::KP403BP, D::KP406, D::KP406M, D::KP406M2}); }

bool CanSetChannelsCount(D type) { return OneOf(type, {D::Desktop, D::SipProxy, D::Ingest, D::Virtual}); }

bool HasDeviceSpecialAbilitiesMenu(D type) {
  return OneOf(type, {D::KP408, D::KP412, D::KP416, D::KP420, D::KP424, D::KP440, D::KP440T, D::KP432});
}

bool DeviceHasGPIO(D type) { return GetGPIAmountForDevice(type) > 0; }

bool CanManageItsOwnIntercomConnectionState(D type) {
  return IsDeviceTypeKp412Like(type) || OneOf(type, {D::Desktop, D::KP406, D::KP406M, D::KP406M2});
}

bool IsInteractiveIntercomDevice(D type) { return IsDeviceTypeKp412Like(type) || type == D::Desktop; }

bool IsCommutatorDevice(D type) { return type == D::KP432; }

bool IsSelectorDevice(D type) { return type == D::KP416S; }

std::uint32_t SlotsPerPage(D type) { return LayoutField(type, &Layout::slots); }
std::uint32_t ServiceScreenRowsPerPage(D type) { return LayoutField(type, &Layout::serviceRows); }

std::uint32_t ChannelScreensPerPage(D type) {
  const std::uint32_t slots = SlotsPerPage(type);
  const std::uint32_t service = 2 * ServiceScreenRowsPerPage(type);
  return slots == 0 || slots < service ? 0 : slots - service;
}

std::uint32_t GetScreensAmountByType(D type) { return LayoutField(type, &Layout::screens); }
std::uint32_t GetControlScreenIndexByType(D type) { return LayoutField(type, &Layout::controlScreen); }
std::uint32_t GetAbonentsPerScreenByType(D type) { return LayoutField(type, &Layout::abonentsPerScreen); }
std::uint32_t GetFreeChannelForDoubleRowScreen(D type) { return LayoutField(type, &Layout::freeChannel); }
std::uint32_t GetCommutatorScreensPerRow(D type) { return LayoutField(type, &Layout::commutatorScreens); }

std::int32_t GetServiceChannelSlot(D type, std::uint32_t screen) {
  if (type == D::KP432) return screen == 4 || screen == 9 ? 12 : -2;
  const Layout* layout = FindLayout(type);
  return layout == nullptr ? -2 : layout->serviceSlot;
}

std::uint32_t GetNumberOfButtons(D type) { return HardwareField(type, &Hardware::buttons); }
std::uint32_t GetScreenGen(D type) { return HardwareField(type, &Hardware::screenGen); }
std::uint32_t GetGPIAmountForDevice(D type) { return HardwareField(type, &Hardware::gpi); }
std::uint32_t GetGPOAmountForDevice(D type) { return HardwareField(type, &Hardware::gpo); }

std::uint32_t SlotsPerPageForSelectorDevice(D type) { return type == D::KP416S ? 12 : 0; }
std::uint32_t GetCommutatorActionSlotsPerRow(D type) { return type == D::KP432 ? 1 : 0; }
std::uint32_t GetCommutatorRegularSlotsPerRow(D type) { return type == D::KP432 ? 20 : 0; }

IntercomAbonentTypes GetAbonentType(D) { return IntercomAbonentTypes::Abonent; }

std::vector<std::int32_t> AvailableIoCount(D type) {
  if (type == D::Desktop) return {1, 2};
  if (type == D::SipProxy) return {16};
  if (type == D::Ingest || type == D::Virtual) return {1, 2, 4, 6, 8, 16, 17, 24, 32};
  return {};
}

bool IsIngestAudioIoCountValid(std::int32_t count) { return IsIngestCount(count); }

bool IsSipProxyAudioIoCountValid(std::int32_t count) { return count == 16; }

std::uint32_t ResolveAbonentSlotOnPageForUI(D type, std::uint32_t slot) {
  const std::uint32_t control = GetControlScreenIndexByType(type);
  if (control == 0) return slot;
  const std::uint32_t threshold = (control + 1) * GetAbonentsPerScreenByType(type) - 2;
  return slot < threshold ? slot : slot + 1;
}

const cmn::Bimap<Kp410Button, std::uint32_t>& Kp410ButtonLedConv() {
  static const cmn::Bimap<Kp410Button, std::uint32_t> t({{Kp410Button::Button0, 4u}, {Kp410Button::Button1, 3u}},
                                                        Kp410Button::Button0, 0u);
  return t;
}

}  // namespace TolvaneCommon
