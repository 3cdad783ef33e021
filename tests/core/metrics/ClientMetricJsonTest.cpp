/*
 * Checks how client metrics and metric families turn into JSON and back, how a family finds a
 * metric by its labels, and how statistics records compare, reset and print. Sample records are
 * written with GetToJson, read into a fresh object with SetFromJson, and compared with the
 * original. A failed read is reported by the return value and can leave partly read data behind,
 * so several tests pin down what remains. A family filled by hand needs UpdateLookupTables before
 * Find, whereas reading one from JSON leaves it ready for lookups.
 */
#include "core/metrics/ClientMetric.h"
#include "core/metrics/MetricFamily.h"
#include "core/metrics/Validation.h"

#include "base/TestTimeZone.h"
#include "core/metrics/MetricsTestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

using metrics::ClientMetric;
using metrics::MetricFamily;
using namespace metricstest;

namespace {

DateTime::SystemTimePoint Ns(std::int64_t ns) { return DateTime::SystemTimePoint(std::chrono::nanoseconds(ns)); }

// The time stamp is a fixed number rather than the current time, so tests can expect it literally
// in the JSON and compare whole metrics.
ClientMetric Make(ClientMetric::Variant value, std::vector<ClientMetric::Label> labels = {}) {
  ClientMetric m;
  m.labels = std::move(labels);
  m.value = std::move(value);
  m.timestamp = 1700000000123456;
  return m;
}

// One metric of every kind, with figures that survive the trip (a summary keeps only its count,
// sum and quantiles).
std::vector<ClientMetric> EveryKind() {
  ClientMetric::Summary summary;
  summary.count = 3;
  summary.sum = 7.25;
  summary.quantiles = {{0.5, 2.5}, {0.9, 4.0}};
  ClientMetric::DurationStat duration;
  duration.steps = 2;
  duration.min = 30;
  duration.max = 60;
  duration.avg = 45;
  duration.ratio = 0.5625;
  // Time points here are whole microseconds (1500000 ns is 1500 us), because JSON carries
  // microseconds. A remainder would be cut off and the metric read back would differ from the one
  // written.
  duration.maxTimePoint = Ns(1500000);
  ClientMetric::ValueStat valueStat;
  valueStat.steps = 3;
  valueStat.avg = 2.4;
  valueStat.min = 2.24;
  valueStat.max = 2.76;
  valueStat.maxTimePoint = Ns(2000000);
  ClientMetric::Histogram histogram;
  histogram.count = 3;
  histogram.sum = 50;
  // The last upper bound is infinite, so the round trip also covers a number for which standard
  // JSON has no literal.
  histogram.buckets = {{1, 10}, {2, 20}, {3, std::numeric_limits<double>::infinity()}};
  // The order must follow the alternatives of the variant. The tests expect the position as
  // VarType and pick kinds by index, for example all[5] for the histogram, so a new kind belongs
  // at the position of its own index.
  return {Make(ClientMetric::Counter(42), {{"comp_id", "receiver"}}),
          Make(ClientMetric::Gauge(1.5)),
          Make(summary),
          Make(duration),
          Make(valueStat),
          Make(histogram),
          Make(ClientMetric::Info("Пример")),
          Make(ClientMetric::Untyped(-0.25))};
}

}  // namespace

// Records with virtual functions are destroyed whole, also through the interface they share.
TEST(ClientMetricJson, RecordsHaveVirtualDestructors) {
  EXPECT_TRUE(std::has_virtual_destructor_v<metrics::IJsonSerializable>);
  EXPECT_TRUE(std::has_virtual_destructor_v<metrics::ClientMetric>);
  EXPECT_TRUE(std::has_virtual_destructor_v<metrics::MetricFamily>);
  EXPECT_TRUE(std::has_virtual_destructor_v<metrics::collected::Label>);
  EXPECT_TRUE(std::has_virtual_destructor_v<metrics::collected::DurationStat>);
  EXPECT_TRUE(std::has_virtual_destructor_v<metrics::ValueStatData<double>>);
  // Destroying a derived object through a base pointer is undefined behaviour unless the base
  // destructor is virtual, so this exercises at run time what the traits above check at compile
  // time.
  std::unique_ptr<metrics::IJsonSerializable> record = std::make_unique<metrics::collected::Label>("name", "value");
  record.reset();  // the label's strings go with it
}

