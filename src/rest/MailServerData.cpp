/*
 * Writes and reads one mail server, where an optional member that is unset has no key at all. A
 * record read from an object with only "Id" is therefore written back with only "Id", without port
 * 25 or TLS.
 */
#include "rest/MailServerData.h"

#include "rest/RecordRules.h"

namespace RestApi {

void MailServerData::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  if (UserAssignedName) out[L"UserAssignedName"] = *UserAssignedName;
  if (MailServerAddress) out[L"MailServerAddress"] = *MailServerAddress;
  if (Port) out[L"Port"] = *Port;
  if (Username) out[L"Username"] = *Username;
  // Goes out exactly as held, so text meant for a log has to come from ToLogText.
  if (Password) out[L"Password"] = *Password;
  if (WithTLS) out[L"WithTLS"] = *WithTLS;
  if (SslTlsVersion) out[L"SslTlsVersion"] = *SslTlsVersion;
}

bool MailServerData::FromJson(const JSON::Value& in) {
  // The id cannot be unset: when absent it becomes empty and is still written.
  Id = in.TryGet<std::wstring>(L"Id", L"");
  UserAssignedName = in.TryGetOpt<std::wstring>(L"UserAssignedName");
  MailServerAddress = in.TryGetOpt<std::wstring>(L"MailServerAddress");
  Port = in.TryGetOpt<unsigned int>(L"Port");
  Username = in.TryGetOpt<std::wstring>(L"Username");
  Password = in.TryGetOpt<std::wstring>(L"Password");
  WithTLS = in.TryGetOpt<bool>(L"WithTLS");
  SslTlsVersion = in.TryGetOpt<std::wstring>(L"SslTlsVersion");
  return true;
}

std::wstring MailServerData::ToLogText() const { return Rules::RecordLogText(*this); }

}  // namespace RestApi
