// How notifications carry their payloads: a record under its key, read in place from the value
// found there (an empty object when the key is absent) and written as an object, {} when the
// record has nothing to write; an id text; a notification's log text with secrets masked.
#pragma once

#include <string>
#include <string_view>

#include "base/json/JsonValue.h"
#include "rest/Notify.h"
#include "rest/RecordRules.h"

namespace RestApi::NotifyPayload {

// The value under `key` whatever its kind; an empty object when it is absent or `in` is no
// object.
const JSON::Value& Find(const JSON::Value& in, std::wstring_view key);

// The record is not reset first: what its reader leaves unread keeps its value.
template <class R>
void Read(const JSON::Value& in, std::wstring_view key, R& record) {
  record.FromJson(Find(in, key));
}

template <class R>
void Write(JSON::Value& out, std::wstring_view key, const R& record) {
  Rules::PutRecord(out, key, record);
}

// An id text: the key's string, or empty.
inline std::wstring ReadId(const JSON::Value& in, std::wstring_view key) {
  return Rules::Get<std::wstring>(in, key, {});
}

}  // namespace RestApi::NotifyPayload

namespace RestApi {

// The notification's JSON text for a log line: every password and session id reads "***".
std::wstring NotifyLogText(const Notify& notify);

}  // namespace RestApi
