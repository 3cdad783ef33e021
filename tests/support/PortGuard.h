// Every test program connects through a guard: a connection to one of the console's default
// ports (REST 9999, session links 15352, event log 9998) on a loopback address is refused and
// fails the running test, unless a server of this process listens on that port. A test's console
// that fell back on a default reached whatever else ran on this machine (`make run`'s demo).
#pragma once

#include <sys/socket.h>

#include <span>

#include "support/HeldPorts.h"

namespace test {

inline constexpr int kConsoleDefaultPorts[] = {9999, 15352, 9998};

// Whether the guard refuses a connection to `address`: a loopback address at one of `ports` on
// which no socket of this process listens.
bool GuardRefuses(const sockaddr* address, socklen_t length, std::span<const int> ports = kConsoleDefaultPorts);

}  // namespace test
