/*
 * Checks how the REST records turn into JSON and back. Each test parses a literal through a small
 * helper, feeds it to a record's FromJson, and compares the fields or the exact text that ToJson
 * gives. The inputs mix good values with wrong types, so the tests also fix what a reader makes of
 * bad data: the field or list is emptied and the call goes on. One test also compares the JSON for
 * the peer with the text meant for logs.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "rest/DynamicConnectionData.h"
#include "rest/EventLogRecords.h"
#include "rest/MatrixConfig.h"

namespace {

// A parse failure is recorded with EXPECT, since ASSERT cannot be used in a function that returns
// a value; the caller then goes on with whatever v holds.
JSON::Value Json(const std::wstring& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v)) << text::UTF16_UTF8(text);
  return v;
}

TEST(RestRecords, DynamicConnectionDataRestForm) {
  RestApi::DynamicConnectionSpecificData data;
  JSON::Value out = Json(L"{}");
  data.ToJson(out);
  EXPECT_EQ(out.GetString(), L"{}");
  // Set beforehand so that reading {} has something to clear: FromJson replaces the whole record
  // and does not merge into it.
  data.CreatorId = L"x";
  ASSERT_TRUE(data.FromJson(Json(L"{}")));
  EXPECT_EQ(data, RestApi::DynamicConnectionSpecificData{});
  data.FromJson(Json(LR"({"TimeToRemove":-1,"CreatorId":5})"));
  EXPECT_FALSE(data.TimeToRemove.has_value());  // a negative time is none
  EXPECT_FALSE(data.CreatorId.has_value());
  data.FromJson(Json(LR"({"TimeToRemove":1700000000,"CreatorId":"op"})"));
  EXPECT_EQ(data.TimeToRemove, 1700000000u);
  data.ToJson(out);
  RestApi::DynamicConnectionSpecificData back;
  back.FromJson(out);
  EXPECT_EQ(back, data);
  EXPECT_EQ(RestApi::DynamicConnectionSpecificData::Name, L"DynamicConnectionSpecificData");
}

TEST(RestRecords, MatrixList) {
  RestApi::MatrixConfig config;
  // The 5 is no object, yet it keeps its place as a default entry, so the list has three items and
  // is written back with {"ID":""} in the middle.
  ASSERT_TRUE(config.FromJson(Json(LR"({"Infos":[{"ID":"m1"},5,{"ID":"m2","Name":"Main"}]})")));
  ASSERT_EQ(config.Infos.size(), 3u);
  EXPECT_EQ(config.Infos[0].Id, L"m1");
  EXPECT_FALSE(config.Infos[0].Name.has_value());
  EXPECT_EQ(config.Infos[1], RestApi::MatrixInfo{});
  EXPECT_EQ(config.Infos[2].Name, L"Main");
  JSON::Value out;
  config.ToJson(out);
  EXPECT_EQ(out.GetString(), LR"({"Infos":[{"ID":"m1"},{"ID":""},{"ID":"m2","Name":"Main"}]})");
  RestApi::MatrixConfig back;
  back.FromJson(out);
  EXPECT_EQ(back, config);
  // back still holds three entries here; an object where an array belongs must empty the list.
  back.FromJson(Json(LR"({"Infos":{}})"));
  EXPECT_TRUE(back.Infos.empty());
  RestApi::MatrixConfig empty;
  JSON::Value emptyJson;
  empty.ToJson(emptyJson);
  EXPECT_EQ(emptyJson.GetString(), LR"({"Infos":[]})");
}

TEST(RestRecords, EventLogServicesHidePasswordsInLogs) {
  RestApi::EventLogQueryServiceInfo info;
  ASSERT_TRUE(info.FromJson(Json(LR"({"EventLogQueryServices":[{"Url":"http://10.0.0.1","Password":"s3cret"},7]})")));
  ASSERT_EQ(info.EventLogQueryServices.size(), 2u);
  EXPECT_EQ(info.EventLogQueryServices[0].Url, L"http://10.0.0.1");
  EXPECT_EQ(info.EventLogQueryServices[0].Password, L"s3cret");
  EXPECT_EQ(info.EventLogQueryServices[1], RestApi::EventLogQueryServiceConfig{});
  // The peer gets the password; a log line never does.
  JSON::Value out;
  info.ToJson(out);
  EXPECT_NE(out.GetString().find(L"s3cret"), std::wstring::npos);
  EXPECT_EQ(info.ToLogText().find(L"s3cret"), std::wstring::npos);
  EXPECT_NE(info.ToLogText().find(L"***"), std::wstring::npos);
  EXPECT_EQ(info.EventLogQueryServices[0].ToLogText().find(L"s3cret"), std::wstring::npos);
  info.FromJson(Json(LR"({"EventLogQueryServices":{}})"));
  EXPECT_TRUE(info.EventLogQueryServices.empty());
  JSON::Value empty;
  info.ToJson(empty);
  EXPECT_EQ(empty.GetString(), LR"({"EventLogQueryServices":[]})");
}

TEST(RestRecords, ScreensaverFieldsAreOptional) {
  RestApi::DeviceScreensaverConfig config;
  config.ScreensaverOnTimeS = 300;
  JSON::Value out;
  config.ToJson(out);
  EXPECT_EQ(out.GetString(), LR"({"ScreensaverOnTimeS":300})");
  RestApi::DeviceScreensaverConfig back;
  back.UseScreensaver = true;
  back.FromJson(out);
  EXPECT_EQ(back, config);
  // 4294967296 is 2^32, one more than an unsigned 32-bit number can hold; it must give none rather
  // than wrap to 0.
  for (const wchar_t* time :
       {LR"({"ScreensaverOnTimeS":-5})", LR"({"ScreensaverOnTimeS":4294967296})", LR"({"ScreensaverOnTimeS":"300"})"}) {
    back.FromJson(Json(time));
    EXPECT_FALSE(back.ScreensaverOnTimeS.has_value());
  }
  // Zero is a real value, distinct from none. For the flags 1 reads as true and null as false,
  // while a string, as below, gives none.
  back.FromJson(
      Json(LR"({"ScreensaverOnTimeS":0,"UseScreensaver":1,"ForcedScreensaver":null,"ScreensaverText":"Hi"})"));
  EXPECT_EQ(back.ScreensaverOnTimeS, 0u);
  EXPECT_EQ(back.UseScreensaver, true);
  EXPECT_EQ(back.ForcedScreensaver, false);
  EXPECT_EQ(back.ScreensaverText, L"Hi");
  back.FromJson(Json(LR"({"UseScreensaver":"yes"})"));
  EXPECT_FALSE(back.UseScreensaver.has_value());
  // A root that is no object clears the fields left from the read before.
  back.FromJson(Json(L"[1]"));
  EXPECT_EQ(back, RestApi::DeviceScreensaverConfig{});
}

}  // namespace
