#include "core/DebugLogBuild.h"

#include "base/BuildInfo.h"
#include "base/fspath.h"
#include "base/utfconv.h"

#ifndef IC_SOURCE_REVISION
#define IC_SOURCE_REVISION "0000000000000000000000000000000000000000"
#endif

std::wstring DebugLogBuildText() {
  std::string text = fs::GetRunningModuleName(false, true);
  text += " version ";
  text += cmn::BuildVersion();
  text += " built ";
  text += cmn::BuildDate();
#if defined(__clang__)
  text += " with clang " __clang_version__;
#elif defined(__GNUC__)
  text += " with GCC " __VERSION__;
#endif
  return text::UTF8_UTF16(text);
}

const char* DebugLogSourceRevision() { return IC_SOURCE_REVISION; }
