// The stateful simulator's answers read by the console's own records: every answer of the demo
// and of the large fixture reads without a dropped element or member (read, written back, and
// equal to the answer), and every notification the simulator sends decodes to a known type and
// writes back as it came.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include <cpprest/http_client.h>

#include "base/TempDir.h"
#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "intercom/AutomationCapabilities.h"
#include "intercom/CommonRecords.h"
#include "rest/AuditEventLog.h"
#include "rest/AutomationStateMachine.h"
#include "rest/DectConfig.h"
#include "rest/Device.h"
#include "rest/DeviceDiagnosticTestsConfig.h"
#include "rest/DeviceDiagnosticTestsState.h"
#include "rest/DeviceMetrics.h"
#include "rest/EventLogRecords.h"
#include "rest/GPIO.h"
#include "rest/Group.h"
#include "rest/InterchannelEchoCancellerConfig.h"
#include "rest/Layout.h"
#include "rest/MailConfigData.h"
#include "rest/MixerConfig.h"
#include "rest/Notify.h"
#include "rest/PasswordPolicyConfig.h"
#include "rest/PflParams.h"
#include "rest/RecordTestSupport.h"
#include "rest/ReduState.h"
#include "rest/RestHelper.h"
#include "rest/RestTestSupport.h"
#include "rest/ServerConfig.h"
#include "rest/ServerIntercomConfig.h"
#include "rest/SessionInfo.h"
#include "rest/SinusDetectorRecords.h"
#include "rest/SystemLogEvents.h"
#include "rest/TolIntercomConnection.h"
#include "rest/TrunkState.h"
#include "rest/User.h"
#include "rest/UserFilters.h"
#include "sim/SimEventLog.h"
#include "sim/SimState.h"

namespace {

// Equal as JSON: the same members and elements, numbers by value (an integer equals the same
// floating-point number); `ignored` members are left out of objects on both sides.
bool SameJson(const JSON::Value& a, const JSON::Value& b, std::string& where, const std::string& at = "$") {
  // Numbers are settled before the kinds are compared, because a record may read an integer into a
  // floating-point member and write it back that way: -6 and -6.0 must count as equal although
  // their JSON kinds differ.
  const auto number = [](const JSON::Value& v) { return v.Type() == JSON::Type_Int || v.Type() == JSON::Type_Double; };
  if (number(a) && number(b)) {
    if (static_cast<double>(a) == static_cast<double>(b)) return true;
    where = at;
    return false;
  }
  // From here at most one side is a number, so 1 against "1" is reported as a difference of kind.
  // Past this check both sides share one kind, which lets the switch look at `a` alone.
  if (a.Type() != b.Type()) {
    where = at + " (kind)";
    return false;
  }
  switch (a.Type()) {
    case JSON::Type_Object: {
      // The maps hold addresses, not copies, so they rely on EnumSubObjects handing out references
      // into `a` and `b` that outlive the callback. Keying by name makes the order of members
      // irrelevant.
      std::map<std::wstring, const JSON::Value*> left, right;
      a.EnumSubObjects([&](const std::wstring& key, const JSON::Value& v) { left[key] = &v; });
      b.EnumSubObjects([&](const std::wstring& key, const JSON::Value& v) { right[key] = &v; });
      // Callers pass the simulator's answer as `a` and the written-back text as `b`, so a name
      // found only on the left was lost by the record. A lost title in the third list element
      // reads "$[2].Title (dropped)".
      for (const auto& [key, value] : left) {
        // The lookup goes through count() first because right[key] would insert a null pointer for
        // a missing name, and the line below dereferences it.
        if (!right.count(key)) {
          where = at + "." + text::UTF16_UTF8(key) + " (dropped)";
          return false;
        }
        // The path grows on the way down and the innermost failing call fills `where`, so the
        // outer calls just pass the failure on. Comparison stops at the first difference.
        if (!SameJson(*value, *right[key], where, at + "." + text::UTF16_UTF8(key))) return false;
      }
      // Members present on both sides were compared above, so this pass needs to look at names
      // alone.
      for (const auto& [key, value] : right)
        if (!left.count(key)) {
          where = at + "." + text::UTF16_UTF8(key) + " (added)";
          return false;
        }
      return true;
    }
    case JSON::Type_Array:
      // Equal lengths are checked before any element, so index i below is in range for both sides.
      // A list of three that comes back with two is reported by its own path, without saying which
      // element went missing.
      if (a.ArraySize() != b.ArraySize()) {
        where = at + " (length)";
        return false;
      }
      // Elements are compared by position, so a list that comes back in another order counts as
      // different.
      for (std::size_t i = 0; i < a.ArraySize(); ++i)
        if (!SameJson(a[static_cast<unsigned long>(i)], b[static_cast<unsigned long>(i)], where,
                      at + "[" + std::to_string(i) + "]"))
          return false;
      return true;
    case JSON::Type_String:
      if (static_cast<const std::wstring&>(a) == static_cast<const std::wstring&>(b)) return true;
      where = at + ": " + text::UTF16_UTF8(a.GetString()) + " became " + text::UTF16_UTF8(b.GetString());
      return false;
    // Literals share one kind, so it is their text that tells true from false.
    case JSON::Type_Literal:
      if (a.GetString() == b.GetString()) return true;
      where = at;
      return false;
    // Both sides have the same kind here and numbers were handled at the top, so what remains,
    // such as two undefined values, counts as equal.
    default: return true;
  }
}

// Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. Unparsable
// text therefore marks the test as failed, but the caller goes on with whatever `value` holds. The
// message is cut to 200 bytes, since an answer can list thousands of devices.
JSON::Value Parse(const std::string& utf8) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(utf8, value)) << utf8.substr(0, 200);
  return value;
}

