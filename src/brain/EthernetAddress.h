// Network::ethernet::Address: a six-byte Ethernet (MAC) address in wire order, with its text
// forms and hash.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace Network::ethernet {

class Address {
 public:
  Address() = default;  // the null address
  Address(unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3, unsigned char b4, unsigned char b5)
      : bytes_{b0, b1, b2, b3, b4, b5} {}
  // Copies six bytes.
  explicit Address(const unsigned char* bytes);

  bool IsBroadcast() const;
  bool IsMulticast() const { return (bytes_[0] & 1) != 0; }
  bool IsNull() const;

  // Two lower-case hex digits per byte, `separator` between them: 17 characters.
  std::string ToString(char separator) const;
  // Six groups of one or two hex digits, all five separators the same ':' or '-', nothing after;
  // anything else gives the null address.
  static Address FromString(const std::string& text);

  const std::array<unsigned char, 6>& Bytes() const { return bytes_; }
  bool operator==(const Address& other) const = default;

 private:
  std::array<unsigned char, 6> bytes_{};
};

Address GetBroadcastAddress();         // ff:ff:ff:ff:ff:ff
Address GetDefaultMulticastAddress();  // 01:00:5e:00:17:aa

// ToString(':').
std::ostream& operator<<(std::ostream& os, const Address& address);

std::uint64_t HashAddress(const Address& address);

}  // namespace Network::ethernet

template <>
struct std::hash<Network::ethernet::Address> {
  std::size_t operator()(const Network::ethernet::Address& a) const noexcept {
    return static_cast<std::size_t>(Network::ethernet::HashAddress(a));
  }
};
