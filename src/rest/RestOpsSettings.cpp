// Requests on sessions, the password policy, the mixer, server intercom and DECT settings, the
// echo canceller, the device tests, the sine detector, the interface filters, automation and the
// event-log services.
#include "intercom/AutomationCapabilities.h"
#include "intercom/OperationMode.h"
#include "rest/AutomationStateMachine.h"
#include "rest/DectConfig.h"
#include "rest/DeviceDiagnosticTestsConfig.h"
#include "rest/DeviceDiagnosticTestsState.h"
#include "rest/EventLogRecords.h"
#include "rest/InterchannelEchoCancellerConfig.h"
#include "rest/MixerConfig.h"
#include "rest/PasswordPolicyConfig.h"
#include "rest/RestRequestSteps.h"
#include "rest/ServerIntercomConfig.h"
#include "rest/SessionInfo.h"
#include "rest/SinusDetectorRecords.h"
#include "rest/UserFilters.h"

namespace RestApi {

namespace {

using K = RestClientRequestType;
using methods = web::http::methods;

// A read of one record with a fixed log line.
template <class T>
RestClient::ReadSpec<T> Spec(const char* path, const wchar_t* logLine, bool loadStep, bool sessionHeader = true) {
  RestClient::ReadSpec<T> spec;
  spec.request = {methods::GET, path, std::nullopt, RestClient::ActiveServer, sessionHeader};
  spec.logLine = [logLine](const T&) { return std::wstring(logLine); };
  spec.loadStep = loadStep;
  return spec;
}

}  // namespace

int RestClient::GetSessionsInfo() {
  // Also during the load the list of sessions is no load step.
  return ReadList<SessionInfo>(K::SessionsInfoRequest, {methods::GET, "/api/sessions"}, L"Sessions Info Received",
                               false)
      .first;
}

int RestClient::RequestToDeleteSession(const std::wstring& sessionId) {
  const auto id = RestHelper::EncodePathId(sessionId);
  if (!id) return -1;
  return Write(K::SessionDeleteRequest, {methods::PUT, "/api/session/" + *id + "/mark_for_deletion"},
               L"Mark session for deletion: " + sessionId)
      .first;
}

int RestClient::GetPasswordPolicyConfig() {
  // Without a session: the login window shows the policy before anyone has logged in.
  return ReadOne<PasswordPolicyConfig>(K::GetPasswordPolicyConfigRequest,
                                       Spec<PasswordPolicyConfig>("/api/server/shared_config/password_policy",
                                                                  L"Password Policy Config", false, false))
      .first;
}

int RestClient::GetMixerConfig() {
  return ReadOne<MixerConfig>(K::GetMixerConfigRequest,
                              Spec<MixerConfig>("/api/mixer_config", L"Mixer config received", true))
      .first;
}

int RestClient::SetMixerConfig(std::shared_ptr<MixerConfig> config) {
  if (!config) return -1;
  return Write(K::SetMixerConfigRequest, {methods::PUT, "/api/mixer_config", detail::BodyOf(*config)},
               L"MixerConfig changed: Sine1Freq: " + std::to_wstring(config->Sine1Freq.value_or(0)) + L" Sine2Freq:" +
                   std::to_wstring(config->Sine2Freq.value_or(0)))
      .first;
}

int RestClient::GetServerIntercomConfig() {
  return ReadOne<ServerIntercomConfig>(
             K::GetServerIntercomConfigRequest,
             Spec<ServerIntercomConfig>("/api/server_intercom_config", L"Server intercom config received", true))
      .first;
}

int RestClient::SetServerIntercomConfig(std::shared_ptr<ServerIntercomConfig> config) {
  if (!config) return -1;
  const auto mode = config->DefaultAbonentOperationMode.value_or(TolvaneCommon::IntercomOperationMode{});
  return Write(K::SetServerIntercomConfigRequest,
               {methods::PUT, "/api/server_intercom_config", detail::BodyOf(*config)},
               L"Server intercom config changed: " + TolvaneCommon::IntercomOperationModeToStr(mode))
      .first;
}

int RestClient::GetDectConfig() {
  return ReadOne<DectConfig>(K::GetDectConfigRequest,
                             Spec<DectConfig>("/api/dect_config", L"Dect config received", true))
      .first;
}

int RestClient::GetInterchannelEchoCancellerConfig() {
  return ReadOne<InterchannelEchoCancellerConfig>(
             K::GetInterchannelEchoCancellerConfigRequest,
             Spec<InterchannelEchoCancellerConfig>("/api/echo_canceller_config",
                                                   L"Interchannel echo canceller config received", true))
      .first;
}

int RestClient::ChangeInterchannelEchoCancellerConfig(std::shared_ptr<InterchannelEchoCancellerConfig> config) {
  if (!config) return -1;
  return Write(K::SetInterchannelEchoCancellerConfigRequest,
               {methods::PUT, "/api/echo_canceller_config", detail::BodyOf(*config)},
               L"Interchannel echo canceller config changed")
      .first;
}

int RestClient::GetDeviceDiagnosticTestsConfig() {
  return ReadOne<DeviceDiagnosticTestsConfig>(
             K::GetDeviceDiagnosticTestsConfigRequest,
             Spec<DeviceDiagnosticTestsConfig>("/api/diagnostic_ui/tests_config",
                                               L"Device diagnostic tests config received", false))
      .first;
}

int RestClient::ChangeDeviceDiagnosticTestsConfig(std::shared_ptr<DeviceDiagnosticTestsConfig> config) {
  if (!config) return -1;
  return Write(K::SetDeviceDiagnosticTestsConfigRequest,
               {methods::PUT, "/api/diagnostic_ui/tests_config", detail::BodyOf(*config)},
               L"Device diagnostic tests config changed")
      .first;
}

int RestClient::GetDeviceDiagnosticTestsState() {
  return ReadOne<DeviceDiagnosticTestsState>(
             K::GetDeviceDiagnosticTestsStateRequest,
             Spec<DeviceDiagnosticTestsState>("/api/diagnostic_ui/tests_state",
                                              L"Device diagnostic tests state received", false))
      .first;
}

int RestClient::GetSinusDetectorCommonConfig() {
  return ReadOne<SinusDetectorCommonConfig>(
             K::GetSinusDetectorCommonConfigRequest,
             Spec<SinusDetectorCommonConfig>("/api/sinus_detector/common_config",
                                             L"Sinus detector common config received", false))
      .first;
}

int RestClient::ChangeSinusDetectorCommonConfig(std::shared_ptr<SinusDetectorCommonConfig> config) {
  if (!config) return -1;
  return Write(K::SetSinusDetectorCommonConfigRequest,
               {methods::PUT, "/api/sinus_detector/common_config", detail::BodyOf(*config)},
               L"Sinus detector common config changed")
      .first;
}

int RestClient::GetSinusDetectorAbonentStates() {
  return ReadList<SinusDetectorAbonentState>(K::GetSinusDetectorAbonentStatesRequest,
                                             {methods::GET, "/api/sinus_detector/abonent_states"},
                                             L"Sinus detector abonent states received", true)
      .first;
}

int RestClient::GetUserFilters() {
  return ReadOne<UserFilters>(K::GetUserFiltersRequest,
                              Spec<UserFilters>("/api/ui_filters", L"User filters received", true))
      .first;
}

int RestClient::ChangeUserFilters(std::shared_ptr<UserFilters> filters) {
  if (!filters) return -1;
  return Write(K::SetUserFiltersRequest, {methods::PUT, "/api/ui_filters", detail::BodyOf(*filters)},
               L"User filters changed")
      .first;
}

int RestClient::GetAutomationCapabilities() {
  using TolvaneCommon::Automation::AutomationCapabilities;
  return ReadOne<AutomationCapabilities>(
             K::GetAutomationCapabilitiesRequest,
             Spec<AutomationCapabilities>("/api/automation/capabilities", L"Automation capabilities received", true))
      .first;
}

int RestClient::GetAutomationStateMachineList() {
  return ReadList<AutomationStateMachine>(K::GetAutomationStateMachineListRequest,
                                          {methods::GET, "/api/automation/state_machines"},
                                          L"Automation state machines received", true)
      .first;
}

int RestClient::ChangeAutomationStateMachine(std::shared_ptr<AutomationStateMachine> machine) {
  if (!machine) return -1;
  return Write(K::AutomationStateMachineChangeRequest,
               {methods::PUT, "/api/automation/state_machine", detail::BodyOf(*machine)},
               L"Automation state machine changed: " + machine->Id.value_or(L""))
      .first;
}

int RestClient::CreateAutomationStateMachine(std::shared_ptr<AutomationStateMachine> machine) {
  if (!machine) return -1;
  return Write(K::AutomationStateMachineCreateRequest,
               {methods::POST, "/api/automation/state_machine", detail::BodyOf(*machine)},
               L"Automation state machine created: " + machine->Id.value_or(L""))
      .first;
}

int RestClient::RemoveAutomationStateMachine(const std::wstring& machineId) {
  // An empty id would send DELETE to the whole collection.
  const auto id = RestHelper::EncodePathId(machineId);
  if (!id) return -1;
  return Write(K::AutomationStateMachineRemoveRequest, {methods::DEL, "/api/automation/state_machine/" + *id},
               L"Automation state machine removed: " + machineId)
      .first;
}

int RestClient::GetLoggingServices() {
  return ReadList<EventLogQueryServiceConfig>(K::GetLoggingServicesListRequest,
                                              {methods::GET, "/api/event_log_query_services"},
                                              L"Event logging services received", true)
      .first;
}

}  // namespace RestApi
