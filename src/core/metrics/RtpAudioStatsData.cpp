/*
 * Writes the text a derived metric set collects to the debug log, which is looked up anew on each
 * call; without a log nothing is written.
 */
#include "core/metrics/RtpAudioStatsData.h"

#include "base/hrt.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/WStringFormat.h"
#include "core/metrics/MetricNames.h"

namespace Network {

IRtpAudioStatsData::IRtpAudioStatsData(metrics::Registry& registry, const std::string& component)
    : m_compLabel(metrics::CompId, component), m_registry(registry) {}

void IRtpAudioStatsData::ToLog(const std::wstring&) {
  std::wostringstream out;
  // Runs before the log is looked up, so whatever collecting does to the figures happens without a
  // log too.
  CollectStatistics(out);
  if (auto log = ::Environment()->DebugLog()) log->LogRecord(out.str());
}

long IRtpAudioStatsData::_NowMks() { return static_cast<long>(HRT_GetMicrosec()); }

std::wstring IRtpAudioStatsData::LineEnd() {
  auto log = ::Environment()->DebugLog();
  return log ? log->LineEnd : std::wstring(L"\r\n");
}

void IRtpAudioStatsData::_LogException(const wchar_t* format, const std::exception& e) {
  if (auto log = ::Environment()->DebugLog())
    log->LogRecord(wstring_format(format, text::UTF8_UTF16(e.what()).c_str()), 0);
}

}  // namespace Network
