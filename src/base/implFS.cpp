#include "base/implFS.h"

#include "base/fspath.h"
#include "base/utfconv.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>

namespace fs {

namespace {

std::string U8(const wchar_t* path) { return text::UTF16_UTF8(path != nullptr ? path : L""); }

mode_t CreationMode(std::uint32_t attribs) {
  const bool readOnly = (attribs & CreateReadOnly) != 0;
  const bool executable = (attribs & CreateExecutable) != 0;
  mode_t mode = 0644;
  if (readOnly && executable) mode = 0555;
  else if (readOnly) mode = 0444;
  else if (executable) mode = 0111;
  else if ((attribs & CreateSharedWrite) != 0) mode = 0666;
  if ((attribs & CreateOwnerOnly) != 0) mode &= 0700;
  return mode;
}

int OpenFlags(std::uint32_t flags) {
  // Descriptors are not inherited by programs this process starts.
  int oflags = O_CLOEXEC;
  if ((flags & OpenNoBlock) != 0) oflags |= O_NONBLOCK;
  if ((flags & 3) == OpenRead) return oflags | O_RDONLY;
  oflags |= (flags & 3) == OpenWrite ? O_WRONLY : O_RDWR;
  if ((flags & OpenExistingOnly) != 0) {
    if ((flags & OpenTruncate) != 0) oflags |= O_TRUNC;
  } else if ((flags & OpenCreateNew) != 0) {
    oflags |= O_CREAT | O_EXCL;
  } else {
    oflags |= O_CREAT;
    if ((flags & OpenTruncate) != 0) oflags |= O_TRUNC;
  }
  return oflags;
}

}  // namespace

OsFileHandle::~OsFileHandle() {
  if (isValid()) m_owner.Unregister(m_slot);
}

implFS::implFS(const IProcMounts* mounts) : m_mounts(mounts) {}

implFS::~implFS() {
  std::lock_guard<std::mutex> lock(m_registryMutex);
  for (OsFileHandle*& h : m_table) {
    if (h == nullptr) continue;
    OsFileHandle* handle = h;
    h = nullptr;
    handle->m_slot = OsFileHandle::kNoSlot;
    delete handle;
    --m_live;
  }
  m_table.clear();
}

const IProcMounts& implFS::Mounts() const { return m_mounts != nullptr ? *m_mounts : *m_processMounts.operator->(); }

std::string implFS::LocalPath(const char* path) const {
  std::string local = path != nullptr ? path : "";
  const IProcMounts& mounts = Mounts();
  if (mounts.MountsExists()) mounts.GetLocalPath(local);
  return local;
}

bool implFS::Check(bool ok) {
  SetLastError(ok ? 0 : errno);
  return ok;
}

std::uint64_t implFS::Register(OsFileHandle* handle) {
  std::lock_guard<std::mutex> lock(m_registryMutex);
  const std::uint64_t len = m_table.size();
  if (m_live < len) {
    const std::uint64_t start = m_hint < len ? m_hint : 0;
    for (std::uint64_t i = 0; i < len; ++i) {
      const std::uint64_t slot = (start + i) % len;
      if (m_table[slot] == nullptr) {
        m_table[slot] = handle;
        m_hint = slot;
        ++m_live;
        return slot;
      }
    }
  }
  m_hint = OsFileHandle::kNoSlot;
  try {
    m_table.push_back(handle);
  } catch (const std::bad_alloc&) {
    return OsFileHandle::kNoSlot;
  }
  m_hint = m_table.size() - 1;
  ++m_live;
  return m_hint;
}

void implFS::Unregister(std::uint64_t slot) {
  std::lock_guard<std::mutex> lock(m_registryMutex);
  const std::uint64_t len = m_table.size();
  if (slot < len) {
    m_table[slot] = nullptr;
    --m_live;
  }
  if (slot == m_hint) return;
  // Keep a hint that already points at a free slot not far behind this one.
  if (m_hint < len && m_table[m_hint] == nullptr) {
    const std::uint64_t distance = slot >= m_hint ? slot - m_hint : slot + len - m_hint;
    if (len >= 2 * distance) return;
  }
  m_hint = slot;
}

std::uint32_t implFS::LiveHandles() const {
  std::lock_guard<std::mutex> lock(m_registryMutex);
  return m_live;
}

bool implFS::DelFile(const wchar_t* path) { return DelFile(U8(path).c_str()); }
bool implFS::DelFile(const char* path) { return Check(std::remove(path) == 0); }

bool implFS::MovFile(const wchar_t* from, const wchar_t* to, std::uint32_t flags) {
  return MovFile(U8(from).c_str(), U8(to).c_str(), flags);
}
bool implFS::MovFile(const char* from, const char* to, std::uint32_t) { return Check(std::rename(from, to) == 0); }

bool implFS::CreateDir(const wchar_t* path) { return CreateDir(U8(path).c_str()); }
bool implFS::CreateDir(const char* path) { return Check(mkdir(path, 0775) == 0); }

bool implFS::RemoveDir(const wchar_t* path) { return RemoveDir(U8(path).c_str()); }
bool implFS::RemoveDir(const char* path) { return Check(rmdir(path) == 0); }

bool implFS::SetFileAttribs(const wchar_t* path, std::uint32_t mode) { return SetFileAttribs(U8(path).c_str(), mode); }
bool implFS::SetFileAttribs(const char* path, std::uint32_t mode) {
  return Check(chmod(path, static_cast<mode_t>(mode)) == 0);
}

std::uint32_t implFS::GetFileAttribs(const wchar_t* path) { return GetFileAttribs(U8(path).c_str()); }
std::uint32_t implFS::GetFileAttribs(const char* path) {
  struct stat st {};
  if (!Check(stat(path, &st) == 0)) return InvalidAttribs;
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    SetLastError(EINVAL);
    return InvalidAttribs;
  }
  return st.st_mode & 0775;
}

