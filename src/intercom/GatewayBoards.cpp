#include "intercom/GatewayBoards.h"

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

using B = Kp404BoardType;

const cmn::EnumConvert<B>& BoardConv() {
  static const cmn::EnumConvert<B> t({{B::None, L"None"},
                                      {B::AES, L"AES"},
                                      {B::Analog, L"Analog"},
                                      {B::Dante, L"Dante"},
                                      {B::Dante_Ex, L"Dante_Ex"},
                                      {B::DECT, L"DECT"},
                                      {B::MIC, L"MIC"}});
  return t;
}

const cmn::EnumConvert<DectCtrlType>& CtrlConv() {
  static const cmn::EnumConvert<DectCtrlType> t(
      {{DectCtrlType::KP406, L"KP406"}, {DectCtrlType::KP406M, L"KP406M"}, {DectCtrlType::KP406M2, L"KP406M2"}});
  return t;
}

const cmn::EnumConvert<DectRegistrationModeType>& RegModeConv() {
  using R = DectRegistrationModeType;
  static const cmn::EnumConvert<DectRegistrationModeType> t(
      {{R::Roaming, L"Roaming"}, {R::Direct, L"Direct"}, {R::Unknown, L"Unknown"}});
  return t;
}

}  // namespace

const std::wstring& ToWstring(B type) { return BoardConv().ToStr(type); }
B StrToKp404BoardType(std::wstring_view text) { return BoardConv().ToType(text, B::None); }
std::optional<B> StrToKp404BoardTypeOpt(std::wstring_view text) { return BoardConv().Find(text); }
std::optional<B> StrOptToKp404BoardTypeOpt(const std::optional<std::wstring>& text) {
  return text ? BoardConv().Find(*text) : std::nullopt;
}

std::uint32_t GetGatewayDeviceOccupiedSlotsNum(B type) {
  switch (type) {
    case B::Dante:
    case B::Dante_Ex:
    case B::MIC:
      return 8;
    default:
      return 4;
  }
}

const std::wstring& DectCtrlTypeToStr(DectCtrlType type) { return CtrlConv().ToStr(type); }
DectCtrlType StrToDectCtrlType(std::wstring_view text) { return CtrlConv().ToType(text, DectCtrlType::KP406); }
std::optional<DectCtrlType> StrToDectCtrlTypeOpt(std::wstring_view text) { return CtrlConv().Find(text); }
std::optional<DectCtrlType> StrOptToDectCtrlTypeOpt(const std::optional<std::wstring>& text) {
  return text ? CtrlConv().Find(*text) : std::nullopt;
}

DectCtrlType NumToDectCtrlType(std::uint32_t number) {
  if (number == 1) return DectCtrlType::KP406M;
  if (number == 2) return DectCtrlType::KP406M2;
  return DectCtrlType::KP406;
}

std::uint32_t DectCtrlTypeToNum(DectCtrlType type) {
  if (type == DectCtrlType::KP406M) return 1;
  if (type == DectCtrlType::KP406M2) return 2;
  return 0;
}

Tolvane::Core::DeviceType DectCtrlTypeToDeviceType(DectCtrlType type) {
  switch (type) {
    case DectCtrlType::KP406:
      return Tolvane::Core::DeviceType::KP406;
    case DectCtrlType::KP406M:
      return Tolvane::Core::DeviceType::KP406M;
    case DectCtrlType::KP406M2:
      return Tolvane::Core::DeviceType::KP406M2;
    default:
      return Tolvane::Core::DeviceType::None;
  }
}

Tolvane::Core::DeviceType GetDeviceTypeFromDectUnitType(DectCtrlType type) {
  if (type == DectCtrlType::KP406M) return Tolvane::Core::DeviceType::KP406M;
  if (type == DectCtrlType::KP406M2) return Tolvane::Core::DeviceType::KP406M2;
  return Tolvane::Core::DeviceType::KP406;
}

std::wstring ToWstring(DectRegistrationModeType mode) { return RegModeConv().ToStr(mode); }
DectRegistrationModeType StrToDectRegistrationModeType(std::wstring_view text) {
  return RegModeConv().ToType(text, DectRegistrationModeType::Roaming);
}
std::optional<DectRegistrationModeType> StrToDectRegistrationModeTypeOpt(std::wstring_view text) {
  return RegModeConv().Find(text);
}
std::optional<DectRegistrationModeType> StrOptToDectRegistrationModeTypeOpt(const std::optional<std::wstring>& text) {
  return text ? RegModeConv().Find(*text) : std::nullopt;
}

std::uint32_t DeviceBoardInfo::GetBoardChannelsByType() const {
  switch (Type) {
    case B::None:
    case B::AES:
    case B::Analog:
    case B::DECT:
      return 4;
    case B::Dante:
    case B::Dante_Ex:
      return 8;
    default:
      return 0;
  }
}

void DeviceBoardInfo::GetToJson(JSON::Value& out) const {
  out[L"Serial"] = Serial;
  out[L"Type"] = ToWstring(Type);
  out[L"Presence"] = Presence;
  out[L"FirmwareVersion"] = FirmwareVersion;
  out[L"RFPI"] = RFPI;
  out[L"DectRegMode"] = ToWstring(DectRegMode);
}

bool DeviceBoardInfo::SetFromJson(const JSON::Value& in) {
  Serial = in.TryGet<std::wstring>(L"Serial", {});
  Type = StrToKp404BoardType(in.TryGet<std::wstring>(L"Type", L"None"));
  Presence = in.TryGet<bool>(L"Presence", false);
  FirmwareVersion = in.TryGet<std::wstring>(L"FirmwareVersion", {});
  RFPI = in.TryGet<std::wstring>(L"RFPI", {});
  DectRegMode = StrToDectRegistrationModeType(in.TryGet<std::wstring>(L"DectRegMode", L"Unknown"));
  return true;
}

}  // namespace TolvaneCommon
