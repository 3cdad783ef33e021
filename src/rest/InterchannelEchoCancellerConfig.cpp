#include "rest/InterchannelEchoCancellerConfig.h"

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
  EchoDelayMs = in.TryGet<int>(L"EchoDelayMs", EchoDelayMs);
  Enabled = in.TryGet<bool>(L"Enabled", true);
  return true;
}

void InterchannelEchoCancellerConfig::ToJson(JSON::Value& out) const {
  out.SetArray(L"EchoCancellerItems", EchoCancellerItems,
               [](JSON::Value& v, const EchoCancellerItem& item) { item.ToJson(v); });
}

bool InterchannelEchoCancellerConfig::FromJson(const JSON::Value& in) {
  EchoCancellerItems.clear();
  const JSON::Value* list = in.FindEx(L"EchoCancellerItems").second;
  if (list == nullptr || list->Type() != JSON::Type_Array) return true;
  EchoCancellerItems.resize(list->ArraySize());
  for (std::size_t i = 0; i < EchoCancellerItems.size(); ++i)
    EchoCancellerItems[i].FromJson((*list)[static_cast<unsigned long>(i)]);
  return true;
}

}  // namespace RestApi
