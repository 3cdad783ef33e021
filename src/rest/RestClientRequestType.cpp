/*
 * Turns a request kind and its id into the text that names the request in the log, such as
 * "Request type: Login, ID: 12". One table pairs kinds with display texts. The wide form looks the
 * kind up there and the UTF-8 form converts the wide one, so both give the same words. A kind
 * without a text is still named, by its number. The load and the session requests build log lines
 * from the UTF-8 form.
 */
#include "rest/RestClientRequestType.h"

#include "base/utfconv.h"

namespace RestApi {

// The table is a local static: it is built on the first call, once even if several threads arrive
// together, and lives until the program ends, so callers may keep the reference. Built on demand,
// it is also ready for a caller that runs while another source file's statics are being
// initialised.
const cmn::EnumConvert<RestClientRequestType>& RestClientRequestTypeConv() {
  using enum RestClientRequestType;
  // A kind added to the enum compiles without a row here, and its requests then appear in the log
  // by number. GetUserFiltersRequest and GetInterchannelEchoCancellerConfigRequest, both in the
  // load queue, are such kinds.
  static const cmn::EnumConvert<RestClientRequestType> conv({
      {Login, L"Login"},
      {Logout, L"Logout"},
      {CurrentUserRequest, L"CurrentUserRequest"},
      {NotificationsRequest, L"NotificationsRequest"},
      {DeviceListRequest, L"DeviceListRequest"},
      {TolIntercomConnectionsListRequest, L"TolIntercomConnectionsListRequest"},
      {UsersListRequest, L"UsersListRequest"},
      {CustomAttributesListRequest, L"CustomAttributesListRequest"},
      {MailConfigRequest, L"MailConfigRequest"},
      {TrunkListRequest, L"TrunkListRequest"},
      {GetAutomationStateMachineListRequest, L"GetAutomationStateMachineListRequest"},
      {GetAutomationCapabilitiesRequest, L"GetAutomationCapabilitiesRequest"},
      {GetLoggingServicesListRequest, L"GetLoggingServicesListRequest"},
      {DeviceChangeRequest, L"DeviceChangeRequest"},
      {DeviceCreateRequest, L"DeviceCreateRequest"},
      {DeviceRemoveRequest, L"DeviceRemoveRequest"},
      {PanelIdentificationRequest, L"PanelIdentificationRequest"},
      {DeviceAudioIoLayoutChangeRequest, L"DeviceAudioIoLayoutChangeRequest"},
      {DeviceRestartKp4xxRequest, L"DeviceRestartKp4xxRequest"},
      {AbonentChangeRequest, L"AbonentChangeRequest"},
      {AbonentOperatorDataChangeRequest, L"AbonentOperatorDataChangeRequest"},
      {AbonentCreateRequest, L"AbonentCreateRequest"},
      {AbonentRemoveRequest, L"AbonentRemoveRequest"},
      {TolIntercomConnectionsCreateRequest, L"TolIntercomConnectionsCreateRequest"},
      {TolIntercomConnectionsChangeRequest, L"TolIntercomConnectionsChangeRequest"},
      {TolIntercomConnectionsDeleteRequest, L"TolIntercomConnectionsDeleteRequest"},
      {ServerAConfigurationRequest, L"ServerAConfigurationRequest"},
      {ServerBConfigurationRequest, L"ServerBConfigurationRequest"},
      {UserChangeRequest, L"UserChangeRequest"},
      {UserCreateRequest, L"UserCreateRequest"},
      {UserRemoveRequest, L"UserRemoveRequest"},
      {ChangePasswordRequest, L"ChangePasswordRequest"},
      {ServerASetReduParamsRequest, L"ServerASetReduParamsRequest"},
      {ServerBSetReduParamsRequest, L"ServerBSetReduParamsRequest"},
      {ServerAGetReduParamsRequest, L"ServerAGetReduParamsRequest"},
      {ServerBGetReduParamsRequest, L"ServerBGetReduParamsRequest"},
      {GPIChangeRequest, L"GPIChangeRequest"},
      {GPOChangeRequest, L"GPOChangeRequest"},
      {GetMatrixGroupListRequest, L"GetMatrixGroupListRequest"},
      {MatrixGroupCreateRequest, L"MatrixGroupCreateRequest"},
      {MatrixGroupChangeRequest, L"MatrixGroupChangeRequest"},
      {MatrixGroupRemoveRequest, L"MatrixGroupRemoveRequest"},
      {MatrixLayoutsListRequest, L"MatrixLayoutsListRequest"},
      {MatrixLayoutCreateRequest, L"MatrixLayoutCreateRequest"},
      {MatrixLayoutChangeRequest, L"MatrixLayoutChangeRequest"},
      {MatrixLayoutRemoveRequest, L"MatrixLayoutRemoveRequest"},
      {ServerAGetStatisticsRequest, L"ServerAGetStatisticsRequest"},
      {ServerBGetStatisticsRequest, L"ServerBGetStatisticsRequest"},
      {GetPflParamsRequest, L"GetPflParamsRequest"},
      {SetPflParamsRequest, L"SetPflParamsRequest"},
      {GetMixerConfigRequest, L"GetMixerConfigRequest"},
      {SetMixerConfigRequest, L"SetMixerConfigRequest"},
      {GetServerIntercomConfigRequest, L"GetServerIntercomConfigRequest"},
      {SetServerIntercomConfigRequest, L"SetServerIntercomConfigRequest"},
      {GetDectConfigRequest, L"GetDectConfigRequest"},
      {TrunkChangeRequest, L"TrunkChangeRequest"},
      {TrunkCreateRequest, L"TrunkCreateRequest"},
      {TrunkRemoveRequest, L"TrunkRemoveRequest"},
      {MailServerChangeRequest, L"MailServerChangeRequest"},
      {MailServerCreateRequest, L"MailServerCreateRequest"},
      {MailServerRemoveRequest, L"MailServerRemoveRequest"},
      {MailServerSendTestRequest, L"MailServerSendTestRequest"},
      {MailConfigChangeRequest, L"MailConfigChangeRequest"},
      {AutomationStateMachineChangeRequest, L"AutomationStateMachineChangeRequest"},
      {AutomationStateMachineCreateRequest, L"AutomationStateMachineCreateRequest"},
      {AutomationStateMachineRemoveRequest, L"AutomationStateMachineRemoveRequest"},
      {MakeSipCallRequest, L"MakeSipCallRequest"},
      {SipAbonentHangupRequest, L"SipAbonentHangupRequest"},
      {StartMonitorDeviceRequest, L"StartMonitorDeviceRequest "},
      {StopMonitorDeviceRequest, L"StopMonitorDeviceRequest"},
      {SessionsInfoRequest, L"SessionsInfoRequest"},
      {SessionDeleteRequest, L"SessionDeleteRequest"},
  });
  return conv;
}

std::wstring GetReqWStr(int requestId, RestClientRequestType kind) {
  const std::wstring& text = RestClientRequestTypeConv().ToStr(kind);
  std::wstring out;
  // An empty text means that the kind has no display text, and its number takes the place of a
  // name: GetUserFiltersRequest with id 7 gives "Request type enum value (should be added to
  // string converter): 94, ID: 7".
  if (text.empty()) {
    out = L"Request type enum value (should be added to string converter): " +
          std::to_wstring(static_cast<std::uint32_t>(kind));
  } else {
    out = L"Request type: " + text;
  }
  // The id follows in both cases, so two requests of one kind can be told apart in the log.
  return out + L", ID: " + std::to_wstring(requestId);
}

// The table's texts and the fixed words are all ASCII, so the conversion narrows the characters
// and leaves the length as it was.
std::string GetReqStr(int requestId, RestClientRequestType kind) {
  return text::UTF16_UTF8(GetReqWStr(requestId, kind));
}

}  // namespace RestApi
