#include "brain/EthernetAddress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Network::ethernet {

Address::Address(const unsigned char* bytes) { std::memcpy(bytes_.data(), bytes, bytes_.size()); }

bool Address::IsBroadcast() const {
  return std::all_of(bytes_.begin(), bytes_.end(), [](unsigned char b) { return b == 0xFF; });
}

bool Address::IsNull() const {
  return std::all_of(bytes_.begin(), bytes_.end(), [](unsigned char b) { return b == 0; });
}

std::string Address::ToString(char separator) const {
  char text[18];
  std::snprintf(text, sizeof text, "%02x%c%02x%c%02x%c%02x%c%02x%c%02x", bytes_[0], separator, bytes_[1], separator,
                bytes_[2], separator, bytes_[3], separator, bytes_[4], separator, bytes_[5]);
  return text;
}

Address Address::FromString(const std::string& text) {
  unsigned short g[6] = {};
  char s[5][2] = {};
  int consumed = 0;
  const int matched = std::sscanf(text.c_str(), "%2hx%1[:-]%2hx%1[:-]%2hx%1[:-]%2hx%1[:-]%2hx%1[:-]%2hx%n", &g[0], s[0],
                                  &g[1], s[1], &g[2], s[2], &g[3], s[3], &g[4], s[4], &g[5], &consumed);
  if (matched != 11 || consumed < 0 || static_cast<std::size_t>(consumed) != text.size()) return {};
  for (unsigned short v : g)
    if (v > 255) return {};
  for (int i = 1; i < 5; ++i)
    if (s[i][0] != s[0][0]) return {};
  return Address(static_cast<unsigned char>(g[0]), static_cast<unsigned char>(g[1]), static_cast<unsigned char>(g[2]),
                 static_cast<unsigned char>(g[3]), static_cast<unsigned char>(g[4]), static_cast<unsigned char>(g[5]));
}

Address GetBroadcastAddress() { return Address(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF); }
Address GetDefaultMulticastAddress() { return Address(0x01, 0x00, 0x5E, 0x00, 0x17, 0xAA); }

std::ostream& operator<<(std::ostream& os, const Address& address) { return os << address.ToString(':'); }

namespace {

std::uint64_t FoldMultiply(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(p) ^ static_cast<std::uint64_t>(p >> 64);
}

}  // namespace

std::uint64_t HashAddress(const Address& address) {
  constexpr std::uint64_t K = 0xdf442d22ce4859b9ULL;
  constexpr std::uint64_t A = 0x87eda3030300a6e3ULL;
  std::uint64_t v = 0;
  for (int i = 5; i >= 0; --i) v = (v << 8) | address.Bytes()[static_cast<std::size_t>(i)];
  const std::uint64_t g = FoldMultiply(v + A, K) ^ 0xe9b6294983b62ac8ULL;
  return FoldMultiply(g + A, K);
}

}  // namespace Network::ethernet
