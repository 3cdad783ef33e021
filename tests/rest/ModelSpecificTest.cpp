// The model-specific parts of devices and abonents: which key decides, what each model reads and
// writes, the family accessors, and that no part is ever unsendable.
#include <gtest/gtest.h>

#include <string>

#include "rest/AbonentModelSpecific.h"
#include "rest/DeviceModelSpecific.h"
#include "rest/RecordTestSupport.h"

namespace {

using namespace RestApi;
using rest_test::Json;

// The part starts as the variant's first alternative, so index 0 after reading means that no known
// key was found. Exceptions from the reader pass through to the caller, which the raising cases
// rely on.
DeviceModelSpecific ReadDevicePart(const std::wstring& text) {
  DeviceModelSpecific part;
  ReadDeviceModelSpecific(Json(text), part);
  return part;
}

// The writer adds its key to the object it is given. Starting from an empty one makes a part that
// writes nothing show up as {}.
std::wstring WrittenDevicePart(const DeviceModelSpecific& part) {
  JSON::Value out = JSON::Object();
  WriteDeviceModelSpecific(out, part);
  return out.GetString();
}

// Abonents have their own set of keys, different from that of devices: a lone Kp402Specific, for
// example, leaves the part at index 0 here.
AbonentModelSpecific ReadAbonentPart(const std::wstring& text) {
  AbonentModelSpecific part;
  ReadAbonentModelSpecific(Json(text), part);
  return part;
}

std::wstring WrittenAbonentPart(const AbonentModelSpecific& part) {
  JSON::Value out = JSON::Object();
  WriteAbonentModelSpecific(out, part);
  return out.GetString();
}

// Each row: the device object, the alternative it reads into, and what that part writes.
TEST(DeviceModelSpecific, BadInputTable) {
  // The index is the position of a type in the variant, so reordering the variant's types changes
  // the numbers in this table even when the JSON stays the same.
  struct Case {
    const wchar_t* in;
    std::size_t index;
    const wchar_t* written;
  };
  // Keys are matched with their case, so kp408specific finds nothing. A key whose value is null, a
  // number or a text still chooses its alternative, with nothing set, in the rows for Trunk,
  // Desktop and Dect. Unknown texts differ by member: ServiceType becomes Undefined and
  // IncomingConnectionIndication becomes FlashingScreen, while OperationMode and StreamMode's
  // neighbours such as PageSwitchingMode stay unset. Numbers that do not fit, such as -1, 1.5 or
  // "9", are left out, but a SipTransportList that is no list becomes an empty one.
  const Case cases[] = {
      {LR"({})", 0, LR"({})"},
      {LR"({"kp408specific":{}})", 0, LR"({})"},
      // The first key in reading order decides: the family record before KP412, KP408 before KP402.
      {LR"({"Kp412Specific":{"UseHeadset":true},"Kp4xxSpecific":{"CurrentPage":2}})", 4,
       LR"({"Kp4xxSpecific":{"CurrentPage":2}})"},
      {LR"({"Kp402Specific":{"UseHeadset":true},"Kp408Specific":{"UseHeadset":false}})", 7,
       LR"({"Kp408Specific":{"UseHeadset":false}})"},
      {LR"({"TrunkSpecific":null})", 22, LR"({"TrunkSpecific":{}})"},
      {LR"({"TrunkSpecific":{"Role":"Master","OperationMode":"proxy"}})", 22,
       LR"({"TrunkSpecific":{"Role":"Master"}})"},
      {LR"({"PandorSpecific":{"ServiceType":"NoSuchService"}})", 24,
       LR"({"PandorSpecific":{"ServiceType":"Undefined"}})"},
      {LR"({"PandorSpecific":{"ServiceType":3}})", 24, LR"({"PandorSpecific":{}})"},
      {LR"({"DesktopSpecific":5})", 23, LR"({"DesktopSpecific":{}})"},
      {LR"({"DectSpecific":"x","VirtualSpecific":{}})", 20, LR"({"DectSpecific":{}})"},
      {LR"({"SipProxySpecific":{"SipTransportList":7}})", 1, LR"({"SipProxySpecific":{"SipTransportList":[]}})"},
      {LR"({"Kp407Specific":{"ChannelMask":-1,"BoardInfo":"AES"}})", 3, LR"({"Kp407Specific":{"BoardInfo":"AES"}})"},
      {LR"({"Kp4xxSpecific":{"DeviceClass":"emulator","IncomingConnectionIndication":"Nope","CurrentPage":1.5}})", 4,
       LR"({"Kp4xxSpecific":{"IncomingConnectionIndication":"FlashingScreen"}})"},
      {LR"({"Kp412Specific":{"ChannelMenuInactivityTimeMs":-5,"AudioDeviceSwitchTimeMs":"9","PageSwitchingMode":"cycle","IsolatedPageMode":"Off"}})",
       5, LR"({"Kp412Specific":{}})"},
      {LR"({"Kp432Specific":{"TapControlMode":"hold","OccupiedSlots":[1]}})", 19, LR"({"Kp432Specific":{}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.in));
    const DeviceModelSpecific part = ReadDevicePart(c.in);
    // The text alone would not tell a part that was never chosen from one that writes nothing, so
    // the alternative is checked too.
    EXPECT_EQ(part.index(), c.index);
    EXPECT_EQ(WrittenDevicePart(part), c.written);
  }
  // Readers of parts with nested records raise on a value that is no object; the others do not.
  for (const wchar_t* raising : {LR"({"Kp408Specific":5})", LR"({"Kp404Specific":[]})", LR"({"SipProxySpecific":"x"})",
                                 LR"({"Kp401Specific":true})"}) {
    EXPECT_THROW(ReadDevicePart(raising), JSON::Exception) << text::UTF16_UTF8(raising);
  }
  // The device itself must be an object; an array raises, whereas an empty object only leaves the
  // part unchosen.
  EXPECT_THROW(ReadDevicePart(L"[]"), JSON::Exception);
}

TEST(DeviceModelSpecific, PanelFamily) {
  // A KP412-family record made for reading carries the two mute permissions as false...
  EXPECT_EQ(WrittenDevicePart(DeviceKp408Specific{}),
            LR"({"Kp408Specific":{"AllowToMuteMicrophone":false,"AllowToMuteSpeaker":false}})");
  // ...one read from an empty object has them unset, and a request starts blank.
  EXPECT_EQ(WrittenDevicePart(ReadDevicePart(LR"({"Kp408Specific":{}})")), LR"({"Kp408Specific":{}})");
  DeviceModelSpecific request;
  // EmplaceBlank replaces whatever the variant holds and returns the new part, so a member can be
  // set in the same statement. Members that were not set are not written, which keeps them out of
  // the request.
  EmplaceBlank<DeviceKp440TSpecific>(request).UseHeadset = true;
  EXPECT_EQ(WrittenDevicePart(request), LR"({"Kp440TSpecific":{"UseHeadset":true}})");
  // The headset flag set above goes away with the part that held it.
  EmplaceBlank<DeviceTrunkSpecific>(request);
  EXPECT_EQ(WrittenDevicePart(request), LR"({"TrunkSpecific":{}})");

  // KP401 always sets its two members.
  EXPECT_EQ(WrittenDevicePart(ReadDevicePart(LR"({"Kp401Specific":{}})")),
            LR"({"Kp401Specific":{"ProgramStreamModeAmplifier":0.0,"StreamMode":"Default"}})");
  // An unknown stream mode ends up as Default, the same as a missing one.
  EXPECT_EQ(WrittenDevicePart(ReadDevicePart(LR"({"Kp401Specific":{"StreamMode":"Loud"}})")),
            LR"({"Kp401Specific":{"ProgramStreamModeAmplifier":0.0,"StreamMode":"Default"}})");

  // A gain range present reads all four values, missing ones at their reading defaults.
  const auto part = ReadDevicePart(LR"({"Kp412Specific":{"ChannelMicGainRange":{"Max":6}}})");
  // The optional must be set before it is dereferenced, and the "ChannelMicGainRange" key does
  // that even with one value inside. Max comes from the text; the other three values are defaults.
  const auto& range = *std::get<DeviceKp412Specific>(part).ChannelMicGainRange;
  EXPECT_EQ(range.Max, 6.0f);
  EXPECT_EQ(range.Min, -12.0f);
  EXPECT_EQ(range.StepForSpeaker, 1.0f);
  EXPECT_EQ(range.StepForMic, 1.0f);
}

TEST(DeviceModelSpecific, Kp416sLayoutsKeepEveryGoodSlot) {
  // One bad slot is skipped, never the end of the device: a slot beyond 32 bits, a negative one,
  // a text, a missing id, an element that is no object.
  const std::wstring fixture = rest_test::Fixture("kp416s_bad_slots.json");
  const auto part = ReadDevicePart(fixture);
  const auto& layouts = *std::get<DeviceKp416SSpecific>(part).Layouts;
  ASSERT_EQ(layouts.size(), 3u);
  // 4294967295 is 2^32-1, the largest slot number that 32 bits can hold, and it is kept; one more
  // would be skipped.
  EXPECT_EQ(layouts.at(L"Day"),
            (std::map<std::uint32_t, std::wstring>{{0, L"A.01"}, {1, L"A.02"}, {4294967295u, L"A.03"}}));
  // A layout without slots stays as an entry of its own and is written as an empty array.
  EXPECT_TRUE(layouts.at(L"Empty").empty());
  EXPECT_EQ(layouts.at(L"Twice").at(3), L"first");
  // In memory a layout maps slot to abonent, but it is written as an array of objects. The ordered
  // maps put the slots in rising order and the layouts in order of their names.
  EXPECT_EQ(WrittenDevicePart(part),
            LR"({"Kp416SSpecific":{"Layouts":{"Day":[{"AbonentId":"A.01","Slot":0},{"AbonentId":"A.02","Slot":1},)"
            LR"({"AbonentId":"A.03","Slot":4294967295}],"Empty":[],"Twice":[{"AbonentId":"first","Slot":3}]}}})");
}

TEST(DeviceModelSpecific, Kp432OccupiedSlots) {
  const auto part = ReadDevicePart(
      LR"({"Kp432Specific":{"OccupiedSlots":{"":{"Slot":[1]},"a":{"Slot":[]},"b":{},"c":{"Type":"Destination","Slot":[5,2,-1,7]},)"
      LR"("d":{"Type":"Sink","Slot":[1]},"e":[1]}}})");
  const auto& slots = *std::get<DeviceKp432Specific>(part).OccupiedSlots;
  // Of the six entries only c and d stay. The others have an empty name, an empty slot list, no
  // slot list, or an array in place of the object.
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots.at(L"c").first, TolvaneCommon::CommutatorSlotType::Destination);
  // 5 and 2 come before the -1 and are kept, while neither the -1 nor the 7 after it is. The
  // Kp416S layouts above behave differently: there a bad slot is skipped on its own.
  EXPECT_EQ(slots.at(L"c").second, (std::set<std::uint32_t>{2, 5}));
  // "Sink" is no known type and becomes Source; the entry is not dropped for it.
  EXPECT_EQ(slots.at(L"d").first, TolvaneCommon::CommutatorSlotType::Source);
  EXPECT_EQ(
      WrittenDevicePart(part),
      LR"({"Kp432Specific":{"OccupiedSlots":{"c":{"Slot":[2,5],"Type":"Destination"},"d":{"Slot":[1],"Type":"Source"}}}})");
}

TEST(DeviceModelSpecific, FamilyAccessors) {
  // KP401 shares the KP4xx base but not the KP412 one, so only the first accessor finds something.
  DeviceModelSpecific part = DeviceKp401Specific{};
  EXPECT_NE(GetBaseKp4xxSpecific(part), nullptr);
  EXPECT_EQ(GetBaseKp412Specific(part), nullptr);
  part = DeviceKp432Specific{};
  // The accessor returns a pointer into the variant, so writing through it changes the part
  // itself. Such a pointer must not be kept once the variant gets another alternative.
  GetBaseKp412Specific(part)->UseHeadset = true;
  GetBaseKp4xxSpecific(part)->CurrentPage = 3;
  // A const reference to the same part selects the const accessors, which must find the values
  // just written through the others.
  const DeviceModelSpecific& constPart = part;
  EXPECT_EQ(GetBaseKp412Specific(constPart)->UseHeadset, true);
  EXPECT_EQ(GetBaseKp4xxSpecific(constPart)->CurrentPage, 3u);
  // None of these four has either base: the empty part, KP404, KP407 and Pandor. Callers have to
  // check for null before using the result.
  for (const DeviceModelSpecific& other :
       {DeviceModelSpecific{}, DeviceModelSpecific{DeviceKp404Specific{}}, DeviceModelSpecific{DeviceKp407Specific{}},
        DeviceModelSpecific{DevicePandorSpecific{}}}) {
    EXPECT_EQ(GetBaseKp4xxSpecific(other), nullptr);
    EXPECT_EQ(GetBaseKp412Specific(other), nullptr);
  }
  // The family record is itself no KP412 part, although it has the KP4xx base.
  EXPECT_EQ(GetBaseKp412Specific(DeviceModelSpecific{DeviceKp4xxSpecific{}}), nullptr);
  EXPECT_NE(GetBaseKp412Specific(DeviceModelSpecific{DeviceKp412Specific{}}), nullptr);
}

TEST(AbonentModelSpecific, BadInputTable) {
  struct Case {
    const wchar_t* in;
    std::size_t index;
    const wchar_t* written;
  };
  // Kp4xxSpecific decides nothing for an abonent, so SipProxySpecific beside it is read. Unknown
  // texts fall back to a value for Status (Disabled), CallActionOnBusy (Join), BoardType (None)
  // and ConnectionState (NotConfigured), while DectUnitType is left unset. ProxiesList keeps "a"
  // but not the "b" that follows the number, and AssistNumbers given as a text becomes an empty
  // list.
  const Case cases[] = {
      {LR"({"Kp412Specific":5})", 5, LR"({"Kp412Specific":{}})"},
      {LR"({"Kp440Specific":{}})", 16, LR"({"Kp440Specific":{}})"},
      {LR"({"Kp4xxSpecific":{},"SipProxySpecific":{"Login":"a"}})", 1, LR"({"SipProxySpecific":{"Login":"a"}})"},
      {LR"({"SipProxySpecific":{"ProxiesList":["a",1,"b"],"AssistNumbers":"a","Status":"Busy","CallActionOnBusy":"reject"}})",
       1,
       LR"({"SipProxySpecific":{"AssistNumbers":[],"CallActionOnBusy":"Join","ProxiesList":["a"],"Status":"Disabled"}})"},
      // Nothing is unsendable: parts with nothing set are {}.
      {LR"({"SipProxySpecific":{}})", 1, LR"({"SipProxySpecific":{}})"},
      {LR"({"DectSpecific":{}})", 19, LR"({"DectSpecific":{}})"},
      {LR"({"AbonentTrunkSpecific":{}})", 21, LR"({"AbonentTrunkSpecific":{}})"},
      {LR"({"Kp404Specific":{"BoardType":3}})", 2, LR"({"Kp404Specific":{}})"},
      {LR"({"Kp404Specific":{"BoardType":"Dante"}})", 2, LR"({"Kp404Specific":{"BoardType":"Dante"}})"},
      {LR"({"Kp407Specific":{"BoardType":"nope"}})", 3, LR"({"Kp407Specific":{"BoardType":"None"}})"},
      {LR"({"DectSpecific":{"ConnectionState":"connected","DectUnitType":"kp406"}})", 19,
       LR"({"DectSpecific":{"ConnectionState":"NotConfigured"}})"},
      {LR"({"AbonentVirtualSpecific":{}})", 20, LR"({"AbonentVirtualSpecific":{}})"},
      {LR"({"Kp402Specific":{}})", 0, LR"({})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.in));
    const AbonentModelSpecific part = ReadAbonentPart(c.in);
    EXPECT_EQ(part.index(), c.index);
    EXPECT_EQ(WrittenAbonentPart(part), c.written);
  }
  // The first text raises because of a member: MappedAboId must not be a number. The other four
  // raise because the part's value is no object, although Kp412Specific with 5 is accepted in the
  // table above.
  for (const wchar_t* raising :
       {LR"({"AbonentVirtualSpecific":{"MappedAboId":12}})", LR"({"SipProxySpecific":5})", LR"({"DectSpecific":[]})",
        LR"({"AbonentTrunkSpecific":"x"})", LR"({"Kp404Specific":1})"}) {
    // The message is checked as well as the type, so the exception is caught by hand; the failure
    // after the call is reached only when nothing was raised.
    try {
      ReadAbonentPart(raising);
      ADD_FAILURE() << text::UTF16_UTF8(raising);
    } catch (const JSON::Exception& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("access ")) << e.what();
    }
  }
}

TEST(AbonentModelSpecific, MicBoardAndTrunkLink) {
  const auto kp404 = ReadAbonentPart(LR"({"Kp404Specific":{"Kp404MicBoardSpecific":{}}})");
  const auto& board = std::get<AbonentKp404Specific>(kp404).Kp404MicBoardSpecific;
  ASSERT_TRUE(board.has_value());
  // The board object in the text is empty, so the gain of 5 is the default of the configuration it
  // creates.
  EXPECT_EQ(std::get<TolvaneCommon::Kp404MicBoardSpecificConfig>(*board).Gain, 5);
  AbonentKp404Specific empty;
  empty.Kp404MicBoardSpecific.emplace();  // set, but holding nothing: no key
  EXPECT_EQ(WrittenAbonentPart(empty), LR"({"Kp404Specific":{}})");

  const auto trunk = ReadAbonentPart(LR"({"AbonentTrunkSpecific":{"LinkedAbonentRef":{"Id":"X.01","Type":"Group"}}})");
  // The link is an optional record; its id and type must both come back unchanged in the text
  // written below.
  EXPECT_EQ(std::get<AbonentTrunkSpecific>(trunk).LinkedAbonentRef->Id, L"X.01");
  EXPECT_EQ(WrittenAbonentPart(trunk),
            LR"({"AbonentTrunkSpecific":{"LinkedAbonentRef":{"Id":"X.01","Type":"Group"}}})");
}

TEST(SipStateRecords, JsonAndUpdates) {
  RestSipCallStatus call;
  call.SetFromJson(Json(L"{}"));
  // Missing ids read as -1, not 0, and are written as -1 too. Missing texts are written as empty
  // ones.
  EXPECT_EQ(call.CallId, -1);
  EXPECT_EQ(call.AccountId, -1);
  JSON::Value out;
  call.GetToJson(out);
  EXPECT_EQ(
      out.GetString(),
      LR"({"AccountId":-1,"CallId":-1,"CallState":"NONE","CallerId":"","Direction":"","DisplayName":"","RemoteUri":""})");

  RestSipAbonentStatus status(L"SIP-1.01");
  // This status differs from the first only in its abonent id, so the update finds no change and
  // must not take over that id.
  TolvaneCommon::SipAbonentStatus same(L"other");
  EXPECT_FALSE(status.CheckAndUpdate(same));  // the abonent id takes no part
  EXPECT_EQ(status.AbonentId, L"SIP-1.01");
  same.Status = TolvaneCommon::SipStatus::Online;
  // One differing member other than the id is enough for a reported change.
  EXPECT_TRUE(status.CheckAndUpdate(same));
  // Assignment, unlike CheckAndUpdate, takes over the abonent id as well.
  status = same;
  EXPECT_EQ(status.AbonentId, L"other");

  RestSipAbonentSession session;
  // Set before reading, so that a missing LastAccountStatus can be seen to leave the record alone
  // instead of resetting the id to -1.
  session.LastAccountStatus.AccountId = 4;
  ASSERT_TRUE(session.FromJson(Json(LR"({"AbonentId":"S.1","Status":"Online","LastCallStatus":{"CallId":7}})")));
  EXPECT_EQ(session.LastCallStatus.CallId, 7);
  EXPECT_EQ(session.LastAccountStatus.AccountId, 4);  // missing: left as it was
  // The nested records are written in full: the call status got only its CallId from the text, and
  // its other members appear with their defaults.
  EXPECT_EQ(
      rest_test::Written(session),
      LR"({"AbonentId":"S.1","Active":false,"EndTime":"","ErrorStr":"",)"
      LR"("LastAccountStatus":{"AccountId":4,"AccountUri":"","Configured":false,"LastReason":"","RegStatus":""},)"
      LR"("LastCallStatus":{"AccountId":-1,"CallId":7,"CallState":"NONE","CallerId":"","Direction":"","DisplayName":"","RemoteUri":""},)"
      LR"("StartTime":"","Status":"Online"})");
}

}  // namespace
