// Record side of the debug log: creation, records, the per-minute cap, the queue, the writer
// thread, sniffer dispatch and log streams.
#include "core/CDebugLog.h"

#include <execinfo.h>
#include <sched.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <utility>

#include "base/fspath.h"
#include "base/utfconv.h"
#include "core/WStringFormat.h"

namespace {

std::wstring ProgramFileName() { return fs::GetRunningModuleNameW(false, true); }

}  // namespace

std::shared_ptr<IDebugLog> IDebugLog::Create(const wchar_t* name, const wchar_t* folder, TimeSource clock) {
  return std::make_shared<CDebugLog>(name, folder, std::move(clock));
}

std::shared_ptr<IDebugLog> IDebugLog::Create(const CreateParameters& parameters, const wchar_t* folder) {
  return std::make_shared<CDebugLog>(parameters, folder);
}

CDebugLog::CDebugLog(const wchar_t* name, const wchar_t* folder, TimeSource clock) {
  InitCommon(folder, std::move(clock));
  m_logName = name != nullptr && *name != 0 ? std::wstring(name) : ProgramFileName();
  ReadLogSettings();
  StartWriter();
}

CDebugLog::CDebugLog(const CreateParameters& parameters, const wchar_t* folder) {
  InitCommon(folder, parameters.Clock);
  m_logFolder = parameters.LogFolderPath;
  m_logName = parameters.LogName.empty() ? ProgramFileName() : parameters.LogName;
  m_config.segmentSize = parameters.LogSegmentSize;
  m_config.totalBytesLimit = parameters.TotalBytesLimit;
  m_config.maxDaysKeepAlive = parameters.MaxDaysKeepAlive;
  m_level = parameters.LoggingLevel;
  m_config.timeLogging = parameters.TimeLogging;
  m_config.threadIdLogging = parameters.ThreadIdLogging;
  m_config.useFilesFilter = parameters.UseFilesFilter;
  m_entriesPerMinute = parameters.EntriesPerMinute;
  m_config.writeToDisk = parameters.WriteToDisk;
  m_config.stackDumpInDebug = parameters.StackDumpInDebug;
  m_segmenting = m_config.segmentSize != 0;
  m_direct = parameters.WriteDirect;
  m_checkSizeAfterWrite = m_direct ? parameters.CheckSizeAfterWrite : true;
  if (parameters.OnLogOpen) m_openCallbacks.push_back(parameters.OnLogOpen);
  m_headerTextProvider = parameters.HeaderTextProvider;
  m_footerTextProvider = parameters.FooterTextProvider;
  CheckAndMakeFolderName();
  fs::EnsureNoTrailingSlash(fs::EnsureNormalizedFilePath(m_logFolder));
  if (m_direct) {
    if (m_config.writeToDisk) {
      std::lock_guard lock(m_queueMutex);
      OpenLog();
    }
  } else {
    StartWriter();
  }
}

void CDebugLog::InitCommon(const wchar_t* folder, TimeSource clock) {
  m_clock = clock ? std::move(clock) : TimeSource([] { return DateTime::Now(); });
  m_cleaner = std::make_shared<DebugLogCleanerState>();
  m_window.Restart(static_cast<std::uint64_t>(Now().UtcTimeT()) / 60 + 1);
  m_baseFolder =
      folder != nullptr ? std::wstring(folder) : fs::GetFileParentPathW(fs::GetRunningModuleNameW(true, true));
  LineEnd = L"\r\n" + std::wstring(DebugLogLine::kPrefixWidth, L' ');
}

CDebugLog::~CDebugLog() {
  m_cleaner->stopping = true;
  if (m_writerStarted) {
    {
      std::lock_guard lock(m_queueMutex);
      m_stop = true;
    }
    m_queueSignal.notify_all();
    pthread_join(m_writerThread, nullptr);
  } else if (m_direct && m_config.writeToDisk) {
    std::lock_guard lock(m_queueMutex);
    CloseLog();
  }
  WaitForCleanup();
}

