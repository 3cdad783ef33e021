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

// One element of that form at `s` to `*out`; returns what follows it.
template <class Unit>
inline const unsigned char* WidenElement(const unsigned char* s, Unit* out) {
  const uint32_t c = *s;
  if (c < 0x80) {
    *out = static_cast<Unit>(c);
    return s + 1;
  }
  if (c < 0xE0) {
    *out = static_cast<Unit>(((c & 0x1F) << 6) | (s[1] & 0x3Fu));
    return s + 2;
  }
  *out = static_cast<Unit>(((c & 0x0F) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu));
  return s + 3;
}

// Widens [s, s + n) of that form to `out`, which has room for the elements; returns the end.
// `Unit` is wchar_t for the value's strings or char16_t for UTF-16 texts: an element is one
// unit either way. ASCII goes 16 bytes at a time; a block with other characters goes element
// by element before the next block is tried, so that text without ASCII runs pays one test a
// block rather than one an element.
template <class Unit>
inline Unit* WidenElements(const unsigned char* s, size_t n, Unit* out) {
  static_assert(sizeof(Unit) >= 2, "an element needs 16 bits");
  const unsigned char* const end = s + n;
  if (n >= 16) {
    for (const unsigned char* const last = end - 16; s <= last;) {
      if (text::detail::WidenAscii16(s, out)) {
        s += 16;
        out += 16;
        continue;
      }
      for (const unsigned char* const block = s + 16; s < block;) s = WidenElement(s, out++);
    }
  }
  while (s < end) s = WidenElement(s, out++);
  return out;
}

}  // namespace JSON::detail
