// The REST client's texts and small records: request kinds, the error body, the text and JSON
// helpers and the array conversion.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rest/LoginParams.h"
#include "rest/PflParams.h"
#include "rest/ReduState.h"
#include "rest/RestClientRequestType.h"
#include "rest/RestHelper.h"
#include "rest/RestPollState.h"
#include "rest/ServiceException.h"

namespace {

using RestApi::RestClientRequestType;

// The texts are compared whole, so a change to any character of them, or to the order of name and
// ID, fails here.
TEST(RestRequestKinds, DisplayTextsAndTheirFallback) {
  EXPECT_EQ(RestApi::GetReqWStr(12, RestClientRequestType::UsersListRequest),
            L"Request type: UsersListRequest, ID: 12");
  // The space before the comma belongs to this kind's expected text; the other kinds checked here
  // have none.
  EXPECT_EQ(RestApi::GetReqWStr(3, RestClientRequestType::StartMonitorDeviceRequest),
            L"Request type: StartMonitorDeviceRequest , ID: 3");
  const std::wstring fallback = L"Request type enum value (should be added to string converter): ";
  // A kind without a text of its own is shown by its enum value, so GetUserFiltersRequest gives
  // "94, ID: 7". The same goes for casts that name no known kind, and a negative ID is printed as
  // it is.
  EXPECT_EQ(RestApi::GetReqWStr(7, RestClientRequestType::GetUserFiltersRequest), fallback + L"94, ID: 7");
  EXPECT_EQ(RestApi::GetReqWStr(-1, static_cast<RestClientRequestType>(0)), fallback + L"0, ID: -1");
  EXPECT_EQ(RestApi::GetReqWStr(1, static_cast<RestClientRequestType>(96)), fallback + L"96, ID: 1");
  EXPECT_EQ(RestApi::GetReqStr(0, RestClientRequestType::Login), "Request type: Login, ID: 0");
  int withText = 0;
  // Counts the values from 0 to 96 that have a text: 72 of the 97, while the other 25 convert to
  // an empty string. Giving another kind in this range a text raises the count, and the number
  // below must follow.
  for (std::uint32_t v = 0; v <= 96; ++v)
    withText += !RestApi::RestClientRequestTypeConv().ToStr(static_cast<RestClientRequestType>(v)).empty();
  EXPECT_EQ(withText, 72);
}

// The parse result is not checked, so a text such as "not json" still goes on to FromJson, which
// has to cope with whatever value the failed parse left behind.
RestApi::ServiceException ReadErrorBody(const std::string& text) {
  JSON::Value value;
  RestHelper::StringToJsonValue(text, value);
  RestApi::ServiceException error;
  error.FromJson(value);
  return error;
}

TEST(RestErrorBody, ReadsEachMemberByItself) {
  const auto full = ReadErrorBody(R"({"Title":"Busy","Status":3,"Detail":"later"})");
  EXPECT_EQ(full.Title(), L"Busy");
  EXPECT_EQ(full.Status(), 3);
  EXPECT_EQ(full.Detail(), L"later");
  EXPECT_FALSE(full.IsEmpty());
  EXPECT_STREQ(full.what(), "");
  // Without the key the part is absent, and the accessor tells that by a null pointer. Callers
  // have to test for it before reading a member.
  EXPECT_EQ(RestApi::GetPasswordExpirationInfo(full.PasswordExpiration()), nullptr);

  const auto expiry = ReadErrorBody(R"({"PasswordExpirationInfo":{"UsrLogin":"op","NeedChange":true}})");
  ASSERT_NE(RestApi::GetPasswordExpirationInfo(expiry.PasswordExpiration()), nullptr);
  EXPECT_EQ(RestApi::GetPasswordExpirationInfo(expiry.PasswordExpiration())->UsrLogin, L"op");
  EXPECT_TRUE(RestApi::GetPasswordExpirationInfo(expiry.PasswordExpiration())->NeedChange);
  // IsEmpty does not look at the password part: this error carries one and still counts as empty.
  EXPECT_TRUE(expiry.IsEmpty());

  // The key alone makes the part present, even with an empty object as its value; NeedChange is
  // then false.
  const auto emptyPart = ReadErrorBody(R"({"PasswordExpirationInfo":{}})");
  ASSERT_NE(RestApi::GetPasswordExpirationInfo(emptyPart.PasswordExpiration()), nullptr);
  EXPECT_FALSE(RestApi::GetPasswordExpirationInfo(emptyPart.PasswordExpiration())->NeedChange);

  struct Case {
    const char* body;
    int status;
    bool needChange;
  };
  // A Status that is text or has a fraction is not converted but reads as 0. NeedChange is more
  // lenient: the number 1 counts as true and 0 as false, while the text "yes" is no true value.
  for (const Case& c :
       {Case{"not json", 0, false}, Case{R"({"Status":"3"})", 0, false}, Case{R"({"Status":3.5})", 0, false},
        Case{R"({"PasswordExpirationInfo":{"NeedChange":1}})", 0, true},
        Case{R"({"PasswordExpirationInfo":{"NeedChange":0}})", 0, false},
        Case{R"({"PasswordExpirationInfo":{"NeedChange":"yes"}})", 0, false}}) {
    const auto error = ReadErrorBody(c.body);
    EXPECT_EQ(error.Status(), c.status) << c.body;
    EXPECT_TRUE(error.IsEmpty()) << c.body;
    const auto* info = RestApi::GetPasswordExpirationInfo(error.PasswordExpiration());
    // The null test comes first because the bodies without a password part give no info to read;
    // they count as needing no change.
    EXPECT_EQ(info != nullptr && info->NeedChange, c.needChange) << c.body;
  }
  // The constructor joins title and detail into "T: D".
  EXPECT_STREQ(RestApi::ServiceException(L"T", 1, L"D").what(), "T: D");
  EXPECT_STREQ(RestApi::ServiceException().what(), "");
}

// Both bodies are compared as whole texts, so the order of the keys matters: they come out
// alphabetically, which puts PasswordExpirationInfo between Detail and Status.
TEST(RestErrorBody, WritesThePasswordPartOnlyWhenPresent) {
  JSON::Value plain;
  RestApi::ServiceException(L"T", 2, L"D").ToJson(plain);
  EXPECT_EQ(plain.GetString(), LR"({"Detail":"D","Status":2,"Title":"T"})");
  JSON::Value withPart;
  RestApi::ServiceException({L"u", true}, L"T", 2, L"D").ToJson(withPart);
  EXPECT_EQ(withPart.GetString(),
            LR"({"Detail":"D","PasswordExpirationInfo":{"NeedChange":true,"UsrLogin":"u"},)"
            LR"("Status":2,"Title":"T"})");
}

TEST(RestTextHelpers, ConversionsAtTheLibraryEdge) {
  JSON::Value value;
  // Parsing stops after the first complete value: the text behind the object is ignored and the
  // call still succeeds. A value that is cut off, as in the array below, fails.
  EXPECT_TRUE(RestHelper::StringToJsonValue(std::string(R"({"a":1} trailing)"), value));
  EXPECT_EQ(value.GetString(), LR"({"a":1})");
  EXPECT_FALSE(RestHelper::StringToJsonValue(std::string(R"({"a":[1,)"), value));
  EXPECT_FALSE(RestHelper::StringToJsonValue(std::string(), value));
  // Only the outer quotes are added; a quote inside the text is not escaped.
  EXPECT_EQ(RestHelper::ToQuotedEnvString(L"a\"b"), "\"a\"b\"");
  // ToWideString puts a question mark for a byte that is not UTF-8, whereas Env::to_std_wstring
  // below throws std::range_error on malformed input.
  EXPECT_EQ(RestHelper::ToWideString("\xff"), L"?");
  EXPECT_EQ(Env::to_string(std::wstring(1, static_cast<wchar_t>(0x110000))), "");
  // Wide strings hold UTF-16 units even where wchar_t is wider. U+1F600 less 0x10000 is 0xF600;
  // its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
  EXPECT_EQ(Env::to_std_wstring("\xF0\x9F\x98\x80"), std::wstring({wchar_t(0xD83D), wchar_t(0xDE00)}));
  EXPECT_EQ(Env::to_std_wstring("z\xC3\xA9"), L"z\u00e9");
  // A lead byte that announces two bytes, with the second one missing.
  EXPECT_THROW(Env::to_std_wstring("\xC3"), std::range_error);
  EXPECT_THROW(Env::to_std_wstring("\xED\xA0\x80"), std::range_error);  // a surrogate
  std::map<std::string, std::string> params{{"k", "a%20b%2B"}, {"plain", "x"}};
  // Values are decoded in place: %20 becomes a space and %2B a plus sign, and a value without
  // escapes stays as it is.
  RestHelper::QueryParamsDecode(params);
  EXPECT_EQ(params["k"], "a b+");
  EXPECT_EQ(params["plain"], "x");
  EXPECT_EQ(RestHelper::GetKeyFromArgs("plain", params), L"x");
  EXPECT_THROW(RestHelper::GetKeyFromArgs("absent", params), std::out_of_range);
}

// A record whose reader looks a member up directly, so that a non-object element throws.
struct StrictRecord {
  // The result is always true, so an element that cannot be read shows itself only by the
  // exception from the lookup or the cast.
  bool FromJson(const JSON::Value& in) {
    id = static_cast<const std::wstring&>(in[L"Id"]);
    return true;
  }
  void ToJson(JSON::Value& out) const { out[L"Id"] = id; }
  std::wstring id;
};

std::vector<std::wstring> Ids(const std::string& text) {
  std::vector<std::wstring> ids;
  for (const auto& r : RestHelper::JsonStringToVector<StrictRecord>(text)) ids.push_back(r.id);
  return ids;
}

TEST(RestArrayConversion, ReadsOnlyArraysAndLeavesOutUnreadableElements) {
  using Ids_t = std::vector<std::wstring>;
  // Nothing but a complete array at the top level is read. An array inside an object does not
  // count, and the last text, whose closing bracket is missing, does not even give its finished
  // first element.
  for (const char* nothing : {"", "[]", "null", "5", "\"x\"", "{}", R"({"list":[{"Id":"a"}]})", R"([{"Id":"a"})"})
    EXPECT_TRUE(Ids(nothing).empty()) << nothing;
  // Duplicates stay, in their order, and the second array after the first is ignored.
  EXPECT_EQ(Ids(R"([{"Id":"a"},{"Id":"a"},{"Id":"b"}] [{"Id":"c"}])"), (Ids_t{L"a", L"a", L"b"}));
  // The number and the object without an Id both make the reader throw. Each is dropped by itself,
  // so "b" behind the 7 is still read.
  EXPECT_EQ(Ids(R"([{"Id":"a"},7,{"Id":"b"},{}])"), (Ids_t{L"a", L"b"}));

  std::vector<StrictRecord> none;
  EXPECT_EQ(RestHelper::VectorToJsonString(none), "[]");
  const std::vector<StrictRecord> two{{L"x"}, {L"y\u00e9"}};
  EXPECT_EQ(RestHelper::VectorToJsonString(two), "[{\"Id\":\"x\"},{\"Id\":\"y\xC3\xA9\"}]");
  int calls = 0;
  // With no elements the converter must not run, which the counter below confirms.
  EXPECT_EQ(Serializer::VectorAsJSONString<StrictRecord>(none,
                                                         [&](const StrictRecord&) {
                                                           ++calls;
                                                           return JSON::Value();
                                                         }),
            "[]");
  EXPECT_EQ(calls, 0);
}

TEST(RestRecords, RedundancyStateLoginBodyPflAndClientState) {
  JSON::Value value;
  // An unknown state text reads as Inactive, and the members missing from the body get their
  // resting values: link disconnected, storage not in sync.
  RestHelper::StringToJsonValue(std::string(R"({"ServerState":"Active","PartnerState":"Bogus"})"), value);
  RestApi::ReduState state;
  state.FromJson(value);
  EXPECT_EQ(state.ServerState, Redundancy::ServicesControlActive);
  EXPECT_EQ(state.PartnerState, Redundancy::ServicesControlInactive);
  EXPECT_EQ(state.MainLinkState, Redundancy::StateDisconnected);
  EXPECT_FALSE(state.StorageSyncState);

  RestApi::LoginParams login;
  login.Login = L"admin";
  login.Password = L"pw";
  JSON::Value body = JSON::Object();
  // ToJson replaces the whole body rather than adding to it, so this key must be gone afterwards.
  // The expected text also shows that DoNotKickMeOut and Language are left out until they are set.
  body[L"Stale"] = 1;
  login.ToJson(body);
  EXPECT_EQ(body.GetString(), LR"({"KickOutOldSession":false,"Login":"admin","Password":"pw","WorkstationId":""})");
  login.DoNotKickMeOut = true;
  login.Language = TolvaneCommon::Language::ru;
  login.ToJson(body);
  EXPECT_NE(body.GetString().find(L"\"DoNotKickMeOut\":true"), std::wstring::npos);
  EXPECT_NE(body.GetString().find(L"\"Language\":\"ru\""), std::wstring::npos);

  RestApi::PflParams pfl;
  // An unknown PflType turns into Off instead of failing the read.
  RestHelper::StringToJsonValue(std::string(R"({"AbonentId":"a","PflType":"Nonsense"})"), value);
  pfl.FromJson(value);
  EXPECT_EQ(pfl.PflType, TolvaneCommon::PflType::Off);
  pfl.PflType = TolvaneCommon::PflType::MixSpeak;
  JSON::Value written;
  pfl.ToJson(written);
  EXPECT_EQ(written.GetString(), LR"({"AbonentId":"a","PflType":"MixSpeak"})");

  TolvaneCommon::RestPollState poll;
  // Only B is made Active, so CopyTo has to choose B as the current server and take the state and
  // network index from B's half, not A's.
  poll.B.ServerState = Redundancy::ServicesControlActive;
  poll.B.NetworkIdx = 1;
  TolvaneCommon::ClientRedundancyState client;
  poll.CopyTo(client);
  EXPECT_EQ(client.CurrentServer, Redundancy::RedundancyRoleB);
  EXPECT_EQ(client.ServerState, Redundancy::ServicesControlActive);
  EXPECT_EQ(client.NetworkIdx, 1u);
}

}  // namespace