// Removes `key` from every object in the array list[outer], changing `list` in place. Each row is
// rebuilt from the members that stay.
void DropMember(JSON::Value& list, const wchar_t* outer, const wchar_t* key) {
  // Both `rows` and `row` are references into `list`; taken by value, the changes would be lost on
  // return.
  JSON::Value& rows = list[std::wstring_view(outer)];
  for (std::size_t i = 0; i < rows.ArraySize(); ++i) {
    JSON::Value& row = rows[static_cast<unsigned long>(i)];
    JSON::Value copy;
    copy.SetTypeObject();
    row.EnumSubObjects([&](const std::wstring& name, const JSON::Value& v) {
      if (name != key) copy[std::wstring_view(name)] = v;
    });
    // The row is replaced after the enumeration has ended, so the object is not changed while it
    // is being walked.
    row = copy;
  }
}

// An answer read as a list of T, written back.
template <class T>
std::string ListBack(const std::string& answer) {
  // The round trip shows losses in both directions: an element the reader skips, or a member the
  // writer leaves out, makes the result differ from `answer` when ExpectReadWhole compares them.
  return RestHelper::VectorToJsonString(RestHelper::JsonStringToVector<T>(answer));
}

// An answer read as one T, written back.
template <class T>
std::string RecordBack(const std::string& answer) {
  // Reading goes through rest_test::Read and writing through rest_test::Write because the records
  // do not share method names: User has SetFromJson where PasswordPolicyConfig has FromJson, and
  // both are passed to this template.
  T record{};
  rest_test::Read(record, Parse(answer));
  JSON::Value out;
  rest_test::Write(record, out);
  // GetString gives the whole object as wide JSON text; it is turned into UTF-8 so that Parse can
  // take it like an answer from the server.
  return text::UTF16_UTF8(out.GetString());
}

