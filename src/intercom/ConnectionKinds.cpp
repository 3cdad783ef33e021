#include "intercom/ConnectionKinds.h"

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

const cmn::EnumConvert<IntercomConnectionType>& ConnectionTypeConv() {
  static const cmn::EnumConvert<IntercomConnectionType> t(
      {{IntercomConnectionType::PartnerConnection, L"PartnerConnection"},
       {IntercomConnectionType::GroupConnection, L"GroupConnection"}});
  return t;
}

const cmn::EnumConvert<IntercomCommutationType>& CommutationTypeConv() {
  static const cmn::EnumConvert<IntercomCommutationType> t(
      {{IntercomCommutationType::Voder, L"Voder"}, {IntercomCommutationType::Intercom, L"Intercom"}});
  return t;
}

const cmn::EnumConvert<IntercomSpeakControlMode>& SpeakControlConv() {
  using M = IntercomSpeakControlMode;
  static const cmn::EnumConvert<IntercomSpeakControlMode> t(
      {{M::Auto, L"Auto"}, {M::Click, L"Click"}, {M::Hold, L"Hold"}, {M::Unavailable, L"Unavailable"}});
  return t;
}

const cmn::EnumConvert<IntercomStateControlMode>& StateControlConv() {
  static const cmn::EnumConvert<IntercomStateControlMode> t(
      {{IntercomStateControlMode::Classic, L"Classic"}, {IntercomStateControlMode::Cycle, L"Cycle"}});
  return t;
}

}  // namespace

const std::wstring& IntercomConnectionTypeToStr(IntercomConnectionType type) { return ConnectionTypeConv().ToStr(type); }
IntercomConnectionType StrToIntercomConnectionType(std::wstring_view text) {
  return ConnectionTypeConv().ToType(text, IntercomConnectionType::PartnerConnection);
}
const std::wstring& IntercomCommutationTypeToStr(IntercomCommutationType type) {
  return CommutationTypeConv().ToStr(type);
}
IntercomCommutationType StrToIntercomCommutationType(std::wstring_view text) {
  return CommutationTypeConv().ToType(text, IntercomCommutationType::Voder);
}
const std::wstring& IntercomSpeakControlModeToStr(IntercomSpeakControlMode mode) {
  return SpeakControlConv().ToStr(mode);
}
IntercomSpeakControlMode StrToIntercomSpeakControlMode(std::wstring_view text) {
  return SpeakControlConv().ToType(text, IntercomSpeakControlMode::Auto);
}
const std::wstring& IntercomStateControlModeToStr(IntercomStateControlMode mode) {
  return StateControlConv().ToStr(mode);
}
const std::wstring& ToStr(IntercomStateControlMode mode) { return StateControlConv().ToStr(mode); }
IntercomStateControlMode ToIntercomStateControlMode(std::wstring_view text) {
  return StateControlConv().ToType(text, IntercomStateControlMode::Classic);
}

}  // namespace TolvaneCommon
