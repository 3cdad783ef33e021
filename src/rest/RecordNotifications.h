// The notifications of created, changed and deleted configuration records: connections,
// intercom connections, matrix groups and layouts, users, trunks, mail servers and automation
// state machines. A create and a change notification of one kind share a base that holds the
// record; a delete notification holds the deleted record's id.
#pragma once

#include <string>

#include "rest/AutomationStateMachine.h"
#include "rest/Connection.h"
#include "rest/Group.h"
#include "rest/Layout.h"
#include "rest/MailServerData.h"
#include "rest/Notify.h"
#include "rest/TolIntercomConnection.h"
#include "rest/TrunkState.h"
#include "rest/User.h"

namespace RestApi {

// The record is read in place from the value under its key (an empty object when the key is
// absent) and written as an object, {} when it has nothing to write.

// A connection (read, not acted upon by the console), under "Info".
class ConnectionNotify : public Notify {
 public:
  explicit ConnectionNotify(const wchar_t* typeName) : Notify(typeName) {}
  ConnectionNotify(const wchar_t* typeName, const Connection& connection) : Notify(typeName), Info(connection) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  Connection Info;
};

class ConnectionCreateNotify final : public ConnectionNotify {
 public:
  static constexpr wchar_t Name[] = L"ConnectionCreateNotify";
  ConnectionCreateNotify() : ConnectionNotify(Name) {}
  explicit ConnectionCreateNotify(const Connection& connection) : ConnectionNotify(Name, connection) {}
};

class ConnectionChangeNotify final : public ConnectionNotify {
 public:
  static constexpr wchar_t Name[] = L"ConnectionChangeNotify";
  ConnectionChangeNotify() : ConnectionNotify(Name) {}
  explicit ConnectionChangeNotify(const Connection& connection) : ConnectionNotify(Name, connection) {}
};

// "ConnectionId": the id of the deleted record; empty when missing or not a text.
class ConnectionDeleteNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"ConnectionDeleteNotify";
  ConnectionDeleteNotify() : Notify(Name) {}
  explicit ConnectionDeleteNotify(const std::wstring& id) : Notify(Name), ConnectionId(id) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring ConnectionId;
};

// An intercom connection, under "Connection".
class TolIntercomConnectionNotify : public Notify {
 public:
  explicit TolIntercomConnectionNotify(const wchar_t* typeName) : Notify(typeName) {}
  TolIntercomConnectionNotify(const wchar_t* typeName, const TolIntercomConnection& tolIntercomConnection)
      : Notify(typeName), Connection(tolIntercomConnection) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  TolIntercomConnection Connection;
};

class TolIntercomConnectionCreateNotify final : public TolIntercomConnectionNotify {
 public:
  static constexpr wchar_t Name[] = L"TolIntercomConnectionCreateNotify";
  TolIntercomConnectionCreateNotify() : TolIntercomConnectionNotify(Name) {}
  explicit TolIntercomConnectionCreateNotify(const TolIntercomConnection& tolIntercomConnection)
      : TolIntercomConnectionNotify(Name, tolIntercomConnection) {}
};

class TolIntercomConnectionChangeNotify final : public TolIntercomConnectionNotify {
 public:
  static constexpr wchar_t Name[] = L"TolIntercomConnectionChangeNotify";
  TolIntercomConnectionChangeNotify() : TolIntercomConnectionNotify(Name) {}
  explicit TolIntercomConnectionChangeNotify(const TolIntercomConnection& tolIntercomConnection)
      : TolIntercomConnectionNotify(Name, tolIntercomConnection) {}
};

// "ConnectionId": the id of the deleted record; empty when missing or not a text.
class TolIntercomConnectionDeleteNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"TolIntercomConnectionDeleteNotify";
  TolIntercomConnectionDeleteNotify() : Notify(Name) {}
  explicit TolIntercomConnectionDeleteNotify(const std::wstring& id) : Notify(Name), ConnectionId(id) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring ConnectionId;
};

