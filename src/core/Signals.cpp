#include "core/Signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <string>

#include "base/intconv.h"
#include "base/utfconv.h"
#include "core/IDebugLog.h"

namespace os {

std::atomic<SignalHandlerCollection*> sighancol{nullptr};

const int all_signal_names[31] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                  17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
const int all_blockable_signal_list[23] = {SIGHUP,  SIGINT,    SIGQUIT,   SIGTERM, SIGABRT,  SIGUSR1, SIGUSR2, SIGPIPE,
                                           SIGALRM, SIGSTKFLT, SIGCHLD,   SIGCONT, SIGTSTP,  SIGTTIN, SIGTTOU, SIGURG,
                                           SIGXCPU, SIGXFSZ,   SIGVTALRM, SIGPROF, SIGWINCH, SIGIO,   SIGPWR};
const int all_quit_signal_list[3] = {SIGINT, SIGQUIT, SIGTERM};

namespace {

constexpr const char* kSignalNames[32] = {
    nullptr,     "SIGHUP",  "SIGINT",    "SIGQUIT", "SIGILL",   "SIGTRAP", "SIGABRT", "SIGBUS",
    "SIGFPE",    "SIGKILL", "SIGUSR1",   "SIGSEGV", "SIGUSR2",  "SIGPIPE", "SIGALRM", "SIGTERM",
    "SIGSTKFLT", "SIGCHLD", "SIGCONT",   "SIGSTOP", "SIGTSTP",  "SIGTTIN", "SIGTTOU", "SIGURG",
    "SIGXCPU",   "SIGXFSZ", "SIGVTALRM", "SIGPROF", "SIGWINCH", "SIGIO",   "SIGPWR",  "SIGSYS"};

// " <number>(<name>)" after a message.
std::string WithSignal(const char* message, int signal) {
  char buffer[64];
  return std::string(message) + " " + GetSignalName(signal, buffer);
}

void LogWithBacktrace(const std::wstring& text) {
  if (const auto log = Environment()->DebugLog()) log->LogBacktrace(text);
}

// The error's text goes to the log with a backtrace; the error itself then stays silent.
void LogSystemError(int code, const char* text) {
  ErrInfo err = ERR_INFO();
  err.ApiError(static_cast<unsigned>(code), text);
  LogWithBacktrace(err.GetErrorText());
  err.Silent();
}

SignalHandlerCollection* Collection() { return sighancol.load(std::memory_order_acquire); }

}  // namespace

const char* GetSignalName(int signal) {
  if (signal == kNoSignal) return "SIGUNUSED";
  if (signal >= 1 && signal <= 31) return kSignalNames[signal];
  return "*UNKNOWN*";
}

const char* GetSignalName(int signal, char* buffer) {
  cmn::int2ch(signal, buffer);
  char* end = buffer + std::strlen(buffer);
  *end++ = '(';
  const char* name = GetSignalName(signal);
  const std::size_t n = std::strlen(name);
  std::memcpy(end, name, n);
  end += n;
  *end++ = ')';
  *end = 0;
  return buffer;
}

// ---- the collection ----

SignalHandler* SignalHandlerCollection::Register(SignalHandler* handler, int signal) {
  if (signal == kNoSignal) return nullptr;
  const auto it = m_handlers.find(signal);
  if (it != m_handlers.end()) {
    SignalHandler* previous = it->second;
    if (handler != nullptr) {
      it->second = handler;
    } else {
      m_handlers.erase(it);
      set_signal_handler(signal, nullptr);
    }
    return previous;
  }
  if (handler == nullptr) return nullptr;
  m_handlers.emplace(signal, handler);
  set_signal_handler(signal, &SignalHandlerCollection::common_signal_handler_entry);
  return nullptr;
}

void SignalHandlerCollection::Unregister(SignalHandler* handler, int signal) {
  const auto it = m_handlers.find(signal);
  if (it == m_handlers.end() || it->second != handler) {
    LogWithBacktrace(text::UTF8_UTF16(
        WithSignal("SignalHandlerCollection::Unregister(): signal handler not found for remove; signal =", signal)));
    return;
  }
  m_handlers.erase(it);
  set_signal_handler(signal, nullptr);
}

void SignalHandlerCollection::Unregister(SignalHandler* handler) {
  for (auto it = m_handlers.begin(); it != m_handlers.end();) {
    if (it->second != handler) {
      ++it;
      continue;
    }
    set_signal_handler(it->first, nullptr);
    it = m_handlers.erase(it);
  }
}

void SignalHandlerCollection::set_signal_handler(int signal, void (*fn)(int)) {
  ErrInfo err = _set_signal_handler_(signal, fn);
  if (!err.IsOk()) LogWithBacktrace(err.GetErrorText());
  err.Silent();
}

ErrInfo SignalHandlerCollection::_set_signal_handler_(int signal, void (*fn)(int)) {
  ErrInfo err = ERR_INFO();
  struct sigaction action {};
  action.sa_handler = fn != nullptr ? fn : SIG_DFL;
  action.sa_flags = 0;
  sigfillset(&action.sa_mask);
  if (sigaction(signal, &action, nullptr) != 0) {
    err.ApiError(
        static_cast<unsigned>(errno),
        WithSignal("SignalHandlerCollection::set_signal_handler(): sigaction() error - handler not set; signal =",
                   signal));
  }
  return err;
}

void SignalHandlerCollection::common_signal_handler_entry(int signal) {
  // The handler may make system calls; the interrupted code must find errno as it left it.
  const int savedErrno = errno;
  if (SignalHandlerCollection* collection = Collection()) collection->lookup_and_call_handler(signal);
  errno = savedErrno;
}

bool SignalHandlerCollection::lookup_and_call_handler(int signal) {
  const auto it = m_handlers.find(signal);
  if (it == m_handlers.end() || it->second == nullptr) return false;
  it->second->HandleSignal(signal);
  return true;
}

// ---- handlers ----

SignalHandler* SignalHandler::Register(int signal) {
  SignalHandlerCollection* collection = Collection();
  if (collection == nullptr || signal == kNoSignal) return nullptr;
  return collection->Register(this, signal);
}

void SignalHandler::Register(const int* signals, unsigned count) {
  if (Collection() == nullptr) return;
  for (unsigned i = 0; i < count; ++i) Register(signals[i]);
}

void SignalHandler::Unregister(int signal) {
  if (SignalHandlerCollection* collection = Collection()) collection->Unregister(this, signal);
}

void SignalHandler::Unregister() {
  if (SignalHandlerCollection* collection = Collection()) collection->Unregister(this);
}

// ---- masks ----

void BlockUnblockListOfSignals(int how, const int* signals, unsigned count) {
  sigset_t set;
  sigemptyset(&set);
  bool any = false;
  for (unsigned i = 0; i < count; ++i) {
    if (signals[i] == kNoSignal) continue;
    sigaddset(&set, signals[i]);
    any = true;
  }
  if (!any) return;
  if (const int rc = pthread_sigmask(how, &set, nullptr); rc != 0)
    LogSystemError(rc, "BlockUnblockListOfSignals(): cannot set thread signal mask");
}

void BlockSignals(const int* signals, unsigned count) { BlockUnblockListOfSignals(SIG_BLOCK, signals, count); }
void UnblockSignals(const int* signals, unsigned count) { BlockUnblockListOfSignals(SIG_UNBLOCK, signals, count); }
void BlockSignal(int signal) { BlockSignals(&signal, 1); }
void UnblockSignal(int signal) { UnblockSignals(&signal, 1); }
void BlockAllSignals() { BlockSignals(all_blockable_signal_list, std::size(all_blockable_signal_list)); }
void UnblockQuitSignals() { UnblockSignals(all_quit_signal_list, std::size(all_quit_signal_list)); }

void WriteLogSignalMask() {
  sigset_t mask;
  sigemptyset(&mask);
  if (const int rc = pthread_sigmask(SIG_BLOCK, nullptr, &mask); rc != 0) {
    LogSystemError(rc, "pthread_sigmask() returned error in WriteLogSignalMask()");
    return;
  }
  std::string line = "blocked signals: ";
  bool any = false;
  for (const int signal : all_signal_names) {
    if (sigismember(&mask, signal) != 1) continue;
    if (any) line += ", ";
    line += GetSignalName(signal);
    any = true;
  }
  line += any ? " " : "none.";
  if (const auto log = Environment()->DebugLog()) log->LogRecord(std::string_view(line), 0);
}

int SendSignalToSelf(unsigned signal) { return kill(getpid(), static_cast<int>(signal)); }

namespace impl {

void signals_cpp_startup() {
  auto* collection = new (std::nothrow) SignalHandlerCollection();
  if (collection == nullptr) std::abort();
  sighancol.store(collection, std::memory_order_release);
}

void signals_cpp_cleanup() {
  // The entry functions stay installed: a signal that comes later finds no collection and is
  // dropped.
  delete sighancol.exchange(nullptr, std::memory_order_acq_rel);
}

}  // namespace impl

}  // namespace os