// ---- settings that change at run time ----

int CDebugLog::SetLogLevel(int level) { return m_level.exchange(level); }
int CDebugLog::GetLogLevel() const { return m_level.load(); }

unsigned int CDebugLog::SetEntriesPerMinLimit(unsigned int limit) {
  const unsigned int previous = m_entriesPerMinute.exchange(limit);
  if (limit != 0) m_window.Restart(static_cast<std::uint64_t>(Now().UtcTimeT()) / 60 + 1);
  return previous;
}

unsigned int CDebugLog::GetEntriesPerMinLimit() const { return m_entriesPerMinute.load(); }
unsigned int CDebugLog::GetMaxDaysAlive() const { return m_config.maxDaysKeepAlive; }
bool CDebugLog::StackDumpInDebugEnabled() { return m_config.stackDumpInDebug; }

// ---- records ----

template <class Fill>
void CDebugLog::MakeRecord(int level, bool capped, const Fill& fill) {
  DebugLogQueue::Node* node = DebugLogQueue::NewNode();
  LogItem& item = node->item;
  item.time = Now();
  item.threadId = static_cast<std::int32_t>(DebugLogLine::CurrentThreadId());
  item.level = level;
  fill(item.text);
  Accept(node, capped);
}

void CDebugLog::LogRecord(const std::string_view& text) {
  MakeRecord(-1, true, [&](std::wstring& t) { t = text::UTF8_UTF16(text); });
}
void CDebugLog::LogRecord(const std::wstring_view& text) {
  MakeRecord(-1, true, [&](std::wstring& t) { t.assign(text); });
}
void CDebugLog::LogRecord(std::wstring&& text) {
  MakeRecord(-1, true, [&](std::wstring& t) { t = std::move(text); });
}

void CDebugLog::LogRecord(const wchar_t* id, const wchar_t* subId, const wchar_t* message) {
  LogRecord(wstring_format(L"ID=%ls SUB_ID=%ls MSG=%ls", id, subId, message));
}

void CDebugLog::LogRecord(const std::string_view& text, int level) {
  if (m_level.load(std::memory_order_relaxed) >= level)
    MakeRecord(level, true, [&](std::wstring& t) { t = text::UTF8_UTF16(text); });
}
void CDebugLog::LogRecord(const std::wstring_view& text, int level) {
  if (m_level.load(std::memory_order_relaxed) >= level)
    MakeRecord(level, true, [&](std::wstring& t) { t.assign(text); });
}
void CDebugLog::LogRecord(std::wstring&& text, int level) {
  if (m_level.load(std::memory_order_relaxed) >= level)
    MakeRecord(level, true, [&](std::wstring& t) { t = std::move(text); });
}

void CDebugLog::Accept(DebugLogQueue::Node* node, bool capped) {
  const std::uint32_t limit = m_entriesPerMinute.load(std::memory_order_relaxed);
  if (capped && limit != 0) {
    // The window is the calendar minute of the record's time.
    const auto verdict = m_window.Count(static_cast<std::uint64_t>(node->item.time.UtcTimeT()) / 60, limit);
    if (verdict == DebugLogMinuteWindow::Drop) {
      DebugLogQueue::Recycle(node);
      return;
    }
    // An empty line will mark where the rest of the minute is dropped.
    node->marked = verdict == DebugLogMinuteWindow::AcceptLast;
  }
  if (m_direct) {
    {
      std::lock_guard lock(m_queueMutex);
      Dispatch(node->item);
      if (node->marked) {
        node->item.text.clear();
        Dispatch(node->item);
      }
      WritePending();
    }
    DebugLogQueue::Recycle(node);
    return;
  }
  m_queue.Push(node);
  WakeWriter();
}

void CDebugLog::WakeWriter() {
  // Only a sleeping writer needs the signal; a busy one finds the records on its next pass.
  // The writer announces its sleep before it looks at the queue a last time, so one of the two
  // always sees the other.
  if (!m_writerSleeping.load(std::memory_order_seq_cst) || !m_writerSleeping.exchange(false)) return;
  { std::lock_guard lock(m_queueMutex); }
  m_queueSignal.notify_one();
}

