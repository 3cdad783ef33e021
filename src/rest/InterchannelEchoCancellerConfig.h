// The pairs of abonent signals between which the server cancels echo: the useful signal of one
// abonent and the reference signal of another, with a delay. The answer and body of
// "/api/echo_canceller_config" and the payload of its change notification.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"

namespace RestApi {

class InterchannelEchoCancellerConfig {
 public:
  class EchoCancellerItem {
   public:
    void ToJson(JSON::Value& out) const;  // every member, always
    // An absent or unfit member takes its default below, except "EchoDelayMs", which keeps its
    // value. Always true.
    bool FromJson(const JSON::Value& in);

    std::wstring AbonentId;     // whose signal is cleaned
    bool AbonentIn = true;      // the useful signal is the abonent's input (else its output)
    std::wstring RefAbonentId;  // whose signal is the echo reference
    bool RefAbonentIn = false;  // the reference is that abonent's input (else its output)
    std::int32_t EchoDelayMs = 0;
    bool Enabled = true;
  };

  void ToJson(JSON::Value& out) const;  // the list always, "[]" when empty
  // Each element of "EchoCancellerItems" into a new item; a member that is no array gives an
  // empty list. Always true.
  bool FromJson(const JSON::Value& in);

  std::vector<EchoCancellerItem> EchoCancellerItems;
};

}  // namespace RestApi
