// The settings, system and record notifications: what each reads from present, missing and
// malformed payloads, what it writes, and that a type name never changes its class.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/utfconv.h"
#include "core/TestLog.h"
#include "rest/DeviceNotifications.h"
#include "rest/MatrixConfigChangeNotify.h"
#include "rest/NotifyPayload.h"
#include "rest/RecordNotifications.h"
#include "rest/RecordTestSupport.h"
#include "rest/SettingsNotifications.h"

namespace {

using namespace RestApi;
using rest_test::Json;
using rest_test::Written;

// Feeds hand-written payloads to the notification classes and checks the fields, the result of
// FromJson and the text that is written back. FromJson replaces the earlier content, so objects
// are often filled first or read into twice to show that nothing old survives. A false result does
// not always mean that nothing was read: the user filter reader refuses the whole payload, while
// the device change reader keeps the good part and reports the loss. The tests share no state.
TEST(SettingsNotifications, ErrorNotify) {
  struct Case {
    const wchar_t* json;
    TolvaneCommon::ErrorNotifySeverity severity;
    const wchar_t* description;
    const wchar_t* descriptionRus;
  };
  using S = TolvaneCommon::ErrorNotifySeverity;
  // A severity that is missing, numeric or in the wrong case becomes Error, so an unreadable
  // severity is shown as the gravest of the three used here. Descriptions of the wrong type become
  // empty, and the read still succeeds.
  const Case cases[] = {
      {LR"({"Severity":"Warning","Description":"Disk full","DescriptionRus":"Диск заполнен"})", S::Warning,
       L"Disk full", L"Диск заполнен"},
      {LR"({"Severity":"Info","Description":"<b>x</b>\n"})", S::Info, L"<b>x</b>\n", L""},
      {LR"({"Severity":"warning","Description":5})", S::Error, L"", L""},
      {LR"({"Severity":1})", S::Error, L"", L""},
      {LR"({})", S::Error, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.json));
    ErrorNotify notify;
    EXPECT_TRUE(notify.FromJson(Json(c.json)));
    EXPECT_EQ(notify.Severity, c.severity);
    EXPECT_EQ(notify.Description, c.description);  // kept verbatim
    EXPECT_EQ(notify.DescriptionRus, c.descriptionRus);
  }
  EXPECT_EQ(Written(ErrorNotify(S::Info, L"a", L"б")),
            LR"({"Description":"a","DescriptionRus":"б","Severity":"Info","Type":"ErrorNotify"})");
}

TEST(SettingsNotifications, ShowModalWindow) {
  ShowModalWindowNotify notify(L"sm", L"m", L"u0");
  ASSERT_TRUE(notify.FromJson(Json(LR"({"StateMachineName":"Doors","Message":"Open?"})")));
  EXPECT_FALSE(notify.UserId.has_value());  // a user id held before is dropped
  EXPECT_EQ(Written(notify), LR"({"Message":"Open?","StateMachineName":"Doors","Type":"ShowModalWindowNotify"})");
  // The second read starts from a notification holding "Doors" and "Open?". Both are missing here
  // and become empty strings, not leftovers.
  notify.FromJson(Json(LR"({"UserId":"u7"})"));
  EXPECT_EQ(notify.UserId, L"u7");
  // The optional user id is written only when there is one, while the two plain strings are
  // written even when empty.
  EXPECT_EQ(Written(notify), LR"({"Message":"","StateMachineName":"","Type":"ShowModalWindowNotify","UserId":"u7"})");
  // A numeric id is not turned into "7"; the value counts as absent and also drops the u7 held
  // before.
  notify.FromJson(Json(LR"({"UserId":7})"));
  EXPECT_FALSE(notify.UserId.has_value());
}

TEST(SettingsNotifications, UserFilters) {
  UserFiltersChangeNotify notify;
  // Without a user the filters belong to nobody, so the read fails and leaves Info untouched. An
  // empty user name is treated the same way below, even though its filter list is valid.
  EXPECT_FALSE(notify.FromJson(Json(LR"({"Info":{"AutomationDevicesFilter":["d1"]}})")));
  EXPECT_FALSE(notify.Info.AutomationDevicesFilter.has_value());
  EXPECT_FALSE(notify.FromJson(Json(LR"({"User":"","Info":{"AutomationDevicesFilter":[]}})")));
  EXPECT_FALSE(notify.Info.AutomationDevicesFilter.has_value());

  // An absent filter and an empty one are different values and must survive a round trip as such:
  // {} gives no value, while [] gives a value holding an empty list. Merging them would change
  // what is written back.
  ASSERT_TRUE(notify.FromJson(Json(LR"({"User":"op1","Info":{}})")));
  EXPECT_FALSE(notify.Info.AutomationDevicesFilter.has_value());
  EXPECT_EQ(Written(notify), LR"({"Info":{},"Type":"UserFiltersChangeNotify","User":"op1"})");
  ASSERT_TRUE(notify.FromJson(Json(LR"({"User":"op1","Info":{"AutomationDevicesFilter":[]}})")));
  ASSERT_TRUE(notify.Info.AutomationDevicesFilter.has_value());
  EXPECT_TRUE(notify.Info.AutomationDevicesFilter->empty());
  EXPECT_EQ(Written(notify),
            LR"({"Info":{"AutomationDevicesFilter":[]},"Type":"UserFiltersChangeNotify","User":"op1"})");
}

