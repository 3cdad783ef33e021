#include "intercom/IntercomSlot.h"

#include <typeinfo>

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

using SlotType = IntercomSlot::EIntercomSlotType;

const cmn::EnumConvert<EFreeChannelSlotType>& FreeChannelConv() {
  using F = EFreeChannelSlotType;
  static const cmn::EnumConvert<EFreeChannelSlotType> t(
      {{F::Temporary, L"Temporary"}, {F::Permanent, L"Permanent"}, {F::Invisible, L"Invisible"}});
  return t;
}

const cmn::EnumConvert<SlotType>& SlotTypeConv() {
  static const cmn::EnumConvert<SlotType> t({{SlotType::Slot, L"Slot"},
                                             {SlotType::Temporary, L"Temporary"},
                                             {SlotType::Permanent, L"Permanent"},
                                             {SlotType::Invisible, L"Invisible"}});
  return t;
}

}  // namespace

const std::wstring& EFreeChannelSlotTypeToStr(EFreeChannelSlotType type) { return FreeChannelConv().ToStr(type); }

std::optional<EFreeChannelSlotType> EFreeChannelSlotTypeFromStr(std::wstring_view text) {
  return FreeChannelConv().Find(text);
}

const std::wstring& IntercomSlot::EChannelSlotTypeToStr(EIntercomSlotType type) { return SlotTypeConv().ToStr(type); }

std::optional<IntercomSlot::EIntercomSlotType> IntercomSlot::EChannelSlotTypeFromStr(std::wstring_view text) {
  return SlotTypeConv().Find(text);
}

IntercomSlot::EIntercomSlotType IntercomSlot::ChannelTypeToSlotType(EFreeChannelSlotType type) {
  switch (type) {
    case EFreeChannelSlotType::Temporary:
      return SlotType::Temporary;
    case EFreeChannelSlotType::Invisible:
      return SlotType::Invisible;
    default:
      return SlotType::Permanent;
  }
}

EFreeChannelSlotType IntercomSlot::SlotTypeToChannelType(EIntercomSlotType type) {
  switch (type) {
    case SlotType::Temporary:
      return EFreeChannelSlotType::Temporary;
    case SlotType::Permanent:
      return EFreeChannelSlotType::Permanent;
    case SlotType::Invisible:
      return EFreeChannelSlotType::Invisible;
    default:
      throw std::bad_cast();
  }
}

}  // namespace TolvaneCommon
