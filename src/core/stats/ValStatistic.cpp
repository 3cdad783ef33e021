/*
 * Accumulates count, sum, minimum and maximum of single values and turns them into a scaled
 * snapshot for the log. AddVal updates raw figures in the value's own type; ReadStatData applies
 * the log scale and computes the average only when a snapshot is taken. The text methods of the
 * accumulator take that snapshot with a reset, so each reports just the values since the previous
 * one.
 */
#include "core/stats/ValStatistic.h"

#include "core/metrics/StatArith.h"
#include "core/stats/StatSupport.h"

#include <iomanip>
#include <sstream>
#include <utility>

template <class T>
void ValStatData<T>::Reset() {
  steps = 0;
  avg = 0;
  min = T{};
  max = T{};
}

template <class T>
std::wostream& ValStatData<T>::ToStream(std::wostream& os) const {
  if (!id) return os;
  os << *id << L": steps=" << steps;
  if (steps == 0) return os;
  // The fixed format and the precision stay set on the caller's stream afterwards.
  os << std::fixed << std::setprecision(precision) << L" max=" << stats::Printable(max);
  stats::WriteTimeOfMax(os, timeOfMax);
  return os << L" avg=" << avg << L" min=" << stats::Printable(min);
}

template <class T>
std::wstring ValStatData<T>::ToString() const {
  std::wostringstream os;
  ToStream(os);
  return std::move(os).str();
}

template <class T>
void ValStatData<T>::ToLog() const {
  stats::WriteRecord(ToString());
}

template <class T>
ValStatistic<T>::ValStatistic(const std::wstring_view& id, double logScale, int precision, metrics::TimeSource now)
    : logScale_(logScale), now_(std::move(now)) {
  figures_.id = std::make_shared<const std::wstring>(id);
  figures_.precision = precision;
}

template <class T>
void ValStatistic<T>::AddVal(T value) noexcept {
  // The first value sets both extremes; comparing it with the cleared figures would leave a false
  // minimum of 0 for positive values.
  if (figures_.steps == 0) {
    sum_ = value;
    figures_.min = value;
    figures_.max = value;
    figures_.timeOfMax = stats::NowPoint(now_);
    figures_.steps = 1;
    return;
  }
  if (value < figures_.min) figures_.min = value;
  // A value equal to the maximum keeps the time at which it was first reached.
  if (value > figures_.max) {
    figures_.max = value;
    figures_.timeOfMax = stats::NowPoint(now_);
  }
  sum_ = metrics::detail::WrapAdd(sum_, static_cast<Sum>(value));
  ++figures_.steps;
}

template <class T>
ValStatData<T> ValStatistic<T>::ReadStatData() const {
  ValStatData<T> data;
  data.id = figures_.id;
  // Returns only the id with empty figures, which also keeps the average below from dividing by
  // zero.
  if (figures_.steps == 0) return data;
  data.steps = figures_.steps;
  data.min = figures_.min;
  data.max = figures_.max;
  data.timeOfMax = figures_.timeOfMax;
  data.precision = figures_.precision;
  // An unscaled 64-bit integer skips the trip through double, which cannot hold every such value
  // exactly. When scaled, the extremes are cut to T but the average is not: the single int 1500 at
  // scale 0.001 gives max 1 and avg 1.5.
  if (logScale_ != 1.0) {
    data.min = stats::Narrow<T>(static_cast<double>(data.min) * logScale_);
    data.max = stats::Narrow<T>(static_cast<double>(data.max) * logScale_);
  }
  data.avg = static_cast<double>(sum_) * logScale_ / static_cast<double>(data.steps);
  return data;
}

template <class T>
ValStatData<T> ValStatistic<T>::GetStatData(bool reset) {
  // The snapshot must be taken before Clear empties the figures.
  ValStatData<T> data = ReadStatData();
  if (reset) Clear();
  return data;
}

template <class T>
void ValStatistic<T>::Log() {
  GetStatData(true).ToLog();
}

template <class T>
std::wostream& ValStatistic<T>::StatDataToStream(std::wostream& os) {
  return GetStatData(true).ToStream(os);
}

template <class T>
std::wstring ValStatistic<T>::StatDataToString() {
  return GetStatData(true).ToString();
}

// The member templates are defined in this source file, so other files can link only the types
// instantiated here; a new value type needs a line for both templates.
template struct ValStatData<double>;
template struct ValStatData<float>;
template struct ValStatData<unsigned int>;
template struct ValStatData<int>;
template struct ValStatData<unsigned long>;
template struct ValStatData<long>;
template class ValStatistic<double>;
template class ValStatistic<float>;
template class ValStatistic<unsigned int>;
template class ValStatistic<int>;
template class ValStatistic<unsigned long>;
template class ValStatistic<long>;
