/*
 * Turns statistic snapshots into JSON and text, and reads them back from JSON. GetToJson and
 * SetFromJson share their field names, so a key changed in one must change in the other. The
 * templates are defined here alone and reach their users through the instantiations at the end.
 */
#include "core/metrics/StatData.h"

#include "base/PutTime.h"
#include "core/metrics/JsonFields.h"

#include <iomanip>
#include <type_traits>

namespace metrics {

namespace {

// float prints as double; integers as integers.
template <class T>
auto Printable(T v) {
  // The discarded branch takes no part in deducing the return type; a plain if would deduce both
  // double and float for T = float and not compile.
  if constexpr (std::is_same_v<T, float>) {
    return static_cast<double>(v);
  } else {
    return v;
  }
}

// " at HH:MM:SS" in local time; nothing for a time in the first second of the epoch.
DateTime::PutTime<wchar_t, false, false> MaxTimeText(const DateTime::SystemTimePoint& tp) {
  return DateTime::PutTime<wchar_t, false, false>(tp, L" at %T");
}

}  // namespace

template <class T>
void ValueStatData<T>::GetToJson(JSON::Value& json) const {
  JSON::Value& obj = detail::AsObject(json);
  detail::WriteNumber(obj[L"Steps"], steps);
  detail::WriteNumber(obj[L"Min"], min);
  detail::WriteNumber(obj[L"Max"], max);
  detail::WriteNumber(obj[L"Avg"], avg);
  detail::WriteNumber(obj[L"MaxTimePoint"], detail::ToMicros(maxTimePoint));
}

// The precision is not in the JSON and keeps the value it had; operator== compares it, so a
// snapshot read back can equal its source only if both precisions match.
template <class T>
bool ValueStatData<T>::SetFromJson(const JSON::Value& json) {
  steps = detail::ReadNumber<std::uint64_t>(json, L"Steps");
  min = detail::ReadNumber<T>(json, L"Min");
  max = detail::ReadNumber<T>(json, L"Max");
  avg = detail::ReadNumber<T>(json, L"Avg");
  maxTimePoint = detail::FromMicros(detail::ReadNumber<std::int64_t>(json, L"MaxTimePoint"));
  return true;
}

template <class T>
std::wostream& ValueStatData<T>::ToStream(std::wostream& os) const {
  if (steps == 0) return os << L": steps=" << steps;
  // Fixed notation and the precision stay set on the stream after the call. With precision 2 a
  // maximum of 3.14159 prints as 3.14; integers ignore both.
  os << L" steps=" << steps << std::fixed << std::setprecision(precision);
  return os << L" max=" << Printable(max) << MaxTimeText(maxTimePoint) << L" avg=" << Printable(avg) << L" min="
            << Printable(min);
}

template <class T>
void ValueStatData<T>::Reset() {
  steps = 0;
  avg = T{};
  min = T{};
  max = T{};
}

template <class T>
void DurationStatData<T>::GetToJson(JSON::Value& json) const {
  JSON::Value& obj = detail::AsObject(json);
  detail::WriteNumber(obj[L"Steps"], steps);
  detail::WriteNumber(obj[L"Min"], min);
  detail::WriteNumber(obj[L"Max"], max);
  detail::WriteNumber(obj[L"Avg"], avg);
  detail::WriteNumber(obj[L"Ratio"], ratio);
  detail::WriteNumber(obj[L"MaxTimePoint"], detail::ToMicros(maxTimePoint));
}

template <class T>
bool DurationStatData<T>::SetFromJson(const JSON::Value& json) {
  steps = detail::ReadNumber<std::uint64_t>(json, L"Steps");
  min = detail::ReadNumber<T>(json, L"Min");
  max = detail::ReadNumber<T>(json, L"Max");
  avg = detail::ReadNumber<T>(json, L"Avg");
  ratio = detail::ReadNumber<double>(json, L"Ratio");
  maxTimePoint = detail::FromMicros(detail::ReadNumber<std::int64_t>(json, L"MaxTimePoint"));
  return true;
}

template <class T>
std::wostream& DurationStatData<T>::ToStream(std::wostream& os) const {
  if (steps == 0) return os << L"steps = " << steps;
  // The durations print in whatever notation the stream already has; only the ratio gets six fixed
  // decimals, and that setting outlasts the call.
  os << L"Steps = " << steps << L" max=" << Printable(max) << MaxTimeText(maxTimePoint) << L" avg=" << Printable(avg)
     << L" min=" << Printable(min) << L" ratio=";
  return os << std::fixed << std::setprecision(6) << ratio;
}

template <class T>
void DurationStatData<T>::Reset() {
  steps = 0;
  // A default-constructed snapshot has minimum 0, so it does not compare equal to a reset one. An
  // unsigned T would turn -1 into its largest value.
  min = T(-1);
  max = T{};
  avg = T{};
  ratio = 0;
  maxTimePoint = DateTime::SystemTimePoint{};
}

// A further T needs a line here and an extern one in the header, or its users fail to link.
template struct ValueStatData<double>;
template struct ValueStatData<float>;
template struct ValueStatData<int>;
template struct ValueStatData<unsigned int>;
template struct ValueStatData<long>;
template struct ValueStatData<unsigned long>;
template struct DurationStatData<double>;
template struct DurationStatData<float>;
template struct DurationStatData<int>;
template struct DurationStatData<long>;

}  // namespace metrics
