/*
 * Records how a stretch buffer performs in registry metrics and turns them into log text. The
 * constructor adds the families, then InitMetrics fetches the single metrics into pointers; users
 * of these pointers check for null, so a set whose set-up broke off records less instead of
 * crashing. The pull, push and drop hooks write under m_mutex, and CollectStatistics copies the
 * figures under the same lock before it formats them. The derived set for the resampling buffer
 * adds metrics that depend on the log switches, and guards its reset and snapshot with a second
 * mutex.
 */
#include "audioproc/RtpStretchBufferMetrics.h"

#include <ctime>
#include <cwchar>
#include <memory>

#include "audioproc/StretchBuffer.h"
#include "base/hrt.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/WStringFormat.h"
#include "core/metrics/MetricNames.h"

namespace Network {

namespace {

const wchar_t kPrefix[] = L"STATISTICS: RtpStretchBuffer: ";
const wchar_t kSoxrPrefix[] = L"STATISTICS: SoxrStretchBuffer: ";

metrics::Labels MakeLabels(std::initializer_list<metrics::LabelPair> pairs) {
  return metrics::Labels(pairs.begin(), pairs.end());
}

// A system-clock time in nanoseconds as local "%T"; the epoch for a time never set.
std::wstring LocalTimeOfDay(long ns) {
  // Whole seconds are enough for a time of day: 1500000000 ns becomes second 1. A value of 0
  // prints as the local time of the epoch, for instance 02:00:00 in a zone two hours ahead of UTC.
  const std::time_t seconds = static_cast<std::time_t>(ns / 1000000000);
  std::tm parts{};
  // localtime_r fills the local parts and no shared static, so sets collected on different threads
  // do not overwrite each other's time.
  if (localtime_r(&seconds, &parts) == nullptr) return L"00:00:00";
  wchar_t text[32];
  const std::size_t n = std::wcsftime(text, 32, L"%T", &parts);
  return std::wstring(text, n);
}

// One line of a statistics text: line end, prefix, title, figures.
template <class Data>
void Line(std::wostream& out, const std::wstring& lineEnd, const wchar_t* prefix, const wchar_t* title,
          const Data& data) {
  out << lineEnd << prefix << title;
  data.ToStream(out);
}

}  // namespace

RtpStretchBufferMetrics::RtpStretchBufferMetrics(metrics::Registry& registry, const metrics::Labels& constantLabels,
                                                 const std::string& name, const StretchBufferContext& context,
                                                 Media::ISyncStretchBuffer* buffer)
    : IRtpAudioStatsData(registry, name), m_context(context), m_buffer(buffer) {
  m_periodFamily =
      &registry.AddFamily<metrics::Counter<long>>("period_rtp_errors", "Observation period errors", constantLabels);
  m_totalFamily =
      &registry.AddFamily<metrics::Counter<long>>("total_rtp_errors", "Total app life cycle errors", constantLabels);
  m_sizeFamily = &registry.AddFamily<metrics::ValueStat<double>>("buffer_size", "Stretch buffer size statistics (ms)",
                                                                 constantLabels);
  m_timingFamily = &registry.AddFamily<metrics::DurationStat<long>>("buffer_timing", "Stretch buffer timing statistics",
                                                                    constantLabels);
  m_errTimeFamily = &registry.AddFamily<metrics::Gauge<long>>("rtp_stretch_last_err_time",
                                                              "Last stretch buffer error timepoints", constantLabels);
  // Unlike the other families, this one is registered without the constant labels.
  m_infoFamily =
      &registry.AddFamily<metrics::Info<std::string>>("info", "Stretch buffer information", metrics::Labels());
  // Fetched before the try block because _SetInfo uses m_info without a null check.
  m_info = &m_infoFamily->Add(MakeLabels({m_compLabel, metrics::LabelDescription}));
  try {
    _SetInfo(m_context.StretchBufferType);
    // A virtual call from this constructor could not reach a derived override anyway; the
    // qualified name makes that plain. A derived class has to run its own InitMetrics from its own
    // constructor.
    RtpStretchBufferMetrics::InitMetrics();
  } catch (const std::exception& e) {
    _LogException(L"RtpStretchBuffer exception: %ls", e);
  }
}

void RtpStretchBufferMetrics::_SetInfo(Network::StretchBufferType type) {
  // With StretchOption set, a target of 40 ms and a size of 200 ms, the text ends in
  // ".OnPull[40:200]". The casts match the %d fields.
  const std::wstring text = wstring_format(
      L"%ls.%ls[%d:%d]", Media::StretchBufferTypeToStr(type).c_str(), m_context.StretchOption ? L"OnPull" : L"OnPush",
      static_cast<int>(m_context.TargetDelayMs()), static_cast<int>(m_context.BufferSizeMs()));
  m_info->Set(text::UTF16_UTF8(text));
}

void RtpStretchBufferMetrics::InitMetrics() {
  using namespace metrics;
  // For the derived set this code runs twice, first from the base constructor and then from the
  // derived InitMetrics, so it relies on Add accepting labels that are already present. The period
  // and total counters live in separate families, since CollectStatistics clears only the first
  // kind.
  m_period.pulls = &m_periodFamily->Add(MakeLabels({LabelPullErrors}));
  m_period.pushes = &m_periodFamily->Add(MakeLabels({LabelPushErrors}));
  m_period.drops = &m_periodFamily->Add(MakeLabels({LabelDropPackets}));
  m_total.pulls = &m_totalFamily->Add(MakeLabels({LabelPeriod, LabelPullErrors}));
  m_total.pushes = &m_totalFamily->Add(MakeLabels({LabelPeriod, LabelPushErrors}));
  m_total.drops = &m_totalFamily->Add(MakeLabels({LabelPeriod, LabelDropPackets}));
  m_bufferSize = &m_sizeFamily->Add(MakeLabels({LabelBufferSize}));
  m_pushTime = &m_timingFamily->Add(MakeLabels({LabelPushTime}));
  m_pullTime = &m_timingFamily->Add(MakeLabels({LabelPullTime}));
  m_lastPullErr = &m_errTimeFamily->Add(MakeLabels({LabelLastErrPullTime}));
  m_lastPushErr = &m_errTimeFamily->Add(MakeLabels({LabelLastErrPushTime}));
  m_lastDropErr = &m_errTimeFamily->Add(MakeLabels({LabelLastErrDropPacketTime}));
}

void RtpStretchBufferMetrics::_OnOperation(long start, bool ok, bool countFailure, metrics::DurationStat<long>* time,
                                           metrics::Counter<long>* period, metrics::Counter<long>* total,
                                           metrics::Gauge<long>* last) {
  // The end time is read before locking, so that waiting for m_mutex does not lengthen the
  // measured duration.
  const long now = static_cast<long>(HRT_GetMicrosec());
  std::lock_guard lock(m_mutex);
  // The fill is sampled on each pull and push, failed ones included. The buffer is asked while
  // m_mutex is held, so its GetNumElems must not lead back into one of these hooks.
  if (m_bufferSize != nullptr && m_buffer != nullptr)
    m_bufferSize->Observe(
        Media::FramesToStatMs(static_cast<double>(m_buffer->GetNumElems()), m_context.Format.GetSampleFrequency()));
  if (!ok && countFailure) {
    if (total != nullptr) total->Increment();
    if (period != nullptr) period->Increment();
    if (last != nullptr) last->Set(metrics::NowNs());
  }
  // Failed operations also enter the duration statistics, whatever countFailure says.
  if (time != nullptr) time->Observe(start, now);
}

void RtpStretchBufferMetrics::OnMetricsPull(long start, bool ok) {
  _OnOperation(start, ok, true, m_pullTime, m_period.pulls, m_total.pulls, m_lastPullErr);
}

void RtpStretchBufferMetrics::OnMetricsPush(long start, bool ok) {
  // Failed pulls are counted in any case, failed pushes only while StateLogEnabled is set. With it
  // off, a failed push still adds its fill and duration but leaves both counters and m_lastPushErr
  // alone.
  _OnOperation(start, ok, m_context.StateLogEnabled, m_pushTime, m_period.pushes, m_total.pushes, m_lastPushErr);
}

void RtpStretchBufferMetrics::OnMetricsDropPacket() {
  // A drop observes no fill, so drops alone do not make CollectStatistics write; they show up in
  // the next text that has a fill to report.
  std::lock_guard lock(m_mutex);
  if (m_period.drops != nullptr) m_period.drops->Increment();
  if (m_total.drops != nullptr) m_total.drops->Increment();
  if (m_lastDropErr != nullptr) m_lastDropErr->Set(metrics::NowNs());
}

void RtpStretchBufferMetrics::Reset() {
  // Clearing through the common base type lets one helper serve counters, gauges and statistics
  // alike, and skip those that were not created.
  auto clear = [](metrics::Metric* m) {
    if (m != nullptr) m->Clear();
  };
  std::lock_guard lock(m_mutex);
  // Here the totals go back to zero too, while CollectStatistics clears just the period counters.
  // The info text is kept.
  for (const ErrorCounters* c : {&m_period, &m_total}) {
    clear(c->pulls);
    clear(c->pushes);
    clear(c->drops);
  }
  clear(m_lastPullErr);
  clear(m_lastPushErr);
  clear(m_lastDropErr);
  clear(m_pushTime);
  clear(m_pullTime);
  clear(m_bufferSize);
}

bool RtpStretchBufferMetrics::CollectStatistics(std::wostringstream& out) {
  auto value = [](const metrics::Counter<long>* c) { return c ? c->Value() : 0L; };
  auto read = [](const metrics::Gauge<long>* g) { return g ? g->Value() : 0L; };
  long periodPushes, periodPulls, periodDrops, totalPulls, totalPushes, totalDrops;
  long lastDrop, lastPull, lastPush;
  metrics::ValueStatData<double> size;
  metrics::DurationStatData<long> push, pull;
  {
    std::lock_guard lock(m_mutex);
    // Returning before anything is cleared keeps the period counters, so their errors carry over
    // to the next text.
    if (m_bufferSize == nullptr || m_bufferSize->IsEmpty()) return false;
    periodPushes = value(m_period.pushes);
    periodPulls = value(m_period.pulls);
    periodDrops = value(m_period.drops);
    totalPulls = value(m_total.pulls);
    totalPushes = value(m_total.pushes);
    totalDrops = value(m_total.drops);
    // Reading and clearing under one lock means no error can slip in between and be lost. With 3
    // new pull errors out of 10, the text shows pull_errors=3/10; if none follow, the next one
    // shows 0/10.
    for (metrics::Counter<long>* c : {m_period.pushes, m_period.pulls, m_period.drops})
      if (c) c->Clear();
    lastDrop = read(m_lastDropErr);
    lastPull = read(m_lastPullErr);
    lastPush = read(m_lastPushErr);
    size = m_bufferSize->Get(true);
    push = Snapshot<metrics::DurationStatData<long>>(m_pushTime);
    pull = Snapshot<metrics::DurationStatData<long>>(m_pullTime);
  }
  // From here on only local copies are used, so the hooks need not wait for the formatting.
  const std::wstring e = LineEnd();
  Line(out, e, kPrefix, L"BufferSize: ", size);
  Line(out, e, kPrefix, L"PushTime (mks): ", push);
  Line(out, e, kPrefix, L"PullTime (mks): ", pull);
  out << e << kPrefix << L"drops=" << periodDrops << L"/" << totalDrops << L"(" << LocalTimeOfDay(lastDrop) << L")"
      << L", pull_errors=" << periodPulls << L"/" << totalPulls << L"(" << LocalTimeOfDay(lastPull) << L")"
      << L", push_errors=" << periodPushes << L"/" << totalPushes << L"(" << LocalTimeOfDay(lastPush) << L")" << e;
  return false;
}

// ---- the resampling buffer's set -------------------------------------------------------------

RtpSoxrStretchBufferMetrics::RtpSoxrStretchBufferMetrics(metrics::Registry& registry,
                                                         const metrics::Labels& constantLabels,
                                                         const StretchBufferContext& context,
                                                         Media::ISyncStretchBuffer* buffer)
    : RtpStretchBufferMetrics(registry, constantLabels, "soxr_stretch", context, buffer) {
  try {
    // Replaces the text the base constructor has just set from m_context.StretchBufferType.
    _SetInfo(Network::StretchBufferType::Soxr);
    RtpSoxrStretchBufferMetrics::InitMetrics();
  } catch (const std::exception& e) {
    _LogException(L"RtpSoxrStretchBuffer exception: %ls", e);
  }
}

void RtpSoxrStretchBufferMetrics::InitMetrics() {
  RtpStretchBufferMetrics::InitMetrics();
  // Metrics whose log switch is off are not created; their pointers stay null, which also turns
  // the matching hooks into no-ops. m_context is const, so this choice holds for the lifetime of
  // the set.
  if (m_context.TraceLogEnabled) m_ioRatio = &m_sizeFamily->Add(MakeLabels({metrics::LabelIoRatio}));
  if (m_context.StateLogEnabled) {
    m_resamplingTime = &m_timingFamily->Add(MakeLabels({metrics::LabelResamplingTime}));
    m_conversionTime = &m_timingFamily->Add(MakeLabels({metrics::LabelConversionTime}));
  }
}

void RtpSoxrStretchBufferMetrics::Reset() {
  // The base call has released m_mutex before m_soxrMutex is taken. CollectStatistics follows the
  // same order, so neither method holds both and no lock order between them arises.
  RtpStretchBufferMetrics::Reset();
  std::lock_guard lock(m_soxrMutex);
  if (m_context.TraceLogEnabled && m_ioRatio) m_ioRatio->Clear();
  if (m_context.StateLogEnabled) {
    if (m_conversionTime) m_conversionTime->Clear();
    if (m_resamplingTime) m_resamplingTime->Clear();
  }
}

void RtpSoxrStretchBufferMetrics::OnMetricsConversionComplete(long start) {
  // Leaves before reading the clock, so a switched-off measurement costs next to nothing.
  if (!m_context.StateLogEnabled || m_conversionTime == nullptr) return;
  m_conversionTime->Observe(start, static_cast<long>(HRT_GetMicrosec()));
}

void RtpSoxrStretchBufferMetrics::OnMetricsResamplingComplete(long start) {
  if (!m_context.StateLogEnabled || m_resamplingTime == nullptr) return;
  m_resamplingTime->Observe(start, static_cast<long>(HRT_GetMicrosec()));
}

void RtpSoxrStretchBufferMetrics::OnMetricsIoRatioChanged(double ratio) {
  if (m_ioRatio != nullptr) m_ioRatio->Observe(ratio);
}

void RtpSoxrStretchBufferMetrics::OnMetricsBufferSizeChanged(double fillMs) {
  // The value arrives in milliseconds and joins the same statistic that the pull and push hooks
  // feed with their own fill samples.
  if (m_bufferSize != nullptr) m_bufferSize->Observe(fillMs);
}

bool RtpSoxrStretchBufferMetrics::CollectStatistics(std::wostringstream& out) {
  // The base text comes first. Its result is ignored, so the lines below are written even when the
  // base had no fill to report and wrote nothing.
  RtpStretchBufferMetrics::CollectStatistics(out);
  const bool trace = m_context.TraceLogEnabled;
  const bool state = m_context.StateLogEnabled;
  metrics::ValueStatData<double> ratio, size;
  metrics::DurationStatData<long> push, pull, conversion, resampling;
  conversion.Reset();
  resampling.Reset();
  {
    std::lock_guard lock(m_soxrMutex);
    if (trace && m_ioRatio) ratio = m_ioRatio->Get(true);
    if (m_bufferSize) size = m_bufferSize->Get(true);
    push = Snapshot<metrics::DurationStatData<long>>(m_pushTime);
    pull = Snapshot<metrics::DurationStatData<long>>(m_pullTime);
    if (state) {
      conversion = Snapshot<metrics::DurationStatData<long>>(m_conversionTime);
      resampling = Snapshot<metrics::DurationStatData<long>>(m_resamplingTime);
    }
  }
  const std::wstring e = LineEnd();
  // No line end is put in front, because the base text, if written, already finishes with one; the
  // lines after this bring their own.
  out << kSoxrPrefix << L"Type: " << AudioResamplerType2Str(m_context.SyncScheme.ResamplerType);
  if (trace) Line(out, e, kSoxrPrefix, L"IoRatio: ", ratio);
  Line(out, e, kSoxrPrefix, L"BufferSize: ", size);
  if (state) {
    Line(out, e, kSoxrPrefix, L"ConversionTime (mks)", conversion);
    Line(out, e, kSoxrPrefix, L"PushTime (mks): ", push);
    Line(out, e, kSoxrPrefix, L"PullTime (mks): ", pull);
    Line(out, e, kSoxrPrefix, L"SoxrResamplerTime (mks)", resampling);
  }
  return false;
}

}  // namespace Network