TEST(ClientMetricJson, EveryKindWritesItsMembersAndReadsBack) {
  const std::vector<ClientMetric> all = EveryKind();
  const wchar_t* const typeText[] = {L"Counter",   L"Gauge",     L"Summary", L"DurationStat",
                                     L"ValueStat", L"Histogram", L"Info",    L"Untyped"};
  for (size_t i = 0; i < all.size(); ++i) {
    // Names the index in the failure output, since the same expectations run for eight kinds.
    SCOPED_TRACE(i);
    JSON::Value json;
    all[i].GetToJson(json);
    EXPECT_EQ(static_cast<long>(json[L"VarType"]), static_cast<long>(i));
    EXPECT_EQ(static_cast<long>(json[L"Timestamp"]), 1700000000123456);
    EXPECT_EQ(static_cast<const std::wstring&>(json[L"Type"]), typeText[i]);
    EXPECT_EQ(json[L"Labels"].Type(), JSON::Type_Array);
    // A fresh metric for each round, so nothing left from the previous kind can make the
    // comparison pass.
    ClientMetric back;
    ASSERT_TRUE(back.SetFromJson(json));
    EXPECT_EQ(back, all[i]);
  }
}

TEST(ClientMetricJson, MemberNamesAndNumberForms) {
  const std::vector<ClientMetric> all = EveryKind();
  JSON::Value counter, summary, duration, valueStat, histogram, info;
  all[0].GetToJson(counter);
  all[2].GetToJson(summary);
  all[3].GetToJson(duration);
  all[4].GetToJson(valueStat);
  all[5].GetToJson(histogram);
  all[6].GetToJson(info);

  // The JSON type matters as well as the value: a counter must be written as an integer, because
  // integer fields of the statistics records do not accept floating numbers when read.
  EXPECT_EQ(counter[L"Value"].Type(), JSON::Type_Int);
  EXPECT_EQ(static_cast<const std::wstring&>(counter[L"Labels"][0][L"Name"]), L"comp_id");
  EXPECT_EQ(static_cast<const std::wstring&>(counter[L"Labels"][0][L"Value"]), L"receiver");
  EXPECT_EQ(static_cast<const std::wstring&>(info[L"Value"]), L"Пример");

  const JSON::Value& s = summary[L"Value"];
  for (const wchar_t* key : {L"Period", L"Count"}) EXPECT_EQ(s[key].Type(), JSON::Type_Int) << key;
  for (const wchar_t* key : {L"Sum", L"Avg", L"Max", L"Min"}) EXPECT_EQ(s[key].Type(), JSON::Type_Double) << key;
  EXPECT_EQ(static_cast<double>(s[L"Quantiles"][1][L"Q"]), 0.9);
  EXPECT_EQ(static_cast<double>(s[L"Quantiles"][1][L"V"]), 4.0);
  // Two integers, four floating numbers and the quantile list make seven members. The exact size
  // catches a member that is added without extending this test.
  EXPECT_EQ(s.ObjectSize(), 7u);

  const JSON::Value& d = duration[L"Value"];
  for (const wchar_t* key : {L"Steps", L"Min", L"Max", L"Avg", L"MaxTimePoint"})
    EXPECT_EQ(d[key].Type(), JSON::Type_Int) << key;
  EXPECT_EQ(d[L"Ratio"].Type(), JSON::Type_Double);
  // 1500000 ns divided by 1000 gives 1500 us.
  EXPECT_EQ(static_cast<long>(d[L"MaxTimePoint"]), 1500);
  EXPECT_EQ(d.ObjectSize(), 6u);

  const JSON::Value& v = valueStat[L"Value"];
  for (const wchar_t* key : {L"Min", L"Max", L"Avg"}) EXPECT_EQ(v[key].Type(), JSON::Type_Double) << key;
  // Besides the three floating members checked above there is room for just two more, so an extra
  // member fails here.
  EXPECT_EQ(v.ObjectSize(), 5u);

  const JSON::Value& h = histogram[L"Value"];
  // Bucket counts are cumulative, so the last bucket holds the total of 3 and not its own share.
  EXPECT_EQ(static_cast<long>(h[L"Buckets"][2][L"CumulativeCount"]), 3);
  EXPECT_EQ(static_cast<double>(h[L"Buckets"][0][L"UpperBound"]), 10.0);
}

