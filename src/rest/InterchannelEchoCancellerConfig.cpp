/*
 * Converts the echo canceller settings to JSON and back. The outer record passes its list to the
 * shared list helpers, and each item reads and writes its own members. Both directions spell out
 * the same keys, so a key must change in both.
 */
#include "rest/InterchannelEchoCancellerConfig.h"

#include "rest/RecordRules.h"

namespace RestApi {

void InterchannelEchoCancellerConfig::EchoCancellerItem::ToJson(JSON::Value& out) const {
  out[L"AbonentId"] = AbonentId;
  out[L"AbonentIn"] = AbonentIn;
  out[L"RefAbonentId"] = RefAbonentId;
  out[L"RefAbonentIn"] = RefAbonentIn;
  out[L"EchoDelayMs"] = EchoDelayMs;
  out[L"Enabled"] = Enabled;
}

bool InterchannelEchoCancellerConfig::EchoCancellerItem::FromJson(const JSON::Value& in) {
  AbonentId = in.TryGet<std::wstring>(L"AbonentId", L"");
  AbonentIn = in.TryGet<bool>(L"AbonentIn", true);
  RefAbonentId = in.TryGet<std::wstring>(L"RefAbonentId", L"");
  RefAbonentIn = in.TryGet<bool>(L"RefAbonentIn", false);
  // The fallback is the current value: an item holding 40 stays at 40 when the member is absent,
  // while a new item gives 0.
  EchoDelayMs = in.TryGet<int>(L"EchoDelayMs", EchoDelayMs);
  Enabled = in.TryGet<bool>(L"Enabled", true);
  return true;
}

void InterchannelEchoCancellerConfig::ToJson(JSON::Value& out) const {
  Rules::WriteList(out, L"EchoCancellerItems", EchoCancellerItems);
}

bool InterchannelEchoCancellerConfig::FromJson(const JSON::Value& in) {
  Rules::ReadList(in, L"EchoCancellerItems", EchoCancellerItems);
  return true;
}

}  // namespace RestApi
