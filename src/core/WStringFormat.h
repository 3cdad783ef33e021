// printf-style formatting into a wide string, for building log texts.
#pragma once

#include <cwchar>
#include <string>

// The C library's swprintf rules ("%ls" for wide text). At most 2046 characters: a longer
// result, a format error and an empty result all give an empty string.
template <class... Args>
std::wstring wstring_format(const std::wstring& format, Args... args) {
  wchar_t buffer[2048];
  const int n = std::swprintf(buffer, 2047, format.c_str(), args...);
  if (n <= 0) return {};
  return std::wstring(buffer, static_cast<std::size_t>(n));
}
