// File side of the debug log: naming, opening and closing the files with their header and end
// lines, writing, rotation by size and starting the clean-up pass.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/UnpackedValue.h"
#include "base/fspath.h"
#include "base/intconv.h"
#include "base/utfconv.h"
#include "core/CDebugLog.h"
#include "core/DebugLogBuild.h"

namespace {

constexpr std::size_t kWriteChunk = 64 * 1024;

// Errors of an open that say the folder itself is unusable (rather than a passing shortage).
bool FolderUnusable(int code) {
  return code == ENOENT || code == ENOTDIR || code == EACCES || code == EPERM || code == EROFS;
}

}  // namespace

void CDebugLog::OpenLog() {
  auto pathIn = [this](const std::wstring& folder) {
    std::wstring path = folder;
    if (!path.empty()) path += L'/';
    path += m_logName;
    if (m_segmenting) {
      // "-YYYY-MM-DD HH_MM_SS.mmm" in local time: names of one log sort in the order of opening.
      const DateTime::Time now = Now();
      std::int64_t second = now.Utc() / 1000000000;
      std::int64_t rest = now.Utc() % 1000000000;
      if (rest < 0) {
        --second;
        rest += 1000000000;
      }
      DateTime::UnpackedValue local(DateTime::LocalTime(second));
      local.millisecond = static_cast<std::uint16_t>(rest / 1000000);
      wchar_t stamp[32];
      local.FormatDateTime<wchar_t>(stamp, L'-', L'_', L' ');
      path += L'-';
      path += stamp;
    }
    path += L".log";
    return path;
  };

  std::wstring path = pathIn(m_logFolder);
  bool opened = OpenFile(path);
  const std::wstring fallback = fs::JoinPaths(m_baseFolder, std::wstring(L"logs"));
  if (!opened && FolderUnusable(errno) && !m_logFolder.empty() && m_logFolder != fallback) {
    // A folder the user may not create (the default is under /var/log) must not silence the
    // log: write to "logs" beside the settings instead, and say so at the top of every file.
    m_fallbackNote = L"Log folder '" + m_logFolder + L"' cannot be written; writing to '" + fallback + L"' instead";
    ::mkdir(text::UTF16_UTF8(fallback).c_str(), 0700);
    {
      std::lock_guard lock(m_cleaner->mutex);
      m_logFolder = fallback;
    }
    path = pathIn(m_logFolder);
    opened = OpenFile(path);
  }
  SetCurrentPath(path);
  if (!opened) return;

  wchar_t number[24];
  FormatAndWriteLog(std::string_view("------------------------<<< BUILD VER >>>------------------------"));
  FormatAndWriteLog(DebugLogBuildText());
  FormatAndWriteLog(std::string_view("-----------------------<<< COMMIT HASH >>>-----------------------"));
  FormatAndWriteLog(std::string_view(DebugLogSourceRevision()));
  FormatAndWriteLog(std::string_view("----------------------<<< LOG PARAMETERS >>>---------------------"));
  FormatAndWriteLogParameter(L"App Folder Path : ", m_baseFolder);
  FormatAndWriteLogParameter(L"Log Folder Path : ", m_logFolder);
  FormatAndWriteLogParameter(L"Debug Log Name  : ", m_logName);
  cmn::uint2ch(static_cast<unsigned int>(m_level.load()), number);
  FormatAndWriteLogParameter(L"Logger severity level      : ", number);
  cmn::uint2ch(static_cast<unsigned int>(m_config.maxDaysKeepAlive), number);
  FormatAndWriteLogParameter(L"Max days to keep files     : ", number);
  cmn::uint2ch(static_cast<unsigned long>(m_config.totalBytesLimit), number);
  FormatAndWriteLogParameter(L"Max total bytes in files   : ", number);
  cmn::uint2ch(static_cast<unsigned long>(m_config.segmentSize), number);
  FormatAndWriteLogParameter(L"Max bytes per log file     : ", number);
  cmn::uint2ch(static_cast<unsigned int>(m_entriesPerMinute.load()), number);
  FormatAndWriteLogParameter(L"Max log records per minute : ", number);
  FormatAndWriteLog(std::string_view("------------------------<<< BEGIN LOG >>>------------------------"));
  if (!m_fallbackNote.empty()) FormatAndWriteLog(m_fallbackNote);
  if (m_headerTextProvider) {
    const std::wstring extra = m_headerTextProvider();
    if (!extra.empty()) FormatAndWriteLog(extra);
  }
  WritePending();

  std::vector<std::function<void()>> callbacks;
  {
    std::lock_guard lock(m_callbackMutex);
    callbacks = m_openCallbacks;
  }
  for (const auto& callback : callbacks) callback();
}

