#include "rest/DeviceModelSpecific.h"

#include <array>
#include <type_traits>

#include "rest/RecordRules.h"

namespace RestApi {

namespace {

using Rules::Get;
using Rules::PutOpt;
using Part = DeviceModelSpecific;

constexpr std::array<Rules::AlternativeReader<Part>, 24> kReadOrder{
    Rules::ReaderOf<DeviceSipProxySpecific, Part>(), Rules::ReaderOf<DeviceKp404Specific, Part>(),
    Rules::ReaderOf<DeviceKp407Specific, Part>(),    Rules::ReaderOf<DeviceKp4xxSpecific, Part>(),
    Rules::ReaderOf<DeviceKp412Specific, Part>(),    Rules::ReaderOf<DeviceKp408Specific, Part>(),
    Rules::ReaderOf<DeviceKp402Specific, Part>(),    Rules::ReaderOf<DeviceKp403BPSpecific, Part>(),
    Rules::ReaderOf<DeviceKp410Specific, Part>(),    Rules::ReaderOf<DeviceKp416Specific, Part>(),
    Rules::ReaderOf<DeviceKp416SSpecific, Part>(),   Rules::ReaderOf<DeviceKp420Specific, Part>(),
    Rules::ReaderOf<DeviceKp424Specific, Part>(),    Rules::ReaderOf<DeviceKp401Specific, Part>(),
    Rules::ReaderOf<DeviceKp403Specific, Part>(),    Rules::ReaderOf<DeviceKp405Specific, Part>(),
    Rules::ReaderOf<DeviceKp440Specific, Part>(),    Rules::ReaderOf<DeviceKp440TSpecific, Part>(),
    Rules::ReaderOf<DeviceKp432Specific, Part>(),    Rules::ReaderOf<DeviceDectSpecific, Part>(),
    Rules::ReaderOf<DeviceVirtualSpecific, Part>(),  Rules::ReaderOf<DeviceTrunkSpecific, Part>(),
    Rules::ReaderOf<DeviceDesktopSpecific, Part>(),  Rules::ReaderOf<DevicePandorSpecific, Part>(),
};

// The held alternative as a `Base`, when it is one.
template <class Base, class Variant>
auto* BaseOf(Variant& part) {
  using Result = std::conditional_t<std::is_const_v<Variant>, const Base, Base>;
  return std::visit(
      [](auto& alternative) -> Result* {
        if constexpr (std::is_base_of_v<Base, std::decay_t<decltype(alternative)>>) {
          return &alternative;
        } else {
          return nullptr;
        }
      },
      part);
}

void ReadScreensaver(const JSON::Value& in, std::optional<DeviceScreensaverConfig>& config) {
  config.reset();
  if (const JSON::Value* value = Rules::FindDirect(in, L"ScreensaverConfig")) config.emplace().FromJson(*value);
}

}  // namespace

bool DeviceSipProxySpecific::FromJson(const JSON::Value& in) {
  Rules::ReadOptList(in, L"SipTransportList", SipTransportList, Rules::SetFrom<TolvaneCommon::SipTransportInfo>);
  return true;
}

void DeviceSipProxySpecific::ToJson(JSON::Value& out) const {
  if (SipTransportList) {
    Rules::WriteList(out, L"SipTransportList", *SipTransportList, Rules::GetTo<TolvaneCommon::SipTransportInfo>);
  }
}

bool DeviceKp404Specific::FromJson(const JSON::Value& in) {
  BoardInfo = Get<std::wstring>(in, L"BoardInfo");
  Rules::ReadOptList(in, L"BoardInfoExtended", BoardInfoExtended, Rules::SetFrom<TolvaneCommon::DeviceBoardInfo>);
  ReadScreensaver(in, ScreensaverConfig);
  ChannelMask = Get<std::uint32_t>(in, L"ChannelMask");
  return true;
}

void DeviceKp404Specific::ToJson(JSON::Value& out) const {
  PutOpt(out, L"BoardInfo", BoardInfo);
  if (BoardInfoExtended) {
    Rules::WriteList(out, L"BoardInfoExtended", *BoardInfoExtended, Rules::GetTo<TolvaneCommon::DeviceBoardInfo>);
  }
  if (ScreensaverConfig) Rules::PutRecord(out, L"ScreensaverConfig", *ScreensaverConfig);
  PutOpt(out, L"ChannelMask", ChannelMask);
}

bool DeviceTrunkSpecific::FromJson(const JSON::Value& in) {
  Role = TolvaneCommon::OptToTrunkRoleOpt(Get<std::wstring>(in, L"Role"));
  OperationMode = TolvaneCommon::OptToTrunkOperationModeOpt(Get<std::wstring>(in, L"OperationMode"));
  return true;
}

void DeviceTrunkSpecific::ToJson(JSON::Value& out) const {
  out.SetTypeObject();
  Rules::PutOptText(out, L"Role", Role, [](TolvaneCommon::TrunkRole v) { return TolvaneCommon::ToWstring(v); });
  Rules::PutOptText(out, L"OperationMode", OperationMode,
                    [](TolvaneCommon::TrunkOperationMode v) { return TolvaneCommon::ToWstring(v); });
}

bool DeviceDesktopSpecific::FromJson(const JSON::Value& in) {
  LayoutRows = Get<std::uint32_t>(in, L"LayoutRows");
  LayoutColumns = Get<std::uint32_t>(in, L"LayoutColumns");
  AllowChannelWiseSpeakerGain = Get<bool>(in, L"AllowChannelWiseSpeakerGain");
  AllowChannelWiseMicGain = Get<bool>(in, L"AllowChannelWiseMicGain");
  AllowOffPartner = Get<bool>(in, L"AllowOffPartner");
  FreeChannelInactivityTimeoutSec = Get<std::uint32_t>(in, L"FreeChannelInactivityTimeoutSec");
  return true;
}

void DeviceDesktopSpecific::ToJson(JSON::Value& out) const {
  out.SetTypeObject();
  PutOpt(out, L"LayoutRows", LayoutRows);
  PutOpt(out, L"LayoutColumns", LayoutColumns);
  PutOpt(out, L"AllowChannelWiseSpeakerGain", AllowChannelWiseSpeakerGain);
  PutOpt(out, L"AllowChannelWiseMicGain", AllowChannelWiseMicGain);
  PutOpt(out, L"AllowOffPartner", AllowOffPartner);
  PutOpt(out, L"FreeChannelInactivityTimeoutSec", FreeChannelInactivityTimeoutSec);
}

bool DevicePandorSpecific::FromJson(const JSON::Value& in) {
  if (const auto text = Get<std::wstring>(in, L"ServiceType")) ServiceType = Tolvane::Core::StrToServiceType(*text);
  return true;
}

void DevicePandorSpecific::ToJson(JSON::Value& out) const {
  out.SetTypeObject();
  Rules::PutOptText(out, L"ServiceType", ServiceType, Tolvane::Core::ServiceTypeToStr);
}

void ReadDeviceModelSpecific(const JSON::Value& in, DeviceModelSpecific& part) {
  Rules::ReadVariant(in, part, kReadOrder);
}

void WriteDeviceModelSpecific(JSON::Value& out, const DeviceModelSpecific& part) { Rules::WriteVariant(out, part); }

const DeviceKp4xxSpecific* GetBaseKp4xxSpecific(const DeviceModelSpecific& part) {
  return BaseOf<DeviceKp4xxSpecific>(part);
}
DeviceKp4xxSpecific* GetBaseKp4xxSpecific(DeviceModelSpecific& part) { return BaseOf<DeviceKp4xxSpecific>(part); }
const DeviceKp412Specific* GetBaseKp412Specific(const DeviceModelSpecific& part) {
  return BaseOf<DeviceKp412Specific>(part);
}
DeviceKp412Specific* GetBaseKp412Specific(DeviceModelSpecific& part) { return BaseOf<DeviceKp412Specific>(part); }

}  // namespace RestApi
