#include "net/SockAddr.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>
#include <cwchar>

#include "base/ErrInfo.h"
#include "base/utfconv.h"
#include "core/WStringFormat.h"

namespace Network {

void SockAddr::Clear() {
  std::memset(&m_addr, 0, sizeof m_addr);
  m_addr.sin_family = AF_INET;
  m_addr.sin_addr.s_addr = kUnsetWord;
}

bool SockAddr::Set(const wchar_t* host, int port) {
  Clear();
  if (host == nullptr || *host == L'\0') return false;
  const std::string utf8 = text::UTF16_UTF8(host);
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* list = nullptr;
  const int rc = getaddrinfo(utf8.c_str(), nullptr, &hints, &list);
  const std::wstring text = wstring_format(L"Can not resolve host name '%ls'", host);
  if (rc != 0 || list == nullptr) {
    if (list != nullptr) freeaddrinfo(list);
    ErrInfo err = ERR_INFO();
    err.ApiError(static_cast<unsigned>(rc), std::wstring(text));
    return false;
  }
  for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
    if (entry->ai_addr == nullptr || entry->ai_addrlen < sizeof(sockaddr_in)) continue;
    std::memcpy(&m_addr, entry->ai_addr, sizeof m_addr);
    freeaddrinfo(list);
    m_addr.sin_port = htons(static_cast<std::uint16_t>(port & 0xFFFF));
    return IsSet();
  }
  freeaddrinfo(list);
  ErrInfo err = ERR_INFO();
  err.StrError(std::wstring(text));
  return false;
}

bool SockAddr::Set(const wchar_t* hostAndPort) {
  Clear();
  if (hostAndPort == nullptr) return false;
  const wchar_t* colon = std::wcschr(hostAndPort, L':');
  if (colon == nullptr) return false;
  const std::wstring host(hostAndPort, colon);
  const long port = std::wcstol(colon + 1, nullptr, 10);
  return Set(host.c_str(), static_cast<int>(port));
}

std::wstring SockAddr::ToStringWithoutPort() const {
  char buf[INET_ADDRSTRLEN] = {};
  if (inet_ntop(AF_INET, &m_addr.sin_addr, buf, sizeof buf) == nullptr) return {};
  return text::UTF8_UTF16(buf);
}

std::wstring SockAddr::ToString() const {
  std::wstring out = ToStringWithoutPort();
  if (out.empty()) return out;
  out += L':';
  out += std::to_wstring(ntohs(m_addr.sin_port));
  return out;
}

bool SockAddr::operator==(const SockAddr& other) const {
  return m_addr.sin_family == other.m_addr.sin_family && m_addr.sin_addr.s_addr == other.m_addr.sin_addr.s_addr &&
         m_addr.sin_port == other.m_addr.sin_port;
}

namespace {

// The address word as a little-endian host reads it: the fourth octet weighs most.
std::uint32_t LittleEndianWord(const in_addr& addr) {
  const auto* b = reinterpret_cast<const unsigned char*>(&addr.s_addr);
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

}  // namespace

bool SockAddr::operator<(const SockAddr& other) const {
  const auto fa = static_cast<std::uint16_t>(m_addr.sin_family),
             fb = static_cast<std::uint16_t>(other.m_addr.sin_family);
  if (fa != fb) return fa < fb;
  const std::uint32_t aa = LittleEndianWord(m_addr.sin_addr), ab = LittleEndianWord(other.m_addr.sin_addr);
  if (aa != ab) return aa < ab;
  return ntohs(m_addr.sin_port) < ntohs(other.m_addr.sin_port);
}

}  // namespace Network
