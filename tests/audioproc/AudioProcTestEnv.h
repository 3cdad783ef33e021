// What the audio processing tests share: the process environment made in a temporary folder
// with every debug-log record captured.
#pragma once

#include <string>
#include <vector>

#include "core/TestLogEnvironment.h"

namespace audioproctest {

test::TestLogEnvironment& Environment();

// Texts of the log records written since the last ClearLog that contain `part`.
inline std::vector<std::wstring> LogTextsWith(const std::wstring& part) { return Environment().TextsWith(part); }
inline void ClearLog() { Environment().Log().ClearRecords(); }
// The log's level for the rest of the program (creation notes are written from level 5).
inline void SetLogLevel(int level) { Environment().Log().SetLogLevel(level); }

}  // namespace audioproctest
