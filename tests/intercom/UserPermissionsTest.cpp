#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "intercom/UserPermissions.h"

namespace {

using namespace TolvaneCommon;
using P = EUserPermissions;

TEST(UserPermissions, PermissionsPerRole) {
  EXPECT_EQ(GetAllUserPermissions().size(), 36u);
  EXPECT_EQ(GetUserPermissions(UserRole::Voder), GetAllUserPermissions());
  EXPECT_EQ(GetUserPermissions(UserRole::Operator), (std::vector<P>{P::Operator, P::OperatorLayouts}));
  EXPECT_TRUE(GetUserPermissions(UserRole::Abonent).empty());
  EXPECT_TRUE(GetUserPermissions(static_cast<UserRole>(7)).empty());

  const std::vector<P> coordinator = GetUserPermissions(UserRole::Coordinator);
  EXPECT_EQ(coordinator.size(), 26u);
  EXPECT_TRUE(std::is_sorted(coordinator.begin(), coordinator.end()));
  for (P missing : {P::DevicesProperties, P::DevicesIoLayout, P::AutomationGpio, P::AutomationStateMachines,
                    P::LoggingAudit, P::OperatorLayouts, P::OperatorGroups, P::SettingsUsers,
                    P::SettingsSessionsManagement, P::SettingsMailServers}) {
    EXPECT_EQ(std::count(coordinator.begin(), coordinator.end(), missing), 0) << static_cast<int>(missing);
  }
  EXPECT_EQ(UserPermissions2Str(P::SettingsServersState), L"SettingsServersState");
  EXPECT_EQ(static_cast<int>(P::Settings), 26);
}

// Unknown texts from the server grant nothing; the display readers keep their defaults.
TEST(UserPermissions, UnknownTextsGrantNothing) {
  EXPECT_EQ(StrToUserRole(L"admin"), UserRole::Operator);
  EXPECT_EQ(StrToUserRole(L""), UserRole::Operator);
  EXPECT_EQ(StrToUserRoleForAccess(L"admin"), UserRole::Abonent);
  EXPECT_EQ(StrToUserRoleForAccess(L"voder"), UserRole::Abonent);
  EXPECT_TRUE(GetUserPermissions(StrToUserRoleForAccess(L"Administrator")).empty());
  EXPECT_EQ(StrToUserRoleForAccess(L"Coordinator"), UserRole::Coordinator);
  EXPECT_FALSE(StrToUserRoleOpt(L"admin").has_value());

  EXPECT_EQ(Str2UserPermissions(L"Everything"), P::Connections);
  EXPECT_FALSE(StrToUserPermissionsOpt(L"Everything").has_value());
  EXPECT_FALSE(StrOptToUserPermissionsOpt(std::nullopt).has_value());
  EXPECT_EQ(StrListToUserPermissions({L"Everything", L"Trunks", L"connections", L""}), std::vector<P>{P::Trunks});
}

TEST(UserPermissions, IdentifierRuleAndNames) {
  EXPECT_TRUE(IsIdValid(L"Panel_1.A-2#x"));
  EXPECT_TRUE(IsIdValid(L"\u041f\u0430\u043d\u0435\u043b\u044c\u044f"));  // Cyrillic, А to я
  EXPECT_FALSE(IsIdValid(L""));
  EXPECT_FALSE(IsIdValid(L"Panel 1"));
  EXPECT_FALSE(IsIdValid(L"\u0401\u0436"));  // Ё
  EXPECT_FALSE(IsIdValid(L"\u0451"));        // ё
  EXPECT_FALSE(IsIdValid(L"a/b"));
  EXPECT_FALSE(IsIdValid(L"a\nb"));
  EXPECT_EQ(RegexIdPattern().front(), L'^');
  EXPECT_EQ(ProductNameStr(), "Tolvane");
  EXPECT_EQ(productNameWStr(), L"tolvane");
  EXPECT_EQ(ProductNameRuWStr().size(), 7u);
}

}  // namespace
