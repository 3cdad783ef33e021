// Server, redundancy, mixer and DECT settings; mail and echo-canceller settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordTestSupport.h"
#include "base/json/JsonException.h"
#include "rest/DectConfig.h"
#include "rest/InterchannelEchoCancellerConfig.h"
#include "rest/MailConfigData.h"
#include "rest/MailServerData.h"
#include "rest/MixerConfig.h"
#include "rest/ReduParams.h"
#include "rest/ServerConfig.h"
#include "rest/ServerIntercomConfig.h"

namespace {

using namespace RestApi;
using rest_test::Fixture;
using rest_test::Json;
using rest_test::Written;

// Parses the fixture for the caller, so a test can delete or replace keys in its own value without
// changing what the next one reads.
JSON::Value ServerConfigFixture() { return Json(Fixture("server_config.json")); }

// Every key the configuration cannot do without: its absence is an error that names it, and
// the members read before it keep what they read.
TEST(ServerConfigRecord, EachMissingRequiredKeyFailsNamingIt) {
  const std::vector<std::wstring> required = {
      L"Version",
      L"LogShareParams",
      L"LevelIndicatorsConfig",
      L"DeviceRtpQueueParams",
      L"SessionRtpQueueParams",
      L"DesktopRtpQueueParams",
      L"Kp4xxRtpQueueParams",
      L"SipProxyRtpQueueParams",
      L"IngestRtpQueueParams",
      L"TrunkRtpQueueParams",
      L"StretchBufferBaseParams",
  };
  for (const std::wstring& key : required) {
    JSON::Value in = ServerConfigFixture();
    // The key must really have been in the fixture; otherwise the case would say nothing about
    // taking it away.
    ASSERT_TRUE(in.Delete(key));
    ServerConfig config;
    try {
      config.FromJson(in);
      // Not fatal, so the checks after the catch block and the remaining keys still run.
      ADD_FAILURE() << "no error without " << text::UTF16_UTF8(key);
    } catch (const JSON::Exception& e) {
      // The key is looked for together with its quotes, so a longer name that merely contains it
      // does not count.
      EXPECT_NE(std::string(e.what()).find("\"" + text::UTF16_UTF8(key) + "\""), std::string::npos) << e.what();
    }
    // IpAddrs has to be read ahead of all the required keys, and DisableAutoGainControl behind
    // them. Moving either in FromJson breaks these two checks, because a failed read does not undo
    // what it has already stored.
    EXPECT_EQ(config.IpAddrs.size(), 2u);  // read before the error
    EXPECT_FALSE(config.DisableAutoGainControl) << "read after the error";
  }
  ServerConfig config;
  // A body that is no object throws as well, unlike the mail configuration, which returns false
  // for an array.
  EXPECT_THROW(config.FromJson(Json(L"[]")), JSON::Exception);
}

TEST(ServerConfigRecord, DefaultsAndBadElements) {
  JSON::Value in = ServerConfigFixture();
  // These five keys are optional; the defaults that stand in for them are checked after the read.
  for (const wchar_t* key : {L"SessionRtpPacketLength", L"DisableAutoGainControl", L"RedundancySecureTCP",
                             L"RedundancyRole", L"OperationMode"})
    in.Delete(key);
  // Of these four elements two addresses remain: the number is dropped and the repeated address is
  // kept once.
  in[L"IpAddrs"] = Json(LR"(["10.0.2.10",7,"10.0.1.10","10.0.2.10"])");
  // Only "a" and "e" have both a key and a text value. "b" lacks its value, "c" is no object and
  // the value of "d" is a number, so those three are left out.
  in[L"Properties"] = Json(
      LR"([{"Key":"a","Value":"1"},{"Key":"b"},"c",{"Key":"d","Value":4},)"
      LR"({"Key":"e","Value":"5"}])");
  ServerConfig config;
  // Set to the opposite of the default, so the check below proves that FromJson writes true for
  // the absent key instead of leaving the member alone.
  config.DisableAutoGainControl = false;
  EXPECT_FALSE(config.FromJson(in));  // bad elements are left out, the rest is read
  EXPECT_EQ(config.SessionRtpPacketLength, 10u);
  EXPECT_TRUE(config.DisableAutoGainControl);
  EXPECT_TRUE(config.RedundancySecureTCP);
  EXPECT_EQ(config.RedundancyRole, Redundancy::RedundancyRoleA);
  EXPECT_EQ(config.OperationMode, Redundancy::ServerRunningModeOffline);
  const std::vector<std::pair<std::wstring, std::wstring>> properties = {{L"a", L"1"}, {L"e", L"5"}};
  EXPECT_EQ(config.Properties, properties);
  JSON::Value out;
  config.ToJson(out);
  EXPECT_EQ(out[L"IpAddrs"].GetString(), LR"(["10.0.1.10","10.0.2.10"])");  // once each, sorted

  // The same output value is used again: an emptied list has to overwrite the two properties
  // written before, not leave them standing.
  config.Properties.clear();
  config.ToJson(out);
  EXPECT_EQ(out[L"Properties"].GetString(), L"[]");
}

TEST(ServerConfigRecord, RoleAndModeTexts) {
  struct Case {
    std::wstring role, mode;
    Redundancy::RedundancyRole wantRole;
    Redundancy::ServerRunningMode wantMode;
  };
  // The texts are matched with their case: "b" and "redundancy" are not recognised and fall back
  // to role A and Offline. The last case shows that the mode is read independently of the role.
  const std::vector<Case> cases = {
      {L"B", L"Redundancy", Redundancy::RedundancyRoleB, Redundancy::ServerRunningModeRedundancy},
      {L"b", L"redundancy", Redundancy::RedundancyRoleA, Redundancy::ServerRunningModeOffline},
      {L"", L"Standalone", Redundancy::RedundancyRoleA, Redundancy::ServerRunningModeStandalone},
  };
  for (const Case& c : cases) {
    JSON::Value in = ServerConfigFixture();
    in[L"RedundancyRole"] = c.role;
    in[L"OperationMode"] = c.mode;
    ServerConfig config;
    config.FromJson(in);
    EXPECT_EQ(config.RedundancyRole, c.wantRole) << text::UTF16_UTF8(c.role);
    EXPECT_EQ(config.OperationMode, c.wantMode) << text::UTF16_UTF8(c.mode);
  }
}

TEST(ServerConfigRecord, CopyFromStoredRedundancyConfig) {
  Redundancy::ServerRedundancyConfig stored;
  // Each address is different, so a mix-up of server or network in CopyFrom shows in the checks.
  stored.addrA0 = L"1.1.1.1";
  stored.addrA1 = L"1.1.1.2";
  stored.addrB0 = L"2.2.2.1";
  stored.addrB1 = L"2.2.2.2";
  stored.port = 4000;
  stored.secureTcp = false;
  stored.role = Redundancy::RedundancyRoleB;
  stored.mode = Redundancy::ServerRunningModeRedundancy;
  ServerConfig config;
  // The fixture is read first so that members outside the redundancy part hold known values; the
  // port checked last shows that CopyFrom leaves them alone.
  config.FromJson(ServerConfigFixture());
  config.CopyFrom(stored);
  EXPECT_EQ(config.RedundancyIpAddrA0, L"1.1.1.1");
  EXPECT_EQ(config.RedundancyIpAddrA1, L"1.1.1.2");
  EXPECT_EQ(config.RedundancyIpAddrB0, L"2.2.2.1");
  EXPECT_EQ(config.RedundancyIpAddrB1, L"2.2.2.2");
  EXPECT_EQ(config.RedundancyPort, 4000u);
  EXPECT_FALSE(config.RedundancySecureTCP);
  EXPECT_EQ(config.RedundancyRole, Redundancy::RedundancyRoleB);
  EXPECT_EQ(config.OperationMode, Redundancy::ServerRunningModeRedundancy);
  EXPECT_EQ(config.RtpPortMin, 20000u);  // untouched
}

// Records whose members are all optional: bad values leave members unset, absent modes keep
// theirs, and a record with nothing set is still a body that can be sent.
TEST(SettingsRecords, OptionalMembersAndEmptyBodies) {
  ServerIntercomConfig intercom;
  // Both members are preset because the body below leaves the first out and gives the second a
  // number where a text belongs; neither may change them.
  intercom.DefaultAbonentOperationMode = TolvaneCommon::IntercomOperationMode::ListenTap;
  intercom.IncomingConnectionIndication = TolvaneCommon::EIncomingConnectionIndication::Off;
  intercom.FromJson(
      Json(LR"({"DefaultIgsOperationMode":"NoSuchMode","IncomingConnectionIndication":3,)"
           LR"("DynamicConnectionAliveTimeMin":-5,"ShowOnAirInKp4xxThGroup":null})"));
  EXPECT_EQ(intercom.DefaultAbonentOperationMode, TolvaneCommon::IntercomOperationMode::ListenTap);
  EXPECT_EQ(intercom.IncomingConnectionIndication, TolvaneCommon::EIncomingConnectionIndication::Off);
  // An unknown mode text is not treated like an absent key: it sets the mode to ForcedOff. The
  // negative time, by contrast, leaves its member unset, and the null flag ends up false.
  EXPECT_EQ(intercom.DefaultIgsOperationMode, TolvaneCommon::IntercomOperationMode::ForcedOff);
  EXPECT_FALSE(intercom.DynamicConnectionAliveTimeMin.has_value());
  EXPECT_EQ(intercom.ShowOnAirInKp4xxThGroup, false);
  EXPECT_EQ(Written(ServerIntercomConfig{}), L"{}");

  MixerConfig mixer;
  // Just the level survives. The frequencies take neither -1 nor 440.5, the flag does not take a
  // text, and members left unset are not written at all, while the level may be negative.
  mixer.FromJson(Json(LR"({"Sine1Freq":-1,"Sine2Freq":440.5,"Sine1dBFS":-20,"ApplyNominalLevel":"yes"})"));
  EXPECT_EQ(Written(mixer), LR"({"Sine1dBFS":-20})");
  EXPECT_EQ(Written(MixerConfig{}), L"{}");

  DectConfig dect;
  // A text that is not recognised leaves the mode unset, so nothing of it is written back.
  dect.FromJson(Json(LR"({"RegistrationMode":"direct"})"));
  EXPECT_FALSE(dect.RegistrationMode.has_value());
  EXPECT_EQ(Written(dect), L"{}");

  ReduParams redu;
  // Unlike the intercom modes above, an absent ServerState does not keep the earlier value: the
  // read resets Active to Inactive.
  redu.ServerState = Redundancy::ServicesControlActive;
  redu.FromJson(Json(L"{}"));
  EXPECT_EQ(Written(redu), LR"({"ServerState":"Inactive"})");
}

TEST(MailRecords, ServersAndConfiguration) {
  // A newly made record starts with port 25 and TLS on. Reading a body clears both when their keys
  // are absent, so defaults hold only for records that were never read.
  EXPECT_EQ(Written(MailServerData{}), LR"({"Id":"","Port":25,"WithTLS":true})");
  MailServerData server;
  server.FromJson(Json(LR"({"Id":"m"})"));
  EXPECT_EQ(Written(server), LR"({"Id":"m"})");  // port and TLS read as unset, not as defaults

  struct Case {
    std::wstring in;
    bool result;
    std::wstring written;
  };
  // A missing key clears its member, so neither the old id nor the old server outlives the first
  // four reads. An object in place of the list reads as an empty list. Inside the list a port
  // given as text is left unset, and the number 7 still yields a server record rather than being
  // skipped.
  const std::vector<Case> cases = {
      {LR"({"DefaultSrvId":"m1"})", true, LR"({"DefaultSrvId":"m1"})"},
      {LR"({"MailServers":[]})", true, LR"({"MailServers":[]})"},
      {LR"({"MailServers":{}})", true, LR"({"MailServers":[]})"},
      {LR"({"MailServers":[{"Id":"m1","Port":"25"},7]})", true, LR"({"MailServers":[{"Id":"m1"},{"Id":""}]})"},
      {LR"([{"Id":"m1"}])", false, LR"({"DefaultSrvId":"old"})"},
  };
  for (const Case& c : cases) {
    MailConfigData config;
    config.DefaultSrvId = L"old";
    // One server is put in beforehand to show that a read drops it. Even the failing read of the
    // last case does so, although it keeps the old DefaultSrvId.
    config.MailServers.emplace(1);
    EXPECT_EQ(config.FromJson(Json(c.in)), c.result) << text::UTF16_UTF8(c.in);
    EXPECT_EQ(Written(config), c.written) << text::UTF16_UTF8(c.in);
  }
}

TEST(MailRecords, PasswordsReachLogsMasked) {
  MailConfigData config;
  config.FromJson(Json(Fixture("mail_config.json")));
  // Masking happens only in the log text. The record keeps the real password, so anything that
  // logs these settings has to go through ToLogText, not through the JSON body.
  const std::wstring log = config.ToLogText();
  EXPECT_EQ(log.find(L"5f3a9c0e21b7d4"), std::wstring::npos);
  EXPECT_NE(log.find(LR"("Password":"***")"), std::wstring::npos);
  EXPECT_EQ(config.MailServers->at(0).Password, L"5f3a9c0e21b7d4");  // carried unchanged
  // A single server has its own log text, which must mask the password too.
  EXPECT_EQ(config.MailServers->at(0).ToLogText().find(L"5f3a9c0e21b7d4"), std::wstring::npos);
}

TEST(EchoCancellerRecords, ItemDefaultsAndLists) {
  InterchannelEchoCancellerConfig config;
  config.FromJson(Json(LR"({"EchoCancellerItems":[{"AbonentId":"a"},5]})"));
  // The number 5 is no object and yet yields an item, so the list keeps its length. The property
  // list of the server configuration drops such elements instead.
  ASSERT_EQ(config.EchoCancellerItems.size(), 2u);
  // The absent keys get defaults that differ between the two directions: AbonentIn is true and
  // RefAbonentIn false.
  EXPECT_EQ(rest_test::Written(config.EchoCancellerItems[0]),
            LR"({"AbonentId":"a","AbonentIn":true,"EchoDelayMs":0,"Enabled":true,)"
            LR"("RefAbonentId":"","RefAbonentIn":false})");
  InterchannelEchoCancellerConfig::EchoCancellerItem item;
  item.EchoDelayMs = 40;
  item.FromJson(Json(LR"({"EchoDelayMs":"x"})"));
  EXPECT_EQ(item.EchoDelayMs, 40);  // kept when unfit
  // An object in place of the list empties it, so the two items of the first read are gone; the
  // key is still written, with an empty array.
  config.FromJson(Json(LR"({"EchoCancellerItems":{}})"));
  EXPECT_TRUE(config.EchoCancellerItems.empty());
  EXPECT_EQ(Written(config), LR"({"EchoCancellerItems":[]})");
}

}  // namespace