TEST(ClientMetricJson, SummaryKeepsOnlyCountSumAndQuantiles) {
  ClientMetric::Summary summary;
  summary.count = 4;
  summary.sum = 7.25;
  // These fields get values other than zero so that their loss shows. The writer does emit Avg,
  // Max, Min and Period, but the reader leaves them at 0, so a summary with them set does not
  // compare equal after a round trip.
  summary.avg = 1.8;
  summary.max = 3;
  summary.min = 1;
  summary.period = 12000000;
  summary.maxTimePoint = 99;
  summary.quantiles = {{0.5, 2}};
  JSON::Value json;
  Make(summary).GetToJson(json);
  ClientMetric back;
  ASSERT_TRUE(back.SetFromJson(json));
  const auto& read = std::get<ClientMetric::Summary>(back.value);
  EXPECT_EQ(read.count, 4u);
  EXPECT_EQ(read.sum, 7.25);
  EXPECT_EQ(read.quantiles, summary.quantiles);
  EXPECT_EQ(read.period, 0u);
  EXPECT_EQ(read.avg, 0);
  EXPECT_EQ(read.max, 0);
  EXPECT_EQ(read.min, 0);
}

// Counts of 2^31 and more must survive the trip, not read back as 0.
TEST(ClientMetricJson, LargeCountsReadBackAsWritten) {
  // Cut to 32 bits this would read back as 3, so the low part tells truncation apart from a failed
  // read, which gives 0.
  const std::int64_t big = (std::int64_t{1} << 40) + 3;
  ClientMetric::Histogram histogram;
  histogram.count = std::uint64_t{1} << 33;
  histogram.buckets = {{std::uint64_t{1} << 31, 1}};
  ClientMetric::Summary summary;
  summary.count = std::uint64_t{1} << 32;
  ClientMetric::ValueStat valueStat;
  valueStat.steps = std::uint64_t{1} << 31;
  ClientMetric::DurationStat duration;
  // The largest unsigned value has the same 64 bits as -1 in a signed integer, and the reading
  // rules below turn -1 back into this maximum.
  duration.steps = std::numeric_limits<std::uint64_t>::max();
  for (const ClientMetric& m : {Make(ClientMetric::Counter(big)), Make(histogram), Make(summary), Make(valueStat),
                                Make(duration), Make(ClientMetric::Counter(-5))}) {
    JSON::Value json;
    m.GetToJson(json);
    ClientMetric back;
    ASSERT_TRUE(back.SetFromJson(json));
    EXPECT_EQ(back, m);
  }
}

