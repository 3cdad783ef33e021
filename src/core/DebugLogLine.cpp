#include "core/DebugLogLine.h"

#include <cstring>
#include <ctime>

#include "base/MyThread.h"
#include "base/TimeZone.h"

namespace DebugLogLine {

namespace {

void PutDigits(char* out, unsigned value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

}  // namespace

std::size_t PrefixWriter::Write(char* out, DateTime::Time time, std::uint32_t threadId, bool withTime,
                                bool withThreadId, bool upperCaseHex) {
  char* p = out;
  if (withTime) {
    const std::int64_t ns = time.Utc();
    std::int64_t second = ns / 1000000000;
    std::int64_t rest = ns % 1000000000;
    if (rest < 0) {
      --second;
      rest += 1000000000;
    }
    if (second != m_second) {
      // The zone offset only changes on whole seconds, so the breakdown of a second holds for
      // all of its records, daylight saving included.
      std::tm fields{};
      if (DateTime::LocalTime(&fields, second) == nullptr) fields = std::tm{};
      char* s = m_secondText;
      PutDigits(s, static_cast<unsigned>(fields.tm_year + 1900) % 10000, 4);
      s[4] = '/';
      PutDigits(s + 5, static_cast<unsigned>(fields.tm_mon + 1), 2);
      s[7] = '/';
      PutDigits(s + 8, static_cast<unsigned>(fields.tm_mday), 2);
      s[10] = ' ';
      PutDigits(s + 11, static_cast<unsigned>(fields.tm_hour), 2);
      s[13] = ':';
      PutDigits(s + 14, static_cast<unsigned>(fields.tm_min), 2);
      s[16] = ':';
      PutDigits(s + 17, static_cast<unsigned>(fields.tm_sec), 2);
      m_second = second;
    }
    std::memcpy(p, m_secondText, sizeof(m_secondText));
    p += sizeof(m_secondText);
    *p++ = '.';
    PutDigits(p, static_cast<unsigned>(rest / 1000000), 3);
    p += 3;
    std::memcpy(p, " @ ", 3);
    p += 3;
  }
  if (withThreadId) {
    const char* digits = upperCaseHex ? "0123456789ABCDEF" : "0123456789abcdef";
    for (int i = 7; i >= 0; --i) {
      p[i] = digits[threadId & 0xF];
      threadId >>= 4;
    }
    p += 8;
    std::memcpy(p, " @ ", 3);
    p += 3;
  }
  return static_cast<std::size_t>(p - out);
}

std::uint32_t CurrentThreadId() {
  thread_local const std::uint32_t id = os::MyThread::GetCurId();
  return id;
}

}  // namespace DebugLogLine

std::wstring DbgLogFormatRecord(const IDebugLog::LogItem& record, bool withTime, bool withThreadId) {
  DebugLogLine::PrefixWriter writer;
  char prefix[DebugLogLine::kPrefixWidth];
  const std::size_t n =
      writer.Write(prefix, record.time, static_cast<std::uint32_t>(record.threadId), withTime, withThreadId, false);
  std::wstring line;
  line.reserve(n + record.text.size() + 2);
  line.append(prefix, prefix + n);
  line += record.text;
  line += L"\r\n";
  return line;
}
