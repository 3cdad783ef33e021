// A status read that fails: the test program defines stat itself and forwards to the C library
// unless the path names the armed entry. Include in exactly one source file of a test program.
#pragma once

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "base/ArmedFailure.h"

namespace test {

// stat of a path whose last name is `name` fails with `code` while the object lives.
class StatFailure : public ArmedFailure<StatFailure> {
 public:
  StatFailure(std::string name, int code) : ArmedFailure(std::move(name), code) {}
  static int For(const char* path) { return ForPath(path); }
};

}  // namespace test

extern "C" int stat(const char* path, struct stat* buf) {
  using Fn = int (*)(const char*, struct stat*);
  static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "stat"));
  if (const int code = test::StatFailure::For(path); code != 0) {
    errno = code;
    return -1;
  }
  return real(path, buf);
}
