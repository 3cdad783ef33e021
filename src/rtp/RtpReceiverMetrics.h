// The metric set of an RTP receiver: per network the packets and bytes received with the time
// spent on a packet and between packets; the decoding time, the audio decoded, stream resets
// and dropped packets. Its statistics text reports drops and resets since the last text.
//
// Hooks run on the receiver's threads, take no lock and allocate nothing; an absent metric (its
// adding failed) is skipped. Families and metrics belong to the registry and outlive the set.
#pragma once

#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>

#include "core/metrics/Counter.h"
#include "core/metrics/DurationStat.h"
#include "core/metrics/RtpAudioStatsData.h"

namespace Network {

class RtpAudioReceiverMetrics : public IRtpAudioStatsData {
 public:
  // Registers the families (a registry exception passes to the caller), then adds the metrics,
  // logging any exception of that part.
  RtpAudioReceiverMetrics(metrics::Registry& registry, const metrics::Labels& constantLabels);
  ~RtpAudioReceiverMetrics() override = default;

  void Reset() override;
  // Adds (again, cleared) every metric; a second call is not guarded.
  void InitMetrics() override;
  // Reads and clears the drops and stream errors; writes a line and answers true only when one
  // of them is not 0.
  bool CollectStatistics(std::wostringstream& out) override;

  // net: 0 or 1 (not checked); bytes: the datagram's size.
  void OnMetricsPacketReceived(std::uint64_t net, std::uint64_t bytes);
  void OnMetricsPacketReceivedCompleted(std::uint64_t net);
  void OnMetricsDecodingStarted();
  // audioMks: the decoded audio in microseconds.
  void OnMetricsDecodingCompleted(std::uint32_t audioMks);
  void OnMetricsStreamReset();
  void OnMetricsDropPacket();

 private:
  const std::wstring m_name = L"RtpAudioReceiver";
  metrics::CustomFamily<metrics::DurationStat<long>>* m_timingFamily = nullptr;
  metrics::CustomFamily<metrics::Counter<long>>* m_countersFamily = nullptr;
  metrics::Counter<long>* m_audioDecoded = nullptr;
  metrics::DurationStat<long>* m_decodingTime = nullptr;
  metrics::DurationStat<long>* m_totalTime[2] = {nullptr, nullptr};
  metrics::DurationStat<long>* m_idleTime[2] = {nullptr, nullptr};
  metrics::Counter<long>* m_packetsCount[2] = {nullptr, nullptr};
  metrics::Counter<long>* m_dataReceived[2] = {nullptr, nullptr};
  metrics::Counter<long>* m_streamErrors = nullptr;
  metrics::Counter<long>* m_droppedPackets = nullptr;
  std::mutex m_mutex;
};

}  // namespace Network
