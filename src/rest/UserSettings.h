// One per-user setting: whether the ringtone sounds.
#pragma once

#include "base/json/JsonValue.h"

namespace RestApi {

// The console sends and receives it nowhere.
class UserSettings {
 public:
  void ToJson(JSON::Value& out) const;
  bool FromJson(const JSON::Value& in);  // an absent or unfit member keeps its value; always true

  bool RingtoneEnabled = false;
};

}  // namespace RestApi
