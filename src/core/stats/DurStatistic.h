// Duration statistic: counts timed steps (an event handled, a file written, one processing cycle)
// over a reporting period and renders the period as one "STATISTICS:" text record.
#pragma once

#include "base/DateTime.h"
#include "core/metrics/Clock.h"
#include "core/metrics/StatArith.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

// Snapshot of a duration statistic; owns the record text.
struct DurStatData {
  std::shared_ptr<const std::wstring> name;  // null only in a default-constructed snapshot
  std::int64_t steps = 0;
  std::int64_t min = -1;  // -1 while there is no step
  std::int64_t max = 0;
  std::int64_t avg = 0;
  std::int64_t sum = 0;     // time spent inside steps
  std::int64_t period = 0;  // first step's start to last step's end
  double ratio = 0;         // sum against period, unscaled; 0 when the period is 0
  DateTime::SystemTimePoint timeOfMax{};

  // "<name>: steps=<n>[ max=<max>[ at HH:MM:SS] avg=<avg> min=<min> ratio=<0.000000>]";
  // nothing without a name. Leaves the stream in fixed notation with 6 decimals.
  std::wostream& ToStream(std::wostream& os) const;
  std::wstring ToString() const;
  // One record without a level in the process debug log.
  void ToLog() const;
};

inline std::wostream& operator<<(std::wostream& os, const DurStatData& data) { return data.ToStream(os); }

// Time stamps are plain integers in the owner's clock unit; 0 means no mark. Not locked: it
// belongs to its owner's thread. Begin, End and AddStep allocate nothing and read the wall clock
// only on a new maximum.
class DurStatistic {
 public:
  // `now` is the wall clock of the time of maximum; empty: the system clock.
  explicit DurStatistic(const std::wstring& name, metrics::TimeSource now = {});

  // Reported figures are multiplied by `scale` (unless exactly 1.0) and then divided by
  // `divisor` (when above 1). Starts a new period with all marks dropped.
  void Init(int divisor, double scale);

  void Begin(long t) noexcept {
    lastMark_ = t;
    if (firstMark_ == 0) firstMark_ = t;
  }

  // Measures from the latest Begin or End, so a series of Ends measures the gaps between them.
  // A step that began before a clear opens the new period's span (measured from time stamp 0
  // the span would dwarf the busy time).
  void End(long t) noexcept { AddStep(lastMark_, t); }

  // A start of 0 only marks the end.
  void AddStep(long start, long end) noexcept {
    if (start != 0) {
      if (firstMark_ == 0) firstMark_ = start;
      Record(Diff(end, start));
    } else if (firstMark_ == 0) {
      firstMark_ = end;
    }
    lastMark_ = end;
    lastEnd_ = end;
  }

  // New period; a step begun before it is still measured when its End comes.
  void Clear();
  std::int64_t GetSteps() const noexcept { return figures_.steps; }

  DurStatData ReadStatData() const;
  DurStatData GetStatData(bool reset);
  // Snapshot, new period, then the snapshot's record into the log / stream / text.
  void Log();
  std::wostream& StatDataToStream(std::wostream& os);
  std::wstring StatDataToString();

 private:
  // b - a, wrapping instead of overflowing.
  static std::int64_t Diff(std::int64_t b, std::int64_t a) noexcept { return metrics::detail::WrapSub(b, a); }

  void Record(std::int64_t d) noexcept {
    ++figures_.steps;
    figures_.sum = metrics::detail::WrapAdd(figures_.sum, d);
    if (d > figures_.max) {
      figures_.max = d;
      StampMax();
    }
    if (figures_.min < 0 || d < figures_.min) figures_.min = d;
  }
  // The wall clock is read only here, on a new maximum.
  void StampMax() noexcept;

  DurStatData figures_;  // only steps, min, max, sum and time of max are kept up
  int divisor_ = 1;
  double scale_ = 1.0;
  std::int64_t lastMark_ = 0;
  std::int64_t firstMark_ = 0;
  std::int64_t lastEnd_ = 0;
  metrics::TimeSource now_;
};

inline std::wostream& operator<<(std::wostream& os, DurStatistic& statistic) { return statistic.StatDataToStream(os); }
