// What the debug log's file header says about the build: one line of program, version, build
// time and compiler, and the source revision.
#pragma once

#include <string>

std::wstring DebugLogBuildText();
// 40 hexadecimal digits; zeros when the build did not know its revision.
const char* DebugLogSourceRevision();
