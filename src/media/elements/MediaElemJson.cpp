/*
 * These helpers let the element records read and write JSON and database text without failing on
 * unexpected input. Each scalar reader looks its member up through Find, tests the stored kind,
 * and only then converts, so a bad member costs that one value and not the whole record.
 * ComplexJsonEnumerator and WriteList are the two halves of one list convention, in which a lone
 * entry is stored without an array. DbText passes the loader's bytes through Utf8ToWideReplacing.
 * None of the functions keeps state between calls.
 */
#include "media/elements/MediaElemJson.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "media/elements/DbMediaElemLoader.h"

namespace media {

void ComplexJsonEnumerator(const JSON::Value& value, const std::function<void(const JSON::Value&)>& fn) {
  if (value.Type() != JSON::Type_Array) {
    fn(value);
    return;
  }
  const std::size_t count = value.ArraySize();
  for (std::size_t i = 0; i < count; ++i) fn(value[static_cast<unsigned long>(i)]);
}

namespace json {

std::uint32_t U32(const JSON::Value& value, std::wstring_view name, std::uint32_t def) {
  const JSON::Value* member = Find(value, name);
  if (member == nullptr || member->Type() != JSON::Type_Int) return def;
  const long v = static_cast<long>(*member);
  // The bounds need a 64-bit long. The cast then wraps modulo 2^32: -1 becomes 4294967295, which
  // I32 turns back into -1, while 4294967296 gives the default.
  if (v < -2147483648L || v > 4294967295L) return def;
  return static_cast<std::uint32_t>(v);
}

std::int64_t I64(const JSON::Value& value, std::wstring_view name, std::int64_t def) {
  const JSON::Value* member = Find(value, name);
  if (member == nullptr || member->Type() != JSON::Type_Int) return def;
  return static_cast<long>(*member);
}

double Number(const JSON::Value& value, std::wstring_view name, double def) {
  const JSON::Value* member = Find(value, name);
  if (member == nullptr) return def;
  if (member->Type() == JSON::Type_Double) return static_cast<double>(*member);
  if (member->Type() == JSON::Type_Int) return static_cast<double>(static_cast<long>(*member));
  return def;
}

bool Bool(const JSON::Value& value, std::wstring_view name, bool def) {
  const JSON::Value* member = Find(value, name);
  if (member == nullptr) return def;
  if (member->Type() == JSON::Type_Int) return static_cast<long>(*member) != 0;
  if (member->Type() == JSON::Type_Literal) {
    try {
      return static_cast<bool>(*member);
    } catch (const JSON::Exception&) {
      return def;
    }
  }
  return def;
}

std::wstring Text(const JSON::Value& value, std::wstring_view name, const std::wstring& def) {
  const JSON::Value* member = Find(value, name);
  if (member == nullptr || member->Type() != JSON::Type_String) return def;
  return static_cast<const std::wstring&>(*member);
}

std::int32_t SaturatedI32(double value) {
  // NaN is the one value unequal to itself. It and the limits are handled before the cast, because
  // converting a double outside the integer's range is undefined.
  if (!(value == value)) return 0;
  if (value <= -2147483648.0) return INT32_MIN;
  if (value >= 2147483647.0) return INT32_MAX;
  return static_cast<std::int32_t>(value);
}

double SamplesOf(double seconds, std::uint32_t sampleRate) {
  const double samples = static_cast<double>(sampleRate) * seconds;
  const double nearest = std::round(samples);
  // The tolerance grows with the count. 0.29 s at rate 100 multiplies to 28.999999999999996,
  // within about 2.6e-14 of 29, so it gives 29; 1.5 s at 44101 gives 66151.5, which is truncated
  // to 66151.
  if (std::fabs(samples - nearest) <= 4 * std::numeric_limits<double>::epsilon() * std::fabs(nearest)) return nearest;
  return std::trunc(samples);
}

std::int64_t SampleCount(double samples) {
  if (!(samples == samples)) return 0;
  const auto limit = static_cast<double>(kMaxSampleCount);
  if (samples >= limit) return kMaxSampleCount;
  if (samples <= -limit) return -kMaxSampleCount;
  return static_cast<std::int64_t>(samples);
}

JSON::Value& AsObject(JSON::Value& value) {
  if (value.Type() != JSON::Type_Object) {
    value = JSON::Value();
    value.SetTypeObject();
  }
  return value;
}

void WriteList(JSON::Value& object, const wchar_t* name, std::size_t count,
               const std::function<void(std::size_t, JSON::Value&)>& write) {
  if (count == 0) return;
  JSON::Value& target = object[name];
  // Earlier content is dropped first, so entries of a longer old list cannot survive behind the
  // new ones.
  target = JSON::Value();
  if (count == 1) {
    write(0, AsObject(target));
    return;
  }
  target.SetTypeArray();
  for (std::size_t i = 0; i < count; ++i) write(i, AsObject(target[static_cast<unsigned long>(i)]));
}

}  // namespace json

std::wstring Utf8ToWideReplacing(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = byte(i);
    if (b < 0x80) {
      out.push_back(static_cast<wchar_t>(b));
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t cp = 0, least = 0;
    if ((b & 0xE0) == 0xC0) {
      length = 2, cp = b & 0x1Fu, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      length = 3, cp = b & 0x0Fu, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      length = 4, cp = b & 0x07u, least = 0x10000;
    }
    // The length test comes before any continuation byte is read, so a sequence cut off at the end
    // never reads past the text.
    bool ok = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; ok && k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) ok = false;
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
      cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (ok && (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(L'\xFFFD');
      // Only one byte is skipped, so decoding resumes at the very next one. The overlong pair C0
      // 80 therefore yields two replacement characters.
      ++i;
      continue;
    }
    out.push_back(static_cast<wchar_t>(cp));
    i += length;
  }
  return out;
}

std::wstring DbText(const std::shared_ptr<IDbMediaElemLoader>& loader, const char* field) {
  return Utf8ToWideReplacing(loader->ReadText(field, std::string()));
}

}  // namespace media
