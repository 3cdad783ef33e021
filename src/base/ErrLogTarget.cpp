// The process-wide error log target.
#include "base/ErrLogTarget.h"

#include <mutex>
#include <utility>

namespace cmn {

namespace {

struct TargetSlot {
  std::mutex mutex;
  std::shared_ptr<IErrLogTarget> target;
};

// Never destroyed: error infos held by other statics may still log during process exit.
TargetSlot& Slot() {
  static auto* slot = new TargetSlot;
  return *slot;
}

}  // namespace

void SetErrLogTarget(std::shared_ptr<IErrLogTarget> target) {
  TargetSlot& slot = Slot();
  std::shared_ptr<IErrLogTarget> previous;
  {
    std::lock_guard lock(slot.mutex);
    previous = std::exchange(slot.target, std::move(target));
  }
  // `previous` is released outside the lock, in case its destructor logs.
}

std::shared_ptr<IErrLogTarget> GetErrLogTarget() {
  TargetSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  return slot.target;
}

}  // namespace cmn
