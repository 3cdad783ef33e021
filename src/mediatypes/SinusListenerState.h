// One report of a test-tone listener: when it started, when its state last changed, the state,
// the dirty episodes counted and the length of the last problem. The sine-detector records of
// the REST interface and their notifications embed it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/EnumConvert.h"

namespace JSON {
class Value;
}

namespace media {

class SinusListenerState {
 public:
  enum class EState : std::int32_t {
    Inactive = 0,      // not listening
    Starting = 1,      // started, the tone not found yet
    Terminating = 2,   // never entered by a listener; treated as Inactive
    Dirty = 3,         // the tone failed the detector's test
    Pure = 4,          // the tone passes the test
    NotConnected = 5,  // never entered by a listener
  };

  // The five keys: the times and LastProblemSamples as unsigned 64-bit numbers, the counter as
  // an unsigned 32-bit number, the state as its name; other members stay.
  void GetToJson(JSON::Value& out) const;
  // Each key on its own: a missing or unfit number (a negative one too) reads 0, a missing or
  // unknown state Inactive. Always true.
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const SinusListenerState& other) const = default;

  std::uint64_t StartTimeTotalMs = 0;         // local wall-clock milliseconds since 1970
  std::uint64_t StateChangedTimeTotalMs = 0;  // local wall-clock milliseconds since 1970
  EState State = EState::Inactive;
  std::uint32_t DirtySinusCounter = 0;
  std::uint64_t LastProblemSamples = 0;
};

extern const cmn::EnumConvert<SinusListenerState::EState> SINUS_LISTENER_STATE_CONV;

// The name; the empty text for a value outside the table.
const std::wstring& SinusListenerState2Str(SinusListenerState::EState state);
// Exact names; Inactive for any other text.
SinusListenerState::EState Str2SinusListenerState(std::wstring_view text);

}  // namespace media
