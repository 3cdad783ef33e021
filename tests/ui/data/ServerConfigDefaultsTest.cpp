// The server configuration's one defaults table: the REST record reads a missing key as the
// table says, and the console's copy starts where a copy of a record holding the table starts.
#include <gtest/gtest.h>

#include "base/utfconv.h"
#include "rest/ServerConfig.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/UiServerConfig.h"

namespace {

using RestApi::ServerConfigDefaults;

// The braces fill the table by position, so the order here must follow the order of the table's
// members. RtpPortMin and RtpPortMax swapped, for instance, would put each port under the other's
// name.
ServerConfigDefaults Read(const RestApi::ServerConfig& c) {
  return {c.RtpPortMin,
          c.RtpPortMax,
          c.SessionTimeout,
          c.SessionRtpPacketLength,
          c.DevicesDiagnosticMode,
          c.DisableAutoGainControl,
          c.RedundancyPort,
          c.RedundancySecureTCP};
}

// Compares member by member with EXPECT, so a failure names the member and the remaining ones are
// still checked. A member added to the table needs a line here and a value in Read, or its default
// goes unchecked.
void ExpectEqual(const ServerConfigDefaults& got, const ServerConfigDefaults& want) {
  EXPECT_EQ(got.RtpPortMin, want.RtpPortMin);
  EXPECT_EQ(got.RtpPortMax, want.RtpPortMax);
  EXPECT_EQ(got.SessionTimeout, want.SessionTimeout);
  EXPECT_EQ(got.SessionRtpPacketLength, want.SessionRtpPacketLength);
  EXPECT_EQ(got.DevicesDiagnosticMode, want.DevicesDiagnosticMode);
  EXPECT_EQ(got.DisableAutoGainControl, want.DisableAutoGainControl);
  EXPECT_EQ(got.RedundancyPort, want.RedundancyPort);
  EXPECT_EQ(got.RedundancySecureTCP, want.RedundancySecureTCP);
}

TEST(ServerConfigDefaults, AnAnswerWithoutTheKeysReadsTheTable) {
  JSON::Value in = test::Json(text::UTF8_UTF16(test::RestFixture("server_config.json")));
  for (const wchar_t* key :
       {L"RtpPortMin", L"RtpPortMax", L"SessionTimeout", L"SessionRtpPacketLength", L"DevicesDiagnosticMode",
        L"DisableAutoGainControl", L"RedundancyPort", L"RedundancySecureTCP"})
    ASSERT_TRUE(in.Delete(key)) << text::UTF16_UTF8(key);
  RestApi::ServerConfig config;
  // Both members are set before reading, the flag to the opposite of the table's value, so the
  // test fails if FromJson merely leaves a member alone when its key is missing.
  config.DisableAutoGainControl = !RestApi::kServerConfigAbsent.DisableAutoGainControl;
  config.RtpPortMax = 1;
  ASSERT_TRUE(config.FromJson(in));
  ExpectEqual(Read(config), RestApi::kServerConfigAbsent);
}

TEST(ServerConfigDefaults, TheConsolesCopyStartsWithTheTable) {
  const TolVoder::Ui::ServerConfig copy;
  // SessionRtpPacketLength comes from the expected table itself, so that one comparison holds by
  // construction; the other seven values are the copy's own.
  ExpectEqual(
      {copy.RtpPortMin, copy.RtpPortMax, copy.SessionTimeout, RestApi::kServerConfigInitial.SessionRtpPacketLength,
       copy.DevicesDiagnosticMode, copy.DisableAutoGainControl, copy.RedundancyPort, copy.RedundancySecureTCP},
      RestApi::kServerConfigInitial);
  // A record holding the table's values is, copied, the same as the copy before any answer.
  RestApi::ServerConfig rest;
  const ServerConfigDefaults& d = RestApi::kServerConfigInitial;
  rest.RtpPortMin = d.RtpPortMin;
  rest.RtpPortMax = d.RtpPortMax;
  rest.SessionTimeout = d.SessionTimeout;
  rest.DevicesDiagnosticMode = d.DevicesDiagnosticMode;
  rest.DisableAutoGainControl = d.DisableAutoGainControl;
  rest.RedundancyPort = d.RedundancyPort;
  rest.RedundancySecureTCP = d.RedundancySecureTCP;
  // Compared first with the REST record directly, then with a console copy constructed from it,
  // which also exercises the conversion.
  EXPECT_TRUE(copy == rest);
  EXPECT_EQ(TolVoder::Ui::ServerConfig(rest), copy);
}

}  // namespace
