// One report of a test-tone listener: when it started, when its state last changed, the state,
// the dirty episodes counted and the length of the last problem. The sine-detector records of the
// REST interface embed it, so it sits with them until the media library takes it over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/EnumConvert.h"
#include "base/json/JsonValue.h"

namespace media {

class SinusListenerState {
 public:
  enum class EState : std::int32_t {
    Inactive = 0,
    Starting = 1,
    Terminating = 2,
    Dirty = 3,
    Pure = 4,
    NotConnected = 5,
  };

  // The five keys; the state as its name.
  void GetToJson(JSON::Value& out) const;
  // Each key on its own: a missing or unfit number reads 0, a missing or non-text state
  // Inactive. Always true.
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const SinusListenerState& other) const = default;

  std::uint64_t StartTimeTotalMs = 0;         // local wall-clock milliseconds
  std::uint64_t StateChangedTimeTotalMs = 0;  // local wall-clock milliseconds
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
