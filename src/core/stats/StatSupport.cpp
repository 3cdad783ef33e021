/*
 * Converts clock readings to local time for the statistics and passes their finished records to
 * the program's log.
 */
#include "core/stats/StatSupport.h"

#include "base/FloorDiv.h"
#include "base/PutTime.h"
#include "base/TimeZone.h"
#include "core/ProgramLog.h"

namespace stats {

DateTime::UnpackedValue LocalUnpacked(std::int64_t ns) {
  constexpr std::int64_t kNanosPerSecond = 1000000000;
  DateTime::UnpackedValue value(DateTime::LocalTime(cmn::FloorDiv(ns, kNanosPerSecond)));
  // The part below a second, in milliseconds: 1250000000 ns gives second 1 and 250 here.
  value.millisecond = static_cast<std::uint16_t>(cmn::FloorMod(ns, kNanosPerSecond) / 1000000);
  return value;
}

void WriteTimeOfMax(std::wostream& os, const DateTime::SystemTimePoint& tp) {
  os << DateTime::PutTime<wchar_t, false, false>(tp, L" at %T");
}

std::shared_ptr<IDebugLog> StatisticsLog() { return Core::GetProgramLog(); }

void WriteRecord(std::wstring&& text) {
  // The local shared pointer keeps the log alive during the call.
  if (const auto log = StatisticsLog()) log->LogRecord(std::move(text));
}

}  // namespace stats
