/*
 * Turns receiver events into registry counters and timings. The constructor obtains two families,
 * and InitMetrics creates the individual metrics in them and keeps raw pointers, which the hooks
 * test before use. Timings come from paired hooks: a packet's arrival and completion, and the
 * start and end of decoding. Reset and CollectStatistics share a mutex that the hooks do not take.
 */
#include "rtp/RtpReceiverMetrics.h"

#include "core/metrics/MetricNames.h"

namespace Network {

RtpAudioReceiverMetrics::RtpAudioReceiverMetrics(metrics::Registry& registry, const metrics::Labels& constantLabels)
    : IRtpAudioStatsData(registry, metrics::LabelCompReceiver.second) {
  m_timingFamily =
      &registry.AddFamily<metrics::DurationStat<long>>("Benchmarks", "Receiver runtime timing metrics", constantLabels);
  m_countersFamily =
      &registry.AddFamily<metrics::Counter<long>>("Counters", "Receiver runtime counters", constantLabels);
  try {
    // Metrics are added one after another, so an exception leaves those added before it working
    // and the later pointers null.
    RtpAudioReceiverMetrics::InitMetrics();
  } catch (const std::exception& e) {
    _LogException(L"RtpAudioReceiver exception: %ls", e);
  }
}

void RtpAudioReceiverMetrics::InitMetrics() {
  using namespace metrics;
  for (std::size_t net = 0; net < 2; ++net) {
    m_totalTime[net] = &m_timingFamily->Add(Labels{LabelNet[net], LabelProcessingTotalTime});
    m_idleTime[net] = &m_timingFamily->Add(Labels{LabelNet[net], LabelProcessingIdleTime});
    m_packetsCount[net] = &m_countersFamily->Add(Labels{LabelNet[net], LabelPacketsProcessedCount});
    m_dataReceived[net] = &m_countersFamily->Add(Labels{LabelNet[net], LabelPeriod, LabelTotalDataAmountProcessed});
  }
  m_decodingTime = &m_timingFamily->Add(Labels{LabelProcessingDecoderTime});
  m_audioDecoded = &m_countersFamily->Add(Labels{LabelPeriod, LabelTotalProcessedAudioLength});
  m_streamErrors = &m_countersFamily->Add(Labels{LabelStreamErrorsCount});
  m_droppedPackets = &m_countersFamily->Add(Labels{LabelDropPackets});
}

void RtpAudioReceiverMetrics::Reset() {
  // Keeps a reset from falling between the two reads in CollectStatistics; it does not hold back
  // the hooks.
  std::lock_guard lock(m_mutex);
  for (std::size_t net = 0; net < 2; ++net) {
    _ClearIf(m_totalTime[net]);
    _ClearIf(m_idleTime[net]);
    _ClearIf(m_packetsCount[net]);
    _ClearIf(m_dataReceived[net]);
  }
  _ClearIf(m_decodingTime);
  _ClearIf(m_audioDecoded);
  _ClearIf(m_streamErrors);
  _ClearIf(m_droppedPackets);
}

void RtpAudioReceiverMetrics::OnMetricsPacketReceived(std::uint64_t net, std::uint64_t bytes) {
  if (m_packetsCount[net] != nullptr) m_packetsCount[net]->Increment();
  if (m_dataReceived[net] != nullptr) m_dataReceived[net]->Increment(_AsSigned(bytes));
  // One clock reading serves both timers, so they share the same boundary.
  const long now = _NowMks();
  if (m_idleTime[net] != nullptr) {
    // Ending and restarting at the same instant measures from arrival to arrival, processing
    // included: packets at 1000 and 21000 microseconds give 20000.
    m_idleTime[net]->End(now);
    m_idleTime[net]->Begin(now);
  }
  if (m_totalTime[net] != nullptr) m_totalTime[net]->Begin(now);
}

void RtpAudioReceiverMetrics::OnMetricsPacketReceivedCompleted(std::uint64_t net) {
  if (m_totalTime[net] != nullptr) m_totalTime[net]->End(_NowMks());
}

void RtpAudioReceiverMetrics::OnMetricsDecodingStarted() {
  if (m_decodingTime != nullptr) m_decodingTime->Begin(_NowMks());
}

void RtpAudioReceiverMetrics::OnMetricsDecodingCompleted(std::uint32_t audioMks) {
  // The timer measures how long the decoder worked, while audioMks is how much audio it produced;
  // the two are recorded separately.
  if (m_decodingTime != nullptr) m_decodingTime->End(_NowMks());
  if (m_audioDecoded != nullptr) m_audioDecoded->Increment(static_cast<long>(audioMks));
}

void RtpAudioReceiverMetrics::OnMetricsStreamReset() {
  // The audio total starts over with the new stream, while the error count keeps growing until it
  // is collected or reset.
  if (m_audioDecoded != nullptr) m_audioDecoded->Clear();
  if (m_streamErrors != nullptr) m_streamErrors->Increment();
}

void RtpAudioReceiverMetrics::OnMetricsDropPacket() {
  if (m_droppedPackets != nullptr) m_droppedPackets->Increment();
}

bool RtpAudioReceiverMetrics::CollectStatistics(std::wostringstream& out) {
  long drops = 0;
  long streamErrors = 0;
  {
    std::lock_guard lock(m_mutex);
    // Exchange takes the value and leaves 0 in one call, so each report covers only the time since
    // the last one. The text is built after the lock is released.
    if (m_droppedPackets != nullptr) drops = m_droppedPackets->Exchange(0);
    if (m_streamErrors != nullptr) streamErrors = m_streamErrors->Exchange(0);
  }
  if (drops == 0 && streamErrors == 0) return false;
  out << L"\r\n" << m_name << L": rtp_drops=" << drops << L", rtp_stream_errors=" << streamErrors;
  return true;
}

}  // namespace Network
