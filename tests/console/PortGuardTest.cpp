// The guard of the console's default ports that every test program carries: what it refuses,
// that a server of the test's own lifts it, that the HTTP library's connections meet it whatever
// listens there on this machine, the port the tests' profiles name for servers not reached, and
// the port held for a listener a test opens later, and the check of a UDP port this process bound.
#include "support/PortGuard.h"

#include <arpa/inet.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cpprest/http_client.h>
#include <cstring>
#include <string>

#include "sim/SimServer.h"

namespace {

sockaddr_in6 Address(const char* ip, int port) {
  sockaddr_in6 out{};
  if (std::strchr(ip, ':') == nullptr) {
    auto* in = reinterpret_cast<sockaddr_in*>(&out);
    in->sin_family = AF_INET;
    in->sin_port = htons(static_cast<std::uint16_t>(port));
    EXPECT_EQ(inet_pton(AF_INET, ip, &in->sin_addr), 1) << ip;
  } else {
    out.sin6_family = AF_INET6;
    out.sin6_port = htons(static_cast<std::uint16_t>(port));
    EXPECT_EQ(inet_pton(AF_INET6, ip, &out.sin6_addr), 1) << ip;
  }
  return out;
}

bool Refused(const char* ip, int port, std::span<const int> ports = test::kConsoleDefaultPorts) {
  const sockaddr_in6 address = Address(ip, port);
  return test::GuardRefuses(reinterpret_cast<const sockaddr*>(&address), sizeof address, ports);
}

TEST(PortGuard, RefusesTheDefaultPortsOnLoopbackOnly) {
  const struct {
    const char* ip;
    int port;
    bool refused;
  } cases[] = {
      {"127.0.0.1", 9999, true},        {"127.0.0.4", 15352, true},
      {"127.0.0.2", 9998, true},        {"::1", 15352, true},
      {"::ffff:127.0.0.3", 9999, true}, {"10.0.0.1", 9999, false},
      {"::ffff:10.0.0.1", 9999, false}, {"127.0.0.1", 9997, false},
      {"127.0.0.1", 15353, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Refused(c.ip, c.port), c.refused) << c.ip << ":" << c.port;
}

TEST(PortGuard, AServerOfThisProcessOnThePortLiftsIt) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in6 address = Address("127.0.0.5", 0);
  socklen_t length = sizeof(sockaddr_in);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const int port = ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  const int ports[] = {port};
  EXPECT_TRUE(Refused("127.0.0.5", port, ports)) << "bound, not listening";
  ASSERT_EQ(::listen(fd, 1), 0);
  EXPECT_FALSE(Refused("127.0.0.5", port, ports));
  ::close(fd);
  EXPECT_TRUE(Refused("127.0.0.5", port, ports));
}

// However a server of another program on this machine answers there (`make run`'s demo), the
// library's connection fails at once and so does the test that made it.
TEST(PortGuard, TheHttpLibrarysConnectionToADefaultPortFailsTheTest) {
  for (const char* url : {"http://127.0.0.1:9999/api/server/redundancy/state", "http://127.0.0.2:9998/logs"}) {
    SCOPED_TRACE(url);
    bool failed = false;
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
        {
          web::http::client::http_client client(web::uri(utility::conversions::to_string_t(url)));
          try {
            client.request(web::http::methods::GET).get();
          } catch (const web::http::http_exception&) {
            failed = true;
          }
        },
        "a default port of the console that no server of this test holds");
    EXPECT_TRUE(failed);
  }
}

TEST(PortGuard, TheRefusingPortRefusesOnEveryLoopbackAddressAndStaysTaken) {
  const int port = test::RefusingPort();
  ASSERT_GT(port, 0);
  EXPECT_EQ(test::RefusingPort(), port);
  for (const char* ip : {"127.0.0.1", "127.0.0.3"}) {
    SCOPED_TRACE(ip);
    sockaddr_in6 address = Address(ip, port);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    EXPECT_NE(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(sockaddr_in)), 0);
    EXPECT_EQ(errno, ECONNREFUSED);
    ::close(fd);
    sim::Config config;
    config.addresses = {ip};
    config.port = port;
    sim::Server other(config);
    EXPECT_FALSE(other.Start()) << "another server took the port";
  }
}

// Binds a TCP socket on ip:port, with SO_REUSEADDR when `reuse`; its descriptor, or -1.
int BoundAt(const char* ip, int port, bool reuse) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const int on = 1;
  if (reuse) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const sockaddr_in6 address = Address(ip, port);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(sockaddr_in)) == 0) return fd;
  ::close(fd);
  return -1;
}

// While held, nobody who binds the plain way takes the port, on any loopback address; a listener
// that asks for address reuse does, and it is served there. Released, the port is free.
TEST(HeldPort, KeepsOthersOffThePortButLetsAReusingListenerOn) {
  int port = 0;
  {
    const test::HeldPort held;
    port = held.Port();
    ASSERT_GT(port, 0);
    for (const char* ip : {"127.0.0.1", "127.0.0.3"}) {
      const int other = BoundAt(ip, port, false);
      EXPECT_LT(other, 0) << ip << " taken by another";
      if (other >= 0) ::close(other);
    }
    const int listener = BoundAt("127.0.0.1", port, true);
    ASSERT_GE(listener, 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in6 address = Address("127.0.0.1", port);
    EXPECT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof(sockaddr_in)), 0);
    ::close(client);
    ::close(listener);
  }
  const int after = BoundAt("127.0.0.3", port, false);
  EXPECT_GE(after, 0) << "still held";
  if (after >= 0) ::close(after);
}

// What the tests ask after a bind the code under test makes without telling whether it took: a UDP
// socket of this process on that address and port, or on every address; not a TCP one, not one
// closed, not another port.
TEST(UdpBoundHere, SeesOnlyAUdpSocketOfThisProcessOnThePort) {
  const int udp = ::socket(AF_INET, SOCK_DGRAM, 0);
  const sockaddr_in6 any = Address("127.0.0.2", 0);
  sockaddr_in bound = *reinterpret_cast<const sockaddr_in*>(&any);
  ASSERT_EQ(::bind(udp, reinterpret_cast<const sockaddr*>(&bound), sizeof bound), 0);
  socklen_t length = sizeof bound;
  ASSERT_EQ(::getsockname(udp, reinterpret_cast<sockaddr*>(&bound), &length), 0);
  EXPECT_TRUE(test::UdpBoundHere(bound));
  sockaddr_in elsewhere = bound;
  elsewhere.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_FALSE(test::UdpBoundHere(elsewhere)) << "another address";
  sockaddr_in otherPort = bound;
  otherPort.sin_port = htons(static_cast<std::uint16_t>(ntohs(bound.sin_port) ^ 1));
  EXPECT_FALSE(test::UdpBoundHere(otherPort)) << "another port";
  ::close(udp);
  EXPECT_FALSE(test::UdpBoundHere(bound)) << "closed";

  const test::HeldPort tcp;  // bound on every address, over TCP
  sockaddr_in held = bound;
  held.sin_port = htons(tcp.Port());
  EXPECT_FALSE(test::UdpBoundHere(held)) << "a TCP socket";
}

}  // namespace
