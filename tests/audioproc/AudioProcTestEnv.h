// What the audio processing tests share: the process environment made in a temporary folder
// with every debug-log record captured.
#pragma once

#include <string>
#include <vector>

namespace audioproctest {

// Texts of the log records written since the last ClearLog that contain `part`.
std::vector<std::wstring> LogTextsWith(const std::wstring& part);
void ClearLog();
// The log's level for the rest of the program (creation notes are written from level 5).
void SetLogLevel(int level);

}  // namespace audioproctest