// A state folder served over HTTPS on free ports, with its event-log service.
class Served {
 public:
  // Brings everything up in dependency order: state, event log, server, then a login through that
  // server. `session` is filled last, so an empty one tells a test that the setup did not finish;
  // the tests assert on it before sending anything else.
  explicit Served(const std::string& folder) {
    std::string error;
    state = sim::State::Load(folder, &error);
    // A gtest ASSERT cannot be used in a constructor, hence EXPECT followed by an explicit return.
    // After that return `server` is null, so Send must not be called with its default base.
    EXPECT_TRUE(state) << error;
    if (!state) return;
    sim::Config config =
        sim::StatefulConfig(state, test::TestCertificates().good.cert, test::TestCertificates().good.key);
    // Port 0 lets the system pick a free port, so runs side by side do not collide. Send learns
    // the real one from BaseUrl.
    config.port = 0;
    eventLog = std::make_unique<sim::EventLogService>(*state);
    EXPECT_TRUE(eventLog->Start("127.0.0.1", 0, &error)) << error;
    // The event log was also started on port 0, so its real port exists only after Start. The
    // state is given it before the server begins to take requests.
    state->SetEventLogPort(eventLog->Port());
    server = std::make_unique<sim::Server>(config);
    EXPECT_TRUE(server->Start(&error)) << error;
    // `session` is still empty during this call, so the login goes out without a session header;
    // later calls carry the one obtained here.
    session = Send("POST", "/api/authorization", R"({"Login":"voder","Password":"voder-demo"})");
    // The answer is a JSON string, quotes included, while the header needs the bare id: "abc" in
    // quotes becomes abc.
    std::erase(session, '"');
  }

  // Sends one request, waits for it and returns the body as UTF-8. `address` picks the loopback
  // address of the main server; a non-empty `base` is taken as the whole base URL and `address`
  // then has no effect. Any status but 200 fails the test, yet the body is still returned.
  std::string Send(const std::string& method, const std::string& path, const std::string& body = {},
                   const std::string& address = "127.0.0.1", const std::string& base = {}) {
    const std::string url = base.empty() ? server->BaseUrl(address) : base;
    // One client is kept per base URL, so requests to the same address share it. operator[]
    // creates an empty entry on first use, which the check below then fills.
    auto& kept = m_clients[url];
    if (!kept) {
      web::http::client::http_client_config config;
      config.set_timeout(std::chrono::seconds(60));
      const std::string ca = test::TestCertificates().caFile;
      // The server's certificate comes from the test's own authority, so that CA file has to be
      // loaded for the TLS handshake to succeed. `ca` is captured by value because the callback
      // runs at connection time, after this block has ended.
      config.set_ssl_context_callback([ca](boost::asio::ssl::context& context) { context.load_verify_file(ca); });
      kept = std::make_unique<web::http::client::http_client>(url, config);
    }
    web::http::client::http_client& client = *kept;
    web::http::http_request request(method);
    request.set_request_uri(path);
    if (!session.empty()) request.headers().add(sim::kSessionHeader, session);
    if (!body.empty()) request.set_body(body, "application/json");
    // get() blocks until the response arrives and throws if the connection fails or times out.
    web::http::http_response response = client.request(request).get();
    EXPECT_EQ(response.status_code(), 200) << method << " " << path;
    // The argument true makes cpprest skip its content-type check, which would otherwise throw for
    // an answer not labelled as text.
    return response.extract_string(true).get();
  }

  // Members are destroyed in reverse order of declaration: the clients first, then the server,
  // then the event log, and the state last. The event log was built on *state, so keep `state`
  // declared ahead of it.
  std::shared_ptr<sim::State> state;
  std::unique_ptr<sim::EventLogService> eventLog;
  std::unique_ptr<sim::Server> server;
  std::string session;

 private:
  std::map<std::string, std::unique_ptr<web::http::client::http_client>> m_clients;
};

// One GET to check: where to send it, and `back`, which takes the answer's text, reads it into the
// console's record and returns the text written from that record.
struct Read {
  std::string path;
  std::function<std::string(const std::string&)> back;
  std::string address = "127.0.0.1";
};

// Compares each answer with its own round trip. The checks are EXPECTs, so one bad path does not
// hide the results of those after it, and the trace names the path and address that failed.
void ExpectReadWhole(Served& served, const std::vector<Read>& reads) {
  for (const Read& read : reads) {
    SCOPED_TRACE(read.path + " at " + read.address);
    const std::string answer = served.Send("GET", read.path, {}, read.address);
    std::string where;
    EXPECT_TRUE(SameJson(Parse(answer), Parse(read.back(answer)), where)) << where;
  }
}