TEST(ClientMetricJson, StatisticReadingRules) {
  // Steps takes JSON integers alone. A floating 3.0 and the text "3" both leave 0, and the read
  // still returns true, so a wrong type in this field is not reported to the caller.
  struct Case {
    JSON::Value steps;
    std::uint64_t expected;
  } cases[] = {
      {Int(-1), std::numeric_limits<std::uint64_t>::max()},
      {Dbl(3.0), 0},
      {Str(L"3"), 0},
      {Int(5), 5},
  };
  for (const Case& c : cases) {
    JSON::Value json;
    json[L"Steps"] = c.steps;
    metrics::ValueStatData<double> v;
    EXPECT_TRUE(v.SetFromJson(json));
    EXPECT_EQ(v.steps, c.expected);
  }

  // Floating fields take integers; integer fields of a narrower type check their range.
  JSON::Value json;
  json[L"Min"] = 2L;
  // 5000000000 is above the int maximum of 2147483647 but fits a 64-bit long, so the same JSON
  // gives 0 in one record and the full value in the other.
  json[L"Max"] = 5000000000L;
  json[L"Avg"] = 1.5;
  metrics::ValueStatData<double> d;
  d.SetFromJson(json);
  EXPECT_EQ(d.min, 2.0);
  metrics::ValueStatData<int> i;
  i.SetFromJson(json);
  EXPECT_EQ(i.min, 2);
  EXPECT_EQ(i.max, 0);  // out of range
  EXPECT_EQ(i.avg, 0);  // a floating number is no integer
  metrics::ValueStatData<long> l;
  l.SetFromJson(json);
  EXPECT_EQ(l.max, 5000000000L);

  // A value that is no object reads as the empty record.
  metrics::DurationStatData<long> empty;
  // A leftover value shows that the read replaces the old contents instead of leaving them alone.
  empty.steps = 9;
  EXPECT_TRUE(empty.SetFromJson(Int(4)));
  EXPECT_EQ(empty.steps, 0u);
}

TEST(ClientMetricJson, MaxTimePointIsMicroseconds) {
  JSON::Value json;
  // Reading multiplies by 1000, so 1500 us become 1500000 ns; writing divides again.
  json[L"MaxTimePoint"] = 1500L;
  metrics::ValueStatData<double> v;
  v.SetFromJson(json);
  EXPECT_EQ(v.maxTimePoint, Ns(1500000));
  JSON::Value out;
  v.GetToJson(out);
  EXPECT_EQ(static_cast<long>(out[L"MaxTimePoint"]), 1500);
  // 1999 ns is cut to 1 us, not rounded to 2.
  v.maxTimePoint = Ns(1999);
  v.GetToJson(out);
  EXPECT_EQ(static_cast<long>(out[L"MaxTimePoint"]), 1);
}

TEST(ClientMetricJson, MalformedMetricsReadFalse) {
  // VarType out of range or missing: false, the labels and the time stamp read, the value kept.
  for (long varType : {8L, -1L}) {
    ClientMetric m;
    EXPECT_FALSE(m.SetFromJson(MetricJson({Label(L"a", L"1")}, varType, 77)));
    EXPECT_EQ(m.labels.size(), 1u);
    EXPECT_EQ(m.timestamp, 77);
    // A new metric holds a Counter, index 0, and the failed read has not replaced it.
    EXPECT_EQ(m.value.index(), 0u);
  }
  JSON::Value noVarType = MetricJson({}, 0);
  noVarType.Delete(L"VarType");
  // The failing reads below share this object, so they check the return value and not what is left
  // in it.
  ClientMetric m;
  EXPECT_FALSE(m.SetFromJson(noVarType));

  // A label without a name, or with an empty one.
  JSON::Value nameless;
  nameless[L"Value"] = L"x";
  EXPECT_FALSE(m.SetFromJson(MetricJson({nameless}, 0)));
  EXPECT_FALSE(m.SetFromJson(MetricJson({Label(L"", L"x")}, 0)));

  // Required places missing or of the wrong kind: false, never an exception.
  JSON::Value noLabels = MetricJson({}, 0);
  noLabels.Delete(L"Labels");
  EXPECT_FALSE(m.SetFromJson(noLabels));
  EXPECT_FALSE(m.SetFromJson(Int(3)));
  // Kinds 2 to 5 are Summary, DurationStat, ValueStat and Histogram, whose values are records with
  // members. The Value that MetricJson supplies by default does not satisfy them, and the read
  // must report that.
  for (long kind : {2L, 3L, 4L, 5L}) EXPECT_FALSE(m.SetFromJson(MetricJson({}, kind))) << kind;
  JSON::Value summaryBadList = MetricJson({}, 2);
  // Quantiles is present but holds a number where a list is needed, which counts as a failure just
  // like a missing list.
  summaryBadList[L"Value"][L"Quantiles"] = 3L;
  EXPECT_FALSE(m.SetFromJson(summaryBadList));
  JSON::Value histogramNoBuckets = MetricJson({}, 5);
  histogramNoBuckets[L"Value"][L"Count"] = 1L;
  EXPECT_FALSE(m.SetFromJson(histogramNoBuckets));
}

