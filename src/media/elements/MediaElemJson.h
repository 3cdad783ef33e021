// Tolerant JSON reads and list shapes shared by the media element records, and the text read of
// the media database. A reader takes each member on its own: a missing member, one of another
// kind or a number out of range gives the default. Lists are written as the single entry's
// object when they hold one entry and as an array otherwise; readers accept both shapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/json/JsonValue.h"

namespace media {

class IDbMediaElemLoader;

// Calls fn for each element of an array in index order, or once with any other value.
void ComplexJsonEnumerator(const JSON::Value& value, const std::function<void(const JSON::Value&)>& fn);

namespace json {

// The member, or null when it is missing or the value is not an object.
inline const JSON::Value* Find(const JSON::Value& value, std::wstring_view name) { return value.FindEx(name).second; }

// A 32-bit member from its signed or unsigned rendering (-2^31 to 2^32-1, taken modulo 2^32);
// anything else gives the default.
std::uint32_t U32(const JSON::Value& value, std::wstring_view name, std::uint32_t def = 0);
inline std::int32_t I32(const JSON::Value& value, std::wstring_view name, std::int32_t def = 0) {
  return static_cast<std::int32_t>(U32(value, name, static_cast<std::uint32_t>(def)));
}
// A 64-bit integer member; a member of another kind gives the default.
std::int64_t I64(const JSON::Value& value, std::wstring_view name, std::int64_t def = 0);
// A number (integer or not); anything else gives the default.
double Number(const JSON::Value& value, std::wstring_view name, double def = 0.0);
// A boolean literal or an integer (non-zero is true).
bool Bool(const JSON::Value& value, std::wstring_view name, bool def = false);
std::wstring Text(const JSON::Value& value, std::wstring_view name, const std::wstring& def = {});

// Truncated towards zero and held within the 32-bit range; NaN gives 0.
std::int32_t SaturatedI32(double value);

// Seconds at a sample rate as samples, truncated towards zero; a product a few ulps short of a
// whole number (a count read as samples ÷ rate) counts as that number, so that what was read
// writes back the same.
double SamplesOf(double seconds, std::uint32_t sampleRate);
// Sample counts of the element records stay within ±2^52, where seconds ÷ rate × rate comes
// back whole; beyond that they saturate. NaN gives 0.
std::int64_t SampleCount(double samples);
inline constexpr std::int64_t kMaxSampleCount = std::int64_t{1} << 52;
inline std::int64_t ClampSampleCount(std::int64_t count) {
  return count > kMaxSampleCount ? kMaxSampleCount : count < -kMaxSampleCount ? -kMaxSampleCount : count;
}
// A double for the JSON writer, which refuses NaN and infinities: those write 0.
inline double Finite(double value) { return value - value == 0.0 ? value : 0.0; }

// The value as an object to write members into: a value of another kind is replaced.
JSON::Value& AsObject(JSON::Value& value);

// Writes the entries of a list under name: none leaves the member out, one writes its object,
// several an array. write(index, target) fills one entry.
void WriteList(JSON::Value& object, const wchar_t* name, std::size_t count,
               const std::function<void(std::size_t, JSON::Value&)>& write);

}  // namespace json

// UTF-8 to wide text; a byte that does not start a valid sequence reads as U+FFFD.
std::wstring Utf8ToWideReplacing(std::string_view text);

// The loader's text field as wide text (bad UTF-8 bytes as U+FFFD).
std::wstring DbText(const std::shared_ptr<IDbMediaElemLoader>& loader, const char* field);

}  // namespace media
