// Hides secrets in message texts meant for the log: the values of password and session-id
// members, at any depth, read "***".
#pragma once

#include <string_view>

#include "base/json/JsonValue.h"

namespace Network {

// A member name that holds a secret: any name containing "password", or ending in "sessionid",
// compared without case and without '-' and '_' ("Password", "new-password", "session_id").
bool IsSecretMemberName(std::wstring_view name);

// Replaces the value of every secret member of `value` and of its nested objects and arrays.
void MaskSecretMembers(JSON::Value& value);

}  // namespace Network
