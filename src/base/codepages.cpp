// The Windows-1251 and CP866 conversions: ASCII and the Cyrillic letters only, '?' for the rest.
#include "base/utfconv.h"

#include <cstdint>

namespace text {

namespace {

constexpr char kUnknownByte = '?';
constexpr wchar_t kUnknownChar = L'?';

inline bool IsPrintableAscii(uint32_t c) { return c >= 0x20 && c <= 0x7F; }

char ToW1251(uint32_t c) {
  if (IsPrintableAscii(c)) return static_cast<char>(c);
  if (c >= 0x410 && c <= 0x44F) return static_cast<char>(c - 0x350);
  switch (c) {
    case 0xA7: return static_cast<char>(0xA7);
    case 0x401: return static_cast<char>(0xA8);
    case 0x451: return static_cast<char>(0xB8);
    case 0x2116: return static_cast<char>(0xB9);
    default: return kUnknownByte;
  }
}

wchar_t FromW1251(unsigned char b) {
  if (IsPrintableAscii(b)) return b;
  if (b >= 0xC0) return static_cast<wchar_t>(b + 0x350);
  switch (b) {
    case 0xA7: return 0xA7;
    case 0xA8: return 0x401;
    case 0xB8: return 0x451;
    case 0xB9: return 0x2116;
    default: return kUnknownChar;
  }
}

char ToCP866(uint32_t c) {
  if (IsPrintableAscii(c)) return static_cast<char>(c);
  if (c >= 0x410 && c <= 0x43F) return static_cast<char>(c - 0x390);
  if (c >= 0x440 && c <= 0x44F) return static_cast<char>(c - 0x360);
  return kUnknownByte;
}

wchar_t FromCP866(unsigned char b) {
  if (IsPrintableAscii(b)) return b;
  if (b >= 0x80 && b <= 0xAF) return static_cast<wchar_t>(b + 0x390);
  if (b >= 0xE0 && b <= 0xEF) return static_cast<wchar_t>(b + 0x360);
  return kUnknownChar;
}

template <char (*Map)(uint32_t)>
std::string Encode(std::wstring_view src) {
  std::string result(src.size(), '\0');
  for (size_t i = 0; i < src.size(); ++i) result[i] = Map(static_cast<uint32_t>(src[i]));
  return result;
}

template <wchar_t (*Map)(unsigned char)>
std::wstring Decode(std::string_view src) {
  std::wstring result(src.size(), L'\0');
  for (size_t i = 0; i < src.size(); ++i) result[i] = Map(static_cast<unsigned char>(src[i]));
  return result;
}

}  // namespace

std::string UTF16_W1251(std::wstring_view src) { return Encode<ToW1251>(src); }
std::wstring W1251_UTF16(std::string_view src) { return Decode<FromW1251>(src); }
std::string UTF16_CP866(std::wstring_view src) { return Encode<ToCP866>(src); }
std::wstring CP866_UTF16(std::string_view src) { return Decode<FromCP866>(src); }

}  // namespace text
