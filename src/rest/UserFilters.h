// A user's interface filters: the answer and body of "/api/ui_filters" and the payload of the
// filter-change notification.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"

namespace RestApi {

class UserFilters {
 public:
  // Always an object; the list only when set.
  void GetToJson(JSON::Value& out) const;
  // Present: set, then the texts up to the first element that is no text (none for a value that
  // is no array); absent: unset. Always true.
  bool SetFromJson(const JSON::Value& in);

  std::optional<std::vector<std::wstring>> AutomationDevicesFilter;  // device ids
};

}  // namespace RestApi
