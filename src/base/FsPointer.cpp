/*
 * Gives access to one shared implFS through FsPointer objects: the first use of the arrow creates
 * it, and Finalize, which the destructor also calls, releases it under the same mutex.
 */
#include "base/SingletonPtr.h"
#include "base/fsapi.h"
#include "base/implFS.h"

namespace fs {

// Constant initialisation makes both globals usable from other files' static constructors.
constinit std::atomic<IFS*> fs_ptr{nullptr};
constinit SingletonMutexAllocator fs_mutex;

FileDescription::FileDescription(const FindFileInfo& info) { CopyDescription(info, *this); }
FileDescription::FileDescription(const FindFileInfoW& info) { CopyDescription(info, *this); }

FsPointer::FsPointer() { fs_mutex.EnsureAllocatedMutex(true); }

FsPointer::FsPointer(const FsPointer&) { fs_mutex.EnsureAllocatedMutex(true); }

FsPointer::~FsPointer() { Finalize(); }

void FsPointer::Finalize() { cmn::SingletonRelease(fs_ptr, fs_mutex); }

IFS* FsPointer::operator->() const {
  return cmn::SingletonGetOrCreate(fs_ptr, fs_mutex, [] { return static_cast<IFS*>(new implFS()); });
}

}  // namespace fs
