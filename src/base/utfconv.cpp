// UTF-8 <-> wide text and ASCII widening. Hand-written loops: these conversions sit on every
// file, log and network edge, so both directions size the result exactly and copy ASCII in blocks.
#include "base/utfconv.h"

#include <cstdint>
#include <cstring>

namespace text {

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ULL;

inline uint64_t Load8(const unsigned char* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Bytes of the form 10xxxxxx; each other byte starts one output element.
size_t CountContinuationBytes(const unsigned char* in, size_t n) {
  size_t count = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const uint64_t v = Load8(in + i);
    const uint64_t marks = (v & ~(v << 1) & kHighBits) >> 7;  // one 0/1 per byte
    count += (marks * 0x0101010101010101ULL) >> 56;
  }
  for (; i < n; ++i) count += (in[i] & 0xC0) == 0x80;
  return count;
}

inline bool IsContinuation(unsigned char c, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
  return c >= lo && c <= hi;
}

}  // namespace

std::string UTF16_UTF8(std::wstring_view src) {
  const size_t n = src.size();
  if (n == 0) return {};
  const wchar_t* in = src.data();

  size_t length = n;
  bool outOfRange = false;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = static_cast<uint32_t>(in[i]);
    length += (c >= 0x80) + (c >= 0x800) + (c >= 0x10000);
    outOfRange |= c > 0x10FFFF;
  }
  if (outOfRange) return {};

  std::string result(length, '\0');
  char* o = result.data();
  size_t i = 0;
  while (i < n) {
    if (i + 4 <= n) {
      const uint32_t c0 = in[i], c1 = in[i + 1], c2 = in[i + 2], c3 = in[i + 3];
      if ((c0 | c1 | c2 | c3) < 0x80) {
        o[0] = static_cast<char>(c0);
        o[1] = static_cast<char>(c1);
        o[2] = static_cast<char>(c2);
        o[3] = static_cast<char>(c3);
        o += 4;
        i += 4;
        continue;
      }
    }
    const uint32_t c = static_cast<uint32_t>(in[i++]);
    if (c < 0x80) {
      *o++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *o++ = static_cast<char>(0xC0 | (c >> 6));
      *o++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *o++ = static_cast<char>(0xE0 | (c >> 12));
      *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *o++ = static_cast<char>(0xF0 | (c >> 18));
      *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return result;
}

std::wstring UTF8_UTF16(std::string_view src) {
  const size_t n = src.size();
  if (n == 0) return {};
  const auto* in = reinterpret_cast<const unsigned char*>(src.data());

  // Every element starts at a non-continuation byte, so this bounds the output even for bad input.
  std::wstring result(n - CountContinuationBytes(in, n), L'\0');
  wchar_t* o = result.data();
  size_t i = 0;
  while (i < n) {
    const unsigned c = in[i];
    if (c < 0x80) {
      for (; i + 8 <= n; i += 8, o += 8) {
        if (Load8(in + i) & kHighBits) break;
        for (int k = 0; k < 8; ++k) o[k] = in[i + k];
      }
      while (i < n && in[i] < 0x80) *o++ = in[i++];
      continue;
    }
    // Lead byte: number of continuation bytes and the allowed range of the first one
    // (the narrower ranges exclude overlong forms and values above U+10FFFF).
    unsigned need, value;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c < 0xC2) {
      return ASCII_UTF16(src);
    } else if (c < 0xE0) {
      need = 1;
      value = c & 0x1F;
    } else if (c < 0xF0) {
      need = 2;
      value = c & 0x0F;
      if (c == 0xE0) lo = 0xA0;
    } else if (c < 0xF5) {
      need = 3;
      value = c & 0x07;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return ASCII_UTF16(src);
    }
    for (unsigned k = 1; k <= need; ++k) {
      if (i + k >= n) {  // cut off at the end: drop the tail
        result.resize(static_cast<size_t>(o - result.data()));
        return result;
      }
      const unsigned char b = in[i + k];
      if (!IsContinuation(b, k == 1 ? lo : 0x80, k == 1 ? hi : 0xBF)) return ASCII_UTF16(src);
      value = (value << 6) | (b & 0x3F);
    }
    *o++ = static_cast<wchar_t>(value);
    i += need + 1;
  }
  result.resize(static_cast<size_t>(o - result.data()));
  return result;
}

void ASCII_UTF16(std::string_view src, std::wstring& appendTo) {
  const size_t start = appendTo.size();
  appendTo.resize(start + src.size());
  wchar_t* o = appendTo.data() + start;
  for (const char ch : src) {
    const auto c = static_cast<unsigned char>(ch);
    *o++ = c < 0x80 ? static_cast<wchar_t>(c) : L'?';
  }
}

std::wstring ASCII_UTF16(std::string_view src) {
  std::wstring result;
  ASCII_UTF16(src, result);
  return result;
}

void ASCII_UTF16(std::string_view src, std::wostringstream& out) {
  for (const char ch : src) {
    const auto c = static_cast<unsigned char>(ch);
    out.put(c < 0x80 ? static_cast<wchar_t>(c) : L'?');
  }
}

}  // namespace text
