// A REST client that sends nothing: every operation is recorded with its name and the JSON text
// of the record it was given (empty for the kinds the interface objects never send), and each
// request answers the next id.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ErrInfo.h"
#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "intercom/CommonRecords.h"
#include "rest/Abonent.h"
#include "rest/AbonentRequests.h"
#include "rest/AutomationStateMachine.h"
#include "rest/DeviceDiagnosticTestsConfig.h"
#include "rest/DeviceRequests.h"
#include "rest/GPIO.h"
#include "rest/Group.h"
#include "rest/IRestClient.h"
#include "rest/InterchannelEchoCancellerConfig.h"
#include "rest/Layout.h"
#include "rest/MailConfigData.h"
#include "rest/MailServerData.h"
#include "rest/PflParams.h"
#include "rest/RestHelper.h"
#include "rest/TolIntercomConnection.h"
#include "rest/TrunkData.h"
#include "rest/User.h"
#include "rest/UserFilters.h"

// Inside the client's namespace, so the operations read as the interface declares them.
namespace RestApi::fakes {

// Turns calls on the client interface into a log that a test reads back. Request operations pass
// their arguments through Sent, which picks a Text overload for each by its static type, joins the
// results into one entry in `calls` and answers an id. Operations without a request id go through
// Noted, which logs just the name and reports a default ErrInfo. No callback or reply is ever
// raised, so a test that needs the server's answer has to deliver it itself. The entries, the id
// counter and the `stopped` switch are public, so a test can set them up or inspect them at any
// point.
class FakeRestClient final : public RestApi::IRestClient {
 public:
  // Holds text rather than the record pointers, so an entry shows the record as it was at the
  // moment of the call, even if the caller changes or frees it afterwards.
  struct Call {
    std::string name;
    std::string json;  // the records and texts handed over, one after another
  };

