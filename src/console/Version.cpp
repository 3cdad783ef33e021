/*
 * Composes the version texts once, during static initialisation, from build macros and the
 * compiler's own, and can split such a text back into version and date. GetVersion runs the split
 * on this program's own text, so Parse depends on the word order that MakeVersionText produces.
 */
#include "console/Version.h"

#include "intercom/CommonRecords.h"

#ifndef IC_VERSION
#define IC_VERSION "0.0.0.0"
#endif
#ifndef IC_COMMIT
#define IC_COMMIT ""
#endif
#ifndef IC_SYSTEM
#define IC_SYSTEM "Linux"
#endif

namespace build {

namespace {
// Widens char by char without decoding, which is right for ASCII text only.
std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// "Mmm dd yyyy hh:mm:ss", the compiler's forms.
const std::string kStamp = std::string(__DATE__) + " " + __TIME__;

std::string MakeVersionText() {
#if defined(__clang__)
  const std::string compiler = std::string("clang++ ") + __clang_version__;
#else
  const std::string compiler = std::string("g++ ") + __VERSION__;
#endif
  const auto blank = compiler.find(' ');
  return std::string("intercom_console v") + IC_VERSION + " " + kStamp + " " + IC_SYSTEM + "-" +
         compiler.substr(0, blank) + " " + compiler.substr(blank + 1);
}
}  // namespace

// The order matters: these are initialised from top to bottom, and each reads kStamp or a string
// defined above it.
const std::string version_string = MakeVersionText();
const std::wstring wversion_string = Widen(version_string);
const std::wstring wrelease_string = Widen(std::string("v") + IC_VERSION);
const std::wstring wbuild_timestamp = Widen(" " + kStamp);
const std::wstring wcommit_hash_string = Widen(IC_COMMIT);

}  // namespace build

namespace Tolvane::Core {

Version::Data Version::Parse(const std::wstring& text, const std::wstring& commit) {
  Data out;
  out.CommitHash = commit;
  const auto first = text.find(L' ');
  if (first == std::wstring::npos) return out;
  const auto second = text.find(L' ', first + 1);
  out.Version = text.substr(first + 1, second == std::wstring::npos ? std::wstring::npos : second - first - 1);
  if (second == std::wstring::npos) return out;
  // The date is "Mmm dd yyyy" with the day right-aligned in two places: month, day and year are
  // the next three words, whatever the day's width.
  std::size_t end = second + 1;
  // A text that ends early stops the loop, and the date is whatever words were there.
  for (int word = 0; word < 3 && end < text.size(); ++word) {
    while (end < text.size() && text[end] == L' ') ++end;
    while (end < text.size() && text[end] != L' ') ++end;
  }
  out.BuildDate = text.substr(second + 1, end - second - 1);
  return out;
}

Version::Data Version::GetVersion() { return Parse(build::wversion_string, build::wcommit_hash_string); }

}  // namespace Tolvane::Core

namespace TolVoder {
void InitVoderCoreLibrary() { TolvaneCommon::InitTolCommonLibrary(); }
}  // namespace TolVoder
