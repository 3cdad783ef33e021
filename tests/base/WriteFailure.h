// Positional writes that fail, as on a full disk: the test program defines pwrite itself and
// forwards to the C library unless the write goes to an armed file. Include in exactly one
// source file of a test program.
#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace test {

// While the object lives, pwrite to a file whose last name is `name` (every file when empty)
// fails with `code` (ENOSPC unless given).
class WriteFailure {
 public:
  explicit WriteFailure(std::string name = {}, int code = ENOSPC) : m_name(std::move(name)) {
    s_code.store(code);
    s_name.store(m_name.c_str());
  }
  ~WriteFailure() { s_name.store(nullptr); }
  WriteFailure(const WriteFailure&) = delete;
  WriteFailure& operator=(const WriteFailure&) = delete;

  // The failure for a write to `fd`, or 0.
  static int For(int fd) {
    const char* name = s_name.load();
    if (name == nullptr) return 0;
    if (*name == 0) return s_code.load();
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    if (n <= 0) return 0;
    path[n] = 0;
    const char* slash = std::strrchr(path, '/');
    return std::strcmp(slash != nullptr ? slash + 1 : path, name) == 0 ? s_code.load() : 0;
  }

 private:
  static inline std::atomic<const char*> s_name{nullptr};
  static inline std::atomic<int> s_code{0};
  std::string m_name;
};

}  // namespace test

extern "C" ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
  using Fn = ssize_t (*)(int, const void*, size_t, off_t);
  static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "pwrite"));
  if (const int code = test::WriteFailure::For(fd); code != 0) {
    errno = code;
    return -1;
  }
  return real(fd, buf, count, offset);
}
