// The error body of a refused REST request: title, the server's own status number, detail and, when
// the refusal concerns the user's password, the password expiry part. Plain values; never thrown.
#pragma once

#include <exception>
#include <string>
#include <variant>

#include "base/json/JsonValue.h"

namespace Web::Restinio {

class ServiceException : public std::exception {
 public:
  ServiceException() = default;
  // Title and detail as UTF-8; the message is title + ": " + detail, bytes unchanged.
  ServiceException(const std::string& title, int status, const std::string& detail);
  ServiceException(const std::wstring& title, int status, const std::wstring& detail);

  const char* what() const noexcept override { return m_message.c_str(); }
  bool IsEmpty() const { return m_title.empty() && m_status == 0 && m_detail.empty(); }

  void ToJson(JSON::Value& out) const;
  // Each member by itself: absent or of another type gives its default. Leaves the message alone.
  bool FromJson(const JSON::Value& in);

  const std::wstring& Title() const { return m_title; }
  int Status() const { return m_status; }
  const std::wstring& Detail() const { return m_detail; }

 private:
  std::wstring m_title;
  int m_status = 0;
  std::wstring m_detail;
  std::string m_message;
};

}  // namespace Web::Restinio

namespace RestApi {

struct PasswordExpirationInfo {
  PasswordExpirationInfo() = default;
  PasswordExpirationInfo(std::wstring login, bool needChange) : UsrLogin(std::move(login)), NeedChange(needChange) {}

  void ToJson(JSON::Value& out) const;
  bool FromJson(const JSON::Value& in);

  std::wstring UsrLogin;
  bool NeedChange = false;
};

using PasswordExpirationPart = std::variant<std::monostate, PasswordExpirationInfo>;

class ServiceException : public Web::Restinio::ServiceException {
 public:
  ServiceException() = default;
  ServiceException(const std::string& title, int status, const std::string& detail)
      : Web::Restinio::ServiceException(title, status, detail) {}
  ServiceException(const std::wstring& title, int status, const std::wstring& detail)
      : Web::Restinio::ServiceException(title, status, detail) {}
  explicit ServiceException(const PasswordExpirationInfo& info) : m_passwordExpiration(info) {}
  ServiceException(const PasswordExpirationInfo& info, const std::wstring& title, int status,
                   const std::wstring& detail)
      : Web::Restinio::ServiceException(title, status, detail), m_passwordExpiration(info) {}

  void ToJson(JSON::Value& out) const;
  bool FromJson(const JSON::Value& in);

  PasswordExpirationPart& PasswordExpiration() { return m_passwordExpiration; }
  const PasswordExpirationPart& PasswordExpiration() const { return m_passwordExpiration; }

 private:
  PasswordExpirationPart m_passwordExpiration;
};

// The password expiry part, or null when the body has none.
PasswordExpirationInfo* GetPasswordExpirationInfo(PasswordExpirationPart& part);
const PasswordExpirationInfo* GetPasswordExpirationInfo(const PasswordExpirationPart& part);

}  // namespace RestApi
