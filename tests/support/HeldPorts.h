// Ports a test holds for its life (one where connections are refused, one kept for a listener the
// test opens later) and the question whether this process has bound a port: a port chosen free and
// let go could be taken by another program meanwhile.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <functional>

namespace test {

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

// Whether a descriptor of this process answers `matches`. Each is asked of the socket itself
// (a socket option), not fstat()ed first: the descriptors are other threads', and the thread
// checker counts an fstat() as a use of one, a socket option as none. A descriptor that is no
// socket fails the question.
bool AnySocketHere(const std::function<bool(int fd)>& matches);

// Whether a UDP socket of this process is bound to `address`: what a test asks of a socket the
// code under test binds without telling whether the bind took (a port chosen free and let go may
// have been taken by another program meanwhile).
bool UdpBoundHere(const sockaddr_in& address);

}  // namespace test