TEST(ClientMetricJson, VarTypeDecidesTheKind) {
  JSON::Value json = MetricJson({}, 0);
  // Type says Gauge while VarType is 0. The read follows the number and yields a Counter, so the
  // text serves as information for people and has no say in the result.
  json[L"Type"] = L"Gauge";
  json[L"Value"] = 12L;
  ClientMetric m;
  ASSERT_TRUE(m.SetFromJson(json));
  EXPECT_EQ(std::get<ClientMetric::Counter>(m.value).value, 12);
}

TEST(MetricFamilyJson, RoundTripAndMemberNames) {
  MetricFamily family;
  family.kind = metrics::Metric::Type::Counter;
  family.name = "rtp_counters";
  family.help = "Счётчики";
  family.metrics = EveryKind();
  family.UpdateLookupTables();
  JSON::Value json;
  family.GetToJson(json);
  EXPECT_EQ(static_cast<const std::wstring&>(json[L"Name"]), L"rtp_counters");
  EXPECT_EQ(static_cast<const std::wstring&>(json[L"Help"]), L"Счётчики");
  // The kind of the family is written as the number of its enumerator, 0 for Counter, not as a
  // name.
  EXPECT_EQ(static_cast<int>(json[L"Type"]), 0);
  EXPECT_EQ(json[L"Metrics"].ArraySize(), 8u);
  MetricFamily back;
  ASSERT_TRUE(back.SetFromJson(json));
  EXPECT_EQ(back, family);
  // No UpdateLookupTables call is made on back, so this lookup works only if SetFromJson built the
  // table itself. The ASSERT guards the dereference in the next line.
  ASSERT_NE(back.Find({{"comp_id", "receiver"}}), nullptr);
  EXPECT_EQ(back.Find({{"comp_id", "receiver"}})->value.index(), 0u);
}

TEST(MetricFamilyJson, FailedReads) {
  MetricFamily family;
  // Two default metrics serve as a marker: as long as the size stays 2, a failed read has not
  // touched the list.
  family.metrics.resize(2);
  JSON::Value json;
  json[L"Name"] = L"n";
  json[L"Help"] = L"h";
  json[L"Metrics"].SetTypeArray();

  // No "Type", or -1: false with name and help replaced and the metrics untouched.
  EXPECT_FALSE(family.SetFromJson(json));
  EXPECT_EQ(family.name, "n");
  EXPECT_EQ(family.metrics.size(), 2u);
  json[L"Type"] = -1L;
  EXPECT_FALSE(family.SetFromJson(json));
  EXPECT_EQ(family.metrics.size(), 2u);

  // "Metrics": [] reads true and finds nothing.
  json[L"Type"] = 1L;
  ASSERT_TRUE(family.SetFromJson(json));
  EXPECT_TRUE(family.metrics.empty());
  EXPECT_EQ(family.Find({}), nullptr);

  // Families come from peers: a missing or mistyped "Metrics" is a failed read, not an exception.
  JSON::Value noMetrics = json;
  noMetrics.Delete(L"Metrics");
  EXPECT_FALSE(family.SetFromJson(noMetrics));
  JSON::Value scalarMetrics = json;
  scalarMetrics[L"Metrics"] = 5L;
  EXPECT_FALSE(family.SetFromJson(scalarMetrics));
  EXPECT_FALSE(family.SetFromJson(Str(L"family")));

  // Reading stops at the first bad metric, which stays last.
  JSON::Value& list = json[L"Metrics"];
  list[0ul] = MetricJson({Label(L"a", L"1")}, 0);
  // VarType 9 does not exist, so this entry fails after its labels and time stamp are read. The
  // third entry is not reached, which leaves two metrics.
  list[1ul] = MetricJson({Label(L"b", L"2")}, 9, 55);
  list[2ul] = MetricJson({Label(L"c", L"3")}, 0);
  EXPECT_FALSE(family.SetFromJson(json));
  ASSERT_EQ(family.metrics.size(), 2u);
  EXPECT_EQ(family.metrics[1].timestamp, 55);
  EXPECT_EQ(family.metrics[1].labels[0].name, "b");
  // The failed entry keeps the value of a new metric, a Counter of 0.
  EXPECT_EQ(std::get<ClientMetric::Counter>(family.metrics[1].value).value, 0);
  EXPECT_NE(family.Find({{"b", "2"}}), nullptr);  // the table was rebuilt
}

