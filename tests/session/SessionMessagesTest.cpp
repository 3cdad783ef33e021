// The session messages as the console writes and reads them: the read conventions of the field
// table, the rules of the panel and audio messages, the factory's names and nulls, and copies of
// field-table messages that outlive their source.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "jsonmsg/CoreMessages.h"
#include "jsonmsg/JsonSecretMask.h"
#include "session/AudioMessages.h"
#include "session/JsonMsgFactory.h"
#include "session/PanelMessages.h"

namespace {

using namespace Network::Tolvane;

JSON::Value Parse(const std::wstring& text) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(text, value)) << std::string(text.begin(), text.end());
  return value;
}

// A message object of `name` with "msg_id" 7 and the given members.
JSON::Value Msg(const std::wstring& name, const std::wstring& members) {
  return Parse(L"{\"msg\":\"" + name + L"\",\"msg_id\":7" + (members.empty() ? L"" : L"," + members) + L"}");
}

std::wstring Written(const Network::JsonMsg& msg) {
  JSON::Value json;
  EXPECT_TRUE(msg.Serialize(json).IsOk());
  return json.GetString();
}

// A class with a field of each kind, as the catalogue builds them.
class AllKinds : public EasySerializableMsgBase {
 public:
  AllKinds() : EasySerializableMsgBase(L"all-kinds", Table()) {}
  AllKinds(const AllKinds& other)
      : EasySerializableMsgBase(other), text(other.text), u8(other.u8), u16(other.u16), u32(other.u32), num(other.num) {
    SetFieldTable(Table());
  }
  std::wstring text = L"t";
  std::uint8_t u8 = 1;
  std::uint16_t u16 = 2;
  std::uint32_t u32 = 3;
  IntOrFloat num = 0.5f;

 private:
  FieldTable Table() { return {{L"t", &text}, {L"a", &u8}, {L"b", &u16}, {L"c", &u32}, {L"n", &num}}; }
};

TEST(SessionFieldTable, ReadConventionsPerKind) {
  struct Case {
    const wchar_t* members;
    std::wstring text;
    std::uint8_t u8;
    std::uint16_t u16;
    std::uint32_t u32;
    IntOrFloat num;
  };
  const Case cases[] = {
      // Missing keys: text and numbers take their defaults, the number keeps its value.
      {L"", L"", 0, 0, 0, 0.5f},
      {L"\"t\":\"x\",\"a\":300,\"b\":70000,\"c\":70000,\"n\":7", L"x", 44, 4464, 70000, 7},
      {L"\"t\":5,\"a\":true,\"b\":null,\"c\":-1,\"n\":\"7\"", L"", 0, 0, 0, 0.5f},
      {L"\"c\":4294967295,\"a\":255,\"n\":2.25", L"", 255, 0, 4294967295u, 2.25f},
      // A floating number where an integer belongs reads as missing; an integer beyond the
      // signed 32-bit range leaves the number alone.
      {L"\"c\":7.0,\"b\":1.5,\"n\":3000000000", L"", 0, 0, 0, 0.5f},
      {L"\"c\":4294967296,\"t\":[1],\"n\":{}", L"", 0, 0, 0, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.members, c.members + std::wcslen(c.members)));
    AllKinds msg;
    ASSERT_TRUE(msg.Deserialize(Msg(L"all-kinds", c.members)).IsOk());
    EXPECT_EQ(msg.text, c.text);
    EXPECT_EQ(msg.u8, c.u8);
    EXPECT_EQ(msg.u16, c.u16);
    EXPECT_EQ(msg.u32, c.u32);
    EXPECT_EQ(msg.num, c.num);
  }
}

TEST(SessionFieldTable, NumberKindWritesItsAlternative) {
  AllKinds msg;
  const JSON::Value asFloat = Parse(Written(msg));
  EXPECT_EQ(asFloat[L"n"].Type(), JSON::Type_Double);
  msg.num = std::int32_t{-4};
  const JSON::Value asInt = Parse(Written(msg));
  EXPECT_EQ(asInt[L"n"].Type(), JSON::Type_Int);
  EXPECT_EQ(static_cast<int>(asInt[L"n"]), -4);
}

TEST(SessionFieldTable, MalformedEnvelopeFailsBeforeTheFields) {
  AllKinds msg;
  EXPECT_FALSE(msg.Deserialize(Parse(L"{\"msg\":\"all-kinds\",\"t\":\"x\"}")).Silent().IsOk());
  EXPECT_EQ(msg.text, L"t");
}

