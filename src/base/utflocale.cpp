// The process-wide case-conversion locale and the case conversions built on it.
#include "base/utfconv.h"

#include <clocale>
#include <stdexcept>

namespace text {

namespace {

// The failure message in the constructor spells this name out again, so the two must change
// together.
constexpr const char* kUtf8LocaleName = "C.UTF-8";

// Rewrites the string in place, one element for one element, so its length never changes: "ß"
// cannot become "SS". An empty string, or a locale without the wide ctype facet, leaves the text
// as it was.
template <bool Upper>
std::wstring& Transform(std::wstring& str) {
  const std::locale& loc = GetStdUtf8Locale();
  if (str.empty() || !std::has_facet<std::ctype<wchar_t>>(loc)) return str;
  const auto& facet = std::use_facet<std::ctype<wchar_t>>(loc);
  wchar_t* begin = str.data();
  if constexpr (Upper) facet.toupper(begin, begin + str.size());
  else facet.tolower(begin, begin + str.size());
  return str;
}

}  // namespace

// With neither locale available the message reads "Init UTF-8 locale FAIL : 'C.UTF-8' locale not
// found. Select current locale. Selected Locale: C", and the UTF-8 flag stays false.
UtfLocale::UtfLocale() : m_locale(std::locale()) {
  try {
    m_locale = std::locale(kUtf8LocaleName);
    m_utf8 = true;
    m_message = "Init UTF-8 locale OK :";
  } catch (const std::runtime_error&) {
    m_message += " 'C.UTF-8' locale not found.";
    // Fall back to the locale the environment names; this sets the whole process's C locale.
    const char* name = std::setlocale(LC_ALL, "");
    try {
      // A null name means the environment's locale could not be set; a name std::locale rejects
      // throws instead. Both end in the classic locale.
      m_locale = name != nullptr ? std::locale(name) : std::locale::classic();
    } catch (const std::runtime_error&) {
      m_locale = std::locale::classic();
    }
    m_message = "Init UTF-8 locale FAIL :" + m_message + " Select current locale.";
  }
  m_message += " Selected Locale: " + m_locale.name();
}

const UtfLocale& GetUtfLocale() {
  // Initialisation of a local static is thread-safe, so concurrent first callers share one
  // instance.
  static const UtfLocale instance;
  return instance;
}

const std::locale& GetStdUtf8Locale() { return GetUtfLocale().Locale(); }

bool CheckUtf8Locale(std::string* message) {
  const UtfLocale& loc = GetUtfLocale();
  if (message != nullptr) *message = loc.Message();
  return loc.IsUtf8();
}

std::wstring& TransformToLower(std::wstring& str) { return Transform<false>(str); }
std::wstring& TransformToUpper(std::wstring& str) { return Transform<true>(str); }

std::wstring ToLower(std::wstring_view src) {
  std::wstring copy(src);
  // The transform returns a reference to the local, which the by-value return type copies out
  // before the local dies.
  return TransformToLower(copy);
}

std::wstring ToUpper(std::wstring_view src) {
  std::wstring copy(src);
  return TransformToUpper(copy);
}

std::string ToLowerUtf8(std::string_view src) {
  std::wstring wide = UTF8_UTF16(src);
  // Input that is not valid UTF-8 has already lost its non-ASCII bytes here: "AB" followed by byte
  // 0xFF comes back as "ab?".
  return UTF16_UTF8(TransformToLower(wide));
}

std::string ToUpperUtf8(std::string_view src) {
  std::wstring wide = UTF8_UTF16(src);
  return UTF16_UTF8(TransformToUpper(wide));
}

}  // namespace text
