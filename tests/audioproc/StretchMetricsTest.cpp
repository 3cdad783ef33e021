// The stretch buffers' metric sets: counters, gauges and timings fed by the hooks, the fill in
// milliseconds, the statistics texts, the info text, shared families and the soxr switches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "AudioProcTestEnv.h"
#include "StretchTestSupport.h"
#include "audioproc/RtpStretchBufferMetrics.h"
#include "base/hrt.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace {

using Network::RtpSoxrStretchBufferMetrics;
using Network::RtpStretchBufferMetrics;
using Network::StretchBufferType;

// Constant labels are part of a metric's identity, so a lookup must pass the same ones the set was
// built with.
const metrics::Labels kConst{{"device_id", "dev"}};

// Finds a metric by family and both label sets; the result is null if there is none, which the
// callers use to test for absence.
template <class T>
T* Metric(metrics::Registry& r, const std::string& family, const metrics::Labels& labels,
          const metrics::Labels& constant = kConst) {
  return stretchtest::FindMetric<T>(r, family, constant, labels);
}

// The total counters carry the period label besides the one for the error, the period counters
// only the latter. A missing counter gives -1, so it cannot pass for a count of 0.
long Counter(metrics::Registry& r, bool total, const metrics::LabelPair& what) {
  auto* c = total ? Metric<metrics::Counter<long>>(r, "total_rtp_errors", metrics::Labels{metrics::LabelPeriod, what})
                  : Metric<metrics::Counter<long>>(r, "period_rtp_errors", metrics::Labels{what});
  return c ? c->Value() : -1;
}

// Time of the last error of one kind: 0 while there was none, -1 if the gauge does not exist.
long Gauge(metrics::Registry& r, const metrics::LabelPair& what) {
  auto* g = Metric<metrics::Gauge<long>>(r, "rtp_stretch_last_err_time", metrics::Labels{what});
  return g ? g->Value() : -1;
}

// The info metric is looked up with empty constant labels, so sets with different device labels
// are told apart here by the component name alone.
std::string InfoText(metrics::Registry& r, const std::string& comp) {
  auto* info = Metric<metrics::Info<std::string>>(
      r, "info", metrics::Labels{{metrics::CompId, comp}, metrics::LabelDescription}, {});
  if (!info) return "(none)";
  return std::get<metrics::ClientMetric::Info>(info->Collect().value).value;
}

// The 40 and 80 are the delays that appear as [40:80] in the info text unless a test sets the
// transport delays.
Network::StretchBufferContext Ctx(std::uint32_t rate, bool state = false, bool trace = false) {
  auto c = stretchtest::Context(StretchBufferType::Bypass, rate, 1, 40, 80);
  c.StateLogEnabled = state;
  c.TraceLogEnabled = trace;
  return c;
}

class MetricsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The statistics print times of day, and the expected 00:00:00 for no error holds only in UTC.
    // The tzset call makes the C library take up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    audioproctest::ClearLog();
  }
  metrics::Registry registry;
  // The sets keep a pointer to this buffer and read its fill in their hooks, so it lives in the
  // fixture and outlasts the sets made in a test.
  stretchtest::FixedFillBuffer buffer;
};

