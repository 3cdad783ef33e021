/*
 * Adds the run-time link states to a trunk's configuration and converts both to and from JSON.
 * Control goes down from the trunk to its status, then to the two sides and their single links,
 * and the results are joined on the way back. A missing nested object leaves its part untouched,
 * while a missing link state inside a side that is present is reset.
 */
#include "rest/TrunkState.h"

#include <string>

#include "rest/RecordRules.h"

namespace RestApi {

namespace {

using Tolvane::Core::ClientConnectionState;

// A missing key and an unknown text both end as an empty optional, so one fallback covers them. A
// side sent with only "LinkStateA1" therefore loses an earlier Connected of its other links.
ClientConnectionState ReadLinkState(const JSON::Value& in, std::wstring_view key) {
  return Tolvane::Core::StrOptToClientConnectionStateOpt(in.TryGetOpt<std::wstring>(key))
      .value_or(ClientConnectionState::Disconnected);
}

}  // namespace

void TrunkSideStatus::ToJson(JSON::Value& out) const {
  out[L"OverallLinkState"] = Tolvane::Core::ClientConnectionStateToStr(OverallLinkState);
  const std::pair<const wchar_t*, ClientConnectionState> links[] = {
      {L"LinkStateA1", LinkStateA1},
      {L"LinkStateA2", LinkStateA2},
      {L"LinkStateB1", LinkStateB1},
      {L"LinkStateB2", LinkStateB2},
  };
  for (const auto& [key, state] : links) out[key] = Tolvane::Core::ClientConnectionStateToStr(state);
}

bool TrunkSideStatus::FromJson(const JSON::Value& in) {
  OverallLinkState = ReadLinkState(in, L"OverallLinkState");
  LinkStateA1 = ReadLinkState(in, L"LinkStateA1");
  LinkStateA2 = ReadLinkState(in, L"LinkStateA2");
  LinkStateB1 = ReadLinkState(in, L"LinkStateB1");
  LinkStateB2 = ReadLinkState(in, L"LinkStateB2");
  return true;
}

void TrunkStatus::ToJson(JSON::Value& out) const {
  X.ToJson(out[L"X"]);
  Y.ToJson(out[L"Y"]);
}

bool TrunkStatus::FromJson(const JSON::Value& in) {
  bool whole = true;
  if (const JSON::Value* x = Rules::FindDirect(in, L"X")) whole = X.FromJson(*x) && whole;
  if (const JSON::Value* y = Rules::FindDirect(in, L"Y")) whole = Y.FromJson(*y) && whole;
  return whole;
}

void TrunkState::ToJson(JSON::Value& out) const {
  // The qualified name is needed: this class hides the base writer, and a plain ToJson would call
  // itself without end. The base empties only the "Config" value, so other keys in `out` stay.
  TrunkData::ToJson(out[L"Config"]);
  Status.ToJson(out[L"Status"]);
}

bool TrunkState::FromJson(const JSON::Value& in) {
  bool whole = true;
  if (const JSON::Value* config = Rules::FindDirect(in, L"Config")) whole = TrunkData::FromJson(*config) && whole;
  if (const JSON::Value* status = Rules::FindDirect(in, L"Status")) whole = Status.FromJson(*status) && whole;
  return whole;
}

}  // namespace RestApi
