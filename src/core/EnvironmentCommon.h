// The environment object itself: makes the process-wide services in order at its start and
// releases them in the reverse order at its end.
#pragma once

#include <memory>
#include <string>

#include "base/ErrLogTarget.h"
#include "core/Environment.h"

class EnvironmentCommon : public IEnvironment {
 public:
  // Null: the running program's folder. A missing working folder is made.
  explicit EnvironmentCommon(const wchar_t* workingPath);
  ~EnvironmentCommon() override;
  EnvironmentCommon(const EnvironmentCommon&) = delete;
  EnvironmentCommon& operator=(const EnvironmentCommon&) = delete;

  std::shared_ptr<IDebugLog> DebugLog() override { return m_debugLog; }
  std::shared_ptr<IStackTraceLogger> StackTraceLogger() override { return m_stackTraceLogger; }
  std::shared_ptr<cmn::IUsageCounterManager> UsageCounterManager() override { return m_usageCounterManager; }
  const std::wstring& GetWorkingPath() override { return m_workingPath; }

 private:
  void Release();

  std::shared_ptr<IDebugLog> m_debugLog;
  std::shared_ptr<IStackTraceLogger> m_stackTraceLogger;
  std::shared_ptr<cmn::IUsageCounterManager> m_usageCounterManager;
  std::wstring m_workingPath;
  bool m_signalsStarted = false;
  std::shared_ptr<cmn::IErrLogTarget> m_errTarget;  // what this environment installed
};
