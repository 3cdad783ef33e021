// Interval histogram: sorts measured intervals (gaps between packets) into integer bins of a
// chosen unit, keeps named counters beside them, and writes one "STATISTICS: " record per
// reporting period with count, mean, deviations, extremes and optionally the bin shares.
#pragma once

#include "base/UnpackedValue.h"
#include "core/metrics/Clock.h"
#include "core/stats/MinuteDetector.h"

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Figures of one histogram period.
struct Statistics {
  std::uint64_t units = 0;            // bin values are in 1/units of a second
  double E = 0;                       // mean
  double J = 0;                       // mean absolute deviation from E
  double S = 0;                       // standard deviation (population)
  double min = 0;                     // 2147483647.0 when empty after a clear
  double max = 0;                     // -2147483648.0 when empty after a clear
  DateTime::UnpackedValue timeOfMax;  // local wall time
  std::uint64_t N = 0;

  // Empty figures with `now` (local) as the time of maximum.
  void Clear(const DateTime::UnpackedValue& now);
  // The same with the current local time.
  void Clear();
};

// 0 writes J and S into the record.
enum HistogramMode : std::int32_t {
  HistogramModeFull = 0,
  HistogramModeNoDeviation = 1,
};

// Not locked: it belongs to its owner's thread. Recording allocates nothing.
class Histogram {
 public:
  struct Generalcounter {
    std::int64_t value = 0;
  };

  // `now` is the wall clock of the period and the time of maximum; empty: the system clock.
  explicit Histogram(const std::wstring& title, metrics::TimeSource now = {});

  // Bins from `firstBin` to `lastBin` plus an underflow ("least") and an overflow ("greatest")
  // bin; configures and clears. Arguments outside first < last, units != 0, frequency >= 1 are
  // refused (false) and leave the histogram as it was.
  bool Setup(HistogramMode mode, unsigned int minutes, long clockFrequency, unsigned int units, int firstBin,
             int lastBin);
  void SetTitle(const std::wstring& title) { title_ = title; }

  // Records the gap since the previous BeginTime; the first only starts the chain.
  void BeginTime(long t);
  // Records the time since the pending BeginTime (time stamp 0 when there is none).
  void EndTime(long t);
  void CancelTime() noexcept { pendingBegin_ = 0; }

  void IncCounter(const std::wstring& name);
  void SetCounter(const std::wstring& name, int value);

  // Print and clear when a new period has begun.
  void CheckPrint();
  void PrintReset();
  // The running period's record, written when the debug log's level is above 2; clears nothing.
  void Print();
  void CalculateStatistics();
  // Appends the bin shares when print bins is on.
  void PrintHistogram(std::wostringstream& os) const;
  const Statistics& GetStat() const noexcept { return last_; }

  void SetPrintEnabled(bool on) noexcept { printEnabled_ = on; }
  bool GetPrintEnabled() const noexcept { return printEnabled_; }
  void SetPrintBins(bool on) noexcept { printBins_ = on; }
  bool GetPrintBins() const noexcept { return printBins_; }

 private:
  void Record(std::int64_t ticks);
  void Clear();
  // Print and clear when the period detector says so.
  bool EndPeriodIfDue();
  // The bin value of counter k (the underflow bin counts as the low index).
  double BinValue(std::size_t k) const noexcept;

  std::wstring title_;
  std::vector<std::uint64_t> bins_;
  std::int64_t clockFrequency_ = 0;
  std::uint64_t units_ = 0;
  std::int32_t lowIndex_ = 0;
  std::int32_t highIndex_ = 0;
  std::int64_t halfFrequency_ = 0;
  std::int64_t pendingBegin_ = 0;
  Statistics current_;
  Statistics last_;
  std::map<std::wstring, Generalcounter> counters_;
  HistogramMode mode_ = HistogramModeFull;
  MinuteDetector periodDetector_;
  bool printEnabled_ = true;
  bool printBins_ = false;
  metrics::TimeSource now_;
};
