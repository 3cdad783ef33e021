/*
 * Checks the records that describe a device's link to its servers: firmware versions, path states,
 * peer RTP data, connection settings and capabilities. Path states for servers A and B are
 * combined into one state per server and one overall state, and those decide which peer record is
 * handed out. The JSON cases separate a missing key from a value of the wrong kind, since the
 * records treat the two differently. The stored value types wrap the same records and must come
 * back equal.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreTypesTestUtil.h"
#include "jsonmsg/CoreConnectionInfo.h"

namespace {

using namespace Tolvane::Core;
using coretypes_test::Json;
using coretypes_test::ThroughStorage;

TEST(CoreConnectionInfo, FirmwareVersionComparison) {
  struct Case {
    const wchar_t* first;
    const wchar_t* second;
    bool higher;
  };
  // The parts around the dot compare as numbers: 1.10 beats 1.9 because 10 > 9, and 1.05 ties with
  // 1.5 because 05 reads as 5. An empty part counts as zero, so "1.0" is not higher than "1.".
  // Text with letters, with two dots or without a dot gives false on either side, except that an
  // empty second version loses to 1.5. Length matters as well: "9999.99" with 7 characters is
  // accepted, "9999.999" with 8 is not.
  const Case cases[] = {
      {L"1.10", L"1.9", true},       {L"1.05", L"1.5", false},     {L"2.0", L"10.0", false},
      {L"10.0", L"2.0", true},       {L"1.5", L"", true},          {L"", L"1.0", false},
      {L"1.2.3", L"1.0", false},     {L"1.0", L"0.1.2", false},    {L"1234.1234", L"1.0", false},
      {L"x1.2", L"1.0", false},      {L"1.2", L"1", false},        {L"1.1", L"1.1", false},
      {L"1.", L"0.9", true},         {L".5", L"0.4", true},        {L".", L".", false},
      {L"1.0", L"1.", false},        {L"9999.999", L"1.0", false},  {L"9999.99", L"1.0", true},
  };
  DeviceVersion v;
  for (const Case& c : cases) {
    EXPECT_EQ(v.CompareHardwareFirmwareVersionIsHigher(c.first, c.second), c.higher)
        << text::UTF16_UTF8(c.first) << " vs " << text::UTF16_UTF8(c.second);
  }
  // Empty text passes as a number, in line with "1." and ".5" being accepted above.
  EXPECT_TRUE(v.NumberCheck(L""));
  EXPECT_TRUE(v.NumberCheck(L"0123"));
  EXPECT_FALSE(v.NumberCheck(L"12a"));
}

TEST(CoreConnectionInfo, PathStatesDeriveServerAndOverallState) {
  ConnectionState s;
  ASSERT_TRUE(s.SetFromJson(Json(LR"({"ConnectionStateB1":"Connected"})")));
  EXPECT_EQ(s.ConnectionStateB1, ClientConnectionState::Connected);
  // Paths whose key is missing read as Disconnected, not as NotConfigured.
  EXPECT_EQ(s.ConnectionStateA0, ClientConnectionState::Disconnected);
  EXPECT_EQ(s.ConnectionStateB0, ClientConnectionState::Disconnected);
  // One connected path is enough for its server: B1 makes B connected, and B makes the overall
  // state connected, although A stays down.
  EXPECT_EQ(s.ConnectionStateB, ClientConnectionState::Connected);
  EXPECT_EQ(s.OverallConnState, ClientConnectionState::Connected);
  EXPECT_EQ(s.ConnectionStateA, ClientConnectionState::Disconnected);
  // The active server stays A even though the live path belongs to B, so the peer record handed
  // out is RtpA.
  EXPECT_EQ(s.ActiveServer, Redundancy::RedundancyRoleA);
  EXPECT_EQ(s.GetPeerRtpParams(), &s.RtpA);

  // A text in the wrong case is no live state; derived keys are never read.
  ConnectionState lower;
  lower.SetFromJson(Json(LR"({"ConnectionStateA0":"connected","OverallConnState":"Connected","ActiveServer":"B"})"));
  EXPECT_EQ(lower.ConnectionStateA0, ClientConnectionState::NotConfigured);
  EXPECT_EQ(lower.OverallConnState, ClientConnectionState::Disconnected);
  // With no overall connection there is no peer record, so callers must be ready for null.
  EXPECT_EQ(lower.GetPeerRtpParams(), nullptr);
}

TEST(CoreConnectionInfo, ConnectionStateWrittenAndReadBackIsEqual) {
  ConnectionState s;
  s.ConnectionStateA1 = ClientConnectionState::Connected;
  s.ConnectionStateB0 = ClientConnectionState::NotConfigured;
  s.ActiveServer = Redundancy::RedundancyRoleB;
  s.RtpB.PeerRtpIpAddr0 = L"10.0.0.2";
  s.RtpB.PeerRtpPort = 5004;
  // The path fields were assigned directly, so the combined states are stale until this call.
  // Without it the "Connected" expected for ConnectionStateA would not follow from A1.
  s.SetOverallConnectionState();
  JSON::Value out;
  s.GetToJson(out);
  EXPECT_EQ(out[L"ConnectionStateA"].operator const std::wstring&(), L"Connected");
  EXPECT_EQ(out[L"ActiveServer"].operator const std::wstring&(), L"B");
  ConnectionState back;
  ASSERT_TRUE(back.SetFromJson(out));
  EXPECT_EQ(back, s);
  // The active server survives the trip: A1 is the sole connected path, yet the record chosen is
  // RtpB.
  EXPECT_EQ(back.GetPeerRtpParams(), &back.RtpB);

  // A peer record that is not an object reads as absent fields.
  ConnectionState odd;
  odd.RtpA.PeerRtpPort = 1;
  EXPECT_TRUE(odd.SetFromJson(Json(LR"({"RtpA":7})")));
  EXPECT_EQ(odd.RtpA, PeerRtpParams{});
}

TEST(CoreConnectionInfo, PeerRtpParamsWriteOnlyPresentFields) {
  PeerRtpParams p;
  p.PeerRtpPort = 5004;
  // The old member shows that writing replaces the target's content instead of merging into it.
  JSON::Value out = Json(LR"({"stale":1})");
  p.GetToJson(out);
  EXPECT_EQ(out.GetString(), LR"({"PeerRtpPort":5004})");
  PeerRtpParams back;
  // Set beforehand to show that a key missing from the JSON clears the field.
  back.PeerRtpIpAddr1 = L"x";
  ASSERT_TRUE(back.SetFromJson(Json(LR"({"PeerRtpPort":70000,"PeerRtpIpAddr0":"1.2.3.4"})")));
  EXPECT_EQ(back.PeerRtpIpAddr0, L"1.2.3.4");
  EXPECT_FALSE(back.PeerRtpIpAddr1.has_value());
  EXPECT_FALSE(back.PeerRtpPort.has_value());  // out of the 16-bit range
}

TEST(CoreConnectionInfo, RecordWithoutSecureFlagsStaysSecure) {
  ConnectionInfo info;
  // Fills in non-empty defaults first, so the empty texts and zero ports below come from the read
  // and not from construction.
  info.InitNewStruct();
  ASSERT_TRUE(info.SetFromJson(Json(L"{}")));
  EXPECT_EQ(info.SelfIpAddr1, L"");
  EXPECT_EQ(info.ServerIpAddrB1, L"");
  EXPECT_EQ(info.SelfRtpPort, 0);
  EXPECT_EQ(info.ServerTcpPortA, 0);
  EXPECT_TRUE(info.ServerSecureTcpA);
  EXPECT_TRUE(info.ServerSecureTcpB);

  // A JSON false turns the flag off, but the text "no" is not a boolean and leaves the link
  // secure.
  ASSERT_TRUE(info.SetFromJson(Json(LR"({"ServerSecureTcpA":false,"ServerSecureTcpB":"no"})")));
  EXPECT_FALSE(info.ServerSecureTcpA);
  EXPECT_TRUE(info.ServerSecureTcpB);
}

TEST(CoreConnectionInfo, StoredValuesRoundTripThroughTheKeyStorage) {
  ConnectionInfoValue info;
  info.InitNewStruct();
  info.ServerIpAddrA2 = L"192.168.1.5";
  info.ServerSecureTcpB = false;
  EXPECT_EQ(info.GetTypeId(), L"TolConnectionInfo");
  EXPECT_TRUE(info.IsPermanent());
  auto backInfo = ThroughStorage(info);
  ASSERT_TRUE(backInfo);
  EXPECT_EQ(static_cast<const ConnectionInfo&>(*backInfo), static_cast<const ConnectionInfo&>(info));
  // The port and the B1 address were never set by hand here; they are InitNewStruct defaults that
  // must survive storage.
  EXPECT_EQ(backInfo->SelfRtpPort, 17777);
  EXPECT_EQ(backInfo->ServerIpAddrB1, L"127.0.0.3");

  DeviceVersionValue version;
  version.BuildVersion = L"3.1.7";
  version.BuildDate = L"2024-02-01";
  version.HwFirmware = L"1.10";
  // The leading non-ASCII letter checks that wide text is stored without loss.
  version.FpFirmware = L"Ü2.0";
  EXPECT_EQ(version.GetTypeId(), L"DeviceVersion");
  auto backVersion = ThroughStorage(version);
  ASSERT_TRUE(backVersion);
  EXPECT_EQ(static_cast<const DeviceVersion&>(*backVersion), static_cast<const DeviceVersion&>(version));
}

TEST(CoreConnectionInfo, CapabilitiesReadOnlyWhatIsThere) {
  TolDeviceCapabilities caps;
  JSON::Value out = Json(L"{}");
  // An unset flag and an Undefined service are left out, so the object stays empty.
  caps.GetToJson(out);
  EXPECT_EQ(out.GetString(), L"{}");

  caps.Service = ServiceType::Meter;
  ASSERT_TRUE(caps.SetFromJson(Json(LR"({"rtp-over-tcp":true})")));
  EXPECT_EQ(caps.RtpOverTcp, true);
  EXPECT_EQ(caps.Service, ServiceType::Meter);  // kept: no "service-type"
  ASSERT_TRUE(caps.SetFromJson(Json(LR"({"rtp-over-tcp":"yes","service-type":"Nope"})")));
  // A present but unfit value resets its field, whereas the missing service key above left Meter
  // in place.
  EXPECT_FALSE(caps.RtpOverTcp.has_value());
  EXPECT_EQ(caps.Service, ServiceType::Undefined);

  caps.RtpOverTcp = false;
  caps.Service = ServiceType::Logging;
  caps.GetToJson(out);
  EXPECT_EQ(out.GetString(), LR"({"rtp-over-tcp":false,"service-type":"Logging"})");
}

}  // namespace
