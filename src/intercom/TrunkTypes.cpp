/*
 * Converts the four trunk and tap enums to and from their wire texts. One lookup table per enum
 * serves both directions, so a text written by the ToStr side is found again by the reading side.
 * Plain readers turn an unknown text into a fixed fallback, while the Opt readers keep "not
 * recognised" visible as an empty optional.
 */
#include "intercom/TrunkTypes.h"

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

// Built on the first call and kept until the program ends, so returning a reference is sound. A
// new enumerator needs a row here as well.
const cmn::EnumConvert<TrunkRole>& RoleConv() {
  static const cmn::EnumConvert<TrunkRole> t(
      {{TrunkRole::Master, L"Master"}, {TrunkRole::Partner, L"Partner"}, {TrunkRole::Unknown, L"Unknown"}});
  return t;
}

const cmn::EnumConvert<TrunkOperationMode>& ModeConv() {
  static const cmn::EnumConvert<TrunkOperationMode> t(
      {{TrunkOperationMode::Conference, L"Conference"}, {TrunkOperationMode::Proxy, L"Proxy"}});
  return t;
}

// Partner, Conference and Master are texts of other enums here too; separate tables keep their
// meanings apart.
const cmn::EnumConvert<IntercomConnectionAutoType>& AutoTypeConv() {
  using A = IntercomConnectionAutoType;
  static const cmn::EnumConvert<IntercomConnectionAutoType> t({{A::Partner, L"Partner"},
                                                               {A::Matrix, L"Matrix"},
                                                               {A::Conference, L"Conference"},
                                                               {A::Hybrid, L"Hybrid"},
                                                               {A::IFB, L"IFB"},
                                                               {A::Replication, L"Replication"},
                                                               {A::Master, L"Master"}});
  return t;
}

const cmn::EnumConvert<CommutatorTapControlMode>& TapControlConv() {
  using M = CommutatorTapControlMode;
  static const cmn::EnumConvert<CommutatorTapControlMode> t({{M::Auto, L"Auto"}, {M::Click, L"Click"}, {M::Hold, L"Hold"}});
  return t;
}

}  // namespace

const std::wstring& ToWstring(TrunkRole role) { return RoleConv().ToStr(role); }
// "Unknown" is a listed text and gives TrunkRole::Unknown, whereas an unlisted text such as
// "Slave" gives Master.
TrunkRole ToTrunkRole(std::wstring_view text) { return RoleConv().ToType(text, TrunkRole::Master); }
std::optional<TrunkRole> OptToTrunkRoleOpt(const std::optional<std::wstring>& text) {
  // A missing text and an unlisted one both end as empty, so the caller cannot tell them apart.
  return text ? RoleConv().Find(*text) : std::nullopt;
}
const std::wstring& ToWstring(TrunkOperationMode mode) { return ModeConv().ToStr(mode); }
TrunkOperationMode ToTrunkOperationMode(std::wstring_view text) {
  return ModeConv().ToType(text, TrunkOperationMode::Conference);
}
std::optional<TrunkOperationMode> OptToTrunkOperationModeOpt(const std::optional<std::wstring>& text) {
  return text ? ModeConv().Find(*text) : std::nullopt;
}
const std::wstring& IntercomConnectionAutoTypeToStr(IntercomConnectionAutoType type) { return AutoTypeConv().ToStr(type); }
IntercomConnectionAutoType StrToIntercomConnectionAutoType(std::wstring_view text) {
  return AutoTypeConv().ToType(text, IntercomConnectionAutoType::Partner);
}
std::optional<IntercomConnectionAutoType> StrOptToIntercomConnectionAutoTypeOpt(const std::optional<std::wstring>& text) {
  return text ? AutoTypeConv().Find(*text) : std::nullopt;
}
const std::wstring& CommutatorTapControlModeToStr(CommutatorTapControlMode mode) { return TapControlConv().ToStr(mode); }
CommutatorTapControlMode StrToCommutatorTapControlMode(std::wstring_view text) {
  // The fallback is Click (1), not the zero value Auto.
  return TapControlConv().ToType(text, CommutatorTapControlMode::Click);
}

}  // namespace TolvaneCommon
