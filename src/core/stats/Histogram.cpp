/*
 * Turns time stamps into intervals, scales them to the configured unit, counts them in bins and
 * derives mean and deviations from those bins when a record is printed. BeginTime and EndTime feed
 * Record, which ends by asking the period detector whether to print and clear. Setup must succeed
 * first, because Record drops everything while there are no bins. current_ gathers the running
 * period; last_ is the copy that GetStat returns, renewed by Setup and CalculateStatistics.
 */
#include "core/stats/Histogram.h"

#include "core/stats/StatSupport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

void Statistics::Clear(const DateTime::UnpackedValue& now) {
  units = 0;
  E = J = S = 0;
  N = 0;
  // The limits of the 32-bit values that Record produces, swapped, so that the first ordinary
  // value replaces both.
  min = 2147483647.0;
  max = -2147483648.0;
  timeOfMax = now;
}

void Statistics::Clear() {
  DateTime::UnpackedValue now;
  now.SetCurrentLocalTime();
  Clear(now);
}

// periodDetector_ is declared before now_, so it copies the clock before now_ moves it away;
// swapping the members would hand it an emptied one.
Histogram::Histogram(const std::wstring& title, metrics::TimeSource now)
    : title_(title), periodDetector_(1, now), now_(std::move(now)) {}

bool Histogram::Setup(HistogramMode mode, unsigned int minutes, long clockFrequency, unsigned int units, int firstBin,
                      int lastBin) {
  // The underflow and overflow bin values must fit the 32-bit bin value as well.
  if (firstBin >= lastBin || units == 0 || clockFrequency < 1 || firstBin == INT_MIN || lastBin == INT_MAX)
    return false;
  clockFrequency_ = clockFrequency;
  halfFrequency_ = clockFrequency >> 1;
  mode_ = mode;
  units_ = units;
  lowIndex_ = firstBin - 1;
  highIndex_ = lastBin + 1;
  // One bin for each value plus the two outer ones: 0 to 10 gives 13 bins, with lowIndex_ -1 and
  // highIndex_ 11. The 64-bit difference cannot overflow for a wide range.
  bins_.assign(static_cast<std::size_t>(static_cast<std::int64_t>(lastBin) - firstBin + 3), 0);
  periodDetector_.SetMinuteNum(minutes);
  // Needs units_ and the new bins in place, since it copies the one and zeroes the other.
  Clear();
  last_ = current_;
  return true;
}

void Histogram::Clear() {
  std::fill(bins_.begin(), bins_.end(), 0);
  pendingBegin_ = 0;
  current_.Clear(stats::LocalUnpacked(stats::NowNs(now_)));
  current_.units = units_;
  // The names stay, so once a counter exists Print no longer skips a period without intervals.
  for (auto& [name, counter] : counters_) counter.value = 0;
}

void Histogram::Record(std::int64_t ticks) {
  // Never set up: there is nowhere to count.
  if (bins_.empty()) return;
  std::int64_t value = ticks;
  // Equal rates need no scaling. Otherwise, at 1000000 ticks a second and 1000 units, 1499 ticks
  // become 1 and 1500 become 2.
  if (static_cast<std::uint64_t>(clockFrequency_) != units_) {
    // 128 bits so that long gaps cannot overflow; rounds half up for positive gaps.
    const __int128 scaled =
        (static_cast<__int128>(ticks) * static_cast<__int128>(units_) + halfFrequency_) / clockFrequency_;
    value = static_cast<std::int64_t>(std::clamp<__int128>(scaled, INT64_MIN, INT64_MAX));
  }
  // Values beyond 32 bits saturate rather than wrap into a wrong bin.
  const std::int32_t v = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
  if (v > current_.max) {
    current_.max = v;
    current_.timeOfMax = stats::LocalUnpacked(stats::NowNs(now_));
  }
  if (v < current_.min) current_.min = v;
  // Only the bin is clamped, not the extremes: with bins 0 to 10 a value of 50 shows as Max=50 but
  // enters the mean as 11.
  const std::int32_t binValue = std::clamp(v, lowIndex_, highIndex_);
  ++bins_[static_cast<std::size_t>(static_cast<std::int64_t>(binValue) - lowIndex_)];
  ++current_.N;
  // Asked after counting, so the interval that crosses a period boundary belongs to the period
  // being closed.
  EndPeriodIfDue();
}

