// The process-wide file-system object and what it hands out: open files and folder searches,
// with a success flag plus a last-error code (errno) on every call. Reached through FsPointer.
#pragma once

#include "base/SyncPrimitives.h"
#include "base/TimeVal.h"
#include "base/fspath.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <ostream>

namespace fs {

// Open flags (OpenFile's second argument).
inline constexpr std::uint32_t OpenRead = 0x01;
inline constexpr std::uint32_t OpenWrite = 0x02;  // with OpenRead: read and write
inline constexpr std::uint32_t OpenTruncate = 0x04;
inline constexpr std::uint32_t OpenExistingOnly = 0x08;
inline constexpr std::uint32_t OpenCreateNew = 0x10;
// A FIFO or device opens without waiting for its other side (a regular file is not affected).
inline constexpr std::uint32_t OpenNoBlock = 0x20;

// Creation attributes (OpenFile's third argument), used only when the call creates the file.
// None gives mode 0644 before the process's creation mask.
inline constexpr std::uint32_t CreateReadOnly = 0x01;
inline constexpr std::uint32_t CreateExecutable = 0x02;
inline constexpr std::uint32_t CreateOwnerOnly = 0x04;
inline constexpr std::uint32_t CreateSharedWrite = 0x10;

inline constexpr std::uint32_t SeekBegin = 0;
inline constexpr std::uint32_t SeekCurrent = 1;
inline constexpr std::uint32_t SeekEnd = 2;

// Added by searches for entries whose folder type is directory.
inline constexpr std::uint32_t AttribDirectory = 0x800;
// Added by searches for entries that are neither a regular file nor a folder, links followed: a
// FIFO, socket or device, or a link to nowhere. Such an entry is listed, never to be opened.
inline constexpr std::uint32_t AttribOther = 0x1000;
// GetFileAttribs on failure.
inline constexpr std::uint32_t InvalidAttribs = 0xFFFFFFFF;

struct FindFileInfo;
struct FindFileInfoW;

// Size, times (the creation time is the status-change time) and attributes: permission bits
// & 0775, plus AttribDirectory or AttribOther from a search.
struct FileDescription {
  std::uint64_t size = 0;
  TimeVal creationTime;
  TimeVal lastAccessTime;
  TimeVal lastWriteTime;
  std::uint32_t attributes = 0;

  FileDescription() = default;
  explicit FileDescription(const FindFileInfo& info);
  explicit FileDescription(const FindFileInfoW& info);
  void Clear() { *this = FileDescription(); }
};

// One search entry; the name is zero-terminated UTF-8 of at most 511 bytes.
struct FindFileInfo {
  std::uint64_t size = 0;
  TimeVal creationTime;
  TimeVal lastAccessTime;
  TimeVal lastWriteTime;
  std::uint32_t attributes = 0;
  char name[512] = {};

  void Clear() { name[0] = 0; }
};

struct FindFileInfoW {
  std::uint64_t size = 0;
  TimeVal creationTime;
  TimeVal lastAccessTime;
  TimeVal lastWriteTime;
  std::uint32_t attributes = 0;
  wchar_t name[512] = {};

  void Clear() { name[0] = 0; }
};

// An open file. Unbuffered: every Read and Write is a system call. One thread at a time.
class IFile {
 public:
  virtual ~IFile() = default;
  virtual std::int64_t GetLastError() const = 0;
  // Closes the descriptor; later calls fail with the descriptor error (Close does nothing).
  virtual void Close() = 0;
  // One read of up to count bytes; true with 0 bytes at the end of the file.
  virtual bool Read(void* buffer, std::uint32_t count, std::uint32_t& read) = 0;
  virtual bool ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count, std::uint32_t& read,
                      bool keepPosition) = 0;
  // Writes all bytes; `written` counts those written, also on failure.
  virtual bool Write(const void* data, std::uint32_t count, std::uint32_t& written) = 0;
  virtual bool WriteAt(std::uint64_t offset, const void* data, std::uint32_t count, std::uint32_t& written,
                       bool keepPosition) = 0;
  // Syncs the content to the storage.
  virtual bool Flush() = 0;
  // Origins above SeekEnd fail with code 22; newPosition is all ones on failure.
  virtual bool SetPointer(std::int64_t offset, std::uint32_t origin) = 0;
  virtual bool SetPointer(std::int64_t offset, std::uint32_t origin, std::uint64_t& newPosition) = 0;
  virtual bool GetPointer(std::uint64_t& position) = 0;
  // All ones on failure; code 22 for something that is neither a file nor a folder.
  virtual bool GetSize(std::uint64_t& size) = 0;
  // Cuts or extends the file to the current position.
  virtual bool SetEnd() = 0;
  // There is no file locking: these return false.
  virtual bool Lock(bool exclusive) = 0;
  virtual bool TryLock(bool exclusive) = 0;
  virtual bool Unlock() = 0;
  // Zero when closed or on failure.
  virtual TimeVal GetLastWriteTime() = 0;
  virtual FileTimeVal GetLastWriteTime64() = 0;
  // Status-change, access and modification times; false (last error untouched) when closed.
  virtual bool GetFileTimes(TimeVal& creation, TimeVal& access, TimeVal& write) = 0;
  virtual bool GetFileTimes64(FileTimeVal& creation, FileTimeVal& access, FileTimeVal& write) = 0;
};

