// Device monitoring bodies and list, and the media-service load notification.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/utfconv.h"
#include "rest/MediaServiceStatistics.h"
#include "rest/MonitorDeviceConfig.h"
#include "rest/RecordTestSupport.h"

namespace {

using namespace RestApi;
using rest_test::Json;
using rest_test::Written;

// Parses short JSON texts into the monitoring and media-service types, then compares the fields
// and the text written back. Most readers accept missing or mistyped members and replace what the
// object held before with a default, so several tests start from a filled object or reuse one
// across reads. Written text is compared as a whole string, which also fixes the alphabetical
// order of the keys.
TEST(DeviceMonitoring, RequestBody) {
  struct Case {
    const wchar_t* json;
    const wchar_t* id;
    DeviceMonitoredState state;
  };
  // State names match by exact case, so "monitored" falls back to NotMonitored. A numeric id is
  // not converted to text, and a body that is no object reads like an empty one.
  const Case cases[] = {
      {LR"({"DeviceId":"d1","MonitoredState":"Monitored"})", L"d1", DeviceMonitoredState::Monitored},
      {LR"({"DeviceId":"d1","MonitoredState":"monitored"})", L"d1", DeviceMonitoredState::NotMonitored},
      {LR"({"DeviceId":7,"MonitoredState":1})", L"", DeviceMonitoredState::NotMonitored},
      {LR"({})", L"", DeviceMonitoredState::NotMonitored},
      {LR"("d1")", L"", DeviceMonitoredState::NotMonitored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.json));
    MonitorDeviceStartRequest body;
    // Both fields start away from their defaults. A reader that merely skipped a bad member would
    // leave "before" and Monitored in place and fail the later cases.
    body.DeviceId = L"before";
    body.MonitoredState = DeviceMonitoredState::Monitored;
    EXPECT_TRUE(body.FromJson(Json(c.json)));
    EXPECT_EQ(body.DeviceId, c.id);
    EXPECT_EQ(body.MonitoredState, c.state);
  }
  MonitorDeviceStopRequest stop;
  stop.DeviceId = L"d2";
  // The target already holds a member, and its absence from the expected text shows that ToJson
  // replaces the value instead of adding to it. The state was never set, so NotMonitored is the
  // stop request's default.
  JSON::Value out = Json(LR"({"Other":1})");
  stop.ToJson(out);
  EXPECT_EQ(out.GetString(), LR"({"DeviceId":"d2","MonitoredState":"NotMonitored"})");
  // The cast makes a state that has no name; it is written as an empty string, not as a number.
  stop.MonitoredState = static_cast<DeviceMonitoredState>(2);
  EXPECT_EQ(Written(stop), LR"({"DeviceId":"d2","MonitoredState":""})");
}

TEST(DeviceMonitoring, ListAndItsNotification) {
  // The constructor marks each id Monitored and keeps order and duplicates: d1 is given twice and
  // written twice.
  MonitorDeviceConfig config({L"d1", L"d2", L"d1"});
  EXPECT_EQ(Written(config),
            LR"({"Info":[{"DeviceId":"d1","MonitoredState":"Monitored"},)"
            LR"({"DeviceId":"d2","MonitoredState":"Monitored"},)"
            LR"({"DeviceId":"d1","MonitoredState":"Monitored"}]})");

  MonitorDeviceChangeNotify notify;
  EXPECT_EQ(notify.TypeName(), L"MonitorDeviceChangeNotify");
  // The 7 between the two objects becomes a default entry instead of being dropped, so the size is
  // 3 and d3 stays at index 2.
  ASSERT_TRUE(
      notify.FromJson(Json(LR"({"Type":"MonitorDeviceChangeNotify","Config":{"Info":[)"
                           LR"({"DeviceId":"d1","MonitoredState":"NotMonitored"},7,)"
                           LR"({"DeviceId":"d3","MonitoredState":"Monitored"}]}})")));
  ASSERT_EQ(notify.Config.Info.size(), 3u);
  EXPECT_EQ(notify.Config.Info[1].DeviceId, L"");
  // Ids are collected whatever the entry's state: d1 is NotMonitored and still listed, and so is
  // the empty id of the default entry.
  EXPECT_EQ(MonitorDeviceConfig::GetMonitoredIds(notify.Config), (std::vector<std::wstring>{L"d1", L"", L"d3"}));
  EXPECT_EQ(Written(notify),
            LR"({"Config":{"Info":[{"DeviceId":"d1","MonitoredState":"NotMonitored"},)"
            LR"({"DeviceId":"","MonitoredState":"NotMonitored"},)"
            LR"({"DeviceId":"d3","MonitoredState":"Monitored"}]},"Type":"MonitorDeviceChangeNotify"})");
  // The notification still holds three entries on the first pass, so a missing Config has to clear
  // the list rather than leave it alone.
  for (const wchar_t* json :
       {LR"({"Type":"MonitorDeviceChangeNotify"})", LR"({"Config":{"Info":{}}})", LR"({"Config":5})", L"[]"}) {
    SCOPED_TRACE(text::UTF16_UTF8(json));
    EXPECT_TRUE(notify.FromJson(Json(json)));
    EXPECT_TRUE(notify.Config.Info.empty());
  }

  std::vector<std::wstring> ids{L"d1", L"d2", L"d1"};
  // The result tells whether the list changed. d2 is already there and refused, while D2 counts as
  // another id because case matters.
  EXPECT_FALSE(MonitorDeviceConfig::AddMonitoredDeviceId(ids, L"d2"));
  EXPECT_TRUE(MonitorDeviceConfig::AddMonitoredDeviceId(ids, L"D2"));
  // Only the first match is removed: d1, d2, d1, D2 becomes d2, d1, D2.
  EXPECT_TRUE(MonitorDeviceConfig::RemoveMonitoredDeviceId(ids, L"d1"));
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"d2", L"d1", L"D2"}));
  EXPECT_FALSE(MonitorDeviceConfig::RemoveMonitoredDeviceId(ids, L"d9"));
}

