// Wrong-thread and broken-invariant reports: an assertion record goes to the debug log at level 0
// and execution goes on.
#pragma once

// Writes "ASSERT(<condition>) Method=<method> File='<file>' Line=<line>" to the process debug log.
void LogAssertRecord(const char* condition, const char* method, const char* file, int line);

// Reports `cond` when it is false; the condition text is the source text of `cond`.
#define IC_ASSERT_LOG(cond) \
  do { \
    if (!(cond)) LogAssertRecord(#cond, __func__, __FILE__, __LINE__); \
  } while (false)
