// The one process environment of a test program: made before the first test in a temporary
// folder of its own (log files included), finalized and the folder removed after the last. Every
// record of its debug log is captured for the tests to read. A test program has it by
// `ic_add_tests(<folder> ENVIRONMENT)`.
#pragma once

#include <string>
#include <vector>

#include "core/IDebugLog.h"
#include "core/TestLog.h"

namespace test {

// The environment's working folder.
const std::string& EnvironmentFolder();
// The captured log; its level and log-stream switches go back to where they were at the end.
TestLog& EnvironmentLog();
// The records since the start or the last ClearLog, once the writer has passed them on.
std::vector<IDebugLog::LogItem> LogRecords();
// Texts of those records that contain `part`.
std::vector<std::wstring> LogTextsWith(const std::wstring& part);
void ClearLog();

}  // namespace test
