// The position of an abonent on a key panel: an explicit list of slot numbers, or one of the
// free-channel kinds (temporary, permanent, invisible).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TolvaneCommon {

enum class EFreeChannelSlotType : std::int32_t {
  Temporary = 0,
  Permanent = 1,
  Invisible = 2,
};

const std::wstring& EFreeChannelSlotTypeToStr(EFreeChannelSlotType type);
std::optional<EFreeChannelSlotType> EFreeChannelSlotTypeFromStr(std::wstring_view text);

class IntercomSlot {
 public:
  // The free-channel kinds shifted by one, with the explicit position in front.
  enum class EIntercomSlotType : std::int32_t {
    Slot = 0,
    Temporary = 1,
    Permanent = 2,
    Invisible = 3,
  };

  static const std::wstring& EChannelSlotTypeToStr(EIntercomSlotType type);
  static std::optional<EIntercomSlotType> EChannelSlotTypeFromStr(std::wstring_view text);
  // Any value outside the free-channel kinds gives Permanent.
  static EIntercomSlotType ChannelTypeToSlotType(EFreeChannelSlotType type);
  // Throws std::bad_cast for Slot and values outside the table.
  static EFreeChannelSlotType SlotTypeToChannelType(EIntercomSlotType type);
};

}  // namespace TolvaneCommon