  // The client info is dropped, so nothing passed in here is kept or used later.
  ErrInfo Init(const ClientInfo&) override { return Noted("Init"); }
  ErrInfo Start() override { return Noted("Start"); }
  // Only logs the call; it leaves `stopped` as it is, so requests keep getting ids until the test
  // sets that flag itself.
  void Stop() override { Noted("Stop"); }
  void SetAutoLoadInitialData(bool) override { Noted("SetAutoLoadInitialData"); }
  void SetPollingNotificationsEnabled(bool) override { Noted("SetPollingNotificationsEnabled"); }
  void OnPendingNotifications() override { Noted("OnPendingNotifications"); }
  void BeginLoadingInitialData() override { Noted("BeginLoadingInitialData"); }
  // LoginParams has no Text overload of its own, so the entry carries the name with an empty
  // `json`.
  int LogIn(std::shared_ptr<LoginParams> params) override { return Sent("LogIn", params); }
  int LogOut() override { return Sent("LogOut"); }
  // A constant, and the one interface operation here that leaves no entry in `calls`.
  unsigned ReloadAttemptsLimit() const override { return 1; }
  // Requests without arguments expand to an empty pack in Sent, so their entry is the name with an
  // empty `json`.
  int GetDevices() override { return Sent("GetDevices"); }
  int GetDeviceStates() override { return Sent("GetDeviceStates"); }
  int ChangeDevice(std::shared_ptr<DeviceChangeRequest> request) override { return Sent("ChangeDevice", request); }
  int CreateDevice(std::shared_ptr<DeviceCreateRequest> request) override { return Sent("CreateDevice", request); }
  int RemoveDevice(const std::wstring& deviceId) override { return Sent("RemoveDevice", deviceId); }
  // The id comes first and the layout's JSON follows directly, with nothing between them; a test
  // comparing the whole text has to build it the same way.
  int ChangeDeviceAudioIoLayout(const std::wstring& deviceId, std::shared_ptr<DeviceAudioIoLayout> layout) override {
    return Sent("ChangeDeviceAudioIoLayout", deviceId, layout);
  }
  // The ids become one comma-joined text: k1 and k2 are logged as "k1,k2".
  int RestartKp4xxDevices(const std::vector<std::wstring>& deviceIds) override {
    return Sent("RestartKp4xxDevices", deviceIds);
  }
  int FlashKp4xxDevice(const std::wstring& deviceId) override { return Sent("FlashKp4xxDevice", deviceId); }
  int PanelIdentification(std::shared_ptr<PanelIdentificationRequest> request) override {
    return Sent("PanelIdentification", request);
  }
  int GetDeviceMetrics(const std::wstring& deviceId) override { return Sent("GetDeviceMetrics", deviceId); }
  // Two separate arguments are run together without a separator, unlike a list of ids: replacing
  // "d1" by "d2" is logged as "d1d2". The device to replace comes first.
  int ReplaceDevice(const std::wstring& deviceIdToReplace, const std::wstring& substituteDeviceId) override {
    return Sent("ReplaceDevice", deviceIdToReplace, substituteDeviceId);
  }
  int ChangeAbonent(std::shared_ptr<Abonent> abonent) override { return Sent("ChangeAbonent", abonent); }
  int ChangeAbonentOperatorData(std::shared_ptr<OperatorAbonentChangeRequest> request) override {
    return Sent("ChangeAbonentOperatorData", request);
  }
  int CreateAbonent(std::shared_ptr<AbonentCreateRequest> request) override { return Sent("CreateAbonent", request); }
  int RemoveAbonent(std::shared_ptr<AbonentDeleteRequest> request) override { return Sent("RemoveAbonent", request); }
  int GetTolIntercomConnections() override { return Sent("GetTolIntercomConnections"); }
  int CreateTolIntercomConnections(std::shared_ptr<std::vector<TolIntercomConnection>> connections) override {
    return Sent("CreateTolIntercomConnections", connections);
  }
  int ChangeTolIntercomConnections(std::shared_ptr<std::vector<TolIntercomConnection>> connections) override {
    return Sent("ChangeTolIntercomConnections", connections);
  }
  // The ids arrive behind a pointer, but are logged in the same comma-joined form as a plain
  // vector of ids.
  int DeleteTolIntercomConnections(std::shared_ptr<std::vector<std::wstring>> connectionIds) override {
    return Sent("DeleteTolIntercomConnections", connectionIds);
  }
  int GetServerConfiguration(Redundancy::RedundancyRole role) override { return Sent("GetServerConfiguration", role); }
  int GetSessionsInfo() override { return Sent("GetSessionsInfo"); }
  int RequestToDeleteSession(const std::wstring& sessionId) override {
    return Sent("RequestToDeleteSession", sessionId);
  }
  int GetPasswordPolicyConfig() override { return Sent("GetPasswordPolicyConfig"); }
  int GetReduParams(Redundancy::RedundancyRole role) override { return Sent("GetReduParams", role); }
  // Only the role shows in the entry, as "A" or "B"; ReduParams falls to the catch-all Text and
  // adds nothing.
  int SetReduParams(Redundancy::RedundancyRole role, std::shared_ptr<ReduParams> params) override {
    return Sent("SetReduParams", role, params);
  }
  int GetServerStatistics(Redundancy::RedundancyRole role) override { return Sent("GetServerStatistics", role); }
  int GetMixerConfig() override { return Sent("GetMixerConfig"); }
  // MixerConfig is also a kind without its own Text, so a test can tell that the call was made,
  // but not what was in the config.
  int SetMixerConfig(std::shared_ptr<MixerConfig> config) override { return Sent("SetMixerConfig", config); }
  int GetServerIntercomConfig() override { return Sent("GetServerIntercomConfig"); }
  int SetServerIntercomConfig(std::shared_ptr<ServerIntercomConfig> config) override {
    return Sent("SetServerIntercomConfig", config);
  }
  int GetDectConfig() override { return Sent("GetDectConfig"); }
  int GetUsers() override { return Sent("GetUsers"); }
  int ChangeUser(std::shared_ptr<User> user) override { return Sent("ChangeUser", user); }
  int CreateUser(std::shared_ptr<User> user) override { return Sent("CreateUser", user); }
  int RemoveUser(const std::wstring& userId) override { return Sent("RemoveUser", userId); }
  // Logged by name alone: PasswordChange reaches the catch-all Text, so the contents of the change
  // never appear in `calls`.
  int ChangePassword(std::shared_ptr<PasswordChange> change) override { return Sent("ChangePassword", change); }
  int GetMailConfig() override { return Sent("GetMailConfig"); }
  int ChangeMailConfig(std::shared_ptr<MailConfigData> config) override { return Sent("ChangeMailConfig", config); }
  int ChangeMailServer(std::shared_ptr<MailServerData> server) override { return Sent("ChangeMailServer", server); }
  int CreateMailServer(std::shared_ptr<MailServerData> server) override { return Sent("CreateMailServer", server); }
  int SendTestMailToServer(std::shared_ptr<MailServerData> server) override {
    return Sent("SendTestMailToServer", server);
  }
  int RemoveMailServer(const std::wstring& serverId) override { return Sent("RemoveMailServer", serverId); }
  int GetGPI(const std::wstring& deviceId) override { return Sent("GetGPI", deviceId); }
  int GetGPO(const std::wstring& deviceId) override { return Sent("GetGPO", deviceId); }
  // The entry is the device id followed directly by the JSON text of the whole input vector. A
  // null vector leaves the id alone.
  int ChangeGPI(const std::wstring& deviceId, std::shared_ptr<std::vector<GPIData>> inputs) override {
    return Sent("ChangeGPI", deviceId, inputs);
  }
  int ChangeGPO(const std::wstring& deviceId, std::shared_ptr<std::vector<GPOData>> outputs) override {
    return Sent("ChangeGPO", deviceId, outputs);
  }
  int GetMatrixGroups() override { return Sent("GetMatrixGroups"); }
  int CreateMatrixGroup(std::shared_ptr<Group> group) override { return Sent("CreateMatrixGroup", group); }
  int ChangeMatrixGroup(std::shared_ptr<Group> group) override { return Sent("ChangeMatrixGroup", group); }
  int RemoveMatrixGroup(const std::wstring& groupId) override { return Sent("RemoveMatrixGroup", groupId); }
  int GetMatrixLayouts() override { return Sent("GetMatrixLayouts"); }
  int CreateMatrixLayout(std::shared_ptr<Layout> layout) override { return Sent("CreateMatrixLayout", layout); }
  int ChangeMatrixLayout(std::shared_ptr<Layout> layout) override { return Sent("ChangeMatrixLayout", layout); }
  int RemoveMatrixLayout(const std::wstring& layoutId) override { return Sent("RemoveMatrixLayout", layoutId); }
  int GetCustomAttributesConfig() override { return Sent("GetCustomAttributesConfig"); }
  int CreateCustomAttribute(std::shared_ptr<TolvaneCommon::CustomAttribute> attribute) override {
    return Sent("CreateCustomAttribute", attribute);
  }
  int ChangeCustomAttribute(std::shared_ptr<TolvaneCommon::CustomAttribute> attribute) override {
    return Sent("ChangeCustomAttribute", attribute);
  }
  int RemoveCustomAttribute(const std::wstring& attributeId) override {
    return Sent("RemoveCustomAttribute", attributeId);
  }
  int GetPflParams() override { return Sent("GetPflParams"); }
  int SetPflParams(std::shared_ptr<PflParams> params) override { return Sent("SetPflParams", params); }
  int GetTrunkList() override { return Sent("GetTrunkList"); }
  int ChangeTrunk(std::shared_ptr<TrunkData> trunk) override { return Sent("ChangeTrunk", trunk); }
  int CreateTrunk(std::shared_ptr<TrunkData> trunk) override { return Sent("CreateTrunk", trunk); }
  int RemoveTrunk(const std::wstring& trunkId) override { return Sent("RemoveTrunk", trunkId); }
  int GetAutomationCapabilities() override { return Sent("GetAutomationCapabilities"); }
  int GetAutomationStateMachineList() override { return Sent("GetAutomationStateMachineList"); }
  int ChangeAutomationStateMachine(std::shared_ptr<AutomationStateMachine> machine) override {
    return Sent("ChangeAutomationStateMachine", machine);
  }
  int CreateAutomationStateMachine(std::shared_ptr<AutomationStateMachine> machine) override {
    return Sent("CreateAutomationStateMachine", machine);
  }
  int RemoveAutomationStateMachine(const std::wstring& machineId) override {
    return Sent("RemoveAutomationStateMachine", machineId);
  }
  int GetLoggingServices() override { return Sent("GetLoggingServices"); }
  int MakeSipCall(const std::wstring& abonentId, const std::wstring& sipAddress) override {
    return Sent("MakeSipCall", abonentId, sipAddress);
  }
  int SipAbonentHangup(const std::wstring& abonentId) override { return Sent("SipAbonentHangup", abonentId); }
  int GetInterchannelEchoCancellerConfig() override { return Sent("GetInterchannelEchoCancellerConfig"); }
  int ChangeInterchannelEchoCancellerConfig(std::shared_ptr<InterchannelEchoCancellerConfig> config) override {
    return Sent("ChangeInterchannelEchoCancellerConfig", config);
  }
  // Only the device id is logged, here and in StopMonitorDeviceId, since MonitorDeviceInfo has no
  // Text overload.
  int StartMonitorDeviceId(const std::wstring& deviceId, std::shared_ptr<MonitorDeviceInfo> info) override {
    return Sent("StartMonitorDeviceId", deviceId, info);
  }
  int StopMonitorDeviceId(const std::wstring& deviceId, std::shared_ptr<MonitorDeviceInfo> info) override {
    return Sent("StopMonitorDeviceId", deviceId, info);
  }
  int GetUserFilters() override { return Sent("GetUserFilters"); }
  int ChangeUserFilters(std::shared_ptr<UserFilters> filters) override { return Sent("ChangeUserFilters", filters); }
  int GetDeviceDiagnosticTestsConfig() override { return Sent("GetDeviceDiagnosticTestsConfig"); }
  int ChangeDeviceDiagnosticTestsConfig(std::shared_ptr<DeviceDiagnosticTestsConfig> config) override {
    return Sent("ChangeDeviceDiagnosticTestsConfig", config);
  }
  int GetDeviceDiagnosticTestsState() override { return Sent("GetDeviceDiagnosticTestsState"); }
  int GetSinusDetectorCommonConfig() override { return Sent("GetSinusDetectorCommonConfig"); }
  int ChangeSinusDetectorCommonConfig(std::shared_ptr<SinusDetectorCommonConfig> config) override {
    return Sent("ChangeSinusDetectorCommonConfig", config);
  }
  int GetSinusDetectorAbonentStates() override { return Sent("GetSinusDetectorAbonentStates"); }
  int GetCurrentUser() override { return Sent("GetCurrentUser"); }

