// Hides secrets in message texts meant for the log: the values of password and session-id
// members, at any depth, read "***".
#pragma once

#include <string_view>

#include "base/json/JsonValue.h"

namespace Network {

// A member name that holds a secret: any name containing "password", ending in "sessionid", or
// naming "streamid" or "mobiledevicetoken", compared without case and without '-' and '_'
// ("Password", "new-password", "session_id", "StreamId"); and any name starting "sip-pwd-".
bool IsSecretMemberName(std::wstring_view name);

// Replaces the value of every secret member of `value` and of its nested objects and arrays.
void MaskSecretMembers(JSON::Value& value);

}  // namespace Network
