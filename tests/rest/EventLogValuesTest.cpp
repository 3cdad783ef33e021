// The event-specific values of audit entries: each layout written and read back, and every way
// a reading fails.
#include <gtest/gtest.h>

#include <string>

#include "base/utfconv.h"
#include "rest/EventLogValues.h"

namespace {

using namespace TolvaneCommon;
using namespace TolvaneCommon::IcomEventLogging;

// The value type needs a default constructor and a comparison. The helper returns void because
// ASSERT_TRUE leaves the function with a plain return; that ends only this helper, and the calling
// test goes on.
template <class V>
void ExpectRoundTrip(const V& values, const std::wstring& text) {
  EXPECT_EQ(values.GetJsonString(), text);
  V back;
  ASSERT_TRUE(back.SetFromJsonString(text));
  EXPECT_EQ(back, values);
}

TEST(EventLogValues, EachLayoutWritesAndReadsBack) {
  // The expected texts have their keys in alphabetical order, so NewRole comes before OldRole
  // although the constructor takes the old value first.
  ExpectRoundTrip(CreateUserValues(L"u1", UserRole::Voder), LR"({"Login":"u1","Role":"Voder"})");
  ExpectRoundTrip(ChangeUserRoleValues(UserRole::Operator, UserRole::Coordinator),
                  LR"({"NewRole":"Coordinator","OldRole":"Operator"})");
  ExpectRoundTrip(ChangeUserNameValues(L"op1", L"\"op\\2\""), LR"({"NewName":"\"op\\2\"","OldName":"op1"})");
  ExpectRoundTrip(AbonentEnableDBLoggingValues(L"a1", true), LR"({"AbonentId":"a1","Enable":true})");
  ExpectRoundTrip(AbonentEnableDBLoggingValues(L"a2", false), LR"({"AbonentId":"a2","Enable":false})");
  ExpectRoundTrip(LoginDoppelgangerKp4xxValues(L"404-0033"), LR"({"DeviceId":"404-0033"})");
  // The login is the same, so the difference comes from the role alone.
  EXPECT_NE(CreateUserValues(L"u1", UserRole::Voder), CreateUserValues(L"u1", UserRole::Abonent));
}

// Every failing text, and what the members hold afterwards.
TEST(EventLogValues, FailuresLeaveWhatWasReadBefore) {
  struct Case {
    const wchar_t* text;
    bool reads;
    const wchar_t* oldName;  // after the read, starting from ("was-old", "was-new")
    const wchar_t* newName;
  };
  // OldName is read before NewName and the first failure stops the reading. With only OldName
  // given, "op1" is therefore kept; with a null OldName, the valid NewName is never taken. Broken
  // JSON and a wrong root return false and do not throw. Keys are case-sensitive, and unknown ones
  // are ignored.
  const Case cases[] = {
      {L"{}", false, L"was-old", L"was-new"},
      {L"{ }", false, L"was-old", L"was-new"},
      {L"not json", false, L"was-old", L"was-new"},
      {LR"(["OldName","NewName"])", false, L"was-old", L"was-new"},
      {LR"("OldName")", false, L"was-old", L"was-new"},
      {LR"({"OldName":"op1"})", false, L"op1", L"was-new"},
      {LR"({"OldName":"op1","NewName":7})", false, L"op1", L"was-new"},
      {LR"({"OldName":null,"NewName":"n"})", false, L"was-old", L"was-new"},
      {LR"({"oldname":"o","NewName":"n"})", false, L"was-old", L"was-new"},
      {LR"({"OldName":"o","NewName":"n","Extra":[1]})", true, L"o", L"n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.text));
    // A new object for each row keeps one row's partial result out of the next.
    ChangeUserNameValues values(L"was-old", L"was-new");
    EXPECT_EQ(values.SetFromJsonString(c.text), c.reads);
    EXPECT_EQ(values.OldName, c.oldName);
    EXPECT_EQ(values.NewName, c.newName);
  }
}

TEST(EventLogValues, RolesAndFlags) {
  ChangeUserRoleValues roles;
  ASSERT_TRUE(roles.SetFromJsonString(LR"({"OldRole":"Voder","NewRole":"Superuser"})"));
  EXPECT_EQ(roles.OldRole, UserRole::Voder);
  EXPECT_EQ(roles.NewRole, UserRole::Operator);  // an unknown role reads as Operator
  // An unknown role text is accepted, but a role that is no text fails.
  EXPECT_FALSE(roles.SetFromJsonString(LR"({"OldRole":1,"NewRole":"Voder"})"));

  struct Flag {
    const wchar_t* json;
    bool reads;
    bool enable;
  };
  // Null and numbers convert to a flag: null and 0 give false, and any other number, such as 0.5,
  // gives true. Texts, arrays and objects fail, and Enable then keeps the true it started with.
  const Flag flags[] = {{L"true", true, true},      {L"false", true, false}, {L"null", true, false},
                        {L"1", true, true},         {L"0", true, false},     {L"0.5", true, true},
                        {L"\"true\"", false, true}, {L"[]", false, true},    {L"{}", false, true}};
  for (const Flag& f : flags) {
    SCOPED_TRACE(text::UTF16_UTF8(f.json));
    AbonentEnableDBLoggingValues values(L"before", true);
    EXPECT_EQ(values.SetFromJsonString(LR"({"AbonentId":"a1","Enable":)" + std::wstring(f.json) + L"}"), f.reads);
    // AbonentId holds for the failing rows too, because it is read before Enable.
    EXPECT_EQ(values.AbonentId, L"a1");
    EXPECT_EQ(values.Enable, f.enable);
  }
  CreateUserValues created(L"keep", UserRole::Voder);
  // The missing Login fails the read despite a valid Role, and the earlier login stays.
  EXPECT_FALSE(created.SetFromJsonString(LR"({"Role":"Voder"})"));
  EXPECT_EQ(created.Login, L"keep");
  LoginDoppelgangerKp4xxValues doppelganger;
  // Numbers are not turned into text, so the device id stays empty.
  EXPECT_FALSE(doppelganger.SetFromJsonString(LR"({"DeviceId":404})"));
  EXPECT_EQ(doppelganger.DeviceId, L"");
}

}  // namespace
