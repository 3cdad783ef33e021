// The controllers of a brain: the numbered base every controller derives from, and the template
// of a controller bound to its brain that keeps the handlers it registered.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "brain/CoreEvents.h"

namespace Core {

class BaseController {
 public:
  explicit BaseController(unsigned id) : m_controllerId(id) {}
  BaseController(const BaseController&) = delete;
  BaseController& operator=(const BaseController&) = delete;
  virtual ~BaseController() = default;

  unsigned GetControllerId() const { return m_controllerId; }

 private:
  std::uint32_t m_controllerId;
};

// Brain: a brain type with AddEventHandler and RemoveEventHandler (Core::BaseBrain or derived).
// Handlers registered through the controller are removed when it is destroyed.
template <class Brain, class Id = unsigned>
class Controller : public BaseController {
 public:
  Controller(Brain& brain, Id id) : BaseController(static_cast<unsigned>(id)), m_brain(brain) {}
  ~Controller() override {
    for (const Sync::EventHandlerId& h : m_handlers) m_brain.RemoveEventHandler(h);
  }

  Brain& GetBrain() const { return m_brain; }

 protected:
  Sync::EventHandlerId AddEventHandler(unsigned eventId, Sync::EventHandler&& handler) {
    const Sync::EventHandlerId h = m_brain.AddEventHandler(eventId, std::move(handler));
    if (h.number != 0) m_handlers.push_back(h);
    return h;
  }

 private:
  Brain& m_brain;
  std::vector<Sync::EventHandlerId> m_handlers;
};

}  // namespace Core
