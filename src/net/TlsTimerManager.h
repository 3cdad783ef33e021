// The per-socket one-shot timeouts of a reactor, keyed by descriptor: TLS sockets arm one when
// a handshake starts, and the reactor's service loop fires the expired ones on every pass.
//
// Lock order: a socket's lock before the timer table's. Sockets arm and clear their timeouts
// under their own lock, so a firing takes the socket's lock first and only then looks into the
// table; nothing that can take a socket's lock (its handler, its destructor) ever runs under the
// table's mutex. The table holds no socket alive.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "net/INetManager.h"

namespace Network {

class TlsTimerManagerImpl : public ITLSTimerManager {
 public:
  using Clock = std::chrono::steady_clock;

  // Arms (or re-arms from now) the socket's timeout; false when it has no descriptor or no owner.
  bool SetTimerEvent(BaseSock& sock, unsigned int milliseconds) override;
  // Once it returns, a caller holding the socket's lock knows the timeout will not fire.
  bool ClearTimerEvent(BaseSock& sock) override;
  // Fires the expired timeouts, each under its socket's lock and only if still armed as it was;
  // returns the least time left in ms (at least 1) over the armed ones, -1 when none is armed.
  int CheckAndRunAll();
  void Clear();

 private:
  struct Entry {
    std::weak_ptr<BaseSock> sock;
    const BaseSock* owner = nullptr;  // tells a reused descriptor's new socket from the old one
    Clock::time_point deadline;
    std::uint64_t id = 0;  // one per arming: a firing checks it is still the same one
  };
  struct Due {
    std::weak_ptr<BaseSock> sock;
    int fd;
    std::uint64_t id;
  };

  void _Fire(const Due& due);

  std::mutex m_mutex;
  std::unordered_map<int, Entry> m_table;  // armed timeouts only
  std::uint64_t m_lastId = 0;
};

}  // namespace Network
