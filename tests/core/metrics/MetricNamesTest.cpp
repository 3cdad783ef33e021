/*
 * Checks the predefined label names and pairs against their literal text, then uses the pairs as
 * labels of a real registry. In the registry test they serve both as constant labels of a family
 * and as a metric's own labels, so a family and a metric are looked up by the same pair type.
 */
#include "core/metrics/Counter.h"
#include "core/metrics/MetricNames.h"
#include "core/metrics/Registry.h"

#include <gtest/gtest.h>

using namespace metrics;

TEST(MetricNames, KeysAndPairs) {
  EXPECT_EQ(LabelTotalPacketDropsCount.first, "param");
  EXPECT_EQ(LabelDropPackets.first, ParamId);
  EXPECT_EQ(LabelCompReceiver, LabelPair("comp_id", "receiver"));
  EXPECT_EQ(LabelCompSender.second, "rtp_sender");
  EXPECT_EQ(LabelNet[0], LabelPair("net", "0"));
  EXPECT_EQ(LabelNet[1], LabelPair("net", "1"));
  EXPECT_EQ(MixerLabels, Labels({{"comp_id", "rtp_mixer"}}));
  EXPECT_EQ(MixerUpdateConnTimeLabelId.second, "mixer_update_connections_time");

  EXPECT_EQ(MakeLabelDeviceId(L""), LabelPair("device_id", ""));
  // Wide text becomes UTF-8: the five Cyrillic letters take two bytes apiece, and the ASCII "-1"
  // stays as it is.
  EXPECT_EQ(MakeLabelDeviceId(L"пульт-1"), LabelPair("device_id", "\xD0\xBF\xD1\x83\xD0\xBB\xD1\x8C\xD1\x82-1"));
}

TEST(MetricNames, PairsAsLabelsOfARegistry) {
  Registry registry;
  auto& sync = registry.AddFamily<Counter<long>>("buffers", "", {LabelCompSyncChannelsStretchBuffer});
  auto& async = registry.AddFamily<Counter<long>>("buffers", "", {LabelCompAsyncChannelsStretchBuffer});
  EXPECT_NE(&sync, &async);
  // Both families get the same label set but different amounts, so the 2 read back below can only
  // come from the first one.
  sync.Add({LabelPeriod, LabelDropPackets}).Increment(2);
  async.Add({LabelPeriod, LabelDropPackets}).Increment(5);

  const auto collected = registry.Collect({LabelCompSyncChannelsStretchBuffer});
  ASSERT_EQ(collected.size(), 1u);
  // The lookup takes the full set, the family's constant label together with the metric's own two,
  // hence three labels on the record.
  const ClientMetric* drops = collected[0].Find({LabelCompSyncChannelsStretchBuffer, LabelPeriod, LabelDropPackets});
  ASSERT_NE(drops, nullptr);
  EXPECT_EQ(drops->labels.size(), 3u);
  EXPECT_EQ(std::get<ClientMetric::Counter>(drops->value).value, 2);
}
