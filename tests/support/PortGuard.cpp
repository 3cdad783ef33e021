#include "support/PortGuard.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace test {

namespace {

// The port of an IPv4 or IPv6 loopback address (IPv4-mapped included), or -1.
int LoopbackPort(const sockaddr* address, socklen_t length) {
  if (address == nullptr) return -1;
  if (address->sa_family == AF_INET && length >= sizeof(sockaddr_in)) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    return (ntohl(in->sin_addr.s_addr) >> 24) == 127 ? ntohs(in->sin_port) : -1;
  }
  if (address->sa_family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    const bool mapped = IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr) && in6->sin6_addr.s6_addr[12] == 127;
    return IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr) || mapped ? ntohs(in6->sin6_port) : -1;
  }
  return -1;
}

// Whether a socket of this process listens on `port`.
bool ListensHere(int port) {
  return AnySocketHere([port](int fd) {
    int listening = 0;
    socklen_t size = sizeof listening;
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening == 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0)
      return false;
    const int at = bound.ss_family == AF_INET    ? ntohs(reinterpret_cast<const sockaddr_in*>(&bound)->sin_port)
                   : bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6*>(&bound)->sin6_port)
                                                 : -1;
    return at == port;
  });
}

}  // namespace

bool GuardRefuses(const sockaddr* address, socklen_t length, std::span<const int> ports) {
  const int port = LoopbackPort(address, length);
  if (port <= 0) return false;
  for (const int guarded : ports)
    if (port == guarded) return !ListensHere(port);
  return false;
}

}  // namespace test

extern "C" int connect(int fd, const sockaddr* address, socklen_t length) {
  using Fn = int (*)(int, const sockaddr*, socklen_t);
  static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "connect"));
  if (test::GuardRefuses(address, length)) {
    char where[INET6_ADDRSTRLEN] = "?";
    const void* raw = address->sa_family == AF_INET
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address)->sin_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    ::inet_ntop(address->sa_family, raw, where, sizeof where);
    const int port = address->sa_family == AF_INET ? ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port)
                                                   : ntohs(reinterpret_cast<const sockaddr_in6*>(address)->sin6_port);
    std::fprintf(stderr,
                 "test port guard: a connection to %s:%d, a default port of the console that no server of "
                 "this test holds\n",
                 where, port);
    ADD_FAILURE() << "a connection to " << where << ":" << port
                  << ", a default port of the console that no server of this test holds";
    errno = ECONNREFUSED;
    return -1;
  }
  return real(fd, address, length);
}
