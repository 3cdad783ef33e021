/*
 * Looks up notification payloads and makes masked log texts.
 */
#include "rest/NotifyPayload.h"

namespace RestApi {

namespace NotifyPayload {

const JSON::Value& Find(const JSON::Value& in, std::wstring_view key) {
  // Static because a reference to it is returned and must outlive the call.
  static const JSON::Object empty;
  const JSON::Value* value = in.FindEx(key).second;
  return value != nullptr ? *value : empty;
}

}  // namespace NotifyPayload

std::wstring NotifyLogText(const Notify& notify) {
  JSON::Value value;
  notify.ToJson(value);
  return Rules::MaskedLogText(std::move(value));
}

}  // namespace RestApi