TEST(SimAnswersRead, EveryDemoAnswerReadsWithoutADrop) {
  using namespace RestApi;
  Served served(std::string(IC_SIM_FIXTURES) + "/demo");
  ASSERT_FALSE(served.session.empty());
  // Pairs each path with the record that reads it: ListBack where the answer is an array,
  // RecordBack where it is a single object. The list is not const because the metrics paths are
  // appended below.
  std::vector<Read> reads = {
      {"/api/user_current", RecordBack<User>},
      {"/api/custom_attributes", ListBack<TolvaneCommon::CustomAttribute>},
      {"/api/mixer_config", RecordBack<MixerConfig>},
      {"/api/server_intercom_config", RecordBack<ServerIntercomConfig>},
      {"/api/dect_config", RecordBack<DectConfig>},
      {"/api/devices", ListBack<Device>},
      {"/api/device_states", ListBack<DeviceState>},
      {"/api/groups", ListBack<Group>},
      {"/api/layouts", ListBack<LayoutInfo>},
      {"/api/layout/lay-1", RecordBack<Layout>},
      {"/api/layout/lay-2", RecordBack<Layout>},
      {"/api/tol_intercom/connections", ListBack<TolIntercomConnection>},
      {"/api/users", ListBack<User>},
      {"/api/pfl", RecordBack<PflParams>},
      {"/api/mail_config", RecordBack<MailConfigData>},
      {"/api/trunks", ListBack<TrunkState>},
      {"/api/automation/capabilities", RecordBack<TolvaneCommon::Automation::AutomationCapabilities>},
      {"/api/automation/state_machines", ListBack<AutomationStateMachine>},
      {"/api/echo_canceller_config", RecordBack<InterchannelEchoCancellerConfig>},
      {"/api/event_log_query_services", ListBack<EventLogQueryServiceConfig>},
      {"/api/ui_filters", RecordBack<UserFilters>},
      {"/api/server/config", RecordBack<ServerConfig>, "127.0.0.1"},
      {"/api/server/config", RecordBack<ServerConfig>, "127.0.0.2"},
      {"/api/server/redundancy/state", RecordBack<ReduState>, "127.0.0.1"},
      {"/api/server/redundancy/state", RecordBack<ReduState>, "127.0.0.4"},
      {"/api/server/shared_config/password_policy", RecordBack<PasswordPolicyConfig>},
      {"/api/sessions", ListBack<SessionInfo>},
      {"/api/gpi/KP404-08", ListBack<GPIData>},
      {"/api/gpo/KP404-08", ListBack<GPOData>},
      {"/api/diagnostic_ui/tests_config", RecordBack<DeviceDiagnosticTestsConfig>},
      {"/api/diagnostic_ui/tests_state", RecordBack<DeviceDiagnosticTestsState>},
      {"/api/sinus_detector/common_config", RecordBack<SinusDetectorCommonConfig>},
      {"/api/sinus_detector/abonent_states", ListBack<SinusDetectorAbonentState>},
  };
  // Metrics paths contain device ids, so they are built from the device answer itself; a device
  // added to the demo fixture is covered without a change here.
  for (const Device& device : RestHelper::JsonStringToVector<Device>(served.Send("GET", "/api/devices")))
    reads.push_back({"/api/device/" + text::UTF16_UTF8(device.Id) + "/metrics", RecordBack<DeviceMetrics>});
  ExpectReadWhole(served, reads);

  // The event logs' audit and system-log answers; their records do not carry the event number,
  // which the log models read on their own.
  const std::string base = served.eventLog->BaseUrl();
  for (const char* page : {"/audit_logs", "/system_logs"}) {
    SCOPED_TRACE(page);
    // This goes straight to the event-log service with a plain client, which has neither the
    // session header nor the CA file that Send sets up.
    web::http::client::http_client client(base);
    const std::string answer = client.request(web::http::methods::GET, page).get().extract_string(true).get();
    JSON::Value sent = Parse(answer);
    // Only the expected side is trimmed; the record below reads the untouched answer. Without this
    // the comparison would stop at "$.Logs[0].EventId (dropped)".
    DropMember(sent, L"Logs", L"EventId");
    JSON::Value back;
    if (std::string(page) == "/audit_logs") {
      AuditEventLog::RestApi::Logs logs;
      EXPECT_TRUE(logs.SetFromJson(Parse(answer)));
      logs.GetToJson(back);
    } else {
      SystemLogEvents::RestApi::Logs logs;
      EXPECT_TRUE(logs.SetFromJson(Parse(answer)));
      logs.GetToJson(back);
    }
    std::string where;
    EXPECT_TRUE(SameJson(sent, back, where)) << where;
  }
}

