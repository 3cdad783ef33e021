// Requests on sessions, the password policy, the mixer, server intercom and DECT settings, the
// echo canceller and the device tests (the sine detector, the interface filters, automation and
// the event-log services: RestOpsAutomation.cpp).
#include "intercom/OperationMode.h"
#include "rest/DectConfig.h"
#include "rest/DeviceDiagnosticTestsConfig.h"
#include "rest/DeviceDiagnosticTestsState.h"
#include "rest/InterchannelEchoCancellerConfig.h"
#include "rest/MixerConfig.h"
#include "rest/PasswordPolicyConfig.h"
#include "rest/RestRequestSteps.h"
#include "rest/ServerIntercomConfig.h"
#include "rest/SessionInfo.h"

namespace RestApi {

namespace {

using K = RestClientRequestType;
using methods = web::http::methods;
using detail::FixedLineSpec;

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
                                       FixedLineSpec<PasswordPolicyConfig>("/api/server/shared_config/password_policy",
                                                                           L"Password Policy Config", false, false))
      .first;
}

int RestClient::GetMixerConfig() {
  return ReadOne<MixerConfig>(K::GetMixerConfigRequest,
                              FixedLineSpec<MixerConfig>("/api/mixer_config", L"Mixer config received", true))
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
  return ReadOne<ServerIntercomConfig>(K::GetServerIntercomConfigRequest,
                                       FixedLineSpec<ServerIntercomConfig>("/api/server_intercom_config",
                                                                           L"Server intercom config received", true))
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
                             FixedLineSpec<DectConfig>("/api/dect_config", L"Dect config received", true))
      .first;
}

int RestClient::GetInterchannelEchoCancellerConfig() {
  return ReadOne<InterchannelEchoCancellerConfig>(
             K::GetInterchannelEchoCancellerConfigRequest,
             FixedLineSpec<InterchannelEchoCancellerConfig>("/api/echo_canceller_config",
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
             FixedLineSpec<DeviceDiagnosticTestsConfig>("/api/diagnostic_ui/tests_config",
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
             FixedLineSpec<DeviceDiagnosticTestsState>("/api/diagnostic_ui/tests_state",
                                                       L"Device diagnostic tests state received", false))
      .first;
}

}  // namespace RestApi
