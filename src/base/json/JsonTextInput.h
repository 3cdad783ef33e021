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
  void AppendUtf8Run(std::string& to, size_t n) {
    for (; n != 0; --n) AppendCodePointUtf8(to, static_cast<uint32_t>(*pos_++));
  }
  template <class Fn>
  void EachInRun(size_t n, Fn&& fn) {
    for (; n != 0; --n) fn(static_cast<uint32_t>(*pos_++));
  }

 private:
  const wchar_t* pos_;
  const wchar_t* end_;
};

// Thrown by Utf8Input at the first invalid sequence; the caller reads the text another way.
struct InvalidUtf8 {};

// UTF-8 checked while it is read, by the rules of Utf8DecodedLength: an invalid sequence, or
// one cut off by the end of the input, throws InvalidUtf8 before anything of it is stored.
class Utf8Input {
 public:
  Utf8Input(const unsigned char* begin, const unsigned char* end) : pos_(begin), end_(end) {}

  bool AtEnd() const { return pos_ == end_; }
  uint32_t Peek() const { return *pos_; }  // enough to tell ASCII characters
  uint32_t Take() {
    const uint32_t c = *pos_++;
    if (c < 0x80) return c;
    return Multi(c, end_);
  }
  const unsigned char* Position() const { return pos_; }

  size_t PlainRun() const { return PlainByteRun(pos_, end_); }
  void AppendRun(std::wstring& to, size_t n) {
    const unsigned char* p = pos_;
    const unsigned char* const stop = p + n;
    if (n <= kShortRun && AppendShortAscii(to, p, n)) {
      pos_ = stop;
      return;
    }
    // One element per lead byte, two for a character above U+FFFF: the string gets its size
    // once. Every sequence is checked before its elements are stored, so an invalid one never
    // stores more than was counted.
    const size_t ascii = AsciiPrefix(p, n);
    size_t elements = ascii;
    for (const unsigned char* q = p + ascii; q != stop; ++q) elements += ((*q & 0xC0) != 0x80) + (*q >= 0xF0);
    const size_t start = to.size();
    to.resize(start + elements);
    wchar_t* o = to.data() + start;
    const unsigned char* const asciiEnd = p + ascii;
    for (; asciiEnd - p >= 16; p += 16, o += 16) WidenAscii16(p, o);
    while (p != asciiEnd) *o++ = static_cast<wchar_t>(*p++);
    pos_ = p;
    while (pos_ != stop) {
      const uint32_t c = *pos_++;
      if (c < 0x80) {
        *o++ = static_cast<wchar_t>(c);
        continue;
      }
      const uint32_t cp = Multi(c, stop);
      if (cp <= 0xFFFF) {
        *o++ = static_cast<wchar_t>(cp);
      } else {
        *o++ = static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
        *o++ = static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      }
    }
  }
  // The run as it is, each sequence checked first; only a character above U+FFFF changes (to
  // its surrogate pair, each element in three bytes).
  void AppendUtf8Run(std::string& to, size_t n) {
    const unsigned char* const stop = pos_ + n;
    pos_ += AsciiPrefix(pos_, n);
    const unsigned char* copied = stop - n;
    while (pos_ != stop) {
      const unsigned char* const sequence = pos_;
      const uint32_t c = *pos_++;
      if (c < 0x80) continue;
      const uint32_t cp = Multi(c, stop);
      if (cp > 0xFFFF) {
        to.append(reinterpret_cast<const char*>(copied), static_cast<size_t>(sequence - copied));
        AppendCodePointUtf8(to, cp);
        copied = pos_;
      }
    }
    to.append(reinterpret_cast<const char*>(copied), static_cast<size_t>(stop - copied));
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

  static uint32_t Continuation(const unsigned char* p, const unsigned char* stop, unsigned lo, unsigned hi) {
    if (p == stop || *p < lo || *p > hi) throw InvalidUtf8{};
    return *p & 0x3Fu;
  }

  // The rest of a sequence whose lead byte (from 80 hex) has been taken, within [pos_, stop):
  // overlong forms and values above U+10FFFF are invalid, encoded surrogates pass.
  uint32_t Multi(uint32_t c, const unsigned char* stop) {
    if (c < 0xC2) throw InvalidUtf8{};
    if (c < 0xE0) {
      const uint32_t cp = ((c & 0x1F) << 6) | Continuation(pos_, stop, 0x80, 0xBF);
      pos_ += 1;
      return cp;
    }
    if (c < 0xF0) {
      const uint32_t b1 = Continuation(pos_, stop, c == 0xE0 ? 0xA0 : 0x80, 0xBF);
      const uint32_t b2 = Continuation(pos_ + 1, stop, 0x80, 0xBF);
      pos_ += 2;
      return ((c & 0x0F) << 12) | (b1 << 6) | b2;
    }
    if (c < 0xF5) {
      const uint32_t b1 = Continuation(pos_, stop, c == 0xF0 ? 0x90 : 0x80, c == 0xF4 ? 0x8F : 0xBF);
      const uint32_t b2 = Continuation(pos_ + 1, stop, 0x80, 0xBF);
      const uint32_t b3 = Continuation(pos_ + 2, stop, 0x80, 0xBF);
      pos_ += 3;
      return ((c & 0x07) << 18) | (b1 << 12) | (b2 << 6) | b3;
    }
    throw InvalidUtf8{};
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
  void AppendUtf8Run(std::string& to, size_t n) {
    for (; n != 0; --n) to.push_back(static_cast<char>(Take()));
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

// The same length when the text holds no invalid sequence: the text without a sequence cut off
// at its very end, found from the last bytes alone. An invalid sequence elsewhere is left for
// Utf8Input to meet.
size_t Utf8LengthWithoutCutOff(std::string_view text) noexcept;

}  // namespace JSON::detail
