// User roles, the screens each role may open, the product names and the rule every typed
// identifier (device, abonent, connection) must follow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TolvaneCommon {

enum class EUserPermissions : std::int32_t {
  Connections = 0,
  ConnectionsAbonents = 1,
  ConnectionsGroups = 2,
  ConnectionsAutoGroups = 3,
  ConnectionsSelector = 4,
  ConnectionsSelectorDevices = 5,
  ConnectionsFreeAssigment = 6,
  ConnectionsProperties = 7,
  Devices = 8,
  DevicesProperties = 9,
  DevicesIoLayout = 10,
  Trunks = 11,
  Automation = 12,
  AutomationGpio = 13,
  AutomationStateMachines = 14,
  Logging = 15,
  LoggingStatistics = 16,
  LoggingActions = 17,
  LoggingAudit = 18,
  AudioProcessing = 19,
  Operator = 20,
  OperatorLayouts = 21,
  OperatorGroups = 22,
  Servers = 23,
  SettingsServersState = 24,
  SettingsServersStatistics = 25,
  Settings = 26,
  SettingsGeneral = 27,
  SettingsUsers = 28,
  SettingsSessionsManagement = 29,
  SettingsServers = 30,
  SettingsServerConfig = 31,
  SettingsMailServers = 32,
  SettingsTableColumns = 33,
  SettingsShortcuts = 34,
  SettingsCustomAttributes = 35,
};

enum class UserRole : std::int32_t {
  Abonent = 0,  // the lowest role: no permission
  Operator = 1,
  Coordinator = 2,
  Voder = 3,
};

std::vector<EUserPermissions> GetAllUserPermissions();
// Ascending; the lowest role and unknown numbers get none.
std::vector<EUserPermissions> GetUserPermissions(UserRole role);

const std::wstring& UserPermissions2Str(EUserPermissions permission);
// For display only: an unknown text shows as Connections. Access decisions use the Opt forms,
// where an unknown text grants nothing.
EUserPermissions Str2UserPermissions(std::wstring_view text);
std::optional<EUserPermissions> StrToUserPermissionsOpt(std::wstring_view text);
std::optional<EUserPermissions> StrOptToUserPermissionsOpt(const std::optional<std::wstring>& text);
// The permissions a server's list of texts grants: unknown texts grant nothing.
std::vector<EUserPermissions> StrListToUserPermissions(const std::vector<std::wstring>& texts);

const std::wstring& UserRoleToStr(UserRole role);
// For display only: an unknown text shows as Operator.
UserRole StrToUserRole(std::wstring_view text);
std::optional<UserRole> StrToUserRoleOpt(std::wstring_view text);
// For access decisions: an unknown text is the lowest role, Abonent, which grants nothing.
UserRole StrToUserRoleForAccess(std::wstring_view text);

const std::string& productNameStr();      // "tolvane"
const std::string& ProductNameStr();      // "Tolvane"
const std::wstring& productNameWStr();    // L"tolvane"
const std::wstring& ProductNameWStr();    // L"Tolvane"
const std::wstring& ProductNameRuWStr();  // the Russian product name

// One or more Latin or Cyrillic letters (Ё and ё excluded), digits, "_", "-", "#", ".".
std::wstring RegexIdPattern();
bool IsIdValid(const std::wstring& text);

}  // namespace TolvaneCommon
