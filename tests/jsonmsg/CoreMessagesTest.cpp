/*
 * Checks the login, connect, setup and state messages that a device and a server exchange as JSON.
 * Two helpers keep the cases short: one writes a message and strips the envelope, the other wraps
 * given members in an envelope and reads them. Setup cases follow the per-channel lists, whose
 * keys carry a channel index and whose size is set by "max-chans". The others cover range checks
 * with their error texts, codec parameters that depend on the codec type, and creation of messages
 * by name through the factory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "CoreTypesTestUtil.h"
#include "jsonmsg/CoreMessages.h"
#include "mediatypes/Mpeg1AudioCodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"

namespace {

using namespace Network::Tolvane::Core;
using coretypes_test::Json;
namespace TC = ::Tolvane::Core;

// The members of a written message other than the envelope, as compact text.
template <class Msg>
std::wstring Body(const Msg& msg) {
  // EXPECT is used because gtest's ASSERT macros need a function that returns void. After a failed
  // write the text is still returned, and the caller's comparison fails as well.
  JSON::Value v;
  EXPECT_TRUE(msg.Serialize(v).IsOk());
  v.Delete(L"msg");
  v.Delete(L"msg_id");
  return v.GetString();
}

template <class Msg>
ErrInfo Read(Msg& msg, const std::wstring& members) {
  // The comma is added only when members follow; otherwise the text would be {"msg_id":3,} and not
  // valid JSON.
  const std::wstring comma = members.empty() ? L"" : L",";
  return msg.Deserialize(Json(L"{\"msg_id\":3" + comma + members + L"}")).Silent();
}

// These texts are written even when empty. They are listed in alphabetical order because the
// comparison is on the whole text and the keys come out sorted.
constexpr const wchar_t* kSetupTexts =
    LR"("build-date":"","build-ver":"","errors":"","fp-firmware":"","hw-firmware":"")";

TEST(CoreMessages, SetupWithoutChannelsWritesNoChannelKeys) {
  JsonMsgBasicSetup setup;
  EXPECT_EQ(Body(setup), std::wstring(L"{") + kSetupTexts + L",\"sampling-rate\":0}");
  JsonMsgBasicSetup back;
  // Presized so that the read must shrink the list; a leftover channel would show up as a
  // non-empty list.
  back.gainIn.resize(4);
  ASSERT_TRUE(Read(back, L"").IsOk());
  EXPECT_TRUE(back.gainIn.empty());
  EXPECT_TRUE(back.muteOut.empty());
  EXPECT_EQ(back.msgId, 3u);

  // A channel key without "max-chans" is not read.
  ASSERT_TRUE(Read(back, LR"("gain-in-0":1.5)").IsOk());
  EXPECT_TRUE(back.gainIn.empty());
}

TEST(CoreMessages, SetupChannelListsFollowMaxChans) {
  JsonMsgBasicSetup setup;
  // With three channels the valid indices are 0 to 2, so "gain-in-3" is ignored.
  // "chan-enabled-2":5 shows that a non-zero number reads as true.
  ASSERT_TRUE(
      Read(setup, LR"("max-chans":3,"gain-in-1":-6,"gain-in-3":9,"chan-enabled-2":5,"test-mode-0":"Tone")").IsOk());
  ASSERT_EQ(setup.gainIn.size(), 3u);
  EXPECT_FALSE(setup.gainIn[0].has_value());
  EXPECT_EQ(setup.gainIn[1], -6.0f);
  EXPECT_FALSE(setup.gainIn[2].has_value());
  // Mutes have no absent state: missing keys become false, while missing gains stay without a
  // value. That is why the text below holds three mute keys per direction but a single gain key.
  EXPECT_EQ(setup.muteIn, std::vector<bool>(3, false));
  EXPECT_EQ(setup.chanEnabled[2], true);
  EXPECT_FALSE(setup.testMode[0].has_value());  // not a number
  // Clearing the value must remove its key from the written text.
  setup.chanEnabled[2].reset();
  EXPECT_EQ(Body(setup),
            LR"({"build-date":"","build-ver":"","errors":"","fp-firmware":"","gain-in-1":-6.0,)"
            LR"("hw-firmware":"","max-chans":3,"mute-in-0":false,"mute-in-1":false,"mute-in-2":false,)"
            LR"("mute-out-0":false,"mute-out-1":false,"mute-out-2":false,"sampling-rate":0})");

  JsonMsgBasicSetup lists;
  // The lists have lengths 2, 1 and 3 on purpose. The written "max-chans" is the longest, 3, so no
  // list is cut off when read back.
  lists.chanEnabled = {std::nullopt, true};
  lists.testMode = {TC::ETestMode::NotSet};
  lists.chanName = {std::nullopt, std::nullopt, L"Mic"};
  lists.deviceName = L"desk";
  JSON::Value out;
  ASSERT_TRUE(lists.Serialize(out).IsOk());
  // Optional switches go out as numbers, 1 for true, not as JSON booleans.
  EXPECT_EQ(static_cast<int>(out[L"chan-enabled-1"]), 1);
  EXPECT_EQ(static_cast<unsigned>(out[L"test-mode-0"]), 255u);
  EXPECT_EQ(static_cast<int>(out[L"max-chans"]), 3);
  EXPECT_EQ(out[L"device-name"].operator const std::wstring&(), L"desk");
  JsonMsgBasicSetup back;
  ASSERT_TRUE(back.Deserialize(out).IsOk());
  EXPECT_EQ(back.chanEnabled[1], true);
  EXPECT_EQ(back.testMode[0], TC::ETestMode::NotSet);
  EXPECT_EQ(back.chanName[2], L"Mic");
  EXPECT_EQ(back.deviceName, L"desk");
}

TEST(CoreMessages, ChannelCountsAreBoundedByTheLargestDevice) {
  struct Case {
    const wchar_t* members;
    bool ok;
  };
  // The limit is 32 channels, so index 31 is the last one and 33 is refused. A count given as text
  // is treated as missing, which is no error and leaves the lists empty.
  const Case cases[] = {
      {LR"("max-chans":32,"gain-in-31":1)", true},
      {LR"("max-chans":33)", false},
      {LR"("max-chans":100000000)", false},
      {LR"("max-chans":-1)", false},
      {LR"("max-chans":"1000")", true},  // not a number: no channels
  };
  for (const Case& c : cases) {
    JsonMsgBasicSetup setup;
    const ErrInfo err = Read(setup, c.members);
    EXPECT_EQ(err.IsOk(), c.ok) << text::UTF16_UTF8(c.members);
    if (!c.ok) {
      EXPECT_EQ(err.GetErrorStr(), L"wrong 'setup' message!");
    }
    // Holds after failed reads too: a count of 100000000 must not size the lists before it is
    // refused.
    EXPECT_LE(setup.gainIn.size(), 32u);
  }
}

TEST(CoreMessages, OptionalSetupFieldsAndCodecParameters) {
  JsonMsgBasicSetup setup;
  // Mixes values that fit with ones that do not. A mask of -1 does not fit its field and is left
  // unset without failing the message, and so is 1e300, since a float ends near 3.4e38.
  ASSERT_TRUE(Read(setup,
                   LR"("streaming-protocol":"RtpOverTcp","chan-mask":-1,"nominal-level":1e300,)"
                   LR"("level-overflow":-2,"rtp-audio-codec-type":"PCM16Fixed","rtp-audio-codec-params":{},)"
                   LR"("rtp-io-sync-profile":{"Scheme":"PtpOn"},"enabled":0)")
                  .IsOk());
  EXPECT_EQ(setup.streamingProtocol, TC::StreamingProtocol::RtpOverTcp);
  EXPECT_FALSE(setup.chanMask.has_value());
  EXPECT_FALSE(setup.nominalLevel.has_value());  // beyond a float
  EXPECT_EQ(setup.levelOverflow, -2.0f);
  EXPECT_EQ(setup.rtpAudioCodecType, media::AudioCodecType::PCM16Fixed);
  // This codec has no parameter record, so even a present but empty object yields none.
  EXPECT_FALSE(setup.rtpAudioCodecParams);
  ASSERT_TRUE(setup.rtpIoSyncProfile.has_value());
  EXPECT_EQ(setup.rtpIoSyncProfile->Scheme, Network::RtpSyncScheme::PtpOn);
  EXPECT_EQ(setup.rtpIoSyncProfile->ResamplerType, dsp::AudioResamplerType::None);
  EXPECT_EQ(setup.enabled, false);

  // An MPEG record is read and written back whole.
  ASSERT_TRUE(Read(setup,
                   LR"("streaming-protocol":"udp","rtp-audio-codec-type":"MP3",)"
                   LR"("rtp-audio-codec-params":{"Layer":"MP3","BitRate":128})")
                  .IsOk());
  EXPECT_FALSE(setup.streamingProtocol.has_value());
  ASSERT_TRUE(setup.rtpAudioCodecParams);
  auto* mp3 = static_cast<media::Mp3AudioCodecParameters*>(*setup.rtpAudioCodecParams);
  ASSERT_NE(mp3, nullptr);
  EXPECT_EQ(mp3->bitRate, 128u);
  EXPECT_FALSE(setup.rtpIoSyncProfile.has_value());
  JSON::Value out;
  ASSERT_TRUE(setup.Serialize(out).IsOk());
  EXPECT_EQ(out[L"rtp-audio-codec-params"].TryGet<unsigned>(L"BitRate", 0u), 128u);
  EXPECT_EQ(out[L"rtp-audio-codec-params"].TryGet<std::wstring>(L"Layer", L""), L"MP3");

  // An Opus record reads its own members and writes all of them back.
  ASSERT_TRUE(Read(setup,
                   LR"("rtp-audio-codec-type":"OPUS",)"
                   LR"("rtp-audio-codec-params":{"Bitrate":"64000","FrameSize":"20"})")
                  .IsOk());
  EXPECT_EQ(setup.rtpAudioCodecType, media::AudioCodecType::OPUS);
  ASSERT_TRUE(setup.rtpAudioCodecParams);
  auto* opus = static_cast<media::OpusAudioCodecParameters*>(*setup.rtpAudioCodecParams);
  ASSERT_NE(opus, nullptr);
  EXPECT_EQ(opus->bitrate, 64000);
  JSON::Value withRecord;
  ASSERT_TRUE(setup.Serialize(withRecord).IsOk());
  EXPECT_EQ(withRecord[L"rtp-audio-codec-params"].TryGet<std::wstring>(L"FrameSize", L""), L"20");
}

TEST(CoreMessages, ConnectAndLoginChecks) {
  // A complete login without a port, which is valid. The rows below break one rule at a time
  // against this shape.
  const std::wstring login = LR"("peer-id":"p","peer-type":"KP412","num-chans":2)";
  struct Case {
    bool isLogin;
    std::wstring members;
    bool ok;
  };
  // A connect needs a positive port and sampling rate, whereas a login may omit the port but not
  // send a negative one. 4294967295 is 2^32 - 1, which would turn into -1 if squeezed into 32
  // signed bits, so it must be refused and not wrapped. A login also needs a non-empty id, an
  // exactly spelled device type other than None, and 1 to 32 channels.
  const Case cases[] = {
      {false, LR"("sampling-rate":48000,"rtp-port":5004)", true},
      {false, LR"("sampling-rate":48000)", false},
      {false, LR"("sampling-rate":48000,"rtp-port":0)", false},
      {false, LR"("sampling-rate":48000,"rtp-port":-1)", false},
      {false, LR"("sampling-rate":0,"rtp-port":5004)", false},
      {false, LR"("sampling-rate":48000,"rtp-port":4294967295)", false},
      {true, login, true},
      {true, login + LR"(,"rtp-port":-1)", false},
      {true, LR"("peer-id":"","peer-type":"KP412","num-chans":2)", false},
      {true, LR"("peer-id":"p","num-chans":2)", false},
      {true, LR"("peer-id":"p","peer-type":"kp412","num-chans":2)", false},
      {true, LR"("peer-id":"p","peer-type":"None","num-chans":2)", false},
      {true, LR"("peer-id":"p","peer-type":"KP412","num-chans":0)", false},
      {true, LR"("peer-id":"p","peer-type":"KP412","num-chans":-2)", false},
      {true, LR"("peer-id":"p","peer-type":"KP412","num-chans":33)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.members));
    if (c.isLogin) {
      JsonMsgBasicLogin msg;
      const ErrInfo err = Read(msg, c.members);
      EXPECT_EQ(err.IsOk(), c.ok);
      if (!c.ok) {
        // The error text is the same for each broken field; it names the message, not the member
        // at fault.
        EXPECT_EQ(err.GetErrorStr(), L"wrong 'login' message!");
      }
    } else {
      JsonMsgBasicConnect msg;
      const ErrInfo err = Read(msg, c.members);
      EXPECT_EQ(err.IsOk(), c.ok);
      if (!c.ok) {
        EXPECT_EQ(err.GetErrorStr(), L"wrong 'connect' message!");
      }
    }
  }
  // A base envelope error passes up unchanged.
  JsonMsgBasicConnect noId;
  // The members are valid and just the id is missing, so the error must come from the envelope
  // check and not be replaced by the connect text.
  const ErrInfo err = noId.Deserialize(Json(LR"({"sampling-rate":48000,"rtp-port":5004})")).Silent();
  EXPECT_NE(err.GetErrorStr().find(L"msg_id"), std::wstring::npos);
}

TEST(CoreMessages, NegativeRtpPortIsNotWritten) {
  JsonMsgBasicConnect connect;
  // The range rule holds on writing as well: a bad port makes Serialize fail instead of sending
  // it.
  connect.rtpPort = -1;
  JSON::Value out;
  const ErrInfo err = connect.Serialize(out).Silent();
  EXPECT_FALSE(err.IsOk());
  EXPECT_EQ(err.GetErrorStr(), L"wrong 'rtp-port' value!");
  JsonMsgBasicLogin login;
  login.rtpPort = -7;
  EXPECT_FALSE(login.Serialize(out).Silent().IsOk());
}

TEST(CoreMessages, LoginReadAndWrittenBack) {
  JsonMsgBasicLogin login;
  ASSERT_TRUE(Read(login,
                   LR"("peer-id":"panel","peer-type":"KP440T","num-chans":1,"rtp-port":17777,)"
                   LR"("protocol-version":-3,"capabilities":{"service-type":"Meter"},"login":"op","password":"pw")")
                  .IsOk());
  // A missing address reads as empty text and is written back as an empty member, not left out.
  EXPECT_EQ(login.macAddr, L"");
  EXPECT_EQ(login.macAddr2, L"");
  ASSERT_TRUE(login.capabilities.has_value());
  EXPECT_EQ(login.capabilities->Service, TC::ServiceType::Meter);
  EXPECT_FALSE(login.capabilities->RtpOverTcp.has_value());

  JSON::Value out;
  ASSERT_TRUE(login.Serialize(out).IsOk());
  EXPECT_EQ(out[L"mac-addr"].operator const std::wstring&(), L"");
  EXPECT_EQ(out[L"peer-type"].operator const std::wstring&(), L"KP440T");
  EXPECT_EQ(out[L"msg"].operator const std::wstring&(), L"login");
  // The factory picks the class from the "msg" member. The unique_ptr owns the message and back
  // merely points into it, so decoded has to outlive back.
  std::unique_ptr<Network::JsonMsg> decoded = Network::JsonMsg::Create(out, &_tolvaneCoreJsonMsgFactory, nullptr);
  auto* back = dynamic_cast<JsonMsgBasicLogin*>(decoded.get());
  ASSERT_NE(back, nullptr);
  // Negative versions are kept as they are; unlike the port, this field has no lower bound.
  EXPECT_EQ(back->protocolVersion, -3);
  EXPECT_EQ(back->rtpPort, 17777);
  EXPECT_EQ(back->password, L"pw");
  EXPECT_EQ(back->capabilities, login.capabilities);
  EXPECT_EQ(back->msgId, login.msgId);
  // The log text hides the credentials' secret.
  EXPECT_EQ(back->ToString().find(L"\"pw\""), std::wstring::npos);

  // A login without capabilities writes none; one with a non-object gets empty ones.
  JsonMsgBasicLogin plain;
  ASSERT_TRUE(Read(plain, LR"("peer-id":"p","peer-type":"Desktop","num-chans":2,"capabilities":5)").IsOk());
  // The number 5 still counts as a given capabilities member, so the field is set but empty and
  // goes out as {}.
  ASSERT_TRUE(plain.capabilities.has_value());
  JSON::Value plainOut;
  ASSERT_TRUE(plain.Serialize(plainOut).IsOk());
  EXPECT_EQ(plainOut[L"capabilities"].GetString(), L"{}");
}

TEST(CoreMessages, StateMessagesAndFactory) {
  JsonMsgConnectState made;
  // A freshly built message starts at 2, but a key missing on reading gives 0, as the next message
  // shows. The two defaults are not interchangeable.
  EXPECT_EQ(made.connectionStateB2, 2);
  JsonMsgConnectState state;
  ASSERT_TRUE(Read(state, LR"("ConnectionStateA1":1,"ConnectionStateA2":-1)").IsOk());
  EXPECT_EQ(state.connectionStateA1, 1);
  // State numbers are passed through without a range check, so -1 survives both directions.
  EXPECT_EQ(state.connectionStateA2, -1);
  EXPECT_EQ(state.connectionStateB2, 0);
  EXPECT_EQ(Body(state),
            LR"({"ConnectionStateA1":1,"ConnectionStateA2":-1,"ConnectionStateB1":0,"ConnectionStateB2":0})");

  JsonMsgServerMode mode(Redundancy::ServicesControlActive, Redundancy::RedundancyRoleB);
  EXPECT_EQ(mode.name, L"server_mode");
  // Both enums are written as numbers here, while ConnectionState writes the same role as the text
  // "B".
  EXPECT_EQ(Body(mode), LR"({"Mode":2,"RedundancyRole":1})");

  JsonMsgFactoryTolvaneCore factory;
  for (const wchar_t* known : {L"login", L"connect", L"setup", L"server_mode"}) {
    // The factory returns a raw pointer that the caller has to free, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<Network::JsonMsg> msg(factory.CreateJsonMsg(known));
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->name, known);
  }
  // Names must match exactly: a capital letter or a trailing space gives null, and so does
  // "connections_state". Callers have to check for null.
  for (const wchar_t* unknown : {L"connections_state", L"Login", L"", L"setup "}) {
    EXPECT_EQ(std::unique_ptr<Network::JsonMsg>(factory.CreateJsonMsg(unknown)), nullptr);
  }
  EXPECT_EQ(NameJHelper(L"gain-in-", 12), L"gain-in-12");
}

}  // namespace
