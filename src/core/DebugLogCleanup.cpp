#include "core/DebugLogCleanup.h"
std::wstring DebugLogFilePattern(const std::wstring& name) { return name; }
bool StartDebugLogCleanup(const DebugLogCleanupJob&) { return false; }
void RunDebugLogCleanup(const DebugLogCleanupJob&) {}
