// POSIX signals for the native code: names for log messages, the process-wide collection that
// routes registered signals to handler objects, and the calling thread's signal mask.
#pragma once

#include <atomic>
#include <map>

#include "base/ErrInfo.h"
#include "core/Environment.h"

namespace os {

// "SIGUNUSED": stands for no signal; lists may hold it and every operation skips it.
inline constexpr int kNoSignal = 256;

// The name of a signal number ("SIGSEGV"), "SIGUNUSED" for 256, else "*UNKNOWN*"; static text.
const char* GetSignalName(int signal);
// Writes "<number>(<name>)", e.g. "11(SIGSEGV)", into `buffer` (32 characters are enough).
const char* GetSignalName(int signal, char* buffer);

// Base of objects that receive signals through the collection. A living handler keeps the
// environment, and so the collection, alive; it must unregister itself before it is destroyed.
// Every operation does nothing while no collection exists.
class SignalHandler {
 public:
  SignalHandler() = default;
  SignalHandler(const SignalHandler&) = delete;
  SignalHandler& operator=(const SignalHandler&) = delete;
  virtual ~SignalHandler() = default;

  // Returns the handler the signal had before, or null.
  virtual SignalHandler* Register(int signal);
  virtual void Register(const int* signals, unsigned count);
  virtual void Unregister(int signal);
  // From every signal this handler holds.
  virtual void Unregister();
  // Runs in signal context on whichever thread got the signal: only async-signal-safe calls.
  virtual void HandleSignal(int signal) { (void)signal; }

 private:
  Environment m_environment;
};

// Signal number to handler; owns no handler. Not locked: register and unregister from one
// thread at a time, while the signals concerned cannot arrive.
class SignalHandlerCollection {
 public:
  // Null handler: takes the signal away and restores its default action. Returns the previous
  // handler, or null.
  SignalHandler* Register(SignalHandler* handler, int signal);
  void Unregister(SignalHandler* handler, int signal);
  void Unregister(SignalHandler* handler);

  // Null function: the default action. Failures go to the debug log.
  void set_signal_handler(int signal, void (*fn)(int));
  ErrInfo _set_signal_handler_(int signal, void (*fn)(int));
  // Installed for every registered signal.
  static void common_signal_handler_entry(int signal);
  bool lookup_and_call_handler(int signal);

 private:
  std::map<int, SignalHandler*> m_handlers;
};

// The collection while an environment exists, else null.
extern std::atomic<SignalHandlerCollection*> sighancol;

// The numbers 1 to 31.
extern const int all_signal_names[31];
// Every blockable signal except the fault signals.
extern const int all_blockable_signal_list[23];
// SIGINT, SIGQUIT, SIGTERM.
extern const int all_quit_signal_list[3];

// Changes the calling thread's mask (`how`: SIG_BLOCK, SIG_UNBLOCK or SIG_SETMASK); a list
// without real signals changes nothing.
void BlockUnblockListOfSignals(int how, const int* signals, unsigned count);
void BlockSignals(const int* signals, unsigned count);
void UnblockSignals(const int* signals, unsigned count);
void BlockSignal(int signal);
void UnblockSignal(int signal);
void BlockAllSignals();
void UnblockQuitSignals();
// One record listing the calling thread's blocked signals.
void WriteLogSignalMask();
int SendSignalToSelf(unsigned signal);

namespace impl {
// Called by the environment: make and free the collection.
void signals_cpp_startup();
void signals_cpp_cleanup();
}  // namespace impl

}  // namespace os
