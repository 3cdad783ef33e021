// The pre-fade listening choice: which abonent is listened to. The answer and body of "/api/pfl".
#pragma once

#include <string>

#include "base/json/JsonValue.h"

namespace RestApi {

class PflParams {
 public:
  // Empties `out` first.
  void ToJson(JSON::Value& out) const;
  // An absent member reads as its default. Always true.
  bool FromJson(const JSON::Value& in);

  bool operator==(const PflParams&) const = default;

  std::wstring AbonentId;
};

}  // namespace RestApi
