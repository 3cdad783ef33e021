// The stateful simulator over HTTPS with the demo folder: every write the console makes changes
// what the matching read answers and queues the whole record for every session; refusals change
// nothing and notify nobody; notifications keep the order of the writes; logins are the users'
// own; secrets are never answered; a bad folder is refused naming file and key.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "SimTestSupport.h"
#include "base/TempDir.h"
#include "sim/SimJson.h"

namespace {

using simtest::DemoPair;
using simtest::Element;
using simtest::Text;
using web::json::value;

// A notification as the tests compare it: its type and the keys beside "Type".
using Note = std::pair<std::string, std::vector<std::string>>;

std::vector<Note> Shapes(const std::vector<value>& notes) {
  std::vector<Note> out;
  for (const value& note : notes) {
    Note shape{Text(note, "Type"), {}};
    for (const auto& [key, member] : note.as_object())
      if (key != "Type") shape.second.push_back(key);
    std::sort(shape.second.begin(), shape.second.end());
    out.push_back(shape);
  }
  return out;
}

std::string Describe(const std::vector<Note>& notes) {
  std::string text;
  for (const auto& [type, keys] : notes) {
    text += type + "{";
    for (const std::string& key : keys) text += key + ",";
    text += "} ";
  }
  return text;
}

struct Sessions {
  std::string first;   // voder, the one that writes
  std::string second;  // admin
};

struct Row {
  const char* name;
  const char* method;
  std::string path;  // "{other}" stands for the second session's id
  std::string body;
  std::function<bool(DemoPair&, const Sessions&)> readBack;  // the change, seen by the matching read
  std::vector<Note> notes;                                   // queued for both sessions, in order
  bool ownOnly = false;                                      // queued for the writing session only
  std::string address = "127.0.0.1";
  bool withSession = true;
};

const std::vector<std::string> kChangeKeys = {"AddedAbonents", "Info", "RemovedAbonents"};

std::vector<Row> Operations() {
  const auto device = [](DemoPair& p, const Sessions& s, const std::string& id) {
    return Element(p.Read("/api/devices", s.first), "Id", id);
  };
  const auto abonent = [device](DemoPair& p, const Sessions& s, const std::string& deviceId, const std::string& id) {
    return Element(device(p, s, deviceId).at("Abonents"), "Id", id);
  };
  const auto connection = [](DemoPair& p, const Sessions& s, const std::string& id) {
    return Element(p.Read("/api/tol_intercom/connections", s.first), "Id", id);
  };
  const auto none = [](DemoPair&, const Sessions&) { return true; };
  return {
      // devices, abonents and intercom connections
      {"ChangeDevice",
       "PUT",
       "/api/device",
       R"({"Id":"KP412-01","Title":"Director desk 2","CustomAttributeValues":{},)"
       R"("Abonents":[{"Id":"KP412-01.01","DeviceId":"KP412-01","OutGain":-6.0,"CustomAttributeValues":{}}]})",
       [=](DemoPair& p, const Sessions& s) {
         const value d = device(p, s, "KP412-01");
         const value a = abonent(p, s, "KP412-01", "KP412-01.01");
         return Text(d, "Title") == "Director desk 2" && d.at("SyncEnabled").as_bool() &&
                a.at("OutGain").as_double() == -6.0 && Text(a.at("CustomAttributeValues"), "attr-room") != "";
       },
       {{"DeviceChangeNotify", kChangeKeys}, {"AbonentNotify", {"Info"}}}},
      {"CreateDevice",
       "POST",
       "/api/device",
       R"({"Type":"KP408","Id":"KP408-90","Title":"New panel","AudioIoCount":2})",
       [=](DemoPair& p, const Sessions& s) {
         const value d = device(p, s, "KP408-90");
         return Text(d, "Title") == "New panel" && d.at("Abonents").size() == 2 && d.has_object_field("Kp408Specific");
       },
       {{"DeviceCreateNotify", {"Info"}}}},
      {"RemoveDevice",
       "DELETE",
       "/api/device/KP408-02",
       "",
       [=](DemoPair& p, const Sessions& s) {
         const value program = connection(p, s, "conn-07");
         return device(p, s, "KP408-02").is_null() && connection(p, s, "conn-01").is_null() &&
                program.at("Abonents").size() == 2;
       },
       {{"TolIntercomConnectionChangeNotify", {"Connection"}},
        {"TolIntercomConnectionDeleteNotify", {"ConnectionId"}},
        {"DeviceDeletedNotify", {"DeviceId"}}}},
      {"ChangeDeviceAudioIoLayout",
       "PUT",
       "/api/device/KP404-08/abonents_audio_io_layout",
       R"({"AudioIoLayout":[{"AudioIoMode":"StereoIn","AudioIoNum":6}]})",
       [=](DemoPair& p, const Sessions& s) {
         const value a = abonent(p, s, "KP404-08", "KP404-08.01");
         return Text(a, "AudioIoMode") == "StereoIn" && a.at("AudioIoNum").as_integer() == 6;
       },
       {{"AbonentNotify", {"Info"}}}},
      {"RestartKp4xxDevices", "PUT", "/api/restart_devices", R"(["KP412-01","KP408-02"])", none, {}},
      {"FlashKp4xxDevice", "PUT", "/api/device/KP412-01/update_firmware", "", none, {}},
      {"PanelIdentification",
       "PUT",
       "/api/device/KP412-01/identify",
       R"({"Id":"KP412-01","TimeForIdent":5})",
       none,
       {}},
      {"ReplaceDevice",
       "POST",
       "/api/replace_device",
       R"({"DeviceIdToReplace":"KP408-03","SubstituteDeviceId":"KP408-02"})",
       [=](DemoPair& p, const Sessions& s) {
         const value d = device(p, s, "KP408-03");
         return device(p, s, "KP408-02").is_null() && Text(d, "IpAddr") == "10.0.10.12" &&
                Text(d, "Title") == "Studio B presenter" && !connection(p, s, "conn-02").is_null();
       },
       {{"TolIntercomConnectionChangeNotify", {"Connection"}},
        {"TolIntercomConnectionDeleteNotify", {"ConnectionId"}},
        {"DeviceDeletedNotify", {"DeviceId"}},
        {"DeviceChangeNotify", kChangeKeys},
        {"DeviceStateNotify", {"Id", "State"}}}},
      {"StartMonitorDeviceId",
       "PUT",
       "/api/device_monitored/KP412-01/start",
       R"({"DeviceId":"KP412-01","MonitoredState":"Monitored"})",
       none,
       {{"MonitorDeviceChangeNotify", {"Config"}}}},
      {"StopMonitorDeviceId",
       "PUT",
       "/api/device_monitored/KP412-01/stop",
       R"({"DeviceId":"KP412-01","MonitoredState":"NotMonitored"})",
       none,
       {{"MonitorDeviceChangeNotify", {"Config"}}}},
      {"ChangeAbonent",
       "PUT",
       "/api/abonent",
       R"({"Id":"KP412-01.02","DeviceId":"KP412-01","Title":"AD","CustomAttributeValues":{}})",
       [=](DemoPair& p, const Sessions& s) {
         const value a = abonent(p, s, "KP412-01", "KP412-01.02");
         return Text(a, "Title") == "AD" && Text(a, "GroupId") == "grp-prod";
       },
       {{"AbonentNotify", {"Info"}}}},
      {"ChangeAbonent (sine detector created)",
       "PUT",
       "/api/abonent",
       R"({"Id":"KP412-01.02","DeviceId":"KP412-01","SinDetectorConfig":{"ActiveTextLog":true},"CustomAttributeValues":{}})",
       [](DemoPair& p, const Sessions& s) {
         // Made without "Active": it does not listen yet.
         const value state = Element(p.Read("/api/sinus_detector/abonent_states", s.first), "AbonentId", "KP412-01.02");
         return !state.is_null() && Text(state.at("State"), "State") == "Inactive";
       },
       {{"AbonentNotify", {"Info"}}, {"SinusDetectorAbonentStateCreateNotify", {"Info"}}}},
      {"ChangeAbonent (sine detector deleted)",
       "PUT",
       "/api/abonent",
       R"({"Id":"SIP-11.01","DeviceId":"SIP-11","SinDetectorConfig":{"DeleteDetector":true},"CustomAttributeValues":{}})",
       [](DemoPair& p, const Sessions& s) {
         return Element(p.Read("/api/sinus_detector/abonent_states", s.first), "AbonentId", "SIP-11.01").is_null();
       },
       {{"AbonentNotify", {"Info"}}, {"SinusDetectorAbonentStateDeletedNotify", {"AbonentId"}}}},
      {"ChangeAbonent (sine detector switched off)",
       "PUT",
       "/api/abonent",
       R"({"Id":"SIP-11.01","DeviceId":"SIP-11","SinDetectorConfig":{"Active":false},"CustomAttributeValues":{}})",
       [](DemoPair& p, const Sessions& s) {
         const value state = Element(p.Read("/api/sinus_detector/abonent_states", s.first), "AbonentId", "SIP-11.01");
         return !state.is_null() && Text(state.at("State"), "State") == "Inactive";
       },
       {{"AbonentNotify", {"Info"}}, {"SinusDetectorAbonentStateChangeNotify", {"Info"}}}},
      {"ChangeAbonent (sine detector switched on)",
       "PUT",
       "/api/abonent",
       R"({"Id":"SIP-11.01","DeviceId":"SIP-11","SinDetectorConfig":{"Active":true},"CustomAttributeValues":{}})",
       [](DemoPair& p, const Sessions& s) {
         const value state = Element(p.Read("/api/sinus_detector/abonent_states", s.first), "AbonentId", "SIP-11.01");
         return !state.is_null() && Text(state.at("State"), "State") == "Pure" &&
                state.at("State").at("DirtySinusCounter").as_integer() == 0;
       },
       {{"AbonentNotify", {"Info"}}, {"SinusDetectorAbonentStateChangeNotify", {"Info"}}}},
      {"ChangeAbonentOperatorData",
       "PUT",
       "/api/abonent/operator_data",
       R"({"Id":"KP412-01.02","DeviceId":"KP412-01","InGain":2.5})",
       [=](DemoPair& p, const Sessions& s) {
         return abonent(p, s, "KP412-01", "KP412-01.02").at("InGain").as_double() == 2.5;
       },
       {{"AbonentNotify", {"Info"}}}},
      {"CreateAbonent",
       "POST",
       "/api/abonent",
       R"({"Id":"DECT-09.05","Title":"Sound engineer","DeviceId":"DECT-09","DectSpecific":{"DectUnitType":"KP406M"}})",
       [=](DemoPair& p, const Sessions& s) {
         const value a = abonent(p, s, "DECT-09", "DECT-09.05");
         return Text(a, "Title") == "Sound engineer" && Text(a.at("DectSpecific"), "DectUnitType") == "KP406M";
       },
       {{"DeviceChangeNotify", kChangeKeys}}},
      {"RemoveAbonent",
       "DELETE",
       "/api/abonent",
       R"({"Id":"DECT-09.04","DeviceId":"DECT-09"})",
       [=](DemoPair& p, const Sessions& s) {
         return abonent(p, s, "DECT-09", "DECT-09.04").is_null() && connection(p, s, "conn-08").is_null();
       },
       {{"TolIntercomConnectionDeleteNotify", {"ConnectionId"}}, {"DeviceChangeNotify", kChangeKeys}}},
      {"MakeSipCall", "PUT", "/api/abonent/SIP-11.01/sip/make_call?sip_address=sip%3A100%40pbx", "", none, {}},
      {"SipAbonentHangup", "PUT", "/api/abonent/SIP-11.01/sip/hangup", "", none, {}},
      {"CreateTolIntercomConnections",
       "POST",
       "/api/tol_intercom/connections",
       R"([{"Id":"conn-90","ConnectionType":"PartnerConnection","CustomAttributeValues":{},)"
       R"("Abonents":[{"AbonentId":"KP440-07.02","Type":"Abonent"},{"AbonentId":"DESK-16.01","Type":"Abonent"}]},)"
       R"({"Id":"conn-91","ConnectionType":"GroupConnection","CommutationType":"Voder","Name":"Matrix"}])",
       [=](DemoPair& p, const Sessions& s) {
         // Without a commutation type, one of the connections tab; the matrix's keeps its own.
         const value c = connection(p, s, "conn-90");
         return Text(c, "CommutationType") == "Intercom" && Text(c.at("Abonents").at(0), "IoMode") == "Io" &&
                Text(c, "UserCreated") == "voder" && Text(connection(p, s, "conn-91"), "CommutationType") == "Voder";
       },
       {{"TolIntercomConnectionCreateNotify", {"Connection"}}, {"TolIntercomConnectionCreateNotify", {"Connection"}}}},
      {"ChangeTolIntercomConnections",
       "PUT",
       "/api/tol_intercom/connections",
       R"([{"Id":"conn-02","Name":"Renamed","CustomAttributeValues":{},"Abonents":[)"
       R"({"AbonentId":"KP412-01.01","Type":"Abonent","OperationMode":"ListenDialog"},)"
       R"({"AbonentId":"KP408-03.01","Type":"Abonent"}]}])",
       [=](DemoPair& p, const Sessions& s) {
         const value c = connection(p, s, "conn-02");
         const value first = c.at("Abonents").at(0);
         return Text(c, "Name") == "Renamed" && Text(c, "CommutationType") == "Voder" &&
                Text(first, "OperationMode") == "ListenDialog" && Text(first, "IoMode") == "Io" &&
                Text(first, "SlotName") == "Pres B";
       },
       {{"TolIntercomConnectionChangeNotify", {"Connection"}}}},
      {"DeleteTolIntercomConnections",
       "DELETE",
       "/api/tol_intercom/connections",
       R"(["conn-10"])",
       [=](DemoPair& p, const Sessions& s) { return connection(p, s, "conn-10").is_null(); },
       {{"TolIntercomConnectionDeleteNotify", {"ConnectionId"}}}},
      // servers, users and mail
      {"SetReduParams",
       "PUT",
       "/api/server/redundancy/state",
       R"({"ServerState":"Active"})",
       [](DemoPair& p, const Sessions& s) {
         return Text(p.Read(sim::kRedundancyPath, s.first, "127.0.0.4"), "ServerState") == "Active" &&
                Text(p.Read(sim::kRedundancyPath, s.first, "127.0.0.1"), "PartnerState") == "Active";
       },
       {},
       false,
       "127.0.0.2"},
      {"ChangeUser",
       "PUT",
       "/api/user",
       R"({"Id":"u-operator","Role":"Coordinator"})",
       [](DemoPair& p, const Sessions& s) {
         return Text(Element(p.Read("/api/users", s.first), "Id", "u-operator"), "Role") == "Coordinator";
       },
       {{"UserChangeNotify", {"Info"}}}},
      {"CreateUser",
       "POST",
       "/api/user",
       R"({"Id":"u-new","Name":"newbie","Password":"secret-1","Role":"Operator"})",
       [](DemoPair& p, const Sessions& s) {
         const value user = Element(p.Read("/api/users", s.first), "Id", "u-new");
         return Text(user, "Name") == "newbie" && !user.has_field("Password") && !p.Login("newbie", "secret-1").empty();
       },
       {{"UserCreateNotify", {"Info"}}}},
      {"RemoveUser",
       "DELETE",
       "/api/user/u-studio",
       "",
       [](DemoPair& p, const Sessions& s) {
         return Element(p.Read("/api/users", s.first), "Id", "u-studio").is_null() &&
                p.Login("studio", "studio-demo").empty();
       },
       {{"UserDeleteNotify", {"UserId"}}}},
      {"ChangePassword",
       "PUT",
       "/api/change_password",
       R"({"Login":"operator","OldPassword":"operator-demo","NewPassword":"new-pass-1","WorkstationId":"ws-1"})",
       [](DemoPair& p, const Sessions&) {
         return p.Login("operator", "operator-demo").empty() && !p.Login("operator", "new-pass-1").empty();
       },
       {},
       false,
       "127.0.0.1",
       false},
      {"ChangeMailConfig",
       "PUT",
       "/api/mail_config",
       R"({"DefaultSrvId":"mail-2"})",
       [](DemoPair& p, const Sessions& s) {
         return Text(p.Read("/api/mail_config", s.first), "DefaultSrvId") == "mail-2";
       },
       {{"MailConfigChangeNotify", {"MailConfig"}}}},
      {"ChangeMailServer",
       "PUT",
       "/api/mail_server",
       R"({"Id":"mail-2","Port":2525})",
       [](DemoPair& p, const Sessions& s) {
         return Element(p.Read("/api/mail_config", s.first).at("MailServers"), "Id", "mail-2")
                    .at("Port")
                    .as_integer() == 2525;
       },
       {{"MailServerChangeNotify", {"MailServer"}}}},
      {"CreateMailServer",
       "POST",
       "/api/mail_server",
       R"({"Id":"mail-3","MailServerAddress":"smtp.example.net","Username":"bot","Password":"pw-3"})",
       [](DemoPair& p, const Sessions& s) {
         const value server = Element(p.Read("/api/mail_config", s.first).at("MailServers"), "Id", "mail-3");
         return Text(server, "Username") == "bot" && !server.has_field("Password");
       },
       {{"MailServerCreateNotify", {"MailServer"}}}},
      {"SendTestMailToServer", "POST", "/api/mail_server/test", R"({"Id":"mail-1"})", none, {}},
      {"RemoveMailServer",
       "DELETE",
       "/api/mail_server/mail-1",
       "",
       [](DemoPair& p, const Sessions& s) {
         const value config = p.Read("/api/mail_config", s.first);
         return config.at("MailServers").size() == 1 && !config.has_field("DefaultSrvId");
       },
       {{"MailServerDeleteNotify", {"Id"}}, {"MailConfigChangeNotify", {"MailConfig"}}}},
      // inputs and outputs, groups, layouts, custom attributes, PFL and trunks
      {"ChangeGPI",
       "PUT",
       "/api/gpi/KP404-08",
       R"([{"Index":0,"Name":"Door contact","Value":false},{"Index":2,"Name":"Talkback"}])",
       [](DemoPair& p, const Sessions& s) {
         const value inputs = p.Read("/api/gpi/KP404-08", s.first);
         return inputs.size() == 2 && inputs.at(1).at("Index").as_integer() == 2;
       },
       {{"GPICreateNotify", {"DeviceId", "GPI"}},
        {"GPIChangeNotify", {"DeviceId", "GPI"}},
        {"GPIDeleteNotify", {"DeviceId", "GPI"}}}},
      {"ChangeGPO",
       "PUT",
       "/api/gpo/KP404-08",
       R"([{"Index":0,"Name":"Tally","Value":true},{"Index":1,"Name":"On air lamp","UserValue":"True","Value":true}])",
       [](DemoPair& p, const Sessions& s) { return p.Read("/api/gpo/KP404-08", s.first).at(0).at("Value").as_bool(); },
       {{"GPOChangeNotify", {"DeviceId", "GPO"}}}},
      {"CreateMatrixGroup",
       "POST",
       "/api/group",
       R"({"Id":"","Name":"Guests","Color":255})",
       [](DemoPair& p, const Sessions& s) {
         const value groups = p.Read("/api/groups", s.first);
         return groups.size() == 4 && Text(groups.at(3), "Name") == "Guests" && !Text(groups.at(3), "Id").empty();
       },
       {{"GroupCreateNotify", {"Info"}}}},
      {"ChangeMatrixGroup",
       "PUT",
       "/api/group",
       R"({"Id":"grp-news","Name":"Newsroom","Color":16711680})",
       [](DemoPair& p, const Sessions& s) {
         return Text(Element(p.Read("/api/groups", s.first), "Id", "grp-news"), "Name") == "Newsroom";
       },
       {{"GroupChangeNotify", {"Info"}}}},
      {"RemoveMatrixGroup",
       "DELETE",
       "/api/group/grp-news",
       "",
       [=](DemoPair& p, const Sessions& s) {
         return Element(p.Read("/api/groups", s.first), "Id", "grp-news").is_null() &&
                !abonent(p, s, "KP408-02", "KP408-02.01").has_field("GroupId");
       },
       {{"AbonentNotify", {"Info"}}, {"AbonentNotify", {"Info"}}, {"GroupDeleteNotify", {"GroupId"}}}},
      {"CreateMatrixLayout",
       "POST",
       "/api/layout",
       R"({"Info":{"Id":"lay-3","Title":"Morning"},"Buttons":[]})",
       [](DemoPair& p, const Sessions& s) {
         return Text(p.Read("/api/layout/lay-3", s.first).at("Info"), "Title") == "Morning" &&
                !Element(p.Read("/api/layouts", s.first), "Id", "lay-3").is_null();
       },
       {{"LayoutCreateNotify", {"Info"}}}},
      {"ChangeMatrixLayout",
       "PUT",
       "/api/layout",
       R"({"Info":{"Id":"lay-2","Title":"Football"}})",
       [](DemoPair& p, const Sessions& s) {
         const value layout = p.Read("/api/layout/lay-2", s.first);
         return Text(layout.at("Info"), "Title") == "Football" && layout.at("Buttons").size() == 4;
       },
       {{"LayoutChangeNotify", {"Info"}}}},
      {"RemoveMatrixLayout",
       "DELETE",
       "/api/layout/lay-1",
       "",
       [](DemoPair& p, const Sessions& s) { return p.Send("GET", "/api/layout/lay-1", s.first).status == 404; },
       {{"LayoutDeleteNotify", {"LayoutId"}}}},
      {"CreateCustomAttribute",
       "POST",
       "/api/custom_attribute",
       R"({"Id":"attr-shift","EnableFilter":true,"EnableForDevices":false,"EnableForAbonents":true,)"
       R"("EnableForGroups":false,"Titles":{"en":"Shift"}})",
       [](DemoPair& p, const Sessions& s) {
         return !Element(p.Read("/api/custom_attributes", s.first), "Id", "attr-shift").is_null();
       },
       {{"CustomAttributesConfigChangeNotify", {"Attributes"}}}},
      {"ChangeCustomAttribute",
       "PUT",
       "/api/custom_attribute",
       R"({"Id":"attr-rack","EnableFilter":true})",
       [](DemoPair& p, const Sessions& s) {
         return Element(p.Read("/api/custom_attributes", s.first), "Id", "attr-rack").at("EnableFilter").as_bool();
       },
       {{"CustomAttributesConfigChangeNotify", {"Attributes"}}}},
      {"RemoveCustomAttribute",
       "DELETE",
       "/api/custom_attribute/attr-cost",
       "",
       [](DemoPair& p, const Sessions& s) { return p.Read("/api/custom_attributes", s.first).size() == 2; },
       {{"CustomAttributesConfigChangeNotify", {"Attributes"}}}},
      {"SetPflParams",
       "PUT",
       "/api/pfl",
       R"({"AbonentId":"KP412-01.01","PflType":"Listen"})",
       [](DemoPair& p, const Sessions& s) {
         return Text(p.Read("/api/pfl", s.first), "PflType") == "Listen" &&
                Text(p.Read("/api/pfl", s.second), "PflType") == "Off";
       },
       {{"SessionDataNotify", {"Info"}}},
       true},
      {"ChangeTrunk",
       "PUT",
       "/api/trunk",
       R"({"UniqueId":"trunk-ob","Title":"OB van 2","Enabled":true,"NumOfChannels":16,"X":{},"Y":{}})",
       [](DemoPair& p, const Sessions& s) {
         const value trunk = p.Read("/api/trunks", s.first).at(0);
         return Text(trunk.at("Config"), "Title") == "OB van 2" && trunk.at("Status").has_object_field("X");
       },
       {{"TrunkChangeNotify", {"Info"}}}},
      {"CreateTrunk",
       "POST",
       "/api/trunk",
       R"({"UniqueId":"","Title":"New trunk","Enabled":false,"NumOfChannels":8,"X":{},"Y":{}})",
       [](DemoPair& p, const Sessions& s) {
         const value trunks = p.Read("/api/trunks", s.first);
         return trunks.size() == 3 && !Text(trunks.at(2).at("Config"), "UniqueId").empty();
       },
       {{"TrunkCreateNotify", {"Info"}}}},
      {"RemoveTrunk",
       "DELETE",
       "/api/trunk/trunk-regional",
       "",
       [](DemoPair& p, const Sessions& s) { return p.Read("/api/trunks", s.first).size() == 1; },
       {{"TrunkDeleteNotify", {"UniqueId"}}}},
      // sessions, settings, diagnostics and automation
      {"RequestToDeleteSession",
       "PUT",
       "/api/session/{other}/mark_for_deletion",
       "",
       [](DemoPair& p, const Sessions& s) {
         return Element(p.Read("/api/sessions", s.first), "Id", s.second).at("ForDeletion").as_bool() &&
                p.Send("GET", "/api/pfl", s.second).status == 440 && p.Send("GET", "/api/pfl", s.second).status == 401;
       },
       {}},
      {"SetMixerConfig",
       "PUT",
       "/api/mixer_config",
       R"({"Sine1Freq":1200})",
       [](DemoPair& p, const Sessions& s) {
         const value mixer = p.Read("/api/mixer_config", s.first);
         return mixer.at("Sine1Freq").as_integer() == 1200 && mixer.at("Sine2Freq").as_integer() == 440;
       },
       {{"MixerConfigChangeNotify", {"Info"}}}},
      {"SetServerIntercomConfig",
       "PUT",
       "/api/server_intercom_config",
       R"({"DefaultAbonentOperationMode":"ListenDialog"})",
       [](DemoPair& p, const Sessions& s) {
         return Text(p.Read("/api/server_intercom_config", s.first), "DefaultAbonentOperationMode") == "ListenDialog";
       },
       {{"ServerIntercomConfigChangeNotify", {"Info"}}}},
      {"ChangeInterchannelEchoCancellerConfig",
       "PUT",
       "/api/echo_canceller_config",
       R"({"EchoCancellerItems":[]})",
       [](DemoPair& p, const Sessions& s) {
         return p.Read("/api/echo_canceller_config", s.first).at("EchoCancellerItems").size() == 0;
       },
       {{"InterchannelEchoCancellerConfigChangeNotify", {"Info"}}}},
      {"ChangeUserFilters",
       "PUT",
       "/api/ui_filters",
       R"({"AutomationDevicesFilter":["KP404-08"]})",
       [](DemoPair& p, const Sessions& s) {
         return p.Read("/api/ui_filters", s.first).at("AutomationDevicesFilter").size() == 1 &&
                p.Read("/api/ui_filters", s.second).at("AutomationDevicesFilter").size() == 0;
       },
       {{"UserFiltersChangeNotify", {"Info", "User"}}}},
      {"ChangeDeviceDiagnosticTestsConfig",
       "PUT",
       "/api/diagnostic_ui/tests_config",
       R"({"AudioFiles":["a.wav"],"CheckNetErrorsAmount":3})",
       [](DemoPair& p, const Sessions& s) {
         return p.Read("/api/diagnostic_ui/tests_config", s.first).at("CheckNetErrorsAmount").as_integer() == 3;
       },
       {}},
      {"ChangeSinusDetectorCommonConfig",
       "PUT",
       "/api/sinus_detector/common_config",
       R"({"SinusDetectorGenFreq":440})",
       [](DemoPair& p, const Sessions& s) {
         return p.Read("/api/sinus_detector/common_config", s.first).at("SinusDetectorGenFreq").as_integer() == 440;
       },
       {}},
      {"ChangeAutomationStateMachine",
       "PUT",
       "/api/automation/state_machine",
       R"({"Id":"sm-hotline","Enabled":false})",
       [](DemoPair& p, const Sessions& s) {
         return !Element(p.Read("/api/automation/state_machines", s.first), "Id", "sm-hotline").at("Enabled").as_bool();
       },
       {{"AutomationStateMachineChangeNotify", {"StateMachine"}}}},
      {"CreateAutomationStateMachine",
       "POST",
       "/api/automation/state_machine",
       R"({"UserName":"New machine","Type":"Full","Enabled":false})",
       [](DemoPair& p, const Sessions& s) {
         const value machines = p.Read("/api/automation/state_machines", s.first);
         return machines.size() == 5 && !Text(machines.at(4), "Id").empty();
       },
       {{"AutomationStateMachineCreateNotify", {"StateMachine"}}}},
      {"RemoveAutomationStateMachine",
       "DELETE",
       "/api/automation/state_machine/sm-studio-b",
       "",
       [](DemoPair& p, const Sessions& s) { return p.Read("/api/automation/state_machines", s.first).size() == 3; },
       {{"AutomationStateMachineDeleteNotify", {"StateMachineId"}}}},
  };
}

TEST(SimState, EveryWriteChangesTheReadAndNotifiesEverySession) {
  for (const Row& row : Operations()) {
    SCOPED_TRACE(row.name);
    DemoPair pair;
    ASSERT_TRUE(pair.server);
    const Sessions sessions{pair.Login("voder", "voder-demo"), pair.Login("admin", "admin-pass")};
    ASSERT_FALSE(sessions.first.empty());
    ASSERT_FALSE(sessions.second.empty());
    std::string path = row.path;
    if (const auto at = path.find("{other}"); at != std::string::npos) path.replace(at, 7, sessions.second);
    const auto answer = pair.Send(row.method, path, row.withSession ? sessions.first : "", row.body, row.address);
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_TRUE(row.readBack(pair, sessions));
    const std::vector<Note> first = Shapes(pair.Notes(sessions.first));
    EXPECT_EQ(first, row.notes) << Describe(first);
    if (row.name != std::string("RequestToDeleteSession")) {
      const std::vector<Note> second = Shapes(pair.Notes(sessions.second));
      EXPECT_EQ(second, row.ownOnly ? std::vector<Note>{} : row.notes) << Describe(second);
    }
  }
}

// The reads that are no record of the console's: each server's own statistics and configuration,
// the open sessions, a device's metrics.
TEST(SimState, ReadsAnswerForTheServerAskedAndTheDeviceNamed) {
  DemoPair pair;
  ASSERT_TRUE(pair.server);
  const std::string session = pair.Login("voder", "voder-demo");
  const std::string other = pair.Login("operator", "operator-demo");
  struct Case {
    const char* path;
    const char* address;
    std::function<bool(const value&)> holds;
  };
  const Case cases[] = {
      {"/api/server_statistics", "127.0.0.1",
       [](const value& v) { return v.at("RtpMixer").has_object_field("MixingTime") && v.has_object_field("Core"); }},
      {"/api/server_statistics", "127.0.0.4",
       [](const value& v) { return v.at("Core").at("CPU").at("avg").at("val").as_integer() == 3; }},
      {"/api/server/config", "127.0.0.2", [](const value& v) { return Text(v, "RedundancyRole") == "B"; }},
      {"/api/server/config", "127.0.0.3", [](const value& v) { return Text(v, "RedundancyRole") == "A"; }},
      {"/api/sessions", "127.0.0.1",
       [&](const value& v) {
         return v.size() == 2 && Text(Element(v, "Id", other).at("UserInfo"), "Name") == "operator" &&
                !Element(v, "Id", session).at("ForDeletion").as_bool();
       }},
      {"/api/device/KP404-08/metrics", "127.0.0.1",
       [](const value& v) { return Text(v, "DeviceId") == "KP404-08" && v.has_object_field("ServerSideState"); }},
      {"/api/user_current", "127.0.0.1", [](const value& v) { return Text(v, "Role") == "Voder"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " at " + c.address);
    EXPECT_TRUE(c.holds(pair.Read(c.path, session, c.address)));
  }
  EXPECT_EQ(pair.Send("GET", "/api/device/NOPE-1/metrics", session).status, 404);
  // A device's figures move on with every second answer (the first came above).
  const auto sent = [&] {
    const value answer = pair.Read("/api/device/KP404-08/metrics", session, "127.0.0.1");
    return answer.at("ServerSideState").at("Sender").at("PacketsProcessed").as_number().to_int64();
  };
  const std::int64_t second = sent(), third = sent(), fourth = sent();
  EXPECT_EQ(third, second + 50);
  EXPECT_EQ(fourth, third);
  // The password policy is read before any login.
  EXPECT_EQ(pair.Send("GET", "/api/server/shared_config/password_policy").status, 200);
}

// What every read of the demo answers, to see that a refusal changed nothing.
std::map<std::string, std::string> Snapshot(DemoPair& pair, const std::string& session) {
  std::map<std::string, std::string> out;
  for (const char* path :
       {"/api/devices", "/api/tol_intercom/connections", "/api/users", "/api/groups", "/api/layouts", "/api/trunks",
        "/api/mail_config", "/api/mixer_config", "/api/custom_attributes", "/api/automation/state_machines",
        "/api/echo_canceller_config", "/api/pfl", "/api/gpi/KP404-08", "/api/sinus_detector/abonent_states"})
    out[path] = pair.Send("GET", path, session).body;
  out["redundancy"] = pair.Send("GET", sim::kRedundancyPath, session).body;
  return out;
}

TEST(SimState, RefusalsAnswerWithTheErrorBodyAndChangeAndNotifyNothing) {
  struct Refusal {
    const char* method;
    const char* path;
    const char* body;
    int status;
    const char* address = "127.0.0.1";
    bool withSession = true;
  };
  const Refusal refusals[] = {
      {"PUT", "/api/device", "not json", 400},
      {"PUT", "/api/device", R"({"Id":5})", 400},
      {"PUT", "/api/device", R"({"Id":"KP412-01","Title":7})", 400},
      {"PUT", "/api/device", R"({"Id":"NOPE-1","Title":"x"})", 404},
      {"PUT", "/api/device", R"({"Id":"KP412-01","Kp408Specific":{}})", 400},
      // One abonent of another device: nothing of the request is applied.
      {"PUT", "/api/device", R"({"Id":"KP412-01","Title":"changed","Abonents":[{"Id":"KP408-02.01"}]})", 404},
      {"POST", "/api/device", R"({"Type":"KP408","Id":"KP412-01"})", 409},
      {"POST", "/api/device", R"({"Type":"Toaster","Id":"X-1"})", 400},
      {"DELETE", "/api/device/NOPE-1", "", 404},
      {"PUT", "/api/abonent", R"({"Id":"KP412-01.01","DeviceId":"KP408-02"})", 400},
      {"PUT", "/api/abonent", R"({"Id":"GHOST.01"})", 404},
      {"POST", "/api/abonent", R"({"Id":"KP412-01.01","DeviceId":"KP412-01"})", 409},
      {"DELETE", "/api/abonent", R"({"Id":"KP412-01.01","DeviceId":"KP408-02"})", 404},
      {"POST", "/api/tol_intercom/connections", R"([{"Id":"conn-01"}])", 409},
      {"POST", "/api/tol_intercom/connections",
       R"([{"Id":"c-x","Abonents":[{"AbonentId":"GHOST.01","Type":"Abonent"}]}])", 404},
      {"PUT", "/api/tol_intercom/connections", "[]", 400},
      {"DELETE", "/api/tol_intercom/connections", R"(["conn-01","ghost"])", 404},
      {"POST", "/api/user", R"({"Name":"admin"})", 409},
      {"PUT", "/api/user", R"({"Id":"u-admin","Role":"King"})", 400},
      {"DELETE", "/api/user/ghost", "", 404},
      {"PUT", "/api/change_password", R"({"Login":"admin","OldPassword":"wrong","NewPassword":"x1"})", 400, "127.0.0.1",
       false},
      {"PUT", "/api/gpi/KP404-08", R"([{"Index":"zero"}])", 400},
      {"POST", "/api/group", R"({"Id":"grp-news","Name":"again"})", 409},
      {"DELETE", "/api/layout/ghost", "", 404},
      {"PUT", "/api/pfl", R"({"AbonentId":"GHOST.01","PflType":"Listen"})", 404},
      {"PUT", "/api/trunk", R"({"UniqueId":"ghost"})", 404},
      {"PUT", "/api/mixer_config", R"({"Sine1Freq":"loud"})", 400},
      {"PUT", "/api/echo_canceller_config", "{}", 400},
      {"PUT", "/api/automation/state_machine", R"({"Id":"ghost"})", 404},
      {"DELETE", "/api/automation/state_machine/", "", 404},
      {"PUT", "/api/server/redundancy/state", R"({"ServerState":"Maybe"})", 400},
      {"GET", "/api/devices", "", 421, "127.0.0.2"},
      {"PUT", "/api/mixer_config", R"({"Sine1Freq":1})", 421, "127.0.0.4"},
      {"GET", "/api/devices", "", 401, "127.0.0.1", false},
  };
  DemoPair pair;
  ASSERT_TRUE(pair.server);
  const std::string session = pair.Login("voder", "voder-demo");
  const std::string other = pair.Login("admin", "admin-pass");
  const auto before = Snapshot(pair, session);
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(std::string(refusal.method) + " " + refusal.path + " " + refusal.body);
    const auto answer =
        pair.Send(refusal.method, refusal.path, refusal.withSession ? session : "", refusal.body, refusal.address);
    EXPECT_EQ(answer.status, refusal.status) << answer.body;
    const value error = answer.Json();
    ASSERT_TRUE(error.is_object()) << answer.body;
    EXPECT_FALSE(Text(error, "Title").empty());
    EXPECT_EQ(error.at("Status").as_integer(), refusal.status);
    EXPECT_TRUE(error.has_string_field("Detail"));
  }
  EXPECT_EQ(Snapshot(pair, session), before);
  EXPECT_TRUE(pair.Notes(session).empty());
  EXPECT_TRUE(pair.Notes(other).empty());
}

TEST(SimState, NotificationsKeepTheOrderOfTheWritesAndCarryTheWholeRecord) {
  DemoPair pair;
  ASSERT_TRUE(pair.server);
  const std::string session = pair.Login("voder", "voder-demo");
  ASSERT_EQ(pair.Send("PUT", "/api/tol_intercom/connections", session,
                      R"([{"Id":"conn-03","Name":"Crew","Abonents":[{"AbonentId":"KP412-01.02"}]}])")
                .status,
            200);
  ASSERT_EQ(pair.Send("PUT", "/api/device", session, R"({"Id":"KP412-01","Enabled":false})").status, 200);
  const std::vector<value> notes = pair.Notes(session);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(Text(notes[0], "Type"), "TolIntercomConnectionChangeNotify");
  EXPECT_EQ(Text(notes[1], "Type"), "DeviceChangeNotify");
  // Nothing the writes left out is switched off by omission: the connection keeps its commutation
  // type and every end its I/O mode and role, the device its synchronisation settings.
  const value connection = notes[0].at("Connection");
  EXPECT_EQ(Text(connection, "CommutationType"), "Voder");
  EXPECT_EQ(Text(connection, "AutoType"), "Conference");
  ASSERT_EQ(connection.at("Abonents").size(), 1u);
  EXPECT_EQ(Text(connection.at("Abonents").at(0), "IoMode"), "Io");
  EXPECT_EQ(Text(connection.at("Abonents").at(0), "Role"), "InGroupMaster");
  const value info = notes[1].at("Info");
  EXPECT_FALSE(info.at("Enabled").as_bool());
  EXPECT_TRUE(info.at("SyncEnabled").as_bool());
  EXPECT_EQ(Text(info, "SyncResamplerType"), "Bez6");
  EXPECT_EQ(Text(info, "Title"), "Director desk");
  EXPECT_FALSE(info.has_field("Abonents"));
  EXPECT_FALSE(info.has_field("State"));
  // An empty fetch follows: each notification is given once.
  EXPECT_TRUE(pair.Notes(session).empty());
}

TEST(SimState, LoginsAreTheUsersOwnAndSecretsAreNeverAnswered) {
  DemoPair pair;
  ASSERT_TRUE(pair.server);
  EXPECT_TRUE(pair.Login("voder", "wrong").empty());
  EXPECT_TRUE(pair.Login("nobody", "voder-demo").empty());
  EXPECT_TRUE(pair.Login("night-shift", "night-demo").empty());  // blocked
  const std::string session = pair.Login("voder", "voder-demo");
  ASSERT_FALSE(session.empty());
  EXPECT_EQ(Text(pair.Read("/api/user_current", session), "Name"), "voder");
  // Passwords received stay in the server's memory only.
  ASSERT_EQ(pair.Send("PUT", "/api/abonent", session,
                      R"({"Id":"SIP-11.02","SipProxySpecific":{"Password":"sip-secret"},"CustomAttributeValues":{}})")
                .status,
            200);
  ASSERT_EQ(pair.Send("PUT", "/api/mail_server", session, R"({"Id":"mail-1","Password":"mail-secret"})").status, 200);
  ASSERT_EQ(pair.Send("PUT", "/api/user", session, R"({"Id":"u-coord","Password":"user-secret"})").status, 200);
  std::string answered;
  for (const char* path : {"/api/devices", "/api/mail_config", "/api/users", "/api/notify"})
    answered += pair.Send("GET", path, session).body;
  for (const char* secret : {"sip-secret", "mail-secret", "user-secret", "voder-demo"})
    EXPECT_EQ(answered.find(secret), std::string::npos) << secret;
  EXPECT_FALSE(pair.Login("coordinator", "user-secret").empty());
  // The request log keeps bodies as received, for tests.
  const auto requests = pair.server->Requests();
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                          [](const sim::RequestRecord& r) { return r.body.find("mail-secret") != std::string::npos; }));
}

