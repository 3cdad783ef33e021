// The REST client as its callers see it: lifecycle, login and logout, and one operation per
// server request, each returning at once with a request id (-1 when nothing was queued). Every
// outcome reaches the brain as an event carrying that id.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ErrInfo.h"
#include "rest/RestPollState.h"
#include "rest/RestRecordsFwd.h"

namespace Sync {
class IEventSender;
}  // namespace Sync

namespace RestApi {

class LoginParams;

// Where the servers are, and whether notifications are fetched on a one-second clock instead of
// on the server's signal (the console passes false).
struct ClientInfo : TolvaneCommon::ServerPollerInfo {
  bool UseNotificationsClock = false;
};

// The code of the note (core event 110006) that a request whose answer passed the answer limit
// (Web::SetMaxAnswerBytes) sends beside its request error: "<request> failed: the answer is
// larger than the limit of <limit>".
inline constexpr unsigned kErrorAnswerTooLarge = 2001;

class IRestClient {
 public:
  virtual ~IRestClient() = default;

  virtual ErrInfo Init(const ClientInfo& info) = 0;
  virtual ErrInfo Start() = 0;
  // Blocks until every queued request has ended; a held session is logged out first.
  virtual void Stop() = 0;
  virtual void SetAutoLoadInitialData(bool on) = 0;
  virtual void SetPollingNotificationsEnabled(bool on) = 0;
  virtual void OnPendingNotifications() = 0;
  virtual void BeginLoadingInitialData() = 0;
  virtual int LogIn(std::shared_ptr<LoginParams> params) = 0;
  virtual int LogOut() = 0;

  virtual unsigned ReloadAttemptsLimit() const = 0;

