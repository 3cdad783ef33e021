// The two abonent rows of a commutator panel, with their texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TolvaneCommon {

enum class CommutatorSlotType : std::int32_t {
  Source = 0,
  Destination = 1,
};

const std::wstring& CommutatorSlotTypeToStr(CommutatorSlotType type);
CommutatorSlotType StrToCommutatorSlotType(std::wstring_view text);  // Source
std::optional<CommutatorSlotType> StrToCommutatorSlotTypeOpt(std::wstring_view text);
std::optional<CommutatorSlotType> StrOptToCommutatorSlotTypeOpt(const std::optional<std::wstring>& text);
CommutatorSlotType GetOppositeSlotType(CommutatorSlotType type);  // Source for anything but Source

}  // namespace TolvaneCommon
