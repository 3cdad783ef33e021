// Value statistic: counts sampled values (a queue length, a measured level, a health figure)
// over a reporting period and renders the period as one "STATISTICS:" text record.
#pragma once

#include "base/DateTime.h"
#include "core/metrics/Clock.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

// Snapshot of a value statistic; owns the record text. Made for T = double, float,
// unsigned int, int, unsigned long, long.
template <class T>
struct ValStatData {
  std::shared_ptr<const std::wstring> id;  // null only in a default-constructed snapshot
  std::uint64_t steps = 0;
  double avg = 0;
  T min{};
  T max{};
  DateTime::SystemTimePoint timeOfMax{};
  int precision = 0;  // decimals of the record

  // Steps, average, minimum and maximum to 0; the rest stays.
  void Reset();
  // "<id>: steps=<n>[ max=<max>[ at HH:MM:SS] avg=<avg> min=<min>]"; nothing without an id.
  // Leaves the stream in fixed notation with the snapshot's precision.
  std::wostream& ToStream(std::wostream& os) const;
  std::wstring ToString() const;
  // One record without a level in the process debug log.
  void ToLog() const;
};

template <class T>
std::wostream& operator<<(std::wostream& os, const ValStatData<T>& data) {
  return data.ToStream(os);
}

// Not locked: it belongs to its owner's thread. AddVal allocates nothing and reads the wall clock
// only on a new maximum.
template <class T>
class ValStatistic {
 public:
  // Sums of the 32-bit types are kept in 64 bits, so that a long period cannot wrap them.
  using Sum = std::conditional_t<std::is_integral_v<T> && sizeof(T) < 8,
                                 std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>, T>;

  // `logScale` multiplies the reported minimum, maximum and average; `now` is the wall clock of
  // the time of maximum (empty: the system clock).
  ValStatistic(const std::wstring_view& id, double logScale, int precision, metrics::TimeSource now = {});

  void SetLogScale(double scale) noexcept { logScale_ = scale; }
  double GetLogScale() const noexcept { return logScale_; }
  void SetPrecision(int precision) noexcept { figures_.precision = precision; }
  int GetPrecision() const noexcept { return figures_.precision; }
  const std::shared_ptr<const std::wstring>& GetId() const noexcept { return figures_.id; }
  std::uint64_t GetSteps() const noexcept { return figures_.steps; }

  void AddVal(T value) noexcept;
  // New period: the next value restarts every figure.
  void Clear() noexcept { figures_.steps = 0; }
  bool IsEmpty() const noexcept { return figures_.steps == 0; }

  ValStatData<T> ReadStatData() const;
  ValStatData<T> GetStatData(bool reset);
  // Snapshot, new period, then the snapshot's record into the log / stream / text.
  void Log();
  std::wostream& StatDataToStream(std::wostream& os);
  std::wstring StatDataToString();
  std::wstring GetLogStr() { return StatDataToString(); }

 private:
  double logScale_;
  Sum sum_{};
  ValStatData<T> figures_;  // avg stays 0
  metrics::TimeSource now_;
};

extern template struct ValStatData<double>;
extern template struct ValStatData<float>;
extern template struct ValStatData<unsigned int>;
extern template struct ValStatData<int>;
extern template struct ValStatData<unsigned long>;
extern template struct ValStatData<long>;
extern template class ValStatistic<double>;
extern template class ValStatistic<float>;
extern template class ValStatistic<unsigned int>;
extern template class ValStatistic<int>;
extern template class ValStatistic<unsigned long>;
extern template class ValStatistic<long>;