TEST_F(MetricsTest, PullsAndPushesCountTheirFailures) {
  for (bool state : {false, true}) {
    metrics::Registry r;
    RtpStretchBufferMetrics set(r, kConst, "rtp_stretch", Ctx(48000, state), &buffer);
    // The hooks take the start time of the operation in microseconds and derive the duration from
    // it.
    const long start = static_cast<long>(HRT_GetMicrosec());
    set.OnMetricsPull(start, true);
    EXPECT_EQ(Counter(r, false, metrics::LabelPullErrors), 0);
    EXPECT_EQ(Gauge(r, metrics::LabelLastErrPullTime), 0);
    set.OnMetricsPull(start, false);  // failed pulls always count
    EXPECT_EQ(Counter(r, false, metrics::LabelPullErrors), 1);
    EXPECT_EQ(Counter(r, true, metrics::LabelPullErrors), 1);
    EXPECT_GT(Gauge(r, metrics::LabelLastErrPullTime), 0);
    set.OnMetricsPush(start, false);  // failed pushes only with the state switch
    EXPECT_EQ(Counter(r, false, metrics::LabelPushErrors), state ? 1 : 0);
    EXPECT_EQ(Counter(r, true, metrics::LabelPushErrors), state ? 1 : 0);
    // Without the state switch the push error time stays at 0, in step with its counters.
    EXPECT_EQ(Gauge(r, metrics::LabelLastErrPushTime) > 0, state);
    set.OnMetricsDropPacket();
    EXPECT_EQ(Counter(r, false, metrics::LabelDropPackets), 1);
    EXPECT_EQ(Counter(r, true, metrics::LabelDropPackets), 1);
    EXPECT_GT(Gauge(r, metrics::LabelLastErrDropPacketTime), 0);
    auto* pull = Metric<metrics::DurationStat<long>>(r, "buffer_timing", metrics::Labels{metrics::LabelPullTime});
    auto* push = Metric<metrics::DurationStat<long>>(r, "buffer_timing", metrics::Labels{metrics::LabelPushTime});
    // Timings cover failed calls as well: two pulls, and one push even when its failure is not
    // counted.
    EXPECT_EQ(pull->Get(false).steps, 2u);
    EXPECT_EQ(push->Get(false).steps, 1u);
    auto* size = Metric<metrics::ValueStat<double>>(r, "buffer_size", metrics::Labels{metrics::LabelBufferSize});
    // Two pulls and one push each recorded the fill; the dropped packet did not.
    EXPECT_EQ(size->Get(false).steps, 3u);
    set.Reset();
    EXPECT_EQ(Counter(r, true, metrics::LabelPullErrors), 0);
    EXPECT_EQ(Gauge(r, metrics::LabelLastErrPullTime), 0);
    EXPECT_EQ(size->Get(false).steps, 0u);
    EXPECT_EQ(InfoText(r, "rtp_stretch"), "Bypass.OnPull[40:80]");  // Reset keeps the info
  }
}

TEST_F(MetricsTest, FillInMillisecondsPerWholeKilohertz) {
  const struct {
    std::uint32_t rate;
    std::uint64_t fill;
    // Expected fill. 44100 Hz counts as 44 whole kilohertz, so 441 frames give about 10.02 ms, not
    // 10. Below 1 kHz the whole part would be 0 and the exact rate is used: 50 / 0.5 = 100. A rate
    // of 0 gives 0 without a division.
    double ms;
  } table[] = {{48000, 480, 10.0}, {44100, 441, 441.0 / 44.0}, {500, 50, 100.0}, {0, 50, 0.0}};
  for (const auto& row : table) {
    // A registry of its own for each row keeps the maximum below down to a single observation.
    metrics::Registry r;
    buffer.fill = row.fill;
    RtpStretchBufferMetrics set(r, kConst, "rtp_stretch", Ctx(row.rate), &buffer);
    set.OnMetricsPull(static_cast<long>(HRT_GetMicrosec()), true);
    auto* size = Metric<metrics::ValueStat<double>>(r, "buffer_size", metrics::Labels{metrics::LabelBufferSize});
    EXPECT_DOUBLE_EQ(size->Get(false).max, row.ms) << row.rate;
  }
}

