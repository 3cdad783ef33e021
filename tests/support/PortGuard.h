// Every test program connects through a guard: a connection to one of the console's default
// ports (REST 9999, session links 15352, event log 9998) on a loopback address is refused and
// fails the running test, unless a server of this process listens on that port. A test's console
// that fell back on a default reached whatever else ran on this machine (`make run`'s demo).
#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <span>

namespace test {

inline constexpr int kConsoleDefaultPorts[] = {9999, 15352, 9998};

// Whether the guard refuses a connection to `address`: a loopback address at one of `ports` on
// which no socket of this process listens.
bool GuardRefuses(const sockaddr* address, socklen_t length, std::span<const int> ports = kConsoleDefaultPorts);

// A port no program may take while this one runs and where nothing listens, on every loopback
// address: what a test's profile names for a server that must not be reached.
int RefusingPort();

// A TCP port held on every address for a listener the test opens on it later: bound with
// SO_REUSEADDR and never listening, so that no other program can bind it in between, while a
// listener that sets SO_REUSEADDR too (the project's, the HTTP library's) still takes it. A port
// chosen free and closed could be taken before the listener binds it. Released with the object.
class HeldPort {
 public:
  HeldPort();
  ~HeldPort();
  HeldPort(const HeldPort&) = delete;
  HeldPort& operator=(const HeldPort&) = delete;

  std::uint16_t Port() const { return static_cast<std::uint16_t>(m_port); }

 private:
  int m_fd = -1;
  int m_port = 0;
};

}  // namespace test
