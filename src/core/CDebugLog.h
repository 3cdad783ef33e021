// The debug log: records queued by any thread, a writer thread that formats them into UTF-8
// lines, hands them to the sniffers and appends them to rotating files, and the settings file
// that a log created by name reads next to the program.
#pragma once

#include <pthread.h>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/json/JsonValue.h"
#include "core/DebugLogCleanup.h"
#include "core/DebugLogLine.h"
#include "core/DebugLogQueue.h"
#include "core/IDebugLog.h"

class CDebugLog : public IDebugLog {
 public:
  // By name: reads (or writes) the settings file in the base folder and starts the writer.
  CDebugLog(const wchar_t* name, const wchar_t* folder, TimeSource clock = {});
  // From parameters: no settings file.
  CDebugLog(const CreateParameters& parameters, const wchar_t* folder);
  // Writes every accepted record, closes the file and waits for a running clean-up pass.
  ~CDebugLog() override;

  using IDebugLog::LogRecord;

  int SetLogLevel(int level) override;
  int GetLogLevel() const override;
  unsigned int SetEntriesPerMinLimit(unsigned int limit) override;
  unsigned int GetEntriesPerMinLimit() const override;
  unsigned int GetMaxDaysAlive() const override;

  bool IsLogEnabled(const std::wstring& id) override;
  int GetLogStreamState(const std::wstring& id) override;
  void EnumerateLogStreamIds(const std::function<void(const std::wstring&)>& fn) override;
  bool SetLogEnabled(const std::wstring& id, bool on) override;
  bool StackDumpInDebugEnabled() override;

  std::wstring GetLogSettingsPath() override;

  void LogRecord(const std::string_view& text) override;
  void LogRecord(const std::wstring_view& text) override;
  void LogRecord(std::wstring&& text) override;
  void LogRecord(const wchar_t* id, const wchar_t* subId, const wchar_t* message) override;
  void LogRecord(const std::string_view& text, int level) override;
  void LogRecord(const std::wstring_view& text, int level) override;
  void LogRecord(std::wstring&& text, int level) override;

  void LogBacktrace(const wchar_t* text) override;
  void LogBacktrace(const wchar_t* text, unsigned long length) override;
  void LogBacktrace(const std::wstring& text) override;
  void LogBacktrace(const char* text) override;
  void LogBacktrace(const char* text, unsigned long length) override;
  void LogBacktrace(const std::string& text) override;

  void LogRecordDirect(const char* text) override;
  void LogRecordDirect(const char* text, unsigned long length) override;
  void LogBacktraceDirect() override;

  void SetSniffer(IDebugLogSniffer* sniffer) override;
  IDebugLogSniffer* GetSniffer() override;
  std::uint64_t AddCallbackSniffer(IDebugLogCallbackSniffer* sniffer) override;
  IDebugLogCallbackSniffer* GetCallbackSniffer(unsigned long id) override;
  void RemoveCallbackSniffer(unsigned long id) override;

  void AddLogOpenCallback(std::function<void()> fn) override;
  std::wstring ProceedToWriteNextLogFile() override;
  std::wstring GetCurrentLogFilePath() override;

  // Returns once every record made before the call has reached the sniffers and the file and a
  // requested switch of files is done. At once in direct mode or without a writer thread.
  void Flush();
  // Returns once no clean-up pass is running.
  void WaitForCleanup();
  // The folder the files go to (the base folder once the configured one proved unusable).
  std::wstring GetLogFolder() const;

  // Values of the settings file and of the parameters.
  struct Config {
    std::uint64_t segmentSize = 1048576;
    std::uint64_t totalBytesLimit = 31457280;
    std::uint32_t maxDaysKeepAlive = 30;
    bool timeLogging = true;
    bool threadIdLogging = true;
    bool useFilesFilter = true;
    bool writeToDisk = true;
    bool stackDumpInDebug = false;
  };
  // What the text of a settings file says: a text that is no JSON object, and every member it
  // lacks or gives in another type, leave the default. Touches nothing but the result.
  struct FileSettings {
    std::wstring logFolder = L"/var/log/";  // as written, with a trailing slash
    Config config;
    int level = 2;
    std::uint32_t entriesPerMinute = 10000;
    std::vector<std::pair<std::wstring, bool>> streams;  // "LogStates", ids never empty
  };
  static FileSettings ParseSettings(const std::string& text);

