/*
 * Holds one process-wide creator for RTP audio managers, which can be replaced at run time;
 * creating a manager answers null while none is set.
 */
#include <mutex>

#include "media/devicelink/IRtpAudioManager.h"

namespace Network {

namespace {

std::mutex g_lock;
RtpAudioManagerCreator& Creator() {
  static RtpAudioManagerCreator creator;
  return creator;
}

}  // namespace

void SetRtpAudioManagerCreator(RtpAudioManagerCreator creator) {
  std::lock_guard lock(g_lock);
  Creator() = std::move(creator);
}

std::unique_ptr<IRtpAudioManager> CreateRegisteredRtpAudioManager(const ComponentInfo& info, INetManager& reactor) {
  RtpAudioManagerCreator creator;
  {
    std::lock_guard lock(g_lock);
    creator = Creator();
  }
  // Runs outside the lock, so a creator may itself register another.
  return creator ? creator(info, reactor) : nullptr;
}

}  // namespace Network
