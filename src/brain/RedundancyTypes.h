// The vocabulary of a redundant server pair (servers A and B): the enumerations with their fixed
// texts, the pair's stored configuration "ServerRedundancyConfig" and a server's stored operation
// state "ServerOperationState".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Random.h"
#include "base/json/JsonValue.h"
#include "storage/Value.h"

namespace Redundancy {

enum ServerRunningState : std::int32_t {
  ServerRunningStateStopped = 0,
  ServerRunningStateSelection = 1,
  ServerRunningStateStandby = 2,
  ServerRunningStateActive = 3,
  ServerRunningStateFailure = 4,
};

enum ServicesControl : std::int32_t {
  ServicesControlInactive = 0,
  ServicesControlStandby = 1,
  ServicesControlActive = 2,
};

enum RedundancyRole : std::int32_t {
  RedundancyRoleA = 0,
  RedundancyRoleB = 1,
};

enum ServerRunningMode : std::int32_t {
  ServerRunningModeOffline = 0,
  ServerRunningModeStandalone = 1,
  ServerRunningModeRedundancy = 2,
};

enum RedundancyConnectionState : std::int32_t {
  StateDisconnected = 0,
  StateConnectSent = 1,
  WaitConnect = 2,
  StateConnected = 3,
};

// A command to the redundancy control of a derived brain; its values belong to that brain.
enum RedundancyControlCmd : std::int32_t {};

// Texts compare exactly. To text: a value outside the table gives "Invalid" ("A" for the role,
// "UnknownConnState" for the connection state). From text: an unknown text gives Failure for
// the running state and 0 for the others.
const std::wstring& ServerOpState2Str(ServerRunningState value);
ServerRunningState Str2ServerOpState(const std::wstring& text);
const std::wstring& ServicesControl2Str(ServicesControl value);
ServicesControl Str2ServicesControl(const std::wstring& text);
const std::wstring& RedundancyRole2Str(RedundancyRole value);
RedundancyRole Str2RedundancyRole(const std::wstring& text);
std::optional<RedundancyRole> Str2RedundancyRoleOpt(const std::wstring& text);
const std::wstring& ServerOpMode2Str(ServerRunningMode value);
ServerRunningMode Str2ServerOpMode(const std::wstring& text);
const std::wstring& RedundancyConnState2Str(RedundancyConnectionState value);
RedundancyConnectionState Str2RedundancyConnState(const std::wstring& text);

// The pair's configuration; addresses are dotted IPv4 texts, first and second address of a
// server being its link 0 and link 1.
class ServerRedundancyConfig {
 public:
  void GetToJson(JSON::Value& out) const;
  // A missing or unreadable key gives: empty address, port 15355, the secure flag unchanged,
  // role A, mode Offline. Always true.
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const ServerRedundancyConfig& other) const = default;

  // This server's address of link 0 or 1 by its role; empty for another link number.
  std::wstring GetRedundancyLinkAddress(unsigned link) const;

  std::wstring addrA0 = L"127.0.0.1";
  std::wstring addrA1 = L"127.0.0.3";
  std::wstring addrB0 = L"127.0.0.2";
  std::wstring addrB1 = L"127.0.0.4";
  std::uint32_t port = 15355;
  bool secureTcp = true;
  RedundancyRole role = RedundancyRoleA;
  ServerRunningMode mode = ServerRunningModeStandalone;
};

// A server's operation state; a configuration id of all zero means no configuration in force.
class ServerOperationState {
 public:
  void GetToJson(JSON::Value& out) const;
  // An unreadable state gives Failure, a missing generation 0; an empty or missing id leaves the
  // id as it is. Always true.
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const ServerOperationState& other) const;

  // Stopped, generation 1, a new configuration id.
  void InitConfig();
  void InitConfigKeepState();
  // Stopped, generation 0, no configuration id.
  void ClearConfig();
  void ClearConfigKeepState();

  bool HasConfig() const { return configGuid != Random::UUIDdata{}; }
  // Inactive without a configuration; else Standby or Active from the state, Inactive otherwise.
  ServicesControl GetServicesControlStateInRedundancyMode() const;

  ServerRunningState runningState = ServerRunningStateStopped;
  Random::UUIDdata configGuid;
  std::uint64_t generation = 0;
};

inline constexpr wchar_t ServerRedundancyConfigTypeId[] = L"ServerRedundancyConfig";
inline constexpr wchar_t ServerOperationStateTypeId[] = L"ServerOperationState";

using ServerRedundancyConfigValue = Storage::Value<ServerRedundancyConfig, &ServerRedundancyConfigTypeId, true>;
using ServerOperationStateValue = Storage::Value<ServerOperationState, &ServerOperationStateTypeId, true>;

// Each value is stored under a key equal to its type id.
const std::wstring& GetRedundancyConfigStorageKey();
const std::wstring& GetServerOperationStateStorageKey();

}  // namespace Redundancy
