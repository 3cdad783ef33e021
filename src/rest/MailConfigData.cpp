/*
 * Writes and reads the mail configuration, keeping an unset member apart from an empty one.
 */
#include "rest/MailConfigData.h"

#include "rest/RecordRules.h"

namespace RestApi {

void MailConfigData::ToJson(JSON::Value& out) const {
  // With both members unset no key is written, and this call alone makes the result an object.
  out.SetTypeObject();
  if (MailServers) Rules::WriteList(out, L"MailServers", *MailServers);
  if (DefaultSrvId) out[L"DefaultSrvId"] = *DefaultSrvId;
}

bool MailConfigData::FromJson(const JSON::Value& in) {
  MailServers.reset();
  if (in.Type() != JSON::Type_Object) return false;
  Rules::ReadOptList(in, L"MailServers", MailServers);
  DefaultSrvId = in.TryGetOpt<std::wstring>(L"DefaultSrvId");
  return true;
}

std::wstring MailConfigData::ToLogText() const { return Rules::RecordLogText(*this); }

}  // namespace RestApi