bool Histogram::EndPeriodIfDue() {
  if (!periodDetector_.CheckMinue()) return false;
  Print();
  // Runs even if Print returned early, so with printing off or a low log level the period's
  // figures are dropped.
  Clear();
  return true;
}

void Histogram::BeginTime(long t) {
  // 0 stands for no pending stamp, so a time stamp of 0 does not start a chain.
  if (pendingBegin_ == 0) {
    pendingBegin_ = t;
    return;
  }
  const std::int64_t begin = pendingBegin_;
  pendingBegin_ = 0;
  // Subtracting as unsigned wraps, where a signed difference could overflow, which is undefined.
  Record(static_cast<std::int64_t>(static_cast<std::uint64_t>(t) - static_cast<std::uint64_t>(begin)));
  // Set after Record: a period that ends inside it calls Clear, which zeroes pendingBegin_ and
  // would break the chain.
  pendingBegin_ = t;
}

void Histogram::EndTime(long t) {
  const std::int64_t begin = pendingBegin_;
  pendingBegin_ = 0;
  Record(static_cast<std::int64_t>(static_cast<std::uint64_t>(t) - static_cast<std::uint64_t>(begin)));
}

void Histogram::IncCounter(const std::wstring& name) { ++counters_[name].value; }

void Histogram::SetCounter(const std::wstring& name, int value) { counters_[name].value = value; }

void Histogram::CheckPrint() { EndPeriodIfDue(); }

void Histogram::PrintReset() {
  Print();
  Clear();
}

double Histogram::BinValue(std::size_t k) const noexcept {
  return static_cast<double>(lowIndex_ + static_cast<std::int64_t>(k));
}

void Histogram::CalculateStatistics() {
  if (current_.N != 0 && !bins_.empty()) {
    const double n = static_cast<double>(current_.N);
    double e = 0;
    for (std::size_t k = 0; k < bins_.size(); ++k) e += static_cast<double>(bins_[k]) * BinValue(k) / n;
    double j = 0;
    double s = 0;
    // A second pass, because the deviations need the finished mean. One interval each in bins 2
    // and 4 gives E=3, J=1 and S=1.
    for (std::size_t k = 0; k < bins_.size(); ++k) {
      const double diff = BinValue(k) - e;
      j += static_cast<double>(bins_[k]) * std::fabs(diff) / n;
      s += static_cast<double>(bins_[k]) * diff * diff / n;
    }
    current_.E = e;
    current_.J = j;
    current_.S = std::sqrt(s);
  }
  last_ = current_;
}

void Histogram::PrintHistogram(std::wostringstream& os) const {
  if (!printBins_ || current_.N == 0) return;
  os << L" Histogram: ";
  const double n = static_cast<double>(current_.N);
  for (std::size_t k = 0; k < bins_.size(); ++k) {
    if (bins_[k] == 0) continue;
    const double share = static_cast<double>(bins_[k]) / n * 100;
    const std::int64_t i = lowIndex_ + static_cast<std::int64_t>(k);
    if (k == 0) {
      os << L" least:" << share;
    } else if (i == highIndex_) {
      os << L" greatest:" << share;
    } else {
      os << L" [" << i << L"]:" << share;
    }
  }
}

void Histogram::Print() {
  if (!printEnabled_) return;
  const auto log = stats::StatisticsLog();
  if (!log || log->GetLogLevel() <= 2) return;
  if (current_.N == 0 && counters_.empty()) return;
  std::wostringstream os;
  os << L"STATISTICS: " << title_ << L":";
  for (const auto& [name, counter] : counters_) os << L" " << name << L"=" << counter.value;
  if (current_.N != 0) {
    CalculateStatistics();
    os << L" N=" << current_.N << L", E=" << current_.E;
    if (mode_ == HistogramModeFull) os << L", J=" << current_.J << L", S=" << current_.S;
    wchar_t time[16];
    current_.timeOfMax.FormatTime(time, L':');
    os << L", Min=" << current_.min << L", Max=" << current_.max << L"(" << time << L"), Unit=1/" << current_.units;
    PrintHistogram(os);
  }
  log->LogRecord(std::move(os).str());
}
