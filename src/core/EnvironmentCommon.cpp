#include "core/EnvironmentCommon.h"

#include "base/fspath.h"
#include "core/IDebugLog.h"
#include "core/ProgramLog.h"
#include "core/Signals.h"
#include "core/StackTraceLogger.h"
#include "core/UsageCounterManager.h"

// Defined (true) only by programs whose own signal handlers must stay: libFuzzer's save each
// finding's input, and a crash handler of ours would end the program without it.
extern "C" __attribute__((weak)) const bool ic_keep_own_crash_handling;

namespace {
bool InstallsCrashHandler() { return &ic_keep_own_crash_handling == nullptr || !ic_keep_own_crash_handling; }
}  // namespace

IEnvironment* IEnvironment::Create(const wchar_t* workingPath) { return new EnvironmentCommon(workingPath); }

EnvironmentCommon::EnvironmentCommon(const wchar_t* workingPath) {
  if (workingPath != nullptr) {
    m_workingPath = workingPath;
    // On a first run the settings folder may not exist yet; the log writes its settings there.
    if (!m_workingPath.empty() && !fs::IsFileSystemPathIsDirectory(m_workingPath))
      fs::CreateFoldersForPath(m_workingPath);
  } else {
    m_workingPath = fs::GetFileParentPathW(fs::GetRunningModuleNameW(true, false));
  }
  try {
    m_debugLog = IDebugLog::Create(nullptr, workingPath);
    // The manager's thread reaches the log through this pointer, never through the accessor:
    // the environment's mutex is held while it is made, and it may be gone while it is freed.
    std::weak_ptr<IDebugLog> log = m_debugLog;
    m_usageCounterManager = cmn::CreateUsageCounterManager({[log] { return log.lock(); }, {}});
    os::impl::signals_cpp_startup();
    m_signalsStarted = true;
    if (InstallsCrashHandler()) {
      m_stackTraceLogger = IStackTraceLogger::Create();
      if (m_stackTraceLogger) m_stackTraceLogger->Init();
    }
  } catch (...) {
    Release();
    throw;
  }
  if (m_debugLog) {
    m_errTarget = std::make_shared<Core::DebugLogErrTarget>(m_debugLog);
    cmn::SetErrLogTarget(m_errTarget);
    Core::SetProgramLog(m_debugLog);
  }
}

EnvironmentCommon::~EnvironmentCommon() { Release(); }

void EnvironmentCommon::Release() {
  // Take away only what this environment installed.
  if (m_errTarget && cmn::GetErrLogTarget() == m_errTarget) cmn::SetErrLogTarget(nullptr);
  m_errTarget.reset();
  if (m_debugLog && Core::GetProgramLog() == m_debugLog) Core::SetProgramLog(nullptr);
  m_stackTraceLogger.reset();
  if (m_signalsStarted) os::impl::signals_cpp_cleanup();
  m_signalsStarted = false;
  m_usageCounterManager.reset();
  m_debugLog.reset();
  m_workingPath.clear();
}
