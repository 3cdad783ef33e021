// Whole commands on devices and abonents asked for by the screens: each becomes one REST request
// (or one per id) and answers its request id; the entries change only when the server's
// notifications arrive.
#include <QVariantMap>
#include <memory>

#include "intercom/CommonRecords.h"
#include "rest/Abonent.h"
#include "rest/AbonentRequests.h"
#include "rest/DeviceRequests.h"
#include "rest/IRestClient.h"
#include "ui/data/UiMiscRecords.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

namespace U = TolvaneCommon::Ui;

namespace {

std::wstring W(const QString& text) { return QtCommon::qToStdWString(text); }

}  // namespace

int IntercomDataManager::createDevice(const QString& id, U::DeviceType type, const QString& title, int abonents_cnt) {
  auto request = std::make_shared<RestApi::DeviceCreateRequest>();
  request->Type = U::DeviceTypeConv.Backward(type);
  request->Id = W(id);
  request->Title = W(title);
  // A negative count from QML is no count.
  request->AudioIoCount = static_cast<std::uint32_t>(abonents_cnt < 0 ? 0 : abonents_cnt);
  return m_client.CreateDevice(request);
}

int IntercomDataManager::removeDevice(const QString& id) { return m_client.RemoveDevice(W(id)); }

int IntercomDataManager::removeDevices(const QStringList& ids) {
  int last = 0;
  for (const QString& id : ids) last = removeDevice(id);
  return last;
}

int IntercomDataManager::replaceDevice(const QString& replacee_id, const QString& substitute_id) {
  // The server must refuse an empty id: not sent.
  if (replacee_id.isEmpty() || substitute_id.isEmpty()) return -1;
  return m_client.ReplaceDevice(W(replacee_id), W(substitute_id));
}

int IntercomDataManager::restartKp4xxDevices(const QStringList& ids) {
  std::vector<std::wstring> sent;
  for (const QString& id : ids)
    if (!id.isEmpty()) sent.push_back(W(id));
  if (sent.empty()) return -1;
  return m_client.RestartKp4xxDevices(sent);
}

int IntercomDataManager::flashKp4xxDevice(const QString& id) {
  if (id.isEmpty()) return -1;
  return m_client.FlashKp4xxDevice(W(id));
}

int IntercomDataManager::createAbonent(const QString& device_id, const QString& abonent_id, const QString& title,
                                       U::DectCtrlType dect_ctrl_type) {
  auto request = std::make_shared<RestApi::AbonentCreateRequest>(W(abonent_id), W(title), W(device_id));
  const DeviceEntry* device = GetDeviceEntryById(device_id);
  if (device != nullptr && device->device.deviceType == U::DeviceType::DECT)
    request->DectSpecific = RestApi::AbonentCreateDectSpecific(U::DectCtrlTypeConv.Backward(dect_ctrl_type));
  return m_client.CreateAbonent(request);
}

int IntercomDataManager::removeAbonent(const QString& device_id, const QString& id) {
  return m_client.RemoveAbonent(std::make_shared<RestApi::AbonentDeleteRequest>(W(id), W(device_id)));
}

int IntercomDataManager::applyAudioIoLayout(const QString& device_id, const QVariantList& layout) {
  if (GetDeviceEntryById(device_id) == nullptr) return -1;
  auto request = std::make_shared<RestApi::DeviceAudioIoLayout>();
  for (const QVariant& element : layout) {
    const QVariantMap map = element.toMap();
    if (map.isEmpty() || !map.contains("ioNum") || !map.contains("ioMode")) continue;
    bool numOk = false;
    bool modeOk = false;
    const int number = map.value("ioNum").toInt(&numOk);
    const int mode = map.value("ioMode").toInt(&modeOk);
    if (!numOk || !modeOk || number < 0 || mode < 0) continue;
    RestApi::AbonentAudioIoConfig& config = request->AudioIoLayout.emplace_back();
    config.AudioIoNum = static_cast<std::uint32_t>(number);
    config.AudioIoMode = U::AudioIoModeConv.Backward(static_cast<U::AudioIoMode>(mode));
  }
  if (request->AudioIoLayout.size() != static_cast<std::size_t>(layout.size())) {
    LogError(tr("Ignoring device %1 wrong I/O layout").arg(device_id));
    return -1;
  }
  return m_client.ChangeDeviceAudioIoLayout(W(device_id), request);
}

void IntercomDataManager::panelIdentification(const QString& device_id) {
  m_client.PanelIdentification(std::make_shared<RestApi::PanelIdentificationRequest>(W(device_id)));
}

void IntercomDataManager::requestMakeSipCall(const QString& abonent_id, const QString& dest_sip_addr) {
  if (abonent_id.isEmpty() || dest_sip_addr.isEmpty()) return;
  m_client.MakeSipCall(W(abonent_id), W(dest_sip_addr));
}

void IntercomDataManager::requestSipAbonentHangup(const QString& abonentId) {
  if (abonentId.isEmpty()) return;
  m_client.SipAbonentHangup(W(abonentId));
}

namespace {

std::shared_ptr<TolvaneCommon::CustomAttribute> AttributeFrom(const QVariantMap& map) {
  CustomAttribute attribute;
  if (!attribute.From(map)) return nullptr;
  auto out = std::make_shared<TolvaneCommon::CustomAttribute>();
  attribute.CopyTo(*out);
  return out;
}

}  // namespace

int IntercomDataManager::createCustomAttribute(const QVariantMap& attr_qvm) {
  auto attribute = AttributeFrom(attr_qvm);
  return attribute ? m_client.CreateCustomAttribute(attribute) : -1;
}

int IntercomDataManager::changeCustomAttribute(const QVariantMap& attr_qvm) {
  auto attribute = AttributeFrom(attr_qvm);
  return attribute ? m_client.ChangeCustomAttribute(attribute) : -1;
}

int IntercomDataManager::removeCustomAttribute(const QString& id) {
  return id.isEmpty() ? -1 : m_client.RemoveCustomAttribute(W(id));
}

}  // namespace TolVoder::Ui