  // The last call of that name, or null.
  const Call* Last(const std::string& name) const {
    // Searches from the newest entry back, so with two ChangeUser calls logged the second is
    // found. The pointer refers into `calls` and may dangle after the next recorded operation,
    // because push_back can reallocate the vector; copy the entry if it is needed for longer.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->name == name) return &*it;
    // Null means that no operation of that name was logged, so a test should check the result
    // before reading its `json`.
    return nullptr;
  }

  // In the order of the calls, requests and plain notes mixed. Clearing it between steps of a test
  // is possible, but invalidates pointers got from Last.
  std::vector<Call> calls;
  // The id the next request will get: the first is answered 100, the second 101. It does not
  // advance while `stopped` is set.
  int nextRequestId = 100;
  // Affects only the answer: a refused request is still logged. Operations that go through Noted
  // ignore the flag.
  bool stopped = false;  // every request then answers -1, as a stopped client does

 private:
  // Needs a RestHelper::WriteRecord that accepts the record type; without one, adding a Text
  // overload that calls this fails to compile.
  template <class Record>
  static std::string Json(const Record& record) {
    JSON::Value value;
    RestHelper::WriteRecord(record, value);
    return value.GetUtf8String();
  }
  // These overloads decide which records show up in `json`. Each takes the exact shared_ptr type
  // the interface passes, so it wins over the catch-all template below. A null pointer gives an
  // empty text instead of being dereferenced.
  static std::string Text(const std::shared_ptr<RestApi::DeviceChangeRequest>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::Abonent>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::OperatorAbonentChangeRequest>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::Group>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::Layout>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::AutomationStateMachine>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::TrunkData>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::User>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::InterchannelEchoCancellerConfig>& r) {
    return r ? Json(*r) : "";
  }
  static std::string Text(const std::shared_ptr<RestApi::PflParams>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::SinusDetectorCommonConfig>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::DeviceDiagnosticTestsConfig>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::DeviceCreateRequest>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::AbonentCreateRequest>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::AbonentDeleteRequest>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::DeviceAudioIoLayout>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::PanelIdentificationRequest>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<TolvaneCommon::CustomAttribute>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::UserFilters>& r) { return r ? Json(*r) : ""; }
  // Vectors of records are written as a whole by VectorToJsonString, since Json handles a single
  // record.
  static std::string Text(const std::shared_ptr<std::vector<RestApi::GPIData>>& r) {
    return r ? RestHelper::VectorToJsonString(*r) : "";
  }
  static std::string Text(const std::shared_ptr<std::vector<RestApi::GPOData>>& r) {
    return r ? RestHelper::VectorToJsonString(*r) : "";
  }
  static std::string Text(const std::shared_ptr<RestApi::MailServerData>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<RestApi::MailConfigData>& r) { return r ? Json(*r) : ""; }
  static std::string Text(const std::shared_ptr<std::vector<RestApi::TolIntercomConnection>>& r) {
    return r ? RestHelper::VectorToJsonString(*r) : "";
  }
  // Must be given a real std::wstring: a wide literal would match the catch-all template better
  // than this conversion and be logged as nothing.
  static std::string Text(const std::wstring& text) { return text::UTF16_UTF8(text); }
  // Ids joined by commas.
  static std::string Text(const std::vector<std::wstring>& ids) {
    std::string out;
    // The comma goes in front of each id once there is text before it, so none trails: "a", "b",
    // "c" grows as "a", "a,b", "a,b,c".
    for (const std::wstring& id : ids) out += (out.empty() ? "" : ",") + text::UTF16_UTF8(id);
    return out;
  }
  // A null pointer and an empty list both give an empty text, so the log does not tell them apart.
  static std::string Text(const std::shared_ptr<std::vector<std::wstring>>& ids) { return ids ? Text(*ids) : ""; }
  // Any role other than RedundancyRoleA is logged as "B".
  static std::string Text(Redundancy::RedundancyRole role) { return role == Redundancy::RedundancyRoleA ? "A" : "B"; }
  // Catches every argument type without an overload above. A new record kind therefore compiles
  // without further work but is logged empty; give it its own Text overload if tests are to look
  // at its contents.
  template <class Other>
  static std::string Text(const Other&) {
    return {};
  }

  // Arguments are taken by reference with their own types, which is what lets overload resolution
  // choose the right Text for each.
  template <class... Args>
  int Sent(const char* name, const Args&... args) {
    Call call{name, {}};
    ((call.json += Text(args)), ...);
    calls.push_back(std::move(call));
    // The entry is already stored at this point, so refused requests can be found with Last too.
    // The post-increment hands out the current id and leaves the next one for the following
    // request.
    return stopped ? -1 : nextRequestId++;
  }
  // For the operations that answer no request id; the void ones among them discard the returned
  // value.
  ErrInfo Noted(const char* name) {
    calls.push_back({name, {}});
    return ERR_INFO();
  }
};

}  // namespace RestApi::fakes

namespace test {
using FakeRestClient = RestApi::fakes::FakeRestClient;
}  // namespace test
