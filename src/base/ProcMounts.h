// The mount table: where each network share (\\server\share, normalised //server/share) of the
// system's mount list is mounted, so that share paths can be rewritten to local paths.
#pragma once

#include "base/SyncPrimitives.h"

#include <atomic>
#include <istream>
#include <map>
#include <string>

namespace fs {

class IProcMounts {
 public:
  virtual ~IProcMounts() = default;
  // Normalises the UTF-8 path in place and, when it lies below a known share, puts the share's
  // mount point in place of the share name. Returns `path`.
  virtual std::string& GetLocalPath(std::string& path) const = 0;
  // At least one share is known.
  virtual bool MountsExists() const = 0;
};

class ProcMounts : public IProcMounts {
 public:
  static constexpr const char* kSystemMountList = "/proc/mounts";

  // Reads the mount list once; a missing or unreadable list leaves the table empty.
  explicit ProcMounts(const std::string& mountList = kSystemMountList);
  explicit ProcMounts(std::istream& mountList);

  std::string& GetLocalPath(std::string& path) const override;
  bool MountsExists() const override { return !m_shares.empty(); }

 private:
  void Read(std::istream& in);

  // Normalised, lower-cased share name -> mount point.
  std::map<std::string, std::string> m_shares;
};

// Process-wide table: created on first use, never re-read; each accessor holds a reference.
extern constinit std::atomic<IProcMounts*> obj_ptr;
extern constinit SingletonMutexAllocator obj_mutex;

// The accessor of the process-wide table.
template <class I>
class IProcMountsPtrBase {
 public:
  IProcMountsPtrBase();
  IProcMountsPtrBase(const IProcMountsPtrBase&);
  IProcMountsPtrBase& operator=(const IProcMountsPtrBase&) { return *this; }
  ~IProcMountsPtrBase();

  // Never null.
  I* operator->() const;
};

extern template class IProcMountsPtrBase<IProcMounts>;
using ProcMountsPtr = IProcMountsPtrBase<IProcMounts>;

}  // namespace fs
