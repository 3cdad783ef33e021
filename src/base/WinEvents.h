// Windows-style event objects (manual- or auto-reset) over a POSIX condition variable, for code
// written against that model.
#pragma once

#include <cerrno>

namespace neosmart {

struct neosmart_event_t_;
using neosmart_event_t = neosmart_event_t_*;

// Wait time that never runs out.
inline constexpr unsigned long kWaitInfinite = ~0UL;
// What a wait returns when its time ran out.
inline constexpr int kWaitTimeout = ETIMEDOUT;

// Null when the system objects cannot be made.
neosmart_event_t CreateEvent(bool manualReset = false, bool initialState = false);
int DestroyEvent(neosmart_event_t event);
// 0 when the event was or became set (an auto-reset event is then cleared), kWaitTimeout when
// the time ran out, another thread-library code on failure. With ms 0 it never blocks.
int WaitForEvent(neosmart_event_t event, unsigned long ms = kWaitInfinite);
// The same for a caller that already holds the event's mutex (see LockEvent).
int UnlockedWaitForEvent(neosmart_event_t event, unsigned long ms);
int LockEvent(neosmart_event_t event);
int UnlockEvent(neosmart_event_t event);
// Sets the state; wakes one waiter (auto-reset) or all of them (manual reset).
int SetEvent(neosmart_event_t event);
int ResetEvent(neosmart_event_t event);

}  // namespace neosmart

// The Windows names; attributes and name are ignored.
void* CreateEvent(void* attributes, int manualReset, int initialState, void* name);
long SetEvent(void* h);
long ResetEvent(void* h);
long WaitForSingleObject(void* h, unsigned long ms);
long CloseHandle(void* h);
