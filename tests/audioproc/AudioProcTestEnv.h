// What the audio processing tests share: the process environment made in a temporary folder
// with every debug-log record captured.
#pragma once

#include <string>
#include <vector>

namespace audioproctest {

// Texts of the log records written since the last ClearLog that contain `part`.
std::vector<std::wstring> LogTextsWith(const std::wstring& part);
void ClearLog();

}  // namespace audioproctest
