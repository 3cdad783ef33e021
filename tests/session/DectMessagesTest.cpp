// The DECT messages of the catalogue: their defaults, list reading and the signed readings of the
// unit numbers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MsgTestSupport.h"
#include "session/DectMessages.h"
#include "session/JsonMsgFactory.h"

namespace {

using namespace Network::Tolvane;
using TolvaneCommon::DectCtrlType;
using TolvaneCommon::DectRegistrationModeType;

using sessiontest::Msg;
using sessiontest::Read;
using sessiontest::Write;

// Feeds the DECT messages missing, mistyped and out-of-range members and checks which value each
// field ends up with. List elements are mostly kept with defaults rather than dropped, so
// positions in the input and in the result agree. Numbers need care: fields stored as unsigned do
// not all treat -1 or values beyond 31 bits alike. The last test makes messages by name through
// the global factory and compares their JSON before and after a round trip.
TEST(SessionDectMessages, UnitPresenceListsReadEveryElement) {
  EXPECT_EQ(Write(JsonMsgDectUnitPresence())[L"dect-unit-presences"].Type(), JSON::Type_Array);
  for (const wchar_t* notAList :
       {L"", L"\"dect-unit-presences\":null", L"\"dect-unit-presences\":5", L"\"dect-unit-presences\":{}"})
    EXPECT_TRUE(Read<JsonMsgDectUnitPresence>(notAList).presences.empty());
  // All four elements stay. The string "x" becomes a default record, and the unknown type KP999
  // reads as KP406, the same as a missing type. Channel 4294967295, the largest 32-bit value, is
  // kept, while -1 and 4294967296, one past the range, both read as 0.
  const auto msg = Read<JsonMsgDectUnitPresence>(
      L"\"dect-unit-presences\":[\"x\",{\"dect-unit-type\":\"KP406M2\",\"dect-unit-id\":\"u\",\"channel-num\":"
      L"4294967295},"
      L"{\"dect-unit-type\":\"KP999\",\"channel-num\":-1},{\"channel-num\":4294967296}]");
  ASSERT_EQ(msg.presences.size(), 4u);
  EXPECT_EQ(msg.presences[0].type, DectCtrlType::KP406);
  EXPECT_EQ(msg.presences[0].unitId, L"");
  EXPECT_EQ(msg.presences[1].type, DectCtrlType::KP406M2);
  EXPECT_EQ(msg.presences[1].channelNum, 4294967295u);
  EXPECT_EQ(msg.presences[2].type, DectCtrlType::KP406);
  EXPECT_EQ(msg.presences[2].channelNum, 0u);
  EXPECT_EQ(msg.presences[3].channelNum, 0u);
}

TEST(SessionDectMessages, SignedNumbersAndRegistrationMode) {
  struct Case {
    const wchar_t* members;
    DectRegistrationModeType mode;
    std::uint32_t number;
  };
  // The number is read as signed 32 bits and stored unsigned: -1 becomes 4294967295, 2147483647 is
  // the largest positive value kept, and 2147483648 is out of range and gives 0. "Unknown" is a
  // mode name in its own right; a missing, empty or numeric mode gives Roaming.
  const Case cases[] = {
      {L"", DectRegistrationModeType::Roaming, 0},
      {L"\"dect-registration-mode\":\"Unknown\",\"dect-number\":-1", DectRegistrationModeType::Unknown, 4294967295u},
      {L"\"dect-registration-mode\":\"\",\"dect-number\":2147483648", DectRegistrationModeType::Roaming, 0},
      {L"\"dect-registration-mode\":1,\"dect-number\":2147483647", DectRegistrationModeType::Roaming, 2147483647u},
  };
  for (const Case& c : cases) {
    const auto msg = Read<JsonMsgDectRegistrationMode>(c.members);
    EXPECT_EQ(msg.mode, c.mode);
    EXPECT_EQ(msg.dectNumber, c.number);
  }
  // A newly built message starts as Direct, yet reading one without the member gives Roaming, so
  // reading replaces the initial value even when the key is absent.
  EXPECT_EQ(JsonMsgDectRegistrationMode().mode, DectRegistrationModeType::Direct);

  const auto button = Read<JsonMsgDectUnitButtonEvent>(L"\"button-number\":-1,\"action\":-1,\"dect-unit-id\":\"u\"");
  // Within one message, -1 wraps to 4294967295 for the button number but falls to 0 for the
  // action. Writing then gives the wrapped number as unsigned, not as -1.
  EXPECT_EQ(button.buttonNumber, 4294967295u);
  EXPECT_EQ(button.action, 0u);
  EXPECT_EQ(static_cast<unsigned int>(Write(button)[L"button-number"]), 4294967295u);
}

TEST(SessionDectMessages, RecordsKeepOrTakeTheirDefaults) {
  JsonMsgDectAbonentRoamingParam roaming;
  const TolvaneCommon::DectRoamingParamType defaults;
  const auto missing = Read<JsonMsgDectAbonentRoamingParam>(L"\"DectUnitId\":\"u\"");
  EXPECT_EQ(missing.roamingParam, defaults);
  // Parameters that were missing on input are still written in full, with one member for each of
  // the kParamCount parameters.
  EXPECT_EQ(Write(missing)[L"DectRoamingParam"].ObjectSize(), TolvaneCommon::DectRoamingParamType::kParamCount);

  const auto unreg = Read<JsonMsgDectUnregistration>(L"\"Infos\":[{},{\"UnitId\":\"a\",\"ChannelNum\":3},7]");
  // The empty object and the 7 each keep a place, so the filled record stays at index 1.
  ASSERT_EQ(unreg.infos.size(), 3u);
  EXPECT_EQ(unreg.infos[0].UnitId, L"");
  EXPECT_EQ(unreg.infos[1].ChannelNum, 3u);

  const auto partners = Read<JsonMsgDectPartnerInfoList>(L"\"DectUnitId\":\"u\",\"PartnerInfos\":[{},{}]");
  EXPECT_EQ(partners.unitId, L"u");
  EXPECT_EQ(partners.partnerInfos.size(), 2u);
  // Whatever a partner record makes of a non-object, nothing escapes the message.
  JsonMsgDectPartnerInfoList odd;
  EXPECT_TRUE(odd.Deserialize(Msg(L"dect-partner-info-list", L"\"PartnerInfos\":[{},5,{}]")).IsOk());
  // Only an upper bound, so the test holds whether the 5 is dropped or turned into a record.
  EXPECT_LE(odd.partnerInfos.size(), 3u);
}

TEST(SessionDectMessages, FactoryMakesEachAndTheyRoundTrip) {
  for (const wchar_t* name :
       {L"dect-abonent-own-name", L"dect-abonent-roaming-parameters", L"dect-partner-info-list",
        L"dect-registration-mode-change", L"dect-unit-call-state", L"dect-unit-presence", L"dect-unregistration"}) {
    std::unique_ptr<Network::JsonMsg> msg(_globalJsonMsgFactory.CreateJsonMsg(name));
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->name, name);
    JSON::Value first;
    ASSERT_TRUE(msg->Serialize(first).IsOk());
    // A second object of the same name is filled from the first one's JSON and written again.
    // Equal text shows that reading loses or changes nothing in a default message; filled fields
    // are not covered by this loop.
    std::unique_ptr<Network::JsonMsg> back(_globalJsonMsgFactory.CreateJsonMsg(name));
    ASSERT_TRUE(back->Deserialize(first).IsOk());
    JSON::Value second;
    ASSERT_TRUE(back->Serialize(second).IsOk());
    EXPECT_EQ(second.GetString(), first.GetString());
  }
  JsonMsgDectAbonentOwnName own;
  own.unitId = L"u1";
  own.abonentName = L"Desk";
  const auto back = Read<JsonMsgDectAbonentOwnName>(L"\"DectUnitId\":\"u1\",\"DectAbonentName\":\"Desk\"");
  EXPECT_EQ(Write(back).GetString().find(L"Desk") != std::wstring::npos, true);
}

}  // namespace
