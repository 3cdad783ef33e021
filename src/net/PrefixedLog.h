// A component's verbose debug-log lines: a fixed prefix before each text, written only while the
// component's switch (fixed when it was made) is on.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/IDebugLog.h"

namespace Network {

class PrefixedLog {
 public:
  PrefixedLog(std::shared_ptr<IDebugLog> log, std::wstring prefix, bool enabled)
      : m_log(std::move(log)), m_prefix(std::move(prefix)), m_enabled(enabled && m_log) {}

  bool IsEnabled() const { return m_enabled; }
  // At `level`, when the switch is on.
  void operator()(int level, const std::wstring& text) const {
    if (m_enabled) Always(level, text);
  }
  // At `level`, whatever the switch says.
  void Always(int level, const std::wstring& text) const {
    if (m_log) m_log->LogRecord(m_prefix + text, level);
  }

 private:
  std::shared_ptr<IDebugLog> m_log;
  std::wstring m_prefix;
  bool m_enabled;
};

}  // namespace Network
