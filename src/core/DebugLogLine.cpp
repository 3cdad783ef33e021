#include "core/DebugLogLine.h"

#include <cstring>
#include <ctime>

#include "base/MyThread.h"
#include "base/TimeZone.h"
#include "base/UnpackedValue.h"

namespace DebugLogLine {

namespace {

void PutDigits(char* out, unsigned value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

// "YYYY/MM/DD HH:MM:SS" into 19 characters.
void PutSecond(char* s, unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute, unsigned second) {
  PutDigits(s, year % 10000, 4);
  s[4] = '/';
  PutDigits(s + 5, month, 2);
  s[7] = '/';
  PutDigits(s + 8, day, 2);
  s[10] = ' ';
  PutDigits(s + 11, hour, 2);
  s[13] = ':';
  PutDigits(s + 14, minute, 2);
  s[16] = ':';
  PutDigits(s + 17, second, 2);
}

// Whole seconds and the nanoseconds left, rounded down also before 1970.
std::int64_t SplitSecond(DateTime::Time time, std::int64_t& rest) {
  const std::int64_t ns = time.Utc();
  std::int64_t second = ns / 1000000000;
  rest = ns % 1000000000;
  if (rest < 0) {
    --second;
    rest += 1000000000;
  }
  return second;
}

// The milliseconds and the thread id after the second.
std::size_t PutRest(char* out, char* p, std::int64_t rest, std::uint32_t threadId, bool withTime, bool withThreadId,
                    bool upperCaseHex) {
  if (withTime) {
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

}  // namespace

PrefixWriter::PrefixWriter() {
  std::tm fields{};
  if (DateTime::LocalTime(&fields, std::time(nullptr)) != nullptr) m_zoneOffset.store(fields.tm_gmtoff);
}

std::size_t PrefixWriter::Write(char* out, DateTime::Time time, std::uint32_t threadId, bool withTime,
                                bool withThreadId, bool upperCaseHex) {
  char* p = out;
  std::int64_t rest = 0;
  if (withTime) {
    const std::int64_t second = SplitSecond(time, rest);
    if (second != m_second) {
      // The zone offset only changes on whole seconds, so the breakdown of a second holds for
      // all of its records, daylight saving included.
      std::tm fields{};
      if (DateTime::LocalTime(&fields, second) == nullptr) fields = std::tm{};
      else m_zoneOffset.store(fields.tm_gmtoff, std::memory_order_relaxed);
      PutSecond(m_secondText, static_cast<unsigned>(fields.tm_year + 1900), static_cast<unsigned>(fields.tm_mon + 1),
                static_cast<unsigned>(fields.tm_mday), static_cast<unsigned>(fields.tm_hour),
                static_cast<unsigned>(fields.tm_min), static_cast<unsigned>(fields.tm_sec));
      m_second = second;
    }
    std::memcpy(p, m_secondText, sizeof(m_secondText));
    p += sizeof(m_secondText);
  }
  return PutRest(out, p, rest, threadId, withTime, withThreadId, upperCaseHex);
}

std::size_t PrefixWriter::WriteDirect(char* out, DateTime::Time time, std::uint32_t threadId, bool withTime,
                                      bool withThreadId, bool upperCaseHex) const {
  char* p = out;
  std::int64_t rest = 0;
  if (withTime) {
    const std::int64_t local = SplitSecond(time, rest) + m_zoneOffset.load(std::memory_order_relaxed);
    // Plain arithmetic: the C library's conversions take the zone lock.
    DateTime::UnpackedValue fields;
    fields.SetTotalMillisecondsFromInteger(local > 0 ? static_cast<std::uint64_t>(local) * 1000 : 0);
    PutSecond(p, fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second);
    p += 19;
  }
  return PutRest(out, p, rest, threadId, withTime, withThreadId, upperCaseHex);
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
