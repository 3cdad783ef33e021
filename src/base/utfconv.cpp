// UTF-8 <-> wide text and ASCII widening. Hand-written loops: these conversions sit on every
// file, log and network edge, so each sizes its result once up front and copies ASCII in blocks.
#include "base/utfconv.h"

#include "base/AsciiBlocks.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace text {

using detail::NarrowAscii16;
using detail::WidenAscii16;

namespace {

// Bytes of the form 10xxxxxx; each other byte starts one output element.
size_t CountContinuationBytes(const unsigned char* in, size_t n) {
  size_t count = 0;
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i belowC0 = _mm_set1_epi8(-64);  // 80..BF are the signed bytes below C0
  while (i + 16 <= n) {
    // Per-byte counters, summed before they can reach 256.
    __m128i counters = zero;
    for (int round = 0; round < 255 && i + 16 <= n; ++round, i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      counters = _mm_sub_epi8(counters, _mm_cmplt_epi8(v, belowC0));
    }
    const __m128i sums = _mm_sad_epu8(counters, zero);
    count += static_cast<size_t>(_mm_cvtsi128_si64(sums)) +
             static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
#endif
  for (; i < n; ++i) count += (in[i] & 0xC0) == 0x80;
  return count;
}

inline bool IsContinuation(unsigned c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; }

}  // namespace

std::string UTF16_UTF8(std::wstring_view src) {
  const size_t n = src.size();
  if (n == 0) return {};
  const wchar_t* in = src.data();

  // Exact output length; fixed-size blocks let the compiler vectorize this pass.
  size_t length = n;
  uint32_t outOfRange = 0;
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    uint32_t extra = 0, over = 0;
    for (size_t k = 0; k < 16; ++k) {
      const uint32_t c = static_cast<uint32_t>(in[i + k]);
      extra += (c >= 0x80) + (c >= 0x800) + (c >= 0x10000);
      over |= c > 0x10FFFF;
    }
    length += extra;
    outOfRange |= over;
  }
  for (; i < n; ++i) {
    const uint32_t c = static_cast<uint32_t>(in[i]);
    length += (c >= 0x80) + (c >= 0x800) + (c >= 0x10000);
    outOfRange |= c > 0x10FFFF;
  }
  if (outOfRange) return {};

  std::string result(length, '\0');
  char* o = result.data();
  i = 0;
  while (i < n) {
    const uint32_t c = static_cast<uint32_t>(in[i++]);
    if (c < 0x80) {
      *o++ = static_cast<char>(c);
      if (i < n && static_cast<uint32_t>(in[i]) < 0x80)
        for (; i + 16 <= n && NarrowAscii16(in + i, o); i += 16, o += 16) {
        }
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
      *o++ = static_cast<wchar_t>(c);
      ++i;
      if (i < n && in[i] < 0x80)
        for (; i + 16 <= n && WidenAscii16(in + i, o); i += 16, o += 16) {
        }
      continue;
    }
    // Continuation bytes are checked one by one so that a sequence cut off at the end is told
    // apart from a bad one; the first continuation byte's range excludes overlong forms,
    // values above U+10FFFF and nothing else (encoded surrogates are accepted).
    if (c < 0xE0) {
      if (c < 0xC2) return ASCII_UTF16(src);
      if (i + 1 >= n) break;
      const unsigned b1 = in[i + 1];
      if ((b1 & 0xC0) != 0x80) return ASCII_UTF16(src);
      *o++ = static_cast<wchar_t>(((c & 0x1F) << 6) | (b1 & 0x3F));
      i += 2;
    } else if (c < 0xF0) {
      if (i + 1 >= n) break;
      const unsigned b1 = in[i + 1];
      if (!IsContinuation(b1, c == 0xE0 ? 0xA0 : 0x80, 0xBF)) return ASCII_UTF16(src);
      if (i + 2 >= n) break;
      const unsigned b2 = in[i + 2];
      if ((b2 & 0xC0) != 0x80) return ASCII_UTF16(src);
      *o++ = static_cast<wchar_t>(((c & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
      i += 3;
    } else {
      if (c >= 0xF5) return ASCII_UTF16(src);
      if (i + 1 >= n) break;
      const unsigned b1 = in[i + 1];
      if (!IsContinuation(b1, c == 0xF0 ? 0x90 : 0x80, c == 0xF4 ? 0x8F : 0xBF)) return ASCII_UTF16(src);
      if (i + 2 >= n) break;
      const unsigned b2 = in[i + 2];
      if ((b2 & 0xC0) != 0x80) return ASCII_UTF16(src);
      if (i + 3 >= n) break;
      const unsigned b3 = in[i + 3];
      if ((b3 & 0xC0) != 0x80) return ASCII_UTF16(src);
      *o++ = static_cast<wchar_t>(((c & 0x07) << 18) | ((b1 & 0x3F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F));
      i += 4;
    }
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
