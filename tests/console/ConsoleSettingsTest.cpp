// Reading the stored console settings and profiles: fallbacks, list rules, the conversions and
// the change tests the controllers rely on.
#include <gtest/gtest.h>

#include <functional>

#include "console/ConsoleSettings.h"

namespace {

using TolVoder::ServerConnection;
using TolVoder::VoderConfig;

JSON::Value Parse(const std::wstring& text) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(text, value)) << std::string(text.begin(), text.end());
  return value;
}

TEST(ServerConnectionRead, MembersFallBackOneByOne) {
  struct Case {
    const wchar_t* json;
    std::function<void(const ServerConnection&)> check;
  };
  const Case cases[] = {
      {L"{}",
       [](const ServerConnection& p) {
         EXPECT_EQ(p.ServerRestPortA, 0);
         EXPECT_EQ(p.ServerRestPortB, 0);
         EXPECT_EQ(p.ServerJsonTcpPortA, 15352u);
         EXPECT_EQ(p.ServerJsonTcpPortB, 15352u);
         EXPECT_EQ(p.OverriddenRecvDelay, 5u);
         EXPECT_EQ(p.OverriddenRecvDelayMax, 9u);
         EXPECT_TRUE(p.ControlAreaCells.empty());    // always emptied first
         EXPECT_EQ(p.RemoteKp4xxPanels.size(), 1u);  // absent: kept as it was
       }},
      {L"{\"ServerRestPortA\":\"9999\",\"ServerJsonTcpPortA\":\"1\",\"ServerRestPortB\":4294967296}",
       [](const ServerConnection& p) {
         EXPECT_EQ(p.ServerRestPortA, 0);
         EXPECT_EQ(p.ServerJsonTcpPortA, 15352u);
         EXPECT_EQ(p.ServerRestPortB, 0);
       }},
      {L"{\"ControlAreaCells\":[\"a\",\"b\",3,\"d\"]}",
       [](const ServerConnection& p) {
         EXPECT_EQ(p.ControlAreaCells, (std::vector<std::wstring>{L"a", L"b"}));
       }},
      {L"{\"RemoteKp4xxPanels\":{\"DeviceId\":\"x\"}}",
       [](const ServerConnection& p) { EXPECT_EQ(p.RemoteKp4xxPanels.size(), 1u); }},  // kept from before
      {L"{\"RemoteKp4xxPanels\":[]}", [](const ServerConnection& p) { EXPECT_TRUE(p.RemoteKp4xxPanels.empty()); }},
      {L"{\"RemoteKp4xxPanels\":[{\"DeviceId\":\"d2\",\"Detached\":true},{}]}",
       [](const ServerConnection& p) {
         ASSERT_EQ(p.RemoteKp4xxPanels.size(), 2u);
         EXPECT_EQ(p.RemoteKp4xxPanels[0], (TolVoder::Kp4xxPanelState{L"d2", true}));
         EXPECT_EQ(p.RemoteKp4xxPanels[1], (TolVoder::Kp4xxPanelState{L"", false}));
       }},
      {L"{\"Title\":7,\"Login\":\"op\",\"OverrideServerRecvDelay\":true}",
       [](const ServerConnection& p) {
         EXPECT_EQ(p.Title, L"");
         EXPECT_EQ(p.Login, L"op");
         EXPECT_TRUE(p.OverrideServerRecvDelay);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.json, c.json + wcslen(c.json)));
    ServerConnection profile;
    profile.RemoteKp4xxPanels = {{L"old", false}};
    profile.ControlAreaCells = {L"old"};
    EXPECT_TRUE(profile.SetFromJson(Parse(c.json)));
    c.check(profile);
  }
}

TEST(ServerConnectionRead, RoundTripAndDefaults) {
  ServerConnection profile;
  profile.SetFromJson(JSON::Value());
  EXPECT_TRUE(profile.RemoteKp4xxPanels.empty());
  profile.ControlAreaCells = {L"1", L"2", L"3"};
  profile.InitDefault();
  EXPECT_EQ(profile.ControlAreaCells, std::vector<std::wstring>{L""});
  EXPECT_EQ(profile.Title, L"localhost");
  EXPECT_EQ(profile.Login, L"voder");
  EXPECT_EQ(profile.ServerIpAddrA1, L"127.0.0.1");
  EXPECT_EQ(profile.ServerIpAddrB1, L"127.0.0.2");
  EXPECT_EQ(profile.ServerRestPortA, 9999);
  EXPECT_EQ(profile.ServerJsonTcpPortB, 15352u);
  EXPECT_TRUE(profile.Id.empty());
  profile.GenerateId();
  EXPECT_EQ(profile.Id.size(), 8u);
  EXPECT_EQ(profile.Id.find_first_not_of(L"0123456789ABCDEF"), std::wstring::npos) << profile.Id.size();
  profile.RemoteKp4xxPanels = {{L"p1", true}};
  JSON::Value json;
  profile.GetToJson(json);
  ServerConnection back;
  back.SetFromJson(json);
  EXPECT_EQ(back, profile);
}

