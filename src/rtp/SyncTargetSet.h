// The sync targets of a source, ordered by pointer value. Calls go to a snapshot, so a target
// may be added or removed on another thread (or from inside a call) while the source clocks.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "net/ISyncManager.h"

namespace Network {

class SyncTargetSet {
 public:
  // A target already there is kept once.
  void Add(ISyncTarget* target);
  // False when the target was not there.
  bool Remove(ISyncTarget* target);
  void Clear();
  void Call(ISyncSource* source, long position, int unitsPerSecond) const;

 private:
  using List = std::vector<ISyncTarget*>;
  std::shared_ptr<const List> Snapshot() const;

  mutable std::mutex m_lock;
  std::shared_ptr<const List> m_targets = std::make_shared<const List>();
};

}  // namespace Network
