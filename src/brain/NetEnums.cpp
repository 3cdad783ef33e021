#include "brain/NetEnums.h"

#include "base/utfconv.h"

namespace Network {

const cmn::EnumConvert<AddressScope> AddressScopeConv({
    {AddressScopeAbonent, L"Abonent"},
    {AddressScopeHost, L"Host"},
    {AddressScopeLink, L"Link"},
    {AddressScopeGlobal, L"Global"},
});

const cmn::EnumConvert<AddressFamily> AddressFamilyConv({
    {AddressFamilyUnspecified, L"Unspecified"},
    {AddressFamilyV4, L"V4"},
    {AddressFamilyV6, L"V6"},
});

const cmn::EnumConvert<InterfaceType> IfaceTypeConv({
    {InterfaceTypeUndefined, L"Undefined"},
    {InterfaceTypeLoopback, L"Loopback"},
    {InterfaceTypeEthernet, L"Ethernet"},
});

const cmn::EnumConvert<InterfaceState> IfaceStateConv({
    {InterfaceStateUndefined, L"Undefined"},
    {InterfaceStateDown, L"Down"},
    {InterfaceStateNoCarrier, L"NoCarrier"},
    {InterfaceStateDormant, L"Dormant"},
    {InterfaceStateRunning, L"Running"},
});

const std::wstring& InterfaceType2Str(InterfaceType type) { return IfaceTypeConv.ToStr(type); }
const std::wstring& InterfaceState2Str(InterfaceState state) { return IfaceStateConv.ToStr(state); }

InterfaceType Str2InterfaceType(const std::wstring& text) {
  return IfaceTypeConv.ToType(text, static_cast<InterfaceType>(0));
}

InterfaceState Str2InterfaceState(const std::wstring& text) {
  return IfaceStateConv.ToType(text, static_cast<InterfaceState>(0));
}

std::ostream& operator<<(std::ostream& os, AddressScope scope) {
  return os << text::UTF16_UTF8(AddressScopeConv.ToStr(scope));
}
std::ostream& operator<<(std::ostream& os, InterfaceType type) {
  return os << text::UTF16_UTF8(InterfaceType2Str(type));
}
std::ostream& operator<<(std::ostream& os, InterfaceState state) {
  return os << text::UTF16_UTF8(InterfaceState2Str(state));
}

}  // namespace Network