bool CDebugLog::OpenFile(const std::wstring& path) {
  m_bytesWritten = 0;
  // Owner only: the log holds session data.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (m_segmenting ? O_TRUNC : 0);
  const int fd = ::open(text::UTF16_UTF8(path).c_str(), flags, 0600);
  if (fd < 0) return false;
  const off_t end = ::lseek(fd, 0, SEEK_END);
  m_bytesWritten = end > 0 ? static_cast<std::uint64_t>(end) : 0;
  m_fd = fd;
  return true;
}

void CDebugLog::CloseLog() {
  if (m_fd.load() < 0) return;
  if (m_footerTextProvider) FormatAndWriteLog(m_footerTextProvider());
  FormatAndWriteLog(std::string_view("-------------------------<<< END LOG >>>-------------------------"));
  WritePending();
  CloseFile();
  SetCurrentPath(std::wstring());
}

void CDebugLog::CloseFile() {
  const int fd = m_fd.exchange(-1);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void CDebugLog::SetCurrentPath(std::wstring path) {
  std::lock_guard lock(m_cleaner->mutex);
  m_cleaner->currentPath = std::move(path);
}

void CDebugLog::FormatAndWriteLog(std::string_view text) {
  char prefix[DebugLogLine::kPrefixWidth];
  const std::size_t n = m_prefixWriter.Write(prefix, Now(), DebugLogLine::CurrentThreadId(), m_config.timeLogging,
                                             m_config.threadIdLogging, true);
  AppendLine(prefix, n, text);
}

void CDebugLog::FormatAndWriteLog(const std::wstring& text) {
  FormatAndWriteLog(std::string_view(text::UTF16_UTF8(text)));
}

void CDebugLog::FormatAndWriteLogParameter(const wchar_t* name, const std::wstring& value) {
  std::wstring line = name;
  line += value;
  if (line.size() > 511) line.resize(511);
  FormatAndWriteLog(line);
}

void CDebugLog::AppendLine(const char* prefix, std::size_t prefixLength, std::string_view utf8Text) {
  if (m_fd.load(std::memory_order_relaxed) < 0) return;
  m_pending.append(prefix, prefixLength).append(utf8Text).append("\r\n");
  // A long batch goes out in pieces, so that the buffer stays small and warm.
  if (m_pending.size() >= kWriteChunk) WritePending();
}

void CDebugLog::WritePending() {
  if (m_pending.empty()) return;
  DoWriteFile(m_pending.data(), m_pending.size());
  m_pending.clear();
}

void CDebugLog::DoWriteFile(const void* data, std::size_t length) {
  const int fd = m_fd.load();
  if (fd < 0) return;
  const char* p = static_cast<const char*>(data);
  while (length > 0) {
    const ssize_t n = ::write(fd, p, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;  // the rest of these lines is lost; later lines are tried again
    }
    m_bytesWritten += static_cast<std::uint64_t>(n);
    p += n;
    length -= static_cast<std::size_t>(n);
  }
}

void CDebugLog::CheckSizeAndReopenLog() {
  if (m_switching) return;
  const bool full = m_segmenting && m_bytesWritten.load() + m_pending.size() > m_config.segmentSize;
  if (full || m_switchRequested) SwitchFiles();
}

void CDebugLog::SwitchFiles() {
  if (m_switching.exchange(true)) return;
  if (m_config.writeToDisk) {
    CloseLog();
    OpenLog();
    StartCleaner();
  }
  m_switchRequested = false;
  m_switching = false;
}

void CDebugLog::StartCleaner() {
  if (!m_config.writeToDisk) return;
  DebugLogCleanupJob job;
  job.state = m_cleaner;
  job.folder = m_logFolder;
  job.name = m_logName;
  job.useFilesFilter = m_config.useFilesFilter;
  job.totalBytesLimit = m_config.totalBytesLimit;
  job.maxDaysKeepAlive = m_config.maxDaysKeepAlive;
  job.clock = m_clock;
  StartDebugLogCleanup(job);
}
