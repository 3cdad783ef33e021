// The request to copy connections of one abonent to other abonents.
#pragma once

#include <string>
#include <vector>

#include "base/json/JsonValue.h"

namespace RestApi {

class CopyTolIntercomConnectionRequest {
 public:
  void ToJson(JSON::Value& out) const;  // every member, always
  // Each list holds the texts up to the first element that is none. Always true.
  bool FromJson(const JSON::Value& in);

  std::wstring SourceAbonentId;
  std::vector<std::wstring> ConnectionIds;
  std::vector<std::wstring> TargetAbonentIds;
};

}  // namespace RestApi
