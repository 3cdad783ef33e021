// The build's version record: what "--version" prints.
#pragma once

#include <string>

namespace build {
// "intercom_console v1.2.3.4 Mmm dd yyyy hh:mm:ss System-compiler version".
extern const std::wstring wversion_string;
// "v1.2.3.4".
extern const std::wstring wrelease_string;
// " Mmm dd yyyy hh:mm:ss", with the leading blank.
extern const std::wstring wbuild_timestamp;
extern const std::string version_string;
extern const std::wstring wcommit_hash_string;
}  // namespace build

namespace Tolvane::Core {

class Version {
 public:
  struct Data {
    std::wstring Version;
    std::wstring BuildDate;  // the compiler's date form, "Dec  2 2025"
    std::wstring CommitHash;
  };
  static Data GetVersion();
  // The same split of any build text (exposed for its tests).
  static Data Parse(const std::wstring& text, const std::wstring& commit);
};

}  // namespace Tolvane::Core

namespace TolVoder {
// Ties the console core's start-up work into the program (nothing more at present).
void InitVoderCoreLibrary();
}  // namespace TolVoder
