// What the failure injections of the tests share (StatFailure.h, WriteFailure.h): while an object
// lives, calls on a file of one last name (every file when the name is empty) fail with its code.
#pragma once

#include <atomic>
#include <cstring>
#include <string>
#include <utility>

namespace test {

// One armed failure per Tag at a time.
template <class Tag>
class ArmedFailure {
 public:
  ArmedFailure(std::string name, int code) : m_name(std::move(name)) {
    s_code.store(code);
    s_name.store(m_name.c_str());
  }
  ~ArmedFailure() { s_name.store(nullptr); }
  ArmedFailure(const ArmedFailure&) = delete;
  ArmedFailure& operator=(const ArmedFailure&) = delete;

  // The failure for `path`, or 0.
  static int ForPath(const char* path) {
    const char* name = s_name.load();
    if (name == nullptr || path == nullptr) return 0;
    if (*name == 0) return s_code.load();
    const char* slash = std::strrchr(path, '/');
    return std::strcmp(slash != nullptr ? slash + 1 : path, name) == 0 ? s_code.load() : 0;
  }
  static bool Armed() { return s_name.load() != nullptr; }

 private:
  static inline std::atomic<const char*> s_name{nullptr};
  static inline std::atomic<int> s_code{0};
  std::string m_name;
};

}  // namespace test