TEST(MetricFamilyFind, LabelsInAnyOrderFindTheFirstMetric) {
  MetricFamily family;
  // The first two metrics carry the same labels in different order, so they count as duplicates
  // once sorted, and Find must return the earlier one.
  family.metrics = {Make(ClientMetric::Counter(1), {{"b", "2"}, {"a", "1"}}),
                    Make(ClientMetric::Counter(2), {{"a", "1"}, {"b", "2"}}), Make(ClientMetric::Counter(3), {})};
  family.UpdateLookupTables();
  EXPECT_EQ(family.metrics[0].labels[0].name, "a");  // sorted in place
  // Both ways of hashing must agree on the same labels, or a key built from one form would miss an
  // entry made from the other.
  EXPECT_EQ(metrics::HashLabelList(family.metrics[0].labels), metrics::HashLabelSet({{"a", "1"}, {"b", "2"}}));
  // Find returns a pointer into metrics, so it stays valid only until the vector reallocates or
  // its elements move.
  EXPECT_EQ(family.Find({{"a", "1"}, {"b", "2"}}), &family.metrics[0]);
  EXPECT_EQ(family.Find({}), &family.metrics[2]);
  EXPECT_EQ(family.Find({{"a", "1"}}), nullptr);
}

// Two label sets of one hash must still find their own metrics.
TEST(MetricFamilyFind, EqualHashesDoNotMakeEqualLabels) {
  // Has to exist before the tables are built and until the last lookup, so that building and
  // finding use the same hash.
  CollidingLabelHash colliding;
  MetricFamily family;
  family.metrics = {Make(ClientMetric::Counter(1), {{"net", "0"}}), Make(ClientMetric::Counter(2), {{"net", "1"}})};
  family.UpdateLookupTables();
  // Confirms that the hashes do collide. Without this the expectations below could pass on
  // distinct hashes and prove nothing about comparing the labels themselves.
  ASSERT_EQ(metrics::HashLabelSet({{"net", "0"}}), metrics::HashLabelSet({{"net", "1"}}));
  EXPECT_EQ(family.Find({{"net", "1"}}), &family.metrics[1]);
  EXPECT_EQ(family.Find({{"net", "0"}}), &family.metrics[0]);
  EXPECT_EQ(family.Find({{"net", "2"}}), nullptr);
}

TEST(StatData, EqualityIsExact) {
  metrics::ValueStatData<double> a, b;
  // NaN is unequal to itself, so a record with a NaN average differs even from itself, while 0.0
  // and -0.0 compare equal. Precision takes part too, although it affects only the text.
  a.avg = std::nan("");
  EXPECT_FALSE(a == a);
  EXPECT_TRUE(a != a);
  a.avg = 0.0;
  b.avg = -0.0;
  EXPECT_EQ(a, b);
  b.precision = 1;
  EXPECT_NE(a, b);
}