TEST(SimAnswersRead, EveryNotificationDecodesToItsTypeAndWritesBackAsItCame) {
  Served served(std::string(IC_SIM_FIXTURES) + "/demo");
  ASSERT_FALSE(served.session.empty());
  // Each row is one request: method and path in one string, then the body. Order matters, because
  // later rows use what earlier ones made: KP412-90 is created before a connection names its
  // abonent KP412-90.01, and lay-9, mail-3 and c-1 are each created, changed and deleted in turn.
  const std::pair<const char*, const char*> writes[][1] = {
      {{"PUT /api/device", R"({"Id":"KP412-01","Title":"Desk","Abonents":[{"Id":"KP412-01.01","Title":"Dir"}]})"}},
      {{"POST /api/device", R"({"Type":"KP412","Id":"KP412-90","Title":"New","AudioIoCount":1})"}},
      {{"POST /api/abonent", R"({"Id":"DECT-09.05","Title":"Sound","DeviceId":"DECT-09"})"}},
      {{"DELETE /api/abonent", R"({"Id":"DECT-09.05","DeviceId":"DECT-09"})"}},
      {{"POST /api/tol_intercom/connections", R"([{"Id":"c-1","Abonents":[{"AbonentId":"KP412-90.01"}]}])"}},
      {{"PUT /api/tol_intercom/connections", R"([{"Id":"c-1","Name":"Link"}])"}},
      {{"DELETE /api/tol_intercom/connections", R"(["c-1"])"}},
      {{"DELETE /api/device/KP408-02", ""}},
      {{"PUT /api/device_monitored/KP412-01/start", R"({"DeviceId":"KP412-01","MonitoredState":"Monitored"})"}},
      {{"PUT /api/gpi/KP404-08", R"([{"Index":0,"Value":false},{"Index":3,"Name":"Spare"}])"}},
      {{"PUT /api/gpo/KP404-08", R"([{"Index":0,"Value":true}])"}},
      {{"POST /api/group", R"({"Name":"Guests","Color":255})"}},
      {{"PUT /api/group", R"({"Id":"grp-cams","Name":"Cams"})"}},
      {{"DELETE /api/group/grp-cams", ""}},
      {{"POST /api/layout", R"({"Info":{"Id":"lay-9","Title":"Night"}})"}},
      {{"PUT /api/layout", R"({"Info":{"Id":"lay-9","Title":"Late night"}})"}},
      {{"DELETE /api/layout/lay-9", ""}},
      {{"POST /api/user", R"({"Name":"guest","Password":"pw","Role":"Operator"})"}},
      {{"PUT /api/user", R"({"Id":"u-operator","Blocked":true})"}},
      {{"DELETE /api/user/u-studio", ""}},
      {{"PUT /api/mail_config", R"({"DefaultSrvId":"mail-2"})"}},
      {{"POST /api/mail_server", R"({"Id":"mail-3","Port":465})"}},
      {{"PUT /api/mail_server", R"({"Id":"mail-3","WithTLS":true})"}},
      {{"DELETE /api/mail_server/mail-3", ""}},
      {{"POST /api/trunk", R"({"Title":"T","Enabled":true,"NumOfChannels":4,"X":{},"Y":{}})"}},
      {{"PUT /api/trunk", R"({"UniqueId":"trunk-ob","Title":"OB","Enabled":true,"NumOfChannels":16,"X":{},"Y":{}})"}},
      {{"DELETE /api/trunk/trunk-regional", ""}},
      {{"POST /api/automation/state_machine", R"({"UserName":"M","Type":"Full"})"}},
      {{"PUT /api/automation/state_machine", R"({"Id":"sm-onair","Enabled":false})"}},
      {{"DELETE /api/automation/state_machine/sm-studio-b", ""}},
      {{"PUT /api/mixer_config", R"({"Sine1Freq":800})"}},
      {{"PUT /api/server_intercom_config", R"({"StatisticsRecordsMaxDaysAlive":45})"}},
      {{"PUT /api/echo_canceller_config", R"({"EchoCancellerItems":[]})"}},
      {{"PUT /api/ui_filters", R"({"AutomationDevicesFilter":["KP404-08"]})"}},
      {{"POST /api/custom_attribute", R"({"Id":"attr-x","Titles":{"en":"X"}})"}},
      {{"PUT /api/pfl", R"({"AbonentId":"KP412-01.01","PflType":"Listen"})"}},
      {{"PUT /api/abonent", R"({"Id":"KP412-01.02","SinDetectorConfig":{"ActiveTextLog":true}})"}},
      {{"PUT /api/abonent", R"({"Id":"SIP-11.01","SinDetectorConfig":{"DeleteDetector":true}})"}},
  };
  for (const auto& write : writes) {
    // Split at the first space: "PUT /api/device" gives the method "PUT" and the path
    // "/api/device". An empty second string means the request is sent without a body.
    const std::string line = write[0].first;
    served.Send(line.substr(0, line.find(' ')), line.substr(line.find(' ') + 1), write[0].second);
  }
  // Notifications are fetched once, after all the writes, so a single answer holds those being
  // checked.
  const JSON::Value notes = Parse(served.Send("GET", "/api/notify"));
  ASSERT_EQ(notes.Type(), JSON::Type_Array);
  std::set<std::wstring> types;
  for (std::size_t i = 0; i < notes.ArraySize(); ++i) {
    const JSON::Value& note = notes[static_cast<unsigned long>(i)];
    // The raw pointer is owned by the caller, so it goes straight into a unique_ptr. A null result
    // ends the test and prints the notification that could not be decoded.
    std::unique_ptr<RestApi::Notify> made(RestApi::Notify::CreateFromJson(note));
    ASSERT_NE(made, nullptr) << text::UTF16_UTF8(note.GetString());
    // Checked apart from the round trip, so that a notification decoded into the wrong class is
    // reported as such.
    EXPECT_EQ(made->TypeName(), static_cast<const std::wstring&>(note[L"Type"]));
    types.insert(made->TypeName());
    JSON::Value back;
    made->ToJson(back);
    std::string where;
    EXPECT_TRUE(SameJson(note, back, where)) << text::UTF16_UTF8(made->TypeName()) << " " << where;
  }
  // The loop checks just what arrived, so an empty or short answer would pass it. Requiring 30
  // different types guards against that; repeats of one type do not add to the count.
  EXPECT_GE(types.size(), 30u);
}

TEST(SimAnswersRead, TheLargeFixtureReadsWithoutADrop) {
  using namespace RestApi;
  const test::TempDir temp;
  const std::filesystem::path folder = std::filesystem::path(temp.path()) / "large";
  std::string error;
  ASSERT_TRUE(sim::MakeLargeFixture(folder.string(), {}, &error)) << error;
  {
    // The inner block ends the server, its clients and the state before remove_all deletes the
    // folder they were loaded from.
    Served served(folder.string());
    ASSERT_FALSE(served.session.empty());
    const std::string devices = served.Send("GET", "/api/devices");
    // Confirms that the fixture really is large and that the reader skips no device, before the
    // slower comparison of whole answers.
    EXPECT_EQ(RestHelper::JsonStringToVector<Device>(devices).size(), 2000u);
    ExpectReadWhole(served, {{"/api/devices", ListBack<Device>},
                             {"/api/device_states", ListBack<DeviceState>},
                             {"/api/tol_intercom/connections", ListBack<TolIntercomConnection>}});
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
