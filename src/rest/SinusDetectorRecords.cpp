/*
 * Converts the sine-detector settings, states and notifications between JSON and memory. The two
 * settings classes are symmetric: reading replaces each member and writing skips the unset ones,
 * so an absent key stays absent over a round trip. The state record instead reads over what it
 * already holds. The notifications let their base class handle its part first and then add the
 * state record or a bare id.
 */
#include "rest/SinusDetectorRecords.h"

#include "rest/RecordRules.h"

namespace RestApi {

using Rules::Get;
using Rules::PutOpt;

void SinusDetectorCommonConfig::GetToJson(JSON::Value& out) const {
  PutOpt(out, L"SinusDetectorGenFreq", SinusDetectorGenFreq);
  PutOpt(out, L"SinusDetectorThreshold", SinusDetectorThreshold);
  PutOpt(out, L"SinusGendBFS", SinusGendBFS);
}

bool SinusDetectorCommonConfig::SetFromJson(const JSON::Value& in) {
  SinusDetectorGenFreq = Get<std::uint32_t>(in, L"SinusDetectorGenFreq");
  SinusDetectorThreshold = Get<double>(in, L"SinusDetectorThreshold");
  SinusGendBFS = Get<float>(in, L"SinusGendBFS");
  return true;
}

void SinusDetectorConfig::GetToJson(JSON::Value& out) const {
  PutOpt(out, L"Active", Active);
  PutOpt(out, L"ActiveTextLog", ActiveTextLog);
  Rules::PutOptText(out, L"GeneratorMode", GeneratorMode, Tolvane::Core::TestModeToStr);
  PutOpt(out, L"DeleteDetector", DeleteDetector);
}

bool SinusDetectorConfig::SetFromJson(const JSON::Value& in) {
  Active = Get<bool>(in, L"Active");
  ActiveTextLog = Get<bool>(in, L"ActiveTextLog");
  // A missing text reaches the converter as an unset optional, so an earlier mode does not survive
  // the read.
  GeneratorMode = Tolvane::Core::StrOptToTestModeOpt(Get<std::wstring>(in, L"GeneratorMode"));
  DeleteDetector = Get<bool>(in, L"DeleteDetector");
  return true;
}

void SinusDetectorAbonentState::GetToJson(JSON::Value& out) const {
  out[L"AbonentId"] = AbonentId;
  Rules::PutRecord(out, L"State", State, Rules::GetTo<media::SinusListenerState>);
}

bool SinusDetectorAbonentState::SetFromJson(const JSON::Value& in) {
  if (auto id = Get<std::wstring>(in, L"AbonentId")) AbonentId = std::move(*id);
  if (const JSON::Value* state = Rules::FindDirect(in, L"State")) State.SetFromJson(*state);
  return true;
}

void SinusDetectorAbonentStateNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  Rules::PutRecord(out, L"Info", Info);
}

bool SinusDetectorAbonentStateNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  if (const JSON::Value* info = in.FindEx(L"Info").second) {
    Info.FromJson(*info);
  } else {
    // The empty object sends a missing part through the same reader, which finds neither key and
    // so leaves the id and state held in Info as they were.
    Info.FromJson(JSON::Object());
  }
  return true;
}

void SinusDetectorAbonentStateDeletedNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  out[L"AbonentId"] = AbonentId;
}

bool SinusDetectorAbonentStateDeletedNotify::FromJson(const JSON::Value& in) {
  Notify::FromJson(in);
  // Unlike in the state record, an absent id overwrites the old one with an empty text.
  AbonentId = Get<std::wstring>(in, L"AbonentId", {});
  return true;
}

}  // namespace RestApi
