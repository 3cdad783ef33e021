// The per-socket one-shot timeouts of a reactor, keyed by descriptor: TLS sockets arm one when
// a handshake starts, and the reactor's service loop fires the expired ones on every pass.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "net/INetManager.h"

namespace Network {

class Timeout {
 public:
  using Clock = std::chrono::system_clock;

  Timeout() = default;
  // Armed unless the socket has no descriptor.
  Timeout(std::shared_ptr<BaseSock> sock, unsigned int milliseconds);

  // Re-arms from now; a socket without a descriptor disarms instead.
  void Set(unsigned int milliseconds);
  void Disarm();
  // Calls the socket's OnTimerEvent once, unless its descriptor has gone meanwhile.
  void Trigger();

  bool IsArmed() const { return m_armed; }
  bool IsExpired(Clock::time_point now) const { return now - m_start >= std::chrono::milliseconds(m_duration); }
  // Whole milliseconds left; only meaningful while not expired.
  long long RemainingMs(Clock::time_point now) const;

 private:
  bool m_armed = false;
  Clock::time_point m_start{};
  unsigned int m_duration = 0;
  std::shared_ptr<BaseSock> m_sock;
  std::function<void(BaseSock&)> m_action;
};

class TlsTimerManagerImpl : public ITLSTimerManager {
 public:
  bool SetTimerEvent(BaseSock& sock, unsigned int milliseconds) override;
  bool ClearTimerEvent(BaseSock& sock) override;
  // Fires the expired timeouts outside the lock; returns the least time left in ms over the
  // armed ones, -1 when none is armed.
  int CheckAndRunAll();
  void Clear();

 private:
  std::mutex m_mutex;
  std::unordered_map<int, Timeout> m_table;
};

}  // namespace Network