TEST(StatData, ResetRules) {
  metrics::DurationStatData<long> d1, d2;
  d1.steps = 4;
  d1.min = 3;
  d1.maxTimePoint = Ns(5000);
  d1.Reset();
  d2.Reset();
  // A record that has held data must end up equal to one that never did. The minimum of -1, not 0,
  // stands for no measurement.
  EXPECT_EQ(d1, d2);
  EXPECT_EQ(d1.min, -1);

  metrics::ValueStatData<double> v;
  v.steps = 2;
  v.max = 4;
  v.maxTimePoint = Ns(5000);
  v.precision = 2;
  v.Reset();
  EXPECT_EQ(v.steps, 0u);
  EXPECT_EQ(v.max, 0);
  // Unlike the duration record, this one keeps its time of maximum and its precision through
  // Reset, which is why it does not equal a new record afterwards.
  EXPECT_EQ(v.maxTimePoint, Ns(5000));
  EXPECT_EQ(v.precision, 2);
  EXPECT_NE(v, metrics::ValueStatData<double>());
}

TEST(StatData, TextForm) {
  auto text = [](const auto& stat) {
    std::wostringstream os;
    stat.ToStream(os);
    return os.str();
  };
  EXPECT_EQ(text(metrics::ValueStatData<double>()), L": steps=0");
  EXPECT_EQ(text(metrics::DurationStatData<long>()), L"steps = 0");

  metrics::ValueStatData<double> v;
  v.steps = 3;
  v.max = 2.76;
  v.avg = 2.4;
  v.min = 2.24;
  // One nanosecond short of a full second, so the whole seconds are 0 and the "at" part is left
  // out.
  v.maxTimePoint = Ns(999999999);  // first second of the epoch: no time
  // With the default precision no decimals are printed: 2.76 becomes 3, 2.4 and 2.24 become 2.
  EXPECT_EQ(text(v), L" steps=3 max=3 avg=2 min=2");
  v.precision = 1;
  EXPECT_EQ(text(v), L" steps=3 max=2.8 avg=2.4 min=2.2");

  // The time of day is printed in the local zone, so the zone is fixed first. 3723 s are 1 h, 2
  // min and 3 s.
  test::ScopedTimeZone utc(test::kUtc);
  v.maxTimePoint = Ns(3723000000000);  // 01:02:03
  EXPECT_EQ(text(v), L" steps=3 max=2.8 at 01:02:03 avg=2.4 min=2.2");

  metrics::DurationStatData<long> d;
  d.steps = 2;
  d.max = 60;
  d.avg = 45;
  d.min = 30;
  d.ratio = 0.5625;
  d.maxTimePoint = Ns(3723000000000);
  // The wording differs from the value record: a capital "Steps", spaces around the equals sign,
  // and a ratio with six decimals. An empty record writes "steps" in lower case.
  EXPECT_EQ(text(d), L"Steps = 2 max=60 at 01:02:03 avg=45 min=30 ratio=0.562500");
}

TEST(Validation, Names) {
  using metrics::Validation;
  EXPECT_EQ(metrics::MetricsValidationToStr(Validation::Warning), L"Warning");
  EXPECT_EQ(metrics::MetricsValidationToStr(static_cast<Validation>(3)), L"");
  EXPECT_EQ(metrics::StrToMetricsValidation(L"Error"), Validation::Error);
  // Names are matched with case, and text that matches no name gives Ok, so the caller cannot tell
  // an unknown name from a real "Ok".
  EXPECT_EQ(metrics::StrToMetricsValidation(L"warning"), Validation::Ok);
  EXPECT_EQ(metrics::StrToMetricsValidation(L""), Validation::Ok);
}