// A payload with nothing to write is written as {}, and every reader takes a missing payload as
// an empty object.
TEST(SettingsNotifications, EmptyPayloadsAreWrittenAsEmptyObjects) {
  EXPECT_EQ(Written(SessionDataNotify()), LR"({"Info":{},"Type":"SessionDataNotify"})");
  EXPECT_EQ(Written(DectConfigChangeNotify()), LR"({"Info":{},"Type":"DectConfigChangeNotify"})");
  EXPECT_EQ(Written(MixerConfigChangeNotify()), LR"({"Info":{},"Type":"MixerConfigChangeNotify"})");
  EXPECT_EQ(Written(ServerIntercomConfigChangeNotify()), LR"({"Info":{},"Type":"ServerIntercomConfigChangeNotify"})");
  EXPECT_EQ(Written(ServerSharedConfigChangedNotify()), LR"({"Info":{},"Type":"ServerSharedConfigChangedNotify"})");
  EXPECT_EQ(Written(AutomationStateMachineCreateNotify()),
            LR"({"StateMachine":{},"Type":"AutomationStateMachineCreateNotify"})");
  EXPECT_EQ(Written(CustomAttributesConfigChangeNotify()),
            LR"({"Attributes":[],"Type":"CustomAttributesConfigChangeNotify"})");

  SessionDataNotify session;
  // The payload is given a value first, so that the read without Info has something to clear.
  session.Info.PflPars.emplace();
  ASSERT_TRUE(session.FromJson(Json(LR"({"Type":"SessionDataNotify"})")));
  EXPECT_FALSE(session.Info.PflPars.has_value());

  ServerSharedConfigChangedNotify shared;
  // A payload of the wrong type is taken like a missing one: the text "policy" leaves no password
  // policy and the read succeeds.
  ASSERT_TRUE(shared.FromJson(Json(LR"({"Info":"policy"})")));
  EXPECT_FALSE(shared.Info.PasswordPolicy.has_value());

  CustomAttributesConfigChangeNotify attributes;
  // A single object is not accepted in place of a list of one; the attributes come out empty.
  ASSERT_TRUE(attributes.FromJson(Json(LR"({"Attributes":{"Id":"a1"}})")));
  EXPECT_TRUE(attributes.Attributes.empty());
}

TEST(SettingsNotifications, EventLogServicePasswordsReachLogsMasked) {
  EventLogQueryServiceInfo info;
  info.EventLogQueryServices.push_back({L"http://10.0.0.5:8080", L"audit", L"s3cret"});
  const EventLogQueryServicesChangeNotify notify(info);
  // Written gives the password in plain text, so a notification bound for a log has to go through
  // NotifyLogText instead.
  EXPECT_NE(Written(notify).find(L"s3cret"), std::wstring::npos);  // the server's form is kept
  const std::wstring line = NotifyLogText(notify);
  EXPECT_EQ(line.find(L"s3cret"), std::wstring::npos);
  // The key is still in the log line with stars as its value, which shows that the password was
  // replaced and that the line was not just cut short.
  EXPECT_NE(line.find(L"\"Password\":\"***\""), std::wstring::npos);
}

