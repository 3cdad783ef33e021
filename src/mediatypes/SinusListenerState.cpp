#include "mediatypes/SinusListenerState.h"

#include "base/json/JsonValue.h"

namespace media {

using State = SinusListenerState::EState;

const cmn::EnumConvert<State> SINUS_LISTENER_STATE_CONV({
    {State::Inactive, L"Inactive"},
    {State::Starting, L"Starting"},
    {State::Terminating, L"Terminating"},
    {State::Dirty, L"Dirty"},
    {State::Pure, L"Pure"},
    {State::NotConnected, L"NotConnected"},
});

const std::wstring& SinusListenerState2Str(State state) {
  return SINUS_LISTENER_STATE_CONV.ToStr(state);
}

State Str2SinusListenerState(std::wstring_view text) {
  return SINUS_LISTENER_STATE_CONV.ToType(text, State::Inactive);
}

void SinusListenerState::GetToJson(JSON::Value& out) const {
  out[L"StartTimeTotalMs"] = static_cast<unsigned long>(StartTimeTotalMs);
  out[L"StateChangedTimeTotalMs"] = static_cast<unsigned long>(StateChangedTimeTotalMs);
  out[L"State"] = SinusListenerState2Str(State);
  out[L"DirtySinusCounter"] = DirtySinusCounter;
  out[L"LastProblemSamples"] = static_cast<unsigned long>(LastProblemSamples);
}

bool SinusListenerState::SetFromJson(const JSON::Value& in) {
  StartTimeTotalMs = in.TryGet<unsigned long>(L"StartTimeTotalMs", 0ul);
  StateChangedTimeTotalMs = in.TryGet<unsigned long>(L"StateChangedTimeTotalMs", 0ul);
  State = Str2SinusListenerState(in.TryGet<std::wstring>(L"State", L"Inactive"));
  DirtySinusCounter = in.TryGet<std::uint32_t>(L"DirtySinusCounter", 0u);
  LastProblemSamples = in.TryGet<unsigned long>(L"LastProblemSamples", 0ul);
  return true;
}

}  // namespace media
