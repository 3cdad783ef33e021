// The kinds of request the REST client makes: each kind has its own work slot (requests of one kind
// run one after the other), travels in every event about the request and names it in the log.
#pragma once

#include <cstdint>
#include <string>

#include "base/EnumConvert.h"

namespace RestApi {

// Scoped: several kinds share their names with the records their requests carry.
enum class RestClientRequestType : std::uint32_t {
  Login = 1,
  Logout = 2,
  CurrentUserRequest = 3,
  NotificationsRequest = 4,
  DeviceListRequest = 5,
  DeviceStatesListRequest = 6,
  TolIntercomConnectionsListRequest = 7,
  UsersListRequest = 8,
  CustomAttributesListRequest = 9,
  CustomAttributeCreateRequest = 10,
  CustomAttributeChangeRequest = 11,
  CustomAttributeRemoveRequest = 12,
  MailConfigRequest = 13,
  TrunkListRequest = 14,
  GetAutomationStateMachineListRequest = 15,
  GetAutomationCapabilitiesRequest = 16,
  GetLoggingServicesListRequest = 17,
  DeviceChangeRequest = 18,
  DeviceCreateRequest = 19,
  DeviceRemoveRequest = 20,
  PanelIdentificationRequest = 21,
  DeviceReplaceRequest = 22,
  DeviceAudioIoLayoutChangeRequest = 23,
  DeviceRestartKp4xxRequest = 24,
  DeviceFlashKp4xxRequest = 25,
  DeviceMetricsRequest = 26,
  AbonentChangeRequest = 27,
  AbonentOperatorDataChangeRequest = 28,
  AbonentCreateRequest = 29,
  AbonentRemoveRequest = 30,
  TolIntercomConnectionsCreateRequest = 31,
  TolIntercomConnectionsChangeRequest = 32,
  TolIntercomConnectionsDeleteRequest = 33,
  ServerAConfigurationRequest = 34,
  ServerBConfigurationRequest = 35,
  UserChangeRequest = 36,
  UserCreateRequest = 37,
  UserRemoveRequest = 38,
  ChangePasswordRequest = 39,
  ServerASetReduParamsRequest = 42,
  ServerBSetReduParamsRequest = 43,
  ServerAGetReduParamsRequest = 44,
  ServerBGetReduParamsRequest = 45,
  GetGPIRequest = 46,
  GetGPORequest = 47,
  GPIChangeRequest = 48,
  GPOChangeRequest = 49,
  GetMatrixGroupListRequest = 50,
  MatrixGroupCreateRequest = 51,
  MatrixGroupChangeRequest = 52,
  MatrixGroupRemoveRequest = 53,
  GetMatrixLayoutRequest = 54,
  MatrixLayoutsListRequest = 55,
  MatrixLayoutCreateRequest = 56,
  MatrixLayoutChangeRequest = 57,
  MatrixLayoutRemoveRequest = 58,
  ServerAGetStatisticsRequest = 59,
  ServerBGetStatisticsRequest = 60,
  GetPflParamsRequest = 61,
  SetPflParamsRequest = 62,
  GetMixerConfigRequest = 63,
  SetMixerConfigRequest = 64,
  GetServerIntercomConfigRequest = 65,
  SetServerIntercomConfigRequest = 66,
  GetDectConfigRequest = 67,
  TrunkChangeRequest = 68,
  TrunkCreateRequest = 69,
  TrunkRemoveRequest = 70,
  MailServerChangeRequest = 71,
  MailServerCreateRequest = 72,
  MailServerRemoveRequest = 73,
  MailServerSendTestRequest = 74,
  MailConfigChangeRequest = 75,
  AutomationStateMachineChangeRequest = 76,
  AutomationStateMachineCreateRequest = 77,
  AutomationStateMachineRemoveRequest = 78,
  MakeSipCallRequest = 79,
  SipAbonentHangupRequest = 80,
  GetInterchannelEchoCancellerConfigRequest = 81,
  SetInterchannelEchoCancellerConfigRequest = 82,
  GetDeviceDiagnosticTestsConfigRequest = 83,
  SetDeviceDiagnosticTestsConfigRequest = 84,
  GetDeviceDiagnosticTestsStateRequest = 85,
  StartMonitorDeviceRequest = 86,
  StopMonitorDeviceRequest = 87,
  GetSinusDetectorCommonConfigRequest = 88,
  SetSinusDetectorCommonConfigRequest = 89,
  SessionsInfoRequest = 90,
  SessionDeleteRequest = 91,
  GetSinusDetectorAbonentStatesRequest = 92,
  GetPasswordPolicyConfigRequest = 93,
  GetUserFiltersRequest = 94,
  SetUserFiltersRequest = 95,
};

inline constexpr std::uint32_t kFirstRequestType = 1;
inline constexpr std::uint32_t kLastRequestType = 95;

inline bool IsValidRequestType(RestClientRequestType kind) {
  const auto value = static_cast<std::uint32_t>(kind);
  return value >= kFirstRequestType && value <= kLastRequestType;
}

// Display texts of the kinds that have one; the others have none.
const cmn::EnumConvert<RestClientRequestType>& RestClientRequestTypeConv();

// "Request type: <text>, ID: <id>", or for a kind without text "Request type enum value (should be
// added to string converter): <value>, ID: <id>".
std::wstring GetReqWStr(int requestId, RestClientRequestType kind);
// The same in UTF-8.
std::string GetReqStr(int requestId, RestClientRequestType kind);

}  // namespace RestApi
