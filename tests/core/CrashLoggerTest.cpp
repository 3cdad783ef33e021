// The crash backtrace logger: a child that crashes leaves the report line and its backtrace in
// the environment's log and on standard error, and ends with SIGABRT; the backtrace text itself,
// shallow and deep.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationProbe.h"
#include "ChildProcess.h"
#include "EnvTestSupport.h"
#include "core/StackTraceLogger.h"

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Frame lines: "<n padded to 3> <address in 18> <name> + <offset>", or without a name.
const std::regex kFrame(R"(^\d+ +(0x[0-9a-f]+|\(nil\))( .* \+ -?\d+| )$)");
// Frame lines of the crash report, as the C library writes them: "<module>(<symbol>+<offset>)
// [<address>]", the symbol part possibly empty.
const std::regex kCrashFrame(R"(^.*\[0x[0-9a-f]+\]$)");

__attribute__((noinline)) std::string TraceAtDepth(int depth) {
  if (depth == 0) return ProcessDumper_LINUX().Backtrace();
  std::string text = TraceAtDepth(depth - 1);
  asm volatile("" ::: "memory");  // keeps the call from becoming a jump
  return text;
}

TEST(CrashLoggerTest, BacktraceNumbersFramesFromTheCaller) {
  const std::vector<std::string> lines = SplitLines(TraceAtDepth(3));
  ASSERT_GE(lines.size(), 4u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_TRUE(std::regex_match(lines[i], kFrame));
    EXPECT_EQ(lines[i].rfind(std::to_string(i + 1) + " ", 0), 0u);
  }
  EXPECT_NE(lines.back(), "[truncated]");
}

TEST(CrashLoggerTest, DeepStacksAreCutAt127Frames) {
  const std::vector<std::string> lines = SplitLines(TraceAtDepth(200));
  ASSERT_EQ(lines.size(), 128u);
  EXPECT_EQ(lines[126].rfind("127 ", 0), 0u);
  EXPECT_EQ(lines.back(), "[truncated]");
}

void CrashWithSegv() { raise(SIGSEGV); }
// A real fault, not one the undefined-behaviour checker stops first.
__attribute__((no_sanitize("undefined"))) void CrashOnNull() {
  volatile int* volatile pointer = nullptr;
  *pointer = 1;
}
void CrashWithAbort() { std::abort(); }
void CrashWithFpe() { raise(SIGFPE); }

TEST(CrashLoggerTest, FatalSignalsLeaveTheReportAndBacktraceInTheLog) {
  struct Case {
    const char* what;
    void (*crash)();
    const char* name;
  };
  const Case cases[] = {
      {"raise", CrashWithSegv, "SIGSEGV"},
      {"null pointer", CrashOnNull, "SIGSEGV"},
      {"abort", CrashWithAbort, "SIGABRT"},
      {"arithmetic", CrashWithFpe, "SIGFPE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::ChildProcess child([&] {
      test::InitTestEnvironment(dir.path());
      Environment()->DebugLog()->LogRecord(L"before the crash");
      test::FlushEnvironmentLog();  // the file is open now
      // Whatever the handler allocates is reported: it may run where an allocation deadlocks.
      test::ArmAllocationProbe(test::g_childFd);
      ::dup2(test::g_childFd, STDERR_FILENO);  // what standard error hears reaches the parent
      c.crash();
      test::ChildSay("survived");
    });
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.Wait()) << child.Describe();
    EXPECT_TRUE(child.KilledBy(SIGABRT)) << child.Describe();

    const std::string logText = test::ReadEnvironmentLogs(dir.path());
    const std::string report = std::string("Have been received terminating SIGNAL:") + c.name + ", PID:";
    const std::size_t at = logText.find(report);
    ASSERT_NE(at, std::string::npos) << logText;
    // The rest of the report line, with the child's own process id.
    const std::size_t end = logText.find("\r\n", at);
    const std::string line = logText.substr(at, end - at);
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(.*, SELF PID:)" + std::to_string(child.Pid()) +
                                                  R"(, UID:\d+, ERROR:-?\d+, CODE:-?\d+, on thread:[0-9a-f]+$)")))
        << line;
    // The next line carries the frames, one a line feed, and ends the file: no end line.
    const std::string trace = logText.substr(end + 2);
    ASSERT_GT(trace.size(), 37u);
    EXPECT_EQ(trace.rfind("\r\n"), trace.size() - 2);
    const std::vector<std::string> frames = SplitLines(trace.substr(37, trace.size() - 39));
    ASSERT_GE(frames.size(), 2u) << trace;
    for (const std::string& frame : frames) EXPECT_TRUE(std::regex_match(frame, kCrashFrame)) << frame;
    EXPECT_EQ(logText.find("<<< END LOG >>>"), std::string::npos);
    EXPECT_EQ(child.Output().find("survived"), std::string::npos);
    // Standard error tells the crash too, with its frames.
    const std::size_t told = child.Output().find(report);
    ASSERT_NE(told, std::string::npos) << child.Output();
    EXPECT_NE(child.Output().find("[0x", told), std::string::npos) << child.Output();
    if (test::AllocationProbeWorks()) {
      EXPECT_EQ(child.Output().find(test::kAllocationMarker), std::string::npos) << "the signal handler allocated";
    }
  }
}

}  // namespace
