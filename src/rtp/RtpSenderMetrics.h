// The metric sets of an RTP sender: packets, bytes and audio sent with the timing of a block's
// handling, its encoding, the idle time between blocks and the sending of one packet; and the
// resampling sender's input/output ratio. Each set writes a "STATISTICS:" text for the debug log.
//
// Hooks run on the sending thread, take no lock and allocate nothing; an absent metric (its
// adding failed) is skipped. Families and metrics belong to the registry and outlive the set.
#pragma once

#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>

#include "core/metrics/Counter.h"
#include "core/metrics/DurationStat.h"
#include "core/metrics/RtpAudioStatsData.h"
#include "core/metrics/ValueStat.h"

namespace Network {

class RtpAudioSenderMetrics : public IRtpAudioStatsData {
 public:
  // Registers the families (a registry exception passes to the caller), then adds the metrics,
  // logging any exception of that part.
  RtpAudioSenderMetrics(metrics::Registry& registry, const metrics::Labels& constantLabels);
  ~RtpAudioSenderMetrics() override = default;

  // Clears everything but the packet send time.
  void Reset() override;
  void InitMetrics() override;
  // Writes the cycle, idle and encoding times (read and cleared); always false.
  bool CollectStatistics(std::wostringstream& out) override;

  // Around one block of audio handed on; audioMks: the block's length in microseconds.
  virtual void OnMetricsSendAudioStarted();
  virtual void OnMetricsSendAudioCompleted(std::uint64_t audioMks);
  // Around one packet (or one encoded frame) sent; bytes: its size.
  virtual void OnMetricsSendPacketsStarted();
  virtual void OnMetricsSendPacketsCompleted(std::uint64_t bytes);

  void OnMetricsEncodingStarted();
  void OnMetricsEncodingCompleted();
  void OnMetricsEncodingObserve(std::int64_t beginMks, std::int64_t endMks);

 private:
  const std::wstring m_name = L"RtpAudioSender";
  metrics::CustomFamily<metrics::Counter<long>>* m_countersFamily = nullptr;
  metrics::Counter<long>* m_packetsCount = nullptr;
  metrics::Counter<long>* m_dataSent = nullptr;
  metrics::Counter<long>* m_audioSent = nullptr;
  metrics::CustomFamily<metrics::DurationStat<long>>* m_timingFamily = nullptr;
  metrics::DurationStat<long>* m_encodingTime = nullptr;
  metrics::DurationStat<long>* m_totalTime = nullptr;
  metrics::DurationStat<long>* m_idleTime = nullptr;
  metrics::DurationStat<long>* m_packetSendTime = nullptr;
  std::mutex m_mutex;
};

class RtpSoxrAudioSenderMetrics : public IRtpAudioStatsData {
 public:
  RtpSoxrAudioSenderMetrics(metrics::Registry& registry, const metrics::Labels& constantLabels);
  ~RtpSoxrAudioSenderMetrics() override = default;

  void Reset() override;
  void InitMetrics() override;
  // Writes the ratio's figures (read and cleared); always false.
  bool CollectStatistics(std::wostringstream& out) override;

  // Observed in parts per million.
  void OnMetricsIoRatioChanged(double ratio);

 private:
  metrics::CustomFamily<metrics::ValueStat<double>>* m_family = nullptr;
  metrics::ValueStat<double>* m_ioRatio = nullptr;
  const std::wstring m_name = L"RtpSoxrAudioSender";
  std::mutex m_mutex;
};

}  // namespace Network
