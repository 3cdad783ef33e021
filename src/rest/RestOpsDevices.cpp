// Requests on devices, device actions, abonents and intercom connections.
#include "rest/AbonentRequests.h"
#include "rest/Device.h"
#include "rest/DeviceMetrics.h"
#include "rest/DeviceRequests.h"
#include "rest/MonitorDeviceConfig.h"
#include "rest/RestRequestSteps.h"
#include "rest/TolIntercomConnection.h"

namespace RestApi {

namespace {

using K = RestClientRequestType;
using methods = web::http::methods;

std::wstring CountText(std::size_t count) { return std::to_wstring(count); }

}  // namespace

std::pair<int, pplx::task<RestClient::ListResult<Device>>> RestClient::GetDevicesPair() {
  return ReadList<Device>(K::DeviceListRequest, {methods::GET, "/api/devices"}, L"Devices received", true);
}
pplx::task<RestClient::ListResult<Device>> RestClient::GetDevicesTask() { return GetDevicesPair().second; }
int RestClient::GetDevices() { return GetDevicesPair().first; }

std::pair<int, pplx::task<RestClient::ListResult<DeviceState>>> RestClient::GetDeviceStatesPair() {
  return ReadList<DeviceState>(K::DeviceStatesListRequest, {methods::GET, "/api/device_states"},
                               L"Device states received", true);
}
pplx::task<RestClient::ListResult<DeviceState>> RestClient::GetDeviceStatesTask() {
  return GetDeviceStatesPair().second;
}
int RestClient::GetDeviceStates() { return GetDeviceStatesPair().first; }

int RestClient::ChangeDevice(std::shared_ptr<DeviceChangeRequest> request) {
  if (!request) return -1;
  return Write(K::DeviceChangeRequest, {methods::PUT, "/api/device", detail::BodyOf(*request)},
               L"Device changed: " + request->Id)
      .first;
}

int RestClient::CreateDevice(std::shared_ptr<DeviceCreateRequest> request) {
  if (!request) return -1;
  return Write(K::DeviceCreateRequest, {methods::POST, "/api/device", detail::BodyOf(*request)},
               L"Device created: " + request->Id)
      .first;
}

int RestClient::RemoveDevice(const std::wstring& deviceId) {
  const auto id = RestHelper::EncodePathId(deviceId);
  if (!id) return -1;
  return Write(K::DeviceRemoveRequest, {methods::DEL, "/api/device/" + *id}, L"Device removed: " + deviceId).first;
}

int RestClient::ChangeDeviceAudioIoLayout(const std::wstring& deviceId, std::shared_ptr<DeviceAudioIoLayout> layout) {
  const auto id = RestHelper::EncodePathId(deviceId);
  if (!id || !layout) return -1;
  return Write(K::DeviceAudioIoLayoutChangeRequest,
               {methods::PUT, "/api/device/" + *id + "/abonents_audio_io_layout", detail::BodyOf(*layout)},
               L"Device audio I/O layout changed: " + deviceId)
      .first;
}

int RestClient::RestartKp4xxDevices(const std::vector<std::wstring>& deviceIds) {
  if (deviceIds.empty()) return -1;
  return Write(K::DeviceRestartKp4xxRequest, {methods::PUT, "/api/restart_devices", detail::TextArrayBody(deviceIds)},
               L"Restart Kp4xx request")
      .first;
}

int RestClient::FlashKp4xxDevice(const std::wstring& deviceId) {
  const auto id = RestHelper::EncodePathId(deviceId);
  if (!id) return -1;
  return Write(K::DeviceFlashKp4xxRequest, {methods::PUT, "/api/device/" + *id + "/update_firmware"},
               L"Device firmware updated: " + deviceId)
      .first;
}

int RestClient::PanelIdentification(std::shared_ptr<PanelIdentificationRequest> request) {
  if (!request) return -1;
  const auto id = RestHelper::EncodePathId(request->Id);
  if (!id) return -1;
  return Write(K::PanelIdentificationRequest,
               {methods::PUT, "/api/device/" + *id + "/identify", detail::BodyOf(*request)},
               L"Identify: " + request->Id)
      .first;
}

int RestClient::GetDeviceMetrics(const std::wstring& deviceId) {
  const auto id = RestHelper::EncodePathId(deviceId);
  if (!id) return -1;
  ReadSpec<DeviceMetrics> spec;
  spec.request = {methods::GET, "/api/device/" + *id + "/metrics"};
  spec.logLine = [deviceId](const DeviceMetrics&) { return L"Device " + deviceId + L" metrics Received"; };
  return ReadOne<DeviceMetrics>(K::DeviceMetricsRequest, std::move(spec)).first;
}

int RestClient::ReplaceDevice(const std::wstring& deviceIdToReplace, const std::wstring& substituteDeviceId) {
  DeviceReplacementRequestData data;
  data.DeviceIdToReplace = deviceIdToReplace;
  data.SubstituteDeviceId = substituteDeviceId;
  return Write(K::DeviceReplaceRequest, {methods::POST, "/api/replace_device", detail::BodyOf(data)},
               L"Replace " + deviceIdToReplace + L" with " + substituteDeviceId)
      .first;
}

namespace {

// The monitoring writes log their failure too.
int MonitorWrite(RestClient& client, K kind, const std::wstring& deviceId,
                 const std::shared_ptr<MonitorDeviceInfo>& info, const char* action, const wchar_t* done,
                 const wchar_t* failed) {
  const auto id = RestHelper::EncodePathId(deviceId);
  if (!id || !info) return -1;
  return client
      .Write(kind, {methods::PUT, "/api/device_monitored/" + *id + "/" + action, detail::BodyOf(*info)},
             done + deviceId, false, false, failed + deviceId)
      .first;
}

}  // namespace

int RestClient::StartMonitorDeviceId(const std::wstring& deviceId, std::shared_ptr<MonitorDeviceInfo> info) {
  return MonitorWrite(*this, K::StartMonitorDeviceRequest, deviceId, info, "start", L"Starting of managed device: ",
                      L"Cannot starting of managed device: ");
}

int RestClient::StopMonitorDeviceId(const std::wstring& deviceId, std::shared_ptr<MonitorDeviceInfo> info) {
  return MonitorWrite(*this, K::StopMonitorDeviceRequest, deviceId, info, "stop", L"Stopping of managed device: ",
                      L"Cannot stopping of managed device: ");
}

int RestClient::ChangeAbonent(std::shared_ptr<Abonent> abonent) {
  if (!abonent) return -1;
  return Write(K::AbonentChangeRequest, {methods::PUT, "/api/abonent", detail::BodyOf(*abonent)},
               L"Abonent changed: " + abonent->Id)
      .first;
}

int RestClient::ChangeAbonentOperatorData(std::shared_ptr<OperatorAbonentChangeRequest> request) {
  if (!request) return -1;
  return Write(K::AbonentOperatorDataChangeRequest,
               {methods::PUT, "/api/abonent/operator_data", detail::BodyOf(*request)},
               L"Abonent changed: " + request->Id)
      .first;
}

int RestClient::CreateAbonent(std::shared_ptr<AbonentCreateRequest> request) {
  if (!request) return -1;
  return Write(K::AbonentCreateRequest, {methods::POST, "/api/abonent", detail::BodyOf(*request)},
               L"Abonent created: " + request->Id)
      .first;
}

int RestClient::RemoveAbonent(std::shared_ptr<AbonentDeleteRequest> request) {
  if (!request) return -1;
  return Write(K::AbonentRemoveRequest, {methods::DEL, "/api/abonent", detail::BodyOf(*request)},
               L"Abonent removed: " + request->Id)
      .first;
}

int RestClient::MakeSipCall(const std::wstring& abonentId, const std::wstring& sipAddress) {
  const auto id = RestHelper::EncodePathId(abonentId);
  const std::string address = Env::to_string(sipAddress);
  if (!id || address.empty()) return -1;
  // The address travels as one query value: no character of it can end the value.
  return Write(
             K::MakeSipCallRequest,
             {methods::PUT, "/api/abonent/" + *id + "/sip/make_call?sip_address=" + RestHelper::PercentEncode(address)},
             L"Made sip call: " + abonentId)
      .first;
}

int RestClient::SipAbonentHangup(const std::wstring& abonentId) {
  const auto id = RestHelper::EncodePathId(abonentId);
  if (!id) return -1;
  return Write(K::SipAbonentHangupRequest, {methods::PUT, "/api/abonent/" + *id + "/sip/hangup"},
               L"Sip hangup: " + abonentId)
      .first;
}

std::pair<int, pplx::task<RestClient::ListResult<TolIntercomConnection>>> RestClient::GetTolIntercomConnectionsPair() {
  return ReadList<TolIntercomConnection>(K::TolIntercomConnectionsListRequest,
                                         {methods::GET, "/api/tol_intercom/connections"},
                                         L"Intercom connections received", true);
}
pplx::task<RestClient::ListResult<TolIntercomConnection>> RestClient::GetTolIntercomConnectionsTask() {
  return GetTolIntercomConnectionsPair().second;
}
int RestClient::GetTolIntercomConnections() { return GetTolIntercomConnectionsPair().first; }

std::pair<int, pplx::task<RestErrInfo>> RestClient::CreateTolIntercomConnectionsPair(
    std::shared_ptr<std::vector<TolIntercomConnection>> connections) {
  if (!connections || connections->empty()) return {-1, pplx::task<RestErrInfo>()};
  return Write(K::TolIntercomConnectionsCreateRequest,
               {methods::POST, "/api/tol_intercom/connections", RestHelper::VectorToJsonString(*connections)},
               L"Connections created: " + CountText(connections->size()));
}
pplx::task<RestErrInfo> RestClient::CreateTolIntercomConnectionsTask(
    std::shared_ptr<std::vector<TolIntercomConnection>> connections) {
  return CreateTolIntercomConnectionsPair(std::move(connections)).second;
}
int RestClient::CreateTolIntercomConnections(std::shared_ptr<std::vector<TolIntercomConnection>> connections) {
  return CreateTolIntercomConnectionsPair(std::move(connections)).first;
}

std::pair<int, pplx::task<RestErrInfo>> RestClient::ChangeTolIntercomConnectionsPair(
    std::shared_ptr<std::vector<TolIntercomConnection>> connections) {
  if (!connections || connections->empty()) return {-1, pplx::task<RestErrInfo>()};
  return Write(K::TolIntercomConnectionsChangeRequest,
               {methods::PUT, "/api/tol_intercom/connections", RestHelper::VectorToJsonString(*connections)},
               L"Connections changed: " + CountText(connections->size()));
}
pplx::task<RestErrInfo> RestClient::ChangeTolIntercomConnectionsTask(
    std::shared_ptr<std::vector<TolIntercomConnection>> connections) {
  return ChangeTolIntercomConnectionsPair(std::move(connections)).second;
}
int RestClient::ChangeTolIntercomConnections(std::shared_ptr<std::vector<TolIntercomConnection>> connections) {
  return ChangeTolIntercomConnectionsPair(std::move(connections)).first;
}

std::pair<int, pplx::task<RestErrInfo>> RestClient::DeleteTolIntercomConnectionsPair(
    std::shared_ptr<std::vector<std::wstring>> connectionIds) {
  if (!connectionIds || connectionIds->empty()) return {-1, pplx::task<RestErrInfo>()};
  return Write(K::TolIntercomConnectionsDeleteRequest,
               {methods::DEL, "/api/tol_intercom/connections", detail::TextArrayBody(*connectionIds)},
               L"Connections deleted: " + CountText(connectionIds->size()));
}
pplx::task<RestErrInfo> RestClient::DeleteTolIntercomConnectionsTask(
    std::shared_ptr<std::vector<std::wstring>> connectionIds) {
  return DeleteTolIntercomConnectionsPair(std::move(connectionIds)).second;
}
int RestClient::DeleteTolIntercomConnections(std::shared_ptr<std::vector<std::wstring>> connectionIds) {
  return DeleteTolIntercomConnectionsPair(std::move(connectionIds)).first;
}

namespace detail {

std::string TextArrayBody(const std::vector<std::wstring>& texts) {
  return Serializer::VectorAsJSONString<std::wstring>(texts, [](const std::wstring& text) {
    JSON::Value value;
    value = text;
    return value;
  });
}

}  // namespace detail

}  // namespace RestApi
