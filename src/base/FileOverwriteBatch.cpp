#include "base/FileOverwriteBatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <set>

namespace fs {

namespace {

// A few threads share the writes of a large batch and the syncs of many files: the file system
// overlaps their waits.
constexpr std::size_t kWriteThreads = 4;
constexpr std::size_t kItemsPerWriteThread = 64;
constexpr std::size_t kSyncThreads = 8;
constexpr std::size_t kItemsPerSyncThread = 16;

// Opens an existing regular file for writing; -1 with errno set otherwise (ENOENT when there is
// no entry, EINVAL when the entry is no regular file, ELOOP for a link that leads nowhere).
int OpenExisting(const std::string& target) {
  // Non-blocking, so that a FIFO without a reader is never waited for.
  const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

}  // namespace

std::size_t FileOverwriteBatch::AddWrite(const std::wstring& path, std::string_view data) {
  return detail::AddItem(m_items, path, data, false);
}

std::size_t FileOverwriteBatch::AddDelete(const std::wstring& path) { return detail::AddItem(m_items, path, {}, true); }

bool FileOverwriteBatch::Fail(Item& item, const wchar_t* what, int code) {
  detail::MarkFailed(item, what, code);
  return false;
}

void FileOverwriteBatch::ApplyItem(Item& item) {
  item.target = detail::WriteTarget(item.path);
  if (item.remove) {
    if (::unlink(item.target.c_str()) != 0) {
      Fail(item, L"delete error: file ", errno);
      return;
    }
    item.applied = item.entryChanged = true;
    return;
  }
  int fd = OpenExisting(item.target);
  if (fd < 0) {
    int code = errno;
    // Something that is no regular file gives way to one.
    if ((code == EINVAL || code == ELOOP || code == ENXIO) && ::unlink(item.target.c_str()) == 0) code = ENOENT;
    if (code == ENOENT) {
      fd = ::open(item.target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      code = errno;
      item.entryChanged = fd >= 0;
    }
    if (fd < 0) {
      Fail(item, L"open error: file ", code);
      return;
    }
  }
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0;
  const char* bytes = item.data.data();
  std::size_t left = item.data.size();
  off_t offset = 0;
  // From here on the file is changed, even when a step fails: the barrier must cover it.
  item.applied = true;
  while (left > 0) {
    const ssize_t n = ::pwrite(fd, bytes, left, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(item, L"write error: file ", n < 0 ? errno : EIO);
      ::close(fd);
      return;
    }
    bytes += n;
    offset += n;
    left -= static_cast<std::size_t>(n);
  }
  if ((!sized || st.st_size > offset) && ::ftruncate(fd, offset) != 0) Fail(item, L"write error: file ", errno);
  // The device gets the bytes while the rest of the batch is written, so that the barrier waits
  // only for the last of them. A hint: where it fails the barrier writes them all the same.
  if (m_startWriteback && !item.failed) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  ::close(fd);
}

void FileOverwriteBatch::Apply(const std::function<void(std::size_t index)>& done) {
  detail::SplitOverThreads(m_items.size(), kWriteThreads, kItemsPerWriteThread,
                           [this, &done](std::size_t begin, std::size_t end) {
                             for (std::size_t i = begin; i < end; ++i) {
                               Item& item = m_items[i];
                               if (!item.failed && !item.applied) ApplyItem(item);
                               if (done) done(i);
                             }
                           });
}

void FileOverwriteBatch::NoteSyncFailure(const Item& item, int code) {
  if (m_syncFailure.code != 0) return;
  m_syncFailure.code = static_cast<unsigned>(code);
  m_syncFailure.text = L"flush error: file \"" + item.path + L"\"";
}

bool FileOverwriteBatch::SyncEachFile() {
  std::vector<Item*> files;
  std::map<std::string, const Item*> folders;  // folder whose entries changed -> an item there
  for (Item& item : m_items) {
    if (!item.applied) continue;
    if (!item.remove) files.push_back(&item);
    if (item.entryChanged) folders.emplace(detail::FolderOf(item.target), &item);
  }
  std::mutex failureLock;
  bool ok = true;
  detail::SplitOverThreads(files.size(), kSyncThreads, kItemsPerSyncThread, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const int fd = ::open(files[i]->target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      const int code = fd < 0 ? errno : ::fdatasync(fd) == 0 ? 0 : errno;
      if (fd >= 0) ::close(fd);
      // A file deleted since (its folder removed, say) has nothing left to make durable.
      if (code == 0 || code == ENOENT) continue;
      std::lock_guard lock(failureLock);
      ok = false;
      NoteSyncFailure(*files[i], code);
    }
  });
  for (const auto& [folder, item] : folders) {
    if (const int code = detail::SyncFolder(folder); code != 0) {
      ok = false;
      NoteSyncFailure(*item, code);
    }
  }
  return ok;
}

bool FileOverwriteBatch::SyncFileSystems() {
  // One folder per file system touched: syncing it once covers every file and folder there.
  std::set<std::string> folders;
  for (const Item& item : m_items)
    if (item.applied) folders.insert(detail::FolderOf(item.target));
  std::set<dev_t> synced;
  for (const std::string& folder : folders) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && synced.count(st.st_dev) == 0) {
      ok = ::syncfs(fd) == 0;
      synced.insert(st.st_dev);
    }
    ::close(fd);
    if (!ok) return false;
  }
  return true;
}

bool FileOverwriteBatch::Sync(Barrier barrier) {
  m_syncFailure = Failure();
  const bool ok = (barrier == Barrier::FileSystem && SyncFileSystems()) || SyncEachFile();
  // After a failure the next Sync covers the same files again.
  if (ok)
    for (Item& item : m_items) item.applied = false;
  return ok;
}

}  // namespace fs
