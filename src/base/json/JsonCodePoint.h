// How the value builder stores one character of a parsed string: a character above U+FFFF as
// a surrogate pair, so that raw and escaped forms of it read the same.
#pragma once

#include <cstdint>
#include <string>

#include "base/AsciiBlocks.h"
#include "base/json/JsonException.h"

namespace JSON::detail {

inline void AppendCodePoint(std::wstring& to, uint32_t ch) {
  if (ch <= 0xFFFF) {
    to.push_back(static_cast<wchar_t>(ch));
    return;
  }
  if (ch > 0x10FFFF) throw Exception("illegal UTF-32 character");
  ch -= 0x10000;
  const wchar_t pair[2] = {static_cast<wchar_t>(0xD800 + (ch >> 10)), static_cast<wchar_t>(0xDC00 + (ch & 0x3FF))};
  to.append(pair, 2);
}

}  // namespace JSON::detail

namespace JSON::detail {

// The UTF-8 form of the builder's strings: every element (up to U+FFFF, surrogates included)
// encoded on its own, so that widening gives back exactly the elements that were stored.
inline void AppendElementUtf8(std::string& to, uint32_t element) {
  if (element < 0x80) {
    to.push_back(static_cast<char>(element));
  } else if (element < 0x800) {
    const char bytes[2] = {static_cast<char>(0xC0 | (element >> 6)), static_cast<char>(0x80 | (element & 0x3F))};
    to.append(bytes, 2);
  } else {
    const char bytes[3] = {static_cast<char>(0xE0 | (element >> 12)), static_cast<char>(0x80 | ((element >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (element & 0x3F))};
    to.append(bytes, 3);
  }
}

// The same for a character: above U+FFFF as its surrogate pair.
inline void AppendCodePointUtf8(std::string& to, uint32_t ch) {
  if (ch <= 0xFFFF) {
    AppendElementUtf8(to, ch);
    return;
  }
  if (ch > 0x10FFFF) throw Exception("illegal UTF-32 character");
  ch -= 0x10000;
  AppendElementUtf8(to, 0xD800 + (ch >> 10));
  AppendElementUtf8(to, 0xDC00 + (ch & 0x3FF));
}

// Elements of [s, s + n) in that form; n is at least the count.
inline size_t ElementCount(const unsigned char* s, size_t n) {
  size_t continuation = 0;
  for (size_t i = 0; i < n; ++i) continuation += (s[i] & 0xC0) == 0x80;
  return n - continuation;
}

// Widens [s, s + n) of that form to `out`, which has room for the elements; returns the end.
inline wchar_t* WidenElements(const unsigned char* s, size_t n, wchar_t* out) {
  const unsigned char* const end = s + n;
  while (s != end) {
    if (end - s >= 16 && text::detail::WidenAscii16(s, out)) {
      s += 16;
      out += 16;
      continue;
    }
    const uint32_t c = *s;
    if (c < 0x80) {
      *out++ = static_cast<wchar_t>(c);
      s += 1;
    } else if (c < 0xE0) {
      *out++ = static_cast<wchar_t>(((c & 0x1F) << 6) | (s[1] & 0x3Fu));
      s += 2;
    } else {
      *out++ = static_cast<wchar_t>(((c & 0x0F) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu));
      s += 3;
    }
  }
  return out;
}

}  // namespace JSON::detail