 private:
  void InitCommon(const wchar_t* folder, TimeSource clock);
  DateTime::Time Now() const { return m_clock(); }

  // Record side.
  // A record of the calling thread at the current time; `fill` puts the text in place.
  template <class Fill>
  void MakeRecord(int level, bool capped, const Fill& fill);
  // Per-minute cap, then the queue or, in direct mode, dispatch under the queue mutex.
  void Accept(DebugLogQueue::Node* node, bool capped);
  void WakeWriter();
  void StartWriter();
  static void* WriterEntry(void* self);
  void WriterBody();
  void Dispatch(const LogItem& item);
  void NotifySniffers(const LogItem& item, const char* prefix, std::size_t prefixLength);
  void SwitchFiles();

  // File side.
  void ReadLogSettings();
  void ApplySettings(const FileSettings& settings);
  void CreateDefaultSettingsFile(const std::wstring& path);
  void CheckAndMakeFolderName();
  void OpenLog();
  bool OpenFile(const std::wstring& path);
  void CloseLog();
  void CloseFile();
  void SetCurrentPath(std::wstring path);
  // Appends one line the log writes itself to the pending bytes.
  void FormatAndWriteLog(std::string_view text);
  void FormatAndWriteLog(const std::wstring& text);
  void FormatAndWriteLogParameter(const wchar_t* name, const std::wstring& value);
  void AppendLine(const char* prefix, std::size_t prefixLength, std::string_view utf8Text);
  // Writes the pending bytes to the file.
  void WritePending();
  void DoWriteFile(const void* data, std::size_t length);
  void CheckSizeAndReopenLog();
  void StartCleaner();

  // Sniffers.
  std::mutex m_snifferMutex;
  IDebugLogSniffer* m_sniffer = nullptr;
  std::vector<std::pair<std::uint64_t, IDebugLogCallbackSniffer*>> m_callbackSniffers;
  std::uint64_t m_nextSnifferId = 0;
  std::atomic<bool> m_hasSniffers{false};

  // Queue, writer thread and the per-minute window. The mutex guards the writer's sleep, the
  // flush and stop requests, and dispatch in direct mode; records are queued without it.
  DebugLogQueue m_queue;
  DebugLogMinuteWindow m_window;
  std::mutex m_queueMutex;
  std::condition_variable m_queueSignal;
  std::condition_variable m_flushed;
  std::atomic<bool> m_writerSleeping{false};
  std::uint64_t m_flushRequested = 0;
  std::uint64_t m_flushDone = 0;
  pthread_t m_writerThread{};
  bool m_writerStarted = false;
  std::atomic<bool> m_running{false};
  bool m_stop = false;
  std::atomic<std::uint32_t> m_entriesPerMinute{10000};
  std::atomic<int> m_level{2};

  // The current file; only the writer (or, in direct mode, the queue mutex holder) writes.
  std::atomic<int> m_fd{-1};
  std::atomic<std::uint64_t> m_bytesWritten{0};
  std::string m_pending;  // lines formatted but not yet written
  std::atomic<bool> m_switching{false};
  std::atomic<bool> m_switchRequested{false};
  DebugLogLine::PrefixWriter m_prefixWriter;
  std::wstring m_fallbackNote;  // said after each header when the log folder was replaced

  std::shared_ptr<DebugLogCleanerState> m_cleaner;

  std::wstring m_baseFolder;
  std::wstring m_logFolder;
  std::wstring m_logName;
  bool m_segmenting = true;
  Config m_config;
  bool m_direct = false;
  bool m_checkSizeAfterWrite = true;
  TimeSource m_clock;

  // Log streams.
  std::mutex m_streamMutex;
  std::map<std::wstring, bool> m_streams;
  std::set<std::wstring> m_queriedStreams;

  std::mutex m_callbackMutex;
  std::vector<std::function<void()>> m_openCallbacks;
  std::function<std::wstring()> m_headerTextProvider;
  std::function<std::wstring()> m_footerTextProvider;
};
