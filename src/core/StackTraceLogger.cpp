#include "core/StackTraceLogger.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "base/intconv.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/Signals.h"

namespace {

constexpr int kMaxFrames = 128;
constexpr int kTraceSignals[] = {SIGILL, SIGTRAP, SIGBUS, SIGSEGV, SIGFPE, SIGABRT};
constexpr int kIgnoreSignals[] = {SIGQUIT, SIGHUP, SIGPIPE, SIGWINCH, SIGURG, SIGALRM};
// Left to end the process until the program registers its stop handler (StopRequestHandler).
constexpr int kStopSignals[] = {SIGINT, SIGTERM};

void SetAction(int signal, void (*fn)(int)) {
  struct sigaction action {};
  action.sa_handler = fn;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// Sets every traced signal to be ignored, so that a fault while reporting does not come back.
void unsubscribe() {
  for (const int signal : kTraceSignals) SetAction(signal, SIG_IGN);
}

// A line built in a fixed buffer: the fatal-signal handler allocates nothing for it.
class FixedText {
 public:
  FixedText& Add(const char* text) {
    while (*text != 0 && m_size + 1 < sizeof m_buffer) m_buffer[m_size++] = *text++;
    m_buffer[m_size] = 0;
    return *this;
  }
  FixedText& Add(long value) {
    char digits[24];
    return Add(cmn::int2ch(value, digits));
  }
  FixedText& AddUnsigned(unsigned long value) {
    char digits[24];
    return Add(cmn::uint2ch(value, digits));
  }
  // Lower-case, without leading zeros.
  FixedText& AddHex(unsigned long value) {
    char digits[20];
    char* p = digits + sizeof digits - 1;
    *p = 0;
    do {
      *--p = "0123456789abcdef"[value & 15];
      value >>= 4;
    } while (value != 0);
    return Add(p);
  }
  const char* Data() const { return m_buffer; }
  unsigned long Size() const { return m_size; }

 private:
  char m_buffer[512] = {};
  std::size_t m_size = 0;
};

void WriteToStderr(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(STDERR_FILENO, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void on_exit_action(int signal, siginfo_t* info, void*) {
  FixedText line;
  line.Add("Have been received terminating SIGNAL:").Add(os::GetSignalName(signal));
  line.Add(", PID:").Add(static_cast<long>(info != nullptr ? info->si_pid : 0));
  line.Add(", SELF PID:").Add(static_cast<long>(getpid()));
  line.Add(", UID:").AddUnsigned(info != nullptr ? info->si_uid : 0u);
  line.Add(", ERROR:").Add(static_cast<long>(info != nullptr ? info->si_errno : 0));
  line.Add(", CODE:").Add(static_cast<long>(info != nullptr ? info->si_code : 0));
  line.Add(", on thread:").AddHex(static_cast<unsigned long>(gettid()));

  // No accessor and no lock: the fault may have come while the environment's mutex was held.
  // The pointers taken here are never given back; the process ends below.
  IEnvironment* environment = Environment::Existing();
  const std::shared_ptr<IDebugLog> log = environment != nullptr ? environment->DebugLog() : nullptr;
  if (log) log->LogRecordDirect(line.Data(), line.Size());
  // Standard error hears it too: a crash of a program started from a terminal or a test runner
  // is told where it is watched, not only in a log file that may be gone with its folder.
  line.Add("\n");
  WriteToStderr(line.Data(), line.Size());
  if (signal == SIGTERM || signal == SIGINT) {
    if (log) log->LogRecordDirect(" SIGTERM || SIGINT - program interruption is not an error ");
  } else if (signal != 0) {
    if (environment != nullptr)
      if (const auto logger = environment->StackTraceLogger()) logger->Backtrace();
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    if (count > 1) backtrace_symbols_fd(frames + 1, count - 1, STDERR_FILENO);
  }
  unsubscribe();
  std::abort();
}

}  // namespace

std::string ProcessDumper_LINUX::Backtrace() {
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  std::string text;
  if (count < 2) return text;
  for (int i = 1; i < count; ++i) {
    char line[1024];
    int n = 0;
    Dl_info found{};
    if (dladdr(frames[i], &found) != 0) {
      const char* name = found.dli_sname;
      const char* start = static_cast<const char*>(found.dli_saddr);
      char* demangled = nullptr;
      if (name != nullptr) {
        int status = 0;
        demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
        if (demangled != nullptr) name = demangled;
      } else {
        // A module without a symbol for the address: its file and the offset into it, which
        // is what an address-to-line tool wants.
        name = found.dli_fname != nullptr ? found.dli_fname : "";
        start = static_cast<const char*>(found.dli_fbase);
      }
      const std::ptrdiff_t offset = static_cast<const char*>(frames[i]) - start;
      n = std::snprintf(line, sizeof line, "%-3d %*p %s + %zd\n", i, 18, frames[i], name, offset);
      std::free(demangled);
    } else {
      n = std::snprintf(line, sizeof line, "%-3d %*p \n", i, 18, frames[i]);
    }
    // A cut line still ends its frame.
    if (n >= static_cast<int>(sizeof line)) line[sizeof line - 2] = '\n';
    text += line;
  }
  if (count == kMaxFrames) text += "[truncated]\n";
  return text;
}

std::shared_ptr<IStackTraceLogger> IStackTraceLogger::Create() {
  return std::shared_ptr<IStackTraceLogger>(new (std::nothrow) StackTraceLogger());
}

void StackTraceLogger::Backtrace() {
  IEnvironment* environment = Environment::Existing();
  const std::shared_ptr<IDebugLog> log = environment != nullptr ? environment->DebugLog() : nullptr;
  if (log) log->LogBacktraceDirect();
}

void StackTraceLogger::Init() {
  // The first backtrace loads the unwinder; do that now rather than inside a crash.
  void* frame[1];
  backtrace(frame, 1);

  struct sigaction action {};
  action.sa_sigaction = &on_exit_action;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (const int signal : kTraceSignals) sigaction(signal, &action, nullptr);
  for (const int signal : kIgnoreSignals) SetAction(signal, SIG_IGN);
  for (const int signal : kStopSignals) SetAction(signal, SIG_DFL);
}