TEST(SessionFieldTable, CopyOutlivesItsSource) {
  auto source = std::make_unique<JsonMsgScreen>();
  source->width = 10;
  source->height = 12;
  source->deviceId = L"panel-1";
  source->attachment.assign(20, 0xA5);
  auto button = std::make_unique<JsonMsgButtonEvent>(5, 1, 2, L"dev");
  JsonMsgScreen copy(*source);
  JsonMsgButtonEvent assigned;
  assigned = *button;
  const std::wstring sourceText = Written(*source);
  const std::wstring buttonText = Written(*button);
  source.reset();
  button.reset();
  EXPECT_EQ(Written(copy), sourceText);
  EXPECT_EQ(copy.attachment.size(), 20u);
  EXPECT_EQ(Written(assigned), buttonText);
  // The copy's table refers to the copy: reading changes the copy's own members.
  ASSERT_TRUE(copy.Deserialize(Msg(L"screen", L"\"width\":3")).IsOk());
  EXPECT_EQ(copy.width, 3u);
  EXPECT_EQ(copy.height, 0u);
}

TEST(SessionFactory, CreatesKnownNamesAsTheirClassesAndNullOtherwise) {
  auto& factory = _globalJsonMsgFactory;
  struct Known {
    const wchar_t* name;
    bool (*isClass)(Network::JsonMsg*);
  };
  const Known known[] = {
      {L"screen", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgScreen*>(m) != nullptr; }},
      {L"btn", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgButtonEvent*>(m) != nullptr; }},
      {L"led", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgLed*>(m) != nullptr; }},
      {L"partner-info-list", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgPartnerInfoList*>(m) != nullptr; }},
      {L"intercom-gui-action",
       [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgIntercomGuiAction*>(m) != nullptr; }},
      {L"intercom-gui-actions",
       [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgIntercomGuiActions*>(m) != nullptr; }},
      {L"audio-connect", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgAudioConnect*>(m) != nullptr; }},
      {L"audio-login", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgAudioLogin*>(m) != nullptr; }},
      {L"vu-login", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgVuLogin*>(m) != nullptr; }},
      {L"bootloader", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgBootloader*>(m) != nullptr; }},
      {L"reset", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgReset*>(m) != nullptr; }},
      {L"statistics", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgStatistics*>(m) != nullptr; }},
      {L"rest-notifications-ready",
       [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgRestNotificationsReady*>(m) != nullptr; }},
      {L"connections_state",
       [](Network::JsonMsg* m) { return dynamic_cast<Core::JsonMsgConnectState*>(m) != nullptr; }},
      {L"server_mode", [](Network::JsonMsg* m) { return dynamic_cast<Core::JsonMsgServerMode*>(m) != nullptr; }},
  };
  for (const Known& k : known) {
    std::unique_ptr<Network::JsonMsg> msg(factory.CreateJsonMsg(k.name));
    ASSERT_NE(msg, nullptr) << std::wstring(k.name).size();
    EXPECT_TRUE(k.isClass(msg.get()));
    EXPECT_EQ(msg->name, k.name);
  }
  for (const wchar_t* unknown :
       {L"", L"Screen", L"screen ", L" screen", L"scree", L"server-mode", L"connections-state", L"voder-control-state",
        L"self-signal-presence-state", L"partner-signal-presence-state", L"idle", L"error"}) {
    EXPECT_EQ(std::unique_ptr<Network::JsonMsg>(factory.CreateJsonMsg(unknown)), nullptr);
  }
}

TEST(SessionPanelMessages, ButtonReadsDecideBySignedValue) {
  struct Case {
    const wchar_t* members;
    std::uint32_t btn;
    std::uint32_t direction;
    std::uint32_t action;
  };
  const Case cases[] = {
      {L"\"btn_id\":5,\"direction_id\":1,\"action\":2", 5, 1, 2},
      {L"\"btn_id\":-1,\"direction_id\":-2", 4294967295u, 4294967294u, 0},
      {L"\"btn_id\":3000000000,\"direction_id\":2147483647", 0, 2147483647u, 0},
      {L"\"btn_id\":7.0,\"direction_id\":\"1\",\"action\":true", 0, 0, 0},
  };
  for (const Case& c : cases) {
    JsonMsgButtonEvent msg(9, 9, 9, L"x");
    ASSERT_TRUE(msg.Deserialize(Msg(L"btn", c.members)).IsOk());
    EXPECT_EQ(msg.btn, c.btn);
    EXPECT_EQ(msg.direction, c.direction);
    EXPECT_EQ(msg.action, c.action);
    EXPECT_FALSE(msg.deviceId.has_value());
  }
  const JSON::Value written = Parse(Written(JsonMsgButtonEvent(5, 1, 2, L"panel")));
  EXPECT_EQ(static_cast<unsigned int>(written[L"btn_id"]), 5u);
  EXPECT_EQ(static_cast<unsigned int>(written[L"direction_id"]), 1u);
  EXPECT_EQ(static_cast<unsigned int>(written[L"action"]), 2u);
  EXPECT_EQ(static_cast<const std::wstring&>(written[L"device_id"]), L"panel");
}

