#include "support/HeldPorts.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace test {

namespace {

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

bool AnySocketHere(const std::function<bool(int fd)>& matches) {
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
    if (matches(static_cast<int>(fd))) {
      found = true;
      break;
    }
  }
  ::closedir(fds);
  return found;
}

bool UdpBoundHere(const sockaddr_in& address) {
  return AnySocketHere([&address](int fd) {
    int type = 0;
    socklen_t size = sizeof type;
    sockaddr_in bound{};
    socklen_t boundLength = sizeof bound;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_DGRAM ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0 || bound.sin_family != AF_INET)
      return false;
    return bound.sin_port == address.sin_port &&
           (bound.sin_addr.s_addr == address.sin_addr.s_addr || bound.sin_addr.s_addr == htonl(INADDR_ANY));
  });
}

}  // namespace test
