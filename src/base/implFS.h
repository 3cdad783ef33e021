// The POSIX implementation of the file-system object, its open files and folder searches, and
// the handle table through which the object closes whatever is still open when it goes.
#pragma once

#include "base/ProcMounts.h"
#include "base/fsapi.h"

#include <dirent.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace fs {

class implFS;

// The five description fields of one record into another.
template <class From, class To>
void CopyDescription(const From& from, To& to) {
  to.size = from.size;
  to.creationTime = from.creationTime;
  to.lastAccessTime = from.lastAccessTime;
  to.lastWriteTime = from.lastWriteTime;
  to.attributes = from.attributes;
}

inline TimeVal ToTimeVal(const timespec& ts) {
  TimeVal tv;
  tv.sec = static_cast<std::int32_t>(ts.tv_sec);  // cut to 32 bits
  tv.nsec = static_cast<std::uint32_t>(ts.tv_nsec);
  return tv;
}

// A UTF-8 entry name into a wide record: at most 511 characters, always terminated.
void CopyName(const char* utf8, wchar_t (&out)[512]);

// Base of every handed-out object: the system handle, the owner and the slot in its table.
class OsFileHandle {
 public:
  static constexpr std::uint64_t kNoSlot = 0xFFFFFFFF;

  OsFileHandle(implFS& owner, std::int64_t osHandle) : m_os(osHandle), m_owner(owner) {}
  OsFileHandle(const OsFileHandle&) = delete;
  OsFileHandle& operator=(const OsFileHandle&) = delete;
  // Leaves the owner's table when registered.
  virtual ~OsFileHandle();
  virtual bool isValid() const { return m_slot != kNoSlot; }

 protected:
  friend class implFS;

  std::int64_t m_os;
  implFS& m_owner;
  std::uint64_t m_slot = kNoSlot;
  std::int64_t m_lastError = 0;
};

class implFile : public OsFileHandle, public IFile {
 public:
  implFile(implFS& owner, int fd) : OsFileHandle(owner, fd) {}
  ~implFile() override;

  std::int64_t GetLastError() const override { return m_lastError; }
  void Close() override;
  bool Read(void* buffer, std::uint32_t count, std::uint32_t& read) override;
  bool ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count, std::uint32_t& read, bool keepPosition) override;
  bool Write(const void* data, std::uint32_t count, std::uint32_t& written) override;
  bool WriteAt(std::uint64_t offset, const void* data, std::uint32_t count, std::uint32_t& written,
               bool keepPosition) override;
  bool Flush() override;
  bool SetPointer(std::int64_t offset, std::uint32_t origin) override;
  bool SetPointer(std::int64_t offset, std::uint32_t origin, std::uint64_t& newPosition) override;
  bool GetPointer(std::uint64_t& position) override;
  bool GetSize(std::uint64_t& size) override;
  bool SetEnd() override;
  bool Lock(bool) override { return false; }
  bool TryLock(bool) override { return false; }
  bool Unlock() override { return false; }
  TimeVal GetLastWriteTime() override;
  FileTimeVal GetLastWriteTime64() override;
  bool GetFileTimes(TimeVal& creation, TimeVal& access, TimeVal& write) override;
  bool GetFileTimes64(FileTimeVal& creation, FileTimeVal& access, FileTimeVal& write) override;

 private:
  int Fd() const { return static_cast<int>(m_os); }
  // Status of a regular file or folder; otherwise false with the code set.
  bool Status(struct stat& st);
  // One read (repeated on EINTR) at the position, or at `*offset` without moving it.
  bool ReadOnce(void* buffer, std::uint32_t count, std::uint32_t& read, const off_t* offset = nullptr);
  bool WriteAll(const void* data, std::uint32_t count, std::uint32_t& written);
  bool Seek(std::int64_t offset, int whence, std::uint64_t& newPosition);
};

class implFileFinder : public OsFileHandle, public IFileFinder {
 public:
  implFileFinder(implFS& owner, DIR* dir, std::string folder);
  ~implFileFinder() override;

  std::int64_t GetLastError() const override { return m_lastError; }
  void Close() override;
  bool FindNext(FindFileInfoW& info) override;
  bool FindNext(FindFileInfo& info) override;

 private:
  DIR* Dir() const { return reinterpret_cast<DIR*>(m_os); }

  std::string m_folder;
  struct stat m_stat {};
  struct dirent* m_entry = nullptr;
};

class implFS : public IFS {
 public:
  // `mounts` replaces the process-wide mount table (for a caller that brings its own).
  explicit implFS(const IProcMounts* mounts = nullptr);
  // Closes and destroys every file and search still open.
  ~implFS() override;

  bool DelFile(const wchar_t* path) override;
  bool DelFile(const char* path) override;
  bool CpyFile(const wchar_t* from, const wchar_t* to, bool failIfExists) override;
  bool CpyFileWithLog(const wchar_t* from, const wchar_t* to, bool failIfExists, std::wostream* report) override;
  bool MovFile(const wchar_t* from, const wchar_t* to, std::uint32_t flags) override;
  bool MovFile(const char* from, const char* to, std::uint32_t flags) override;
  bool CreateDir(const wchar_t* path) override;
  bool CreateDir(const char* path) override;
  bool RemoveDir(const wchar_t* path) override;
  bool RemoveDir(const char* path) override;
  bool SetFileAttribs(const wchar_t* path, std::uint32_t mode) override;
  bool SetFileAttribs(const char* path, std::uint32_t mode) override;
  std::uint32_t GetFileAttribs(const wchar_t* path) override;
  std::uint32_t GetFileAttribs(const char* path) override;
  std::int64_t GetLastError() const override { return m_lastError.load(std::memory_order_relaxed); }
  IFile* OpenFile(const wchar_t* path, std::uint32_t openFlags, std::uint32_t createAttribs) override;
  IFile* OpenFile(const char* path, std::uint32_t openFlags, std::uint32_t createAttribs) override;
  IFileFinder* OpenFileFinder(const wchar_t* folder, FindFileInfoW& first) override;
  IFileFinder* OpenFileFinder(const char* folder, FindFileInfo& first) override;

  // Handle table; Register returns the slot or OsFileHandle::kNoSlot.
  std::uint64_t Register(OsFileHandle* handle);
  void Unregister(std::uint64_t slot);
  std::uint32_t LiveHandles() const;

 private:
  void SetLastError(std::int64_t code) { m_lastError.store(code, std::memory_order_relaxed); }
  // Sets the last error from errno when the call failed.
  bool Check(bool ok);
  // The path to open: rewritten through the mount table when it knows any share.
  std::string LocalPath(const char* path) const;
  const IProcMounts& Mounts() const;

  mutable std::mutex m_registryMutex;
  std::vector<OsFileHandle*> m_table;
  std::uint64_t m_hint = 0;
  std::uint32_t m_live = 0;
  std::atomic<std::int64_t> m_lastError{0};
  const IProcMounts* m_mounts;
  ProcMountsPtr m_processMounts;
};

}  // namespace fs
