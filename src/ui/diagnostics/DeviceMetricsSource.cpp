/*
 * Polls the RTP figures of one device and turns the stored answer into table cells. Switching
 * auto-load on, or choosing another device while it is on, sends a request at once and starts the
 * timer, whose tick sends the next request and rearms it. Answers come in through
 * OnDeviceMetricsReceived, which stores one that differs and then emits the signals on which the
 * tables read again. GetData picks the client or server state of the stored answer and hands it to
 * the row functions.
 */
#include "ui/diagnostics/DeviceMetricsSource.h"

#include <cmath>
#include <limits>

#include "rest/IRestClient.h"
#include "ui/data/RoleSets.h"
#include "ui/diagnostics/MetricsCells.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace {

using TolvaneCommon::RtpState;
using DurationStat = metrics::ClientMetric::DurationStat;
using ValueStat = metrics::ClientMetric::ValueStat;

// These counts must match the switches below: eight statistics rows are cases 0 to 7. A larger
// count would add rows named "Name err", a smaller one would hide the last rows.
constexpr int kStatisticsRows = 8;
constexpr int kCountersRows = 5;
constexpr int kLifecycleRows = 5;

// The element of one network, or null when the received list is too short for it.
template <class T>
const T* Network(const std::vector<T>& list, int index) {
  // The pointer goes into the caller's vector and is good only while that stays unchanged. With
  // one network in the list, index 1 gives null.
  return index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

// Floating figures are cut toward zero; one beyond the 64-bit range still shows whole.
QString Truncated(double value) {
  // Casting a double outside the qint64 range is undefined, hence the bound just under 2^63. So
  // 2.9 gives "2" and -0.5 gives "0", the cast dropping the sign of the negative zero, while 1e19
  // takes the floating-point path.
  const double cut = std::trunc(value);
  if (std::isfinite(cut) && cut >= -9.2e18 && cut <= 9.2e18) return QString::number(static_cast<qint64>(cut));
  return QString::number(cut, 'f', 0);
}

QVariant StatisticsValue(MetricsModelRole role, const DurationStat& stat) {
  return DurationStatCell(role, stat, QString());
}

// A column without a figure here, such as Value, gets an empty string, which is still a valid
// variant. The pointer overload below returns an invalid one for an absent network.
QVariant StatisticsValue(MetricsModelRole role, const ValueStat& stat) {
  switch (role) {
    case MetricsModelRole::Avg: return Truncated(stat.avg);
    case MetricsModelRole::Min: return Truncated(stat.min);
    case MetricsModelRole::Max: return Truncated(stat.max);
    case MetricsModelRole::Steps: return QString::number(static_cast<quint64>(stat.steps));
    default: return QString();
  }
}

template <class Stat>
QVariant StatisticsValue(MetricsModelRole role, const Stat* stat) {
  return stat ? StatisticsValue(role, *stat) : QVariant();
}

QString GetStatisticsPeriodName(int row, const RtpState& state) {
  switch (row) {
    case 0: return DeviceMetricsSource::tr("Total receiver processing time (µs), network 1");
    case 1: return DeviceMetricsSource::tr("Total receiver processing time (µs), network 2");
    case 2: return DeviceMetricsSource::tr("Receiver packet waiting time (µs), network 1");
    case 3: return DeviceMetricsSource::tr("Receiver packet waiting time (µs), network 2");
    // This name depends on the figures: with 200 available it reads, untranslated, "Buffer size
    // occupied (ms), max: 200". The three-argument arg() replaces all markers in one pass, so a
    // percent sign in a translated part is not taken for a marker.
    case 4:
      return DeviceMetricsSource::tr("%1, %2: %3")
          .arg(DeviceMetricsSource::tr("Buffer size occupied (ms)"),
               DeviceMetricsSource::tr("max", "DeviceMetricsSource"),
               QString::number(state.Receiver.BufferSizeAvailable));
    case 5: return DeviceMetricsSource::tr("Decoding time at sender");
    case 6: return DeviceMetricsSource::tr("Total processing time at sender");
    case 7: return DeviceMetricsSource::tr("Waiting time in sender");
    default: return QStringLiteral("Name err");
  }
}

// Row numbers must agree with GetStatisticsPeriodName, and row 4 also with the validation check in
// GetData.
QVariant GetStatisticsPeriodData(MetricsModelRole role, int row, const RtpState& state) {
  const auto& receiver = state.Receiver;
  const auto& sender = state.Sender;
  switch (row) {
    case 0: return StatisticsValue(role, Network(receiver.ProcessingTime, 0));
    case 1: return StatisticsValue(role, Network(receiver.ProcessingTime, 1));
    case 2: return StatisticsValue(role, Network(receiver.ProcessingIdleTime, 0));
    case 3: return StatisticsValue(role, Network(receiver.ProcessingIdleTime, 1));
    case 4: return StatisticsValue(role, receiver.BufferSize);
    case 5: return StatisticsValue(role, sender.EncodingTime);
    case 6: return StatisticsValue(role, sender.ProcessingTime);
    case 7: return StatisticsValue(role, sender.ProcessingIdleTime);
    default: return {};
  }
}

QString GetCountersPeriodName(int row) {
  switch (row) {
    case 0: return DeviceMetricsSource::tr("Number of errors in RTP stream (synchronization failures)");
    case 1: return DeviceMetricsSource::tr("Number of dropped packets in RTP stream");
    case 2: return DeviceMetricsSource::tr("Number of received packets, network 1");
    case 3: return DeviceMetricsSource::tr("Number of received packets, network 2");
    case 4: return DeviceMetricsSource::tr("Number of packets sent");
    default: return QStringLiteral("Name err");
  }
}

// Null, possible here only for the per-network counts, gives an invalid cell and not "0", so an
// absent network differs from one that received nothing.
QVariant Count(const std::int64_t* count) { return count ? QVariant(QString::number(*count)) : QVariant(); }

QVariant GetCountersPeriodData(int row, const RtpState& state) {
  switch (row) {
    case 0: return Count(&state.Receiver.StreamErrors);
    case 1: return Count(&state.Receiver.PacketsDropped);
    case 2: return Count(Network(state.Receiver.PacketsProcessed, 0));
    case 3: return Count(Network(state.Receiver.PacketsProcessed, 1));
    case 4: return Count(&state.Sender.PacketsProcessed);
    default: return {};
  }
}

QString GetCountersLifecycleName(int row) {
  switch (row) {
    case 0: return DeviceMetricsSource::tr("Received data size in bytes, network 1");
    case 1: return DeviceMetricsSource::tr("Received data size in bytes, network 2");
    case 2: return DeviceMetricsSource::tr("Receiver uptime (µs)");
    case 3: return DeviceMetricsSource::tr("Size of sent data in bytes");
    case 4: return DeviceMetricsSource::tr("Sender uptime (µs)");
    default: return QStringLiteral("Name err");
  }
}

// Size and bitrate come from separate lists for the receiver, so both must reach the network's
// index. For example, 1500000 bytes at 128.5 show as "1500000 (128.50 kb/s)".
QVariant DataSize(const std::int64_t* bytes, const float* bitrate) {
  if (!bytes || !bitrate) return {};
  return QStringLiteral("%1 (%2 %3)")
      .arg(QString::number(*bytes), QString::number(static_cast<double>(*bitrate), 'f', 2),
           DeviceMetricsSource::tr("kb/s"));
}

// Milliseconds to microseconds in decimal digits, so that no figure overflows.
QString MillisecondsAsMicroseconds(std::int64_t ms) {
  // 1500 gives "1500000"; zero is a case of its own because appending would give "0000".
  return ms == 0 ? QStringLiteral("0") : QString::number(ms) + QStringLiteral("000");
}

QVariant GetCountersLifecycleData(int row, const RtpState& state) {
  const auto& receiver = state.Receiver;
  const auto& sender = state.Sender;
  switch (row) {
    case 0:
      return DataSize(Network(receiver.TotalDataAmountProcessed, 0),
                      Network(receiver.TotalDataAmountProcessedBitrate, 0));
    case 1:
      return DataSize(Network(receiver.TotalDataAmountProcessed, 1),
                      Network(receiver.TotalDataAmountProcessedBitrate, 1));
    case 2: return MillisecondsAsMicroseconds(receiver.TotalAudioLengthProcessedMs);
    case 3: return DataSize(&sender.TotalDataAmountProcessed, &sender.TotalDataAmountProcessedBitrate);
    case 4: return QString::number(sender.TotalAudioLengthProcessed);
    default: return {};
  }
}

}  // namespace

