#include "net/BrainCallGate.h"

#include <chrono>
#include <exception>

namespace Network {

struct BrainCallGate::Shared {
  std::mutex mutex;
  std::condition_variable cond;
  bool closed = false;
};

struct BrainCallGate::Call {
  enum Stage { Posted, Running, Done, GaveUp, Dropped };

  Stage stage = Posted;
  std::exception_ptr error;
};

// Owned by the posted function alone: when the queue destroys it unrun, the caller is told at once.
struct BrainCallGate::DropNotice {
  DropNotice(std::shared_ptr<Shared> s, std::shared_ptr<Call> c) : shared(std::move(s)), call(std::move(c)) {}
  DropNotice(const DropNotice&) = delete;
  DropNotice& operator=(const DropNotice&) = delete;
  ~DropNotice() {
    std::lock_guard lock(shared->mutex);
    if (call->stage != Call::Posted) return;
    call->stage = Call::Dropped;
    shared->cond.notify_all();
  }

  std::shared_ptr<Shared> shared;
  std::shared_ptr<Call> call;
};

BrainCallGate::BrainCallGate(Core::BaseBrain& brain) : m_brain(brain), m_shared(std::make_shared<Shared>()) {}

void BrainCallGate::Close() {
  std::lock_guard lock(m_shared->mutex);
  m_shared->closed = true;
  m_shared->cond.notify_all();
}

void BrainCallGate::Open() {
  std::lock_guard lock(m_shared->mutex);
  m_shared->closed = false;
}

bool BrainCallGate::Run(const std::function<void()>& fn) {
  {
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->closed) return false;
  }
  if (m_brain.IsBrainQueueThread()) {
    fn();
    return true;
  }
  auto call = std::make_shared<Call>();
  {
    auto notice = std::make_shared<DropNotice>(m_shared, call);
    // `fn` is only used while the caller waits: the call runs only from Posted, and the caller
    // leaves Posted behind (GaveUp) before it stops waiting.
    m_brain.DoVoidFuncAsync([notice, &fn] {
      Shared& shared = *notice->shared;
      Call& c = *notice->call;
      {
        std::lock_guard lock(shared.mutex);
        if (c.stage != Call::Posted) return;
        c.stage = Call::Running;
      }
      std::exception_ptr error;
      try {
        fn();
      } catch (...) {
        error = std::current_exception();
      }
      std::lock_guard lock(shared.mutex);
      c.error = error;
      c.stage = Call::Done;
      shared.cond.notify_all();
    });
  }
  // As long as the brain's own calls wait, unless the gate closes first.
  const auto deadline = std::chrono::steady_clock::now() + Core::BaseBrain::kReplyTimeout;
  std::unique_lock lock(m_shared->mutex);
  const auto settled = [&] { return call->stage == Call::Done || call->stage == Call::Dropped; };
  const auto giveUp = [&] { return call->stage == Call::Posted && m_shared->closed; };
  if (!m_shared->cond.wait_until(lock, deadline, [&] { return settled() || giveUp(); }))
    m_shared->cond.wait(lock, [&] { return call->stage != Call::Running; });  // started: waited for
  if (call->stage == Call::Posted) {
    call->stage = Call::GaveUp;
    return false;
  }
  if (call->stage == Call::Dropped) {
    const bool closed = m_shared->closed;
    lock.unlock();
    // The queue stopped before it came to the call: run it here when no queue thread is left.
    if (closed || !m_brain.IsBrainQueueThread()) return false;
    fn();
    return true;
  }
  if (call->error) std::rethrow_exception(call->error);
  return true;
}

}  // namespace Network
