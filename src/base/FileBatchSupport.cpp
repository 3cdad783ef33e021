/*
 * Finds the file a write really lands on, names and syncs its folder, and divides a range of
 * indexes over threads; the functions keep no state between calls.
 */
#include "base/FileBatchSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <thread>
#include <vector>

#include "base/ProcMounts.h"
#include "base/utfconv.h"

namespace fs::detail {

std::string WriteTarget(const std::wstring& path) {
  std::string target = text::UTF16_UTF8(path);
  ProcMountsPtr mounts;
  if (mounts->MountsExists()) mounts->GetLocalPath(target);
  std::error_code ec;
  if (std::filesystem::is_symlink(target, ec)) {
    // canonical needs the whole path to exist, so a link that leads nowhere keeps its own path as
    // the target.
    const auto resolved = std::filesystem::canonical(target, ec);
    if (!ec) target = resolved.string();
  }
  return target;
}

std::string FolderOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : target.substr(0, slash);
}

int SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int code = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return code;
}

void SplitOverThreads(std::size_t count, std::size_t threads, std::size_t perThread,
                      const std::function<void(std::size_t begin, std::size_t end)>& body) {
  // 200 items with 4 threads and at least 64 each give 200 / 64 = 3 ranges: [0, 66), [66, 133) and
  // [133, 200). Below two full shares the body runs once on the calling thread, even for an empty
  // batch.
  threads = std::min(threads, count / std::max<std::size_t>(perThread, 1));
  if (threads < 2) {
    body(0, count);
    return;
  }
  std::vector<std::thread> workers;
  for (std::size_t t = 1; t < threads; ++t)
    workers.emplace_back([&body, t, threads, count] { body(count * t / threads, count * (t + 1) / threads); });
  body(0, count / threads);
  for (std::thread& worker : workers) worker.join();
}

}  // namespace fs::detail
