#include "net/TlsTimerManager.h"

#include <algorithm>
#include <vector>

#include "net/BaseSock.h"

namespace Network {

namespace {

void CallOnTimerEvent(BaseSock& sock) { sock.OnTimerEvent(); }

}  // namespace

Timeout::Timeout(std::shared_ptr<BaseSock> sock, unsigned int milliseconds) : m_sock(std::move(sock)) {
  if (m_sock && m_sock->IsHandleValid()) Set(milliseconds);
}

void Timeout::Set(unsigned int milliseconds) {
  if (!m_sock) return;
  if (!m_sock->IsHandleValid()) {
    Disarm();
    return;
  }
  m_action = &CallOnTimerEvent;
  m_start = Clock::now();
  m_duration = milliseconds;
  m_armed = true;
}

void Timeout::Disarm() {
  m_armed = false;
  m_action = nullptr;
}

void Timeout::Trigger() {
  if (!m_armed || !m_sock || !m_action) return;
  if (m_sock->IsHandleValid()) m_action(*m_sock);
  Disarm();
}

long long Timeout::RemainingMs(Clock::time_point now) const {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_start).count();
  return static_cast<long long>(m_duration) - elapsed;
}

bool TlsTimerManagerImpl::SetTimerEvent(BaseSock& sock, unsigned int milliseconds) {
  const int fd = sock.GetSystemHandle();
  if (fd == -1) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_table.find(fd);
  if (it != m_table.end()) it->second.Set(milliseconds);
  else m_table.emplace(fd, Timeout(sock.SharedFromThis(), milliseconds));
  return true;
}

bool TlsTimerManagerImpl::ClearTimerEvent(BaseSock& sock) {
  const int fd = sock.GetSystemHandle();
  if (fd == -1) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_table.find(fd);
  if (it == m_table.end()) return false;
  it->second.Disarm();
  return true;
}

int TlsTimerManagerImpl::CheckAndRunAll() {
  std::vector<Timeout> due;
  long long result = -1;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_table.empty()) return -1;
    const auto now = Timeout::Clock::now();
    for (auto it = m_table.begin(); it != m_table.end();) {
      if (it->second.IsArmed() && !it->second.IsExpired(now)) {
        const long long left = it->second.RemainingMs(now);
        result = result == -1 ? left : std::min(result, left);
        ++it;
        continue;
      }
      if (it->second.IsArmed()) due.push_back(it->second);
      it = m_table.erase(it);
    }
  }
  for (Timeout& t : due) t.Trigger();
  return static_cast<int>(result);
}

void TlsTimerManagerImpl::Clear() {
  std::unordered_map<int, Timeout> dropped;
  std::lock_guard<std::mutex> lock(m_mutex);
  dropped.swap(m_table);
}

}  // namespace Network
