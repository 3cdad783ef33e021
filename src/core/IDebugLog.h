// The debug log as components see it: wide-text records, optional levels, log-stream switches,
// sniffers that watch every record, and the two ways of creating a log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/DateTime.h"

class IDebugLogSniffer;
class IDebugLogCallbackSniffer;

class IDebugLog {
 public:
  // One record as it was made.
  struct LogItem {
    DateTime::Time time;
    std::int32_t threadId = 0;
    std::wstring text;
    std::int32_t level = -1;  // -1: a record without a level
  };

  struct LogStatesData {
    std::wstring id;
    bool enabled = false;
  };

  // Where the log reads the time; tests drive their own clock.
  using TimeSource = std::function<DateTime::Time()>;

  // Everything a log made without a settings file needs.
  struct CreateParameters {
    std::wstring LogFolderPath;              // used as it stands; relative to the creation folder
    std::wstring LogName;                    // empty: the program's file name
    std::uint64_t LogSegmentSize = 1048576;  // 0: one file, never rotated by size
    std::uint64_t TotalBytesLimit = 31457280;
    std::uint32_t MaxDaysKeepAlive = 30;
    std::int32_t LoggingLevel = 2;
    bool TimeLogging = true;
    bool ThreadIdLogging = true;
    bool UseFilesFilter = true;
    std::uint32_t EntriesPerMinute = 10000;  // 0: no cap
    bool WriteToDisk = true;
    bool StackDumpInDebug = false;
    std::function<void()> OnLogOpen;
    std::function<std::wstring()> HeaderTextProvider;
    std::function<std::wstring()> FooterTextProvider;
    bool WriteDirect = false;         // no writer thread: the caller's thread writes
    bool CheckSizeAfterWrite = true;  // direct mode only
    TimeSource Clock;                 // empty: the system clock
  };

  IDebugLog() = default;
  IDebugLog(const IDebugLog&) = delete;
  IDebugLog& operator=(const IDebugLog&) = delete;
  virtual ~IDebugLog() = default;

  // Reads "<name>.log_settings.json" in `folder` (writing the defaults when it is missing) and
  // starts the writer. Null or empty name: the program's file name; null folder: the program's.
  static std::shared_ptr<IDebugLog> Create(const wchar_t* name, const wchar_t* folder, TimeSource clock = {});
  // No settings file; `folder` only resolves a relative LogFolderPath.
  static std::shared_ptr<IDebugLog> Create(const CreateParameters& parameters, const wchar_t* folder);

  virtual int SetLogLevel(int level) = 0;
  virtual int GetLogLevel() const = 0;
  virtual unsigned int SetEntriesPerMinLimit(unsigned int limit) = 0;
  virtual unsigned int GetEntriesPerMinLimit() const = 0;
  virtual unsigned int GetMaxDaysAlive() const = 0;

  // Log streams: switches components query before writing their verbose output.
  virtual bool IsLogEnabled(const std::wstring&) { return false; }
  // 0: not configured, 1: off, 2: on.
  virtual int GetLogStreamState(const std::wstring&) { return 0; }
  virtual void EnumerateLogStreamIds(const std::function<void(const std::wstring&)>&) {}
  virtual bool SetLogEnabled(const std::wstring&, bool) { return false; }
  virtual bool StackDumpInDebugEnabled() { return false; }

  virtual std::wstring GetLogSettingsPath() = 0;

  // Records without a level are always written; 8-bit texts are UTF-8.
  virtual void LogRecord(const std::string_view& text) = 0;
  virtual void LogRecord(const std::wstring_view& text) = 0;
  virtual void LogRecord(std::wstring&& text) = 0;
  virtual void LogRecord(const wchar_t* id, const wchar_t* subId, const wchar_t* message) = 0;
  // Written only when the log's level is at least `level`.
  virtual void LogRecord(const std::string_view& text, int level) = 0;
  virtual void LogRecord(const std::wstring_view& text, int level) = 0;
  virtual void LogRecord(std::wstring&& text, int level) = 0;
  void LogRecord(const wchar_t* text) { LogRecord(std::wstring_view(text)); }
  void LogRecord(const wchar_t* text, int level) { LogRecord(std::wstring_view(text), level); }

  // The text followed by the calling thread's stack, one frame a line.
  virtual void LogBacktrace(const wchar_t* text) = 0;
  virtual void LogBacktrace(const wchar_t* text, unsigned long length) = 0;
  virtual void LogBacktrace(const std::wstring& text) = 0;
  virtual void LogBacktrace(const char* text) = 0;
  virtual void LogBacktrace(const char* text, unsigned long length) = 0;
  virtual void LogBacktrace(const std::string& text) = 0;

  // Straight into the open file on the calling thread, past the queue and every lock; for a
  // process that is about to end. Nothing is allocated: a fatal-signal handler calls these.
  virtual void LogRecordDirect(const char* text) = 0;
  virtual void LogRecordDirect(const char* text, unsigned long length) = 0;
  // The calling thread's stack the same way, one frame a line as the C library prints it.
  virtual void LogBacktraceDirect() {}

  // The log does not own its sniffers: remove them before destroying them.
  virtual void SetSniffer(IDebugLogSniffer* sniffer) = 0;
  virtual IDebugLogSniffer* GetSniffer() = 0;
  virtual std::uint64_t AddCallbackSniffer(IDebugLogCallbackSniffer* sniffer) = 0;
  virtual IDebugLogCallbackSniffer* GetCallbackSniffer(unsigned long id) = 0;
  // Once it has returned the sniffer is not called again.
  virtual void RemoveCallbackSniffer(unsigned long id) = 0;

  // Called after each file's header.
  virtual void AddLogOpenCallback(std::function<void()>) {}
  // Closes the current file and opens the next one; returns the path of the file being closed.
  virtual std::wstring ProceedToWriteNextLogFile() { return {}; }
  virtual std::wstring GetCurrentLogFilePath() { return {}; }

  // Put between the lines of a multi-line record.
  std::wstring LineEnd = L"\r\n";
};

// Receives every formatted line, prefixes and the closing CR LF included.
class IDebugLogSniffer {
 public:
  virtual ~IDebugLogSniffer() = default;
  virtual void OnLogRecord(const std::wstring& line) = 0;
};

// Receives every record as it was made.
class IDebugLogCallbackSniffer {
 public:
  virtual ~IDebugLogCallbackSniffer() = default;
  virtual void OnLogRecord(const IDebugLog::LogItem& record) = 0;
};
