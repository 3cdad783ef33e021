// What the RTP tests share: the process environment with every debug-log record captured, a
// plain UDP peer on a 127.0.0.x address, RTP datagram bytes, and a sync target that records the
// positions it is given.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/ErrInfo.h"
#include "media/devicelink/RtpManagerInfo.h"
#include "net/ISyncManager.h"
#include "net/SockAddr.h"
#include "support/HeldPorts.h"
#include "support/TestEnvironment.h"

namespace rtptest {

// Floods make many stream lines; the per-minute cap must not hide later records from the tests.
inline void UncapLog() {
  if (auto log = ::Environment()->DebugLog()) log->SetEntriesPerMinLimit(0);
}
inline std::size_t LogCount(const std::wstring& part) { return test::LogTextsWith(part).size(); }

using Bytes = std::vector<std::uint8_t>;

inline constexpr Network::RtpPayloadType kMono16 = static_cast<Network::RtpPayloadType>(110);  // 48 kHz
inline constexpr Network::RtpPayloadType kStereo16 = static_cast<Network::RtpPayloadType>(95);

// A UDP socket bound to `host` and a port of the system's choosing.
class UdpPeer {
 public:
  explicit UdpPeer(const char* host) : m_host(host) {
    m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, host, &a.sin_addr);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    socklen_t len = sizeof(a);
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
  }
  ~UdpPeer() { ::close(m_fd); }
  UdpPeer(const UdpPeer&) = delete;
  UdpPeer& operator=(const UdpPeer&) = delete;

  int Port() const { return m_port; }
  Network::SockAddr Addr() const {
    return Network::SockAddr(std::wstring(m_host.begin(), m_host.end()).c_str(), m_port);
  }

  void SendTo(const Network::SockAddr& to, const Bytes& bytes) const {
    ::sendto(m_fd, bytes.data(), bytes.size(), 0,
             reinterpret_cast<const sockaddr*>(static_cast<const sockaddr_in*>(to)), sizeof(sockaddr_in));
  }
  // The next datagram, or nothing after `timeoutMs` (a hang guard only).
  std::optional<Bytes> Recv(int timeoutMs = 5000, Network::SockAddr* from = nullptr) const {
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
    Bytes b(2048);
    sockaddr_in src{};
    socklen_t len = sizeof(src);
    const auto n = ::recvfrom(m_fd, b.data(), b.size(), 0, reinterpret_cast<sockaddr*>(&src), &len);
    if (n < 0) return std::nullopt;
    b.resize(static_cast<std::size_t>(n));
    if (from != nullptr) std::memcpy(static_cast<sockaddr_in*>(*from), &src, sizeof(src));
    return b;
  }
  int Fd() const { return m_fd; }

 private:
  std::string m_host;
  int m_fd = -1;
  int m_port = 0;
};

// A free port on `host`: bound once by the system's choice and let go.
inline int FreePort(const char* host) { return UdpPeer(host).Port(); }

// Sets up what binds ports FreePort gave, again on fresh ones when that fails: another program may
// bind such a port before the code under test does, and its bind then fails. `open` chooses its
// ports itself and is true once they are bound.
inline constexpr int kPortChoices = 8;
template <class Open>
bool OnFreePorts(Open&& open) {
  for (int choice = 0; choice < kPortChoices; ++choice)
    if (open()) return true;
  return false;
}
// Whether `err` is a success; a failure is silenced, as the next choice of ports stands for it.
inline bool Opened(ErrInfo&& err) {
  if (err.IsOk()) return true;
  err.Silent();
  return false;
}
// Whether a receive address set up by the code under test is bound: a channel's bind that fails
// is logged and leaves that network out, with no error for the caller.
inline bool Bound(const Network::SockAddr& address) {
  return !address.IsSet() || test::UdpBoundHere(*static_cast<const sockaddr_in*>(address));
}

inline Network::SockAddr Addr(const char* host, int port) {
  return Network::SockAddr(std::wstring(host, host + std::strlen(host)).c_str(), port);
}

class RecordingTarget : public Network::ISyncTarget {
 public:
  void OnSync(Network::ISyncSource*, long position, int) override {
    std::lock_guard lock(m_lock);
    m_positions.push_back(position);
  }
  void Clear() {
    std::lock_guard lock(m_lock);
    m_positions.clear();
  }
  std::vector<long> Positions() {
    std::lock_guard lock(m_lock);
    return m_positions;
  }

 private:
  std::mutex m_lock;
  std::vector<long> m_positions;
};

}  // namespace rtptest
