// Positional writes that fail, as on a full disk: the test program defines pwrite itself and
// forwards to the C library unless the write goes to an armed file. Include in exactly one
// source file of a test program.
#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "base/ArmedFailure.h"

namespace test {

// While the object lives, pwrite to a file whose last name is `name` (every file when empty)
// fails with `code` (ENOSPC unless given).
class WriteFailure : public ArmedFailure<WriteFailure> {
 public:
  explicit WriteFailure(std::string name = {}, int code = ENOSPC) : ArmedFailure(std::move(name), code) {}

  // The failure for a write to `fd`, or 0.
  static int For(int fd) {
    if (!Armed()) return 0;
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    path[n > 0 ? n : 0] = 0;
    return ForPath(path);
  }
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