  // Requests: the request id at once, or -1 when nothing was queued (stopping, an argument
  // missing or unusable, or, for reads, the previous request of the kind still running). A
  // record handed over is not changed by the caller afterwards.
  virtual int GetDevices() = 0;
  virtual int GetDeviceStates() = 0;
  virtual int ChangeDevice(std::shared_ptr<DeviceChangeRequest> request) = 0;
  virtual int CreateDevice(std::shared_ptr<DeviceCreateRequest> request) = 0;
  virtual int RemoveDevice(const std::wstring& deviceId) = 0;
  virtual int ChangeDeviceAudioIoLayout(const std::wstring& deviceId, std::shared_ptr<DeviceAudioIoLayout> layout) = 0;
  virtual int RestartKp4xxDevices(const std::vector<std::wstring>& deviceIds) = 0;
  virtual int FlashKp4xxDevice(const std::wstring& deviceId) = 0;
  virtual int PanelIdentification(std::shared_ptr<PanelIdentificationRequest> request) = 0;
  virtual int GetDeviceMetrics(const std::wstring& deviceId) = 0;
  virtual int ReplaceDevice(const std::wstring& deviceIdToReplace, const std::wstring& substituteDeviceId) = 0;
  virtual int ChangeAbonent(std::shared_ptr<Abonent> abonent) = 0;
  virtual int ChangeAbonentOperatorData(std::shared_ptr<OperatorAbonentChangeRequest> request) = 0;
  virtual int CreateAbonent(std::shared_ptr<AbonentCreateRequest> request) = 0;
  virtual int RemoveAbonent(std::shared_ptr<AbonentDeleteRequest> request) = 0;
  virtual int GetTolIntercomConnections() = 0;
  virtual int CreateTolIntercomConnections(std::shared_ptr<std::vector<TolIntercomConnection>> connections) = 0;
  virtual int ChangeTolIntercomConnections(std::shared_ptr<std::vector<TolIntercomConnection>> connections) = 0;
  virtual int DeleteTolIntercomConnections(std::shared_ptr<std::vector<std::wstring>> connectionIds) = 0;
  virtual int GetServerConfiguration(Redundancy::RedundancyRole role) = 0;
  virtual int GetSessionsInfo() = 0;
  virtual int RequestToDeleteSession(const std::wstring& sessionId) = 0;
  virtual int GetPasswordPolicyConfig() = 0;
  virtual int GetReduParams(Redundancy::RedundancyRole role) = 0;
  virtual int SetReduParams(Redundancy::RedundancyRole role, std::shared_ptr<ReduParams> params) = 0;
  virtual int GetServerStatistics(Redundancy::RedundancyRole role) = 0;
  virtual int GetMixerConfig() = 0;
  virtual int SetMixerConfig(std::shared_ptr<MixerConfig> config) = 0;
  virtual int GetServerIntercomConfig() = 0;
  virtual int SetServerIntercomConfig(std::shared_ptr<ServerIntercomConfig> config) = 0;
  virtual int GetDectConfig() = 0;
  virtual int GetUsers() = 0;
  virtual int ChangeUser(std::shared_ptr<User> user) = 0;
  virtual int CreateUser(std::shared_ptr<User> user) = 0;
  virtual int RemoveUser(const std::wstring& userId) = 0;
  virtual int ChangePassword(std::shared_ptr<PasswordChange> change) = 0;
  virtual int GetMailConfig() = 0;
  virtual int ChangeMailConfig(std::shared_ptr<MailConfigData> config) = 0;
  virtual int ChangeMailServer(std::shared_ptr<MailServerData> server) = 0;
  virtual int CreateMailServer(std::shared_ptr<MailServerData> server) = 0;
  virtual int SendTestMailToServer(std::shared_ptr<MailServerData> server) = 0;
  virtual int RemoveMailServer(const std::wstring& serverId) = 0;
  virtual int GetGPI(const std::wstring& deviceId) = 0;
  virtual int GetGPO(const std::wstring& deviceId) = 0;
  virtual int ChangeGPI(const std::wstring& deviceId, std::shared_ptr<std::vector<GPIData>> inputs) = 0;
  virtual int ChangeGPO(const std::wstring& deviceId, std::shared_ptr<std::vector<GPOData>> outputs) = 0;
  virtual int GetMatrixGroups() = 0;
  virtual int CreateMatrixGroup(std::shared_ptr<Group> group) = 0;
  virtual int ChangeMatrixGroup(std::shared_ptr<Group> group) = 0;
  virtual int RemoveMatrixGroup(const std::wstring& groupId) = 0;
  virtual int GetMatrixLayouts() = 0;
  virtual int CreateMatrixLayout(std::shared_ptr<Layout> layout) = 0;
  virtual int ChangeMatrixLayout(std::shared_ptr<Layout> layout) = 0;
  virtual int RemoveMatrixLayout(const std::wstring& layoutId) = 0;
  virtual int GetCustomAttributesConfig() = 0;
  virtual int CreateCustomAttribute(std::shared_ptr<TolvaneCommon::CustomAttribute> attribute) = 0;
  virtual int ChangeCustomAttribute(std::shared_ptr<TolvaneCommon::CustomAttribute> attribute) = 0;
  virtual int RemoveCustomAttribute(const std::wstring& attributeId) = 0;
  virtual int GetPflParams() = 0;
  virtual int SetPflParams(std::shared_ptr<PflParams> params) = 0;
  virtual int GetTrunkList() = 0;
  virtual int ChangeTrunk(std::shared_ptr<TrunkData> trunk) = 0;
  virtual int CreateTrunk(std::shared_ptr<TrunkData> trunk) = 0;
  virtual int RemoveTrunk(const std::wstring& trunkId) = 0;
  virtual int GetAutomationCapabilities() = 0;
  virtual int GetAutomationStateMachineList() = 0;
  virtual int ChangeAutomationStateMachine(std::shared_ptr<AutomationStateMachine> machine) = 0;
  virtual int CreateAutomationStateMachine(std::shared_ptr<AutomationStateMachine> machine) = 0;
  virtual int RemoveAutomationStateMachine(const std::wstring& machineId) = 0;
  virtual int GetLoggingServices() = 0;
  virtual int MakeSipCall(const std::wstring& abonentId, const std::wstring& sipAddress) = 0;
  virtual int SipAbonentHangup(const std::wstring& abonentId) = 0;
  virtual int GetInterchannelEchoCancellerConfig() = 0;
  virtual int ChangeInterchannelEchoCancellerConfig(std::shared_ptr<InterchannelEchoCancellerConfig> config) = 0;
  virtual int StartMonitorDeviceId(const std::wstring& deviceId, std::shared_ptr<MonitorDeviceInfo> info) = 0;
  virtual int StopMonitorDeviceId(const std::wstring& deviceId, std::shared_ptr<MonitorDeviceInfo> info) = 0;
  virtual int GetUserFilters() = 0;
  virtual int ChangeUserFilters(std::shared_ptr<UserFilters> filters) = 0;
  virtual int GetDeviceDiagnosticTestsConfig() = 0;
  virtual int ChangeDeviceDiagnosticTestsConfig(std::shared_ptr<DeviceDiagnosticTestsConfig> config) = 0;
  virtual int GetDeviceDiagnosticTestsState() = 0;
  virtual int GetSinusDetectorCommonConfig() = 0;
  virtual int ChangeSinusDetectorCommonConfig(std::shared_ptr<SinusDetectorCommonConfig> config) = 0;
  virtual int GetSinusDetectorAbonentStates() = 0;
  virtual int GetCurrentUser() = 0;
};

// A new client firing its events through `sender`; the caller owns it and stops it before
// destroying it.
std::unique_ptr<IRestClient> CreateRestClient(Sync::IEventSender& sender);

}  // namespace RestApi
