/*
 * Maps user roles to the permissions they grant, converts both enums to and from text, and
 * supplies the product names and the identifier check. Permissions come either from a role through
 * GetUserPermissions or from a list of texts through StrListToUserPermissions. The text
 * conversions share one table per enum and differ only in what an unknown text becomes, which
 * decides whether a function suits display or access decisions. The tables, names and compiled
 * pattern are created on first use and then stay unchanged.
 */
#include "intercom/UserPermissions.h"

#include <regex>

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

using P = EUserPermissions;

constexpr char productNameArr[] = "tolvane";
constexpr char ProductNameArr[] = "Tolvane";
constexpr wchar_t productNameArrW[] = L"tolvane";
constexpr wchar_t ProductNameArrW[] = L"Tolvane";
// Universal character names keep this literal independent of the encoding the source is saved in.
constexpr wchar_t ProductNameRuArrW[] = L"\u0422\u043e\u043b\u0432\u0435\u0439\u043d";
// The two Cyrillic ranges are contiguous blocks, and Ё (U+0401) and ё (U+0451) lie outside them.
// The hyphen after "_" must stay escaped: bare, it would form a range from "_" down to "#", which
// is reversed and makes the regex constructor throw.
constexpr wchar_t kIdPattern[] = L"^[A-Za-z\u0410-\u042f\u0430-\u044f0-9_\\-#\\.]+$";

// Texts are matched exactly, so the spelling "ConnectionsFreeAssigment" is part of the exchanged
// format and has to stay.
const cmn::EnumConvert<P>& PermissionConv() {
  static const cmn::EnumConvert<P> t({
      {P::Connections, L"Connections"},
      {P::ConnectionsAbonents, L"ConnectionsAbonents"},
      {P::ConnectionsGroups, L"ConnectionsGroups"},
      {P::ConnectionsAutoGroups, L"ConnectionsAutoGroups"},
      {P::ConnectionsSelector, L"ConnectionsSelector"},
      {P::ConnectionsSelectorDevices, L"ConnectionsSelectorDevices"},
      {P::ConnectionsFreeAssigment, L"ConnectionsFreeAssigment"},
      {P::ConnectionsProperties, L"ConnectionsProperties"},
      {P::Devices, L"Devices"},
      {P::DevicesProperties, L"DevicesProperties"},
      {P::DevicesIoLayout, L"DevicesIoLayout"},
      {P::Trunks, L"Trunks"},
      {P::Automation, L"Automation"},
      {P::AutomationGpio, L"AutomationGpio"},
      {P::AutomationStateMachines, L"AutomationStateMachines"},
      {P::Logging, L"Logging"},
      {P::LoggingStatistics, L"LoggingStatistics"},
      {P::LoggingActions, L"LoggingActions"},
      {P::LoggingAudit, L"LoggingAudit"},
      {P::AudioProcessing, L"AudioProcessing"},
      {P::Operator, L"Operator"},
      {P::OperatorLayouts, L"OperatorLayouts"},
      {P::OperatorGroups, L"OperatorGroups"},
      {P::Servers, L"Servers"},
      {P::SettingsServersState, L"SettingsServersState"},
      {P::SettingsServersStatistics, L"SettingsServersStatistics"},
      {P::Settings, L"Settings"},
      {P::SettingsGeneral, L"SettingsGeneral"},
      {P::SettingsUsers, L"SettingsUsers"},
      {P::SettingsSessionsManagement, L"SettingsSessionsManagement"},
      {P::SettingsServers, L"SettingsServers"},
      {P::SettingsServerConfig, L"SettingsServerConfig"},
      {P::SettingsMailServers, L"SettingsMailServers"},
      {P::SettingsTableColumns, L"SettingsTableColumns"},
      {P::SettingsShortcuts, L"SettingsShortcuts"},
      {P::SettingsCustomAttributes, L"SettingsCustomAttributes"},
  });
  return t;
}

const cmn::EnumConvert<UserRole>& RoleConv() {
  static const cmn::EnumConvert<UserRole> t({{UserRole::Abonent, L"Abonent"},
                                             {UserRole::Operator, L"Operator"},
                                             {UserRole::Coordinator, L"Coordinator"},
                                             {UserRole::Voder, L"Voder"}});
  return t;
}

}  // namespace

