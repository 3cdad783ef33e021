// The layout of a debug-log line: local time "YYYY/MM/DD HH:MM:SS.mmm", the thread id as 8
// hexadecimal digits and the text, joined by " @ " and ended by CR LF.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/DateTime.h"
#include "core/IDebugLog.h"

namespace DebugLogLine {

// Width of both prefixes: 23 + 3 for the time and 8 + 3 for the thread id.
inline constexpr std::size_t kPrefixWidth = 37;

// Writes the prefixes of a line as ASCII. Remembers the local breakdown of the last whole
// second, so that a stream of records costs one zone conversion per second; one per thread.
class PrefixWriter {
 public:
  // Notes the zone offset in force now, for WriteDirect.
  PrefixWriter();
  PrefixWriter(const PrefixWriter&) = delete;
  PrefixWriter& operator=(const PrefixWriter&) = delete;

  // Returns the number of characters written to `out` (at most kPrefixWidth).
  std::size_t Write(char* out, DateTime::Time time, std::uint32_t threadId, bool withTime, bool withThreadId,
                    bool upperCaseHex);
  // The same prefix for a process about to end, from any thread and from a signal handler: no
  // allocation, no lock, no zone look-up. The local time takes the zone offset of the last
  // second that Write broke down (or the one at construction).
  std::size_t WriteDirect(char* out, DateTime::Time time, std::uint32_t threadId, bool withTime, bool withThreadId,
                          bool upperCaseHex) const;

 private:
  std::int64_t m_second = INT64_MIN;
  char m_secondText[19] = {};                 // "YYYY/MM/DD HH:MM:SS"
  std::atomic<std::int64_t> m_zoneOffset{0};  // seconds east of UTC
};

// The kernel thread id of the calling thread, read once per thread.
std::uint32_t CurrentThreadId();

}  // namespace DebugLogLine

// The line of a record, as sniffers see it; the level is not written.
std::wstring DbgLogFormatRecord(const IDebugLog::LogItem& record, bool withTime, bool withThreadId);
