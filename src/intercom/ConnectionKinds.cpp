#include "intercom/ConnectionKinds.h"

#include <chrono>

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

const std::wstring DynamicConnectionSpecificData::Name = L"DynamicConnectionSpecificData";

const std::wstring& IntercomConnectionTypeToStr(IntercomConnectionType type) {
  return ConnectionTypeConv().ToStr(type);
}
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

std::optional<IntercomConnectionType> StrOptToIntercomConnectionTypeOpt(const std::optional<std::wstring>& text) {
  return text ? ConnectionTypeConv().Find(*text) : std::nullopt;
}

std::optional<IntercomCommutationType> StrOptToIntercomCommutationTypeOpt(const std::optional<std::wstring>& text) {
  return text ? CommutationTypeConv().Find(*text) : std::nullopt;
}

std::wstring IntercomSpeakControlModeToRussianStr(IntercomSpeakControlMode mode) {
  switch (mode) {
    case IntercomSpeakControlMode::Auto: return L"\u0410\u0432\u0442\u043e";
    case IntercomSpeakControlMode::Click: return L"\u041d\u0430\u0436\u0430\u0442\u0438\u0435";
    case IntercomSpeakControlMode::Hold: return L"\u0423\u0434\u0435\u0440\u0436\u0430\u043d\u0438\u0435";
    default: return IntercomSpeakControlModeToStr(mode);
  }
}

IntercomStateControlMode StrToIntercomStateControlMode(std::wstring_view text) {
  return ToIntercomStateControlMode(text);
}

bool CanSpeakControlModeBeChanged(Tolvane::Core::DeviceType type) {
  const auto n = static_cast<std::int32_t>(type);
  return n >= 6 && n <= 21 && n != 8;  // KP403 to KP432 except KP405
}

IntercomSpeakControlMode GetDefaultSpeakControlMode(Tolvane::Core::DeviceType type) {
  return CanSpeakControlModeBeChanged(type) ? IntercomSpeakControlMode::Auto : IntercomSpeakControlMode::Unavailable;
}

void DynamicConnectionSpecificData::ToJson(JSON::Value& out) const {
  out[L"CreatorId"] = CreatorId;
  out[L"TimeToRemove"] = static_cast<unsigned long>(TimeToRemove);
}

bool DynamicConnectionSpecificData::FromJson(const JSON::Value& in) {
  CreatorId = in.TryGet<std::wstring>(L"CreatorId", {});
  // Stored as written: the signed reading tells a negative time (no removal) apart.
  const std::optional<long> time = in.TryGetOpt<long>(L"TimeToRemove");
  TimeToRemove = time && *time > 0 ? static_cast<std::uint64_t>(*time) : 0;
  return true;
}

void DynamicConnectionSpecificData::UpdateTimeToRemove(std::uint32_t minutes) {
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  TimeToRemove = static_cast<std::uint64_t>(now.count()) + static_cast<std::uint64_t>(minutes) * 60u;
}

void AggrPartnerInfo::GetToJson(JSON::Value& out) const {
  out.Clear();
  Self.GetToJson(out[L"Self"]);
  out[L"PartnerAggrState"] = IntercomConnectionStateToStr(PartnerAggrState);
  out[L"PartnerAggrNetStatus"] = IntercomNetworkStatusToStr(PartnerAggrNetStatus);
}

bool AggrPartnerInfo::SetFromJson(const JSON::Value& in) {
  if (in.Type() != JSON::Type_Object) return false;
  Self.Clear();
  if (const JSON::Value* self = in.Find(L"Self")) Self.SetFromJson(*self);
  const JSON::Value* state = in.Find(L"PartnerAggrState");
  PartnerAggrState =
      state ? StrToIntercomConnectionState(static_cast<const std::wstring&>(*state)) : IntercomConnectionState::Off;
  const JSON::Value* net = in.Find(L"PartnerAggrNetStatus");
  PartnerAggrNetStatus =
      net ? StrToIntercomNetworkStatus(static_cast<const std::wstring&>(*net)) : IntercomNetworkStatus::NetDisconnected;
  return true;
}

}  // namespace TolvaneCommon
