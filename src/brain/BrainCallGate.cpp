/*
 * Flips the closed flag under the room's lock, so no waiting call misses the wake-up, and passes
 * the room along with each call to RunOnQueueThread.
 */
#include "brain/BrainCallGate.h"

#include "brain/BaseBrain.h"

namespace Core {

BrainCallGate::BrainCallGate(BaseBrain& brain) : m_brain(brain), m_room(std::make_shared<SyncCallWaitRoom>()) {}

void BrainCallGate::Close() {
  std::lock_guard lock(m_room->mutex);
  m_room->closed = true;
  m_room->cond.notify_all();
}

void BrainCallGate::Open() {
  std::lock_guard lock(m_room->mutex);
  m_room->closed = false;
}

bool BrainCallGate::Run(const std::function<void()>& fn) { return m_brain.RunOnQueueThread(fn, m_room); }

}  // namespace Core
