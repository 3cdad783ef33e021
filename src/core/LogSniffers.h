// Sniffers for the debug log: a copy of every line on standard output ("--verbose"), and every
// record handed to a function.
#pragma once

#include <functional>
#include <string>

#include "core/IDebugLog.h"

// Each line (which ends in CR LF) is written as UTF-8 followed by a line feed, then flushed.
class LogToConsoleSniffer : public IDebugLogSniffer {
 public:
  LogToConsoleSniffer() = default;
  void OnLogRecord(const std::wstring& line) override;

  // True from program start; while false nothing is printed.
  static bool LogToConsole;
};

// An empty function throws std::bad_function_call at the first record.
class LogToCallbackSniffer : public IDebugLogCallbackSniffer {
 public:
  explicit LogToCallbackSniffer(const std::function<void(const IDebugLog::LogItem&)>& fn) : m_fn(fn) {}
  void OnLogRecord(const IDebugLog::LogItem& record) override { m_fn(record); }

 private:
  std::function<void(const IDebugLog::LogItem&)> m_fn;
};
