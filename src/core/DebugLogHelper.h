// A component's handle on a debug log with a fixed id and sub-id: records read
// "ID=<id> SUB_ID=<sub-id> MSG=<message>".
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/IDebugLog.h"

class DebugLogHelper {
 public:
  // A null sub-id is empty; `id` must not be null.
  DebugLogHelper(std::shared_ptr<IDebugLog> log, const wchar_t* id, const wchar_t* subId)
      : m_log(std::move(log)), m_id(id), m_subId(subId != nullptr ? subId : L"") {}

  void LogRecord(const wchar_t* message) { LogSubId(m_subId.c_str(), message); }
  void LogRecord(const std::wstring& message) { LogSubId(m_subId.c_str(), message.c_str()); }
  void LogSubId(const wchar_t* subId, const wchar_t* message) {
    if (m_log) m_log->LogRecord(m_id.c_str(), subId, message);
  }
  void LogSubId(const wchar_t* subId, const std::wstring& message) { LogSubId(subId, message.c_str()); }

  std::shared_ptr<IDebugLog> GetLog() const { return m_log; }
  // Later logging calls do nothing.
  void Release() { m_log.reset(); }

 private:
  std::shared_ptr<IDebugLog> m_log;
  std::wstring m_id;
  std::wstring m_subId;
};