TEST(RecordNotifications, DeleteIdsAndPayloadKeys) {
  // Neither Id nor TrunkId is the key this class reads, so the id becomes empty and the t0 from
  // the constructor is lost.
  TrunkDeleteNotify trunk(L"t0");
  ASSERT_TRUE(trunk.FromJson(Json(LR"({"Id":"t1","TrunkId":"t2"})")));
  EXPECT_EQ(trunk.UniqueId, L"");
  GroupDeleteNotify group;
  // The key is right but the number is not converted to text, so the id is empty; it is still
  // written.
  group.FromJson(Json(LR"({"GroupId":42})"));
  EXPECT_EQ(group.GroupId, L"");
  EXPECT_EQ(Written(group), LR"({"GroupId":"","Type":"GroupDeleteNotify"})");
  // The key of the deleted record's id differs between classes: GroupId for a group, plain Id for
  // a mail server.
  MailServerDeleteNotify mail;
  mail.FromJson(Json(LR"({"Id":"m1"})"));
  EXPECT_EQ(Written(mail), LR"({"Id":"m1","Type":"MailServerDeleteNotify"})");

  MailServerCreateNotify created;
  // This class does not take its payload from Info, so the id and port given here are ignored
  // without an error.
  ASSERT_TRUE(created.FromJson(Json(LR"({"Info":{"Id":"m1","Port":587}})")));
  MailServerData fromEmpty;
  // The expected record is itself read from {} so that defaults set by reading, if there are some,
  // are the same on both sides.
  fromEmpty.FromJson(Json(L"{}"));
  EXPECT_EQ(Written(created.MailServer), Written(fromEmpty));  // as read from an empty object
}

TEST(RecordNotifications, GroupWrittenAndReadBack) {
  // Only three members are set, and only these appear in the written Info. The quotes in the name
  // check that escaping on the way out is undone on the way in.
  Group group;
  group.Id = L"g1";
  group.Name = L"Studio \"A\"";
  group.Color = 16711680;
  const GroupChangeNotify notify(group);
  EXPECT_EQ(Written(notify),
            LR"({"Info":{"Color":16711680,"Id":"g1","Name":"Studio \"A\""},"Type":"GroupChangeNotify"})");
  GroupChangeNotify back;
  ASSERT_TRUE(back.FromJson(Json(Written(notify))));
  EXPECT_EQ(back.Info.Id, L"g1");
  EXPECT_EQ(back.Info.Name, L"Studio \"A\"");
  EXPECT_EQ(back.Info.Color, 16711680);
}

// "Type" chose the class when the notification was made; reading never renames it.
TEST(RecordNotifications, TypeNameStaysTheClassName) {
  UserChangeNotify user;
  // The foreign type name is ignored rather than refused, and the payload beside it is still read.
  ASSERT_TRUE(user.FromJson(Json(LR"({"Type":"GPIChangeNotify","Info":{"Id":"u1"}})")));
  EXPECT_EQ(user.TypeName(), L"UserChangeNotify");
  EXPECT_EQ(user.Info.Id, L"u1");
  MatrixConfigChangeNotify matrices;
  // Here Type is not even a string. The matrix id uses the key ID in capitals, and it is written
  // back the same way.
  ASSERT_TRUE(matrices.FromJson(Json(LR"({"Type":5,"Config":{"Infos":[{"ID":"m1","Name":"Main"}]}})")));
  EXPECT_EQ(matrices.TypeName(), L"MatrixConfigChangeNotify");
  EXPECT_EQ(Written(matrices),
            LR"({"Config":{"Infos":[{"ID":"m1","Name":"Main"}]},"Type":"MatrixConfigChangeNotify"})");
  // A missing Config clears the matrix read just before.
  ASSERT_TRUE(matrices.FromJson(Json(L"{}")));
  EXPECT_TRUE(matrices.Config.Infos.empty());
}

