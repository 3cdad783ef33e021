// The pre-fade listening choice: which abonent is listened to, and how. The answer and body of
// "/api/pfl".
#pragma once

#include <string>

#include "base/json/JsonValue.h"
#include "intercom/CallPageEnums.h"

namespace RestApi {

class PflParams {
 public:
  // Empties `out` first.
  void ToJson(JSON::Value& out) const;
  // An absent member reads as its default (an unknown PFL type as Off). Always true.
  bool FromJson(const JSON::Value& in);

  bool operator==(const PflParams&) const = default;

  std::wstring AbonentId;
  TolvaneCommon::PflType PflType = TolvaneCommon::PflType::Off;
};

}  // namespace RestApi
