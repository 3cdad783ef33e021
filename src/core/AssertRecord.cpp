/*
 * Formats a failed condition into one line for the process debug log, and builds no text when
 * there is no log to take it.
 */
#include "core/AssertRecord.h"

#include <string>

#include "core/Environment.h"
#include "core/IDebugLog.h"

void LogAssertRecord(const char* condition, const char* method, const char* file, int line) {
  const std::shared_ptr<IDebugLog> log = Environment()->DebugLog();
  if (!log) return;
  std::string text = "ASSERT(";
  text.append(condition).append(") Method=").append(method).append(" File='").append(file);
  text.append("' Line=").append(std::to_string(line));
  log->LogRecord(std::string_view(text), 0);
}