TEST(SessionPanelMessages, ScreenDeviceIdOnlyWhenSetAndLedKeepsLowBits) {
  JsonMsgScreen screen;
  ASSERT_TRUE(
      screen.Deserialize(Msg(L"screen", L"\"screen_id\":2,\"x\":4,\"width\":10,\"height\":12,\"device_id\":5")).IsOk());
  EXPECT_FALSE(screen.deviceId.has_value());
  EXPECT_EQ(Parse(Written(screen)).FindEx(L"device_id").second, nullptr);
  EXPECT_EQ(JsonMsgScreen::BitmapSize(10, 12), 20u);
  EXPECT_EQ(JsonMsgScreen::BitmapSize(128, 64), 1024u);

  JsonMsgLed led;
  ASSERT_TRUE(led.Deserialize(Msg(L"led", L"\"led_id\":3,\"red\":255,\"green\":256,\"blue\":true")).IsOk());
  EXPECT_EQ(led.ledId, 3u);
  EXPECT_EQ(led.red, 255);
  EXPECT_EQ(led.green, 0);
  EXPECT_EQ(led.blue, 0);
}

TEST(SessionPanelMessages, GuiActionsWriteOnlyWhatIsSetAndStopAtNonObjects) {
  IntercomGuiAction bare;
  JSON::Value out;
  out.SetTypeObject();
  bare.GetToJson(out);
  EXPECT_EQ(out.ObjectSize(), 3u);  // "ConnectionId", "Abonent", "Partner"

  JsonMsgIntercomGuiActions empty;
  EXPECT_EQ(Parse(Written(empty))[L"Actions"].Type(), JSON::Type_Array);

  JsonMsgIntercomGuiActions list;
  ASSERT_TRUE(list.Deserialize(Msg(L"intercom-gui-actions",
                                   L"\"Actions\":[{\"ConnectionId\":\"a\",\"AbonentInGain\":1.5},"
                                   L"{\"ConnectionId\":\"b\"},7,{\"ConnectionId\":\"c\"}]"))
                  .IsOk());
  ASSERT_EQ(list.Actions.size(), 2u);
  EXPECT_EQ(list.Actions[0].AbonentInGain, 1.5f);
  EXPECT_EQ(list.Actions[1].ConnectionId, L"b");

  // Keys of another kind count as missing; nothing escapes.
  JsonMsgIntercomGuiAction action;
  action.ConnectionId = L"kept?";
  ASSERT_TRUE(action
                  .Deserialize(Msg(L"intercom-gui-action",
                                   L"\"ConnectionId\":5,\"Abonent\":\"x\",\"SelfState\":3,\"Slot\":\"1 2\","
                                   L"\"SelfAutoMuteState\":\"yes\",\"IgnoreConnection\":true"))
                  .IsOk());
  EXPECT_EQ(action.ConnectionId, L"");
  EXPECT_FALSE(action.SelfState.has_value());
  EXPECT_FALSE(action.Slot.has_value());
  EXPECT_FALSE(action.SelfAutoMuteState.has_value());
  EXPECT_EQ(action.IgnoreConnection, true);
  EXPECT_TRUE(action.DoesSignalKp4xxDeviceState());
  const JSON::Value round = Parse(Written(action));
  EXPECT_EQ(round.FindEx(L"SelfState").second, nullptr);
}