TEST(DeviceNotifications, InputsAndOutputs) {
  struct Case {
    const wchar_t* json;
    std::vector<std::uint32_t> indexes;
  };
  // Reading stops at the first element that is no unsigned 32-bit whole number and keeps what came
  // before it: 3, 5, "x", 7 gives 3 and 5, and -1, 2 gives nothing. 4294967295 is the largest
  // value that fits, so the next number ends the list. 1.0 is refused for its form although its
  // value is whole.
  const Case cases[] = {
      {LR"({"DeviceId":"d1","GPI":[3,5,"x",7]})", {3, 5}},
      {LR"({"DeviceId":"d1","GPI":[-1,2]})", {}},
      {LR"({"DeviceId":"d1","GPI":[4294967295,4294967296]})", {4294967295u}},
      {LR"({"DeviceId":"d1","GPI":[1.0]})", {}},
      {LR"({"DeviceId":"d1","GPI":{"0":1}})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.json));
    GPIDeleteNotify notify;
    ASSERT_TRUE(notify.FromJson(Json(c.json)));
    EXPECT_EQ(notify.DeviceId, L"d1");
    EXPECT_EQ(notify.GPI, c.indexes);
  }
  GPODeleteNotify outputs;
  // Index 0 is an ordinary output number and must not be taken for a missing value.
  outputs.FromJson(Json(LR"({"DeviceId":"d2","GPO":[0,2]})"));
  EXPECT_EQ(Written(outputs), LR"({"DeviceId":"d2","GPO":[0,2],"Type":"GPODeleteNotify"})");

  GPICreateNotify created;
  // A missing list is no error; it reads as empty and is written as [].
  ASSERT_TRUE(created.FromJson(Json(LR"({"DeviceId":"d1"})")));
  EXPECT_EQ(created.DeviceId, L"d1");
  EXPECT_TRUE(created.GPI.empty());
  EXPECT_EQ(Written(created), LR"({"DeviceId":"d1","GPI":[],"Type":"GPICreateNotify"})");

  GPOChangeNotify changed;
  // The type names the input class while the payload is for outputs; the object keeps its own
  // class and reads GPO.
  ASSERT_TRUE(
      changed.FromJson(Json(LR"({"Type":"GPIChangeNotify","DeviceId":"d1",)"
                            LR"("GPO":[{"Index":2,"Name":"Lamp","UserValue":"True"}]})")));
  EXPECT_EQ(changed.TypeName(), L"GPOChangeNotify");
  ASSERT_EQ(changed.GPO.size(), 1u);
  EXPECT_EQ(changed.GPO[0].UserValue, GPIO::UserValue::True);
  EXPECT_EQ(Written(changed),
            LR"({"DeviceId":"d1","GPO":[{"Index":2,"Name":"Lamp","UserValue":"True"}],)"
            LR"("Type":"GPOChangeNotify"})");
}

TEST(DeviceNotifications, DevicesAndAbonents) {
  DeviceDeletedNotify deleted(L"before");
  ASSERT_TRUE(deleted.FromJson(Json(LR"({"DeviceId":42})")));
  EXPECT_EQ(deleted.DeviceId, L"");

  test::TestLog log;
  DeviceChangeNotify changed;
  // The result is false because one added abonent was unreadable, yet Info and the good elements
  // are stored. A caller that drops the object on false would lose them.
  EXPECT_FALSE(
      changed.FromJson(Json(LR"({"Info":{"Id":"KP408-7","Title":"Desk"},)"
                            LR"("AddedAbonents":[{"Id":"KP408-7.03"},7,{"Id":"KP408-7.04"}]})")));
  EXPECT_EQ(changed.Info.Id, L"KP408-7");
  ASSERT_EQ(changed.AddedAbonents.size(), 2u);  // the element that is no abonent is left out
  EXPECT_EQ(changed.AddedAbonents[1].Id, L"KP408-7.04");
  EXPECT_TRUE(changed.RemovedAbonents.empty());
  // The loss is logged once for the list.
  EXPECT_EQ(log.Count(L"\"AddedAbonents\" left out"), 1u);
  // A plain string list stops at the first element that is no string, so "b" is lost too. The
  // abonent list above skips the bad element and goes on.
  EXPECT_FALSE(changed.FromJson(Json(LR"({"RemovedAbonents":["a",1,"b"]})")));
  EXPECT_EQ(changed.RemovedAbonents, std::vector<std::wstring>{L"a"});
  // Info and AddedAbonents are missing here and the result is true, so false stands for damaged
  // elements and not for absent members.
  EXPECT_TRUE(changed.FromJson(Json(LR"({"RemovedAbonents":["KP408-7.03"]})")));
  EXPECT_EQ(changed.RemovedAbonents, std::vector<std::wstring>{L"KP408-7.03"});

  DeviceStateNotify state;
  // The id appears twice, on the notification and inside its state, and the two are read
  // separately.
  ASSERT_TRUE(state.FromJson(Json(LR"({"Id":"KP408-7","State":{"DeviceId":"KP408-7","State":"Connected"}})")));
  EXPECT_EQ(state.Id, L"KP408-7");
  DeviceStateNotify back;
  ASSERT_TRUE(back.FromJson(Json(Written(state))));
  EXPECT_EQ(back.State.DeviceId, L"KP408-7");
  // The state is compared with the first read instead of a named value, so this line checks only
  // that writing and reading agree.
  EXPECT_EQ(back.State.State, state.State.State);

  AbonentNotify abonent;
  // The fixture is put into the payload as it stands and expected back unchanged, so it has to be
  // in the writer's own form, with the same key order and spacing.
  ASSERT_TRUE(abonent.FromJson(Json(L"{\"Info\":" + rest_test::Fixture("abonent_full.json") + L"}")));
  EXPECT_EQ(abonent.Info.Id, L"DECT-1.07");
  EXPECT_EQ(Written(abonent),
            L"{\"Info\":" + rest_test::Fixture("abonent_full.json") + L",\"Type\":\"AbonentNotify\"}");
}

}  // namespace
