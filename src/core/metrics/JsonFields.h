// How the metric records read and write their JSON members: a missing or mistyped optional
// member reads as the type's zero, integers never take floating numbers, texts cross as UTF-8.
#pragma once

#include "base/json/JsonValue.h"
#include "base/utfconv.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/DateTime.h"

namespace metrics::detail {

// Turns json into an object unless it already is one; members already there stay.
inline JSON::Value& AsObject(JSON::Value& json) {
  if (json.Type() != JSON::Type_Object) {
    json.Clear();
    json.SetTypeObject();
  }
  return json;
}

// A number member: T's own conversion (range-checked for integers; unsigned 64-bit takes the
// integer's bits); T{} when the member is missing, of another kind or out of range.
template <class T>
T ReadNumber(const JSON::Value& obj, std::wstring_view key) {
  if constexpr (std::is_floating_point_v<T>) {
    return obj.TryGet<T>(key, T{});
  } else {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    using Wire = std::conditional_t<sizeof(T) == 8, std::conditional_t<std::is_signed_v<T>, long, unsigned long>,
                                    std::conditional_t<std::is_signed_v<T>, int, unsigned int>>;
    return static_cast<T>(obj.TryGet<Wire>(key, Wire{}));
  }
}

inline std::string ReadText(const JSON::Value& obj, std::wstring_view key) {
  return text::UTF16_UTF8(obj.TryGet<std::wstring>(key, std::wstring()));
}

// Integers stay integers of their width; float widens to double.
template <class T>
void WriteNumber(JSON::Value& member, T v) {
  if constexpr (std::is_floating_point_v<T>) {
    member = static_cast<double>(v);
  } else if constexpr (sizeof(T) == 8) {
    member = static_cast<std::conditional_t<std::is_signed_v<T>, long, unsigned long>>(v);
  } else {
    member = static_cast<std::conditional_t<std::is_signed_v<T>, int, unsigned int>>(v);
  }
}

inline void WriteText(JSON::Value& member, std::string_view utf8) { member = text::UTF8_UTF16(utf8); }

// Microseconds since the epoch, truncated toward zero.
inline std::int64_t ToMicros(const DateTime::SystemTimePoint& tp) { return tp.time_since_epoch().count() / 1000; }
inline DateTime::SystemTimePoint FromMicros(std::int64_t us) {
  return DateTime::SystemTimePoint(
      std::chrono::nanoseconds(static_cast<std::int64_t>(static_cast<std::uint64_t>(us) * 1000U)));
}

}  // namespace metrics::detail