// The timer is only set up here; the setters start it. Being single-shot, it fires once per start,
// so LoadMetricsSlot has to rearm it. The client is held by reference and must outlive this
// object.
DeviceMetricsSource::DeviceMetricsSource(RestApi::IRestClient& client) : m_client(client) {
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  m_timer.setInterval(kLoadIntervalMs);
  connect(&m_timer, &QTimer::timeout, this, &DeviceMetricsSource::LoadMetricsSlot);
}

DeviceMetricsSource::~DeviceMetricsSource() { setAutoLoadDeviceMetrics(false); }

void DeviceMetricsSource::RequestMetrics() {
  // Without a device nothing is asked; the cycle keeps ticking until one is chosen.
  if (!m_deviceId.empty()) m_client.GetDeviceMetrics(m_deviceId);
}

// Repeating the current value neither sends an extra request nor delays the next one. Switching
// off drops the stored answer, so after switching on again even an identical answer is announced.
void DeviceMetricsSource::setAutoLoadDeviceMetrics(bool load) {
  if (load == m_autoLoad) return;
  m_autoLoad = load;
  if (load) {
    RequestMetrics();
    m_timer.start();
  } else {
    m_timer.stop();
    m_metrics.reset();
  }
}

// With auto-load off the id is only stored, and the request waits for the switch-on. The same id
// returns early and leaves the running cycle alone.
void DeviceMetricsSource::setLoadDeviceId(const QString& id) {
  std::wstring wide = QtCommon::qToStdWString(id);
  if (wide == m_deviceId) return;
  m_deviceId = std::move(wide);
  if (!m_autoLoad) return;
  RequestMetrics();
  m_timer.start();  // restarts: the next request follows a full interval later
}

