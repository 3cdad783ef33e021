#include "support/PortGuard.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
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
  // open() + fdopendir(): the thread checker sees the descriptor made here (see implFS).
  const int dirFd = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* fds = dirFd >= 0 ? ::fdopendir(dirFd) : nullptr;
  if (fds == nullptr) {
    if (dirFd >= 0) ::close(dirFd);
    return false;
  }
  bool found = false;
  while (const dirent* entry = ::readdir(fds)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0') continue;
    // Asked of the socket itself, not fstat()ed first: the descriptors are other threads', and
    // the thread checker counts an fstat() as a use of one, a socket option as none. A descriptor
    // that is no socket fails the question.
    int listening = 0;
    socklen_t size = sizeof listening;
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening == 0 ||
        ::getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0)
      continue;
    const int at = bound.ss_family == AF_INET    ? ntohs(reinterpret_cast<const sockaddr_in*>(&bound)->sin_port)
                   : bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6*>(&bound)->sin6_port)
                                                 : -1;
    if (at == port) {
      found = true;
      break;
    }
  }
  ::closedir(fds);
  return found;
}

// A TCP socket bound to a port the system chooses on every address, never listening; its
// descriptor (and the port), or -1 with errno.
int BindEveryAddress(bool reuse, int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int on = 1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  socklen_t length = sizeof address;
  if ((reuse && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) ||
      ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  *port = static_cast<int>(ntohs(address.sin_port));
  return fd;
}

}  // namespace

bool GuardRefuses(const sockaddr* address, socklen_t length, std::span<const int> ports) {
  const int port = LoopbackPort(address, length);
  if (port <= 0) return false;
  for (const int guarded : ports)
    if (port == guarded) return !ListensHere(port);
  return false;
}

int RefusingPort() {
  // Bound on every address and never listening: connections are refused, and no other program
  // binds the port. Held until the program ends.
  static const int port = [] {
    int chosen = 0;
    if (BindEveryAddress(false, &chosen) < 0) {
      std::fprintf(stderr, "no port to refuse connections on: %s\n", std::strerror(errno));
      std::abort();
    }
    return chosen;
  }();
  return port;
}

HeldPort::HeldPort() {
  m_fd = BindEveryAddress(true, &m_port);
  if (m_fd < 0) ADD_FAILURE() << "no port to hold for a listener: " << std::strerror(errno);
}

HeldPort::~HeldPort() {
  if (m_fd >= 0) ::close(m_fd);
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
