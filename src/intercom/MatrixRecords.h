// Records of the operator's matrix and the commutator panel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace TolvaneCommon {

// The two abonent rows of a commutator panel.
enum class CommutatorSlotType : std::int32_t {
  Source = 0,
  Destination = 1,
};

const std::wstring& CommutatorSlotTypeToStr(CommutatorSlotType type);
CommutatorSlotType StrToCommutatorSlotType(std::wstring_view text);  // Source

}  // namespace TolvaneCommon
