// A status read that fails: the test program defines stat itself and forwards to the C library
// unless the path names the armed entry. Include in exactly one source file of a test program.
#pragma once

#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace test {

// stat of a path whose last name is `name` fails with `code` while the object lives.
class StatFailure {
 public:
  StatFailure(std::string name, int code) : m_name(std::move(name)) {
    s_code.store(code);
    s_name.store(m_name.c_str());
  }
  ~StatFailure() { s_name.store(nullptr); }
  StatFailure(const StatFailure&) = delete;
  StatFailure& operator=(const StatFailure&) = delete;

  // The failure for `path`, or 0.
  static int For(const char* path) {
    const char* name = s_name.load();
    if (name == nullptr || path == nullptr) return 0;
    const char* slash = std::strrchr(path, '/');
    return std::strcmp(slash != nullptr ? slash + 1 : path, name) == 0 ? s_code.load() : 0;
  }

 private:
  static inline std::atomic<const char*> s_name{nullptr};
  static inline std::atomic<int> s_code{0};
  std::string m_name;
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
