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

size_t Utf8LengthWithoutCutOff(std::string_view text) noexcept {
  const size_t n = text.size();
  // The last lead byte among the last three bytes, if its sequence runs past the end.
  for (size_t back = 1; back <= 3 && back <= n; ++back) {
    const auto c = static_cast<unsigned char>(text[n - back]);
    if (IsContinuation(c)) continue;
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (length <= back) return n;
    // Cut off: dropped when what there is of it is a valid start.
    const size_t start = n - back;
    return Utf8DecodedLength(text.substr(start)) == 0 ? start : n;
  }
  return n;
}

}  // namespace JSON::detail
