// Events: objects with a numeric id, made once and handed on as shared pointers. A receiver
// casts an event to the class its id stands for.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Sync {

class Event {
 public:
  explicit Event(std::uint32_t id) : m_id(id) {}
  virtual ~Event() = default;

  std::uint32_t GetId() const { return m_id; }

 private:
  std::uint32_t m_id;
};

// An event whose id is fixed by its class.
template <std::uint32_t ID>
class EventBase : public Event {
 public:
  static constexpr std::uint32_t kId = ID;
  EventBase() : Event(ID) {}
};

// An event with a fixed id and one payload value.
template <std::uint32_t ID, class T>
class EventData : public EventBase<ID> {
 public:
  explicit EventData(T value) : data(std::move(value)) {}

  T data;
};

// One shared allocation for the event and its control block.
template <class E, class... Args>
std::shared_ptr<Event> MakeEvent(Args&&... args) {
  return std::make_shared<E>(std::forward<Args>(args)...);
}

}  // namespace Sync
