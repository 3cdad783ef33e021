#include "base/ProcMounts.h"

#include "base/SingletonPtr.h"
#include "base/fspath.h"
#include "base/utfconv.h"

#include <fstream>

namespace fs {

constinit std::atomic<IProcMounts*> obj_ptr{nullptr};
constinit SingletonMutexAllocator obj_mutex;

namespace {

// The list writes blank, tab, newline and backslash inside a field as \ooo.
std::string DecodeField(const std::string& field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
      if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
        out.push_back(static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0')));
        i += 3;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

std::string ShareKey(std::string share) {
  EnsureNormalizedFilePath(share);
  return text::ToLowerUtf8(share);
}

}  // namespace

ProcMounts::ProcMounts(const std::string& mountList) {
  std::ifstream in(mountList);
  if (in) Read(in);
}

ProcMounts::ProcMounts(std::istream& mountList) { Read(mountList); }

void ProcMounts::Read(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 2, "//") != 0) continue;
    const std::size_t first = line.find(' ');
    if (first == std::string::npos) continue;
    const std::size_t second = line.find(' ', first + 1);
    if (second == std::string::npos) continue;
    m_shares[ShareKey(DecodeField(line.substr(0, first)))] = DecodeField(line.substr(first + 1, second - first - 1));
  }
}

std::string& ProcMounts::GetLocalPath(std::string& path) const {
  EnsureNormalizedFilePath(path);
  if (m_shares.empty()) return path;
  // Longest prefix first; each candidate ends before a slash, the one at position 0 excluded.
  for (std::size_t p = path.rfind('/'); p != std::string::npos && p > 0; p = path.rfind('/', p - 1)) {
    const auto it = m_shares.find(text::ToLowerUtf8(std::string_view(path).substr(0, p)));
    if (it != m_shares.end()) {
      path = it->second + path.substr(p);
      break;
    }
  }
  return path;
}

template <class I>
IProcMountsPtrBase<I>::IProcMountsPtrBase() {
  obj_mutex.EnsureAllocatedMutex(false);
}

template <class I>
IProcMountsPtrBase<I>::IProcMountsPtrBase(const IProcMountsPtrBase&) {
  obj_mutex.EnsureAllocatedMutex(false);
}

template <class I>
IProcMountsPtrBase<I>::~IProcMountsPtrBase() {
  cmn::SingletonRelease(obj_ptr, obj_mutex);
}

template <class I>
I* IProcMountsPtrBase<I>::operator->() const {
  return cmn::SingletonGetOrCreate(obj_ptr, obj_mutex, [] { return new ProcMounts(); });
}

template class IProcMountsPtrBase<IProcMounts>;

// Keeps the table, once read, until the program ends.
static ProcMountsPtr static_ptr_to_my_singleton_IProcMounts;

}  // namespace fs
