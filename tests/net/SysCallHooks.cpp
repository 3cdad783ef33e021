#include "SysCallHooks.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>

namespace test::hooks {

std::atomic<int> sendtoFd{-1};
std::atomic<int> sendtoEagainCount{0};
std::atomic<int> bindRefusedPort{-1};
std::atomic<int> bindRefusals{0};
std::atomic<int> bindCountedPort{-1};
std::atomic<int> bindCalls{0};

}  // namespace test::hooks

using namespace test::hooks;

extern "C" ssize_t sendto(int fd, const void* buf, size_t len, int flags, const sockaddr* addr, socklen_t addrLen) {
  using Fn = ssize_t (*)(int, const void*, size_t, int, const sockaddr*, socklen_t);
  static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "sendto"));
  if (fd == sendtoFd.load()) {
    int count = sendtoEagainCount.load();
    while (count != 0 && !sendtoEagainCount.compare_exchange_weak(count, count > 0 ? count - 1 : count)) {
    }
    if (count != 0) {
      errno = EAGAIN;
      return -1;
    }
  }
  return real(fd, buf, len, flags, addr, addrLen);
}

extern "C" int bind(int fd, const sockaddr* addr, socklen_t addrLen) {
  using Fn = int (*)(int, const sockaddr*, socklen_t);
  static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "bind"));
  const int port =
      addr != nullptr && addr->sa_family == AF_INET ? ntohs(reinterpret_cast<const sockaddr_in*>(addr)->sin_port) : -1;
  if (port != -1 && port == bindCountedPort.load()) ++bindCalls;
  if (port != -1 && port == bindRefusedPort.load()) {
    ++bindRefusals;
    errno = EADDRNOTAVAIL;
    return -1;
  }
  return real(fd, addr, addrLen);
}
