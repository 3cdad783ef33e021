// One IPv4 socket address (address and port), built from a dotted address or a host name; it is
// exactly a sockaddr_in, so it goes straight into bind, connect, sendto and recvfrom.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <string>

namespace Network {

class SockAddr {
 public:
  SockAddr() { Clear(); }
  // Host and port in one text ("10.0.0.1:5060"); an unset address when that fails.
  explicit SockAddr(const wchar_t* hostAndPort) { Set(hostAndPort); }
  SockAddr(const wchar_t* host, int port) { Set(host, port); }

  // Resolves the host (dotted text or name); the port is taken modulo 65536. A host that does
  // not resolve logs an error and leaves the address unset.
  bool Set(const wchar_t* host, int port);
  bool Set(const std::wstring& host, int port) { return Set(host.c_str(), port); }
  // "host:port": only the first colon splits; a text without a colon is refused.
  bool Set(const wchar_t* hostAndPort);
  bool Set(const std::wstring& hostAndPort) { return Set(hostAndPort.c_str()); }
  bool SetIP(const std::wstring& host) { return Set(host.c_str(), 0); }

  void Clear();
  // 0.0.0.0 is a set address; only the marker word 0.255.255.0 means unset.
  bool IsSet() const { return m_addr.sin_addr.s_addr != kUnsetWord; }
  bool IsAddressAndPortSet() const { return IsSet() && m_addr.sin_port != 0; }
  // The address word in network byte order.
  std::uint32_t GetIPasBin() const { return m_addr.sin_addr.s_addr; }

  std::wstring ToString() const;
  std::wstring ToStringWithoutPort() const;

  bool operator==(const SockAddr& other) const;
  bool operator!=(const SockAddr& other) const { return !(*this == other); }
  // Family, then the address word read as a little-endian integer, then the port.
  bool operator<(const SockAddr& other) const;

  operator sockaddr_in*() { return &m_addr; }
  operator const sockaddr_in*() const { return &m_addr; }

 private:
  // Reads the same in either byte order.
  static constexpr std::uint32_t kUnsetWord = 0x00FFFF00;

  sockaddr_in m_addr;
};

}  // namespace Network
