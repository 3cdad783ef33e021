// Events, handlers, calls into the queue thread, active errors and the second tick of the core.
#include <condition_variable>
#include <exception>

#include "base/hrt.h"
#include "brain/BaseBrain.h"
#include "core/AssertRecord.h"
#include "core/IEventQueue.h"
#include "core/SimpleTimer.h"
#include "core/stats/DurStatistic.h"

namespace Core {

namespace {

// What a synchronous call and the function it posted share, so that a function the queue runs
// late, or drops, finds it intact. Guarded by the room's mutex.
struct SyncCall {
  enum Stage { Posted, Running, Done, GaveUp, Dropped };

  explicit SyncCall(std::shared_ptr<SyncCallWaitRoom> r) : room(std::move(r)) {}

  std::shared_ptr<SyncCallWaitRoom> room;
  Stage stage = Posted;
  std::exception_ptr error;
};

// Owned by the posted event only: an event destroyed unrun (the queue stopped or went away)
// wakes the caller at once instead of at its deadline.
struct DropGuard {
  explicit DropGuard(std::shared_ptr<SyncCall> c) : call(std::move(c)) {}
  DropGuard(const DropGuard&) = delete;
  DropGuard& operator=(const DropGuard&) = delete;
  ~DropGuard() {
    std::lock_guard lock(call->room->mutex);
    if (call->stage != SyncCall::Posted) return;
    call->stage = SyncCall::Dropped;
    call->room->cond.notify_all();
  }

