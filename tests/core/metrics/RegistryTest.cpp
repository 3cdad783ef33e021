/*
 * Follows metrics from registration to collection: a registry hands out families by reference, a
 * family hands out metrics by reference, and Collect returns records whose values the tests read
 * through the ClientMetric variant. Identity matters as much as value, so many checks compare the
 * addresses of the returned references. The tests cover the name rules, the two policies for
 * duplicate names, adding, finding and removing by label set, hash collisions, and the selection
 * of families by constant labels.
 */
#include "core/metrics/Counter.h"
#include "core/metrics/DurationStat.h"
#include "core/metrics/Gauge.h"
#include "core/metrics/Registry.h"
#include "core/metrics/ValueStat.h"

#include "core/metrics/MetricsTestUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

using metrics::ClientMetric;
using metrics::Family;
using metrics::Labels;
using metrics::Registry;

namespace {

// The exception text of f, or "" when it does not throw std::invalid_argument.
template <class F>
std::string InvalidArgument(F&& f) {
  // An exception of another type is not caught here; it leaves the test body and gtest reports it
  // as a failure.
  try {
    f();
  } catch (const std::invalid_argument& e) {
    // The callers compare this text exactly, so rewording a message in the registry or family code
    // breaks these tests.
    return e.what();
  }
  return "";
}

// Keeps the order of the record's labels, so comparing the result also checks how they are sorted.
std::vector<std::pair<std::string, std::string>> LabelPairs(const ClientMetric& m) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& label : m.labels) pairs.emplace_back(label.name, label.value);
  return pairs;
}

}  // namespace

TEST(FamilyNames, Rules) {
  // Expected answers for one name in the two roles. The roles differ just in the colon:
  // "rtp:packets" is a valid metric name but not a valid label name. One leading underscore passes
  // and two do not, and a letter outside ASCII is refused.
  struct Case {
    std::string name;
    bool metric;
    bool label;
  } cases[] = {
      {"rtp_packets", true, true}, {"rtp:packets", true, false}, {"_x", true, true},
      {"__x", false, false},       {"1x", false, false},         {"", false, false},
      {"x\xD0\xB0", false, false}, {"a-b", false, false},        {"A9_z", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Family::CheckMetricName(c.name), c.metric) << c.name;
    EXPECT_EQ(Family::CheckLabelName(c.name), c.label) << c.name;
  }
  // Looks at the beginning of the name alone: "a-b" passes here although both full checks above
  // refuse it.
  EXPECT_TRUE(Family::nameStartsValid("a-b"));

  Registry registry;
  EXPECT_EQ(InvalidArgument([&] { registry.AddFamily<metrics::Counter<long>>("1bad", "", {}); }),
            "Invalid metric name");
  EXPECT_EQ(InvalidArgument([&] {
              registry.AddFamily<metrics::Counter<long>>("good", "", {{"a:b", "x"}});
            }),
            "Invalid label name");
  EXPECT_TRUE(registry.Collect().empty());
}

TEST(Registry, DuplicateFamilies) {
  // Under Reuse a family is identified by its name and constant labels. Another help text still
  // gives back the first family, while another comp_id makes a second family of the same name.
  Registry reuse(Registry::DuplicatePolicy::Reuse);
  auto& first = reuse.AddFamily<metrics::Counter<long>>("packets", "help", {{"comp_id", "receiver"}});
  EXPECT_EQ(&reuse.AddFamily<metrics::Counter<long>>("packets", "other help", {{"comp_id", "receiver"}}), &first);
  auto& second = reuse.AddFamily<metrics::Counter<long>>("packets", "help", {{"comp_id", "rtp_sender"}});
  EXPECT_NE(&second, &first);
  // The kind is compared by name alone: the gauge is refused although no family with empty
  // constant labels exists yet.
  EXPECT_EQ(InvalidArgument([&] { reuse.AddFamily<metrics::Gauge<long>>("packets", "", {}); }),
            "Family name already exists with different type");
  // Same kind, another type of metric.
  EXPECT_THROW(reuse.AddFamily<metrics::Counter<int>>("packets", "", {{"comp_id", "receiver"}}), std::bad_cast);

  first.Add({}).Increment();
  second.Add({}).Increment(2);
  const auto collected = reuse.Collect();
  ASSERT_EQ(collected.size(), 2u);  // both, in registration order
  EXPECT_EQ(std::get<ClientMetric::Counter>(collected[0].metrics[0].value).value, 1);
  EXPECT_EQ(std::get<ClientMetric::Counter>(collected[1].metrics[0].value).value, 2);

  // Under Reject the name alone decides, so different constant labels do not help.
  Registry reject(Registry::DuplicatePolicy::Reject);
  reject.AddFamily<metrics::Counter<long>>("packets", "", {});
  EXPECT_EQ(InvalidArgument([&] {
              reject.AddFamily<metrics::Counter<long>>("packets", "", {{"a", "b"}});
            }),
            "Family name already exists");
}

