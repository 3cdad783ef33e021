// Conversions between wide text and UTF-8, the Cyrillic code pages Windows-1251 and CP866,
// ASCII widening, and case conversion under the process-wide UTF-8 locale.
#pragma once

#include <locale>
#include <sstream>
#include <string>
#include <string_view>

namespace text {

// The locale used for case conversion; one per process, made on first use.
class UtfLocale {
 public:
  UtfLocale();

  bool IsUtf8() const { return m_utf8; }
  const std::locale& Locale() const { return m_locale; }
  // How the locale was chosen, for the start-up log.
  const std::string& Message() const { return m_message; }

 private:
  bool m_utf8 = false;
  std::locale m_locale;
  std::string m_message;
};

// Wide text to UTF-8. Surrogate elements are written as their own three-byte forms; any element
// above U+10FFFF makes the whole result empty.
std::string UTF16_UTF8(std::wstring_view src);
// UTF-8 to wide text. A sequence cut off at the end is dropped; any invalid sequence makes the
// result ASCII_UTF16 of the whole input.
std::wstring UTF8_UTF16(std::string_view src);

// Only ASCII, the Cyrillic letters and a few signs are mapped; everything else becomes '?'.
std::string UTF16_W1251(std::wstring_view src);
std::wstring W1251_UTF16(std::string_view src);
std::string UTF16_CP866(std::wstring_view src);
std::wstring CP866_UTF16(std::string_view src);

// Bytes below 0x80 as they are (zero included), every other byte as '?'.
std::wstring ASCII_UTF16(std::string_view src);
void ASCII_UTF16(std::string_view src, std::wstring& appendTo);
void ASCII_UTF16(std::string_view src, std::wostringstream& out);

std::wstring ToLower(std::wstring_view src);
std::wstring ToUpper(std::wstring_view src);
std::wstring& TransformToLower(std::wstring& str);
std::wstring& TransformToUpper(std::wstring& str);
std::string ToLowerUtf8(std::string_view src);
std::string ToUpperUtf8(std::string_view src);

const UtfLocale& GetUtfLocale();
const std::locale& GetStdUtf8Locale();
// The UTF-8 flag of the process locale; copies its message into *message when given.
bool CheckUtf8Locale(std::string* message);

}  // namespace text