// A matrix group, under "Info".
class GroupNotify : public Notify {
 public:
  explicit GroupNotify(const wchar_t* typeName) : Notify(typeName) {}
  GroupNotify(const wchar_t* typeName, const Group& group) : Notify(typeName), Info(group) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  Group Info;
};

class GroupCreateNotify final : public GroupNotify {
 public:
  static constexpr wchar_t Name[] = L"GroupCreateNotify";
  GroupCreateNotify() : GroupNotify(Name) {}
  explicit GroupCreateNotify(const Group& group) : GroupNotify(Name, group) {}
};

class GroupChangeNotify final : public GroupNotify {
 public:
  static constexpr wchar_t Name[] = L"GroupChangeNotify";
  GroupChangeNotify() : GroupNotify(Name) {}
  explicit GroupChangeNotify(const Group& group) : GroupNotify(Name, group) {}
};

// "GroupId": the id of the deleted record; empty when missing or not a text.
class GroupDeleteNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"GroupDeleteNotify";
  GroupDeleteNotify() : Notify(Name) {}
  explicit GroupDeleteNotify(const std::wstring& id) : Notify(Name), GroupId(id) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring GroupId;
};

// A matrix layout, under "Info".
class LayoutNotify : public Notify {
 public:
  explicit LayoutNotify(const wchar_t* typeName) : Notify(typeName) {}
  LayoutNotify(const wchar_t* typeName, const Layout& layout) : Notify(typeName), Info(layout) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  Layout Info;
};

class LayoutCreateNotify final : public LayoutNotify {
 public:
  static constexpr wchar_t Name[] = L"LayoutCreateNotify";
  LayoutCreateNotify() : LayoutNotify(Name) {}
  explicit LayoutCreateNotify(const Layout& layout) : LayoutNotify(Name, layout) {}
};

class LayoutChangeNotify final : public LayoutNotify {
 public:
  static constexpr wchar_t Name[] = L"LayoutChangeNotify";
  LayoutChangeNotify() : LayoutNotify(Name) {}
  explicit LayoutChangeNotify(const Layout& layout) : LayoutNotify(Name, layout) {}
};

// "LayoutId": the id of the deleted record; empty when missing or not a text.
class LayoutDeleteNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"LayoutDeleteNotify";
  LayoutDeleteNotify() : Notify(Name) {}
  explicit LayoutDeleteNotify(const std::wstring& id) : Notify(Name), LayoutId(id) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring LayoutId;
};

// A user, under "Info".
class UserNotify : public Notify {
 public:
  explicit UserNotify(const wchar_t* typeName) : Notify(typeName) {}
  UserNotify(const wchar_t* typeName, const User& user) : Notify(typeName), Info(user) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  User Info;
};

class UserCreateNotify final : public UserNotify {
 public:
  static constexpr wchar_t Name[] = L"UserCreateNotify";
  UserCreateNotify() : UserNotify(Name) {}
  explicit UserCreateNotify(const User& user) : UserNotify(Name, user) {}
};

class UserChangeNotify final : public UserNotify {
 public:
  static constexpr wchar_t Name[] = L"UserChangeNotify";
  UserChangeNotify() : UserNotify(Name) {}
  explicit UserChangeNotify(const User& user) : UserNotify(Name, user) {}
};

// "UserId": the id of the deleted record; empty when missing or not a text.
class UserDeleteNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"UserDeleteNotify";
  UserDeleteNotify() : Notify(Name) {}
  explicit UserDeleteNotify(const std::wstring& id) : Notify(Name), UserId(id) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring UserId;
};

// A trunk, under "Info".
class TrunkNotify : public Notify {
 public:
  explicit TrunkNotify(const wchar_t* typeName) : Notify(typeName) {}
  TrunkNotify(const wchar_t* typeName, const TrunkState& trunkState) : Notify(typeName), Info(trunkState) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  TrunkState Info;
};