TEST_F(MetricsTest, StatisticsTextAndPeriods) {
  RtpStretchBufferMetrics set(registry, kConst, "rtp_stretch", Ctx(48000, true), &buffer);
  std::wostringstream quiet;
  set.OnMetricsDropPacket();
  // A drop alone does not bring out any text, and the period counters keep running until a block
  // is really written.
  EXPECT_FALSE(set.CollectStatistics(quiet));
  EXPECT_TRUE(quiet.str().empty());
  EXPECT_EQ(Counter(registry, false, metrics::LabelDropPackets), 1);  // nothing reset

  // 960 frames are 20 ms at 48 kHz.
  buffer.fill = 960;
  const long start = static_cast<long>(HRT_GetMicrosec());
  set.OnMetricsPull(start, false);
  std::wostringstream out;
  EXPECT_FALSE(set.CollectStatistics(out));
  const std::wstring text = out.str();
  const std::wstring e = ::Environment()->DebugLog()->LineEnd;  // CR LF and the indent
  const std::wstring p = e + L"STATISTICS: RtpStretchBuffer: ";
  // Position 0: the block opens with a line end and the prefix, with nothing before them.
  EXPECT_EQ(text.find(p + L"BufferSize:  steps=1"), 0u) << text;
  EXPECT_NE(text.find(p + L"PushTime (mks): steps = 0"), std::wstring::npos) << text;
  EXPECT_NE(text.find(p + L"PullTime (mks): Steps = 1"), std::wstring::npos) << text;
  // The figures are the period count, then the total, then the time of the last one. This drop was
  // made before the quiet call and is still in the period.
  EXPECT_NE(text.find(p + L"drops=1/1("), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"), push_errors=0/0(00:00:00)" + e), std::wstring::npos) << text;
  EXPECT_EQ(text.substr(text.size() - e.size()), e);
  // Writing the block closes the period: its counters return to 0 while the totals go on.
  EXPECT_EQ(Counter(registry, false, metrics::LabelDropPackets), 0);
  EXPECT_EQ(Counter(registry, true, metrics::LabelDropPackets), 1);

  set.OnMetricsDropPacket();
  set.OnMetricsPull(start, true);
  std::wostringstream next;
  set.CollectStatistics(next);
  // One new drop in this period, two in all. The pull succeeded, so its errors read 0 for the
  // period and keep the 1 from before.
  EXPECT_NE(next.str().find(L"drops=1/2("), std::wstring::npos) << next.str();
  EXPECT_NE(next.str().find(L"pull_errors=0/1("), std::wstring::npos) << next.str();

  audioproctest::ClearLog();
  set.ToLog(L"ignored");
  EXPECT_EQ(audioproctest::LogTextsWith(L"").size(), 1u);  // one record, even with no text
}

TEST_F(MetricsTest, SetsShareFamiliesAndTheInfoText) {
  buffer.fill = 48;
  auto c = Ctx(48000);
  // With StretchOption false the text says OnPush, and the transport delays of 20 and 40 replace
  // the 40 and 80 of the context.
  c.StretchOption = false;
  c.Transport.RecvDelay = 20;
  c.Transport.RecvDelayMax = 40;
  auto first = std::make_unique<RtpStretchBufferMetrics>(registry, kConst, "rtp_stretch", c, &buffer);
  first->OnMetricsPull(static_cast<long>(HRT_GetMicrosec()), false);
  // Both sets use the same registry, family and labels, so they share the metrics, and
  // constructing the second one resets what the first had counted.
  RtpStretchBufferMetrics second(registry, kConst, "rtp_stretch", c, &buffer);  // clears them
  EXPECT_EQ(Counter(registry, true, metrics::LabelPullErrors), 0);
  EXPECT_EQ(InfoText(registry, "rtp_stretch"), "Bypass.OnPush[20:40]");
  first.reset();  // the metrics stay with the registry
  // Counting still works after the first set is gone, since destroying it did not take the shared
  // metrics along.
  second.OnMetricsPull(static_cast<long>(HRT_GetMicrosec()), false);
  EXPECT_EQ(Counter(registry, true, metrics::LabelPullErrors), 1);

  RtpSoxrStretchBufferMetrics soxr(registry, {{"device_id", "s"}}, c, &buffer);
  // The type in this text is Soxr although the context says Bypass: it comes from the kind of set,
  // not from the context.
  EXPECT_EQ(InfoText(registry, "soxr_stretch"), "Soxr.OnPush[20:40]");

  // A constant label that a metric label repeats fails the guarded part only.
  RtpStretchBufferMetrics clash(registry, {{"param_id", "x"}}, "clash", c, &buffer);
  EXPECT_EQ(
      audioproctest::LogTextsWith(L"RtpStretchBuffer exception: Label name already present in constant labels").size(),
      1u);
  // After the failed set-up the hooks and the statistics must still be callable and do nothing.
  // The info text does not depend on the guarded part, so it is there all the same.
  clash.OnMetricsPull(0, false);
  clash.OnMetricsDropPacket();
  std::wostringstream none;
  EXPECT_FALSE(clash.CollectStatistics(none));
  EXPECT_EQ(InfoText(registry, "clash"), "Bypass.OnPush[20:40]");
}