TEST(Registry, AddFindRemove) {
  Registry registry;
  auto& family = registry.AddFamily<metrics::Counter<long>>("counters", "", {{"comp_id", "receiver"}});
  EXPECT_EQ(Family::HashLabels(Labels{}), 0u);
  auto& unlabelled = family.Add({});
  unlabelled.Increment(5);
  // Adding a label set that is already there gives the same metric back, but sets it to zero: the
  // 5 counted above is lost. A caller that wants to keep the value has to use Find or hold on to
  // the reference.
  auto& again = family.Add({});
  EXPECT_EQ(&again, &unlabelled);
  EXPECT_EQ(unlabelled.Value(), 0);  // a second Add clears

  // A metric may not repeat a label name that its family already has as a constant label, whatever
  // the value.
  EXPECT_EQ(InvalidArgument([&] { family.Add({{"comp_id", "x"}}); }), "Label name already present in constant labels");
  EXPECT_EQ(InvalidArgument([&] { family.Add({{"bad name", "x"}}); }), "Invalid label name");
  // Asking for a set that Add refuses does not throw; the answer is simply no.
  EXPECT_FALSE(family.Has({{"comp_id", "x"}}));

  auto& net0 = family.Add({{"net", "0"}});
  EXPECT_EQ(family.Find({{"net", "0"}}), &net0);
  EXPECT_TRUE(family.Has({{"net", "0"}}));
  EXPECT_EQ(family.Find({{"net", "1"}}), nullptr);

  auto& other = registry.AddFamily<metrics::Counter<long>>("other", "", {});
  // Carries the same label set as net0 but belongs to another family, so the removal below must go
  // by the metric itself and not by its labels.
  auto& foreign = other.Add({{"net", "0"}});
  family.Remove(&foreign);  // not of this family
  EXPECT_TRUE(other.Has({{"net", "0"}}));
  family.Remove(&net0);
  EXPECT_FALSE(family.Has({{"net", "0"}}));
  // Repeating the removal with the same address is harmless, and the unlabelled metric remains.
  family.Remove(&net0);  // already gone
  EXPECT_TRUE(family.Has({}));
}

// Two label sets of one hash are two metrics.
TEST(Registry, EqualHashesKeepMetricsApart) {
  // Declared before the registry and so destroyed after it: the hash function does not change
  // while the family lives.
  metricstest::CollidingLabelHash colliding;
  Registry registry;
  auto& family = registry.AddFamily<metrics::Counter<long>>("counters", "", {});
  // Without equal hashes the rest of the test would show nothing, so it stops here if they differ.
  ASSERT_EQ(Family::HashLabels(Labels{{"net", "0"}}), Family::HashLabels(Labels{{"net", "1"}}));
  auto& net0 = family.Add({{"net", "0"}});
  net0.Increment(3);
  auto& net1 = family.Add({{"net", "1"}});
  EXPECT_NE(&net0, &net1);
  EXPECT_EQ(net0.Value(), 3);  // not cleared by the other set's Add
  EXPECT_EQ(family.Find({{"net", "1"}}), &net1);
  // A third set with the same hash was not added: a matching hash alone must not count as found,
  // the labels have to be compared too.
  EXPECT_EQ(family.Find({{"net", "2"}}), nullptr);

  const auto collected = registry.Collect();
  ASSERT_EQ(collected.size(), 1u);
  ASSERT_EQ(collected[0].metrics.size(), 2u);
  const ClientMetric* found = collected[0].Find({{"net", "0"}});
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(std::get<ClientMetric::Counter>(found->value).value, 3);

  // Taking one metric out of a shared hash must leave the other one reachable.
  family.Remove(&net0);
  EXPECT_EQ(family.Find({{"net", "1"}}), &net1);
  EXPECT_FALSE(family.Has({{"net", "0"}}));
}

TEST(Registry, CollectLabelsAndSelection) {
  Registry registry;
  EXPECT_TRUE(registry.Collect().empty());
  auto& receiver =
      registry.AddFamily<metrics::DurationStat<long>>("timing", "Durations", {{"comp_id", "receiver"}, {"z", "1"}});
  auto& sender = registry.AddFamily<metrics::ValueStat<double>>("values", "", {{"comp_id", "rtp_sender"}});
  EXPECT_TRUE(registry.Collect().empty());  // families without metrics give nothing

  // The labels are given with param_id before net; the record below has them in name order. The
  // two arguments are a start and an end, so the duration is 25 - 10 = 15.
  receiver.Add({{"param_id", "packets_count"}, {"net", "0"}}).Observe(10, 25);
  sender.Add({});  // an empty statistic is collected too, as its default record
  const auto all = registry.Collect();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].name, "timing");
  EXPECT_EQ(all[0].help, "Durations");
  EXPECT_EQ(all[0].kind, metrics::Metric::Type::DurationStat);
  ASSERT_EQ(all[0].metrics.size(), 1u);
  // Constant labels and the metric's own are merged and sorted by name: comp_id and z come from
  // the family, net and param_id from the metric.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"comp_id", "receiver"}, {"net", "0"}, {"param_id", "packets_count"}, {"z", "1"}};
  EXPECT_EQ(LabelPairs(all[0].metrics[0]), expected);
  EXPECT_EQ(std::get<ClientMetric::DurationStat>(all[0].metrics[0].value).max, 15);
  // Index 0 is the first alternative of the variant, which is what a default record holds; an
  // observed value would select another one.
  EXPECT_EQ(all[1].metrics[0].value.index(), 0u);

  // An empty selection excludes nothing.
  EXPECT_EQ(registry.Collect({}).size(), 2u);
  const auto receivers = registry.Collect({{"comp_id", "receiver"}});
  ASSERT_EQ(receivers.size(), 1u);
  EXPECT_EQ(receivers[0].name, "timing");
  EXPECT_TRUE(registry.Collect({{"comp_id", "mixer"}}).empty());
  EXPECT_TRUE(registry.Collect({{"param_id", "packets_count"}}).empty());  // not a constant label
  // A family applies the selection itself as well: its constant z is "1", so asking for "2" gives
  // no records.
  EXPECT_TRUE(receiver.Collect({{"z", "2"}}).empty());
}
