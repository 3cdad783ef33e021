/*
 * Builds REST error bodies and converts them to and from JSON: a base class holds title, status
 * and detail, and a derived class adds an optional password expiry part. The derived conversions
 * run the base ones first and then handle the extra member. The message behind what() is composed
 * only in the constructors, so a body filled from JSON does not show its new texts there.
 */
#include "rest/ServiceException.h"

#include "base/utfconv.h"

namespace Web::Restinio {

// ("Denied", 403, "No access") gives the message "Denied: No access"; the status is not part of
// it.
ServiceException::ServiceException(const std::string& title, int status, const std::string& detail)
    : m_title(text::UTF8_UTF16(title)),
      m_status(status),
      m_detail(text::UTF8_UTF16(detail)),
      m_message(title + ": " + detail) {}

ServiceException::ServiceException(const std::wstring& title, int status, const std::wstring& detail)
    : m_title(title), m_status(status), m_detail(detail), m_message(text::UTF16_UTF8(title + L": " + detail)) {}

void ServiceException::ToJson(JSON::Value& out) const {
  out[L"Title"] = m_title;
  out[L"Status"] = m_status;
  out[L"Detail"] = m_detail;
}

bool ServiceException::FromJson(const JSON::Value& in) {
  // Reading "{}" resets all three members, after which IsEmpty() is true.
  m_title = in.TryGet<std::wstring>(L"Title", L"");
  m_status = in.TryGet<int>(L"Status", 0);
  m_detail = in.TryGet<std::wstring>(L"Detail", L"");
  return true;
}

}  // namespace Web::Restinio

namespace RestApi {

void PasswordExpirationInfo::ToJson(JSON::Value& out) const {
  out[L"UsrLogin"] = UsrLogin;
  out[L"NeedChange"] = NeedChange;
}

bool PasswordExpirationInfo::FromJson(const JSON::Value& in) {
  UsrLogin = in.TryGet<std::wstring>(L"UsrLogin", L"");
  NeedChange = in.TryGet<bool>(L"NeedChange", false);
  return true;
}

void ServiceException::ToJson(JSON::Value& out) const {
  Web::Restinio::ServiceException::ToJson(out);
  // Indexing `out` would create the member, and FromJson takes the key's mere presence as an
  // expiry part, so the key is written only when the part exists.
  if (const PasswordExpirationInfo* info = GetPasswordExpirationInfo(m_passwordExpiration))
    info->ToJson(out[L"PasswordExpirationInfo"]);
}

bool ServiceException::FromJson(const JSON::Value& in) {
  Web::Restinio::ServiceException::FromJson(in);
  // Cleared first, or an object read a second time would keep the expiry part of the earlier body.
  m_passwordExpiration = std::monostate{};
  if (const JSON::Value* member = in.FindEx(L"PasswordExpirationInfo").second) {
    PasswordExpirationInfo info;
    info.FromJson(*member);
    m_passwordExpiration = std::move(info);
  }
  return true;
}

PasswordExpirationInfo* GetPasswordExpirationInfo(PasswordExpirationPart& part) {
  // Null while the variant holds monostate. The pointer leads into `part` itself, so it must not
  // be used after the part is reassigned or destroyed.
  return std::get_if<PasswordExpirationInfo>(&part);
}

const PasswordExpirationInfo* GetPasswordExpirationInfo(const PasswordExpirationPart& part) {
  return std::get_if<PasswordExpirationInfo>(&part);
}

}  // namespace RestApi
