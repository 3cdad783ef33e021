/*
 * Two metric sets for sending: one for the sender's cycle, encoding and traffic, one for the
 * resampler's rate ratio. In the first, the start hooks end the idle period and begin the busy
 * one, and the completion hooks do the reverse, so each start needs its completion. Hooks work
 * through pointers that InitMetrics fills and skip those that are null. The CollectStatistics
 * methods copy values under the mutex and format them afterwards.
 */
#include "rtp/RtpSenderMetrics.h"

#include "core/metrics/MetricNames.h"

namespace Network {

RtpAudioSenderMetrics::RtpAudioSenderMetrics(metrics::Registry& registry, const metrics::Labels& constantLabels)
    : IRtpAudioStatsData(registry, metrics::LabelCompSender.second) {
  m_countersFamily =
      &registry.AddFamily<metrics::Counter<long>>("sender_counters", "Rtp sender counters", constantLabels);
  m_timingFamily =
      &registry.AddFamily<metrics::DurationStat<long>>("sender_timing", "Rtp sender timing statistics", constantLabels);
  try {
    // If adding a metric fails, the sender still gets a usable object: metrics added earlier work
    // and the rest are skipped by the hooks.
    RtpAudioSenderMetrics::InitMetrics();
  } catch (const std::exception& e) {
    _LogException(L"RtpAudioSender exception: %ls", e);
  }
}

void RtpAudioSenderMetrics::InitMetrics() {
  using namespace metrics;
  m_packetsCount = &m_countersFamily->Add(Labels{LabelPacketsProcessedCount});
  m_encodingTime = &m_timingFamily->Add(Labels{LabelEncoderProcessingTime});
  m_totalTime = &m_timingFamily->Add(Labels{LabelProcessingTotalTime});
  m_idleTime = &m_timingFamily->Add(Labels{LabelProcessingIdleTime});
  m_packetSendTime = &m_timingFamily->Add(Labels{LabelSendPacketsProcessingTime});
  m_dataSent = &m_countersFamily->Add(Labels{LabelPeriod, LabelTotalDataAmountProcessed});
  m_audioSent = &m_countersFamily->Add(Labels{LabelPeriod, LabelTotalProcessedAudioLength});
}

void RtpAudioSenderMetrics::Reset() {
  _ClearIf(m_dataSent);
  _ClearIf(m_encodingTime);
  _ClearIf(m_packetsCount);
  _ClearIf(m_totalTime);
  _ClearIf(m_audioSent);
  _ClearIf(m_idleTime);
}

void RtpAudioSenderMetrics::OnMetricsSendAudioStarted() {
  // A single reading closes the idle period and opens the busy one, so no time is lost or counted
  // twice between them.
  const long now = _NowMks();
  if (m_idleTime != nullptr) m_idleTime->End(now);
  if (m_totalTime != nullptr) m_totalTime->Begin(now);
}

void RtpAudioSenderMetrics::OnMetricsSendAudioCompleted(std::uint64_t audioMks) {
  const long now = _NowMks();
  if (m_totalTime != nullptr) m_totalTime->End(now);
  // Adds the length of the audio sent, not the time spent on it; that goes to m_totalTime.
  if (m_audioSent != nullptr) m_audioSent->Increment(_AsSigned(audioMks));
  if (m_idleTime != nullptr) m_idleTime->Begin(now);
}

void RtpAudioSenderMetrics::OnMetricsSendPacketsStarted() {
  const long now = _NowMks();
  if (m_packetSendTime != nullptr) m_packetSendTime->Begin(now);
  // The same idle and total timers as in the audio hooks, so both kinds of work end up in one
  // cycle statistic. Only m_packetSendTime is specific to this pair.
  if (m_idleTime != nullptr) m_idleTime->End(now);
  if (m_totalTime != nullptr) m_totalTime->Begin(now);
}

void RtpAudioSenderMetrics::OnMetricsSendPacketsCompleted(std::uint64_t bytes) {
  const long now = _NowMks();
  if (m_packetSendTime != nullptr) m_packetSendTime->End(now);
  // Adds one per completed call, independent of the number of bytes.
  if (m_packetsCount != nullptr) m_packetsCount->Increment();
  if (m_dataSent != nullptr) m_dataSent->Increment(_AsSigned(bytes));
  if (m_totalTime != nullptr) m_totalTime->End(now);
  if (m_idleTime != nullptr) m_idleTime->Begin(now);
}

void RtpAudioSenderMetrics::OnMetricsEncodingStarted() {
  if (m_encodingTime != nullptr) m_encodingTime->Begin(_NowMks());
}

void RtpAudioSenderMetrics::OnMetricsEncodingCompleted() {
  if (m_encodingTime != nullptr) m_encodingTime->End(_NowMks());
}

void RtpAudioSenderMetrics::OnMetricsEncodingObserve(std::int64_t beginMks, std::int64_t endMks) {
  // For callers that measured the interval themselves: both ends are passed in, so no Begin or End
  // is needed, and the result joins the same encoding statistic.
  if (m_encodingTime != nullptr) m_encodingTime->Observe(beginMks, endMks);
}

bool RtpAudioSenderMetrics::CollectStatistics(std::wostringstream& out) {
  using Data = metrics::DurationStatData<long>;
  Data total, idle, encoding;
  {
    // The lock covers only the three copies; building the text works on local data and does not
    // hold up other users of the mutex.
    std::lock_guard lock(m_mutex);
    total = Snapshot<Data>(m_totalTime);
    idle = Snapshot<Data>(m_idleTime);
    encoding = Snapshot<Data>(m_encodingTime);
  }
  const std::wstring e = LineEnd();
  const std::wstring p = L"STATISTICS: " + m_name + L".State: ";
  out << e << p << L"[AudioSender]:";
  out << e << p << L"CycleTime (mks):";
  total.ToStream(out);
  out << e << p << L"IdleTime (mks):";
  idle.ToStream(out);
  out << e << p << L"EncodeTime (mks):";
  encoding.ToStream(out);
  // The answer is false although text has been appended, so it does not tell the caller whether
  // anything was written.
  return false;
}

// ---- the resampling sender's set -------------------------------------------------------------

RtpSoxrAudioSenderMetrics::RtpSoxrAudioSenderMetrics(metrics::Registry& registry, const metrics::Labels& constantLabels)
    : IRtpAudioStatsData(registry, metrics::LabelCompSoxr.second),
      m_family(&registry.AddFamily<metrics::ValueStat<double>>("soxr", "Soxr sender statistics", constantLabels)) {
  // The family is registered in the initializer list, outside this try, so an exception from that
  // step leaves the constructor; only a failure to add the metric is logged.
  try {
    RtpSoxrAudioSenderMetrics::InitMetrics();
  } catch (const std::exception& e) {
    _LogException(L"RtpSoxrAudioSenderMetrics exception: %ls", e);
  }
}

void RtpSoxrAudioSenderMetrics::InitMetrics() {
  m_ioRatio = &m_family->Add(metrics::Labels{metrics::LabelStreamRateRatioTx});
}

void RtpSoxrAudioSenderMetrics::Reset() { _ClearIf(m_ioRatio); }

void RtpSoxrAudioSenderMetrics::OnMetricsIoRatioChanged(double ratio) {
  // Scaled by a million so that small deviations stay visible: a ratio of 1.00005 is recorded as
  // 1000050. Anyone reading the statistic must divide accordingly.
  if (m_ioRatio != nullptr) m_ioRatio->Observe(ratio * 1000000.0);
}

bool RtpSoxrAudioSenderMetrics::CollectStatistics(std::wostringstream& out) {
  metrics::ValueStatData<double> ratio;
  {
    std::lock_guard lock(m_mutex);
    // Without the metric, the default-constructed data is printed, so the report keeps its shape.
    if (m_ioRatio != nullptr) ratio = m_ioRatio->Get(true);
  }
  const std::wstring e = LineEnd();
  out << e << L"STATISTICS: " << m_name << L".State: [SoxrStretchSender]: ";
  out << e << L"STATISTICS: " << L"IoRateRatio: ";
  ratio.ToStream(out);
  return false;
}

}  // namespace Network
