// Users, sessions, login and password bodies, policies and filters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordTestSupport.h"
#include "intercom/UserPermissions.h"
#include "rest/LoginParams.h"
#include "rest/PasswordChange.h"
#include "rest/PasswordPolicyConfig.h"
#include "rest/ServerSharedConfig.h"
#include "rest/SessionData.h"
#include "rest/SessionInfo.h"
#include "rest/User.h"
#include "rest/UserFilters.h"
#include "rest/UserSettings.h"

namespace {

using namespace RestApi;
using rest_test::Json;
using rest_test::Written;
using TolvaneCommon::EUserPermissions;
using TolvaneCommon::UserRole;

TEST(UserRecord, OnlyIdReadsAndWritesOnlyId) {
  User user;
  // Set beforehand to show that reading clears an optional member whose key is absent, so one
  // user's data does not leak into the next read.
  user.Name = L"old";
  user.SetFromJson(Json(LR"({"Id":"u1"})"));
  // These members are optionals, so the test asks whether a value is present, not what it is: a
  // Blocked holding false would fail here too.
  EXPECT_FALSE(user.Name || user.Password || user.Role || user.Permissions || user.Blocked || user.BlockReason ||
               user.UnblockTime || user.PasswordExpirationTime || user.PasswordHistory);
  EXPECT_EQ(Written(user), LR"({"Id":"u1"})");
}

// A role the console does not know grants nothing, and its text goes back to the server as it
// came; a role changed here is written with its own text.
TEST(UserRecord, UnknownRolesGrantNothingAndTravelBackUnchanged) {
  struct Case {
    std::wstring in;
    UserRole role;
    std::wstring written;
  };
  // Matching is exact, so "SuperVisor" and "voder" both fall back to Abonent, yet their text is
  // kept for writing. The number 3 has no text to keep, so it goes back as "Abonent".
  const std::vector<Case> cases = {
      {LR"({"Id":"u","Role":"Coordinator"})", UserRole::Coordinator, LR"({"Id":"u","Role":"Coordinator"})"},
      {LR"({"Id":"u","Role":"SuperVisor"})", UserRole::Abonent, LR"({"Id":"u","Role":"SuperVisor"})"},
      {LR"({"Id":"u","Role":"voder"})", UserRole::Abonent, LR"({"Id":"u","Role":"voder"})"},
      {LR"({"Id":"u","Role":3})", UserRole::Abonent, LR"({"Id":"u","Role":"Abonent"})"},
  };
  for (const Case& c : cases) {
    User user;
    user.SetFromJson(Json(c.in));
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(user.Role.has_value()) << text::UTF16_UTF8(c.in);
    EXPECT_EQ(*user.Role, c.role) << text::UTF16_UTF8(c.in);
    EXPECT_EQ(Written(user), c.written);
  }
  // Abonent is what unknown roles turn into, so its permission set has to stay empty; anything
  // added to it would be granted to every unknown role.
  EXPECT_TRUE(TolvaneCommon::GetUserPermissions(UserRole::Abonent).empty());
  User user;
  user.SetFromJson(Json(LR"({"Id":"u","Role":"SuperVisor"})"));
  // The kept text "SuperVisor" belongs to the role as it was read. Once Role differs from that,
  // the new role's own name is written.
  user.Role = UserRole::Operator;
  EXPECT_EQ(Written(user), LR"({"Id":"u","Role":"Operator"})");
}

TEST(UserRecord, UnknownPermissionsGrantNothingAndTravelBackUnchanged) {
  User user;
  user.SetFromJson(Json(LR"({"Id":"u","Permissions":["Devices","FutureScreen","Trunks"]})"));
  // "FutureScreen" is left out of the usable list, and the known permissions keep their order.
  EXPECT_EQ(*user.Permissions, (std::vector<EUserPermissions>{EUserPermissions::Devices, EUserPermissions::Trunks}));
  EXPECT_EQ(Written(user), LR"({"Id":"u","Permissions":["Devices","FutureScreen","Trunks"]})");
  // Once the list is changed it is written from the known values, so "FutureScreen" is lost; the
  // original text goes back only while the list is as it was read.
  user.Permissions->push_back(EUserPermissions::Logging);
  EXPECT_EQ(Written(user), LR"({"Id":"u","Permissions":["Devices","Trunks","Logging"]})");

  // An unknown name is skipped, but an element that is not a string ends the reading: "Trunks"
  // comes after the 5 and is not granted.
  user.SetFromJson(Json(LR"({"Id":"u","Permissions":["Devices",5,"Trunks"]})"));
  EXPECT_EQ(*user.Permissions, std::vector<EUserPermissions>{EUserPermissions::Devices});
  // A value that is not an array gives a list that is present but empty, which grants nothing and
  // differs from the key being absent.
  user.SetFromJson(Json(LR"({"Id":"u","Permissions":"Devices"})"));
  EXPECT_TRUE(user.Permissions.has_value() && user.Permissions->empty());
}

TEST(UserRecord, TimesAndPasswordHistory) {
  struct Case {
    std::wstring in;
    std::wstring written;
  };
  // Times must be whole and not negative, so 1.5 and -1 stay unset and are not written.
  // 1715680300000 does not fit in 32 bits and must come back exactly. The history stops at the
  // first element that is not a string, so "b" after the 1 is lost, and an object in its place
  // becomes an empty list.
  const std::vector<Case> cases = {
      {LR"({"Id":"u","UnblockTime":1.5,"PasswordExpirationTime":-1})", LR"({"Id":"u"})"},
      {LR"({"Id":"u","UnblockTime":1715680300000})", LR"({"Id":"u","UnblockTime":1715680300000})"},
      {LR"({"Id":"u","PasswordHistory":[]})", LR"({"Id":"u","PasswordHistory":[]})"},
      {LR"({"Id":"u","PasswordHistory":["a",1,"b"]})", LR"({"Id":"u","PasswordHistory":["a"]})"},
      {LR"({"Id":"u","PasswordHistory":{}})", LR"({"Id":"u","PasswordHistory":[]})"},
  };
  for (const Case& c : cases) {
    User user;
    user.SetFromJson(Json(c.in));
    EXPECT_EQ(Written(user), c.written) << text::UTF16_UTF8(c.in);
  }
}

// Passwords, password histories and session ids reach log lines only as "***".
TEST(UserRecords, SecretsReachLogsMasked) {
  User user;
  user.SetFromJson(Json(LR"({"Id":"u","Name":"admin","Password":"p1","PasswordHistory":["h1","h2"]})"));
  const std::wstring userLog = user.ToLogText();
  // The whole history becomes a single "***" in place of the array, so the log does not show how
  // many passwords it holds either.
  EXPECT_EQ(userLog, LR"({"Id":"u","Name":"admin","Password":"***","PasswordHistory":"***"})");

  SessionInfo session;
  // The password sits in the nested user, so the session's log text has to mask it there as well
  // as its own Id.
  session.FromJson(Json(LR"({"Id":"6a1f0c2e","UserInfo":{"Id":"u","Password":"p1"}})"));
  const std::wstring sessionLog = session.ToLogText();
  EXPECT_EQ(sessionLog.find(L"6a1f0c2e"), std::wstring::npos);
  EXPECT_EQ(sessionLog.find(L"p1"), std::wstring::npos);

  LoginParams login;
  login.Login = L"admin";
  login.Password = L"s3cret";
  EXPECT_EQ(login.ToLogText().find(L"s3cret"), std::wstring::npos);

  PasswordChange change;
  change.OldPassword = L"old-s3cret";
  change.NewPassword = L"new-s3cret";
  // Members that are not secret are written as they are, even when empty; masking replaces just
  // the two passwords.
  EXPECT_EQ(change.ToLogText(), LR"({"Login":"","NewPassword":"***","OldPassword":"***","WorkstationId":""})");
}

TEST(LoginBody, WithAndWithoutOptionalKeys) {
  LoginParams login;
  login.WorkstationId = L"ws";
  login.Login = L"admin";
  login.Password = L"pw";
  JSON::Value out = Json(LR"({"Stale":1})");
  login.ToJson(out);  // the body holds only its own keys
  // KickOutOldSession is written even when false, while DoNotKickMeOut and Language appear only
  // after they have been set.
  EXPECT_EQ(out.GetString(), LR"({"KickOutOldSession":false,"Login":"admin","Password":"pw","WorkstationId":"ws"})");
  login.KickOutOldSession = true;
  login.DoNotKickMeOut = true;
  login.Language = TolvaneCommon::Language::en;
  EXPECT_EQ(Written(login),
            LR"({"DoNotKickMeOut":true,"KickOutOldSession":true,"Language":"en","Login":"admin",)"
            LR"("Password":"pw","WorkstationId":"ws"})");
}

TEST(SessionRecord, MissingMembersKeepTheirValues) {
  SessionInfo session;
  session.FromJson(Json(LR"({"Id":"s1","UserInfo":{"Id":"u1","Name":"n"},"CreatedTime":100,"DoNotKickOut":true})"));
  // The second read is laid over the first. 1.5 is refused, so CreatedTime stays 100; -1 leaves
  // the other time at its initial 0; "yes" is not taken as true; and DoNotKickOut, absent this
  // time, stays true.
  session.FromJson(Json(LR"({"CreatedTime":1.5,"LastChangeDataRequestTime":-1,"ForDeletion":"yes"})"));
  EXPECT_EQ(session.Id, L"s1");
  EXPECT_EQ(session.UserInfo.Id, L"");  // a missing user is read from an empty object
  EXPECT_FALSE(session.UserInfo.Name.has_value());
  EXPECT_EQ(session.CreatedTime, 100u);
  EXPECT_EQ(session.LastChangeDataRequestTime, 0u);
  EXPECT_TRUE(session.DoNotKickOut);
  EXPECT_FALSE(session.ForDeletion);
}

// Payloads and nested policies with nothing set are written as objects, never as a value the
// writer cannot turn into text.
TEST(PolicyRecords, RangesNestingAndEmptyPayloads) {
  PasswordPolicyConfig policy;
  policy.FromJson(Json(LR"({"MinLength":70000,"MaxLength":8.5,"PasswordHistorySize":-1,"HideLiterals":null})"));
  // 70000, 8.5 and -1 are refused and stay unset, so their keys are not written. The null is not
  // refused: it reads as false, which counts as a set value.
  EXPECT_EQ(Written(policy), LR"({"HideLiterals":false})");

  ServerSharedConfig shared;
  // A nested policy is taken only from an object. The string and the array leave theirs unset,
  // while {} creates a policy with nothing in it, which is written back as {}.
  shared.FromJson(Json(LR"({"PasswordPolicy":"strict","UserLoginPolicy":{},"PolicyApplicability":[]})"));
  EXPECT_FALSE(shared.PasswordPolicy.has_value());
  EXPECT_FALSE(shared.PolicyApplicability.has_value());
  EXPECT_EQ(Written(shared), LR"({"UserLoginPolicy":{}})");
  // A policy that is present but empty must still be written, since its presence differs from the
  // key being absent.
  shared.PasswordPolicy.emplace();
  shared.PolicyApplicability.emplace();
  EXPECT_EQ(Written(shared), LR"({"PasswordPolicy":{},"PolicyApplicability":{},"UserLoginPolicy":{}})");
  EXPECT_EQ(Written(ServerSharedConfig{}), L"{}");

  EXPECT_EQ(Written(SessionData{}), L"{}");
  SessionData data;
  // Only AbonentId is given; the missing PflType takes its default and is written as "Off".
  data.FromJson(Json(LR"({"PflPars":{"AbonentId":"a"}})"));
  EXPECT_EQ(Written(data), LR"({"PflPars":{"AbonentId":"a","PflType":"Off"}})");

  UserFilters filters;
  // An empty filter list and a missing one are different states: [] is written back as [], and
  // reading {} afterwards removes the filter instead of keeping the old one.
  filters.SetFromJson(Json(LR"({"AutomationDevicesFilter":[]})"));
  EXPECT_EQ(Written(filters), LR"({"AutomationDevicesFilter":[]})");
  filters.SetFromJson(Json(L"{}"));
  EXPECT_EQ(Written(filters), L"{}");

  UserSettings settings;
  settings.RingtoneEnabled = true;
  // A string is not accepted as a flag, so the earlier true is kept; the number 0 in the next read
  // is accepted and turns it off.
  settings.FromJson(Json(LR"({"RingtoneEnabled":"no"})"));
  EXPECT_TRUE(settings.RingtoneEnabled);
  settings.FromJson(Json(LR"({"RingtoneEnabled":0})"));
  EXPECT_FALSE(settings.RingtoneEnabled);
}

}  // namespace