TEST(SessionAudioMessages, LoginAndConnectRules) {
  JsonMsgAudioLogin fresh;
  const JSON::Value login = Parse(Written(fresh));
  EXPECT_EQ(static_cast<const std::wstring&>(login[L"StreamId"]), L"");
  EXPECT_EQ(static_cast<unsigned int>(login[L"Channels"]), 1u);
  EXPECT_EQ(static_cast<unsigned int>(login[L"OverriddenRecvDelay"]), 0u);

  JsonMsgAudioLogin negative;
  negative.OverriddenRecvDelay = -1;
  const JSON::Value written = Parse(Written(negative));
  EXPECT_EQ(static_cast<unsigned int>(written[L"OverriddenRecvDelay"]), 4294967295u);
  JsonMsgAudioLogin back;
  back.Channels = 4;
  ASSERT_TRUE(back.Deserialize(written).IsOk());
  EXPECT_EQ(back.OverriddenRecvDelay, 0);
  EXPECT_EQ(back.Channels, 1u);

  JsonMsgAudioConnect connect;
  connect.Channels = 2;
  connect.StretchBufParams.Args = L"old";
  connect.RtpAudioPacketLengthMs = 20;
  ASSERT_TRUE(
      connect.Deserialize(Msg(L"audio-connect", L"\"Channels\":\"4\",\"RecvDelay\":40,\"SamplingRate\":1.5")).IsOk());
  EXPECT_EQ(connect.Channels, 2u);
  EXPECT_EQ(connect.RtpAudioPacketLengthMs, 10);
  EXPECT_EQ(connect.RecvDelay, 40);
  EXPECT_EQ(connect.SamplingRate, 0);
  EXPECT_EQ(connect.StretchBufParams, Tolvane::Core::StretchBufferParams());
}

TEST(SessionAudioMessages, OptionalFieldsOfServiceMessages) {
  JsonMsgBootloader boot;
  boot.FlashPort = 1;
  ASSERT_TRUE(
      boot.Deserialize(Msg(L"bootloader", L"\"FlashAddr\":5,\"FlashPort\":\"80\",\"DeviceReady\":\"x\"")).IsOk());
  EXPECT_FALSE(boot.FlashAddr.has_value());
  EXPECT_FALSE(boot.FlashPort.has_value());
  EXPECT_FALSE(boot.DeviceReady.has_value());
  ASSERT_TRUE(boot.Deserialize(Msg(L"bootloader", L"\"FlashPort\":8080,\"DeviceReady\":null")).IsOk());
  EXPECT_EQ(boot.FlashPort, 8080u);
  EXPECT_EQ(boot.DeviceReady, false);
  ASSERT_TRUE(boot.Deserialize(Msg(L"bootloader", L"\"FlashPort\":-1")).IsOk());
  EXPECT_FALSE(boot.FlashPort.has_value());

  JsonMsgStatistics stats;
  stats.AvgRtpBufferFullness = 2.5f;
  const JSON::Value written = Parse(Written(stats));
  EXPECT_EQ(written[L"AvgRtpBufferFullness"].Type(), JSON::Type_Double);
  EXPECT_EQ(written.FindEx(L"MinRtpBufferFullness").second, nullptr);

  EXPECT_EQ(Parse(Written(JsonMsgRestNotificationsReady())).ObjectSize(), 2u);  // "msg", "msg_id"
  EXPECT_EQ(Parse(Written(JsonMsgReset())).ObjectSize(), 2u);

  JsonMsgVoderControlState voder;
  voder.Enabled = true;
  JsonMsgVoderControlState voderBack;
  ASSERT_TRUE(voderBack.Deserialize(Parse(Written(voder))).IsOk());
  EXPECT_TRUE(voderBack.Enabled);
  JsonMsgPartnerSignalPresenceState partner(L"c1", L"a1", true);
  JsonMsgPartnerSignalPresenceState partnerBack;
  ASSERT_TRUE(partnerBack.Deserialize(Parse(Written(partner))).IsOk());
  EXPECT_EQ(partnerBack.ConnectionId, L"c1");
  EXPECT_EQ(partnerBack.PartnerAbonentId, L"a1");
  EXPECT_TRUE(partnerBack.HasSignal);
}

TEST(SessionSecrets, LogTextsMaskSessionMessageSecrets) {
  struct Case {
    const wchar_t* key;
    bool secret;
  };
  const Case cases[] = {{L"StreamId", true},   {L"Password", true},       {L"NewPassword", true},
                        {L"sip-pwd-1", true},  {L"sip-pwd-12", true},     {L"mobile-device-token", true},
                        {L"session_id", true}, {L"Streams", false},       {L"sip-pwdx", false},
                        {L"device_id", false}, {L"mobile-device", false}, {L"StreamIdentity", false}};
  for (const Case& c : cases) EXPECT_EQ(Network::IsSecretMemberName(c.key), c.secret) << c.secret;
  JsonMsgAudioLogin login;
  login.StreamId = L"secret-session-42";
  EXPECT_EQ(login.ToString().find(L"secret-session-42"), std::wstring::npos);
}

}  // namespace
