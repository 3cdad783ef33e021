// Typed event handlers: a handler registered for one event id takes the event as the class that
// id stands for. The cast is made once here; an event of another class at that id is logged as
// an error and reaches no handler.
#pragma once

#include <type_traits>
#include <typeinfo>
#include <utility>

#include "brain/CoreEvents.h"

namespace Core {

// Logs, without a level, "Event <id> of type <held> reached a handler of <expected>: ignored".
void ReportWrongEventType(const Sync::Event& ev, const std::type_info& expected);

// The handler to register: `handler(const EventT&)` runs when the event is an EventT.
template <class EventT, class Handler>
Sync::EventHandler On(Handler&& handler) {
  static_assert(std::is_base_of_v<Sync::Event, EventT>, "On<EventT>: EventT is an event class");
  return [handler = std::forward<Handler>(handler)](const Sync::Event& ev) {
    if (const auto* typed = dynamic_cast<const EventT*>(&ev)) {
      handler(*typed);
      return;
    }
    ReportWrongEventType(ev, typeid(EventT));
  };
}

}  // namespace Core
