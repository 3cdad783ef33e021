#include "base/implFS.h"

#include "base/utfconv.h"

#include <cerrno>
#include <cstring>

namespace fs {

void CopyName(const char* utf8, wchar_t (&out)[512]) {
  const std::wstring wide = text::UTF8_UTF16(utf8);
  const std::size_t n = wide.size() < 511 ? wide.size() : 511;
  std::wmemcpy(out, wide.data(), n);
  out[n] = 0;
}

implFileFinder::implFileFinder(implFS& owner, DIR* dir, std::string folder)
    : OsFileHandle(owner, reinterpret_cast<std::int64_t>(dir)), m_folder(std::move(folder)) {}

implFileFinder::~implFileFinder() {
  if (Dir() != nullptr) closedir(Dir());
}

void implFileFinder::Close() {
  if (Dir() != nullptr) {
    closedir(Dir());
    m_os = 0;
    m_entry = nullptr;
  }
  m_lastError = 0;
}

bool implFileFinder::FindNext(FindFileInfo& info) {
  if (Dir() == nullptr) {
    m_lastError = EINVAL;
    return false;
  }
  for (;;) {
    errno = 0;
    m_entry = readdir(Dir());
    if (m_entry == nullptr) {
      m_lastError = errno;  // 0 at the end of the folder
      return false;
    }
    const std::string full = m_folder + "/" + m_entry->d_name;
    if (stat(full.c_str(), &m_stat) == 0) break;
    const int code = errno;
    // A link to nowhere (or in a loop) is listed as the link it is; an entry removed since
    // readdir is no longer there. Anything else leaves the listing incomplete: the caller hears.
    if (code == ENOENT || code == ELOOP) {
      if (lstat(full.c_str(), &m_stat) == 0) break;
      if (errno == ENOENT) continue;
    }
    m_lastError = code;
    return false;
  }
  info.size = static_cast<std::uint64_t>(m_stat.st_size);
  info.creationTime = ToTimeVal(m_stat.st_ctim);
  info.lastAccessTime = ToTimeVal(m_stat.st_atim);
  info.lastWriteTime = ToTimeVal(m_stat.st_mtim);
  // The entry's own type: a link to a folder is not reported as a folder.
  info.attributes = (m_stat.st_mode & 0775) | (m_entry->d_type == DT_DIR ? AttribDirectory : 0);
  if (!S_ISREG(m_stat.st_mode) && !S_ISDIR(m_stat.st_mode)) info.attributes |= AttribOther;
  const std::size_t len = std::strlen(m_entry->d_name);
  const std::size_t n = len < sizeof(info.name) - 1 ? len : sizeof(info.name) - 1;
  std::memcpy(info.name, m_entry->d_name, n);
  info.name[n] = 0;
  m_lastError = 0;
  return true;
}

bool implFileFinder::FindNext(FindFileInfoW& info) {
  FindFileInfo narrow;
  if (!FindNext(narrow)) return false;
  CopyDescription(narrow, info);
  CopyName(narrow.name, info.name);
  return true;
}

}  // namespace fs
