#include "intercom/DectRecords.h"

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

const cmn::EnumConvert<DectAbonentType>& AbonentTypeConv() {
  static const cmn::EnumConvert<DectAbonentType> t(
      {{DectAbonentType::Unit, L"Unit"}, {DectAbonentType::Router, L"Router"}});
  return t;
}

constexpr const wchar_t* kRoamingKeys[DectRoamingParamType::kParamCount] = {
    L"RssiThrTxPowerOn",    L"RssiForConnect",      L"RssiForTimeSlot",
    L"RssiMinForSearch",    L"ThrNonSyncForSearch", L"AcrcThrForSearch",
    L"XcrcThrForSearch",    L"ZThrForSearch",       L"ThrNonSyncForReconnect",
    L"AcrcThrForReconnect", L"XcrcThrForReconnect", L"RssiValDiffForConnect",
    L"CtrlOptions",         L"CtrlOfThreshold",     L"TimeoutAfterSuccess",
    L"TimeoutAfterFailure", L"ThrUnackForSearch",   L"ThrUnackForReconnect",
};

// The member's object, or an empty object for a missing member or a value that is no object.
const JSON::Value& MemberOrEmpty(const JSON::Value& in, std::wstring_view key) {
  static const JSON::Object empty;
  const JSON::Value* member = in.FindEx(key).second;
  return member != nullptr ? *member : empty;
}

}  // namespace

const std::wstring& DectAbonentTypeToStr(DectAbonentType type) { return AbonentTypeConv().ToStr(type); }

DectAbonentType StrToDectAbonentType(std::wstring_view text) {
  return AbonentTypeConv().ToType(text, DectAbonentType::Unit);
}

std::optional<DectAbonentType> StrOptToDectAbonentTypeOpt(const std::optional<std::wstring>& text) {
  return text ? AbonentTypeConv().Find(*text) : std::nullopt;
}

void DectPartnerInfo::Clear() {
  PartnerInfo.Clear();
  SelfIntercomState.Clear();
  PartnerIntercomState.Clear();
}

void DectPartnerInfo::GetToJson(JSON::Value& out) const {
  PartnerInfo.GetToJson(out[L"PartnerInfo"]);
  SelfIntercomState.GetToJson(out[L"SelfIntercomState"]);
  PartnerIntercomState.GetToJson(out[L"PartnerIntercomState"]);
  out[L"NetworkState"] = IntercomNetworkStatusToStr(NetworkState);
}

bool DectPartnerInfo::SetFromJson(const JSON::Value& in) {
  PartnerInfo.SetFromJson(MemberOrEmpty(in, L"PartnerInfo"));
  SelfIntercomState.SetFromJson(MemberOrEmpty(in, L"SelfIntercomState"));
  PartnerIntercomState.SetFromJson(MemberOrEmpty(in, L"PartnerIntercomState"));
  NetworkState =
      StrToIntercomNetworkStatus(in.TryGet<std::wstring>(L"NetworkState", IntercomNetworkStatusToStr(NetworkState)));
  return true;
}

void DectUnregistrationInfo::ToJson(JSON::Value& out) const {
  out[L"UnitId"] = UnitId;
  out[L"ChannelNum"] = ChannelNum;
}

bool DectUnregistrationInfo::FromJson(const JSON::Value& in) {
  UnitId = in.TryGet<std::wstring>(L"UnitId", {});
  ChannelNum = in.TryGet<std::uint32_t>(L"ChannelNum", 0u);
  return true;
}

void DectRoamingParamType::GetToJson(JSON::Value& out) const {
  out.Clear();
  out.SetTypeObject();
  for (std::size_t i = 0; i < kParamCount; ++i) out[kRoamingKeys[i]] = params[i];
}

bool DectRoamingParamType::SetFromJson(const JSON::Value& in) {
  for (std::size_t i = 0; i < kParamCount; ++i) {
    params[i] = static_cast<std::uint32_t>(in.TryGet<std::int32_t>(kRoamingKeys[i], 0));
  }
  return true;
}

bool DectRoamingParamType::CopyParamToArr(std::uint8_t* buffer, std::size_t capacity,
                                          const DectRoamingParamType& source) const {
  if (capacity < numOfParam || capacity < kParamCount) return false;  // eighteen bytes are written
  for (std::size_t i = 0; i < kParamCount; ++i) buffer[i] = static_cast<std::uint8_t>(source.params[i] & 0xFFu);
  return true;
}

}  // namespace TolvaneCommon
