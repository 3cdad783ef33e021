// The one background thread of the process that keeps trying to open the self-reopening UDP
// sockets whose opening failed, and the holder through which it is reached.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/SyncPrimitives.h"

namespace Network {

class UdpSockAuto;

class IUdpSockAutoOpener {
 public:
  virtual ~IUdpSockAutoOpener() = default;
  // The socket is tried on every pass until it is open, closed by its owner or destroyed.
  virtual void TakeCareOfOpeningFor(std::shared_ptr<UdpSockAuto> sock) = 0;
};

class UdpSockAutoOpener : public IUdpSockAutoOpener {
 public:
  static constexpr std::chrono::milliseconds kPassInterval{5000};

  UdpSockAutoOpener();
  ~UdpSockAutoOpener() override;
  void TakeCareOfOpeningFor(std::shared_ptr<UdpSockAuto> sock) override;

  // The time from one pass over the waiting sockets to the next (kPassInterval unless set);
  // process-wide, any thread. A change wakes the opener, so the new time counts from then.
  static void SetPassInterval(std::chrono::milliseconds interval);
  static std::chrono::milliseconds GetPassInterval();

 private:
  void ThreadBody();
  void Wake();

  std::vector<std::weak_ptr<UdpSockAuto>> m_list;
  std::mutex m_mutex;
  bool m_stop = false;
  std::condition_variable m_cond;
  std::thread m_thread;
};

extern SingletonMutexAllocator obj_mutex;
extern std::atomic<IUdpSockAutoOpener*> obj_ptr;

// Each holder keeps the opener's guard mutex referenced; the opener is made on first use and
// destroyed with the last holder (a static one lives until program exit).
template <class T>
class IUdpSockAutoOpenerPtrBase {
 public:
  IUdpSockAutoOpenerPtrBase() { obj_mutex.EnsureAllocatedMutex(false); }
  IUdpSockAutoOpenerPtrBase(const IUdpSockAutoOpenerPtrBase&) { obj_mutex.EnsureAllocatedMutex(false); }
  IUdpSockAutoOpenerPtrBase& operator=(const IUdpSockAutoOpenerPtrBase&) { return *this; }
  ~IUdpSockAutoOpenerPtrBase() { Finalize(); }

  T* operator->() const {
    if (T* opener = obj_ptr.load(std::memory_order_acquire)) return opener;
    std::lock_guard<std::mutex> lock(*obj_mutex.Mutex());
    T* opener = obj_ptr.load(std::memory_order_acquire);
    if (opener == nullptr) {
      opener = new UdpSockAutoOpener();
      obj_ptr.store(opener, std::memory_order_release);
    }
    return opener;
  }

 private:
  void Finalize() {
    if (!obj_mutex.ReleaseMutex()) return;
    delete obj_ptr.exchange(nullptr);
  }
};

using UdpSockAutoOpenerPtr = IUdpSockAutoOpenerPtrBase<IUdpSockAutoOpener>;

}  // namespace Network
