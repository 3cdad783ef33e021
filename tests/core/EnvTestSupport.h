// Environments for tests: a working folder whose log settings keep the log files inside it, and
// readers for what the environment's log wrote. Use them in a forked child (ChildProcess.h):
// the environment is process-wide.
#pragma once

#include <memory>
#include <string>

#include "LogTestSupport.h"
#include "base/fspath.h"
#include "core/CDebugLog.h"
#include "core/Environment.h"

namespace test {

inline std::string ProgramName() { return fs::GetRunningModuleName(false, true); }

// The settings file the environment's log reads: log files go to "<folder>/<program>.logs".
inline void WriteEnvironmentLogSettings(const std::string& folder, const std::string& logStates = "") {
  WriteFile(folder + "/" + ProgramName() + ".log_settings.json",
            "{\"LogFolderPath\":\"" + folder + "\",\"TotalBytesLimit\":0,\"MaxDaysKeepAlive\":0" +
                (logStates.empty() ? std::string() : ",\"LogStates\":" + logStates) + "}");
}

inline std::string EnvironmentLogFolder(const std::string& folder) { return folder + "/" + ProgramName() + ".logs"; }

// Makes the environment in `folder`; true when this call made it.
inline bool InitTestEnvironment(const std::string& folder, const std::string& logStates = "") {
  WriteEnvironmentLogSettings(folder, logStates);
  const std::wstring path = text::UTF8_UTF16(folder);
  return Environment::InitWithWorkingPath(path.c_str());
}

// Returns once everything logged so far is in the file (and so the file is open).
inline void FlushEnvironmentLog() {
  if (auto log = std::dynamic_pointer_cast<CDebugLog>(Environment()->DebugLog())) log->Flush();
}

// Every log file of the folder's environment, oldest first, as one text.
inline std::string ReadEnvironmentLogs(const std::string& folder) {
  std::string all;
  const std::string logs = EnvironmentLogFolder(folder);
  for (const std::string& name : FileNames(logs)) all += ReadFile(logs + "/" + name);
  return all;
}

}  // namespace test
