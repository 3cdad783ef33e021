// The trunk messages of the catalogue: the trunk side's role, the connection lists and where
// they stop, and the configuration's older keys and defaults.
#include <gtest/gtest.h>

#include <string>

#include <memory>

#include "MsgTestSupport.h"
#include "session/JsonMsgFactory.h"
#include "session/TrunkMessages.h"

namespace {

using namespace Network::Tolvane;
using TolvaneCommon::TrunkRole;

using sessiontest::Msg;
using sessiontest::Read;
using sessiontest::Write;

// A missing Role and one that is not a string both read as Unknown, but a string that matches no
// role name reads as Master. The lower-case "partner" shows that the match is case-sensitive: it
// takes the Master fallback instead of being Partner.
TEST(SessionTrunkMessages, RoleReading) {
  struct Case {
    const wchar_t* members;
    TrunkRole role;
  };
  const Case cases[] = {{L"\"Role\":\"Partner\"", TrunkRole::Partner},
                        {L"", TrunkRole::Unknown},
                        {L"\"Role\":3", TrunkRole::Unknown},
                        {L"\"Role\":\"partner\"", TrunkRole::Master}};
  for (const Case& c : cases) EXPECT_EQ(Read<JsonMsgReqTrunkConfig>(c.members).role, c.role);
  // A message nobody filled in still writes both members: the role as its name and the id as an
  // empty string.
  const JSON::Value fresh = Write(JsonMsgReqTrunkConfig());
  EXPECT_EQ(static_cast<const std::wstring&>(fresh[L"Role"]), L"Unknown");
  EXPECT_EQ(static_cast<const std::wstring&>(fresh[L"TrunkId"]), L"");
}

// The two kinds of list treat a wrong element differently. A connection list ends at the first
// element that is not an object and keeps what came before it; a partner list puts a default
// reference in its place and reads on.
TEST(SessionTrunkMessages, ConnectionListsStopAtNonObjectsAndPartnerListsGoOn) {
  const JSON::Value fresh = Write(JsonMsgTrunkProxyConnectionsUpdate());
  EXPECT_EQ(static_cast<const std::wstring&>(fresh[L"msg"]), L"trunk-prx-connections-update");
  EXPECT_EQ(fresh[L"Connections"].ArraySize(), 0u);
  EXPECT_EQ(fresh[L"DeletedConnections"].ArraySize(), 0u);

  // The 7 stands third in Connections, so connections 1 and 2 are kept and the one numbered 4 is
  // never reached. In DeletedConnections the "y" comes second and leaves one entry.
  const auto msg = Read<JsonMsgTrunkProxyConnectionsUpdate>(
      L"\"Connections\":[{\"TrunkAboIoNum\":1,\"PartnerRefs\":\"x\"},{\"TrunkAboIoNum\":2,\"PartnerRefs\":[5,"
      L"{\"Type\":\"Group\",\"Id\":\"g\"}]},7,{\"TrunkAboIoNum\":4}],"
      L"\"DeletedConnections\":[{\"TrunkAboIoNum\":9,\"ProxyAbonentRef\":{\"Id\":\"p\"}},\"y\"]");
  ASSERT_EQ(msg.connections.size(), 2u);
  EXPECT_EQ(msg.connections[0].trunkAboIoNum, 1u);
  // PartnerRefs is a string here, not an array: the list stays empty, and the connection itself is
  // still kept.
  EXPECT_TRUE(msg.connections[0].partnerRefs.empty());
  EXPECT_EQ(msg.connections[0].proxyAbonentInfo, TolvaneCommon::TrunkProxyAbonentInfo());
  // The 5 takes slot 0 as a default reference, so "g" is found at index 1, its position in the
  // input.
  ASSERT_EQ(msg.connections[1].partnerRefs.size(), 2u);
  EXPECT_EQ(msg.connections[1].partnerRefs[0], TolvaneCommon::IntercomAbonentRef());
  EXPECT_EQ(msg.connections[1].partnerRefs[1].Id, L"g");
  ASSERT_EQ(msg.deletedConnections.size(), 1u);
  EXPECT_EQ(msg.deletedConnections[0].proxyAbonentRef.Id, L"p");
}

TEST(SessionTrunkMessages, ConfigurationDefaultsAndOlderKeys) {
  struct Case {
    const wchar_t* members;
    media::AudioCodecType codec;
    std::uint32_t channels;
  };
  // Without the audio format, the older keys fill it. AudioIoCount gives the channels, and 0 when
  // it is missing. A missing codec key gives PCM16Fixed, whereas an unknown codec name gives
  // Undefined and leaves the channel count alone. The sample frequency is 0 in each case.
  const Case cases[] = {
      {L"", media::AudioCodecType::PCM16Fixed, 0},
      {L"\"AudioIoCount\":2", media::AudioCodecType::PCM16Fixed, 2},
      {L"\"AudioIoCount\":2,\"RtpAudioCodecType\":\"NoSuchCodec\"", media::AudioCodecType::Undefined, 2},
  };
  for (const Case& c : cases) {
    const auto msg = Read<JsonMsgTrunkConfig>(c.members);
    EXPECT_EQ(msg.rtpAudioFormat.GetCodecType(), c.codec);
    EXPECT_EQ(msg.rtpAudioFormat.GetNumberOfChannels(), c.channels);
    EXPECT_EQ(msg.rtpAudioFormat.GetSampleFrequency(), 0u);
  }
  // With the format present, the older keys are not read; they are never written.
  JsonMsgTrunkConfig withFormat;
  withFormat.rtpAudioFormat.Setup(media::AudioCodecType::PCM16Fixed, 48000, 4, nullptr);
  JSON::Value written = Write(withFormat);
  EXPECT_EQ(written.FindEx(L"AudioIoCount").second, nullptr);
  EXPECT_EQ(written.FindEx(L"RtpAudioCodecType").second, nullptr);
  // The planted 7 contradicts the 4 channels of the written format, so reading back 4 shows that
  // the older key was passed over.
  written[L"AudioIoCount"] = 7;
  JsonMsgTrunkConfig back;
  ASSERT_TRUE(back.Deserialize(written).IsOk());
  EXPECT_EQ(back.rtpAudioFormat.GetNumberOfChannels(), 4u);
  EXPECT_EQ(back.rtpAudioFormat.GetSampleFrequency(), 48000u);

  // A missing, a negative and a too large length all read as 1. 4294967296 is one more than 32
  // bits can hold and would become 0 if it were merely cut to them.
  for (const wchar_t* badLength : {L"", L"\"RtpAudioDataLength\":-5", L"\"RtpAudioDataLength\":4294967296"})
    EXPECT_EQ(Read<JsonMsgTrunkConfig>(badLength).rtpAudioDataLength, 1u);
  EXPECT_EQ(Read<JsonMsgTrunkConfig>(L"\"StreamingProtocol\":\"RtpOverTcp\"").streamingProtocol,
            Tolvane::Core::StreamingProtocol::RtpOverTcp);
  // Protocol names are case-sensitive too, and one that is not recognised falls back to
  // RtpOverUdp.
  EXPECT_EQ(Read<JsonMsgTrunkConfig>(L"\"StreamingProtocol\":\"rtpovertcp\"").streamingProtocol,
            Tolvane::Core::StreamingProtocol::RtpOverUdp);
  // A missing sync scheme takes the trunk's defaults, not those of a new message.
  const Tolvane::Core::RtpIoStreamSyncScheme trunk(Tolvane::Core::DeviceType::Trunk);
  EXPECT_EQ(Read<JsonMsgTrunkConfig>(L"").rtpIoSyncParams, trunk);
  // Without this difference the check above could not tell which of the two defaults the reader
  // had used.
  EXPECT_NE(JsonMsgTrunkConfig().rtpIoSyncParams, trunk);

  // The abonent list also ends at its first non-object: the 1 leaves one entry, and the abonent
  // with AudioIoNum 5 is not read.
  const auto abonents = Read<JsonMsgTrunkConfig>(
      L"\"Abonents\":[{\"AudioIoNum\":3,\"Title\":\"A\",\"LinkedAboRef\":{\"Id\":\"x\"}},1,{\"AudioIoNum\":5}]");
  ASSERT_EQ(abonents.abonents.size(), 1u);
  EXPECT_EQ(abonents.abonents[0].linkedAboRef.Id, L"x");
}

TEST(SessionTrunkMessages, FactoryMakesEachAsItsClass) {
  auto& factory = _globalJsonMsgFactory;
  const std::unique_ptr<Network::JsonMsg> update(factory.CreateJsonMsg(L"trunk-prx-connections-update"));
  EXPECT_NE(dynamic_cast<JsonMsgTrunkProxyConnectionsUpdate*>(update.get()), nullptr);
  const std::unique_ptr<Network::JsonMsg> connections(factory.CreateJsonMsg(L"trunk-prx-connections"));
  EXPECT_NE(dynamic_cast<JsonMsgTrunkProxyConnections*>(connections.get()), nullptr);
  // The cast above would also succeed for a class derived from JsonMsgTrunkProxyConnections, so
  // this check rules out that the full list's name makes the update class.
  EXPECT_EQ(dynamic_cast<JsonMsgTrunkProxyConnectionsUpdate*>(connections.get()), nullptr);
  const std::unique_ptr<Network::JsonMsg> config(factory.CreateJsonMsg(L"trunk-config"));
  EXPECT_NE(dynamic_cast<JsonMsgTrunkConfig*>(config.get()), nullptr);
  const std::unique_ptr<Network::JsonMsg> reqConfig(factory.CreateJsonMsg(L"req-trunk-config"));
  EXPECT_NE(dynamic_cast<JsonMsgReqTrunkConfig*>(reqConfig.get()), nullptr);
  const std::unique_ptr<Network::JsonMsg> reqConnections(factory.CreateJsonMsg(L"req-trunk-prx-connections"));
  EXPECT_NE(dynamic_cast<JsonMsgReqTrunkProxyConnections*>(reqConnections.get()), nullptr);
  // Names must match exactly: one trailing space is enough to get null instead of a message.
  EXPECT_EQ(std::unique_ptr<Network::JsonMsg>(factory.CreateJsonMsg(L"trunk-config ")), nullptr);
}

}  // namespace
