// The sender, resampling-sender and receiver metric sets: what each hook adds to the registry,
// the statistics texts and their read-and-clear, shared families, and a set whose metrics could
// be added only in part.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "RtpTestSupport.h"
#include "core/metrics/ClientMetricsParser.h"
#include "core/metrics/MetricNames.h"
#include "rtp/RtpReceiverMetrics.h"
#include "rtp/RtpSenderMetrics.h"

namespace {

using metrics::Labels;
using Network::RtpAudioReceiverMetrics;
using Network::RtpAudioSenderMetrics;
using Network::RtpSoxrAudioSenderMetrics;

const Labels kDevice{{"device_id", "dev"}, metrics::LabelCompSender};
const Labels kRecvDevice{{"device_id", "dev"}, metrics::LabelCompReceiver};

template <class T>
T* Find(metrics::Registry& r, const std::string& family, const Labels& labels, const Labels& constant) {
  // Asks the registry to add the family once more, under the same name and constant labels, which
  // leads back to the family the metric set filled. The cast turns a metric of another type into
  // null, and a null from the lookup stays null, so callers have a single result to test.
  return dynamic_cast<T*>(r.AddFamily<T>(family, "", constant).Find(labels));
}

long SenderCount(metrics::Registry& r, const Labels& labels) {
  auto* c = Find<metrics::Counter<long>>(r, "sender_counters", labels, kDevice);
  // An absent counter reads as -1, which keeps it apart from one that exists and stands at 0.
  return c ? c->Value() : -1;
}
std::uint64_t SenderSteps(metrics::Registry& r, const metrics::LabelPair& what) {
  auto* d = Find<metrics::DurationStat<long>>(r, "sender_timing", Labels{what}, kDevice);
  // Get(false) leaves the statistic as it was, so a test can read the same one repeatedly. An
  // absent statistic also reads as 0 here, so a 0 alone does not prove that the metric exists.
  return d ? d->Get(false).steps : 0;
}
long RecvCount(metrics::Registry& r, const Labels& labels, const Labels& constant = kRecvDevice) {
  auto* c = Find<metrics::Counter<long>>(r, "Counters", labels, constant);
  return c ? c->Value() : -1;
}
std::uint64_t RecvSteps(metrics::Registry& r, const Labels& labels) {
  auto* d = Find<metrics::DurationStat<long>>(r, "Benchmarks", labels, kRecvDevice);
  return d ? d->Get(false).steps : 0;
}

// The packet counter carries no LabelPeriod, while the byte and audio totals below do. The partly
// added sender set further down relies on this: a constant LabelPeriod collides with the totals
// but not with the packet counter.
const Labels kPackets{metrics::LabelPacketsProcessedCount};
const Labels kBytes{metrics::LabelPeriod, metrics::LabelTotalDataAmountProcessed};
const Labels kAudio{metrics::LabelPeriod, metrics::LabelTotalProcessedAudioLength};

TEST(RtpSenderMetrics, HooksCountPacketsBytesAndAudioAndTimeTheWork) {
  metrics::Registry r;
  RtpAudioSenderMetrics set(r, kDevice);
  set.OnMetricsSendAudioStarted();
  set.OnMetricsEncodingStarted();
  set.OnMetricsEncodingCompleted();
  set.OnMetricsSendAudioCompleted(5000);
  set.OnMetricsSendPacketsStarted();
  set.OnMetricsSendPacketsCompleted(972);
  set.OnMetricsSendPacketsStarted();
  set.OnMetricsSendPacketsCompleted(0);  // counts the packet, adds no bytes
  set.OnMetricsSendPacketsStarted();
  set.OnMetricsSendPacketsCompleted(std::uint64_t{1} << 63);  // not a byte count
  set.OnMetricsSendAudioStarted();
  // An all-ones length is left out of the audio total, which stays at 5000, yet the work still
  // counts as a timed step.
  set.OnMetricsSendAudioCompleted(~std::uint64_t{0});
  EXPECT_EQ(SenderCount(r, kPackets), 3);
  EXPECT_EQ(SenderCount(r, kBytes), 972);
  EXPECT_EQ(SenderCount(r, kAudio), 5000);
  // Five steps are the two audio sends and the three packet sends. The encoding ran inside the
  // first audio send and has its own statistic, so it adds nothing here.
  EXPECT_EQ(SenderSteps(r, metrics::LabelProcessingTotalTime), 5u);
  EXPECT_EQ(SenderSteps(r, metrics::LabelProcessingIdleTime), 4u);  // between the five pieces of work
  EXPECT_EQ(SenderSteps(r, metrics::LabelSendPacketsProcessingTime), 3u);
  EXPECT_EQ(SenderSteps(r, metrics::LabelEncoderProcessingTime), 1u);
  // Records a duration from two given times instead of the clock: 250 - 100 = 150. It becomes the
  // maximum as long as the real encoding timed above, with nothing between its two hooks, took
  // less.
  set.OnMetricsEncodingObserve(100, 250);
  EXPECT_EQ(Find<metrics::DurationStat<long>>(r, "sender_timing", Labels{metrics::LabelEncoderProcessingTime}, kDevice)
                ->Get(false)
                .max,
            150);

  set.Reset();  // everything but the packet send time
  EXPECT_EQ(SenderCount(r, kPackets), 0);
  EXPECT_EQ(SenderCount(r, kBytes), 0);
  EXPECT_EQ(SenderCount(r, kAudio), 0);
  EXPECT_EQ(SenderSteps(r, metrics::LabelProcessingTotalTime), 0u);
  EXPECT_EQ(SenderSteps(r, metrics::LabelEncoderProcessingTime), 0u);
  EXPECT_EQ(SenderSteps(r, metrics::LabelSendPacketsProcessingTime), 3u);
}

TEST(RtpSenderMetrics, StatisticsTextsReadAndClearAndNeverReportErrors) {
  metrics::Registry r;
  RtpAudioSenderMetrics set(r, kDevice);
  set.OnMetricsSendPacketsStarted();
  set.OnMetricsSendPacketsCompleted(100);
  std::wostringstream out;
  // False means that there are no errors to report. The timings are written all the same, so the
  // return value does not tell whether there is text.
  EXPECT_FALSE(set.CollectStatistics(out));
  const std::wstring text = out.str();
  const std::wstring e = ::Environment()->DebugLog()->LineEnd;
  const std::wstring p = e + L"STATISTICS: RtpAudioSender.State: ";
  // With start position 0, rfind can match at the very beginning only, which makes this a prefix
  // test. The measured figures after the prefix vary from run to run, so the full text cannot be
  // compared.
  EXPECT_EQ(text.rfind(p + L"[AudioSender]:" + p + L"CycleTime (mks):", 0), 0u) << text;
  EXPECT_NE(text.find(p + L"IdleTime (mks):"), std::wstring::npos);
  EXPECT_NE(text.find(p + L"EncodeTime (mks):"), std::wstring::npos);
  EXPECT_EQ(SenderSteps(r, metrics::LabelProcessingTotalTime), 0u);  // read with reset
  EXPECT_EQ(SenderCount(r, kPackets), 1);                            // counters stay

  RtpSoxrAudioSenderMetrics soxr(r, kDevice);
  // Ratios are stored in millionths: 1.0 becomes 1000000 and 0.9995 becomes 999500.
  for (double ratio : {1.0, 0.9995}) soxr.OnMetricsIoRatioChanged(ratio);
  auto* ratio = Find<metrics::ValueStat<double>>(r, "soxr", Labels{metrics::LabelStreamRateRatioTx}, kDevice);
  ASSERT_NE(ratio, nullptr);
  // Read without clearing, and before the text is collected, because collecting empties this
  // statistic.
  const auto data = ratio->Get(false);
  EXPECT_DOUBLE_EQ(data.max, 1000000.0);
  EXPECT_DOUBLE_EQ(data.min, 999500.0);
  std::wostringstream soxrOut;
  EXPECT_FALSE(soxr.CollectStatistics(soxrOut));
  EXPECT_EQ(
      soxrOut.str().rfind(
          e + L"STATISTICS: RtpSoxrAudioSender.State: [SoxrStretchSender]: " + e + L"STATISTICS: IoRateRatio: ", 0),
      0u)
      << soxrOut.str();
  EXPECT_TRUE(ratio->IsEmpty());
}

TEST(RtpReceiverMetrics, HooksCountPerNetworkAndResetsClearTheAudio) {
  metrics::Registry r;
  RtpAudioReceiverMetrics set(r, kRecvDevice);
  set.OnMetricsPacketReceived(0, 100);
  set.OnMetricsPacketReceivedCompleted(0);
  set.OnMetricsPacketReceived(1, 60);
  set.OnMetricsPacketReceivedCompleted(1);
  set.OnMetricsPacketReceived(1, std::uint64_t{1} << 63);
  set.OnMetricsPacketReceivedCompleted(1);
  EXPECT_EQ(RecvCount(r, Labels{metrics::LabelNet[0], metrics::LabelPacketsProcessedCount}), 1);
  EXPECT_EQ(RecvCount(r, Labels{metrics::LabelNet[1], metrics::LabelPacketsProcessedCount}), 2);
  EXPECT_EQ(RecvCount(r, Labels{metrics::LabelNet[1], metrics::LabelPeriod, metrics::LabelTotalDataAmountProcessed}),
            60);
  EXPECT_EQ(RecvSteps(r, Labels{metrics::LabelNet[1], metrics::LabelProcessingTotalTime}), 2u);
  // Idle time is measured per network. Network 1 has one gap, between its two packets; the stretch
  // after the network 0 packet is not counted for it, or this would be 2.
  EXPECT_EQ(RecvSteps(r, Labels{metrics::LabelNet[1], metrics::LabelProcessingIdleTime}), 1u);

  set.OnMetricsDecodingStarted();
  set.OnMetricsDecodingCompleted(10000);
  set.OnMetricsDecodingStarted();
  set.OnMetricsDecodingCompleted(0);  // times the decoding, adds no audio
  EXPECT_EQ(RecvCount(r, kAudio), 10000);
  EXPECT_EQ(RecvSteps(r, Labels{metrics::LabelProcessingDecoderTime}), 2u);
  set.OnMetricsStreamReset();  // clears the total although it is a lifetime figure
  EXPECT_EQ(RecvCount(r, kAudio), 0);
  // A stream reset also counts as one stream error, and unlike the audio total that count stays
  // until Reset or the next statistics text.
  EXPECT_EQ(RecvCount(r, Labels{metrics::LabelStreamErrorsCount}), 1);

  set.Reset();
  EXPECT_EQ(RecvCount(r, Labels{metrics::LabelNet[1], metrics::LabelPacketsProcessedCount}), 0);
  EXPECT_EQ(RecvCount(r, Labels{metrics::LabelStreamErrorsCount}), 0);
  EXPECT_EQ(RecvSteps(r, Labels{metrics::LabelProcessingDecoderTime}), 0u);
}

TEST(RtpReceiverMetrics, StatisticsReportOnlyDropsAndResetsSinceTheLastText) {
  metrics::Registry r;
  RtpAudioReceiverMetrics set(r, kRecvDevice);
  std::wostringstream quiet;
  EXPECT_FALSE(set.CollectStatistics(quiet));
  EXPECT_EQ(quiet.str(), L"");

  for (int i = 0; i < 3; ++i) set.OnMetricsDropPacket();
  set.OnMetricsStreamReset();
  std::wostringstream out;
  EXPECT_TRUE(set.CollectStatistics(out));
  EXPECT_EQ(out.str(), L"\r\nRtpAudioReceiver: rtp_drops=3, rtp_stream_errors=1");
  EXPECT_EQ(RecvCount(r, Labels{metrics::LabelDropPackets}), 0);
  EXPECT_EQ(RecvCount(r, Labels{metrics::LabelStreamErrorsCount}), 0);
  std::wostringstream again;
  EXPECT_FALSE(set.CollectStatistics(again));
}

TEST(RtpReceiverMetrics, SameLabelsShareTheMetricsOtherDevicesGetTheirOwn) {
  metrics::Registry r;
  RtpAudioReceiverMetrics first(r, kRecvDevice);
  first.OnMetricsDropPacket();
  RtpAudioReceiverMetrics second(r, kRecvDevice);  // the same metrics, cleared
  EXPECT_EQ(RecvCount(r, Labels{metrics::LabelDropPackets}), 0);
  // Both sets now write to one counter, so a drop from each adds up to 2. Building a further set
  // with the same labels would wipe the counts gathered so far.
  first.OnMetricsDropPacket();
  second.OnMetricsDropPacket();
  EXPECT_EQ(RecvCount(r, Labels{metrics::LabelDropPackets}), 2);

  const Labels other{{"device_id", "other"}, metrics::LabelCompReceiver};
  RtpAudioReceiverMetrics third(r, other);
  third.OnMetricsDropPacket();
  EXPECT_EQ(RecvCount(r, Labels{metrics::LabelDropPackets}, other), 1);
  EXPECT_EQ(RecvCount(r, Labels{metrics::LabelDropPackets}), 2);
  // Families are kept apart by name and constant labels together: the first two sets share one
  // "Counters" family and the third adds another, giving 2 for three sets.
  std::size_t counters = 0;
  for (const auto& family : r.Collect())
    if (family.name == "Counters") ++counters;
  EXPECT_EQ(counters, 2u);
}

// A constant label that a metric also uses stops the adding there: the metrics before it work,
// the rest stay absent, and nothing fails.
TEST(RtpMetricsSets, SetsAddedInPartStillAnswerEveryHook) {
  // Emptied first so that entries from earlier tests cannot raise the exact counts checked below.
  test::ClearLog();
  metrics::Registry r;
  const Labels clash{{"device_id", "dev"}, metrics::LabelPeriod};
  RtpAudioSenderMetrics sender(r, clash);
  EXPECT_EQ(rtptest::LogCount(L"RtpAudioSender exception: Label name already present in constant labels"), 1u);
  sender.OnMetricsSendAudioStarted();
  sender.OnMetricsSendAudioCompleted(1000);
  sender.OnMetricsSendPacketsStarted();
  sender.OnMetricsSendPacketsCompleted(10);
  // The packet counter was added before the clash, so it works and the pointer can be used without
  // a null test.
  EXPECT_EQ(Find<metrics::Counter<long>>(r, "sender_counters", kPackets, clash)->Value(), 1);
  std::wostringstream out;
  EXPECT_FALSE(sender.CollectStatistics(out));
  sender.Reset();

  // LabelNet[0] is already part of the first receiver metric, so here the adding stops with
  // nothing in place and the hooks below run against an empty set.
  const Labels netClash{{"device_id", "dev"}, metrics::LabelNet[0]};
  RtpAudioReceiverMetrics receiver(r, netClash);  // its first metric already fails
  EXPECT_EQ(rtptest::LogCount(L"RtpAudioReceiver exception:"), 1u);
  receiver.OnMetricsPacketReceived(0, 10);
  receiver.OnMetricsPacketReceivedCompleted(0);
  receiver.OnMetricsDecodingStarted();
  receiver.OnMetricsDecodingCompleted(10);
  receiver.OnMetricsStreamReset();
  receiver.OnMetricsDropPacket();
  std::wostringstream recvOut;
  // False despite the reset and the drop above: their counters were not added, so there is nothing
  // to report.
  EXPECT_FALSE(receiver.CollectStatistics(recvOut));
  receiver.Reset();
}

// What the sets publish under the set-up's constant labels is what the client parser reads back.
TEST(RtpMetricsSets, ACollectedSnapshotReadsBackThroughTheClientParser) {
  metrics::Registry r;
  const auto device = metrics::MakeLabelDeviceId(L"kp-7");
  RtpAudioSenderMetrics sender(r, Labels{device, metrics::LabelCompSender});
  RtpAudioReceiverMetrics receiver(r, Labels{device, metrics::LabelCompReceiver});
  sender.OnMetricsSendPacketsStarted();
  sender.OnMetricsSendPacketsCompleted(972);
  sender.OnMetricsSendAudioStarted();
  sender.OnMetricsSendAudioCompleted(2500000);
  receiver.OnMetricsPacketReceived(1, 500);
  receiver.OnMetricsPacketReceivedCompleted(1);
  receiver.OnMetricsDecodingStarted();
  receiver.OnMetricsDecodingCompleted(5000);
  receiver.OnMetricsDropPacket();

  const std::vector<metrics::MetricFamily> snapshot = r.Collect();
  const metrics::ClientMetricsParser parser(L"kp-7", snapshot);
  EXPECT_EQ(parser.GetSentPacketsCount(), 1);
  EXPECT_EQ(parser.GetSentTotalDataAmountProcessed(), 972);
  // Audio lengths are recorded in units a thousand times finer than the parser returns: 2500000
  // reads back as 2500, and the 5000 on the receiving side as 5.
  EXPECT_EQ(parser.GetSentTotalDataLengthProcessed(), 2500);
  EXPECT_EQ(parser.GetRecvPacketsCount(0), 0);
  EXPECT_EQ(parser.GetRecvPacketsCount(1), 1);
  EXPECT_EQ(parser.GetRecvTotalDataAmountProcessed(1), 500);
  EXPECT_EQ(parser.GetRecvTotalDataLengthProcessed(), 5);
  EXPECT_EQ(parser.GetRecvDroppedPacketsCount(), 1);
  EXPECT_EQ(parser.GetRecvStreamErrorsCount(), 0);
  ASSERT_TRUE(parser.GetRecvProcessingTime(1));
  EXPECT_EQ(parser.GetRecvProcessingTime(1)->steps, 1u);
  ASSERT_TRUE(parser.GetSentProcessingTime());
  EXPECT_EQ(parser.GetSentProcessingTime()->steps, 2u);
  EXPECT_TRUE(parser.GetRecvDecodingTimeAvg());
  EXPECT_FALSE(parser.GetSentEncodingTime());  // nothing encoded, nothing collected
}

}  // namespace
