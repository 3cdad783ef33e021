#include "brain/NetAddress.h"

#include "base/utfconv.h"

namespace Network {

namespace {

NetAddress::AddrImpl ParseAddress(const std::wstring& text) {
  return boost::asio::ip::make_address(text::UTF16_UTF8(text));
}

}  // namespace

NetAddress::NetAddress() : ip_(boost::asio::ip::address_v4::any()), broadcast_(boost::asio::ip::address_v4::any()) {}

void NetAddress::setIp(const std::wstring& text) { ip_ = ParseAddress(text); }
void NetAddress::setBroadcast(const std::wstring& text) { broadcast_ = ParseAddress(text); }

bool NetAddress::IsIpUnspecified() const {
  if (ip_.is_v4()) return ip_.to_v4().to_uint() == 0;
  for (unsigned char b : ip_.to_v6().to_bytes())
    if (b != 0) return false;
  return true;
}

bool NetAddress::IsIpLoopback() const {
  if (ip_.is_v4()) return (ip_.to_v4().to_uint() >> 24) == 127;
  return ip_.to_v6().is_loopback();
}

bool NetAddress::IsIpMulticast() const {
  if (ip_.is_v4()) return (ip_.to_v4().to_uint() >> 28) == 0xE;
  return ip_.to_v6().to_bytes()[0] == 0xFF;
}

void NetAddress::GetToJson(JSON::Value& out) const {
  out[L"IP"] = text::UTF8_UTF16(getIpString());
  out[L"Broadcast"] = text::UTF8_UTF16(getBroadcastString());
  out[L"Scope"] = AddressScopeConv.ToStr(scope);
  out[L"Family"] = AddressFamilyConv.ToStr(family);
  out[L"Flags"] = static_cast<unsigned int>(flags);
  out[L"PrefixLength"] = static_cast<unsigned int>(prefixLength);
}

bool NetAddress::SetFromJson(const JSON::Value& in) {
  setIp(in.TryGet<std::wstring>(L"IP", std::wstring()));
  setBroadcast(in.TryGet<std::wstring>(L"Broadcast", std::wstring()));
  scope = ReadEnumMember(in, L"Scope", AddressScopeConv);
  family = ReadEnumMember(in, L"Family", AddressFamilyConv);
  flags = in.TryGet<unsigned int>(L"Flags", 0u);
  prefixLength = static_cast<std::uint8_t>(in.TryGet<unsigned int>(L"PrefixLength", 0u) & 0xFFu);
  return true;
}

std::ostream& operator<<(std::ostream& os, const NetAddress& address) {
  return os << address.getIpString() << '/' << static_cast<unsigned>(address.prefixLength);
}

bool operator<(const NetAddress& a, const NetAddress& b) { return a.getIp() < b.getIp(); }

}  // namespace Network
