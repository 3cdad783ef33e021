#include "intercom/IntercomAbonentInfo.h"

#include <tuple>

namespace TolvaneCommon {

void IntercomAbonentInfo::GetToJson(JSON::Value& out) const {
  Ref.GetToJson(out[L"Ref"]);
  out[L"Name"] = Name;
  out[L"CellType"] = IntercomAbonentCellTypeToStr(CellType);
  out[L"Caps"] = IntercomPartnerCapsToStr(Caps);
  out[L"DevType"] = Tolvane::Core::DeviceTypeToStr(DevType);
  if (SipStatus) out[L"SipStatus"] = SipStatus2Str(*SipStatus);
  if (DesktopSystemName) out[L"DesktopSystemName"] = Tolvane::Core::SystemNameToStr(*DesktopSystemName);
}

bool IntercomAbonentInfo::SetFromJson(const JSON::Value& in) {
  const JSON::Value* ref = in.Find(L"Ref");
  if (ref == nullptr) return false;
  IntercomAbonentRef readRef;
  if (!readRef.SetFromJson(*ref)) return false;
  Ref = readRef;
  Name = in.TryGet<std::wstring>(L"Name", {});
  CellType = StrToIntercomAbonentCellType(in.TryGet<std::wstring>(L"CellType", L"Regular"));
  Caps = StrToIntercomPartnerCaps(in.TryGet<std::wstring>(L"Caps", L"WithoutControl"));
  DevType = Tolvane::Core::StrToDeviceType(in.TryGet<std::wstring>(L"DevType", L"None"));
  const auto sip = in.TryGetOpt<std::wstring>(L"SipStatus");
  SipStatus = sip ? std::optional(Str2SipStatus(*sip)) : std::nullopt;
  const auto system = in.TryGetOpt<std::wstring>(L"DesktopSystemName");
  DesktopSystemName = system ? std::optional(Tolvane::Core::StrToSystemName(*system)) : std::nullopt;
  return true;
}

bool IntercomAbonentInfo::operator<(const IntercomAbonentInfo& other) const {
  const auto key = [](const IntercomAbonentInfo& a) {
    return std::tie(a.Caps, a.CellType, a.Name, a.DevType, a.SipStatus, a.DesktopSystemName);
  };
  if (key(*this) != key(other)) return key(*this) < key(other);
  return Ref < other.Ref;
}

}  // namespace TolvaneCommon
