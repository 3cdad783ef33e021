/*
 * Converts a commutator row type to and from its text through one table that is built on first
 * use, with Source as the fallback for text the table does not hold.
 */
#include "intercom/MatrixRecords.h"

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

const cmn::EnumConvert<CommutatorSlotType>& SlotTypeConv() {
  static const cmn::EnumConvert<CommutatorSlotType> t(
      {{CommutatorSlotType::Source, L"Source"}, {CommutatorSlotType::Destination, L"Destination"}});
  return t;
}

}  // namespace

const std::wstring& CommutatorSlotTypeToStr(CommutatorSlotType type) { return SlotTypeConv().ToStr(type); }

CommutatorSlotType StrToCommutatorSlotType(std::wstring_view text) {
  return SlotTypeConv().ToType(text, CommutatorSlotType::Source);
}

}  // namespace TolvaneCommon
