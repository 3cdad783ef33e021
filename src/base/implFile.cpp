#include "base/implFS.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace fs {

namespace {

FileTimeVal ToFileTime(const TimeVal& tv) {
  FileTimeVal ft;
  ft = tv;
  return ft;
}

}  // namespace

implFile::~implFile() {
  if (Fd() >= 0) close(Fd());
}

void implFile::Close() {
  if (Fd() < 0) return;
  close(Fd());
  m_os = -1;
  m_lastError = 0;
}

bool implFile::ReadOnce(void* buffer, std::uint32_t count, std::uint32_t& read, const off_t* offset) {
  read = 0;
  ssize_t n;
  do {
    n = offset != nullptr ? ::pread(Fd(), buffer, count, *offset) : ::read(Fd(), buffer, count);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    m_lastError = errno;
    return false;
  }
  read = static_cast<std::uint32_t>(n);
  return true;
}

bool implFile::WriteAll(const void* data, std::uint32_t count, std::uint32_t& written) {
  written = 0;
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (written < count) {
    const ssize_t n = ::write(Fd(), bytes + written, count - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      m_lastError = errno;
      return false;
    }
    written += static_cast<std::uint32_t>(n);
  }
  return true;
}

bool implFile::Seek(std::int64_t offset, int whence, std::uint64_t& newPosition) {
  const off_t pos = lseek(Fd(), static_cast<off_t>(offset), whence);
  if (pos < 0) {
    m_lastError = errno;
    newPosition = ~0ULL;
    return false;
  }
  newPosition = static_cast<std::uint64_t>(pos);
  return true;
}

bool implFile::Read(void* buffer, std::uint32_t count, std::uint32_t& read) {
  m_lastError = 0;
  return ReadOnce(buffer, count, read);
}

bool implFile::Write(const void* data, std::uint32_t count, std::uint32_t& written) {
  m_lastError = 0;
  return WriteAll(data, count, written);
}

bool implFile::ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count, std::uint32_t& read, bool keepPosition) {
  read = 0;
  m_lastError = 0;
  if (keepPosition) {
    // One positional read leaves the position where it was, as a seek there and back would,
    // in one call instead of four.
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
      m_lastError = EINVAL;
      return false;
    }
    const off_t at = static_cast<off_t>(offset);
    return ReadOnce(buffer, count, read, &at);
  }
  std::uint64_t ignored = 0;
  if (!Seek(static_cast<std::int64_t>(offset), SEEK_SET, ignored)) return false;
  if (!ReadOnce(buffer, count, read)) return false;
  m_lastError = 0;
  return true;
}

bool implFile::WriteAt(std::uint64_t offset, const void* data, std::uint32_t count, std::uint32_t& written,
                       bool keepPosition) {
  written = 0;
  m_lastError = 0;
  std::uint64_t saved = 0, ignored = 0;
  if (keepPosition && !Seek(0, SEEK_CUR, saved)) return false;
  if (!Seek(static_cast<std::int64_t>(offset), SEEK_SET, ignored)) return false;
  if (!WriteAll(data, count, written)) return false;
  if (keepPosition && !Seek(static_cast<std::int64_t>(saved), SEEK_SET, ignored)) return false;
  m_lastError = 0;
  return true;
}

bool implFile::Flush() {
  m_lastError = 0;
  if (fsync(Fd()) == 0) return true;
  m_lastError = errno;
  return false;
}

bool implFile::SetPointer(std::int64_t offset, std::uint32_t origin) {
  std::uint64_t ignored = 0;
  return SetPointer(offset, origin, ignored);
}

bool implFile::SetPointer(std::int64_t offset, std::uint32_t origin, std::uint64_t& newPosition) {
  m_lastError = 0;
  if (origin > SeekEnd) {
    m_lastError = EINVAL;
    newPosition = ~0ULL;
    return false;
  }
  // The origins have the POSIX values.
  return Seek(offset, static_cast<int>(origin), newPosition);
}

bool implFile::GetPointer(std::uint64_t& position) { return SetPointer(0, SeekCurrent, position); }

bool implFile::Status(struct stat& st) {
  if (fstat(Fd(), &st) != 0) {
    m_lastError = errno;
    return false;
  }
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    m_lastError = EINVAL;
    return false;
  }
  return true;
}

bool implFile::GetSize(std::uint64_t& size) {
  m_lastError = 0;
  struct stat st {};
  if (!Status(st)) {
    size = ~0ULL;
    return false;
  }
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}

bool implFile::SetEnd() {
  m_lastError = 0;
  std::uint64_t pos = 0;
  if (!Seek(0, SEEK_CUR, pos)) return false;
  if (ftruncate(Fd(), static_cast<off_t>(pos)) == 0) return true;
  m_lastError = errno;
  return false;
}

TimeVal implFile::GetLastWriteTime() {
  if (Fd() < 0) return {};
  m_lastError = 0;
  struct stat st {};
  if (!Status(st)) return {};
  return ToTimeVal(st.st_mtim);
}

FileTimeVal implFile::GetLastWriteTime64() { return ToFileTime(GetLastWriteTime()); }

bool implFile::GetFileTimes(TimeVal& creation, TimeVal& access, TimeVal& write) {
  if (Fd() < 0) return false;
  m_lastError = 0;
  struct stat st {};
  if (!Status(st)) return false;
  creation = ToTimeVal(st.st_ctim);
  access = ToTimeVal(st.st_atim);
  write = ToTimeVal(st.st_mtim);
  return true;
}

bool implFile::GetFileTimes64(FileTimeVal& creation, FileTimeVal& access, FileTimeVal& write) {
  TimeVal c, a, w;
  if (!GetFileTimes(c, a, w)) return false;
  creation = ToFileTime(c);
  access = ToFileTime(a);
  write = ToFileTime(w);
  return true;
}

}  // namespace fs
