#include "base/json/JsonTextInput.h"

namespace JSON::detail {
namespace {

bool InRange(unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

bool IsContinuation(unsigned b) { return (b & 0xC0) == 0x80; }

}  // namespace

// Mirrors the decoder's rules: overlong forms and values above U+10FFFF are invalid, encoded
// surrogates are accepted, and a cut-off sequence is told apart from a bad one byte by byte.
size_t Utf8DecodedLength(std::string_view text) noexcept {
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  constexpr size_t kInvalid = std::string_view::npos;
  size_t i = 0;
  while (i < n) {
    if (n - i >= 16 && _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i))) == 0) {
      i += 16;
      continue;
    }
    const unsigned c = in[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    unsigned lo = 0x80;
    unsigned hi = 0xBF;
    size_t length;
    if (c < 0xC2) return kInvalid;
    if (c < 0xE0) {
      length = 2;
    } else if (c < 0xF0) {
      length = 3;
      if (c == 0xE0) lo = 0xA0;
    } else if (c < 0xF5) {
      length = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return kInvalid;
    }
    for (size_t k = 1; k < length; ++k) {
      if (i + k >= n) return i;  // cut off at the end
      const unsigned b = in[i + k];
      if (k == 1 ? !InRange(b, lo, hi) : !IsContinuation(b)) return kInvalid;
    }
    i += length;
  }
  return n;
}

}  // namespace JSON::detail