  std::shared_ptr<SyncCall> call;
};

// Keeps the walk count of a handler list right when a handler throws through the dispatch.
struct WalkScope {
  explicit WalkScope(unsigned& w) : walking(w) { ++walking; }
  ~WalkScope() { --walking; }
  unsigned& walking;
};

}  // namespace

void BaseBrain::OnEvent(const std::shared_ptr<Sync::Event>& ev) {
  m_eventStatistic->Begin(static_cast<long>(hrt::GetClock()));
  FireSyncEvent(ev);
  m_releasedHandlers.clear();
  m_eventStatistic->End(static_cast<long>(hrt::GetClock()));
}

void BaseBrain::FireAsyncEvent(const std::shared_ptr<Sync::Event>& ev) { m_queue->OnEvent(ev); }

void BaseBrain::FireAsyncEvent(unsigned id) { FireAsyncEvent(std::make_shared<Sync::Event>(id)); }

void BaseBrain::FireSyncEvent(unsigned id) { FireSyncEvent(std::make_shared<Sync::Event>(id)); }

void BaseBrain::FireSyncEvent(const std::shared_ptr<Sync::Event>& ev) {
  if (!IsBrainQueueThread()) {
    DoVoidFuncSync([this, ev] { FireSyncEvent(ev); });
    return;
  }
  Dispatch(*ev);
}

void BaseBrain::Dispatch(const Sync::Event& ev) {
  const auto found = m_handlers.find(ev.GetId());
  if (found == m_handlers.end()) return;
  HandlerList& list = found->second;
  WalkScope scope(list.walking);
  // The list as it stands when each entry is reached: handlers added meanwhile are called too.
  for (auto it = list.entries.begin(); it != list.entries.end();) {
    if (it->number == 0) {
      // Only the outermost walk unlinks, so that no walk loses the entry it stands on.
      it = list.walking == 1 ? list.entries.erase(it) : std::next(it);
      continue;
    }
    Sync::EventHandler& handler = *it->handler;
    handler(ev);
    ++it;
  }
}

Sync::EventHandlerId BaseBrain::AddEventHandler(unsigned id, Sync::EventHandler&& handler) {
  Sync::EventHandlerId result;
  DoVoidFuncSync([&] { result = AddHandlerHere(id, std::move(handler)); });
  return result;
}

Sync::EventHandlerId BaseBrain::AddHandlerHere(unsigned id, Sync::EventHandler&& handler) {
  const std::uint64_t number = ++m_lastHandlerNumber;
  m_handlers[id].entries.push_back(EventHolder{number, std::make_unique<Sync::EventHandler>(std::move(handler))});
  return Sync::EventHandlerId{id, number};
}

bool BaseBrain::RemoveEventHandler(const Sync::EventHandlerId& handlerId) {
  bool removed = false;
  DoVoidFuncSync([&] { removed = RemoveHandlerHere(handlerId); });
  return removed;
}

bool BaseBrain::RemoveHandlerHere(const Sync::EventHandlerId& handlerId) {
  if (handlerId.number == 0) return false;
  const auto found = m_handlers.find(handlerId.eventId);
  if (found == m_handlers.end()) return false;
  for (EventHolder& entry : found->second.entries) {
    if (entry.number != handlerId.number) continue;
    entry.number = 0;
    // Destroyed after the event in hand: the handler may be the one running now.
    m_releasedHandlers.push_back(std::move(entry.handler));
    return true;
  }
  return false;
}

void BaseBrain::DoVoidFuncAsync(const std::function<void()>& fn) {
  FireAsyncEvent(Sync::MakeEvent<Sync::DoVoidFuncEvent>(fn));
}

void BaseBrain::DoVoidFuncSync(const std::function<void()>& fn) {
  CallSync(fn);  // a timeout logs itself here
}

ErrInfo BaseBrain::RunSync(const std::function<void()>& fn) { return CallSync(fn); }

ErrInfo BaseBrain::CallSync(const std::function<void()>& fn) {
  ErrInfo err("DoVoidFuncSync", __FILE__, __LINE__);
  if (!RunOnQueueThread(fn, std::make_shared<SyncCallWaitRoom>())) err.StrError("Reply timeout");
  return err;
}

bool BaseBrain::RunOnQueueThread(const std::function<void()>& fn, const std::shared_ptr<SyncCallWaitRoom>& room) {
  {
    std::lock_guard lock(room->mutex);
    if (room->closed) return false;
  }
  if (IsBrainQueueThread()) {
    fn();
    return true;
  }
  auto call = std::make_shared<SyncCall>(room);
  const auto deadline = std::chrono::steady_clock::now() + m_replyTimeout;
  {
    auto guard = std::make_shared<DropGuard>(call);
    // `fn` is only used while the caller waits: it runs only from Posted, and the caller leaves
    // Posted behind (GaveUp) before it stops waiting.
    FireAsyncEvent(Sync::MakeEvent<Sync::DoVoidFuncEvent>([guard, &fn] {
      SyncCall& c = *guard->call;
      {
        std::lock_guard lock(c.room->mutex);
        if (c.stage != SyncCall::Posted) return;
        c.stage = SyncCall::Running;
      }
      std::exception_ptr caught;
      try {
        fn();
      } catch (...) {
        caught = std::current_exception();
      }
      std::lock_guard lock(c.room->mutex);
      c.error = caught;
      c.stage = SyncCall::Done;
      c.room->cond.notify_all();
    }));
  }
  std::unique_lock lock(room->mutex);
  const auto settled = [&] { return call->stage == SyncCall::Done || call->stage == SyncCall::Dropped; };
  const auto giveUp = [&] { return call->stage == SyncCall::Posted && room->closed; };
  // Running at the deadline: it may use the caller's variables, so it is waited for.
  if (!room->cond.wait_until(lock, deadline, [&] { return settled() || giveUp(); }))
    room->cond.wait(lock, [&] { return call->stage != SyncCall::Running; });
  if (call->stage == SyncCall::Posted) {
    call->stage = SyncCall::GaveUp;  // the queue thread will drop it
    return false;
  }
  if (call->stage == SyncCall::Dropped) {
    const bool closed = room->closed;
    lock.unlock();
    // The queue stopped before it came to the call: run it here when no queue thread is left.
    if (closed || !IsBrainQueueThread()) return false;
    fn();
    return true;
  }
  if (call->error) std::rethrow_exception(call->error);
  return true;
}

bool BaseBrain::IsBrainQueueThread() const {
  const std::thread::id queueThread = m_queue->GetQueueThreadId();
  return queueThread == std::thread::id() || queueThread == std::this_thread::get_id();
}

void BaseBrain::AssertBrainQueueThread() const {
  if (IsBrainQueueThread()) return;
  LogAssertRecord("brain_queue_thread_id == std::thread::id() || brain_queue_thread_id == std::this_thread::get_id()",
                  "AssertBrainQueueThread", __FILE__, __LINE__);
}

bool BaseBrain::SetError(unsigned code, const std::wstring& text) {
  {
    std::lock_guard lock(m_errorMutex);
    if (!m_errors.emplace(code, text).second) return false;
  }
  FireAsyncEvent(Sync::MakeEvent<Sync::ErrorDetectedEvent>(code, text));
  return true;
}

bool BaseBrain::RemoveError(unsigned code) {
  {
    std::lock_guard lock(m_errorMutex);
    if (m_errors.erase(code) == 0) return false;
  }
  FireAsyncEvent(Sync::MakeEvent<Sync::ErrorFixedEvent>(code));
  return true;
}

void BaseBrain::NotifyAboutError(unsigned code, const std::wstring& text) {
  FireAsyncEvent(Sync::MakeEvent<Sync::ErrorNotifyEvent>(code, text));
}

std::map<std::uint32_t, std::wstring> BaseBrain::GetErrorList() const {
  std::lock_guard lock(m_errorMutex);
  return m_errors;
}

void BaseBrain::OnNewSecondTimer() {
  std::lock_guard lock(m_tickMutex);
  const std::int64_t ns = m_wallClock ? m_wallClock() : metrics::NowNs();
  const std::uint64_t ms = ns > 0 ? static_cast<std::uint64_t>(ns / 1000000) : 0;
  const std::uint64_t s = ms / 1000;
  const std::uint64_t second = s % 60;
  const std::uint64_t minute = (s / 60) % 60;
  const std::uint64_t hour = (ms / 3600000) % 24;
  m_secondTimer->StartTimer(static_cast<unsigned>(std::max<std::uint64_t>((s + 1) * 1000 - ms, 10)));
  if (!m_firstTickTaken) {
    m_firstTickTaken = true;
    m_lastSecond = second;
    m_lastMinute = minute;
    m_lastHour = hour;
    return;
  }
  const bool post = !m_brainInfo.noTimeEvents;
  const auto m32 = static_cast<std::uint32_t>(minute);
  if (second != m_lastSecond) {
    m_lastSecond = second;
    if (post) FireAsyncEvent(Sync::MakeEvent<Sync::NewSecondEvent>(m32, static_cast<std::uint32_t>(second)));
  }
  if (minute != m_lastMinute) {
    m_lastMinute = minute;
    if (post) FireAsyncEvent(Sync::MakeEvent<Sync::NewMinuteEvent>(m32));
  }
  if (hour != m_lastHour) {
    m_lastHour = hour;
    if (post) FireAsyncEvent(Sync::MakeEvent<Sync::NewHourEvent>(static_cast<std::uint32_t>(hour)));
  }
}

}  // namespace Core
