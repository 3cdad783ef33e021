/*
 * Converts a tone listener's report to JSON and back, one key per field. The state passes through
 * a name table shared by both directions, while times and counters go as plain numbers. Reading
 * overwrites all the fields, so nothing of an earlier report stays behind.
 */
#include "rest/media/SinusListenerState.h"

#include "rest/RecordRules.h"

namespace media {

using State = SinusListenerState::EState;

// A new state needs an entry here: without one it is written as the empty text and reads back as
// Inactive.
const cmn::EnumConvert<State> SINUS_LISTENER_STATE_CONV({
    {State::Inactive, L"Inactive"},
    {State::Starting, L"Starting"},
    {State::Terminating, L"Terminating"},
    {State::Dirty, L"Dirty"},
    {State::Pure, L"Pure"},
    {State::NotConnected, L"NotConnected"},
});

const std::wstring& SinusListenerState2Str(State state) { return SINUS_LISTENER_STATE_CONV.ToStr(state); }

State Str2SinusListenerState(std::wstring_view text) { return SINUS_LISTENER_STATE_CONV.ToType(text, State::Inactive); }

void SinusListenerState::GetToJson(JSON::Value& out) const {
  out[L"StartTimeTotalMs"] = StartTimeTotalMs;
  out[L"StateChangedTimeTotalMs"] = StateChangedTimeTotalMs;
  out[L"State"] = SinusListenerState2Str(State);
  out[L"DirtySinusCounter"] = DirtySinusCounter;
  out[L"LastProblemSamples"] = LastProblemSamples;
}

bool SinusListenerState::SetFromJson(const JSON::Value& in) {
  using RestApi::Rules::Get;
  StartTimeTotalMs = Get<std::uint64_t>(in, L"StartTimeTotalMs", 0);
  StateChangedTimeTotalMs = Get<std::uint64_t>(in, L"StateChangedTimeTotalMs", 0);
  State = Str2SinusListenerState(Get<std::wstring>(in, L"State", L"Inactive"));
  DirtySinusCounter = Get<std::uint32_t>(in, L"DirtySinusCounter", 0);
  LastProblemSamples = Get<std::uint64_t>(in, L"LastProblemSamples", 0);
  return true;
}

}  // namespace media
