// The crash backtrace logger: on a fatal signal it writes a report line and the failing thread's
// backtrace straight into the open debug log file, then ends the process with abort.
#pragma once

#include <memory>
#include <string>

// Builds the backtrace text of the calling thread.
class IProcessDumper {
 public:
  virtual std::string Backtrace() = 0;
  virtual ~IProcessDumper() = default;
};

// One line a frame, "<n> <address> <symbol> + <offset>", from the caller's caller on; at most
// 127 frames, then "[truncated]".
class ProcessDumper_LINUX : public IProcessDumper {
 public:
  std::string Backtrace() override;
};

class IStackTraceLogger {
 public:
  virtual ~IStackTraceLogger() = default;
  // Writes the calling thread's backtrace into the environment's log file at once, allocating
  // nothing and taking no lock (IDebugLog::LogBacktraceDirect): the fatal-signal handler calls it.
  virtual void Backtrace() = 0;
  // Installs the fatal-signal handler and sets the disturbing signals to be ignored; SIGTERM and
  // SIGINT get their default action until the program registers a stop handler.
  virtual void Init() = 0;

  // Null when memory runs out.
  static std::shared_ptr<IStackTraceLogger> Create();
};

class StackTraceLogger : public IStackTraceLogger {
 public:
  void Backtrace() override;
  void Init() override;
};
