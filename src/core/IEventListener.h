// The receiver of events: queues, brains and anything else that takes posted events.
#pragma once

#include <memory>

#include "core/Event.h"

namespace Sync {

class IEventListener {
 public:
  virtual void OnEvent(const std::shared_ptr<Event>& ev) = 0;
  virtual ~IEventListener() = default;
};

}  // namespace Sync
