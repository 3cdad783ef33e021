// The key cycles of connection ends under cycle control: the panel cycle answers listen and
// speak presses per operation mode, the beltpack cycle moves one step along a fixed ring per
// press. Each is made over a state for one press and returns the next state as a new value.
#pragma once

#include "intercom/IntercomState.h"

namespace TolvaneCommon {

class CycleControlMode {
 public:
  explicit CycleControlMode(const IntercomState& state) : m_state(state) {}
  IntercomState On(IntercomStatePrimitiveEvent event) const;

 private:
  const IntercomState& m_state;
};

class BeltpackCycleControlMode {
 public:
  explicit BeltpackCycleControlMode(const IntercomState& state) : m_state(state) {}
  // The event is not read: every press advances the ring.
  IntercomState On(IntercomStatePrimitiveEvent event) const;

 private:
  const IntercomState& m_state;
};

}  // namespace TolvaneCommon
