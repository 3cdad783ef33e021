// Network::NetInterface: one network interface as the interface monitor sees it (index, name,
// type, flags, state, MTU, Ethernet addresses and its IP addresses), with JSON and text forms.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>

#include "base/json/JsonValue.h"
#include "brain/EthernetAddress.h"
#include "brain/NetAddress.h"
#include "brain/NetEnums.h"

namespace Network {

class NetInterface {
 public:
  NetInterface() = default;

  bool IsLoopback() const { return (flags & 0x8) != 0; }
  bool IsPointToPoint() const { return (flags & 0x10) != 0; }
  bool CanBroadcast() const { return (flags & 0x2) != 0; }
  bool CanMulticast() const { return (flags & 0x1000) != 0; }
  bool IsUp() const { return (flags & 0x1) != 0; }

  void SetIndex(int value) { index = value; }
  void SetName(const std::string& value) { name = value; }
  void SetType(InterfaceType value) { type = value; }
  void SetFlags(unsigned value) { flags = value; }
  // True when the value changed.
  bool SetState(InterfaceState value);
  bool SetMtu(unsigned value);
  void SetEthernetAddress(const ethernet::Address& value) { ethernetAddress = value; }
  void SetEthernetBroadcastAddress(const ethernet::Address& value) { ethernetBroadcastAddress = value; }

  bool HasAddress(const std::string& ipText) const { return addresses.count(ipText) != 0; }
  // False for an unspecified IP and for an IP text already present (the stored one stays).
  bool AddNetworkAddress(const NetAddress& address);
  // Removes the address with the same IP text; false when there is none.
  bool RemoveNetworkAddress(const NetAddress& address);

  void GetToJson(JSON::Value& out) const;
  // False when an address could not be read (the addresses read before it, and the failed one
  // with what it had read, are kept). Throws JSON::Exception when "Addresses" is missing.
  bool SetFromJson(const JSON::Value& in);

  std::int32_t index = 0;
  std::string name;  // UTF-8
  InterfaceType type = InterfaceTypeUndefined;
  std::uint32_t flags = 0;
  InterfaceState state = InterfaceStateUndefined;
  std::uint32_t mtu = 0;
  ethernet::Address ethernetAddress;
  ethernet::Address ethernetBroadcastAddress;
  std::unordered_map<std::string, NetAddress> addresses;  // by IP text
};

// Three or more lines in the style of `ip address`, for the debug log.
std::ostream& operator<<(std::ostream& os, const NetInterface& iface);

}  // namespace Network
