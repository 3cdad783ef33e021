/*
 * Turns a listener report into JSON and back, with one table translating the state in both
 * directions. GetToJson writes every field, and SetFromJson assigns every field as well, falling
 * back to defaults, so an empty object resets a report instead of leaving its old values.
 */
#include "mediatypes/SinusListenerState.h"

#include "base/json/JsonValue.h"

namespace media {

namespace {

// An unsigned 64-bit member; a negative number is no such value and reads as 0, like a missing
// one (the JSON library would otherwise hand back its bits).
std::uint64_t ReadUnsigned64(const JSON::Value& in, std::wstring_view name) {
  const long value = in.TryGet<long>(name, 0L);
  return value < 0 ? 0u : static_cast<std::uint64_t>(value);
}

}  // namespace

using State = SinusListenerState::EState;

// Each state needs its row here: one without a row would be written as empty text and read back as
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
  out[L"StartTimeTotalMs"] = static_cast<unsigned long>(StartTimeTotalMs);
  out[L"StateChangedTimeTotalMs"] = static_cast<unsigned long>(StateChangedTimeTotalMs);
  out[L"State"] = SinusListenerState2Str(State);
  out[L"DirtySinusCounter"] = DirtySinusCounter;
  out[L"LastProblemSamples"] = static_cast<unsigned long>(LastProblemSamples);
}

bool SinusListenerState::SetFromJson(const JSON::Value& in) {
  StartTimeTotalMs = ReadUnsigned64(in, L"StartTimeTotalMs");
  StateChangedTimeTotalMs = ReadUnsigned64(in, L"StateChangedTimeTotalMs");
  // A missing key supplies the text Inactive, and unknown text falls back inside
  // Str2SinusListenerState, so both end in the same state.
  State = Str2SinusListenerState(in.TryGet<std::wstring>(L"State", L"Inactive"));
  DirtySinusCounter = in.TryGet<std::uint32_t>(L"DirtySinusCounter", 0u);
  LastProblemSamples = ReadUnsigned64(in, L"LastProblemSamples");
  return true;
}

}  // namespace media
