// The RTP audio figures of one device, looked up in a list of collected metric families (a
// device's metrics snapshot) by the label sets under which the RTP sender, receiver and stretch
// buffer publish them. A figure is the first metric, in list order, whose labels match exactly
// and whose value is of the expected kind; family names and kinds are not looked at.
//
// The list belongs to the caller and must outlive the parser; getters read it on every call, so
// nobody may change it meanwhile. A network index other than 0 or 1 finds nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/metrics/ClientMetric.h"
#include "core/metrics/Labels.h"
#include "core/metrics/MetricFamily.h"

namespace metrics {

class ClientMetricsParser {
 public:
  ClientMetricsParser(const std::wstring& deviceId, const std::vector<MetricFamily>& families);

  std::optional<std::int64_t> GetRecvPacketsCount(std::size_t net) const;
  std::optional<std::int64_t> GetSentPacketsCount() const;
  std::optional<std::int64_t> GetRecvDroppedPacketsCount() const;
  std::optional<std::int64_t> GetRecvStreamErrorsCount() const;
  std::optional<ClientMetric::ValueStat> GetRecvBufferSizeLength() const;
  std::optional<ClientMetric::DurationStat> GetRecvProcessingTime(std::size_t net) const;
  std::optional<ClientMetric::DurationStat> GetRecvProcessingIdleTime(std::size_t net) const;
  std::optional<std::int64_t> GetRecvDecodingTimeAvg() const;
  std::optional<ClientMetric::DurationStat> GetSentEncodingTime() const;
  std::optional<std::int64_t> GetSentPacketsProcessingTimeAvg() const;
  std::optional<ClientMetric::DurationStat> GetSentProcessingTime() const;
  std::optional<ClientMetric::DurationStat> GetSentProcessingIdleTime() const;
  std::optional<std::int64_t> GetRecvTotalDataAmountProcessed(std::size_t net) const;
  // Milliseconds of audio (the microsecond total divided by 1000, truncated).
  std::optional<std::int64_t> GetRecvTotalDataLengthProcessed() const;
  std::optional<std::int64_t> GetSentTotalDataAmountProcessed() const;
  std::optional<std::int64_t> GetSentTotalDataLengthProcessed() const;
  // The gauge truncated toward zero; nothing for a value that is not finite or beyond 64 bits.
  std::optional<std::int64_t> GetLastPullErrorTime() const;
  std::optional<std::int64_t> GetLastPushErrorTime() const;
  std::optional<std::int64_t> GetLastDropPacketTime() const;

 private:
  template <class Kind>
  std::optional<Kind> _Find(const Labels& labels) const;
  std::optional<std::int64_t> _Counter(const Labels& labels) const;
  std::optional<std::int64_t> _GaugeAsInteger(const Labels& labels) const;
  std::optional<ClientMetric::DurationStat> _Duration(const std::array<Labels, 2>& perNet, std::size_t net) const;

  const LabelPair m_deviceLabel;
  const std::vector<MetricFamily>& m_families;
  const std::array<Labels, 2> m_recvPackets;
  const Labels m_recvDropped;
  const Labels m_recvStreamErrors;
  const Labels m_recvBufferSize;
  const std::array<Labels, 2> m_recvTotalTime;
  const std::array<Labels, 2> m_recvIdleTime;
  const Labels m_recvDecodingTime;
  const Labels m_sentPackets;
  const Labels m_sentEncodingTime;
  const Labels m_sentPacketsTime;
  const Labels m_sentTotalTime;
  const Labels m_sentIdleTime;
  const std::array<Labels, 2> m_recvData;
  const Labels m_recvAudio;
  const Labels m_sentData;
  const Labels m_sentAudio;
  const Labels m_lastPullError;
  const Labels m_lastPushError;
  const Labels m_lastDropPacket;
};

}  // namespace metrics