TEST_F(MetricsTest, SoxrSwitchesChooseItsMetricsAndText) {
  const struct {
    // The state switch brings the resampling and conversion timings, the trace switch the ratio
    // statistics. The two rows turn on one at a time, so each text must lack what the other has.
    bool state, trace;
    const wchar_t* present;
    const wchar_t* absent;
  } table[] = {
      {true, false, L"STATISTICS: SoxrStretchBuffer: SoxrResamplerTime (mks)Steps = 1", L"IoRatio"},
      {false, true, L"STATISTICS: SoxrStretchBuffer: IoRatio:  steps=1", L"ConversionTime"},
  };
  for (const auto& row : table) {
    metrics::Registry r;
    const metrics::Labels constant{{"device_id", "d"}};
    auto c = Ctx(48000, row.state, row.trace);
    c.SyncScheme.ResamplerType = dsp::AudioResamplerType::Soxr;
    RtpSoxrStretchBufferMetrics set(r, constant, c, &buffer);
    const long start = static_cast<long>(HRT_GetMicrosec());
    // Every hook is called in both rows, whichever switches are on, so hooks whose metric was not
    // created must cope with that.
    set.OnMetricsResamplingComplete(start);
    set.OnMetricsConversionComplete(start);
    set.OnMetricsIoRatioChanged(1.0001);
    set.OnMetricsBufferSizeChanged(12.5);
    auto* ratio = stretchtest::FindMetric<metrics::ValueStat<double>>(r, "buffer_size", constant,
                                                                      metrics::Labels{metrics::LabelIoRatio});
    auto* resampling = stretchtest::FindMetric<metrics::DurationStat<long>>(
        r, "buffer_timing", constant, metrics::Labels{metrics::LabelResamplingTime});
    EXPECT_EQ(ratio != nullptr, row.trace);
    EXPECT_EQ(resampling != nullptr, row.state);
    // The fill statistic does not depend on either switch. It shares its family with the ratio and
    // differs only by label, so the values 12.5 and 1.0001 would show a mix-up.
    auto* size = stretchtest::FindMetric<metrics::ValueStat<double>>(r, "buffer_size", constant,
                                                                     metrics::Labels{metrics::LabelBufferSize});
    EXPECT_EQ(size->Get(false).max, 12.5);
    if (ratio) {
      EXPECT_EQ(ratio->Get(false).max, 1.0001);  // its own observations
    }
    std::wostringstream out;
    EXPECT_FALSE(set.CollectStatistics(out));
    const std::wstring text = out.str();
    EXPECT_NE(text.find(L"STATISTICS: SoxrStretchBuffer: Type: Soxr"), std::wstring::npos);
    EXPECT_NE(text.find(row.present), std::wstring::npos) << text;
    EXPECT_EQ(text.find(row.absent), std::wstring::npos) << text;
    const std::wstring e = ::Environment()->DebugLog()->LineEnd;
    // This is where the text differs from that of the plain set, which ends with a line end.
    EXPECT_NE(text.substr(text.size() - e.size()), e);  // no line break closes the block
  }
}

}  // namespace