void DeviceMetricsSource::LoadMetricsSlot() {
  if (!m_autoLoad) return;
  RequestMetrics();
  m_timer.start();
}

// The answer is shared, not copied, so it must not be altered after it is handed over: the
// comparison with the next one relies on it. It is stored before the signals because their
// handlers may call GetData at once, and metricsReceived comes last, when both flags already match
// the answer.
void DeviceMetricsSource::OnDeviceMetricsReceived(const std::shared_ptr<RestApi::DeviceMetrics>& metrics) {
  if (!metrics) return;
  if (m_metrics && *m_metrics == *metrics) return;
  m_metrics = metrics;
  const bool onlyServer = !metrics->ClientSideState.has_value();
  if (onlyServer != m_onlyServerSide) {
    m_onlyServerSide = onlyServer;
    emit onlyServerSideChanged();
  }
  if (metrics->TimeDesynchronization != m_timeDesynchronization) {
    m_timeDesynchronization = metrics->TimeDesynchronization;
    emit timeDesynchronizationChanged();
  }
  emit metricsReceived();
}

int DeviceMetricsSource::GetRowCount(MetricsTableType type) const {
  switch (type) {
    case MetricsTableType::StatisticsPeriod: return kStatisticsRows;
    case MetricsTableType::CountersPeriod: return kCountersRows;
    case MetricsTableType::CountersLifecycle: return kLifecycleRows;
    case MetricsTableType::StatisticsLifecycle: break;
  }
  return 0;
}

QVariant DeviceMetricsSource::GetData(MetricsModelRole role, int row, MetricsTableType type, MetricsSide side) const {
  if (!m_metrics) return {};
  const RtpState* state = nullptr;
  // Without a client state the pointer stays null and the client table's cells are invalid, names
  // included, though GetRowCount still reports its rows.
  if (side == MetricsSide::Client && m_metrics->ClientSideState) state = &*m_metrics->ClientSideState;
  if (side == MetricsSide::Server) state = &m_metrics->ServerSideState;
  if (!state) return {};
  if (type != MetricsTableType::StatisticsPeriod && type != MetricsTableType::CountersPeriod &&
      type != MetricsTableType::CountersLifecycle)
    return {};
  // This has to come before the figures: the counter functions take no role and would return a
  // count as the validation value.
  if (role == MetricsModelRole::ValidationField) {
    if (type == MetricsTableType::StatisticsPeriod && row == 4)
      return static_cast<int>(MetricsValidationTypeConv.Forward(state->Receiver.BufferSizeValidation));
    return static_cast<int>(MetricsValidationType::None);
  }
  const bool named = role == MetricsModelRole::Name;
  switch (type) {
    case MetricsTableType::StatisticsPeriod:
      return named ? QVariant(GetStatisticsPeriodName(row, *state)) : GetStatisticsPeriodData(role, row, *state);
    case MetricsTableType::CountersPeriod:
      return named ? QVariant(GetCountersPeriodName(row)) : GetCountersPeriodData(row, *state);
    default: return named ? QVariant(GetCountersLifecycleName(row)) : GetCountersLifecycleData(row, *state);
  }
}

}  // namespace TolVoder::Ui