TEST(ServerConnectionChange, RestAndSessionTestsCountOnlyTheirMembers) {
  struct Case {
    const char* name;
    std::function<void(ServerConnection&)> edit;
    bool rest;
    bool session;
  };
  const Case cases[] = {
      {"title", [](ServerConnection& p) { p.Title = L"x"; }, false, false},
      {"login", [](ServerConnection& p) { p.Login = L"x"; }, false, false},
      {"cells", [](ServerConnection& p) { p.ControlAreaCells.push_back(L"c"); }, false, false},
      {"controller mode", [](ServerConnection& p) { p.ControllerModeEnabled = true; }, false, false},
      {"A1", [](ServerConnection& p) { p.ServerIpAddrA1 = L"10.0.0.1"; }, true, true},
      {"B2", [](ServerConnection& p) { p.ServerIpAddrB2 = L"10.0.0.2"; }, true, true},
      {"REST port A", [](ServerConnection& p) { p.ServerRestPortA = 1; }, true, false},
      {"REST port B", [](ServerConnection& p) { p.ServerRestPortB = 1; }, true, false},
      {"session port", [](ServerConnection& p) { p.ServerJsonTcpPortA = 1; }, false, true},
      {"receive delay", [](ServerConnection& p) { p.OverriddenRecvDelay = 7; }, false, true},
      {"override", [](ServerConnection& p) { p.OverrideServerRecvDelay = true; }, false, true},
  };
  ServerConnection base;
  base.InitDefault();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerConnection changed = base;
    c.edit(changed);
    EXPECT_EQ(changed.RestConnectionDataChanged(base), c.rest);
    EXPECT_EQ(changed.JsonConnectionDataChanged(base), c.session);
  }
}

TEST(ServerConnectionCopy, PollerInfoTakesAddressesAndPortsAndKeepsTls) {
  ServerConnection profile;
  profile.InitDefault();
  profile.ServerIpAddrA2 = L"10.1.1.1";
  profile.ServerRestPortB = -5;  // cannot name a server
  TolvaneCommon::ServerPollerInfo info;
  info.UseTls = false;
  profile.CopyTo(info);
  EXPECT_FALSE(info.UseTls);
  EXPECT_EQ(info.ServerIpAddrA1, L"127.0.0.1");
  EXPECT_EQ(info.ServerIpAddrA2, L"10.1.1.1");
  EXPECT_EQ(info.ServerRestPortA, 9999u);
  EXPECT_EQ(info.ServerIpAddrB1, L"127.0.0.2");
  EXPECT_EQ(info.ServerRestPortB, 0u);
}

TEST(VoderConfigRead, LanguageFormatAndKeptMembers) {
  struct Case {
    const wchar_t* json;
    std::function<void(const VoderConfig&)> check;
  };
  const Case cases[] = {
      {L"{\"Language\":\"ru\"}", [](const VoderConfig& c) { EXPECT_EQ(c.Language, TolvaneCommon::Language::ru); }},
      {L"{\"Language\":\"de\"}", [](const VoderConfig& c) { EXPECT_EQ(c.Language, TolvaneCommon::Language::en); }},
      {L"{\"Channels\":1}",
       [](const VoderConfig& c) {
         EXPECT_EQ(c.RtpAudioFormat.GetCodecType(), media::AudioCodecType::PCM16Fixed);
         EXPECT_EQ(c.RtpAudioFormat.GetSampleFrequency(), 16000u);
         EXPECT_EQ(c.RtpAudioFormat.GetNumberOfChannels(), 1u);
       }},
      {L"{}", [](const VoderConfig& c) { EXPECT_EQ(c.RtpAudioFormat.GetNumberOfChannels(), 2u); }},
      {L"{\"SignalLevelFadePerSecond\":\"fast\",\"RecordQueueSizeMs\":-1,\"TreeViewShowDeviceName\":\"no\"}",
       [](const VoderConfig& c) {
         EXPECT_EQ(c.SignalLevelFadePerSecond, 30);  // kept from before
         EXPECT_EQ(c.RecordQueueSizeMs, 80u);
         EXPECT_FALSE(c.TreeViewShowDeviceName);
       }},
      {L"{\"InputAudioDevice\":\"mic\",\"OutputAudioDevice\":{\"Name\":\"hw:1\",\"Type\":\"Playback\"}}",
       [](const VoderConfig& c) {
         EXPECT_EQ(c.InputAudioDevice, TolVoder::DefaultDeviceRef(media::AudioDeviceType::Capture));
         EXPECT_EQ(c.OutputAudioDevice.Name, L"hw:1");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.json, c.json + wcslen(c.json)));
    VoderConfig config;
    config.SignalLevelFadePerSecond = 30;
    config.RecordQueueSizeMs = 80;
    config.TreeViewShowDeviceName = false;
    EXPECT_TRUE(config.SetFromJson(Parse(c.json)));
    c.check(config);
  }
}

TEST(VoderConfigRead, DefaultsRoundTripAndEquality) {
  VoderConfig config;
  EXPECT_EQ(config.InputAudioDevice, TolVoder::DefaultDeviceRef(media::AudioDeviceType::Capture));
  EXPECT_EQ(config.OutputAudioDevice.Name, L"default");
  EXPECT_EQ(config.SignalLevelFadePerSecond, 12);
  EXPECT_EQ(config.PlaybackQueueSizeMs, 50u);
  config.ServerConnectionId = L"ABCD1234";
  config.Language = TolvaneCommon::Language::ru;
  JSON::Value json;
  config.GetToJson(json);
  VoderConfig back;
  back.SetFromJson(json);
  EXPECT_EQ(back, config);
  back.TreeViewShowAbonentName = false;
  EXPECT_NE(back, config);
}

}  // namespace
