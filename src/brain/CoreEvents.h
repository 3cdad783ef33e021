// The core events of every brain (ids 110001 to 110024) with their payload classes, and the
// handler interfaces of a brain: subscribing handlers by event id and sending events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "brain/RedundancyTypes.h"
#include "core/Event.h"

namespace Core {

enum CoreEventId : std::uint32_t {
  CoreEventDoVoidFunc = 110001,  // run a function on the queue thread
  CoreEventBrainStarted = 110002,
  CoreEventBrainStopping = 110003,  // fired synchronously after the queue thread ended
  CoreEventErrorDetected = 110004,
  CoreEventErrorFixed = 110005,
  CoreEventErrorNotify = 110006,
  CoreEventNewSecond = 110007,
  CoreEventNewMinute = 110008,
  CoreEventNewHour = 110009,
  CoreEventRedundancyControl = 110011,
  CoreEventStateFlags = 110012,
  CoreEventNetworkMonitorFirst = 110021,  // 110021 to 110024 belong to the network controller
  CoreEventNetworkMonitorLast = 110024,
};

}  // namespace Core

namespace Sync {

class DoVoidFuncEvent : public EventBase<Core::CoreEventDoVoidFunc> {
 public:
  explicit DoVoidFuncEvent(std::function<void()> f) : func(std::move(f)) {}
  std::function<void()> func;
};

class ErrorDetectedEvent : public EventBase<Core::CoreEventErrorDetected> {
 public:
  ErrorDetectedEvent(std::uint32_t c, std::wstring t) : code(c), text(std::move(t)) {}
  std::uint32_t code;
  std::wstring text;
};

class ErrorFixedEvent : public EventBase<Core::CoreEventErrorFixed> {
 public:
  explicit ErrorFixedEvent(std::uint32_t c) : code(c) {}
  std::uint32_t code;
};

class ErrorNotifyEvent : public EventBase<Core::CoreEventErrorNotify> {
 public:
  ErrorNotifyEvent(std::uint32_t c, std::wstring t) : code(c), text(std::move(t)) {}
  std::uint32_t code;
  std::wstring text;
};

class NewSecondEvent : public EventBase<Core::CoreEventNewSecond> {
 public:
  NewSecondEvent(std::uint32_t m, std::uint32_t s) : minute(m), second(s) {}
  std::uint32_t minute;  // of the hour
  std::uint32_t second;  // of the minute
};

class NewMinuteEvent : public EventBase<Core::CoreEventNewMinute> {
 public:
  explicit NewMinuteEvent(std::uint32_t m) : minute(m) {}
  std::uint32_t minute;  // of the hour
};

class NewHourEvent : public EventBase<Core::CoreEventNewHour> {
 public:
  explicit NewHourEvent(std::uint32_t h) : hour(h) {}
  std::uint32_t hour;  // of the day, UTC
};

// Two flags of the core's state; nothing in this program sends it.
class CoreStateFlagsEvent : public EventBase<Core::CoreEventStateFlags> {
 public:
  CoreStateFlagsEvent(bool a, bool b) : flag1(a), flag2(b) {}
  bool flag1;
  bool flag2;
};

using EventHandler = std::function<void(const Event&)>;

// One registered handler: its event id and its number (unique within a brain, from 1 on).
// Id 0 with number 0 stands for no handler.
struct EventHandlerId {
  std::uint32_t eventId = 0;
  std::uint64_t number = 0;
  bool operator==(const EventHandlerId&) const = default;
};

class IEventSubscribe {
 public:
  // Handlers of one id run in the order of registration.
  virtual EventHandlerId AddEventHandler(unsigned id, EventHandler&& handler) = 0;
  virtual bool RemoveEventHandler(const EventHandlerId& handlerId) = 0;

 protected:
  ~IEventSubscribe() = default;
};

class IEventSender {
 public:
  virtual void FireSyncEvent(const std::shared_ptr<Event>& ev) = 0;
  virtual void FireAsyncEvent(const std::shared_ptr<Event>& ev) = 0;

 protected:
  ~IEventSender() = default;
};

}  // namespace Sync

namespace Redundancy {

class ServerControlOperationStateEvent : public Sync::EventBase<Core::CoreEventRedundancyControl> {
 public:
  explicit ServerControlOperationStateEvent(RedundancyControlCmd c) : cmd(c) {}
  RedundancyControlCmd cmd;
};

}  // namespace Redundancy