TEST(SimState, ABadFolderIsRefusedNamingTheFileAndTheKey) {
  namespace fs = std::filesystem;
  const test::TempDir temp;
  const fs::path base = fs::path(temp.path()) / "state";
  struct Case {
    const char* file;
    const char* content;  // null: the file is removed
    const char* named;    // in the error, beside the file
  };
  const Case cases[] = {
      {"devices.json", "[{\"Id\":\"D-1\",\"Type\":\"KP408\"}]", "\"Abonents\""},
      {"devices.json", "[{\"Title\":\"x\"}]", "\"Id\""},
      {"users.json", "{\"Id\":\"u\"}", "no JSON array"},
      {"server.json", "{\"addresses\":[\"127.0.0.1\"],\"servers\":{}}", "\"servers\""},
      {"mixer_config.json", "not json", "not JSON"},
      {"logs/system.json", "{\"Rows\":[]}", "\"Logs\""},
      {"groups.json", nullptr, "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove_all(base);
    fs::copy(simtest::DemoFolder(), base, fs::copy_options::recursive);
    if (c.content) {
      std::ofstream(base / c.file) << c.content;
    } else {
      fs::remove(base / c.file);
    }
    std::string error;
    EXPECT_EQ(sim::State::Load(base.string(), &error), nullptr);
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
  fs::remove_all(base);
}

TEST(SimState, TheLargeFixtureIsTheSameForTheSameArgumentsAndLoads) {
  namespace fs = std::filesystem;
  const test::TempDir temp;
  const fs::path base = fs::path(temp.path()) / "large";
  const auto text = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const sim::LargeFixture small{40, 8, 100, 7};
  ASSERT_TRUE(sim::MakeLargeFixture((base / "a").string(), small));
  ASSERT_TRUE(sim::MakeLargeFixture((base / "b").string(), small));
  ASSERT_TRUE(sim::MakeLargeFixture((base / "c").string(), {40, 8, 100, 8}));
  for (const char* file : {"devices.json", "connections.json", "users.json"})
    EXPECT_EQ(text(base / "a" / file), text(base / "b" / file)) << file;
  EXPECT_NE(text(base / "a" / "connections.json"), text(base / "c" / "connections.json"));
  std::string error;
  const auto state = sim::State::Load((base / "a").string(), &error);
  ASSERT_TRUE(state) << error;
  EXPECT_EQ(state->Abonents().size(), 40u * 8u);
  fs::remove_all(base);
}

}  // namespace