bool implFS::CpyFile(const wchar_t* from, const wchar_t* to, bool failIfExists) {
  return CpyFileWithLog(from, to, failIfExists, nullptr);
}

bool implFS::CpyFileWithLog(const wchar_t* from, const wchar_t* to, bool failIfExists, std::wostream* report) {
  const std::string src = LocalPath(U8(from).c_str());
  const std::string dst = LocalPath(U8(to).c_str());
  SetLastError(0);
  std::error_code ec;
  const auto options =
      failIfExists ? std::filesystem::copy_options::none : std::filesystem::copy_options::overwrite_existing;
  const bool ok = std::filesystem::copy_file(src, dst, options, ec) && !ec;
  if (ok) return true;
  const int code = ec ? ec.value() : EEXIST;
  SetLastError(code);
  if (report != nullptr) {
    *report << L"Old file name: " << text::UTF8_UTF16(src) << L"\nNew file name: " << text::UTF8_UTF16(dst)
            << L"\nError code: " << code << L"\nOld file exists: " << (exists(src) ? L"true" : L"false")
            << L"\nNew file exists: " << (exists(dst) ? L"true" : L"false");
  }
  return false;
}

IFile* implFS::OpenFile(const wchar_t* path, std::uint32_t openFlags, std::uint32_t createAttribs) {
  return OpenFile(U8(path).c_str(), openFlags, createAttribs);
}

IFile* implFS::OpenFile(const char* path, std::uint32_t openFlags, std::uint32_t createAttribs) {
  if ((openFlags & 3) == 0) return nullptr;
  SetLastError(0);
  const std::string local = LocalPath(path);
  const int fd = open(local.c_str(), OpenFlags(openFlags), CreationMode(createAttribs));
  if (fd < 0) {
    SetLastError(errno);
    return nullptr;
  }
  auto* file = new implFile(*this, fd);
  file->m_slot = Register(file);
  if (!file->isValid()) {
    delete file;  // closes the descriptor
    SetLastError(ENOMEM);
    return nullptr;
  }
  return file;
}

IFileFinder* implFS::OpenFileFinder(const wchar_t* folder, FindFileInfoW& first) {
  FindFileInfo narrow;
  IFileFinder* finder = OpenFileFinder(U8(folder).c_str(), narrow);
  CopyDescription(narrow, first);
  CopyName(narrow.name, first.name);
  return finder;
}

IFileFinder* implFS::OpenFileFinder(const char* folder, FindFileInfo& first) {
  std::string path = folder != nullptr ? folder : "";
  // "/" stays: it names the root, not an empty path.
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  SetLastError(0);
  // open() + fdopendir() rather than opendir(): the thread checker sees open() create the
  // descriptor, so a folder stream that gets a number another thread has just closed is not taken
  // for a use of that thread's file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
  if (dir == nullptr) {
    SetLastError(errno);
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  auto* finder = new implFileFinder(*this, dir, path);
  finder->m_slot = Register(finder);
  if (!finder->isValid()) {
    delete finder;  // closes the folder stream
    SetLastError(ENOMEM);
    return nullptr;
  }
  if (!finder->FindNext(first)) {
    SetLastError(finder->GetLastError());
    IFileFinder* doomed = finder;
    Destroy(doomed);
    return nullptr;
  }
  return finder;
}

}  // namespace fs