TEST(MediaServices, CountersReadFullUnsignedValues) {
  struct Case {
    const wchar_t* json;
    std::uint64_t value;
  };
  // Only non-negative whole numbers are taken. A sign, a fraction, quotes or null give 0, with no
  // rounding or conversion from text.
  const Case cases[] = {
      {L"7", 7},
      {L"2147483648", 2147483648u},  // above 2^31: kept, not 0
      {L"9223372036854775807", 9223372036854775807u},
      {L"-1", 0},
      {L"7.5", 0},
      {L"\"7\"", 0},
      {L"null", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.json));
    MediaServiceStatistics::Counters counters;
    // The 99 makes sure that an expected 0 comes from the reader and not from a fresh object.
    counters.PendingRequests = 99;
    EXPECT_TRUE(
        counters.SetFromJson(Json(LR"({"ServiceType":"Logging","PendingRequests":)" + std::wstring(c.json) + L"}")));
    EXPECT_EQ(counters.PendingRequests, c.value);
    EXPECT_EQ(counters.ServiceType, Tolvane::Core::ServiceType::Logging);
  }
  MediaServiceStatistics::Counters unknown;
  // A service name in the wrong case becomes Undefined, and the counters missing from the input
  // are written as 0.
  unknown.SetFromJson(Json(LR"({"ServiceType":"logging"})"));
  EXPECT_EQ(unknown.ServiceType, Tolvane::Core::ServiceType::Undefined);
  JSON::Value out;
  unknown.GetToJson(out);
  EXPECT_EQ(out.GetString(),
            LR"({"ActiveDevices":0,"AssignedProviders":0,"PendingRequests":0,"ServiceType":"Undefined",)"
            LR"("TotalProviders":0,"TotalRequests":0})");
}

TEST(MediaServices, Notification) {
  // The text has its keys in the writer's order so that it can be compared with the output
  // unchanged. 4294967296 is 2^32 and would turn into 0 if a counter were cut to 32 bits on either
  // way.
  const std::wstring text =
      LR"({"Counters":[{"ActiveDevices":3,"AssignedProviders":2,"PendingRequests":0,)"
      LR"("ServiceType":"Logging",)"
      LR"("TotalProviders":4,"TotalRequests":12},{"ActiveDevices":1,"AssignedProviders":1,)"
      LR"("PendingRequests":4294967296,)"
      LR"("ServiceType":"Generator","TotalProviders":1,"TotalRequests":4294967301}],)"
      LR"("Type":"MediaServicesChangeNotify"})";
  MediaServicesChangeNotify notify;
  ASSERT_TRUE(notify.FromJson(Json(text)));
  ASSERT_EQ(notify.Statistics.List.size(), 2u);
  EXPECT_EQ(notify.Statistics.List[1].PendingRequests, 4294967296u);
  EXPECT_EQ(Written(notify), text);

  // An element that is no object still takes a place in the list, with zero counters, so the
  // second element stays at index 1.
  ASSERT_TRUE(notify.FromJson(Json(LR"({"Counters":[5,{"TotalRequests":1}]})")));
  ASSERT_EQ(notify.Statistics.List.size(), 2u);
  EXPECT_EQ(notify.Statistics.List[0].TotalRequests, 0u);
  EXPECT_EQ(notify.Statistics.List[1].TotalRequests, 1u);
  for (const wchar_t* json : {LR"({"Counters":{}})", LR"({"Counters":3})", LR"({"Counters":null})", L"{}", L"\"x\""}) {
    SCOPED_TRACE(text::UTF16_UTF8(json));
    EXPECT_TRUE(notify.FromJson(Json(json)));
    EXPECT_TRUE(notify.Statistics.List.empty());
  }
  EXPECT_EQ(Written(notify), LR"({"Counters":[],"Type":"MediaServicesChangeNotify"})");
  // The statistics reader itself returns false when Counters is missing; the notification around
  // it accepted the same {} in the loop above.
  MediaServiceStatistics bare;
  EXPECT_FALSE(bare.SetFromJson(Json(L"{}")));
}

}  // namespace
