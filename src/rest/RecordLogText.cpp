/*
 * Turns a JSON value into log text, masked first.
 */
#include "rest/RecordLogText.h"

#include "jsonmsg/JsonSecretMask.h"

namespace RestApi {

std::wstring MaskedLogText(JSON::Value json) {
  Network::MaskSecretMembers(json);
  if (json.Type() == JSON::Type_Undefined) return L"{}";
  try {
    return json.GetString();
  } catch (const JSON::Exception&) {
    // A fixed text, so that logging such a record does not raise.
    return L"(record with an undefined member)";
  }
}

}  // namespace RestApi
