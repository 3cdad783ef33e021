#include "core/metrics/RtpAudioStatsData.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/metrics/MetricNames.h"

namespace Network {

IRtpAudioStatsData::IRtpAudioStatsData(metrics::Registry& registry, const std::string& component)
    : m_compLabel(metrics::CompId, component), m_registry(registry) {}

void IRtpAudioStatsData::ToLog(const std::wstring&) {
  std::wostringstream out;
  CollectStatistics(out);
  if (auto log = ::Environment()->DebugLog()) log->LogRecord(out.str());
}

}  // namespace Network
