/*
 * Replaces whole files by writing temporaries beside their targets and renaming them into place.
 * Prepare splits the items over threads, each of which opens, writes and syncs its own range;
 * Commit then renames or deletes one item at a time and notes its folder, and SyncFolders flushes
 * the noted folders. An item's temp path is set only while its temporary waits to be renamed, and
 * a failed item is skipped by the later steps.
 */
#include "base/FileReplaceBatch.h"

#include "base/hrt.h"
#include "base/intconv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace fs {

namespace {

// Temporaries written before the syncs start; bounded so that a large batch stays below the
// descriptor limit.
constexpr std::size_t kSyncWindow = 128;
constexpr std::size_t kPrepareThreads = 4;
// A second thread joins at 128 items and all four run from 256. Each may hold 128 temporaries
// open, so up to 512 descriptors in total.
constexpr std::size_t kItemsPerThread = 64;

std::atomic<unsigned> g_tempCounter{0};

// The temporary goes into the target's own folder because rename works only within one file
// system. The counter is shared by all threads, so names made at the same moment still differ.
std::string TempNameIn(const std::string& target, unsigned attempt) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  char pid[16], nonce[16], serial[16];
  cmn::int2hex(static_cast<unsigned>(getpid()), pid);
  cmn::int2hex(hrt::GetClockHash32() + attempt, nonce);
  cmn::int2hex(g_tempCounter.fetch_add(1, std::memory_order_relaxed), serial);
  return folder + ".~" + pid + nonce + serial + ".tmp";
}

}  // namespace

FileReplaceBatch::~FileReplaceBatch() {
  for (const Item& item : m_items)
    if (!item.temp.empty()) ::unlink(item.temp.c_str());
}

std::size_t FileReplaceBatch::AddWrite(const std::wstring& path, std::string_view data) {
  return detail::AddItem(m_items, path, data, false);
}

std::size_t FileReplaceBatch::AddDelete(const std::wstring& path) { return detail::AddItem(m_items, path, {}, true); }

// Clearing temp after the unlink keeps the destructor from removing that name again. Callers pass
// errno by value, so the unlink here cannot change the reported code.
bool FileReplaceBatch::Fail(Item& item, const wchar_t* what, int code) {
  detail::MarkFailed(item, what, code);
  if (!item.temp.empty()) {
    ::unlink(item.temp.c_str());
    item.temp.clear();
  }
  return false;
}

int FileReplaceBatch::OpenTemp(Item& item) {
  item.target = detail::WriteTarget(item.path);
  int fd = -1;
  int code = 0;
  // O_EXCL refuses a name that is taken; only then is another one tried, up to 16 in all.
  for (unsigned attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    const std::string temp = TempNameIn(item.target, attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    code = errno;
    if (fd >= 0) item.temp = temp;
    else if (code != EEXIST) break;
  }
  if (fd < 0) {
    Fail(item, L"open error: file ", code);
    return -1;
  }
  struct stat st {};
  // The umask trims the mode given to open, so fchmod sets the old file's bits exactly; a new
  // target keeps the trimmed 0644.
  if (::stat(item.target.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  return fd;
}

bool FileReplaceBatch::WriteTemp(Item& item, int fd) {
  const char* bytes = item.data.data();
  std::size_t left = item.data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, bytes, left);
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 sets no errno, so it is reported as EIO.
    if (n <= 0) return Fail(item, L"write error: file ", n < 0 ? errno : EIO);
    bytes += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void FileReplaceBatch::SyncAndClose(std::vector<std::pair<std::size_t, int>>& open, bool sync) {
  for (const auto& [index, fd] : open) {
    if (sync && ::fdatasync(fd) != 0) Fail(m_items[index], L"flush error: file ", errno);
    ::close(fd);
  }
  open.clear();
}

void FileReplaceBatch::PrepareRange(std::size_t begin, std::size_t end, bool sync) {
  // Writeback of each temporary starts as soon as it is written, so that the syncs that follow
  // mostly find their data on the way and share journal commits.
  std::vector<std::pair<std::size_t, int>> open;
  open.reserve(kSyncWindow);
  for (std::size_t i = begin; i < end; ++i) {
    Item& item = m_items[i];
    if (item.remove || item.failed || !item.temp.empty()) continue;
    const int fd = OpenTemp(item);
    if (fd < 0) continue;
    if (!WriteTemp(item, fd)) {
      ::close(fd);
      continue;
    }
    // This only starts the write-out; its result is ignored because the fdatasync in SyncAndClose
    // waits and reports errors.
    if (sync && !item.data.empty()) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    open.emplace_back(i, fd);
    if (open.size() == kSyncWindow) SyncAndClose(open, sync);
  }
  SyncAndClose(open, sync);
}

void FileReplaceBatch::Prepare(bool sync) {
  // Large batches are written by a few threads: the file system overlaps their waits.
  detail::SplitOverThreads(m_items.size(), kPrepareThreads, kItemsPerThread,
                           [this, sync](std::size_t begin, std::size_t end) { PrepareRange(begin, end, sync); });
}

bool FileReplaceBatch::Commit(std::size_t index) {
  Item& item = m_items[index];
  // A repeated call changes nothing and returns the earlier result.
  if (item.failed || item.committed) return !item.failed;
  if (item.remove) {
    item.target = detail::WriteTarget(item.path);
    if (::unlink(item.target.c_str()) != 0) return Fail(item, L"delete error: file ", errno);
  } else {
    if (item.temp.empty()) return Fail(item, L"open error: file ", EINVAL);  // not prepared
    if (::rename(item.temp.c_str(), item.target.c_str()) != 0) return Fail(item, L"rename error: file ", errno);
    item.temp.clear();
  }
  item.committed = true;
  // emplace keeps the first item noted for a folder, so ten commits in one folder cost one sync,
  // and a failure names that first item.
  m_dirtyFolders.emplace(detail::FolderOf(item.target), index);
  return true;
}

bool FileReplaceBatch::SyncFolders() {
  bool ok = true;
  for (const auto& [folder, index] : m_dirtyFolders) {
    const int code = detail::SyncFolder(folder);
    if (code == 0 || !ok) continue;
    ok = false;
    m_folderFailure.code = static_cast<unsigned>(code);
    m_folderFailure.text = L"flush error: file \"" + m_items[index].path + L"\"";
  }
  m_dirtyFolders.clear();
  return ok;
}

}  // namespace fs
