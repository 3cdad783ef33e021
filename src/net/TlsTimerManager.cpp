#include "net/TlsTimerManager.h"

#include <algorithm>
#include <vector>

#include "net/BaseSock.h"

namespace Network {

bool TlsTimerManagerImpl::SetTimerEvent(BaseSock& sock, unsigned int milliseconds) {
  const int fd = sock.GetSystemHandle();
  if (fd == -1) return false;
  std::weak_ptr<BaseSock> weak;
  try {
    weak = sock.SharedFromThis();
  } catch (const std::bad_weak_ptr&) {
    return false;  // not owned: nothing could keep it alive until the timeout
  }
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  std::lock_guard<std::mutex> lock(m_mutex);
  // Replaces this socket's earlier timeout, or one left by a closed socket with the same descriptor.
  m_table[fd] = Entry{std::move(weak), &sock, deadline, ++m_lastId};
  return true;
}

bool TlsTimerManagerImpl::ClearTimerEvent(BaseSock& sock) {
  const int fd = sock.GetSystemHandle();
  if (fd == -1) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_table.find(fd);
  if (it == m_table.end() || it->second.owner != &sock) return false;
  m_table.erase(it);
  return true;
}

int TlsTimerManagerImpl::CheckAndRunAll() {
  std::vector<Due> due;
  long long least = -1;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_table.empty()) return -1;
    const auto now = Clock::now();
    for (auto it = m_table.begin(); it != m_table.end();) {
      const Entry& entry = it->second;
      if (entry.sock.expired()) {
        it = m_table.erase(it);
        continue;
      }
      if (now >= entry.deadline) {
        due.push_back(Due{entry.sock, it->first, entry.id});
      } else {
        // Rounded up: a wait bound of 0 would read as "nothing armed".
        const long long left = std::chrono::ceil<std::chrono::milliseconds>(entry.deadline - now).count();
        least = least == -1 ? left : std::min(least, left);
      }
      ++it;
    }
  }
  for (const Due& d : due) _Fire(d);
  return static_cast<int>(least);
}

void TlsTimerManagerImpl::_Fire(const Due& due) {
  const std::shared_ptr<BaseSock> sock = due.sock.lock();
  if (!sock) return;  // gone meanwhile: the next pass drops the entry
  LockGuard guard(*sock, L"TimerEvent");
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_table.find(due.fd);
    // Cleared or armed again since the pass found it due.
    if (it == m_table.end() || it->second.id != due.id) return;
    m_table.erase(it);
  }
  if (sock->IsHandleValid()) sock->OnTimerEvent();
}

void TlsTimerManagerImpl::Clear() {
  std::unordered_map<int, Entry> dropped;
  std::lock_guard<std::mutex> lock(m_mutex);
  dropped.swap(m_table);
}

}  // namespace Network
