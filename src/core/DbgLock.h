// The process-wide switch that lock guards timing how long a lock was held consult before they
// write to the debug log.
#pragma once

struct DbgLockGuardImpl {
  static bool LoggingIsOn;  // true from program start
  static bool IsLoggingOn() { return LoggingIsOn; }
};
