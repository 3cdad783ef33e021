// A reference to an abonent, group or gateway channel as the REST interface writes it.
#pragma once

#include <string>

#include "base/json/JsonValue.h"
#include "intercom/AbonentRef.h"
#include "intercom/IntercomEnums.h"

namespace RestApi {

class IntercomAbonentRef {
 public:
  IntercomAbonentRef() = default;
  explicit IntercomAbonentRef(const TolvaneCommon::IntercomAbonentRef& ref) : AbonentId(ref.Id), Type(ref.Type) {}

  void ToJson(JSON::Value& out) const;   // both members, always
  bool FromJson(const JSON::Value& in);  // an absent or unknown type is Abonent; always true

  std::wstring AbonentId;
  TolvaneCommon::IntercomAbonentTypes Type = TolvaneCommon::IntercomAbonentTypes::Abonent;
};

}  // namespace RestApi
