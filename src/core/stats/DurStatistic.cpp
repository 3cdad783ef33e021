/*
 * Times steps between marks and sums them in raw clock units. ReadStatData derives average, period
 * and ratio and scales only its copy, so reading can be repeated. Log, StatDataToStream and
 * StatDataToString each start a new period, so only the first one called reports a given period.
 */
#include "core/stats/DurStatistic.h"

#include "core/metrics/StatArith.h"
#include "core/stats/StatSupport.h"

#include <iomanip>
#include <sstream>
#include <utility>

std::wostream& DurStatData::ToStream(std::wostream& os) const {
  if (!name) return os;
  os << *name << L": steps=" << steps;
  if (steps == 0) return os;
  os << L" max=" << max;
  stats::WriteTimeOfMax(os, timeOfMax);
  return os << L" avg=" << avg << L" min=" << min << L" ratio=" << std::fixed << std::setprecision(6) << ratio;
}

std::wstring DurStatData::ToString() const {
  std::wostringstream os;
  ToStream(os);
  return std::move(os).str();
}

void DurStatData::ToLog() const { stats::WriteRecord(ToString()); }

// The name is held by shared pointer, so snapshots share one string instead of copying it.
DurStatistic::DurStatistic(const std::wstring& name, metrics::TimeSource now) : now_(std::move(now)) {
  figures_.name = std::make_shared<const std::wstring>(name);
}

void DurStatistic::Init(int divisor, double scale) {
  divisor_ = divisor;
  scale_ = scale;
  Clear();
  // Clear keeps lastMark_, so it is dropped here; otherwise the next End would measure from a mark
  // set before Init.
  lastMark_ = 0;
}

void DurStatistic::Record(std::int64_t d) noexcept {
  ++figures_.steps;
  figures_.sum = metrics::detail::WrapAdd(figures_.sum, d);
  if (d > figures_.max) {
    figures_.max = d;
    figures_.timeOfMax = stats::NowPoint(now_);
  }
  if (figures_.min < 0 || d < figures_.min) figures_.min = d;
}

void DurStatistic::Begin(long t) noexcept {
  lastMark_ = t;
  if (firstMark_ == 0) firstMark_ = t;
}

void DurStatistic::End(long t) noexcept {
  if (lastMark_ != 0) {
    // A step that began before a clear opens the new period's span: measured from time stamp 0
    // the span would dwarf the busy time.
    if (firstMark_ == 0) firstMark_ = lastMark_;
    Record(metrics::detail::WrapSub<std::int64_t>(t, lastMark_));
  } else if (firstMark_ == 0) {
    firstMark_ = t;
  }
  // The end doubles as the next start: Begin(10), End(15), End(22) record 5 and 7.
  lastMark_ = t;
  lastEnd_ = t;
}

void DurStatistic::AddStep(long start, long end) noexcept {
  if (start == 0) {
    if (firstMark_ == 0) firstMark_ = end;
    lastMark_ = end;
    lastEnd_ = end;
    return;
  }
  if (firstMark_ == 0) firstMark_ = start;
  Record(metrics::detail::WrapSub<std::int64_t>(end, start));
  lastMark_ = end;
  lastEnd_ = end;
}

void DurStatistic::Clear() {
  figures_.steps = 0;
  figures_.min = -1;
  figures_.max = 0;
  figures_.sum = 0;
  // Until a step longer than 0 arrives, the maximum of 0 carries the time of the clear.
  figures_.timeOfMax = stats::NowPoint(now_);
  // lastMark_ is left alone: after Begin(100) and Clear, End(130) still records 30, in a period
  // that starts at 100.
  firstMark_ = 0;
  lastEnd_ = 0;
}

DurStatData DurStatistic::ReadStatData() const {
  DurStatData data;
  data.name = figures_.name;
  if (figures_.steps == 0) return data;
  data.steps = figures_.steps;
  data.min = figures_.min;
  data.max = figures_.max;
  data.sum = figures_.sum;
  data.timeOfMax = figures_.timeOfMax;
  data.period = metrics::detail::WrapSub(lastEnd_, firstMark_);
  // Steps from 100 to 130 and from 150 to 160 give sum 40, period 60, average 20 and ratio 0.667.
  data.avg = data.sum / data.steps;
  data.ratio = data.period == 0 ? 0.0 : static_cast<double>(data.sum) / static_cast<double>(data.period);
  std::int64_t* const scaled[] = {&data.max, &data.min, &data.avg, &data.sum, &data.period};
  // A scale of exactly 1.0 skips the trip through double, which cannot hold every integer above
  // 2^53. The ratio is not in the list, since a common factor on sum and period cancels out.
  if (scale_ != 1.0) {
    for (std::int64_t* v : scaled) *v = stats::Narrow<std::int64_t>(static_cast<double>(*v) * scale_);
  }
  if (divisor_ > 1) {
    // Integer division truncates toward zero: with divisor 100 a maximum of 250 reads as 2.
    for (std::int64_t* v : scaled) *v /= divisor_;
  }
  return data;
}

DurStatData DurStatistic::GetStatData(bool reset) {
  DurStatData data = ReadStatData();
  if (reset) Clear();
  return data;
}

void DurStatistic::Log() { GetStatData(true).ToLog(); }

std::wostream& DurStatistic::StatDataToStream(std::wostream& os) { return GetStatData(true).ToStream(os); }

std::wstring DurStatistic::StatDataToString() { return GetStatData(true).ToString(); }
