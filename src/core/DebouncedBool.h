// A boolean whose changes take effect only after the new input has persisted for a set time,
// one time for rising and one for falling; a flicker back to the value cancels the change.
#pragma once

#include <chrono>
#include <cstdint>

// The wall clock in whole milliseconds since the Unix epoch.
struct SystemClockMs {
  static std::uint64_t Now() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
  }
};

// Not locked: one thread uses it, or its owner serialises the calls. Clock gives Now() in ms.
template <class Clock>
class BasicDebouncedBool {
 public:
  explicit BasicDebouncedBool(bool initial) : m_value(initial) {}

  // 0 ms: the change takes effect at once.
  void SetTrueTimeoutMs(unsigned int ms) { m_riseMs = ms; }
  void SetFalseTimeoutMs(unsigned int ms) { m_fallMs = ms; }

  // Feeds one input sample; true when the value changed with this call.
  bool SetValue(bool input) {
    if (input == m_value) {
      m_pendingSince = 0;
      return false;
    }
    const unsigned int wait = input ? m_riseMs : m_fallMs;
    if (wait == 0) return Apply(input);
    const std::uint64_t now = Clock::Now();
    if (m_pendingSince == 0) {
      m_pendingSince = now;
      return false;
    }
    if (m_pendingSince + wait > now) return false;
    return Apply(input);
  }

  bool GetValue() {
    CheckTimeout();
    return m_value;
  }

  // Applies a pending change whose time has come; true when it did.
  bool CheckTimeout() {
    if (m_pendingSince == 0) return false;
    const unsigned int wait = m_value ? m_fallMs : m_riseMs;
    if (Clock::Now() < m_pendingSince + wait) return false;
    return Apply(!m_value);
  }

  void Reset(bool value) {
    m_value = value;
    m_pendingSince = 0;
  }

 private:
  bool Apply(bool value) {
    Reset(value);
    return true;
  }

  std::uint64_t m_pendingSince = 0;  // ms; 0 when no change is pending
  unsigned int m_riseMs = 0;
  unsigned int m_fallMs = 0;
  bool m_value;
};

using DebouncedBool = BasicDebouncedBool<SystemClockMs>;
