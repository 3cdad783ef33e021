#include "brain/NetInterface.h"

#include <exception>
#include <utility>
#include <vector>

#include "base/utfconv.h"

namespace Network {

bool NetInterface::SetState(InterfaceState value) {
  if (state == value) return false;
  state = value;
  return true;
}

bool NetInterface::SetMtu(unsigned value) {
  if (mtu == value) return false;
  mtu = value;
  return true;
}

bool NetInterface::AddNetworkAddress(const NetAddress& address) {
  if (address.IsIpUnspecified()) return false;
  return addresses.emplace(address.getIpString(), address).second;
}

bool NetInterface::RemoveNetworkAddress(const NetAddress& address) {
  return addresses.erase(address.getIpString()) != 0;
}

void NetInterface::GetToJson(JSON::Value& out) const {
  out[L"Index"] = static_cast<int>(index);
  out[L"Name"] = text::UTF8_UTF16(name);
  out[L"Flags"] = static_cast<unsigned int>(flags);
  out[L"Type"] = InterfaceType2Str(type);
  out[L"State"] = InterfaceState2Str(state);
  out[L"MTU"] = static_cast<unsigned int>(mtu);
  out[L"EthernetAddress"] = text::UTF8_UTF16(ethernetAddress.ToString(':'));
  out[L"BroadbandAddress"] = text::UTF8_UTF16(ethernetBroadcastAddress.ToString(':'));
  JSON::Value list;
  list.SetTypeArray();
  unsigned long i = 0;
  for (const auto& entry : addresses) entry.second.GetToJson(list[i++]);
  out[L"Addresses"] = std::move(list);
}

bool NetInterface::SetFromJson(const JSON::Value& in) {
  index = in.TryGet<int>(L"Index", -1);
  name = text::UTF16_UTF8(in.TryGet<std::wstring>(L"Name", std::wstring()));
  flags = in.TryGet<unsigned int>(L"Flags", 0u);
  type = ReadEnumMember(in, L"Type", IfaceTypeConv);
  state = ReadEnumMember(in, L"State", IfaceStateConv);
  mtu = in.TryGet<unsigned int>(L"MTU", 0u);
  ethernetAddress = ethernet::Address::FromString(text::UTF16_UTF8(in.TryGet<std::wstring>(L"EthernetAddress", {})));
  ethernetBroadcastAddress =
      ethernet::Address::FromString(text::UTF16_UTF8(in.TryGet<std::wstring>(L"BroadbandAddress", {})));

  const JSON::Value& list = in[L"Addresses"];  // missing: the access exception leaves here
  std::vector<NetAddress> read;
  bool complete = list.Type() == JSON::Type_Array;
  if (complete) {
    for (std::size_t i = 0; i < list.ArraySize(); ++i) {
      read.emplace_back();
      try {
        if (!read.back().SetFromJson(list[static_cast<unsigned long>(i)])) complete = false;
      } catch (const std::exception&) {
        complete = false;
      }
      if (!complete) break;
    }
  }
  addresses.clear();
  for (NetAddress& address : read) {
    std::string key = address.getIpString();
    addresses.insert_or_assign(std::move(key), std::move(address));
  }
  return complete;
}

namespace {

struct FlagName {
  std::uint32_t bit;
  const char* name;
};

// In the order `ip` prints them: MULTICAST comes before MASTER.
constexpr FlagName kFlagNames[] = {
    {0x1, "UP"},           {0x2, "BROADCAST"},    {0x4, "DEBUG"},       {0x8, "LOOPBACK"},   {0x10, "POINTOPOINT"},
    {0x20, "NOTRAILERS"},  {0x40, "RUNNING"},     {0x80, "NOARP"},      {0x100, "PROMISC"},  {0x200, "ALLMULTI"},
    {0x1000, "MULTICAST"}, {0x400, "MASTER"},     {0x800, "SLAVE"},     {0x2000, "PORTSEL"}, {0x4000, "AUTOMEDIA"},
    {0x8000, "DYNAMIC"},   {0x10000, "LOWER_UP"}, {0x20000, "DORMANT"}, {0x40000, "ECHO"},
};

void WriteFlags(std::ostream& os, std::uint32_t flags) {
  std::uint32_t rest = flags;
  for (const FlagName& f : kFlagNames) {
    if ((rest & f.bit) == 0) continue;
    rest &= ~f.bit;
    os << f.name;
    if (rest != 0) os << ',';
  }
  if (rest != 0) os << std::hex << rest << std::dec;
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const NetInterface& iface) {
  os << iface.index << ": " << iface.name << ": <";
  WriteFlags(os, iface.flags);
  os << "> state " << iface.state << " mtu " << iface.mtu << '\n';
  os << "    link/" << iface.type << ' ' << iface.ethernetAddress << " brd " << iface.ethernetBroadcastAddress << '\n';
  for (const auto& entry : iface.addresses) {
    const NetAddress& a = entry.second;
    os << "    " << (a.family == AddressFamilyV4 ? "inet " : "inet6 ") << a;
    if (iface.CanBroadcast() && !a.IsIpUnspecified()) os << " brd " << a.getBroadcastString();
    os << " scope " << a.scope << '\n';
  }
  return os;
}

}  // namespace Network
