// What the audio processing tests share: the process environment of tests/support with every
// debug-log record captured.
#pragma once

#include <string>
#include <vector>

#include "support/TestEnvironment.h"

namespace audioproctest {

// Texts of the log records written since the last ClearLog that contain `part`.
using test::ClearLog;
using test::LogTextsWith;
// The log's level for the rest of the program (creation notes are written from level 5).
inline void SetLogLevel(int level) { test::EnvironmentLog().SetLogLevel(level); }

}  // namespace audioproctest
