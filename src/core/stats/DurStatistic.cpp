#include "core/stats/DurStatistic.h"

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

DurStatistic::DurStatistic(const std::wstring& name, metrics::TimeSource now) : now_(std::move(now)) {
  figures_.name = std::make_shared<const std::wstring>(name);
}

void DurStatistic::Init(int divisor, double scale) {
  divisor_ = divisor;
  scale_ = scale;
  Clear();
  lastMark_ = 0;
}

void DurStatistic::StampMax() noexcept { figures_.timeOfMax = stats::NowPoint(now_); }

void DurStatistic::Clear() {
  figures_.steps = 0;
  figures_.min = -1;
  figures_.max = 0;
  figures_.sum = 0;
  figures_.timeOfMax = stats::NowPoint(now_);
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
  data.avg = data.sum / data.steps;
  data.ratio = data.period == 0 ? 0.0 : static_cast<double>(data.sum) / static_cast<double>(data.period);
  std::int64_t* const scaled[] = {&data.max, &data.min, &data.avg, &data.sum, &data.period};
  if (scale_ != 1.0) {
    for (std::int64_t* v : scaled) *v = stats::Narrow<std::int64_t>(static_cast<double>(*v) * scale_);
  }
  if (divisor_ > 1) {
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
