// Readers of a whole text for the parser's fast loop: wide text, UTF-8 known to be valid, and
// bytes read as their ASCII widening. Each gives the same characters that the wide form of the
// text would, and hands over runs of plain string characters in one piece.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/AsciiBlocks.h"
#include "base/json/JsonCodePoint.h"
#include "base/utfconv.h"

namespace JSON::detail {

// Inside a string: neither a control character, nor a quotation mark, nor a reverse solidus.
inline bool IsPlainStringChar(uint32_t ch) { return ch >= 0x20 && ch != '"' && ch != '\\'; }

inline bool IsWhitespace(uint32_t ch) { return ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t'; }

// Length of the run of plain string bytes at the start of [p, end); bytes from 80 hex pass.
inline size_t PlainByteRun(const unsigned char* p, const unsigned char* end) {
  const unsigned char* start = p;
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i controlMax = _mm_set1_epi8(0x1F);
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                                      _mm_cmpeq_epi8(_mm_min_epu8(v, controlMax), v));
    const int mask = _mm_movemask_epi8(stop);
    if (mask != 0) return static_cast<size_t>(p - start) + static_cast<size_t>(__builtin_ctz(mask));
    p += 16;
  }
  while (p != end && IsPlainStringChar(*p)) ++p;
  return static_cast<size_t>(p - start);
}

// Length of the run of ASCII bytes at the start of [p, p + n).
inline size_t AsciiPrefix(const unsigned char* p, size_t n) {
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const int mask = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
  while (i < n && p[i] < 0x80) ++i;
  return i;
}

using text::detail::WidenAscii16;

class WideInput {
 public:
  WideInput(const wchar_t* begin, const wchar_t* end) : pos_(begin), end_(end) {}

  bool AtEnd() const { return pos_ == end_; }
  uint32_t Peek() const { return static_cast<uint32_t>(*pos_); }
  uint32_t Take() { return static_cast<uint32_t>(*pos_++); }

  size_t PlainRun() const {
    const wchar_t* p = pos_;
    while (p != end_ && IsPlainStringChar(static_cast<uint32_t>(*p))) ++p;
    return static_cast<size_t>(p - pos_);
  }
  void AppendRun(std::wstring& to, size_t n) {
    const wchar_t* p = pos_;
    pos_ += n;
    uint32_t any = 0;
    for (size_t i = 0; i < n; ++i) any |= static_cast<uint32_t>(p[i]);
    if (any <= 0xFFFF) {
      to.append(p, n);
      return;
    }
    for (size_t i = 0; i < n; ++i) AppendCodePoint(to, static_cast<uint32_t>(p[i]));
  }
  template <class Fn>
  void EachInRun(size_t n, Fn&& fn) {
    for (; n != 0; --n) fn(static_cast<uint32_t>(*pos_++));
  }

 private:
  const wchar_t* pos_;
  const wchar_t* end_;
};

// Valid UTF-8 only (see Utf8DecodedLength): every sequence is complete.
class Utf8Input {
 public:
  Utf8Input(const unsigned char* begin, const unsigned char* end) : pos_(begin), end_(end) {}

  bool AtEnd() const { return pos_ == end_; }
  uint32_t Peek() const { return *pos_; }  // enough to tell ASCII characters
  uint32_t Take() {
    const uint32_t c = *pos_++;
    if (c < 0x80) return c;
    return Multi(c);
  }

  size_t PlainRun() const { return PlainByteRun(pos_, end_); }
  void AppendRun(std::wstring& to, size_t n) {
    const unsigned char* p = pos_;
    const unsigned char* const stop = p + n;
    if (n <= kShortRun && AppendShortAscii(to, p, n)) {
      pos_ = stop;
      return;
    }
    pos_ = stop;
    // One element per sequence, two for a character above U+FFFF: the string gets its size once.
    const size_t ascii = AsciiPrefix(p, n);
    size_t elements = ascii;
    for (const unsigned char* q = p + ascii; q != stop; ++q) elements += ((*q & 0xC0) != 0x80) + (*q >= 0xF0);
    const size_t start = to.size();
    to.resize(start + elements);
    wchar_t* o = to.data() + start;
    const unsigned char* const asciiEnd = p + ascii;
    for (; asciiEnd - p >= 16; p += 16, o += 16) WidenAscii16(p, o);
    while (p != asciiEnd) *o++ = static_cast<wchar_t>(*p++);
    while (p != stop) {
      const uint32_t c = *p++;
      if (c < 0x80) {
        *o++ = static_cast<wchar_t>(c);
        continue;
      }
      pos_ = p;
      const uint32_t cp = Multi(c);
      p = pos_;
      if (cp <= 0xFFFF) {
        *o++ = static_cast<wchar_t>(cp);
      } else {
        *o++ = static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
        *o++ = static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      }
    }
    pos_ = stop;
  }
  template <class Fn>
  void EachInRun(size_t n, Fn&& fn) {
    const unsigned char* const stop = pos_ + n;
    while (pos_ != stop) fn(Take());
  }

 private:
  // Most names and many values are short ASCII runs: widened on the stack and appended in one
  // piece, without filling the string first. False (nothing appended) for other bytes.
  static constexpr size_t kShortRun = 16;
  static bool AppendShortAscii(std::wstring& to, const unsigned char* p, size_t n) {
    wchar_t wide[kShortRun];
    for (size_t i = 0; i < n; ++i) {
      if (p[i] >= 0x80) return false;
      wide[i] = static_cast<wchar_t>(p[i]);
    }
    to.append(wide, n);
    return true;
  }

  // The rest of a sequence whose lead byte (from C2 hex) has been taken.
  uint32_t Multi(uint32_t c) {
    if (c < 0xE0) return ((c & 0x1F) << 6) | (*pos_++ & 0x3Fu);
    if (c < 0xF0) {
      const uint32_t cp = ((c & 0x0F) << 12) | ((pos_[0] & 0x3Fu) << 6) | (pos_[1] & 0x3Fu);
      pos_ += 2;
      return cp;
    }
    const uint32_t cp = ((c & 0x07) << 18) | ((pos_[0] & 0x3Fu) << 12) | ((pos_[1] & 0x3Fu) << 6) | (pos_[2] & 0x3Fu);
    pos_ += 3;
    return cp;
  }

  const unsigned char* pos_;
  const unsigned char* end_;
};

// Bytes from 80 hex read as question marks.
class AsciiInput {
 public:
  AsciiInput(const unsigned char* begin, const unsigned char* end) : pos_(begin), end_(end) {}

  bool AtEnd() const { return pos_ == end_; }
  uint32_t Peek() const { return Widen(*pos_); }
  uint32_t Take() { return Widen(*pos_++); }

  size_t PlainRun() const { return PlainByteRun(pos_, end_); }
  void AppendRun(std::wstring& to, size_t n) {
    text::ASCII_UTF16(std::string_view(reinterpret_cast<const char*>(pos_), n), to);
    pos_ += n;
  }
  template <class Fn>
  void EachInRun(size_t n, Fn&& fn) {
    for (; n != 0; --n) fn(Take());
  }

 private:
  static uint32_t Widen(unsigned char b) { return b < 0x80 ? b : '?'; }

  const unsigned char* pos_;
  const unsigned char* end_;
};

// How text::UTF8_UTF16 reads `text`: the number of leading bytes that it decodes (a sequence
// cut off at the end is dropped), or npos when an invalid sequence makes it fall back to the
// ASCII widening of the whole text.
size_t Utf8DecodedLength(std::string_view text) noexcept;

}  // namespace JSON::detail
