// The server's notifications of changed server-wide settings, of the console's session data and
// a user's filters, and its messages to the operators (errors, modal windows).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "intercom/CallPageEnums.h"
#include "intercom/CommonRecords.h"
#include "rest/DectConfig.h"
#include "rest/EventLogRecords.h"
#include "rest/InterchannelEchoCancellerConfig.h"
#include "rest/MailConfigData.h"
#include "rest/MixerConfig.h"
#include "rest/Notify.h"
#include "rest/ServerIntercomConfig.h"
#include "rest/ServerSharedConfig.h"
#include "rest/SessionData.h"
#include "rest/UserFilters.h"

namespace RestApi {

// Each configuration notification holds one record under one key, read in place from the value
// there (an empty object when absent) and written as an object, {} when nothing is set.

class MixerConfigChangeNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"MixerConfigChangeNotify";
  MixerConfigChangeNotify() : Notify(Name) {}
  explicit MixerConfigChangeNotify(const MixerConfig& info) : Notify(Name), Info(info) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  MixerConfig Info;
};

class DectConfigChangeNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"DectConfigChangeNotify";
  DectConfigChangeNotify() : Notify(Name) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  DectConfig Info;
};

class ServerIntercomConfigChangeNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"ServerIntercomConfigChangeNotify";
  ServerIntercomConfigChangeNotify() : Notify(Name) {}
  explicit ServerIntercomConfigChangeNotify(const ServerIntercomConfig& info) : Notify(Name), Info(info) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  ServerIntercomConfig Info;
};

// "Info" is read only when it is an object; otherwise the settings stay as they were.
class ServerSharedConfigChangedNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"ServerSharedConfigChangedNotify";
  ServerSharedConfigChangedNotify() : Notify(Name) {}
  explicit ServerSharedConfigChangedNotify(const ServerSharedConfig& info) : Notify(Name), Info(info) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  ServerSharedConfig Info;
};

class MailConfigChangeNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"MailConfigChangeNotify";
  MailConfigChangeNotify() : Notify(Name) {}
  explicit MailConfigChangeNotify(const MailConfigData& config) : Notify(Name), MailConfig(config) {}
  void ToJson(JSON::Value& out) const override;  // "MailConfig"
  bool FromJson(const JSON::Value& in) override;

  MailConfigData MailConfig;
};

class InterchannelEchoCancellerConfigChangeNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"InterchannelEchoCancellerConfigChangeNotify";
  InterchannelEchoCancellerConfigChangeNotify() : Notify(Name) {}
  explicit InterchannelEchoCancellerConfigChangeNotify(const InterchannelEchoCancellerConfig& info)
      : Notify(Name), Info(info) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  InterchannelEchoCancellerConfig Info;
};

// The services carry logins and passwords: log it only through NotifyLogText.
class EventLogQueryServicesChangeNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"EventLogQueryServicesChangeNotify";
  EventLogQueryServicesChangeNotify() : Notify(Name) {}
  explicit EventLogQueryServicesChangeNotify(const EventLogQueryServiceInfo& info) : Notify(Name), Info(info) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  EventLogQueryServiceInfo Info;
};

// "Attributes": every custom attribute definition; an element that cannot be read is left out
// with a warning line.
class CustomAttributesConfigChangeNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"CustomAttributesConfigChangeNotify";
  CustomAttributesConfigChangeNotify() : Notify(Name) {}
  explicit CustomAttributesConfigChangeNotify(const std::vector<TolvaneCommon::CustomAttribute>& attributes)
      : Notify(Name), Attributes(attributes) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::vector<TolvaneCommon::CustomAttribute> Attributes;
};

class SessionDataNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"SessionDataNotify";
  SessionDataNotify() : Notify(Name) {}
  explicit SessionDataNotify(const SessionData& info) : Notify(Name), Info(info) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  SessionData Info;
};

// "User" names whose filters changed; "Info" is read only for a named user.
class UserFiltersChangeNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"UserFiltersChangeNotify";
  UserFiltersChangeNotify() : Notify(Name) {}
  explicit UserFiltersChangeNotify(const UserFilters& info) : Notify(Name), Info(info) {}
  void ToJson(JSON::Value& out) const override;
  // False, with the filters untouched, when "User" is missing or empty.
  bool FromJson(const JSON::Value& in) override;

  std::wstring User;
  UserFilters Info;
};

// A message for the operators in two languages. The texts are the server's, kept verbatim: show
// them as plain text.
class ErrorNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"ErrorNotify";
  ErrorNotify() : Notify(Name) {}
  ErrorNotify(TolvaneCommon::ErrorNotifySeverity severity, const std::wstring& description,
              const std::wstring& descriptionRus)
      : Notify(Name), Severity(severity), Description(description), DescriptionRus(descriptionRus) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  TolvaneCommon::ErrorNotifySeverity Severity = TolvaneCommon::ErrorNotifySeverity::Error;
  std::wstring Description;     // English
  std::wstring DescriptionRus;  // Russian
};

// An automation state machine asks for a modal window, for one user or (no user id) for all. The
// texts are the server's, kept verbatim: show them as plain text.
class ShowModalWindowNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"ShowModalWindowNotify";
  ShowModalWindowNotify() : Notify(Name) {}
  ShowModalWindowNotify(const std::wstring& stateMachineName, const std::wstring& message)
      : Notify(Name), StateMachineName(stateMachineName), Message(message) {}
  ShowModalWindowNotify(const std::wstring& stateMachineName, const std::wstring& message, const std::wstring& userId)
      : Notify(Name), StateMachineName(stateMachineName), Message(message), UserId(userId) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring StateMachineName;
  std::wstring Message;
  std::optional<std::wstring> UserId;
};

}  // namespace RestApi
