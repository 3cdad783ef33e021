// The base of the RTP metric sets (senders, receivers, stretch buffers): the set's component
// label and the registry its families live in, and the one way a set writes its statistics text
// to the debug log.
#pragma once

#include <sstream>
#include <string>

#include "core/metrics/Labels.h"
#include "core/metrics/Registry.h"

namespace Network {

class IRtpAudioStatsData {
 public:
  // component: the value of the set's "comp_id" label (UTF-8).
  IRtpAudioStatsData(metrics::Registry& registry, const std::string& component);
  IRtpAudioStatsData(const IRtpAudioStatsData&) = delete;
  IRtpAudioStatsData& operator=(const IRtpAudioStatsData&) = delete;
  virtual ~IRtpAudioStatsData() = default;

  virtual void Reset() = 0;
  virtual void InitMetrics() = 0;
  // Collects the statistics text into a fresh stream and writes it as one record, whatever
  // CollectStatistics answered. The name is not used.
  virtual void ToLog(const std::wstring& name);
  // Appends the statistics text; true when there was something to report.
  virtual bool CollectStatistics(std::wostringstream& out) = 0;

 protected:
  const metrics::LabelPair m_compLabel;
  metrics::Registry& m_registry;
};

}  // namespace Network
