/*
 * Copies the ringtone switch to and from JSON, keeping its value when the key is absent.
 */
#include "rest/UserSettings.h"

namespace RestApi {

void UserSettings::ToJson(JSON::Value& out) const { out[L"RingtoneEnabled"] = RingtoneEnabled; }

bool UserSettings::FromJson(const JSON::Value& in) {
  RingtoneEnabled = in.TryGet<bool>(L"RingtoneEnabled", RingtoneEnabled);
  return true;
}

}  // namespace RestApi
