/*
 * Looks up the RTP figures of one device in a list of collected families. The constructor builds
 * the label sets once, and the getters pass the fitting set to a shared search, then convert the
 * result where needed. A missing metric, a value of another kind and a network index out of range
 * all give an empty optional.
 */
#include "core/metrics/ClientMetricsParser.h"

#include <cmath>
#include <variant>

#include "core/metrics/MetricNames.h"

namespace metrics {

namespace {

// Builds one label set per network: sets[0] carries LabelNet[0] and sets[1] carries LabelNet[1],
// so the position in the array is the network index that the getters take.
std::array<Labels, 2> PerNet(const LabelPair& device, const std::initializer_list<LabelPair>& pairs) {
  std::array<Labels, 2> sets;
  for (std::size_t net = 0; net < 2; ++net) {
    // Starts again from the pairs in each round, so the label of network 0 does not end up in the
    // set of network 1.
    Labels labels(pairs.begin(), pairs.end());
    labels.insert(device);
    labels.insert(LabelNet[net]);
    sets[net] = std::move(labels);
  }
  return sets;
}

Labels With(const LabelPair& device, const std::initializer_list<LabelPair>& pairs) {
  Labels labels(pairs.begin(), pairs.end());
  labels.insert(device);
  return labels;
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// m_deviceLabel must stay declared before the label sets, since each of them is built from it. The
// pairs must equal the published ones exactly: one too many or too few, such as LabelPeriod on the
// totals, and the figure is not found.
ClientMetricsParser::ClientMetricsParser(const std::wstring& deviceId, const std::vector<MetricFamily>& families)
    : m_deviceLabel(MakeLabelDeviceId(deviceId)),
      m_families(families),
      m_recvPackets(PerNet(m_deviceLabel, {LabelCompReceiver, LabelPacketsProcessedCount})),
      m_recvDropped(With(m_deviceLabel, {LabelCompReceiver, LabelDropPackets})),
      m_recvStreamErrors(With(m_deviceLabel, {LabelCompReceiver, LabelStreamErrorsCount})),
      m_recvBufferSize(With(m_deviceLabel, {LabelBufferSize})),
      m_recvTotalTime(PerNet(m_deviceLabel, {LabelCompReceiver, LabelProcessingTotalTime})),
      m_recvIdleTime(PerNet(m_deviceLabel, {LabelCompReceiver, LabelProcessingIdleTime})),
      m_recvDecodingTime(With(m_deviceLabel, {LabelCompReceiver, LabelProcessingDecoderTime})),
      m_sentPackets(With(m_deviceLabel, {LabelCompSender, LabelPacketsProcessedCount})),
      m_sentEncodingTime(With(m_deviceLabel, {LabelCompSender, LabelEncoderProcessingTime})),
      m_sentPacketsTime(With(m_deviceLabel, {LabelCompSender, LabelSendPacketsProcessingTime})),
      m_sentTotalTime(With(m_deviceLabel, {LabelCompSender, LabelProcessingTotalTime})),
      m_sentIdleTime(With(m_deviceLabel, {LabelCompSender, LabelProcessingIdleTime})),
      m_recvData(PerNet(m_deviceLabel, {LabelCompReceiver, LabelTotalDataAmountProcessed, LabelPeriod})),
      m_recvAudio(With(m_deviceLabel, {LabelCompReceiver, LabelTotalProcessedAudioLength, LabelPeriod})),
      m_sentData(With(m_deviceLabel, {LabelCompSender, LabelTotalDataAmountProcessed, LabelPeriod})),
      m_sentAudio(With(m_deviceLabel, {LabelCompSender, LabelTotalProcessedAudioLength, LabelPeriod})),
      m_lastPullError(With(m_deviceLabel, {LabelLastErrPullTime})),
      m_lastPushError(With(m_deviceLabel, {LabelLastErrPushTime})),
      m_lastDropPacket(With(m_deviceLabel, {LabelLastErrDropPacketTime})) {}

template <class Kind>
std::optional<Kind> ClientMetricsParser::_Find(const Labels& labels) const {
  for (const MetricFamily& family : m_families) {
    const ClientMetric* metric = family.Find(labels);
    if (metric == nullptr) continue;
    // Matching labels with another kind of value do not end the search. If the first family holds
    // a matching Gauge and the third a matching Counter, a search for a Counter returns the third
    // family's. The value is copied out, so the result does not depend on the list afterwards.
    if (const Kind* value = std::get_if<Kind>(&metric->value)) return *value;
  }
  return std::nullopt;
}

std::optional<std::int64_t> ClientMetricsParser::_Counter(const Labels& labels) const {
  if (auto counter = _Find<ClientMetric::Counter>(labels)) return counter->value;
  return std::nullopt;
}

// Casting a double outside the target range is undefined behaviour, so the checks must come before
// the cast. A gauge of 1234.9 gives 1234, and -2^63 still converts because it is exactly the
// lowest 64-bit value.
std::optional<std::int64_t> ClientMetricsParser::_GaugeAsInteger(const Labels& labels) const {
  auto gauge = _Find<ClientMetric::Gauge>(labels);
  // Only values inside the signed 64-bit range convert; 2^63 itself is already outside.
  if (!gauge || !std::isfinite(gauge->value) || gauge->value >= 9223372036854775808.0 ||
      gauge->value < -9223372036854775808.0)
    return std::nullopt;
  return static_cast<std::int64_t>(gauge->value);
}

std::optional<ClientMetric::DurationStat> ClientMetricsParser::_Duration(const std::array<Labels, 2>& perNet,
                                                                         std::size_t net) const {
  // The array's operator[] does not check bounds, so an index of 2 has to be turned away here.
  if (net >= perNet.size()) return std::nullopt;
  // DurationStat::Collect gives a default ClientMetric, holding a Counter of 0, while no interval
  // was measured. _Find passes over that kind, so the caller gets nothing rather than a statistic
  // full of zeros.
  return _Find<ClientMetric::DurationStat>(perNet[net]);
}

std::optional<std::int64_t> ClientMetricsParser::GetRecvPacketsCount(std::size_t net) const {
  if (net >= m_recvPackets.size()) return std::nullopt;
  return _Counter(m_recvPackets[net]);
}

std::optional<std::int64_t> ClientMetricsParser::GetSentPacketsCount() const { return _Counter(m_sentPackets); }

std::optional<std::int64_t> ClientMetricsParser::GetRecvDroppedPacketsCount() const { return _Counter(m_recvDropped); }

std::optional<std::int64_t> ClientMetricsParser::GetRecvStreamErrorsCount() const {
  return _Counter(m_recvStreamErrors);
}

std::optional<ClientMetric::ValueStat> ClientMetricsParser::GetRecvBufferSizeLength() const {
  return _Find<ClientMetric::ValueStat>(m_recvBufferSize);
}

std::optional<ClientMetric::DurationStat> ClientMetricsParser::GetRecvProcessingTime(std::size_t net) const {
  return _Duration(m_recvTotalTime, net);
}

std::optional<ClientMetric::DurationStat> ClientMetricsParser::GetRecvProcessingIdleTime(std::size_t net) const {
  return _Duration(m_recvIdleTime, net);
}

// The average stays in the unit of the measured begin and end times; unlike the audio lengths, it
// is not converted.
std::optional<std::int64_t> ClientMetricsParser::GetRecvDecodingTimeAvg() const {
  if (auto stat = _Find<ClientMetric::DurationStat>(m_recvDecodingTime)) return stat->avg;
  return std::nullopt;
}

std::optional<ClientMetric::DurationStat> ClientMetricsParser::GetSentEncodingTime() const {
  return _Find<ClientMetric::DurationStat>(m_sentEncodingTime);
}

std::optional<std::int64_t> ClientMetricsParser::GetSentPacketsProcessingTimeAvg() const {
  if (auto stat = _Find<ClientMetric::DurationStat>(m_sentPacketsTime)) return stat->avg;
  return std::nullopt;
}

std::optional<ClientMetric::DurationStat> ClientMetricsParser::GetSentProcessingTime() const {
  return _Find<ClientMetric::DurationStat>(m_sentTotalTime);
}

std::optional<ClientMetric::DurationStat> ClientMetricsParser::GetSentProcessingIdleTime() const {
  return _Find<ClientMetric::DurationStat>(m_sentIdleTime);
}

std::optional<std::int64_t> ClientMetricsParser::GetRecvTotalDataAmountProcessed(std::size_t net) const {
  if (net >= m_recvData.size()) return std::nullopt;
  return _Counter(m_recvData[net]);
}

std::optional<std::int64_t> ClientMetricsParser::GetRecvTotalDataLengthProcessed() const {
  // Integer division drops the remainder: 1999 microseconds give 1 millisecond and 999 give 0. A
  // result of 0 therefore still means the counter was found.
  if (auto mks = _Counter(m_recvAudio)) return *mks / 1000;
  return std::nullopt;
}

// The sender's label sets carry no network label, so there is one total per device and no index to
// check.
std::optional<std::int64_t> ClientMetricsParser::GetSentTotalDataAmountProcessed() const {
  return _Counter(m_sentData);
}

std::optional<std::int64_t> ClientMetricsParser::GetSentTotalDataLengthProcessed() const {
  if (auto mks = _Counter(m_sentAudio)) return *mks / 1000;
  return std::nullopt;
}

// A gauge holding 0 gives 0, while an absent gauge gives nothing, so callers can tell the two
// apart.
std::optional<std::int64_t> ClientMetricsParser::GetLastPullErrorTime() const {
  return _GaugeAsInteger(m_lastPullError);
}

std::optional<std::int64_t> ClientMetricsParser::GetLastPushErrorTime() const {
  return _GaugeAsInteger(m_lastPushError);
}

std::optional<std::int64_t> ClientMetricsParser::GetLastDropPacketTime() const {
  return _GaugeAsInteger(m_lastDropPacket);
}

}  // namespace metrics
