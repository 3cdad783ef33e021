// The base of the RTP metric sets (senders, receivers, stretch buffers): the set's component
// label and the registry its families live in, and the one way a set writes its statistics text
// to the debug log.
#pragma once

#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "core/metrics/Labels.h"
#include "core/metrics/Registry.h"
#include "core/metrics/StatData.h"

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
  // The debug log's line end, CR LF without a log.
  static std::wstring LineEnd();
  // A statistic's figures, read and cleared; an empty record for an absent metric.
  template <class Data, class Metric>
  static Data Snapshot(Metric* metric) {
    if (metric != nullptr) return metric->Get(true);
    Data data;
    data.Reset();
    return data;
  }
  // The hooks' time base: microseconds of the high-resolution clock.
  static long _NowMks();
  // Amounts arrive unsigned; read as signed, one of 2^63 or more is not added by a counter.
  static long _AsSigned(std::uint64_t amount) { return static_cast<long>(amount); }
  template <class T>
  static void _ClearIf(T* metric) {
    if (metric != nullptr) metric->Clear();
  }
  // format holds one %ls for the exception's text; written at level 0.
  static void _LogException(const wchar_t* format, const std::exception& e);

  const metrics::LabelPair m_compLabel;
  metrics::Registry& m_registry;
};

}  // namespace Network
