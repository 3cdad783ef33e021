// Requests on device inputs and outputs, matrix groups and layouts, custom attributes, the PFL
// parameters and the trunks.
#include "intercom/CallPageEnums.h"
#include "intercom/CommonRecords.h"
#include "rest/GPIO.h"
#include "rest/Group.h"
#include "rest/Layout.h"
#include "rest/PflParams.h"
#include "rest/RestRequestSteps.h"
#include "rest/TrunkData.h"
#include "rest/TrunkState.h"

namespace RestApi {

namespace {

using K = RestClientRequestType;
using methods = web::http::methods;

}  // namespace

// ---- inputs and outputs

namespace {

// The list of a device's inputs (outputs) with the id the caller named, whatever the answer holds.
template <class Data, class DeviceData>
int ReadGpio(RestClient& client, K kind, const char* prefix, const std::wstring& deviceId, const wchar_t* logLine) {
  const auto id = RestHelper::EncodePathId(deviceId);
  if (!id || client.IsStopping()) return -1;
  return client.AddTask(
      kind,
      [&client, kind, path = prefix + *id, deviceId, logLine](int requestId) {
        RestClient::Answer answer = client.Send(requestId, kind, {methods::GET, path});
        if (!answer.GetErrInfo().IsOk()) return;
        JSON::Value value;
        if (!RestHelper::StringToJsonValue(answer.GetValue(), value) || value.Type() != JSON::Type_Array) {
          client.FailUnreadable(requestId, kind, true).Silent();
          return;
        }
        auto data = std::make_shared<DeviceData>();
        data->DeviceId = deviceId;
        data->Data = RestHelper::JsonValueToVector<Data>(value);
        client.Fire(detail::DataEvent(kind, data, requestId));
        client.Log(4, std::wstring(logLine));
      },
      true);
}

}  // namespace

int RestClient::GetGPI(const std::wstring& deviceId) {
  return ReadGpio<GPIData, DeviceGPIData>(*this, K::GetGPIRequest, "/api/gpi/", deviceId, L"GPI received");
}

int RestClient::GetGPO(const std::wstring& deviceId) {
  return ReadGpio<GPOData, DeviceGPOData>(*this, K::GetGPORequest, "/api/gpo/", deviceId, L"GPO received");
}

int RestClient::ChangeGPI(const std::wstring& deviceId, std::shared_ptr<std::vector<GPIData>> inputs) {
  const auto id = RestHelper::EncodePathId(deviceId);
  if (!id || !inputs) return -1;
  return Write(K::GPIChangeRequest, {methods::PUT, "/api/gpi/" + *id, RestHelper::VectorToJsonString(*inputs)},
               L"GPI changed: " + deviceId)
      .first;
}

int RestClient::ChangeGPO(const std::wstring& deviceId, std::shared_ptr<std::vector<GPOData>> outputs) {
  const auto id = RestHelper::EncodePathId(deviceId);
  if (!id || !outputs) return -1;
  return Write(K::GPOChangeRequest, {methods::PUT, "/api/gpo/" + *id, RestHelper::VectorToJsonString(*outputs)},
               L"GPO changed: " + deviceId)
      .first;
}

// ---- matrix groups

int RestClient::GetMatrixGroups() {
  return ReadList<Group>(K::GetMatrixGroupListRequest, {methods::GET, "/api/groups"}, L"Matrix groups received", true)
      .first;
}

int RestClient::CreateMatrixGroup(std::shared_ptr<Group> group) {
  if (!group) return -1;
  return Write(K::MatrixGroupCreateRequest, {methods::POST, "/api/group", detail::BodyOf(*group)},
               L"Matrix group created: ", false, true)
      .first;
}

int RestClient::ChangeMatrixGroup(std::shared_ptr<Group> group) {
  if (!group) return -1;
  return Write(K::MatrixGroupChangeRequest, {methods::PUT, "/api/group", detail::BodyOf(*group)},
               L"Matrix group changed: ", false, true)
      .first;
}

int RestClient::RemoveMatrixGroup(const std::wstring& groupId) {
  const auto id = RestHelper::EncodePathId(groupId);
  if (!id) return -1;
  return Write(K::MatrixGroupRemoveRequest, {methods::DEL, "/api/group/" + *id}, L"Matrix group removed: " + groupId)
      .first;
}

// ---- matrix layouts

std::pair<int, pplx::task<RestClient::RecordResult<Layout>>> RestClient::GetMatrixLayoutPair(
    const std::wstring& layoutId) {
  const auto id = RestHelper::EncodePathId(layoutId);
  if (!id) return {-1, pplx::task<RecordResult<Layout>>()};
  ReadSpec<Layout> spec;
  spec.request = {methods::GET, "/api/layout/" + *id};
  spec.logLine = [layoutId](const Layout&) { return L"Received layout: " + layoutId; };
  spec.dataEvent = false;
  return ReadOne<Layout>(K::GetMatrixLayoutRequest, std::move(spec), false);
}

pplx::task<RestClient::RecordResult<Layout>> RestClient::GetMatrixLayoutTask(const std::wstring& layoutId) {
  return GetMatrixLayoutPair(layoutId).second;
}

int RestClient::GetMatrixLayouts() {
  const K kind = K::MatrixLayoutsListRequest;
  if (IsStopping()) return -1;
  {
    std::lock_guard<std::mutex> lock(m_layoutsMutex);
    if (!m_layoutsDelivery.is_done()) {
      Log(5, GetReqWStr(-1, kind) + L": previous request is not done yet, returning");
      return -1;
    }
  }
  return AddTask(
      kind,
      [this, listKind = kind](int id) {
        Answer answer = Send(id, listKind, {methods::GET, "/api/layouts"});
        if (!answer.GetErrInfo().IsOk()) return;
        JSON::Value value;
        if (!RestHelper::StringToJsonValue(answer.GetValue(), value) || value.Type() != JSON::Type_Array) {
          FailUnreadable(id, listKind, true).Silent();
          return;
        }
        using Single = pplx::task<RecordResult<Layout>>;
        auto singles = std::make_shared<std::vector<Single>>();
        std::vector<pplx::task<void>> ends;
        for (const LayoutInfo& info : RestHelper::JsonValueToVector<LayoutInfo>(value)) {
          if (!RestHelper::EncodePathId(info.Id)) {
            Log(1, GetReqWStr(id, listKind) + L": a layout without a usable id left out: \"" + info.Id + L"\"");
            continue;
          }
          Single single = GetMatrixLayoutTask(info.Id);
          if (single == Single()) continue;  // stopping
          singles->push_back(single);
          ends.push_back(single.then([](Single done) {
            try {
              done.wait();
            } catch (...) {
            }
          }));
        }
        // The list is delivered when the last layout has come, without holding a pool thread
        // while the reads run on the same pool.
        std::lock_guard<std::mutex> lock(m_layoutsMutex);
        m_layoutsDelivery =
            pplx::when_all(ends.begin(), ends.end()).then([this, listKind, id, singles](pplx::task<void> all) {
              try {
                all.wait();
              } catch (...) {
              }
              if (CurrentWorkToken().is_canceled()) return;
              auto layouts = std::make_shared<std::vector<Layout>>();
              for (Single& single : *singles) {
                try {
                  if (single.wait() != pplx::completed) return;  // the work was stopped
                  const RecordResult<Layout> result = single.get();
                  if (result.IsOk() && result.GetValue()) layouts->push_back(*result.GetValue());
                } catch (...) {
                  return;
                }
              }
              Fire(detail::DataEvent(listKind, layouts, id));
              m_internal->LoadNext(listKind);
              Log(4, std::wstring(L"Matrix layouts received"));
            });
      },
      true);
}

int RestClient::CreateMatrixLayout(std::shared_ptr<Layout> layout) {
  if (!layout) return -1;
  return Write(K::MatrixLayoutCreateRequest, {methods::POST, "/api/layout", detail::BodyOf(*layout)},
               L"Layout created: ", false, true)
      .first;
}

int RestClient::ChangeMatrixLayout(std::shared_ptr<Layout> layout) {
  if (!layout) return -1;
  return Write(K::MatrixLayoutChangeRequest, {methods::PUT, "/api/layout", detail::BodyOf(*layout)},
               L"Layout changed: " + layout->Id)
      .first;
}

int RestClient::RemoveMatrixLayout(const std::wstring& layoutId) {
  const auto id = RestHelper::EncodePathId(layoutId);
  if (!id) return -1;
  return Write(K::MatrixLayoutRemoveRequest, {methods::DEL, "/api/layout/" + *id}, L"Layout removed: " + layoutId)
      .first;
}

// ---- custom attributes

int RestClient::GetCustomAttributesConfig() {
  return ReadList<TolvaneCommon::CustomAttribute>(K::CustomAttributesListRequest,
                                                  {methods::GET, "/api/custom_attributes"},
                                                  L"Custom attributes config received", true)
      .first;
}

int RestClient::CreateCustomAttribute(std::shared_ptr<TolvaneCommon::CustomAttribute> attribute) {
  if (!attribute) return -1;
  return Write(K::CustomAttributeCreateRequest, {methods::POST, "/api/custom_attribute", detail::BodyOf(*attribute)},
               L"Custom attribute created: " + attribute->Id, true)
      .first;
}

int RestClient::ChangeCustomAttribute(std::shared_ptr<TolvaneCommon::CustomAttribute> attribute) {
  if (!attribute) return -1;
  return Write(K::CustomAttributeChangeRequest, {methods::PUT, "/api/custom_attribute", detail::BodyOf(*attribute)},
               L"Custom attribute changed: " + attribute->Id)
      .first;
}

int RestClient::RemoveCustomAttribute(const std::wstring& attributeId) {
  const auto id = RestHelper::EncodePathId(attributeId);
  if (!id) return -1;
  return Write(K::CustomAttributeRemoveRequest, {methods::DEL, "/api/custom_attribute/" + *id},
               L"Custom attribute removed: " + attributeId)
      .first;
}

// ---- PFL

std::pair<int, pplx::task<RestClient::PflResult>> RestClient::GetPflParamsPair(bool reportFailure) {
  ReadSpec<PflParams> spec;
  spec.request = {methods::GET, "/api/pfl", std::nullopt, ActiveServer, true, reportFailure};
  spec.logLine = [](const PflParams&) { return std::wstring(L"Pfl params received"); };
  spec.loadStep = true;
  return ReadOne<PflParams>(K::GetPflParamsRequest, std::move(spec), false);
}

pplx::task<RestClient::PflResult> RestClient::GetPflParamsTask(bool reportFailure) {
  return GetPflParamsPair(reportFailure).second;
}

int RestClient::GetPflParams() { return GetPflParamsPair(true).first; }

int RestClient::SetPflParams(std::shared_ptr<PflParams> params) {
  if (!params) return -1;
  return Write(K::SetPflParamsRequest, {methods::PUT, "/api/pfl", detail::BodyOf(*params)},
               L"Pfl changed: " + params->AbonentId + L" " + TolvaneCommon::PflTypeToStr(params->PflType))
      .first;
}

// ---- trunks

int RestClient::GetTrunkList() {
  return ReadList<TrunkState>(K::TrunkListRequest, {methods::GET, "/api/trunks"}, L"Trunks received", true).first;
}

int RestClient::ChangeTrunk(std::shared_ptr<TrunkData> trunk) {
  if (!trunk) return -1;
  return Write(K::TrunkChangeRequest, {methods::PUT, "/api/trunk", detail::BodyOf(*trunk)},
               L"Trunk changed: " + trunk->UniqueId)
      .first;
}

int RestClient::CreateTrunk(std::shared_ptr<TrunkData> trunk) {
  if (!trunk) return -1;
  return Write(K::TrunkCreateRequest, {methods::POST, "/api/trunk", detail::BodyOf(*trunk)}, L"Trunk created: ").first;
}

int RestClient::RemoveTrunk(const std::wstring& trunkId) {
  const auto id = RestHelper::EncodePathId(trunkId);
  if (!id) return -1;
  return Write(K::TrunkRemoveRequest, {methods::DEL, "/api/trunk/" + *id}, L"Trunk removed: " + trunkId).first;
}

}  // namespace RestApi
