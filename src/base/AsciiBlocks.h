// 16-element ASCII block copies shared by the text conversions and the JSON parser's input.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace text::detail {

// Widens 16 bytes when all of them are ASCII, into 32-bit (wchar_t) or 16-bit (char16_t) units.
template <class Unit>
inline bool WidenAscii16(const unsigned char* in, Unit* out) {
  static_assert(sizeof(Unit) == 2 || sizeof(Unit) == 4, "16-bit or 32-bit units");
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  if (_mm_movemask_epi8(v) != 0) return false;
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
  auto* o = reinterpret_cast<__m128i*>(out);
  if constexpr (sizeof(Unit) == 2) {
    _mm_storeu_si128(o, lo);
    _mm_storeu_si128(o + 1, hi);
  } else {
    _mm_storeu_si128(o, _mm_unpacklo_epi16(lo, zero));
    _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(lo, zero));
    _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(hi, zero));
    _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(hi, zero));
  }
  return true;
#else
  unsigned any = 0;
  for (int k = 0; k < 16; ++k) any |= in[k];
  if (any >= 0x80) return false;
  for (int k = 0; k < 16; ++k) out[k] = static_cast<Unit>(in[k]);
  return true;
#endif
}

// Narrows 16 elements when all of them are ASCII.
inline bool NarrowAscii16(const wchar_t* in, char* out) {
#if defined(__SSE2__)
  const auto* p = reinterpret_cast<const __m128i*>(in);
  const __m128i a = _mm_loadu_si128(p), b = _mm_loadu_si128(p + 1);
  const __m128i c = _mm_loadu_si128(p + 2), d = _mm_loadu_si128(p + 3);
  const __m128i all = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
  const __m128i high = _mm_and_si128(all, _mm_set1_epi32(~0x7F));
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(high, _mm_setzero_si128())) != 0xFFFF) return false;
  const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
  return true;
#else
  uint32_t any = 0;
  for (int k = 0; k < 16; ++k) any |= static_cast<uint32_t>(in[k]);
  if (any >= 0x80) return false;
  for (int k = 0; k < 16; ++k) out[k] = static_cast<char>(in[k]);
  return true;
#endif
}

}  // namespace text::detail
