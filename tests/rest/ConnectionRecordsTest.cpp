// Intercom connections with their ends, and the smaller connection records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordTestSupport.h"
#include "rest/Connection.h"
#include "rest/IntercomAbonentRef.h"
#include "rest/TolIntercomConnection.h"

namespace {

using namespace RestApi;
using namespace TolvaneCommon;
using rest_test::Json;
using rest_test::Written;
using End = TolIntercomConnection::AbonentInfo;

// The members listed here are written even when the input does not name them, with
// PartnerConnection as the default type. The other members appear only once they hold a value.
TEST(IntercomConnectionRecord, OnlyIdReadAndWrittenBack) {
  TolIntercomConnection connection;
  EXPECT_TRUE(connection.FromJson(Json(LR"({"Id":"c1"})")));
  EXPECT_EQ(Written(connection),
            LR"({"Abonents":[],"ConnectionType":"PartnerConnection","CustomAttributeValues":{},"Id":"c1"})");
  // Reading a lone Id must leave no trace of the absent keys, so the result equals a record whose
  // Id was set by hand.
  TolIntercomConnection expected;
  expected.Id = L"c1";
  EXPECT_EQ(connection, expected);
}

// In this table FromJson returns false only in the rows where an end of "Abonents" is left out.
// Other unfit values are dropped or replaced by a default, and the result stays true.
TEST(IntercomConnectionRecord, BadInput) {
  struct Case {
    std::wstring in;
    bool result;
    std::wstring written;
  };
  // Keys are written in alphabetical order, and these three end the text in most rows. Keys that
  // sort before "ConnectionType", such as "AutoType" and "Blocked", go in front of the tail. For
  // keys that sort after "Id", substr cuts off the closing brace so that they can be appended.
  const std::wstring tail = LR"("ConnectionType":"PartnerConnection","CustomAttributeValues":{},"Id":"c"})";
  // Names of enum values are case sensitive, so "groupConnection" leaves the default
  // PartnerConnection. A gain given as text loses the whole end, whereas 1e39, above the float
  // limit of about 3.4e38, loses only that gain. Of the custom attributes only "a" survives, as
  // "b" holds a number and the last key is empty. "SipNumbers" given as a string yields a list
  // that is set but empty, and a "SubtypeData" without a usable type is written with the type
  // "None".
  const std::vector<Case> cases = {
      {LR"({"Id":"c","ConnectionType":"GroupConnection"})", true,
       LR"({"Abonents":[],"ConnectionType":"GroupConnection","CustomAttributeValues":{},"Id":"c"})"},
      {LR"({"Id":"c","ConnectionType":"groupConnection","CommutationType":"intercom","AutoType":1})", true,
       LR"({"Abonents":[],)" + tail},
      // An end that cannot be read is left out; the ends and keys after it are read.
      {LR"({"Id":"c","Abonents":[{"AbonentId":"a"},{"AbonentId":"b","IoMode":5},{"AbonentId":"d"}],"Blocked":true})",
       false, LR"({"Abonents":[{"AbonentId":"a"},{"AbonentId":"d"}],"Blocked":true,)" + tail},
      {LR"({"Id":"c","Abonents":[{"AbonentId":"a","InGain":"loud"},7,{"AbonentId":"e","Role":"Program"}]})", false,
       LR"({"Abonents":[{"AbonentId":"e","Role":"Program"}],)" + tail},
      {LR"({"Id":"c","Abonents":{"AbonentId":"a"}})", true, LR"({"Abonents":[],)" + tail},
      // A gain no float can hold would make the connection unwritable: it is left unset.
      {LR"({"Id":"c","Abonents":[{"AbonentId":"a","InGain":1e39,"OutGain":-2.5}]})", true,
       LR"({"Abonents":[{"AbonentId":"a","OutGain":-2.5}],)" + tail},
      {LR"({"Id":"c","SipNumbers":[]})", true,
       LR"({"Abonents":[],)" + tail.substr(0, tail.size() - 1) + LR"(,"SipNumbers":[]})"},
      // A bad number does not end the list: each member takes its default.
      {LR"({"Id":"c","SipNumbers":[{"Number":5,"IsDefault":true},{"Number":"2002"}]})", true,
       LR"({"Abonents":[],)" + tail.substr(0, tail.size() - 1) +
           LR"(,"SipNumbers":[{"IsDefault":true,"Number":""},{"IsDefault":false,"Number":"2002"}]})"},
      {LR"({"Id":"c","SipNumbers":"2001"})", true,
       LR"({"Abonents":[],)" + tail.substr(0, tail.size() - 1) + LR"(,"SipNumbers":[]})"},
      {LR"({"Id":"c","CustomAttributeValues":{"a":"x","b":5,"":"y"}})", true,
       LR"({"Abonents":[],"ConnectionType":"PartnerConnection","CustomAttributeValues":{"a":"x"},"Id":"c"})"},
      {LR"({"Id":"c","TelephoneHybridCallAutoHangup":"Sometimes","TelHybridAirSwitchMode":"auto"})", true,
       LR"({"Abonents":[],)" + tail},
      {LR"({"Id":"c","AutoType":"Master","SourceTransmissionMode":"FlashingScreen"})", true,
       LR"({"Abonents":[],"AutoType":"Master",)" + tail.substr(0, tail.size() - 1) +
           LR"(,"SourceTransmissionMode":"FlashingScreen"})"},
      {LR"({"Id":"c","SubtypeData":{}})", true,
       LR"({"Abonents":[],)" + tail.substr(0, tail.size() - 1) + LR"(,"SubtypeData":{"Type":"None"}})"},
      {LR"({"Id":"c","SubtypeData":{"Type":""}})", true,
       LR"({"Abonents":[],)" + tail.substr(0, tail.size() - 1) + LR"(,"SubtypeData":{"Type":"None"}})"},
      {LR"({"Id":"c","SubtypeData":{"Type":"Multiabonent"},"Blocked":"no"})", true,
       LR"({"Abonents":[],)" + tail.substr(0, tail.size() - 1) + LR"(,"SubtypeData":{"Type":"Multiabonent"}})"},
      {LR"({"Id":"c","DynamicConnectionSpecificData":{"TimeToRemove":"soon"}})", true,
       LR"({"Abonents":[],"ConnectionType":"PartnerConnection","CustomAttributeValues":{},)"
       LR"("DynamicConnectionSpecificData":{},"Id":"c"})"},
  };
  for (const Case& c : cases) {
    TolIntercomConnection connection;
    EXPECT_EQ(connection.FromJson(Json(c.in)), c.result) << text::UTF16_UTF8(c.in);
    // The record is written back whatever FromJson returned, so the rows with a false result also
    // pin down what was kept.
    EXPECT_EQ(Written(connection), c.written) << text::UTF16_UTF8(c.in);
  }
}

// A refused subtype ends the reading: the members after it keep what they held.
TEST(IntercomConnectionRecord, RefusedSubtypeKeepsTheLaterMembers) {
  // These members are read after "SubtypeData", so they are the ones that a refused subtype must
  // leave alone.
  const std::wstring before =
      LR"({"Id":"c","Matrices":{"IFB":{"IsSource":true}},"IgsDefaultMode":"ListenTap","EnableThRoleMute":true,)"
      LR"("CustomAttributeValues":{"a":"x"},"DynamicConnectionSpecificData":{"CreatorId":"op"}})";
  // A subtype is refused when its name comes without what it needs: "MultiabonentReferenced" wants
  // a string as its reference id, so neither a missing one nor the number 5 will do, and "Proxy"
  // is not accepted with an empty list of ends.
  for (const std::wstring subtype :
       {LR"({"Type":"Subgroup"})", LR"({"Type":"MultiabonentReferenced"})",
        LR"({"Type":"MultiabonentReferenced","ReferenceConnectionId":5})", LR"({"Type":"Proxy","Abonents":[]})"}) {
    TolIntercomConnection connection;
    connection.FromJson(Json(before));
    // The comparison text is taken from the writer rather than from the input, so defaults added
    // by the writer do not count as differences.
    const std::wstring held = Written(connection);
    EXPECT_FALSE(connection.FromJson(Json(LR"({"Id":"c","Name":"n","SubtypeData":)" + subtype + L"}")))
        << text::UTF16_UTF8(subtype);
    // The name is read before the subtype, so it is stored even though the reading then fails.
    EXPECT_EQ(connection.Name, L"n");
    JSON::Value written;
    connection.ToJson(written);
    // The name is the one expected change. With it removed, the rest must equal the earlier text
    // exactly, which is why the record goes into a JSON value here and not straight into text.
    written.Delete(L"Name");
    EXPECT_EQ(written.GetString(), held) << text::UTF16_UTF8(subtype);
  }
  // This is the counterpart to the loop: without a refused subtype the reading runs to its end,
  // and absent keys then do clear the later members.
  TolIntercomConnection connection;
  connection.FromJson(Json(before));
  connection.FromJson(Json(LR"({"Id":"c"})"));  // absent keys clear, except the IGS default mode
  EXPECT_EQ(connection.IgsDefaultMode, IntercomOperationMode::ListenTap);
  EXPECT_FALSE(connection.EnableThRoleMute.has_value());
  EXPECT_FALSE(connection.Matrices.has_value());
}

TEST(IntercomConnectionRecord, EqualityCountsTheIgsModeButNotTheDynamicPart) {
  TolIntercomConnection a;
  a.FromJson(
      Json(LR"({"Id":"c","Abonents":[{"AbonentId":"x","Type":"Abonent"},{"AbonentId":"y","Type":"Group"}],)"
           LR"("IgsDefaultMode":"ListenTap","DynamicConnectionSpecificData":{"TimeToRemove":100}})"));
  TolIntercomConnection b = a;
  // The time goes from 100 to 40 and the two connections still compare equal, so equality cannot
  // be used to notice a change in the dynamic part.
  b.DynamicConnectionSpecificData->TimeToRemove = 40;
  EXPECT_EQ(a, b);
  b.IgsDefaultMode = IntercomOperationMode::ForcedOff;
  EXPECT_NE(a, b);
  // Going back to the original before each change means that every inequality has a single cause.
  b = a;
  // The order of the ends counts: the same two ends swapped make a different connection.
  std::swap(b.Abonents[0], b.Abonents[1]);
  EXPECT_NE(a, b);
  b = a;
  // A gain that is set to 0 differs from a gain that was never set.
  b.Abonents[0].InGain = 0.0f;
  EXPECT_NE(a, b);
}

TEST(IntercomConnectionEnd, StateComparisonAndSlots) {
  End end;
  ASSERT_TRUE(
      end.FromJson(Json(LR"({"AbonentId":"a","ConnectionState":"Listen","OperationMode":"ListenTap",)"
                        LR"("Role":"Master","TapMode":"TapIn","VoxMode":"OffDialog",)"
                        LR"("SpeakControlMode":"Hold","StateControlMode":"Cycle"})")));
  // The state repeats the seven modes of the end one by one, because the comparison between the
  // two types looks at these modes and not at the id of the end.
  IntercomStateData state;
  state.ConnectionState = IntercomConnectionState::Listen;
  state.OperationMode = IntercomOperationMode::ListenTap;
  state.Role = IntercomRole::Master;
  state.TapMode = IntercomTapMode::TapIn;
  state.VoxMode = IntercomVoxMode::OffDialog;
  state.SpeakControlMode = IntercomSpeakControlMode::Hold;
  state.StateControlMode = IntercomStateControlMode::Cycle;
  state.DialogMode = IntercomDialogMode::TappingDialog;  // not one of the seven
  EXPECT_TRUE(end == state);
  // One mode that is unset on the end but set in the state is enough to make them differ.
  end.VoxMode.reset();
  EXPECT_TRUE(end != state);

  End refused;
  // Program is set beforehand so that a role which was not read can be told from one that was
  // cleared or overwritten with Master.
  refused.Role = IntercomRole::Program;
  EXPECT_FALSE(refused.FromJson(Json(LR"({"AbonentId":"a","InGain":2,"Slot":{"SlotType":"Corner"},"Role":"Master"})")));
  EXPECT_EQ(refused.InGain, 2.0f);                 // read before the slot
  EXPECT_EQ(refused.Role, IntercomRole::Program);  // not read after it
  TolIntercomConnection connection;
  // The connection's result stays true here, unlike for an end with an unreadable IoMode or gain,
  // which is left out and turns the result to false. A refused slot thus costs the end its later
  // members but not its place in the list.
  EXPECT_TRUE(connection.FromJson(Json(LR"({"Id":"c","Abonents":[{"AbonentId":"a","Slot":{"SlotType":"Slot"}}]})")));
  ASSERT_EQ(connection.Abonents.size(), 1u);  // an end with a refused slot is kept
}

TEST(IntercomConnectionRecord, EndsFoundByTypeAndId) {
  TolIntercomConnection connection;
  // All three ends share the id "a" and differ only in type, the first having none at all.
  connection.FromJson(
      Json(LR"({"Id":"c","Abonents":[{"AbonentId":"a"},{"AbonentId":"a","Type":"Group"},)"
           LR"({"AbonentId":"a","Type":"Abonent"}]})"));
  // The const reference selects the const overload, so both versions of the lookup are exercised.
  const TolIntercomConnection& constant = connection;
  // The match is at index 2, not 0: an end without a type does not pass for an Abonent. The result
  // points into the Abonents vector, so adding or removing ends can invalidate it.
  EXPECT_EQ(constant.GetAbonentById(IntercomAbonentTypes::Abonent, L"a"), &connection.Abonents[2]);
  EXPECT_EQ(connection.GetAbonentById(IntercomAbonentTypes::Group, L"a"), &connection.Abonents[1]);
  EXPECT_EQ(connection.GetAbonentById(IntercomAbonentTypes::Group, L"b"), nullptr);
}

TEST(PlainConnectionRecord, CreationDate) {
  Connection connection;
  connection.FromJson(Json(LR"({"Id":"c","DateCreated":"2024/05/14 09:12:33.120"})"));
  JSON::Value out;
  connection.ToJson(out);
  // The raw JSON text is compared, and in it the writer escapes each slash as \/.
  EXPECT_EQ(out[L"DateCreated"].GetString(), LR"("2024\/05\/14 09:12:33.120")");
  // None of these fits the form with slashes and milliseconds: the first lacks the milliseconds,
  // the second uses dashes and the third is no date. The two real dates lie in June, so a month
  // that is still 5 shows that the stored date was not touched.
  for (const std::wstring kept : {L"2024/06/01 10:00:00", L"2024-06-01 10:00:00.000", L"yesterday"}) {
    connection.FromJson(Json(LR"({"DateCreated":")" + kept + LR"("})"));
    EXPECT_EQ(connection.DateCreated.year, 2024) << text::UTF16_UTF8(kept);
    EXPECT_EQ(connection.DateCreated.month, 5) << text::UTF16_UTF8(kept);
  }
  // The date is emptied first, so a plausible year afterwards can only come from the reading. An
  // empty text differs from an unfit one, which leaves the old date in place.
  connection.DateCreated = {};
  connection.FromJson(Json(LR"({"DateCreated":""})"));
  EXPECT_GE(connection.DateCreated.year, 2024);  // the current local time
}

TEST(PlainConnectionRecord, ConversionIntoAnIntercomConnection) {
  Connection plain;
  // The record's own "Abonents" list plays no part in the conversion; the ends come from the
  // argument. "MasterAbonent" does count, and gives end "b" the role ReplicationMaster.
  plain.FromJson(Json(LR"({"Id":"c","Abonents":["ignored"],"MasterAbonent":"b","Blocked":true})"));
  // The conversion asks the caller for the device type behind an id. Here "a" is a KP412 panel and
  // is given the speak control mode Auto, while "b", a group on a SipProxy, is given Unavailable.
  const auto deviceType = [](const std::wstring& id) {
    return id == L"a" ? Tolvane::Core::DeviceType::KP412 : Tolvane::Core::DeviceType::SipProxy;
  };
  const std::vector<TolvaneCommon::IntercomAbonentRef> two = {{IntercomAbonentTypes::Abonent, L"a"},
                                                              {IntercomAbonentTypes::Group, L"b"}};
  // The third argument ends up as UserCreated, and two ends make a PartnerConnection.
  const TolIntercomConnection partner = plain.ToTolIntercomConnection(two, deviceType, L"coordinator");
  EXPECT_EQ(Written(partner),
            LR"({"Abonents":[{"AbonentId":"a","SpeakControlMode":"Auto","Type":"Abonent"},)"
            LR"({"AbonentId":"b","Role":"ReplicationMaster","SpeakControlMode":"Unavailable","Type":"Group"}],)"
            LR"("Blocked":true,"CommutationType":"Voder","ConnectionType":"PartnerConnection",)"
            LR"("CustomAttributeValues":{},"Id":"c","UserCreated":"coordinator"})");
  std::vector<TolvaneCommon::IntercomAbonentRef> three = two;
  // A third end is all that changes, and it turns the result into a GroupConnection.
  three.push_back({IntercomAbonentTypes::Abonent, L"d"});
  EXPECT_EQ(plain.ToTolIntercomConnection(three, deviceType, L"u").ConnectionType,
            IntercomConnectionType::GroupConnection);
}

TEST(AbonentReferenceRecord, FromTheModelAndFromJson) {
  // Both namespaces are opened above and each has an IntercomAbonentRef, so the bare name would be
  // ambiguous and has to be qualified.
  const RestApi::IntercomAbonentRef ref(TolvaneCommon::IntercomAbonentRef{IntercomAbonentTypes::Group, L"g"});
  EXPECT_EQ(Written(ref), LR"({"AbonentId":"g","Type":"Group"})");
  RestApi::IntercomAbonentRef read;
  // Group is set beforehand to show that the unknown type "Channel" overwrites it with the default
  // Abonent and does not keep the old value.
  read.Type = IntercomAbonentTypes::Group;
  read.FromJson(Json(LR"({"AbonentId":"a","Type":"Channel"})"));
  EXPECT_EQ(Written(read), LR"({"AbonentId":"a","Type":"Abonent"})");
}

}  // namespace
