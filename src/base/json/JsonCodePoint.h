// How the value builder stores one character of a parsed string: a character above U+FFFF as
// a surrogate pair, so that raw and escaped forms of it read the same.
#pragma once

#include <cstdint>
#include <string>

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
