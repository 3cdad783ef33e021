// The process environment: the one object that owns the working folder, the debug log, the crash
// backtrace logger and the usage-counter manager, reached by any component through a short-lived
// `Environment` accessor: `Environment()->DebugLog()`.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class IDebugLog;
class IStackTraceLogger;
namespace cmn {
class IUsageCounterManager;
}

class IEnvironment {
 public:
  virtual ~IEnvironment() = default;
  // A copy of the environment's pointer; null when the log could not be made.
  virtual std::shared_ptr<IDebugLog> DebugLog() = 0;
  virtual std::shared_ptr<IStackTraceLogger> StackTraceLogger() = 0;
  virtual std::shared_ptr<cmn::IUsageCounterManager> UsageCounterManager() = 0;
  virtual const std::wstring& GetWorkingPath() = 0;

  // Null: the running program's folder. The caller owns the result.
  static IEnvironment* Create(const wchar_t* workingPath);
};

// Each accessor holds one reference on the process-wide environment. The environment is made by
// the first use (or by InitWithWorkingPath) and destroyed once Finalize has run and the last
// accessor is gone; a later use makes a new one.
class Environment {
 public:
  Environment();
  Environment(const Environment&);
  Environment& operator=(const Environment&) { return *this; }
  ~Environment();

  // Never null: creates the environment with the program's folder when there is none.
  IEnvironment* operator->() const;
  static IEnvironment* Get();

  // Creates the environment with this working folder (null: the program's folder) and returns
  // true; false and no change when one exists already.
  static bool InitWithWorkingPath(const wchar_t* path);
  // Gives back the reference the process took with the first accessor.
  static void Finalize();

  // The environment when there is one, else null; creates nothing, takes no lock and no
  // reference, so a fatal-signal handler may call it.
  static IEnvironment* Existing();

  // Changes whenever an environment is made or destroyed, so that what a caller took from one
  // environment can be known to be that of the current one.
  static std::uint64_t Generation() { return _generation.load(std::memory_order_acquire); }

 private:
  static std::atomic<IEnvironment*> _ShPtEnvironment;
  static std::atomic<std::uint64_t> _generation;
};
