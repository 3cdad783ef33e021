// The event-specific values of an audit entry: its "Value" text holds one small JSON object whose
// layout depends on the entry's action type; each class here reads and writes one layout.
#pragma once

#include <string>
#include <utility>

#include "intercom/UserPermissions.h"

namespace TolvaneCommon::IcomEventLogging {

// Values are plain objects used directly, never deleted through this interface.
class IAuditValues {
 public:
  // The members as compact JSON text, keys in ascending order.
  virtual std::wstring GetJsonString() const = 0;
  // True only when every key of the class was read. False for "{}", text that is not JSON, JSON
  // that is not an object, a missing key or one of the wrong kind; keys before the failing one
  // are already taken. Unknown keys are ignored; an unknown role text reads as Operator.
  virtual bool SetFromJsonString(const std::wstring& text) = 0;
  bool operator==(const IAuditValues&) const = default;  // no data of its own

 protected:
  IAuditValues() = default;
  IAuditValues(const IAuditValues&) = default;
  IAuditValues& operator=(const IAuditValues&) = default;
  ~IAuditValues() = default;
};

// CreateUser: "Login", "Role".
class CreateUserValues final : public IAuditValues {
 public:
  CreateUserValues() = default;
  CreateUserValues(std::wstring login, UserRole role) : Login(std::move(login)), Role(role) {}
  std::wstring GetJsonString() const override;
  bool SetFromJsonString(const std::wstring& text) override;
  bool operator==(const CreateUserValues& other) const = default;

  std::wstring Login;
  UserRole Role = UserRole::Abonent;
};

// ChangeUserRole: "OldRole", "NewRole".
class ChangeUserRoleValues final : public IAuditValues {
 public:
  ChangeUserRoleValues() = default;
  ChangeUserRoleValues(UserRole oldRole, UserRole newRole) : OldRole(oldRole), NewRole(newRole) {}
  std::wstring GetJsonString() const override;
  bool SetFromJsonString(const std::wstring& text) override;
  bool operator==(const ChangeUserRoleValues& other) const = default;

  UserRole OldRole = UserRole::Abonent;
  UserRole NewRole = UserRole::Abonent;
};

// ChangeUserName: "OldName", "NewName".
class ChangeUserNameValues final : public IAuditValues {
 public:
  ChangeUserNameValues() = default;
  ChangeUserNameValues(std::wstring oldName, std::wstring newName)
      : OldName(std::move(oldName)), NewName(std::move(newName)) {}
  std::wstring GetJsonString() const override;
  bool SetFromJsonString(const std::wstring& text) override;
  bool operator==(const ChangeUserNameValues& other) const = default;

  std::wstring OldName;
  std::wstring NewName;
};

// AbonentEnableDBLogging: "AbonentId", "Enable" (true, false, null or a number).
class AbonentEnableDBLoggingValues final : public IAuditValues {
 public:
  AbonentEnableDBLoggingValues() = default;
  AbonentEnableDBLoggingValues(std::wstring abonentId, bool enable) : AbonentId(std::move(abonentId)), Enable(enable) {}
  std::wstring GetJsonString() const override;
  bool SetFromJsonString(const std::wstring& text) override;
  bool operator==(const AbonentEnableDBLoggingValues& other) const = default;

  std::wstring AbonentId;
  bool Enable = false;
};

// LoginDoppelgangerKp4xx: "DeviceId".
class LoginDoppelgangerKp4xxValues final : public IAuditValues {
 public:
  LoginDoppelgangerKp4xxValues() = default;
  explicit LoginDoppelgangerKp4xxValues(std::wstring deviceId) : DeviceId(std::move(deviceId)) {}
  std::wstring GetJsonString() const override;
  bool SetFromJsonString(const std::wstring& text) override;
  bool operator==(const LoginDoppelgangerKp4xxValues& other) const = default;

  std::wstring DeviceId;
};

}  // namespace TolvaneCommon::IcomEventLogging
