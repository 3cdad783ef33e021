// Network::NetAddress: one address of a network interface (IP, broadcast, family, scope, kernel
// flags, prefix length) with its JSON and text forms.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include <boost/asio/ip/address.hpp>

#include "base/json/JsonValue.h"
#include "brain/NetEnums.h"

namespace Network {

class NetAddress {
 public:
  using AddrImpl = boost::asio::ip::address;

  // Both addresses 0.0.0.0, everything else 0.
  NetAddress();
  NetAddress(const NetAddress&) = default;
  NetAddress(NetAddress&&) noexcept = default;
  NetAddress& operator=(const NetAddress&) = default;
  NetAddress& operator=(NetAddress&&) noexcept = default;
  virtual ~NetAddress() = default;

  void setIp(const AddrImpl& ip) { ip_ = ip; }
  const AddrImpl& getIp() const { return ip_; }
  void setBroadcast(const AddrImpl& broadcast) { broadcast_ = broadcast; }
  const AddrImpl& getBroadcast() const { return broadcast_; }
  // IPv6 (with "%scope"), then IPv4 dotted text; throws boost::system::system_error on text that
  // is no address, leaving the record unchanged.
  void setIp(const std::wstring& text);
  void setBroadcast(const std::wstring& text);

  bool IsIpUnspecified() const;
  bool IsIpLoopback() const;
  bool IsIpMulticast() const;

  std::string getIpString() const { return ip_.to_string(); }
  std::string getBroadcastString() const { return broadcast_.to_string(); }

  // {"IP", "Broadcast", "Scope", "Family", "Flags", "PrefixLength"}.
  void GetToJson(JSON::Value& out) const;
  // Throws out of a missing or invalid "IP" or "Broadcast"; other keys fall back to 0.
  bool SetFromJson(const JSON::Value& in);

  AddressFamily family = AddressFamilyUnspecified;
  AddressScope scope = AddressScopeAbonent;
  std::uint32_t flags = 0;
  std::uint8_t prefixLength = 0;

 private:
  AddrImpl ip_;
  AddrImpl broadcast_;
};

// "<ip>/<prefix length>".
std::ostream& operator<<(std::ostream& os, const NetAddress& address);
// By IP only: IPv4 before IPv6, then numerically (IPv6 then by scope id).
bool operator<(const NetAddress& a, const NetAddress& b);

}  // namespace Network
