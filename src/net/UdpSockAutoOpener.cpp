#include "net/UdpSockAutoOpener.h"

#include "net/UdpSockAuto.h"

namespace Network {

SingletonMutexAllocator obj_mutex;
std::atomic<IUdpSockAutoOpener*> obj_ptr{nullptr};
// Keeps the opener's guard referenced for the life of the program.
UdpSockAutoOpenerPtr static_ptr_to_my_singleton_IUdpSockAutoOpener;

namespace {

std::atomic<std::int64_t> g_passIntervalMs{UdpSockAutoOpener::kPassInterval.count()};

}  // namespace

void UdpSockAutoOpener::SetPassInterval(std::chrono::milliseconds interval) {
  g_passIntervalMs.store(interval.count());
  UdpSockAutoOpenerPtr holder;  // keeps the guard mutex while the opener is looked at
  std::lock_guard<std::mutex> lock(*obj_mutex.Mutex());
  if (auto* opener = dynamic_cast<UdpSockAutoOpener*>(obj_ptr.load(std::memory_order_acquire))) opener->Wake();
}

std::chrono::milliseconds UdpSockAutoOpener::GetPassInterval() {
  return std::chrono::milliseconds(g_passIntervalMs.load());
}

void UdpSockAutoOpener::Wake() {
  { std::lock_guard<std::mutex> lock(m_mutex); }
  m_cond.notify_all();
}

UdpSockAutoOpener::UdpSockAutoOpener() {
  m_list.reserve(500);
  m_thread = std::thread([this] { ThreadBody(); });
}

UdpSockAutoOpener::~UdpSockAutoOpener() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_cond.notify_all();
  if (m_thread.joinable()) m_thread.join();
  std::lock_guard<std::mutex> lock(m_mutex);
  m_list.clear();
}

void UdpSockAutoOpener::TakeCareOfOpeningFor(std::shared_ptr<UdpSockAuto> sock) {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const auto& entry : m_list)
    if (!entry.owner_before(sock) && !sock.owner_before(entry)) return;  // already listed
  m_list.push_back(sock);
}

void UdpSockAutoOpener::ThreadBody() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    std::size_t n = m_list.size();
    for (std::size_t j = 0; j < n;) {
      std::shared_ptr<UdpSockAuto> sock = m_list[j].lock();
      if (!sock || sock->TryOpen()) {
        --n;
        m_list[j] = m_list[n];
        continue;
      }
      ++j;
    }
    m_list.resize(n);
    // A wake-up without a stop (the interval changed) starts the next pass at once.
    if (!m_stop) m_cond.wait_for(lock, GetPassInterval());
    if (m_stop) return;
  }
}

}  // namespace Network
