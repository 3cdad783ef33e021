// One-step flat listing of a folder: a name filter picks the entries and a container wrapper
// keeps their full paths (in folder order, sorted, or sorted with each entry's description).
#pragma once

#include "base/fsapi.h"
#include "base/syserr.h"

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace Dir {

// Which entries a listing takes; the bits may be combined.
inline constexpr unsigned int ListFiles = 1;       // no folder attribute (links count as files)
inline constexpr unsigned int ListFolders = 2;     // folder attribute, not "." or ".."
inline constexpr unsigned int ListDotFolders = 4;  // "." and ".."

// Orders paths as the file system compares names: code points, case-sensitive.
struct wstring_lessy {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};

// Whole-name wildcard match: '*' any run of characters, '?' any one, all else literal and
// case-sensitive, as names on this file system are.
bool MatchesWildcard(const std::wstring& name, const std::wstring& mask);

// Every name without a mask; with a mask (a wildcard such as "*.json") only the names it matches.
// An empty mask matches no name.
class AddAllNamesFilter {
 public:
  AddAllNamesFilter() = default;
  explicit AddAllNamesFilter(const std::wstring& mask) : m_hasMask(true), m_mask(mask) {}
  bool CheckToAddName(const std::wstring& name) const;

 private:
  bool m_hasMask = false;
  std::wstring m_mask;
};

// Names that match the mask as a whole, an ECMAScript expression compared case-insensitively.
// Without a mask the expression is empty and matches no name. A malformed mask throws
// std::regex_error.
class AddByRegexFilter {
 public:
  AddByRegexFilter() : AddByRegexFilter(std::wstring()) {}
  explicit AddByRegexFilter(const std::wstring& mask);
  bool CheckToAddName(const std::wstring& name) const;

 private:
  std::wregex m_regex;
};

// The wrappers hold their container through a shared pointer, so callers may keep it after the
// listing is gone; copies of a wrapper share one container.
template <class C>
class ContainerWrapperBase {
 public:
  using ContainerType = C;
  using Pointer = std::shared_ptr<C>;

  Pointer GetContainer() const { return m_container; }

 protected:
  std::wstring FullPath(const std::wstring& folder, const wchar_t* name) const { return folder + m_slash + name; }

  Pointer m_container = std::make_shared<C>();
  std::wstring m_slash = std::wstring(1, fs::GetFilePathSlashCharW());
};

// Full paths in the order the folder delivers its entries.
class VectorContainerWrapper : public ContainerWrapperBase<std::vector<std::wstring>> {
 public:
  void Add(const std::wstring& folder, const fs::FindFileInfoW& entry);
};

// Full paths, sorted.
class SetContainerWrapper : public ContainerWrapperBase<std::set<std::wstring, wstring_lessy>> {
 public:
  void Add(const std::wstring& folder, const fs::FindFileInfoW& entry);
};

// Full paths, sorted, each with the entry's size, times and attributes.
class MapContainerWrapper : public ContainerWrapperBase<std::map<std::wstring, fs::FileDescription, wstring_lessy>> {
 public:
  void Add(const std::wstring& folder, const fs::FindFileInfoW& entry);
};

// Whether the flags take an entry with this name and attributes.
bool FlagsTakeEntry(unsigned int flags, const fs::FindFileInfoW& entry);

// The constructor lists the folder; afterwards the caller takes the container and the system
// error code with which the listing ended (0 when it reached the end). A folder that cannot be
// opened leaves the container empty; an entry that cannot be read ends the listing, keeping
// what was added before it.
template <class Filter, class Container>
class List {
 public:
  using Pointer = typename Container::Pointer;

  List(const std::wstring& folder, unsigned int flags) : m_filter(), m_folder(folder), m_flags(flags) {
    _FillContainer();
  }
  List(const wchar_t* folder, unsigned int flags) : List(Text(folder), flags) {}
  List(const std::wstring& folder, const std::wstring& mask, unsigned int flags)
      : m_filter(mask), m_folder(folder), m_flags(flags) {
    _FillContainer();
  }
  // A null mask is taken as an empty one: it names no entry.
  List(const wchar_t* folder, const wchar_t* mask, unsigned int flags) : List(Text(folder), Text(mask), flags) {}

  Pointer GetContainer() const { return m_container.GetContainer(); }
  os::SysErrCode GetErrorCode() const { return m_error; }

 private:
  static std::wstring Text(const wchar_t* text) { return text != nullptr ? std::wstring(text) : std::wstring(); }

  void _FillContainer() {
    fs::EnsureNormalizedFilePath(m_folder);
    // The root keeps its separator for the search; the paths get theirs from the wrapper.
    const bool root = m_folder.size() == 1 && m_folder[0] == fs::GetFilePathSlashCharW();
    fs::EnsureNoTrailingSlash(m_folder);
    m_error = 0;

    fs::FindFileInfoW entry;
    fs::IFileFinder* finder = fs::fsys->OpenFileFinder(root ? L"/" : m_folder.c_str(), entry);
    if (finder == nullptr) {
      m_error = fs::fsys->GetLastError();
      return;
    }
    bool haveEntry = true;
    for (;;) {
      if (haveEntry && FlagsTakeEntry(m_flags, entry) && m_filter.CheckToAddName(entry.name))
        m_container.Add(m_folder, entry);
      haveEntry = finder->FindNext(entry);
      if (haveEntry) continue;
      m_error = finder->GetLastError();
      if (os::isNoMoreFiles(m_error) || !os::isRecoverableScanDir(m_error)) break;
    }
    fs::Destroy(finder);
  }

  Filter m_filter;
  Container m_container;
  std::wstring m_folder;
  unsigned int m_flags;
  os::SysErrCode m_error = os::getInvalidSysErrCode();
};

}  // namespace Dir
