// Loopback addresses and a bare two-network UDP loop for the benchmarks that run RTP channels.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "net/SockAddr.h"

namespace bench {

// A UDP port on `host` that was free a moment ago.
inline int FreePort(const char* host) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  ::inet_pton(AF_INET, host, &a.sin_addr);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  socklen_t len = sizeof(a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

inline Network::SockAddr Addr(const char* host, int port) {
  return Network::SockAddr(std::wstring(host, host + std::strlen(host)).c_str(), port);
}

// Two sending sockets and two receiving ones; one thread reads both, keeps the first copy of
// each sequence number and hands it to `onPacket`.
struct BareLoop {
  int tx[2] = {-1, -1}, rx[2] = {-1, -1};
  sockaddr_in to[2]{};
  std::atomic<bool> stop{false};
  std::atomic<std::int64_t> delivered{0};
  std::thread reader;

  explicit BareLoop(std::function<std::int64_t(const std::uint8_t*, std::size_t)> onPacket) {
    const char* txHosts[] = {"127.0.0.1", "127.0.0.2"};
    const char* rxHosts[] = {"127.0.0.3", "127.0.0.4"};
    for (int n = 0; n < 2; ++n) {
      tx[n] = ::socket(AF_INET, SOCK_DGRAM, 0);
      rx[n] = ::socket(AF_INET, SOCK_DGRAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      ::inet_pton(AF_INET, txHosts[n], &a.sin_addr);
      ::bind(tx[n], reinterpret_cast<sockaddr*>(&a), sizeof(a));
      to[n].sin_family = AF_INET;
      ::inet_pton(AF_INET, rxHosts[n], &to[n].sin_addr);
      ::bind(rx[n], reinterpret_cast<sockaddr*>(&to[n]), sizeof(to[n]));
      socklen_t len = sizeof(to[n]);
      ::getsockname(rx[n], reinterpret_cast<sockaddr*>(&to[n]), &len);
    }
    reader = std::thread([this, onPacket] {
      pollfd fds[2] = {{rx[0], POLLIN, 0}, {rx[1], POLLIN, 0}};
      std::vector<std::uint8_t> buffer(2048);
      std::int64_t next = -1;  // the sequence number expected next (unwrapped)
      while (!stop.load()) {
        if (::poll(fds, 2, 50) <= 0) continue;
        for (int n = 0; n < 2; ++n) {
          if ((fds[n].revents & POLLIN) == 0) continue;
          const ssize_t got = ::recv(rx[n], buffer.data(), buffer.size(), MSG_DONTWAIT);
          if (got < 12 || (buffer[0] >> 6) != 2) continue;
          const std::uint16_t seq = static_cast<std::uint16_t>((buffer[2] << 8) | buffer[3]);
          if (next >= 0 && static_cast<std::int16_t>(seq - static_cast<std::uint16_t>(next)) < 0) continue;
          next = static_cast<std::int64_t>(seq) + 1;
          delivered += onPacket(buffer.data(), static_cast<std::size_t>(got));
        }
      }
    });
  }
  // The reader ends first: what `onPacket` uses may go after this.
  void Stop() {
    stop = true;
    if (reader.joinable()) reader.join();
  }
  ~BareLoop() {
    Stop();
    for (int n = 0; n < 2; ++n) {
      ::close(tx[n]);
      ::close(rx[n]);
    }
  }
  void Send(const std::uint8_t* data, std::size_t size) {
    for (int n = 0; n < 2; ++n)
      ::sendto(tx[n], data, size, 0, reinterpret_cast<const sockaddr*>(&to[n]), sizeof(to[n]));
  }
};

inline void WriteHeader(std::uint8_t* h, std::uint8_t pt, std::uint16_t seq, std::uint32_t ts) {
  h[0] = 0x80;
  h[1] = pt;
  h[2] = static_cast<std::uint8_t>(seq >> 8);
  h[3] = static_cast<std::uint8_t>(seq);
  for (int i = 0; i < 4; ++i) h[4 + i] = static_cast<std::uint8_t>(ts >> (24 - 8 * i));
  for (int i = 8; i < 12; ++i) h[i] = 0;
}

}  // namespace bench
