// The brain events of the network controller: the first enumeration is complete, and an
// interface appeared, disappeared or changed state afterwards (each with a copy of its record).
#pragma once

#include <cstdint>

#include "brain/NetInterface.h"
#include "core/Event.h"

namespace Network {

enum NetInterfaceEventId : std::uint32_t {
  NetInterfaceEnumerationCompletedId = 110021,
  NetInterfaceAddedId = 110022,
  NetInterfaceRemovedId = 110023,
  NetInterfaceStateChangedId = 110024,
};

class NetInterfaceEnumerationCompletedEvent : public Sync::EventBase<NetInterfaceEnumerationCompletedId> {};

// `data`: the interface as the monitor knew it.
class NetInterfaceAddedEvent : public Sync::EventData<NetInterfaceAddedId, NetInterface> {
 public:
  using EventData::EventData;
};

class NetInterfaceRemovedEvent : public Sync::EventData<NetInterfaceRemovedId, NetInterface> {
 public:
  using EventData::EventData;
};

// `data` already holds the new state.
class NetInterfaceStateChangedEvent : public Sync::EventData<NetInterfaceStateChangedId, NetInterface> {
 public:
  using EventData::EventData;
};

}  // namespace Network
