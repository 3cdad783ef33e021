// Each fixture, a realistic server answer or request body, is read into its records and written
// back byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordTestSupport.h"
#include "rest/AutomationStateMachine.h"
#include "rest/Connection.h"
#include "rest/CopyTolIntercomConnectionRequest.h"
#include "rest/DectConfig.h"
#include "rest/DeviceMetrics.h"
#include "rest/Group.h"
#include "rest/InterchannelEchoCancellerConfig.h"
#include "rest/Layout.h"
#include "rest/LoginParams.h"
#include "rest/MailConfigData.h"
#include "rest/MixerConfig.h"
#include "rest/PasswordChange.h"
#include "rest/PasswordPolicyConfig.h"
#include "rest/ReduParams.h"
#include "rest/RtpMixerConnects.h"
#include "rest/ServerConfig.h"
#include "rest/ServerIntercomConfig.h"
#include "rest/ServerMetrics.h"
#include "rest/ServerSharedConfig.h"
#include "rest/SessionData.h"
#include "rest/SessionInfo.h"
#include "rest/TolIntercomConnection.h"
#include "rest/TrunkState.h"
#include "rest/UpdatingDevices.h"
#include "rest/User.h"
#include "rest/UserFilters.h"

namespace {

using namespace RestApi;
using rest_test::Fixture;
using rest_test::ReadWritten;

// A single record, or an array answer read element by element, as the list reader does.
template <class Record>
std::wstring ReadWriteAnswer(const std::wstring& text) {
  const JSON::Value in = rest_test::Json(text);
  // The shape of the fixture decides the path, so the table below needs no mark for which answers
  // are lists.
  if (in.Type() != JSON::Type_Array) return ReadWritten<Record>(in);
  JSON::Value out;
  // The type is set before the loop, so that a list with no elements still comes back as an array.
  out.SetTypeArray();
  for (unsigned long i = 0; i < in.ArraySize(); ++i) {
    // Each record is written to text and parsed again, because an element of the outer array has
    // to be a JSON value. The array is then turned into text once, as a whole.
    out[i] = rest_test::Json(ReadWritten<Record>(in[i]));
  }
  return out.GetString();
}

// The comparison is on text, not on meaning: a fixture must have the key order, escapes and number
// format of the writer, and hold no key that its record would drop. A member added to a record's
// output therefore usually means a change to its fixture as well.
TEST(ConnectionSettingsFixtures, ReadAndWrittenBackByteForByte) {
  struct Case {
    std::string file;
    // The common signature lets the instances of ReadWriteAnswer for quite different records stand
    // in one table. To cover a new record, add its fixture and one row.
    std::function<std::wstring(const std::wstring&)> readWrite;
  };
  const std::vector<Case> cases = {
      {"tol_intercom_connections.json", ReadWriteAnswer<TolIntercomConnection>},
      {"connection_info.json", ReadWriteAnswer<Connection>},
      {"copy_tol_intercom_connection.json", ReadWriteAnswer<CopyTolIntercomConnectionRequest>},
      {"server_config.json", ReadWriteAnswer<ServerConfig>},
      {"server_intercom_config.json", ReadWriteAnswer<ServerIntercomConfig>},
      {"mixer_config.json", ReadWriteAnswer<MixerConfig>},
      {"dect_config.json", ReadWriteAnswer<DectConfig>},
      {"redundancy_params.json", ReadWriteAnswer<ReduParams>},
      {"users.json", ReadWriteAnswer<User>},
      {"sessions.json", ReadWriteAnswer<SessionInfo>},
      {"session_data.json", ReadWriteAnswer<SessionData>},
      {"login_body.json", ReadWriteAnswer<LoginParams>},
      {"change_password.json", ReadWriteAnswer<PasswordChange>},
      {"password_policy.json", ReadWriteAnswer<PasswordPolicyConfig>},
      {"shared_config.json", ReadWriteAnswer<ServerSharedConfig>},
      {"ui_filters.json", ReadWriteAnswer<UserFilters>},
      {"mail_config.json", ReadWriteAnswer<MailConfigData>},
      {"echo_canceller_config.json", ReadWriteAnswer<InterchannelEchoCancellerConfig>},
      {"groups.json", ReadWriteAnswer<Group>},
      {"layouts.json", ReadWriteAnswer<LayoutInfo>},
      {"layout.json", ReadWriteAnswer<Layout>},
      {"trunks.json", ReadWriteAnswer<TrunkState>},
      {"state_machines.json", ReadWriteAnswer<AutomationStateMachine>},
      {"device_metrics.json", ReadWriteAnswer<DeviceMetrics>},
      {"server_metrics.json", ReadWriteAnswer<ServerMetrics>},
      {"updating_devices.json", ReadWriteAnswer<UpdatingDevices>},
      {"updating_progress.json", ReadWriteAnswer<UpdatingProgressState>},
  };
  for (const Case& c : cases) {
    const std::wstring fixture = Fixture(c.file);
    // The file name is printed on a failure, since the compared texts alone may not tell which
    // record is at fault. EXPECT lets the remaining fixtures run.
    EXPECT_EQ(c.readWrite(fixture), fixture) << c.file;
  }
}

// The mixer links are only written: the fixture is what the writer makes of them.
TEST(ConnectionSettingsFixtures, MixerLinksWrittenAsTheFixture) {
  // With no reader to start from, the record is filled by hand, and the values here must be kept
  // in step with the fixture.
  RtpMixerConnects links;
  // Gains has two levels, an id and then the ids linked to it, each with its own gain. The id
  // kp412-01.03 occurs on both levels, so the writer has to keep the two uses apart.
  links.Gains[L"kp412-01.03"] = {{L"kp406-11.01", -6.5f}, {L"sip-3.02", 0.0f}};
  links.Gains[L"kp416s-02.01"] = {{L"kp412-01.03", 2.25f}};
  EXPECT_EQ(rest_test::Written(links), Fixture("rtp_mixer_connects.json"));
}

}  // namespace
