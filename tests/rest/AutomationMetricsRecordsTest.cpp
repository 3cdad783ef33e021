// Automation state machines; device and server metrics and update progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordTestSupport.h"
#include "base/json/JsonException.h"
#include "rest/AutomationStateMachine.h"
#include "rest/DeviceMetrics.h"
#include "rest/ServerMetrics.h"
#include "rest/UpdatingDevices.h"

namespace {

using namespace RestApi;
using rest_test::Fixture;
using rest_test::Json;
using rest_test::Written;

// A member of the wrong kind never makes this reading fail: FromJson returns true for every row,
// and the written text shows what was kept. Each row gets a fresh machine, so nothing carries over
// from the row before.
TEST(AutomationRecord, MembersOfTheWrongKind) {
  struct Case {
    std::wstring in;
    std::wstring written;
  };
  // A list of ids stops at its first non-string, so ["a",1,"b"] keeps only "a", and a plain string
  // in place of a list gives a list that is present but empty. Variable ids form a set, so
  // ["b","a","b"] is written as ["a","b"]. An unknown Type name falls back to "Full", while a
  // numeric Type leaves the member unset. A null Enabled reads as false, and a TriggerCounter of
  // -1 is dropped.
  const std::vector<Case> cases = {
      {L"{}", L"{}"},
      {LR"({"EventsOnId":[],"EventsOffId":"e1","ActionsOnId":["a",1,"b"]})",
       LR"({"ActionsOnId":["a"],"EventsOffId":[],"EventsOnId":[]})"},
      {LR"({"StartOnVarIds":["b","a","b"],"OnVarIds":"v"})", LR"({"StartOnVarIds":["a","b"]})"},
      {LR"({"Type":"Hybrid","Enabled":null,"TriggerCounter":-1})", LR"({"Enabled":false,"Type":"Full"})"},
      {LR"({"Type":1,"Id":5,"TriggerCounter":3})", LR"({"TriggerCounter":3})"},
  };
  for (const Case& c : cases) {
    AutomationStateMachine machine;
    EXPECT_TRUE(machine.FromJson(Json(c.in)));
    EXPECT_EQ(Written(machine), c.written) << text::UTF16_UTF8(c.in);
  }
}

// One machine is read several times here, because keeping and clearing only show when an earlier
// reading has left a value behind.
TEST(AutomationRecord, VariableSetsKeepOrRaise) {
  AutomationStateMachine machine;
  machine.FromJson(Json(LR"({"OnVarIds":["v1"]})"));
  machine.FromJson(Json(LR"({"OnVarIds":"v2","EventsOnId":["e"]})"));
  EXPECT_EQ(*machine.OnVarIds, std::set<std::wstring>{L"v1"});  // only an array replaces a set
  machine.FromJson(Json(L"{}"));
  EXPECT_EQ(*machine.OnVarIds, std::set<std::wstring>{L"v1"});
  EXPECT_FALSE(machine.EventsOnId.has_value());  // a list goes with its key

  AutomationStateMachine raising;
  // In a variable set a non-string raises, unlike in the event and action lists, where it quietly
  // ends the list. "v" is stored before the 2 is met, so the caller is left with a partly filled
  // record: one variable id and no ErrorStr.
  EXPECT_THROW(raising.FromJson(Json(LR"({"Id":"sm","OffVarIds":["v",2],"ErrorStr":"e"})")), JSON::Exception);
  EXPECT_EQ(*raising.OffVarIds, std::set<std::wstring>{L"v"});
  EXPECT_FALSE(raising.ErrorStr.has_value());
  EXPECT_THROW(raising.FromJson(Json(L"[]")), JSON::Exception);

  AutomationVariable variable;
  variable.Id = L"gpi:1";
  // Only Id was set, so the other members show the defaults that are written in any case: empty
  // texts and the type "Bool".
  EXPECT_EQ(Written(variable), LR"({"Description":"","Id":"gpi:1","Type":"Bool","UserName":""})");
  EXPECT_EQ(Written(AutomationEvent{}), LR"({"Description":"","Id":"","UserName":""})");
  EXPECT_EQ(Written(AutomationAction{}), LR"({"Description":"","Id":""})");
}

TEST(DeviceMetricsRecord, TimestampIsAFullSigned64BitNumber) {
  struct Case {
    std::wstring value;
    std::int64_t read;
  };
  // 3000000000 is above 2147483647, the largest signed 32-bit number, so a narrower read would
  // show up here. A fraction or a number given as text is not converted: both 1.5 and "12" read as
  // 0.
  const std::vector<Case> cases = {
      {L"3000000000", 3000000000}, {L"1715679953120", 1715679953120}, {L"-5", -5}, {L"1.5", 0}, {LR"("12")", 0},
  };
  for (const Case& c : cases) {
    DeviceMetrics metrics;
    metrics.SetFromJson(Json(LR"({"DeviceId":"d","Timestamp":)" + c.value + L"}"));
    EXPECT_EQ(metrics.Timestamp, c.read) << text::UTF16_UTF8(c.value);
  }
}

TEST(DeviceMetricsRecord, SidesAndEquality) {
  const JSON::Value answer = Json(Fixture("device_metrics.json"));
  DeviceMetrics first, second;
  first.SetFromJson(answer);
  // The later answer is a copy with one key changed, so each comparison below depends on that key
  // alone.
  JSON::Value later = answer;
  later[L"Timestamp"] = 1715679999999L;
  second.SetFromJson(later);
  EXPECT_EQ(first, second);  // only the time stamp differs
  later[L"TimeDesynchronization"] = true;
  second.SetFromJson(later);
  EXPECT_NE(first, second);

  // Starting from a filled record makes it visible whether an absent key clears its side or leaves
  // the old one standing.
  DeviceMetrics metrics = first;
  metrics.SetFromJson(Json(LR"({"DeviceId":"d","ClientSideState":{}})"));
  EXPECT_TRUE(metrics.ClientSideState.has_value());
  // The expected value is the old server side with only its Receiver and Sender reset, not a newly
  // made state. Whatever those two resets leave alone must therefore still match the earlier
  // reading.
  TolvaneCommon::RtpState reset = first.ServerSideState;
  reset.Receiver.Reset();
  reset.Sender.Reset();
  EXPECT_EQ(metrics.ServerSideState, reset);  // reset when absent
  // Without this check the comparison above would prove nothing if the fixture's server side were
  // already in its reset state.
  EXPECT_NE(metrics.ServerSideState, first.ServerSideState);
  metrics.SetFromJson(Json(LR"({"DeviceId":"d"})"));
  EXPECT_FALSE(metrics.ClientSideState.has_value());
  EXPECT_THROW(metrics.SetFromJson(Json(L"[]")), JSON::Exception);
}

TEST(ServerMetricsRecord, FamiliesThatDoNotReadAreLeftOut) {
  ServerMetrics metrics;
  // Three cases are kept apart: an empty array reads well, an absent "Mixer" key raises, and a
  // "Mixer" that is no array returns false and leaves the list empty.
  EXPECT_TRUE(metrics.FromJson(Json(LR"({"Mixer":[]})")));
  EXPECT_THROW(metrics.FromJson(Json(L"{}")), JSON::Exception);
  EXPECT_FALSE(metrics.FromJson(Json(LR"({"Mixer":{}})")));
  EXPECT_TRUE(metrics.Mixer.empty());

  JSON::Value answer = Json(Fixture("server_metrics.json"));
  const JSON::Value family = answer[L"Mixer"][0UL];
  // Elements 1 and 2 cannot be read, one being an object with just a name and the other a number.
  // Element 3 repeats element 0, so finding it afterwards proves that reading went on past the bad
  // ones.
  answer[L"Mixer"][1UL] = Json(LR"({"Name":"broken"})");
  answer[L"Mixer"][2UL] = 7;
  answer[L"Mixer"][3UL] = family;
  // False reports that something was left out, not that nothing was read: both good families are
  // in the list.
  EXPECT_FALSE(metrics.FromJson(answer));
  ASSERT_EQ(metrics.Mixer.size(), 2u);
  EXPECT_EQ(metrics.Mixer[0], metrics.Mixer[1]);
}

TEST(UpdateRecords, ProgressAndDevices) {
  struct Case {
    std::wstring in;
    UpdatingProgressState::ProgressState progress;
    std::wstring text;
  };
  const std::vector<Case> cases = {
      {LR"({"progress":"InProgress"})", UpdatingProgressState::ProgressState::InProgress, L"InProgress"},
      {LR"({"progress":"Paused"})", UpdatingProgressState::ProgressState::Undefined, L"Undefined"},
      {LR"({"progress":3})", UpdatingProgressState::ProgressState::Undefined, L"Undefined"},
      {L"{}", UpdatingProgressState::ProgressState::Undefined, L"Undefined"},
  };
  for (const Case& c : cases) {
    UpdatingProgressState state;
    // Done is neither the expected value of a row nor the fallback, so an Undefined result must
    // come from the reading itself.
    state.progress = UpdatingProgressState::ProgressState::Done;
    state.FromJson(Json(c.in));
    EXPECT_EQ(state.progress, c.progress) << text::UTF16_UTF8(c.in);
    JSON::Value out;
    state.ToJson(out);
    // The unknown name "Paused" is not carried through; the writer gives the name of the state
    // that was stored.
    EXPECT_EQ(static_cast<const std::wstring&>(out[L"progress"]), c.text);
  }
  UpdatingDevices devices;
  devices.FromJson(Json(LR"({"Devices":["kp1",2,"kp3"]})"));
  // The list ends at the number, so "kp3" is lost although it is a proper string.
  EXPECT_EQ(devices.Devices, std::vector<std::wstring>{L"kp1"});
  UpdatingDeviceVersion version;
  version.FromJson(Json(LR"({"version":"3.4.2"})"));
  EXPECT_EQ(Written(version), LR"({"version":"3.4.2"})");
}

}  // namespace