std::vector<P> GetAllUserPermissions() {
  std::vector<P> all;
  // Counts from 0 to 35, giving 36 values. This holds only while the enum has no gaps and
  // SettingsCustomAttributes has the highest number; a permission added after it needs a new bound
  // here.
  for (std::int32_t n = 0; n <= static_cast<std::int32_t>(P::SettingsCustomAttributes); ++n) all.push_back(static_cast<P>(n));
  return all;
}

// The roles do not nest: Operator has OperatorLayouts, which Coordinator lacks. A new permission
// within the enum's range reaches Voder by itself, but the other roles only when listed here.
std::vector<P> GetUserPermissions(UserRole role) {
  switch (role) {
    case UserRole::Voder:
      return GetAllUserPermissions();
    case UserRole::Coordinator:
      return {P::Connections,
              P::ConnectionsAbonents,
              P::ConnectionsGroups,
              P::ConnectionsAutoGroups,
              P::ConnectionsSelector,
              P::ConnectionsSelectorDevices,
              P::ConnectionsFreeAssigment,
              P::ConnectionsProperties,
              P::Devices,
              P::Trunks,
              P::Automation,
              P::Logging,
              P::LoggingStatistics,
              P::LoggingActions,
              P::AudioProcessing,
              P::Operator,
              P::Servers,
              P::SettingsServersState,
              P::SettingsServersStatistics,
              P::Settings,
              P::SettingsGeneral,
              P::SettingsServers,
              P::SettingsServerConfig,
              P::SettingsTableColumns,
              P::SettingsShortcuts,
              P::SettingsCustomAttributes};
    case UserRole::Operator:
      return {P::Operator, P::OperatorLayouts};
    // Takes Abonent and also numbers cast to UserRole that match no enumerator.
    default:
      return {};
  }
}

const std::wstring& UserPermissions2Str(P permission) { return PermissionConv().ToStr(permission); }
P Str2UserPermissions(std::wstring_view text) { return PermissionConv().ToType(text, P::Connections); }
std::optional<P> StrToUserPermissionsOpt(std::wstring_view text) { return PermissionConv().Find(text); }
std::optional<P> StrOptToUserPermissionsOpt(const std::optional<std::wstring>& text) {
  return text ? PermissionConv().Find(*text) : std::nullopt;
}

// Keeps the order and the duplicates of the input: "Devices", "Foo", "Devices" gives Devices
// twice. Callers that need the ascending order of GetUserPermissions must sort.
std::vector<P> StrListToUserPermissions(const std::vector<std::wstring>& texts) {
  std::vector<P> granted;
  for (const std::wstring& text : texts) {
    if (const std::optional<P> p = StrToUserPermissionsOpt(text)) granted.push_back(*p);
  }
  return granted;
}

const std::wstring& UserRoleToStr(UserRole role) { return RoleConv().ToStr(role); }
UserRole StrToUserRole(std::wstring_view text) { return RoleConv().ToType(text, UserRole::Operator); }
std::optional<UserRole> StrToUserRoleOpt(std::wstring_view text) { return RoleConv().Find(text); }
// Differs from StrToUserRole only in the fallback. For an unlisted text that one gives Operator,
// whose two permissions would then be granted if it were used for access.
UserRole StrToUserRoleForAccess(std::wstring_view text) { return RoleConv().ToType(text, UserRole::Abonent); }

// A local static is built on the first call, so the name can also be used while other static
// objects are being initialised. The reference stays valid until the program ends.
const std::string& productNameStr() {
  static const std::string name = productNameArr;
  return name;
}
const std::string& ProductNameStr() {
  static const std::string name = ProductNameArr;
  return name;
}
const std::wstring& productNameWStr() {
  static const std::wstring name = productNameArrW;
  return name;
}
const std::wstring& ProductNameWStr() {
  static const std::wstring name = ProductNameArrW;
  return name;
}
const std::wstring& ProductNameRuWStr() {
  static const std::wstring name = ProductNameRuArrW;
  return name;
}

// Hands out the same constant that IsIdValid compiles, so the two rules cannot drift apart.
std::wstring RegexIdPattern() { return kIdPattern; }

// The whole text must match: "Studio-1" passes, "Studio 1" fails on the space and the empty text
// fails on the "+". The expression is compiled once, on the first call.
bool IsIdValid(const std::wstring& text) {
  static const std::wregex reg(kIdPattern, std::regex::ECMAScript);
  return std::regex_match(text, reg);
}

}  // namespace TolvaneCommon
