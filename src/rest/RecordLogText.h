// The text of a record for log lines: its JSON form with every password and session-id member
// shown as "***".
#pragma once

#include <string>

#include "base/json/JsonValue.h"

namespace RestApi {

// Masks `json` in place and returns its compact text.
std::wstring MaskedLogText(JSON::Value json);

// Any record with a const ToJson.
template <class Record>
std::wstring RecordLogText(const Record& record) {
  JSON::Value json;
  record.ToJson(json);
  return MaskedLogText(std::move(json));
}

}  // namespace RestApi
