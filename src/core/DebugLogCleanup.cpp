#include "core/DebugLogCleanup.h"

#include <memory>
#include <regex>
#include <utility>
#include <vector>

#include "base/DirList.h"
#include "base/MyThread.h"
#include "base/UnpackedValue.h"
#include "base/fsapi.h"

namespace {

// Characters with a meaning in an ECMAScript expression.
constexpr std::wstring_view kRegexSpecial = L"\\^$.|?*+()[]{}";

// A segment file's name ends in "YYYY-MM-DD HH_MM_SS.mmm.log", 27 characters that start with
// its date.
constexpr std::size_t kStampLength = 27;

struct LogFile {
  std::wstring path;
  std::uint64_t size = 0;
};

std::vector<LogFile> ListFolder(const DebugLogCleanupJob& job, const std::wstring& pattern) {
  std::vector<LogFile> files;
  auto take = [&files](const auto& list) {
    for (const auto& [path, description] : *list.GetContainer()) files.push_back({path, description.size});
  };
  if (job.useFilesFilter) {
    take(Dir::List<Dir::AddByRegexFilter, Dir::MapContainerWrapper>(job.folder, pattern, Dir::ListFiles));
  } else {
    take(Dir::List<Dir::AddAllNamesFilter, Dir::MapContainerWrapper>(job.folder, Dir::ListFiles));
  }
  return files;
}

// Days since 1970-01-01 of the date in a segment file's name; -1 when it has none.
std::int64_t FileDay(const std::wstring& path) {
  if (path.size() < kStampLength) return -1;
  DateTime::UnpackedValue date;
  if (!date.SetDateFromString(path.c_str() + path.size() - kStampLength, L'-') || date.year < 1970) return -1;
  return date.GetDateAsInteger();
}

// Days since 1970-01-01 of the local date at `now`.
std::int64_t LocalDay(DateTime::Time now) {
  constexpr std::int64_t kDay = 86400LL * 1000000000LL;
  const std::int64_t local = now.Local();
  return local >= 0 ? local / kDay : -((-local + kDay - 1) / kDay);
}

class Pass {
 public:
  explicit Pass(const DebugLogCleanupJob& job)
      : m_job(job), m_pattern(DebugLogFilePattern(job.name)), m_own(m_pattern, std::regex::ECMAScript) {}

  void Run() {
    if (Stopping()) return;
    m_files = ListFolder(m_job, m_pattern);
    for (const LogFile& f : m_files) m_total += f.size;

    if (m_job.totalBytesLimit != 0) {
      // Oldest first; files of other names are counted but never deleted.
      std::size_t i = 0;
      while (!Stopping() && m_total > m_job.totalBytesLimit && i + 1 < m_files.size()) {
        if (Deletable(m_files[i].path)) {
          Delete(i);
        } else {
          ++i;
        }
      }
    }

    if (m_job.maxDaysKeepAlive != 0) {
      const std::int64_t limit = LocalDay(m_job.clock ? m_job.clock() : DateTime::Now()) - m_job.maxDaysKeepAlive;
      while (!Stopping() && m_files.size() > 1) {
        const std::int64_t day = FileDay(m_files.front().path);
        if (day < 0 || day >= limit || !Deletable(m_files.front().path)) break;
        Delete(0);
      }
    }
  }

 private:
  bool Stopping() const { return m_job.state->stopping.load(); }

  // Only this log's own segment files (the name compared exactly, case included), and never
  // the file being written.
  bool Deletable(const std::wstring& path) const {
    if (!std::regex_match(fs::GetLastName(path), m_own)) return false;
    std::lock_guard lock(m_job.state->mutex);
    return path != m_job.state->currentPath;
  }

  void Delete(std::size_t index) {
    // A file that cannot be deleted counts as gone all the same, so the pass always ends.
    fs::fsys->DelFile(m_files[index].path.c_str());
    m_total -= m_files[index].size;
    m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(index));
    if (m_job.pauseMs != 0) os::MyThread::Sleep(m_job.pauseMs);
  }

  const DebugLogCleanupJob& m_job;
  std::wstring m_pattern;
  std::wregex m_own;
  std::vector<LogFile> m_files;
  std::uint64_t m_total = 0;
};

void* CleanupEntry(void* arg) {
  std::unique_ptr<DebugLogCleanupJob> job(static_cast<DebugLogCleanupJob*>(arg));
  RunDebugLogCleanup(*job);
  return nullptr;
}

void MarkIdle(DebugLogCleanerState& state) {
  {
    std::lock_guard lock(state.mutex);
    state.busy = false;
  }
  state.idle.notify_all();
}

}  // namespace

std::wstring DebugLogFilePattern(const std::wstring& name) {
  std::wstring escaped;
  for (const wchar_t c : name) {
    if (kRegexSpecial.find(c) != std::wstring_view::npos) escaped += L'\\';
    escaped += c;
  }
  return L"^" + escaped + L"-[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}_[0-9]{2}_[0-9]{2}\\.[0-9]{3}\\.log$";
}

bool StartDebugLogCleanup(const DebugLogCleanupJob& job) {
  DebugLogCleanerState& state = *job.state;
  {
    std::lock_guard lock(state.mutex);
    if (state.busy || state.stopping) return false;
    state.busy = true;
  }
  auto copy = std::make_unique<DebugLogCleanupJob>(job);
  if (os::CThreadPool::_DoQueueUserWorkItem(&CleanupEntry, copy.get())) {
    copy.release();
    return true;
  }
  MarkIdle(state);
  return false;
}

void RunDebugLogCleanup(const DebugLogCleanupJob& job) {
  try {
    Pass(job).Run();
  } catch (...) {
    // Out of memory or a name the expression cannot take: no clean-up this time.
  }
  MarkIdle(*job.state);
}