// ---- backtraces and direct lines ----

void CDebugLog::LogBacktrace(const wchar_t* text) { LogBacktrace(text, text != nullptr ? std::wcslen(text) : 0); }
void CDebugLog::LogBacktrace(const std::wstring& text) { LogBacktrace(text.data(), text.size()); }
void CDebugLog::LogBacktrace(const char* text) { LogBacktrace(text, text != nullptr ? std::strlen(text) : 0); }
void CDebugLog::LogBacktrace(const std::string& text) { LogBacktrace(text.data(), text.size()); }

void CDebugLog::LogBacktrace(const char* text, unsigned long length) {
  const std::wstring wide =
      text::UTF8_UTF16(std::string_view(text != nullptr ? text : "", text != nullptr ? length : 0));
  LogBacktrace(wide.data(), wide.size());
}

void CDebugLog::LogBacktrace(const wchar_t* text, unsigned long length) {
  std::wstring record(text != nullptr ? text : L"", text != nullptr ? length : 0);
  void* frames[256];
  const int count = backtrace(frames, 256);
  if (char** symbols = backtrace_symbols(frames, count)) {
    for (int i = 0; i < count; ++i) {
      record += L'\n';
      record += text::UTF8_UTF16(symbols[i]);
    }
    std::free(symbols);
  }
  MakeRecord(-1, false, [&](std::wstring& t) { t = std::move(record); });
}

void CDebugLog::LogRecordDirect(const char* text) {
  if (text != nullptr) LogRecordDirect(text, std::strlen(text));
}

