/*
 * Decodes UTF-8 in one pass, taking the length from each lead byte and checking the finished code
 * point.
 */
#include "base/Utf8Lenient.h"

#include <cstdint>

namespace text {

std::wstring UTF8_UTF16_Replacing(std::string_view src) {
  constexpr wchar_t kReplacement = 0xFFFD;
  std::wstring out;
  out.reserve(src.size());
  std::size_t i = 0;
  while (i < src.size()) {
    const auto b0 = static_cast<std::uint8_t>(src[i]);
    if (b0 < 0x80) {
      out.push_back(static_cast<wchar_t>(b0));
      ++i;
      continue;
    }
    std::size_t len = 0;
    std::uint32_t cp = 0;
    std::uint32_t least = 0;
    // C0, C1, F5 and above, and stray continuation bytes match no branch and leave len 0.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      len = 2, cp = b0 & 0x1Fu, least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      len = 3, cp = b0 & 0x0Fu, least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      len = 4, cp = b0 & 0x07u, least = 0x10000;
    }
    std::size_t taken = 1;
    bool ok = len != 0;
    for (; ok && taken < len; ++taken) {
      if (i + taken >= src.size()) {
        ok = false;
        break;
      }
      const auto b = static_cast<std::uint8_t>(src[i + taken]);
      if ((b & 0xC0u) != 0x80u) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3Fu);
    }
    // The least value catches overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (ok && (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    out.push_back(ok ? static_cast<wchar_t>(cp) : kReplacement);
    // After a broken-off sequence, the byte that broke it is decoded afresh: E2 82 41 gives
    // U+FFFD, then A.
    i += ok ? len : taken;
  }
  return out;
}

}  // namespace text