// A running search of one folder: every entry, "." and ".." included, in the folder's order.
class IFileFinder {
 public:
  virtual ~IFileFinder() = default;
  virtual std::int64_t GetLastError() const = 0;
  virtual void Close() = 0;
  // False at the end (last error 0) or on failure. A link to nowhere is an entry of its own
  // (AttribOther, its own times and size); an entry that went away after it was found is
  // passed over; any other entry whose status cannot be read ends the search with its code.
  virtual bool FindNext(FindFileInfoW& info) = 0;
  virtual bool FindNext(FindFileInfo& info) = 0;
};

// The file-system object. Each call sets its last error (one value for all threads): 0 on
// success, else the errno of the failed call. Wide paths are converted to UTF-8.
class IFS {
 public:
  virtual ~IFS() = default;
  // Deletes a file or an empty folder.
  virtual bool DelFile(const wchar_t* path) = 0;
  virtual bool DelFile(const char* path) = 0;
  virtual bool CpyFile(const wchar_t* from, const wchar_t* to, bool failIfExists) = 0;
  // On failure appends the paths, the code and whether each path exists to `report` (if any).
  virtual bool CpyFileWithLog(const wchar_t* from, const wchar_t* to, bool failIfExists, std::wostream* report) = 0;
  // The flags are ignored.
  virtual bool MovFile(const wchar_t* from, const wchar_t* to, std::uint32_t flags = 0) = 0;
  virtual bool MovFile(const char* from, const char* to, std::uint32_t flags = 0) = 0;
  // One folder, mode 0775 before the creation mask; the parent must exist.
  virtual bool CreateDir(const wchar_t* path) = 0;
  virtual bool CreateDir(const char* path) = 0;
  virtual bool RemoveDir(const wchar_t* path) = 0;
  virtual bool RemoveDir(const char* path) = 0;
  // A raw POSIX mode.
  virtual bool SetFileAttribs(const wchar_t* path, std::uint32_t mode) = 0;
  virtual bool SetFileAttribs(const char* path, std::uint32_t mode) = 0;
  // Permission bits & 0775 (links followed), or InvalidAttribs; code 22 for something that is
  // neither a file nor a folder.
  virtual std::uint32_t GetFileAttribs(const wchar_t* path) = 0;
  virtual std::uint32_t GetFileAttribs(const char* path) = 0;
  virtual std::int64_t GetLastError() const = 0;
  // Null on failure (and for open flags without access, leaving the last error as it was).
  // Share paths are rewritten through the mount table. The caller owns the result.
  virtual IFile* OpenFile(const wchar_t* path, std::uint32_t openFlags, std::uint32_t createAttribs = 0) = 0;
  virtual IFile* OpenFile(const char* path, std::uint32_t openFlags, std::uint32_t createAttribs = 0) = 0;
  // Starts a search and fills `first` with the first entry; null on failure. The caller owns it.
  virtual IFileFinder* OpenFileFinder(const wchar_t* folder, FindFileInfoW& first) = 0;
  virtual IFileFinder* OpenFileFinder(const char* folder, FindFileInfo& first) = 0;
};

// Closes and deletes a handed-out object and nulls the caller's pointer.
template <class T>
void Destroy(T*& object) {
  if (object != nullptr) {
    object->Close();
    delete object;
    object = nullptr;
  }
}

// Owns a handed-out object (an open file, a search) and destroys it on every path.
struct Destroyer {
  template <class T>
  void operator()(T* object) const {
    Destroy(object);
  }
};
template <class T>
using Owned = std::unique_ptr<T, Destroyer>;

// Process-wide object: made by the first use of any FsPointer. The first reference adds one
// that only Finalize gives back, so the object lives until the process ends.
extern constinit std::atomic<IFS*> fs_ptr;
extern constinit SingletonMutexAllocator fs_mutex;

// A handle on the file-system object; only the count of handles matters.
class FsPointer {
 public:
  FsPointer();
  FsPointer(const FsPointer&);
  FsPointer& operator=(const FsPointer&) { return *this; }
  ~FsPointer();

  // Gives back one reference, as the destructor does.
  void Finalize();
  // Never null.
  IFS* operator->() const;
};

// Every translation unit that includes this header holds one handle from start-up to exit.
static FsPointer fsys;

}  // namespace fs
