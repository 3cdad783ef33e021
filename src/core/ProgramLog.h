// The program's one debug log as process-wide services see it: the log that duration probes
// write to, and the target through which unhandled error infos reach it. The process
// environment, which owns the log, installs it here.
#pragma once

#include <memory>
#include <string>

#include "base/ErrLogTarget.h"
#include "core/IDebugLog.h"

namespace Core {

// Hands error-info output to a debug log: one record without a level per unhandled error, and
// the log's own line end between the lines. Holds the log weakly, so that it never keeps a log
// alive past its owner; once the log is gone the output is dropped.
class DebugLogErrTarget : public cmn::IErrLogTarget {
 public:
  explicit DebugLogErrTarget(const std::shared_ptr<IDebugLog>& log) : m_log(log) {}
  void LogRecord(const std::wstring& text) override;
  std::wstring LineEnd() const override;

 private:
  std::weak_ptr<IDebugLog> m_log;
};

// Unhandled error infos go to `log` from now on; null sends them nowhere.
void InstallErrLogTarget(const std::shared_ptr<IDebugLog>& log);

// The program's log for helpers that are not handed one (kept weakly, as above); null removes.
void SetProgramLog(const std::shared_ptr<IDebugLog>& log);
std::shared_ptr<IDebugLog> GetProgramLog();

}  // namespace Core