class TrunkCreateNotify final : public TrunkNotify {
 public:
  static constexpr wchar_t Name[] = L"TrunkCreateNotify";
  TrunkCreateNotify() : TrunkNotify(Name) {}
  explicit TrunkCreateNotify(const TrunkState& trunkState) : TrunkNotify(Name, trunkState) {}
};

class TrunkChangeNotify final : public TrunkNotify {
 public:
  static constexpr wchar_t Name[] = L"TrunkChangeNotify";
  TrunkChangeNotify() : TrunkNotify(Name) {}
  explicit TrunkChangeNotify(const TrunkState& trunkState) : TrunkNotify(Name, trunkState) {}
};

// "UniqueId": the id of the deleted record; empty when missing or not a text.
class TrunkDeleteNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"TrunkDeleteNotify";
  TrunkDeleteNotify() : Notify(Name) {}
  explicit TrunkDeleteNotify(const std::wstring& id) : Notify(Name), UniqueId(id) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring UniqueId;
};

// A mail server, under "MailServer".
class MailServerNotify : public Notify {
 public:
  explicit MailServerNotify(const wchar_t* typeName) : Notify(typeName) {}
  MailServerNotify(const wchar_t* typeName, const MailServerData& mailServerData)
      : Notify(typeName), MailServer(mailServerData) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  MailServerData MailServer;
};

class MailServerCreateNotify final : public MailServerNotify {
 public:
  static constexpr wchar_t Name[] = L"MailServerCreateNotify";
  MailServerCreateNotify() : MailServerNotify(Name) {}
  explicit MailServerCreateNotify(const MailServerData& mailServerData) : MailServerNotify(Name, mailServerData) {}
};

class MailServerChangeNotify final : public MailServerNotify {
 public:
  static constexpr wchar_t Name[] = L"MailServerChangeNotify";
  MailServerChangeNotify() : MailServerNotify(Name) {}
  explicit MailServerChangeNotify(const MailServerData& mailServerData) : MailServerNotify(Name, mailServerData) {}
};

// "Id": the id of the deleted record; empty when missing or not a text.
class MailServerDeleteNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"MailServerDeleteNotify";
  MailServerDeleteNotify() : Notify(Name) {}
  explicit MailServerDeleteNotify(const std::wstring& id) : Notify(Name), Id(id) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring Id;
};

// An automation state machine, under "StateMachine".
class AutomationStateMachineNotify : public Notify {
 public:
  explicit AutomationStateMachineNotify(const wchar_t* typeName) : Notify(typeName) {}
  AutomationStateMachineNotify(const wchar_t* typeName, const AutomationStateMachine& automationStateMachine)
      : Notify(typeName), StateMachine(automationStateMachine) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  AutomationStateMachine StateMachine;
};

class AutomationStateMachineCreateNotify final : public AutomationStateMachineNotify {
 public:
  static constexpr wchar_t Name[] = L"AutomationStateMachineCreateNotify";
  AutomationStateMachineCreateNotify() : AutomationStateMachineNotify(Name) {}
  explicit AutomationStateMachineCreateNotify(const AutomationStateMachine& automationStateMachine)
      : AutomationStateMachineNotify(Name, automationStateMachine) {}
};

class AutomationStateMachineChangeNotify final : public AutomationStateMachineNotify {
 public:
  static constexpr wchar_t Name[] = L"AutomationStateMachineChangeNotify";
  AutomationStateMachineChangeNotify() : AutomationStateMachineNotify(Name) {}
  explicit AutomationStateMachineChangeNotify(const AutomationStateMachine& automationStateMachine)
      : AutomationStateMachineNotify(Name, automationStateMachine) {}
};

// "StateMachineId": the id of the deleted record; empty when missing or not a text.
class AutomationStateMachineDeleteNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"AutomationStateMachineDeleteNotify";
  AutomationStateMachineDeleteNotify() : Notify(Name) {}
  explicit AutomationStateMachineDeleteNotify(const std::wstring& id) : Notify(Name), StateMachineId(id) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring StateMachineId;
};

}  // namespace RestApi
