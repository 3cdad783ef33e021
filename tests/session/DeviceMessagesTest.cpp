// The device login, connect and setup messages with their device-specific setup data, and the
// user authorization, device settings and RTP endpoint messages: what is written when, the read
// fallbacks, the per-channel keys with their "max-chans" bound, and the board entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MsgTestSupport.h"
#include "session/DeviceMessages.h"
#include "session/JsonMsgFactory.h"

namespace {

using namespace Network::Tolvane;
using sessiontest::Msg;
using sessiontest::Read;
using sessiontest::Write;

// Checks how device messages turn into JSON and back, mostly by building a message or its member
// text, passing it through Write or Read, and comparing the result. Write and Read fail the test
// when the call itself fails, so a fallback case shows both that the message was accepted and
// which value came out. Inputs that must be refused go through Deserialize directly, because the
// state left behind by the failure is checked too. The messages share no state between tests; the
// last test uses the global factory to make them by name.
bool Has(const JSON::Value& json, const wchar_t* key) { return json.FindEx(key).second != nullptr; }

// Reads into the caller's record, so whatever was stored before a failure can still be inspected
// afterwards. The record is a plain one and not a whole message, which lets the record's own
// checks answer instead of the core part's. An empty result means the read succeeded.
std::wstring ReadError(DeviceSpecificSetupData& record, const std::wstring& members) {
  const ErrInfo err = record.Deserialize(Msg(L"setup", members));
  return err.IsOk() ? std::wstring() : err.Silent().GetErrorTextShort();
}

TEST(SessionDeviceSetupData, EveryMemberSurvivesWriteThenRead) {
  JsonMsgSetup out;
  out.registrationMode = TolvaneCommon::DectRegistrationModeType::Direct;
  out.useScreensaver = false;
  // The largest unsigned 32-bit value; a read limited to the signed range would lose it.
  out.screensaverOnTimeS = 4294967295u;
  out.screensaverText = L"zz";
  out.gpiAmount = 3;
  out.gpoAmount = 4;
  out.customSlotsLayoutColumns = 5;
  out.customSlotsLayoutRows = 6;
  out.chanCtrlBlockingMode = true;
  // An empty slot counts toward the list's length but gets no key of its own: this list of two
  // yields "sip-dom-0" and no "sip-dom-1".
  out.sipDom = {L"d0", std::nullopt};
  out.sipLgn = {std::nullopt, L"l1"};
  out.sipUsrn = {L"u0"};
  // This value and the device token further down both contain "-hidden", so the one search of the
  // log text at the end covers both.
  out.sipPwd = {L"pw-sip-hidden"};
  out.sipAssistNums = {DeviceSpecificSetupData::TextList{L"1", L"2"}};
  // A channel that holds an empty list differs from a channel without a list, and the round trip
  // has to keep that difference.
  out.sipAssistIds = {DeviceSpecificSetupData::TextList{}};
  out.sipAutoJoinEnabled = {false, true};
  out.sipProxyList = {std::nullopt, DeviceSpecificSetupData::TextList{L"px"}};
  out.sipTransportList.emplace(1);
  out.sipTransportList->front().Port = 5070;
  out.sipAbonTransport = {L"udp"};
  out.boardRevision = 7;
  out.rtpDelayMs = 20;
  out.rtpDelayMaxMs = 200;
  out.useHeadset = true;
  // The four gains are exact in binary floating point, so the plain equality checks below need no
  // tolerance. The zero among them also shows that a set zero is written and not taken for an
  // unset value.
  out.headsetSpeakerGain = 1.5f;
  out.headsetMicGain = -2.25f;
  out.deviceSpeakerGain = 0.f;
  out.deviceMicGain = 3.f;
  out.infoChannelView = 1;
  out.infoChannelTopView = 2;
  out.abonentPage = 9;
  // Sets 48 bits, so a path that narrows the value to 32 bits would fail the comparison.
  out.gpi = 0xFFFF'FFFF'FFFFull;
  out.gpo = 1;
  out.rtpBufferStatPeriod = 60000;
  out.boardInfo = L"b";
  out.boardInfoExtended.emplace(1);
  out.boardInfoExtended->front().Serial = L"S1";
  out.system = 11;
  out.mobileDeviceToken = L"token-hidden";
  out.apnsIsProduction = false;

  const JSON::Value json = Write(out);
  // The longest per-channel lists have two entries, so the count is 2 although sipUsrn and others
  // have just one.
  EXPECT_EQ(static_cast<int>(json[L"max-chans"]), 2);
  EXPECT_EQ(json[L"headset-speaker-gain"].Type(), JSON::Type_Double);
  EXPECT_FALSE(Has(json, L"sip-dom-1"));
  JsonMsgSetup in;
  ASSERT_TRUE(in.Deserialize(json).IsOk());
  const DeviceSpecificSetupData& a = out;
  const DeviceSpecificSetupData& b = in;
  EXPECT_EQ(b.registrationMode, a.registrationMode);
  EXPECT_EQ(b.useScreensaver, a.useScreensaver);
  EXPECT_EQ(b.screensaverOnTimeS, a.screensaverOnTimeS);
  EXPECT_EQ(b.screensaverText, a.screensaverText);
  EXPECT_EQ(b.gpiAmount, a.gpiAmount);
  EXPECT_EQ(b.gpoAmount, a.gpoAmount);
  EXPECT_EQ(b.customSlotsLayoutColumns, a.customSlotsLayoutColumns);
  EXPECT_EQ(b.customSlotsLayoutRows, a.customSlotsLayoutRows);
  EXPECT_EQ(b.chanCtrlBlockingMode, a.chanCtrlBlockingMode);
  // Read back, every per-channel list has the written count.
  EXPECT_EQ(b.sipDom, a.sipDom);
  EXPECT_EQ(b.sipLgn, a.sipLgn);
  EXPECT_EQ(b.sipUsrn, (std::vector<std::optional<std::wstring>>{L"u0", std::nullopt}));
  EXPECT_EQ(b.sipPwd, (std::vector<std::optional<std::wstring>>{L"pw-sip-hidden", std::nullopt}));
  // Just the first entry is compared here and in the similar lines below: the read list has two
  // slots after "max-chans" 2, while the written one had one, so whole lists would differ.
  EXPECT_EQ(b.sipAssistNums[0], a.sipAssistNums[0]);
  EXPECT_EQ(b.sipAssistIds[0], a.sipAssistIds[0]);
  EXPECT_EQ(b.sipAutoJoinEnabled, a.sipAutoJoinEnabled);
  EXPECT_EQ(b.sipProxyList, a.sipProxyList);
  EXPECT_EQ(b.sipTransportList, a.sipTransportList);
  EXPECT_EQ(b.sipAbonTransport[0], a.sipAbonTransport[0]);
  EXPECT_EQ(b.boardRevision, a.boardRevision);
  EXPECT_EQ(b.rtpDelayMs, a.rtpDelayMs);
  EXPECT_EQ(b.rtpDelayMaxMs, a.rtpDelayMaxMs);
  EXPECT_EQ(b.useHeadset, a.useHeadset);
  EXPECT_EQ(b.headsetSpeakerGain, a.headsetSpeakerGain);
  EXPECT_EQ(b.headsetMicGain, a.headsetMicGain);
  EXPECT_EQ(b.deviceSpeakerGain, a.deviceSpeakerGain);
  EXPECT_EQ(b.deviceMicGain, a.deviceMicGain);
  EXPECT_EQ(b.infoChannelView, a.infoChannelView);
  EXPECT_EQ(b.infoChannelTopView, a.infoChannelTopView);
  EXPECT_EQ(b.abonentPage, a.abonentPage);
  EXPECT_EQ(b.gpi, a.gpi);
  EXPECT_EQ(b.gpo, a.gpo);
  EXPECT_EQ(b.rtpBufferStatPeriod, a.rtpBufferStatPeriod);
  EXPECT_EQ(b.boardInfo, a.boardInfo);
  ASSERT_TRUE(b.boardInfoExtended.has_value());
  ASSERT_EQ(b.boardInfoExtended->size(), 1u);
  EXPECT_EQ(b.boardInfoExtended->front().Serial, L"S1");
  EXPECT_EQ(b.system, a.system);
  EXPECT_EQ(b.mobileDeviceToken, a.mobileDeviceToken);
  EXPECT_EQ(b.apnsIsProduction, a.apnsIsProduction);
  // Secrets of the record never reach a log text.
  const std::wstring logged = out.ToString();
  EXPECT_EQ(logged.find(L"-hidden"), std::wstring::npos);
  // The key has to be there with its value masked. Otherwise the search above would also pass if
  // the password were simply left out of the text.
  EXPECT_NE(logged.find(L"\"sip-pwd-0\":\"***\""), std::wstring::npos);
}

TEST(SessionDeviceSetupData, WritesOnlyWhatIsSetAndTheLastChannelCount) {
  const JSON::Value fresh = Write(JsonMsgSetup());
  for (const wchar_t* key : {L"max-chans", L"sip-transport-list", L"board-type-specific", L"registration-mode"})
    EXPECT_FALSE(Has(fresh, key));
  JsonMsgSetup absentOnly;
  // Two slots without a value give no count: "max-chans" needs at least one channel value in the
  // record's lists, not merely a list with a length.
  absentOnly.sipDom = {std::nullopt, std::nullopt};
  EXPECT_FALSE(Has(Write(absentOnly), L"max-chans"));
  // The record's count replaces the core's, it is not the larger.
  JsonMsgSetup both;
  // Eight gains give a core count of 8. Once sipDom gets its single entry below, the written count
  // drops to 1 although gainIn still holds eight.
  both.gainIn.assign(8, 1.f);
  EXPECT_EQ(static_cast<int>(Write(both)[L"max-chans"]), 8);
  both.sipDom = {L"d"};
  EXPECT_EQ(static_cast<int>(Write(both)[L"max-chans"]), 1);
  // Read entries are kept, never written.
  JsonMsgSetup boards;
  ASSERT_TRUE(boards
                  .Deserialize(Msg(L"setup",
                                   L"\"board-type-specific\":[{\"map_key\":1,\"Name\":"
                                   L"\"Kp404MicBoardSpecific\"}]"))
                  .IsOk());
  // Shows that the entry really was stored; with an empty map the next check would prove nothing.
  EXPECT_EQ(boards.boardTypeSpecific.size(), 1u);
  EXPECT_FALSE(Has(Write(boards), L"board-type-specific"));
}

TEST(SessionDeviceSetupData, ReadFallbacks) {
  // Read demands success, so each unusable value here costs its own member and not the message.
  const auto a = Read<JsonMsgSetup>(
      L"\"ScreensaverOnTimeS\":-5,\"board-revision\":4294967296,\"headset-speaker-gain\":3,"
      L"\"registration-mode\":\"direct\",\"sip-transport-list\":{},\"board-info-extended\":[],"
      L"\"max-chans\":3,\"sip-lgn-1\":\"L\",\"sip-assist-nums-0\":[\"1\",2,\"3\"],\"sip-proxy-list-2\":\"x\","
      L"\"sip-dom-0\":5");
  EXPECT_FALSE(a.screensaverOnTimeS);
  // 4294967296 is one above the largest unsigned 32-bit value, so the member stays empty instead
  // of wrapping to 0.
  EXPECT_FALSE(a.boardRevision);
  // A whole number is accepted for a floating member.
  EXPECT_EQ(a.headsetSpeakerGain, 3.f);
  // Mode names are matched by case: "direct" gives no value, while "Direct" is read further down.
  EXPECT_FALSE(a.registrationMode);
  EXPECT_EQ(a.sipTransportList, std::vector<TolvaneCommon::SipTransportInfo>{});
  // The fallback has one element, so an absent member would give size 1. Size 0 therefore proves
  // that the list is present and empty.
  EXPECT_EQ(a.boardInfoExtended.value_or(std::vector<TolvaneCommon::DeviceBoardInfo>(1)).size(), 0u);
  EXPECT_EQ(a.sipLgn, (std::vector<std::optional<std::wstring>>{std::nullopt, L"L", std::nullopt}));
  // A number is no usable text, so channel 0 stays empty, but the list still has the three slots
  // that "max-chans" asks for.
  EXPECT_EQ(a.sipDom, (std::vector<std::optional<std::wstring>>(3)));
  // Reading a text list stops at the first element that is not text: of "1", 2, "3" just "1"
  // remains, and the later "3" is not picked up.
  EXPECT_EQ(a.sipAssistNums[0], DeviceSpecificSetupData::TextList{L"1"});
  // A key of the wrong type gives a present but empty list, whereas the missing key for channel 1
  // gives no list at all.
  EXPECT_EQ(a.sipProxyList[2], DeviceSpecificSetupData::TextList{});
  EXPECT_FALSE(a.sipProxyList[1]);
  EXPECT_EQ(Read<JsonMsgSetup>(L"\"registration-mode\":\"Direct\",\"board-revision\":0").registrationMode,
            TolvaneCommon::DectRegistrationModeType::Direct);
  // Without a usable count no per-channel key is read.
  for (const wchar_t* count : {L"", L",\"max-chans\":0", L",\"max-chans\":2.5"})
    EXPECT_TRUE(Read<JsonMsgSetup>(std::wstring(L"\"sip-dom-0\":\"d\"") + count).sipDom.empty());
  // "system" and the two view members keep their value when the key is unusable.
  JsonMsgSetup kept;
  kept.system = 4;
  kept.infoChannelView = 5;
  ASSERT_TRUE(kept.Deserialize(Msg(L"setup", L"\"system\":-1")).IsOk());
  EXPECT_EQ(kept.system, 4u);
  // Its key is missing altogether, while "system" was sent as a negative number; both ways leave
  // the earlier value in place.
  EXPECT_EQ(kept.infoChannelView, 5u);
}

TEST(SessionDeviceSetupData, ChannelCountAndBoardEntriesThatFail) {
  struct Case {
    const wchar_t* members;
    const wchar_t* error;  // empty: reads
    // Entries expected in the map after the read, for failing cases too, since a failure does not
    // remove what was stored before it.
    std::size_t boards;
  };
  // The cases sit on the edges of the ranges: a count of 32 reads and 33 fails; a map_key of
  // 2147483647 reads, while 2147483648 and -1 fail.
  const Case cases[] = {
      {L"\"max-chans\":32,\"sip-dom-31\":\"d\"", L"", 0},
      {L"\"max-chans\":33", L"Cannot deserialize max-chans", 0},
      {L"\"max-chans\":-1", L"Cannot deserialize max-chans", 0},
      {L"\"max-chans\":2147483647", L"Cannot deserialize max-chans", 0},
      {L"\"board-type-specific\":{}", L"Cannot deserialize board-type-specific", 0},
      {L"\"board-type-specific\":[]", L"", 0},
      {L"\"board-type-specific\":[{\"map_key\":-1,\"Name\":\"Kp404MicBoardSpecific\"}]",
       L"Cannot deserialize map_key of board-type-specific", 0},
      {L"\"board-type-specific\":[{\"map_key\":2147483648,\"Name\":\"Kp404MicBoardSpecific\"}]",
       L"Cannot deserialize map_key of board-type-specific", 0},
      // Skipped: no key, a text or floating key, another name, no object; an entry before a failing one stays.
      {L"\"board-type-specific\":[{\"Name\":\"Kp404MicBoardSpecific\"},{\"map_key\":\"3\",\"Name\":"
       L"\"Kp404MicBoardSpecific\"},{\"map_key\":3.0,\"Name\":\"Kp404MicBoardSpecific\"},{\"map_key\":3},7,"
       L"{\"map_key\":2147483647,\"Name\":\"Kp404MicBoardSpecific\"}]",
       L"", 1},
      {L"\"board-type-specific\":[{\"map_key\":4,\"Name\":\"Kp404MicBoardSpecific\"},{\"map_key\":-4}]",
       L"Cannot deserialize map_key of board-type-specific", 1},
  };
  for (const Case& c : cases) {
    DeviceSpecificSetupData msg;
    const std::wstring got = ReadError(msg, c.members);
    if (*c.error == L'\0') {
      EXPECT_EQ(got, L"");
    } else {
      EXPECT_NE(got.find(c.error), std::wstring::npos) << c.boards;
    }
    EXPECT_EQ(msg.boardTypeSpecific.size(), c.boards);
    // A refused count must not have sized the per-channel lists, so the check has to come before
    // any allocation.
    if (got.find(L"max-chans") != std::wstring::npos) {
      EXPECT_TRUE(msg.sipDom.empty());
    }
  }
  // Inside a message the core part refuses such a count first; nothing is sized either way.
  JsonMsgSetup setup;
  EXPECT_FALSE(setup.Deserialize(Msg(L"setup", L"\"max-chans\":100000000,\"sip-dom-0\":\"d\"")).Silent().IsOk());
  EXPECT_TRUE(setup.sipDom.empty());
  // The first entry of a key stays.
  const auto twice = Read<JsonMsgSetup>(
      L"\"board-type-specific\":[{\"map_key\":4,\"Name\":\"Kp404MicBoardSpecific\",\"Gain\":7},"
      L"{\"map_key\":4,\"Name\":\"Kp404MicBoardSpecific\",\"Gain\":9}]");
  ASSERT_EQ(twice.boardTypeSpecific.count(4), 1u);
  // The map's value is itself optional, so the key and its value are checked separately before
  // Gain is reached.
  ASSERT_TRUE(twice.boardTypeSpecific.at(4).has_value());
  EXPECT_EQ(twice.boardTypeSpecific.at(4)->Gain, 7);
}

TEST(SessionDeviceMessages, LoginOwnKeysAndReadOrder) {
  // The core part of a login needs such members: the message further down that carries just
  // "ScreensaverText" fails.
  const std::wstring core = L"\"peer-id\":\"p\",\"peer-type\":\"Desktop\",\"num-chans\":1,\"sampling-rate\":48000";
  struct Case {
    const wchar_t* members;
    TolvaneCommon::Kp4xxDeviceClass cls;
    bool hasRole;
  };
  // A missing or unknown class falls back to Hardware, but a missing or unknown trunk role stays
  // empty. "emulator" in lower case counts as unknown.
  const Case cases[] = {{L"", TolvaneCommon::Kp4xxDeviceClass::Hardware, false},
                        {L",\"device-4xx-class\":\"Emulator\",\"trunk-role\":\"Partner\"",
                         TolvaneCommon::Kp4xxDeviceClass::Emulator, true},
                        {L",\"device-4xx-class\":\"emulator\",\"trunk-role\":\"Slave\"",
                         TolvaneCommon::Kp4xxDeviceClass::Hardware, false}};
  for (const Case& c : cases) {
    const auto login = Read<JsonMsgLogin>(core + c.members);
    EXPECT_EQ(login.device4xxClass, c.cls);
    EXPECT_EQ(login.trunkRole.has_value(), c.hasRole);
    const JSON::Value back = Write(login);
    EXPECT_EQ(static_cast<const std::wstring&>(back[L"device-4xx-class"]), TolvaneCommon::Kp4xxDeviceClassToStr(c.cls));
    EXPECT_EQ(Has(back, L"trunk-role"), c.hasRole);
  }
  // A failing record leaves the own keys unread; a failing core part leaves the record untouched.
  JsonMsgLogin login;
  EXPECT_FALSE(login.Deserialize(Msg(L"login", core + L",\"board-type-specific\":{},\"device-4xx-class\":\"Emulator\""))
                   .Silent()
                   .IsOk());
  // A completed read would have set at least the default Hardware. Empty means that the read ended
  // at the record, which comes after the core part and before the login's own keys.
  EXPECT_FALSE(login.device4xxClass);
  EXPECT_FALSE(login.Deserialize(Msg(L"login", L"\"ScreensaverText\":\"t\"")).Silent().IsOk());
  EXPECT_FALSE(login.screensaverText);
  // Through the record's own interface the whole message is written.
  JsonMsgConnect connect;
  connect.rtpPort = 5004;
  connect.samplingRate = 48000;
  connect.useHeadset = true;
  JSON::Value viaRecord;
  // The cast picks the base interface, yet the call reaches the message's override, so "msg" and
  // "rtp-port" appear beside the record's own key.
  ASSERT_TRUE(static_cast<const DeviceSpecificSetupData&>(connect).Serialize(viaRecord).IsOk());
  EXPECT_EQ(static_cast<const std::wstring&>(viaRecord[L"msg"]), L"connect");
  EXPECT_TRUE(Has(viaRecord, L"use-headset"));
  EXPECT_EQ(static_cast<int>(viaRecord[L"rtp-port"]), 5004);
  EXPECT_EQ(static_cast<const std::wstring&>(Write(JsonMsgSetup(L"setup-x"))[L"msg"]), L"setup-x");
}

TEST(SessionDeviceMessages, SettingsAuthorizationAndEndpoint) {
  for (const JSON::Value& fresh : {Write(JsonMsgUserAuthorization()), Write(JsonMsgIntercomDeviceSettings())})
    for (const wchar_t* key : {L"Login", L"Password", L"NeedAuthorize", L"allow-off-partner",
                               L"free-channel-inactivity-timeout-sec", L"server-1-audio-log-path"})
      EXPECT_FALSE(Has(fresh, key));
  const JSON::Value endpoint = Write(JsonMsgSetRtpEndpoint());
  // Unlike the messages above, a fresh endpoint writes its addresses and port even when they are
  // empty or zero; just the sampling rate is left out.
  EXPECT_EQ(static_cast<const std::wstring&>(endpoint[L"rtp-addr0"]), L"");
  EXPECT_EQ(static_cast<const std::wstring&>(endpoint[L"rtp-addr1"]), L"");
  EXPECT_EQ(static_cast<int>(endpoint[L"rtp-port"]), 0);
  EXPECT_FALSE(Has(endpoint, L"sampling-rate"));

  struct Rate {
    const wchar_t* members;
    std::optional<std::uint32_t> rate;
  };
  // The rate must be an integer within unsigned 32 bits. 48000.0 is refused for its type although
  // the number is equal.
  const Rate rates[] = {{L"\"sampling-rate\":48000", 48000u},
                        {L"\"sampling-rate\":48000.0", std::nullopt},
                        {L"\"sampling-rate\":\"48000\"", std::nullopt},
                        {L"\"sampling-rate\":-1", std::nullopt},
                        {L"\"sampling-rate\":4294967296", std::nullopt}};
  for (const Rate& r : rates) EXPECT_EQ(Read<JsonMsgSetRtpEndpoint>(r.members).samplingRate, r.rate);
  JsonMsgSetRtpEndpoint withRate;
  withRate.samplingRate = 48000;
  withRate.rtpPort = 0xFFFFFFFFu;
  JsonMsgSetRtpEndpoint back;
  ASSERT_TRUE(back.Deserialize(Write(withRate)).IsOk());
  EXPECT_EQ(back.samplingRate, 48000u);
  // The port wraps where the sampling rate is dropped: -1 becomes 4294967295 here, but gives an
  // empty rate above.
  EXPECT_EQ(Read<JsonMsgSetRtpEndpoint>(L"\"rtp-port\":-1").rtpPort, 0xFFFFFFFFu);

  for (const auto& [members, timeout] :
       {std::pair<const wchar_t*, std::optional<std::uint32_t>>{L"\"free-channel-inactivity-timeout-sec\":30", 30u},
        {L"\"free-channel-inactivity-timeout-sec\":-1", std::nullopt},
        {L"\"free-channel-inactivity-timeout-sec\":\"30\"", std::nullopt}})
    EXPECT_EQ(Read<JsonMsgIntercomDeviceSettings>(members).freeChannelInactivityTimeoutSec, timeout);

  const auto auth = Read<JsonMsgUserAuthorization>(
      L"\"Login\":\"admin\",\"Password\":\"pw-secret-1\",\"NewPassword\":\"pw-secret-2\",\"NeedAuthorize\":true");
  EXPECT_EQ(auth.password, L"pw-secret-1");
  EXPECT_EQ(auth.newPassword, L"pw-secret-2");
  EXPECT_EQ(auth.needAuthorize, true);
  EXPECT_FALSE(auth.hideLiterals);
  const std::wstring logged = auth.ToString();
  // The login name stays readable, which shows that the text does contain the members and that the
  // missing passwords are not due to an empty text.
  EXPECT_NE(logged.find(L"admin"), std::wstring::npos);
  EXPECT_EQ(logged.find(L"pw-secret"), std::wstring::npos);
  // Masking belongs to the log text alone; the JSON that is sent carries the real password.
  EXPECT_EQ(static_cast<const std::wstring&>(Write(auth)[L"Password"]), L"pw-secret-1");
}

TEST(SessionDeviceMessages, FactoryMakesEachAsItsClass) {
  struct Known {
    const wchar_t* name;
    bool (*isClass)(Network::JsonMsg*);
  };
  const Known known[] = {
      {L"login", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgLogin*>(m) != nullptr; }},
      {L"connect", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgConnect*>(m) != nullptr; }},
      {L"setup", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgSetup*>(m) != nullptr; }},
      {L"user-authorization",
       [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgUserAuthorization*>(m) != nullptr; }},
      {L"intercom-device-settings",
       [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgIntercomDeviceSettings*>(m) != nullptr; }},
      {L"set-rtp-endpoint", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgSetRtpEndpoint*>(m) != nullptr; }},
  };
  for (const Known& k : known) {
    // The factory hands back a raw pointer that the caller must delete, hence the immediate
    // unique_ptr.
    const std::unique_ptr<Network::JsonMsg> msg(_globalJsonMsgFactory.CreateJsonMsg(k.name));
    ASSERT_NE(msg, nullptr);
    EXPECT_TRUE(k.isClass(msg.get()));
    EXPECT_EQ(msg->name, k.name);
    const bool isRecord = dynamic_cast<DeviceSpecificSetupData*>(msg.get()) != nullptr;
    // Name length stands in for the class here: "login", "setup" and "connect" have at most 7
    // characters and carry the device record, the other three have 16 or more and do not. A new
    // entry that breaks this pattern needs another test.
    EXPECT_EQ(isRecord, std::wstring(k.name).size() <= 7);
  }
  // Names must match exactly; a different case, a trailing space, an underscore or an extra letter
  // gives a null pointer.
  for (const wchar_t* nearMiss : {L"Login", L"setup ", L"user_authorization", L"set-rtp-endpoints"})
    EXPECT_EQ(std::unique_ptr<Network::JsonMsg>(_globalJsonMsgFactory.CreateJsonMsg(nearMiss)), nullptr);
}

}  // namespace
