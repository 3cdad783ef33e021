// Requests on the sine detector, the interface filters, automation and the event-log services;
// apart from the other settings only so that the two files compile in parallel.
#include "intercom/AutomationCapabilities.h"
#include "rest/AutomationStateMachine.h"
#include "rest/EventLogRecords.h"
#include "rest/RestRequestSteps.h"
#include "rest/SinusDetectorRecords.h"
#include "rest/UserFilters.h"

namespace RestApi {

namespace {

using K = RestClientRequestType;
using methods = web::http::methods;
using detail::FixedLineSpec;

}  // namespace

int RestClient::GetSinusDetectorCommonConfig() {
  return ReadOne<SinusDetectorCommonConfig>(
             K::GetSinusDetectorCommonConfigRequest,
             FixedLineSpec<SinusDetectorCommonConfig>("/api/sinus_detector/common_config",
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
                              FixedLineSpec<UserFilters>("/api/ui_filters", L"User filters received", true))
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
  return ReadOne<AutomationCapabilities>(K::GetAutomationCapabilitiesRequest,
                                         FixedLineSpec<AutomationCapabilities>(
                                             "/api/automation/capabilities", L"Automation capabilities received", true))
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