namespace {

// Writes every piece with as few calls as the kernel allows; allocates nothing.
void WriteAllDirect(int fd, iovec* pieces, int count) {
  while (count > 0) {
    const ssize_t n = ::writev(fd, pieces, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    auto left = static_cast<std::size_t>(n);
    while (count > 0 && left >= pieces->iov_len) {
      left -= pieces->iov_len;
      ++pieces;
      --count;
    }
    if (count > 0) {
      pieces->iov_base = static_cast<char*>(pieces->iov_base) + left;
      pieces->iov_len -= left;
    }
  }
}

}  // namespace

void CDebugLog::LogRecordDirect(const char* text, unsigned long length) {
  const int fd = m_fd.load();
  if (text == nullptr || fd < 0) return;
  char prefix[DebugLogLine::kPrefixWidth];
  const std::size_t n = m_prefixWriter.WriteDirect(prefix, Now(), static_cast<std::uint32_t>(::gettid()),
                                                   m_config.timeLogging, m_config.threadIdLogging, true);
  char end[] = "\r\n";
  iovec pieces[] = {{prefix, n}, {const_cast<char*>(text), length}, {end, 2}};
  WriteAllDirect(fd, pieces, 3);
  m_bytesWritten += n + length + 2;
}

void CDebugLog::LogBacktraceDirect() {
  const int fd = m_fd.load();
  if (fd < 0) return;
  void* frames[128];
  const int count = ::backtrace(frames, 128);
  char prefix[DebugLogLine::kPrefixWidth];
  const std::size_t n = m_prefixWriter.WriteDirect(prefix, Now(), static_cast<std::uint32_t>(::gettid()),
                                                   m_config.timeLogging, m_config.threadIdLogging, true);
  iovec start[] = {{prefix, n}};
  WriteAllDirect(fd, start, 1);
  // From the caller on; the C library writes each frame straight to the descriptor.
  if (count > 1) ::backtrace_symbols_fd(frames + 1, count - 1, fd);
  char end[] = "\r\n";
  iovec finish[] = {{end, 2}};
  WriteAllDirect(fd, finish, 1);
}

// ---- sniffers ----

void CDebugLog::SetSniffer(IDebugLogSniffer* sniffer) {
  std::lock_guard lock(m_snifferMutex);
  m_sniffer = sniffer;
  m_hasSniffers = m_sniffer != nullptr || !m_callbackSniffers.empty();
}

IDebugLogSniffer* CDebugLog::GetSniffer() {
  std::lock_guard lock(m_snifferMutex);
  return m_sniffer;
}

std::uint64_t CDebugLog::AddCallbackSniffer(IDebugLogCallbackSniffer* sniffer) {
  std::lock_guard lock(m_snifferMutex);
  const std::uint64_t id = m_nextSnifferId++;
  m_callbackSniffers.emplace_back(id, sniffer);
  m_hasSniffers = true;
  return id;
}

IDebugLogCallbackSniffer* CDebugLog::GetCallbackSniffer(unsigned long id) {
  std::lock_guard lock(m_snifferMutex);
  for (const auto& [key, sniffer] : m_callbackSniffers)
    if (key == id) return sniffer;
  return nullptr;
}

void CDebugLog::RemoveCallbackSniffer(unsigned long id) {
  std::lock_guard lock(m_snifferMutex);
  for (auto it = m_callbackSniffers.begin(); it != m_callbackSniffers.end(); ++it) {
    if (it->first == id) {
      m_callbackSniffers.erase(it);
      break;
    }
  }
  m_hasSniffers = m_sniffer != nullptr || !m_callbackSniffers.empty();
}

void CDebugLog::NotifySniffers(const LogItem& item, const char* prefix, std::size_t prefixLength) {
  std::lock_guard lock(m_snifferMutex);
  if (m_sniffer != nullptr) {
    std::wstring line;
    line.reserve(prefixLength + item.text.size() + 2);
    line.append(prefix, prefix + prefixLength);
    line += item.text;
    line += L"\r\n";
    m_sniffer->OnLogRecord(line);
  }
  for (const auto& entry : m_callbackSniffers) entry.second->OnLogRecord(item);
}

// ---- writer thread ----

void CDebugLog::StartWriter() {
  m_running = true;
  pthread_attr_t attr;
  bool started = false;
  if (pthread_attr_init(&attr) == 0) {
    // Normal scheduling even when the creating thread runs real-time.
    sched_param param{};
    if (pthread_attr_setinheritsched(&attr, PTHREAD_EXPLICIT_SCHED) == 0 &&
        pthread_attr_setschedpolicy(&attr, SCHED_OTHER) == 0 && pthread_attr_setschedparam(&attr, &param) == 0) {
      started = pthread_create(&m_writerThread, &attr, &CDebugLog::WriterEntry, this) == 0;
    }
    pthread_attr_destroy(&attr);
  }
  m_writerStarted = started;
  if (!started) m_running = false;
}

void* CDebugLog::WriterEntry(void* self) {
  static_cast<CDebugLog*>(self)->WriterBody();
  return nullptr;
}

void CDebugLog::WriterBody() {
  if (m_config.writeToDisk) {
    OpenLog();
    StartCleaner();
  }
  std::unique_lock lock(m_queueMutex);
  for (;;) {
    const std::uint64_t ticket = m_flushRequested;
    const bool stop = m_stop;
    lock.unlock();
    // Everything queued so far, in batches: one file write per batch.
    while (m_queue.Drain([this](const LogItem& item) { Dispatch(item); })) WritePending();
    if (m_switchRequested && !m_switching) SwitchFiles();
    lock.lock();
    if (!m_queue.Empty() || m_switchRequested) continue;
    if (m_flushDone < ticket) {
      m_flushDone = ticket;
      m_flushed.notify_all();
    }
    if (stop) break;
    if (m_stop || m_flushRequested != ticket) continue;
    m_writerSleeping.store(true, std::memory_order_seq_cst);
    if (m_queue.Empty()) {
      m_queueSignal.wait_for(lock, std::chrono::seconds(1), [&] {
        return !m_queue.Empty() || m_stop || m_switchRequested || m_flushRequested != ticket;
      });
    }
    m_writerSleeping.store(false);
  }
  lock.unlock();
  if (m_config.writeToDisk) CloseLog();
  lock.lock();
  m_running = false;
  m_flushed.notify_all();
}

void CDebugLog::Dispatch(const LogItem& item) {
  char prefix[DebugLogLine::kPrefixWidth];
  const std::size_t n = m_prefixWriter.Write(prefix, item.time, static_cast<std::uint32_t>(item.threadId),
                                             m_config.timeLogging, m_config.threadIdLogging, false);
  if (m_hasSniffers.load(std::memory_order_acquire)) NotifySniffers(item, prefix, n);
  if (!m_config.writeToDisk) return;
  if (!m_checkSizeAfterWrite) CheckSizeAndReopenLog();
  AppendLine(prefix, n, text::UTF16_UTF8(item.text));
  if (m_checkSizeAfterWrite) CheckSizeAndReopenLog();
}

void CDebugLog::Flush() {
  std::unique_lock lock(m_queueMutex);
  if (!m_running) return;
  const std::uint64_t ticket = ++m_flushRequested;
  m_queueSignal.notify_one();
  m_flushed.wait(lock, [&] { return m_flushDone >= ticket || !m_running; });
}

void CDebugLog::WaitForCleanup() {
  std::unique_lock lock(m_cleaner->mutex);
  m_cleaner->idle.wait(lock, [&] { return !m_cleaner->busy; });
}

std::wstring CDebugLog::ProceedToWriteNextLogFile() {
  std::wstring path = GetCurrentLogFilePath();
  if (!m_switchRequested.exchange(true)) {
    { std::lock_guard lock(m_queueMutex); }
    m_queueSignal.notify_one();
  }
  return path;
}

std::wstring CDebugLog::GetLogFolder() const {
  std::lock_guard lock(m_cleaner->mutex);
  return m_logFolder;
}

std::wstring CDebugLog::GetCurrentLogFilePath() {
  std::lock_guard lock(m_cleaner->mutex);
  return m_cleaner->currentPath;
}

void CDebugLog::AddLogOpenCallback(std::function<void()> fn) {
  std::lock_guard lock(m_callbackMutex);
  m_openCallbacks.push_back(std::move(fn));
}

// ---- log streams ----

bool CDebugLog::IsLogEnabled(const std::wstring& id) {
  bool on = false;
  bool first = false;
  {
    std::lock_guard lock(m_streamMutex);
    const auto it = m_streams.find(id);
    on = it != m_streams.end() && it->second;
    first = m_queriedStreams.insert(id).second;
  }
  if (first) LogRecord(L"IsLogEnabled() check for log-id = \"" + id + L"\"; logging is " + (on ? L"ON" : L"OFF"));
  return on;
}

int CDebugLog::GetLogStreamState(const std::wstring& id) {
  int state = 0;
  bool first = false;
  {
    std::lock_guard lock(m_streamMutex);
    const auto it = m_streams.find(id);
    if (it != m_streams.end()) state = it->second ? 2 : 1;
    first = m_queriedStreams.insert(id).second;
  }
  if (first) {
    std::wstring text = L"GetLogStreamState() check for log-id = \"" + id + L"\"";
    text += state == 0 ? L"; not found in log_settings; logging is not set"
                       : std::wstring(L"; found in log_settings; logging is ") + (state == 2 ? L"ON" : L"OFF");
    LogRecord(std::move(text));
  }
  return state;
}

void CDebugLog::EnumerateLogStreamIds(const std::function<void(const std::wstring&)>& fn) {
  std::lock_guard lock(m_streamMutex);
  for (const std::wstring& id : m_queriedStreams) fn(id);
}

bool CDebugLog::SetLogEnabled(const std::wstring& id, bool on) {
  std::lock_guard lock(m_streamMutex);
  const auto [it, inserted] = m_streams.try_emplace(id, on);
  if (inserted) return false;
  return std::exchange(it->second, on);
}
