// Small helpers shared by the statistic accumulators, histogram and detectors: the wall clock
// they read (replaceable, so that tests drive time by hand), safe narrowing of scaled figures,
// the " at HH:MM:SS" text of a time of maximum, and the debug log their records go to.
#pragma once

#include "base/DateTime.h"
#include "base/UnpackedValue.h"
#include "core/IDebugLog.h"
#include "core/metrics/Clock.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>

namespace stats {

// Nanoseconds since the epoch from `source`, or from the system clock when it is empty.
inline std::int64_t NowNs(const metrics::TimeSource& source) { return source ? source() : metrics::NowNs(); }

inline DateTime::SystemTimePoint NowPoint(const metrics::TimeSource& source) {
  return DateTime::SystemTimePoint(std::chrono::nanoseconds(NowNs(source)));
}

// The local wall-clock reading of `ns` (nanoseconds since the epoch), milliseconds included.
DateTime::UnpackedValue LocalUnpacked(std::int64_t ns);

// A double narrowed to T, truncated toward zero; out-of-range values saturate and NaN gives 0
// (a plain cast of those is undefined). Floating T is a plain conversion.
template <class T>
T Narrow(double v) noexcept {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(v);
  } else {
    constexpr int kDigits = std::numeric_limits<T>::digits;
    // 2^digits: the first value above the range of T.
    const double limit = 2.0 * static_cast<double>(T(1) << (kDigits - 1));
    if (std::isnan(v)) return T{};
    if (v >= limit) return std::numeric_limits<T>::max();
    if constexpr (std::is_signed_v<T>) {
      if (v < -limit) return std::numeric_limits<T>::min();
    } else {
      if (v <= -1.0) return T{};
    }
    return static_cast<T>(v);
  }
}

// float prints as double, the integers as integers.
template <class T>
auto Printable(T v) {
  if constexpr (std::is_same_v<T, float>) {
    return static_cast<double>(v);
  } else {
    return v;
  }
}

// " at HH:MM:SS" in local time; nothing when the whole seconds of `tp` are 0.
void WriteTimeOfMax(std::wostream& os, const DateTime::SystemTimePoint& tp);

// The process debug log, or null when there is none.
std::shared_ptr<IDebugLog> StatisticsLog();

// One record without a level in the process debug log; dropped when there is none.
void WriteRecord(std::wstring&& text);

}  // namespace stats
