#include "base/DirList.h"

#include "base/fspath.h"

#include <cstring>

namespace Dir {

bool wstring_lessy::operator()(const std::wstring& a, const std::wstring& b) const {
  return fs::CompareFileNames(a.c_str(), b.c_str()) < 0;
}

bool MatchesWildcard(const std::wstring& name, const std::wstring& mask) {
  std::size_t n = 0, m = 0;
  // Where the last '*' stood and how much of the name it has taken so far.
  std::size_t starMask = std::wstring::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == L'?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == L'*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::wstring::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == L'*') ++m;
  return m == mask.size();
}

bool AddAllNamesFilter::CheckToAddName(const std::wstring& name) const {
  return !m_hasMask || MatchesWildcard(name, m_mask);
}

AddByRegexFilter::AddByRegexFilter(const std::wstring& mask)
    : m_regex(mask, std::regex_constants::ECMAScript | std::regex_constants::icase) {}

bool AddByRegexFilter::CheckToAddName(const std::wstring& name) const { return std::regex_match(name, m_regex); }

void VectorContainerWrapper::Add(const std::wstring& folder, const fs::FindFileInfoW& entry) {
  m_container->push_back(FullPath(folder, entry.name));
}

void SetContainerWrapper::Add(const std::wstring& folder, const fs::FindFileInfoW& entry) {
  m_container->insert(FullPath(folder, entry.name));
}

void MapContainerWrapper::Add(const std::wstring& folder, const fs::FindFileInfoW& entry) {
  m_container->insert_or_assign(FullPath(folder, entry.name), fs::FileDescription(entry));
}

bool FlagsTakeEntry(unsigned int flags, const fs::FindFileInfoW& entry) {
  if ((entry.attributes & fs::AttribDirectory) == 0) return (flags & ListFiles) != 0;
  const bool dots = std::wcscmp(entry.name, L".") == 0 || std::wcscmp(entry.name, L"..") == 0;
  return (flags & (dots ? ListDotFolders : ListFolders)) != 0;
}

}  // namespace Dir
