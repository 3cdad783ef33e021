// The device changes the tests make: partial REST records naming the device or abonent and only
// the members to change, sent at once; the effect comes back as the usual notifications.
#include <algorithm>

#include "rest/DeviceRequests.h"
#include "rest/IRestClient.h"
#include "rest/TolIntercomConnection.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/UiDeviceSpecific.h"
#include "ui/diagnostics/DeviceDiagnosticManager.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui::Diagnostic {

using QtCommon::qToStdWString;
using QtCommon::stdWToQString;
using UiDeviceType = TolvaneCommon::Ui::DeviceType;

namespace {

// A KP404's test abonent is its seventeenth, on the board the tests are wired to.
constexpr std::size_t Kp404TestAbonent = 16;

// The record starts with the id alone; callers then fill just the members they want changed.
std::shared_ptr<RestApi::DeviceChangeRequest> DeviceChange(const QString& deviceId) {
  auto request = std::make_shared<RestApi::DeviceChangeRequest>();
  request->Id = qToStdWString(deviceId);
  return request;
}

// Both ids are needed because the record may travel alone through ChangeAbonent or inside a device
// change. The entry's device pointer is followed without a check, so the abonent must be attached
// to a device.
RestApi::Abonent AbonentIds(const AbonentEntry& abonent) {
  RestApi::Abonent record;
  record.Id = qToStdWString(abonent.abonent.id);
  record.DeviceId = qToStdWString(abonent.device->device.deviceId);
  return record;
}

// The stored core type has to go through the converter before it can be compared with the UI
// enumeration. KP404 matters to the callers because its test abonent is not the first one.
bool IsKp404(const DeviceEntry& device) {
  return TolvaneCommon::Ui::DeviceTypeConv.Forward(device.coreType) == UiDeviceType::KP404;
}

}  // namespace

// False means the device is unknown and nothing was sent. True says the request was handed to the
// REST client, not that the server accepted it; the client's return value is not looked at here.
bool DeviceDiagnosticManager::SetDeviceInTest(const QString& deviceId, bool inTest) {
  if (m_dataManager.GetDeviceEntryById(deviceId) == nullptr) return false;
  auto request = DeviceChange(deviceId);
  request->InDiagnostics = inTest;
  m_restClient.ChangeDevice(std::move(request));
  return true;
}

// Unlike SetDeviceInTest, this does not look the device up first, and its answer is the client's:
// a negative return value becomes false.
bool DeviceDiagnosticManager::EnableSynchronization(const QString& deviceId, bool on) {
  auto request = DeviceChange(deviceId);
  request->SyncEnabled = on;
  return m_restClient.ChangeDevice(std::move(request)) >= 0;
}

bool DeviceDiagnosticManager::SetUseHeadset(const QString& deviceId, bool on) {
  const DeviceEntry* device = m_dataManager.GetDeviceEntryById(deviceId);
  if (device == nullptr || !device->isKp412Like) return false;
  // Working on a copy leaves the held entry as it is until the server's notification brings the
  // new value.
  DeviceSpecific specific = device->device.specific;
  // The pointer leads into the local copy and is null when the held variant has no KP412 base
  // part, in which case no request is built.
  DeviceKp412Specific* family = GetBaseKp412SpecificConfig(specific);
  if (family == nullptr) return false;
  family->useHeadset = on;
  auto request = DeviceChange(deviceId);
  // The setting is sent as part of the complete model-specific record rather than as a single
  // member, so the other values in it must be the current ones. That is why the copy above starts
  // from the entry and not from defaults.
  EmplaceCopyTo(specific, TolvaneCommon::Ui::DeviceTypeConv.Forward(device->coreType), request->ModelSpecific);
  m_restClient.ChangeDevice(std::move(request));
  return true;
}

// Prepares a device for a THD measurement, or ends the preparation, with one request covering the
// device and its abonents. A KP4xx gets gain changes and nothing on switching off; other devices
// also have synchronization and the RTP codec switched both ways. Gains set to zero are not
// restored here when `on` is false.
bool DeviceDiagnosticManager::PreparationForThdTest(const QString& deviceId, bool on) {
  const DeviceEntry* device = m_dataManager.GetDeviceEntryById(deviceId);
  if (device == nullptr) return false;
  auto request = DeviceChange(deviceId);
  // Gains at 0 dB so that the meters measure the signal as it arrives.
  const auto zeroGains = [&] {
    bool changed = false;
    // Each abonent gets a record even when both gains are already zero; such a record carries just
    // the ids. For gains of 3 and 0 the record sets InGain alone and the result is true, while 0
    // and 0 set neither gain and leave the result as it was.
    for (const AbonentEntry& abonent : device->abonents) {
      RestApi::Abonent& record = request->Abonents.emplace_back(AbonentIds(abonent));
      if (abonent.abonent.config.inGain != 0.0f) record.InGain = 0.0f, changed = true;
      if (abonent.abonent.config.outGain != 0.0f) record.OutGain = 0.0f, changed = true;
    }
    return changed;
  };
  if (device->isKp4xx) {
    // The order of the conditions matters: zeroGains fills the request, so it runs only when
    // switching on with abonents present. When there is nothing to change, the device counts as
    // prepared and true is returned without a request.
    if (!on || device->abonents.empty() || !zeroGains()) return true;
  } else {
    // Synchronization is off while the test runs and on again afterwards, whatever it was before.
    request->SyncEnabled = !on;
    request->RtpAudioCodec = on ? media::AudioCodecType::PCM32Float : media::AudioCodecType::PCM16Fixed;
    // The result is ignored because the request goes out anyway for the synchronization and codec
    // set above.
    if (on) zeroGains();
  }
  return m_restClient.ChangeDevice(std::move(request)) >= 0;
}

bool DeviceDiagnosticManager::SetAbonentTestMode(const QString& abonentId, TolvaneCommon::Ui::ETestMode mode,
                                                 float dbfs, unsigned freq) {
  const AbonentEntry* abonent = m_dataManager.GetAbonentEntryById(abonentId);
  if (abonent == nullptr) return false;
  auto record = std::make_shared<RestApi::Abonent>(AbonentIds(*abonent));
  auto& state = record->DiagnosticsState.emplace();
  state.DiagnosticsTestMode = TolvaneCommon::Ui::TestModeConv.Backward(mode);
  // With m_sinusGeneratorFreq at 1000, a `freq` of 0 sends 1000 and a `freq` of 440 sends 440, so
  // a frequency is part of the request in either case.
  state.SineFreq = freq != 0 ? freq : m_sinusGeneratorFreq;
  if (dbfs != 1.0f) state.SinedBFS = dbfs;
  m_restClient.ChangeAbonent(std::move(record));
  return true;
}

// Adjusts the generator without naming a test mode. Here the level is sent whatever its value, 1
// included, and a `freq` of 0 leaves the frequency out instead of replacing it with the configured
// one, unlike in SetAbonentTestMode.
bool DeviceDiagnosticManager::SetAbonentSinGenConfig(const QString& abonentId, int dbfs, unsigned freq) {
  const AbonentEntry* abonent = m_dataManager.GetAbonentEntryById(abonentId);
  if (abonent == nullptr) return false;
  auto record = std::make_shared<RestApi::Abonent>(AbonentIds(*abonent));
  auto& state = record->DiagnosticsState.emplace();
  state.SinedBFS = static_cast<float>(dbfs);
  if (freq != 0) state.SineFreq = freq;
  m_restClient.ChangeAbonent(std::move(record));
  return true;
}

// Chooses the abonent that device-wide test calls act on. The pointer leads into the data
// manager's entry, so it should be used at once and not kept.
const AbonentEntry* DeviceDiagnosticManager::TestAbonentOf(const QString& deviceId) const {
  const DeviceEntry* device = m_dataManager.GetDeviceEntryById(deviceId);
  if (device == nullptr || device->abonents.empty()) return nullptr;
  if (!IsKp404(*device)) return &device->abonents.front();
  // A KP404 with 16 abonents has indexes 0 to 15 and yields null; 17 are needed before index 16
  // exists. There is no fallback to the first abonent, which would belong to another board.
  return device->abonents.size() > Kp404TestAbonent ? &device->abonents[Kp404TestAbonent] : nullptr;
}

// False covers both an unknown device and one without a test abonent. The special values of `dbfs`
// and `freq` pass through unchanged to SetAbonentTestMode.
bool DeviceDiagnosticManager::SetAbonentTestModeForDevice(const QString& deviceId, TolvaneCommon::Ui::ETestMode mode,
                                                          float dbfs, unsigned freq) {
  const AbonentEntry* abonent = TestAbonentOf(deviceId);
  return abonent != nullptr && SetAbonentTestMode(abonent->abonent.id, mode, dbfs, freq);
}

// Switches the quality meter of one abonent. The tests configuration has to be present for
// switching off as well as on, although the meter's parameters are sent only when switching on.
bool DeviceDiagnosticManager::EnableQualityMeter(const QString& abonentId, bool on) {
  const AbonentEntry* abonent = m_dataManager.GetAbonentEntryById(abonentId);
  if (abonent == nullptr || !m_testsConfig) return false;
  auto record = std::make_shared<RestApi::Abonent>(AbonentIds(*abonent));
  record->DiagnosticsState.emplace().EnableQualityMeter = on;
  // The parameters travel in the same request as the switch, so the meter does not start with
  // settings from an earlier run.
  if (on) m_testsConfig->qualityMeterInfo.CopyTo(record->QualityMeterInfo.emplace());
  m_restClient.ChangeAbonent(std::move(record));
  return true;
}

bool DeviceDiagnosticManager::EnableQualityMeterForDevice(const QString& deviceId, bool on) {
  const AbonentEntry* abonent = TestAbonentOf(deviceId);
  return abonent != nullptr && EnableQualityMeter(abonent->abonent.id, on);
}

// Uses the first abonent for every device type, so for a KP404 this is not the abonent
// TestAbonentOf would choose.
bool DeviceDiagnosticManager::EnableInputRtpStreamTest(const QString& deviceId, bool on) {
  const DeviceEntry* device = m_dataManager.GetDeviceEntryById(deviceId);
  if (device == nullptr || device->abonents.empty()) return false;
  auto record = std::make_shared<RestApi::Abonent>(AbonentIds(device->abonents.front()));
  record->DiagnosticsState.emplace().InputRtpStreamTest = on;
  m_restClient.ChangeAbonent(std::move(record));
  return true;
}

namespace {

// The device change for the listed abonents, each set by `fill`; null when the list is empty or
// names an abonent of another device.
template <class Fill>
std::shared_ptr<RestApi::DeviceChangeRequest> AbonentsChange(const IntercomDataManager& data, const QString& deviceId,
                                                             const std::vector<QString>& abonentIds, Fill&& fill) {
  if (abonentIds.empty() || data.GetDeviceEntryById(deviceId) == nullptr) return nullptr;
  auto request = DeviceChange(deviceId);
  for (const QString& id : abonentIds) {
    const AbonentEntry* abonent = data.GetAbonentEntryById(id);
    // One bad id discards the request built so far, and since the caller sends nothing on null, a
    // group is changed as a whole or not at all. The test that the abonent was found must stay
    // first, as the second test follows its pointers.
    if (abonent == nullptr || abonent->device->device.deviceId != deviceId) return nullptr;
    // The ids are set before `fill` runs, so `fill` has to add just the test members. An id listed
    // twice produces two records.
    fill(request->Abonents.emplace_back(AbonentIds(*abonent)));
  }
  return request;
}

}  // namespace

// The group form of SetAbonentTestMode, with the same special values for `dbfs` and `freq`, sends
// one device change in place of one request per abonent.
bool DeviceDiagnosticManager::SetAbonentsTestMode(const QString& deviceId, const std::vector<QString>& abonentIds,
                                                  TolvaneCommon::Ui::ETestMode mode, float dbfs, unsigned freq) {
  // The mode and frequency are the same for the whole group, so they are worked out once before
  // the records are filled.
  const auto coreMode = TolvaneCommon::Ui::TestModeConv.Backward(mode);
  const unsigned sineFreq = freq != 0 ? freq : m_sinusGeneratorFreq;
  auto request = AbonentsChange(m_dataManager, deviceId, abonentIds, [&](RestApi::Abonent& record) {
    auto& state = record.DiagnosticsState.emplace();
    state.DiagnosticsTestMode = coreMode;
    if (dbfs != 1.0f) state.SinedBFS = dbfs;
    state.SineFreq = sineFreq;
  });
  // The null test runs before the request is moved away, so a rejected list yields false without a
  // call to the client.
  return request && m_restClient.ChangeDevice(std::move(request)) != -1;
}

bool DeviceDiagnosticManager::EnableQualityMeters(const QString& deviceId, const std::vector<QString>& abonentIds,
                                                  bool on) {
  // The configuration is demanded only for switching on, because the filling function reads the
  // meter parameters from it just in that case. Switching a group off therefore works without one.
  if (on && !m_testsConfig) return false;
  auto request = AbonentsChange(m_dataManager, deviceId, abonentIds, [&](RestApi::Abonent& record) {
    record.DiagnosticsState.emplace().EnableQualityMeter = on;
    if (on) m_testsConfig->qualityMeterInfo.CopyTo(record.QualityMeterInfo.emplace());
  });
  return request && m_restClient.ChangeDevice(std::move(request)) != -1;
}

namespace {
// Builds one output change with the state given twice, as a boolean and as the matching UserValue,
// and with the text member left empty.
GPOData Output(std::uint64_t index, bool on) {
  return {index, QString(), on, on ? TolvaneCommon::Ui::UserValue::True : TolvaneCommon::Ui::UserValue::False};
}
}  // namespace

// Outputs are changed through the data manager, not by a record built here. The returned true is
// unconditional and tells nothing about whether the device or the index exists.
bool DeviceDiagnosticManager::ChangeGPO(const QString& deviceId, unsigned long index, bool on) {
  m_dataManager.ChangeGPO(deviceId, Output(index, on));
  return true;
}

// A `count` of 3 sets the outputs with indexes 0, 1 and 2 in a single call. With 0 an empty list
// is handed on.
bool DeviceDiagnosticManager::SetAllGPO(const QString& deviceId, bool on, unsigned count) {
  std::vector<GPOData> outputs;
  for (unsigned i = 0; i < count; ++i) outputs.push_back(Output(i, on));
  m_dataManager.ChangeGPO(deviceId, outputs);
  return true;
}

// The first row for the device supplies the inputs, and the caller receives a copy. An empty
// result can mean that no row was found or that the row has no inputs.
std::vector<GPIData> DeviceDiagnosticManager::GetGPIDataForDevice(const QString& deviceId) const {
  for (const GPIOInfoEntry& row : m_dataManager.GetGPIOInfoList())
    if (row.record.deviceId == deviceId) return row.record.gpis;
  return {};
}

// Asks for a partner connection between the device's first abonent and the given partner, and
// remembers the pair so that OnTolIntercomConnectionsReceived can recognize the connection when it
// is reported.
bool DeviceDiagnosticManager::CreateConnection(const QString& deviceId, const QString& partnerAbonentId) {
  const DeviceEntry* device = m_dataManager.GetDeviceEntryById(deviceId);
  if (device == nullptr || device->abonents.empty()) return false;
  const AbonentEntry& own = device->abonents.front();
  std::pair<std::wstring, std::wstring> pair{qToStdWString(own.abonent.id), qToStdWString(partnerAbonentId)};
  // The pair is recorded before the request is made, so it is already there when the notification
  // arrives. Asking again for a pair that still waits adds no second entry, since one notification
  // removes one entry.
  if (std::find(m_pendingTestConnections.begin(), m_pendingTestConnections.end(), pair) ==
      m_pendingTestConnections.end())
    m_pendingTestConnections.push_back(std::move(pair));
  return m_dataManager.CheckCreateDiagnosticPartnerConnection(&own,
                                                              m_dataManager.GetAbonentEntryById(partnerAbonentId));
}

void DeviceDiagnosticManager::OnTolIntercomConnectionsReceived(const RestApi::TolIntercomConnection& connection) {
  if (connection.ConnectionType != TolvaneCommon::IntercomConnectionType::PartnerConnection) return;
  // Membership is tested without regard to order: a wait for (A, B) is met by a connection listing
  // B before A. The stored pair keeps the order in which it was asked for, and IsTestConnectionFor
  // depends on that.
  const auto has = [&connection](const std::wstring& id) {
    return std::any_of(connection.Abonents.begin(), connection.Abonents.end(),
                       [&id](const RestApi::TolIntercomConnection::AbonentInfo& end) { return end.AbonentId == id; });
  };
  const auto pending =
      std::find_if(m_pendingTestConnections.begin(), m_pendingTestConnections.end(),
                   [&has](const std::pair<std::wstring, std::wstring>& p) { return has(p.first) && has(p.second); });
  if (pending == m_pendingTestConnections.end()) return;
  const QString id = stdWToQString(connection.Id);
  // The pair must be copied before the erase below invalidates the iterator. Both lists are up to
  // date when the signal goes out, so a slot can query the connection or ask for another one.
  m_testConnections[id] = *pending;
  m_pendingTestConnections.erase(pending);
  emit connectionCreated(id);
}

// True when the connection was adopted for exactly this device and partner. The comparison
// respects direction: the device's first abonent must be the asking side, so swapping the two ends
// gives false.
bool DeviceDiagnosticManager::IsTestConnectionFor(const QString& connectionId, const QString& deviceId,
                                                  const QString& partnerAbonentId) const {
  const auto found = m_testConnections.find(connectionId);
  const DeviceEntry* device = m_dataManager.GetDeviceEntryById(deviceId);
  if (found == m_testConnections.end() || device == nullptr || device->abonents.empty()) return false;
  return found->second.first == qToStdWString(device->abonents.front().abonent.id) &&
         found->second.second == qToStdWString(partnerAbonentId);
}

int DeviceDiagnosticManager::RemoveConnection(const QString& connectionId) {
  // The connection is forgotten before removal is requested, so from here on it no longer counts
  // as a test connection, whatever the data manager returns.
  m_testConnections.erase(connectionId);
  return m_dataManager.removeConnection(connectionId);
}

// Moves the end of the connection that belongs to the device's first abonent into the dialog
// state, first in the local entry and then by a request that changes this one member. False means
// the connection, the device or that end was not found.
bool DeviceDiagnosticManager::SetAbonentInDialog(const QString& connectionId, const QString& deviceId) {
  IcomConnectionEntry* connection = m_dataManager.GetIcomConnectionEntryById(connectionId);
  const DeviceEntry* device = m_dataManager.GetDeviceEntryById(deviceId);
  if (connection == nullptr || connection->members.empty() || device == nullptr || device->abonents.empty())
    return false;
  const QString& own = device->abonents.front().abonent.id;
  const auto end = std::find_if(connection->members.begin(), connection->members.end(),
                                [&own](const IcomAbonentEntry& member) { return member.info.abonentId == own; });
  if (end == connection->members.end()) return false;
  using State = TolvaneCommon::Ui::IntercomConnectionState;
  // Shown at once; the server's notification confirms it.
  if (end->intercomInfo) end->intercomInfo->info.connectionState = State::Dialog;
  m_dataManager.setApply(*end, [](RestApi::TolIntercomConnection::AbonentInfo& member) {
    member.ConnectionState = TolvaneCommon::Ui::IntercomConnectionStateConv.Backward(State::Dialog);
  });
  return true;
}

// Requests deletion of the connections of each of the device's abonents and notes the ids to wait
// for. True means that deletions are awaited and allConnectionsForDeviceDeleted will follow once
// the last is reported; false means there is nothing to wait for.
bool DeviceDiagnosticManager::RemoveAllConnectionsForDevice(const QString& deviceId) {
  const DeviceEntry* device = m_dataManager.GetDeviceEntryById(deviceId);
  if (device == nullptr || device->abonents.empty()) {
    if (m_pendingConnectionRemoval && m_pendingConnectionRemoval->second.empty()) m_pendingConnectionRemoval.reset();
    return m_pendingConnectionRemoval.has_value();
  }
  // Copied first: a deletion may be reported while the list is being made.
  std::vector<QString> abonentIds;
  for (const AbonentEntry& abonent : device->abonents) abonentIds.push_back(abonent.abonent.id);
  // There is one slot for a removal in progress, so starting another replaces the earlier device
  // and its list.
  m_pendingConnectionRemoval.emplace(deviceId, std::vector<QString>{});
  for (const QString& id : abonentIds) {
    auto& list = m_pendingConnectionRemoval->second;
    // A connection between two of the device's abonents is deleted once, so it is awaited once.
    for (const QString& removed : m_dataManager.RemoveAllIcomConnectionsForAbonent(id))
      if (std::find(list.begin(), list.end(), removed) == list.end()) list.push_back(removed);
  }
  // With nothing to delete no notification would come to end the wait, so it is ended here and the
  // caller learns it from the result.
  if (m_pendingConnectionRemoval->second.empty()) {
    m_pendingConnectionRemoval.reset();
    return false;
  }
  return true;
}

void DeviceDiagnosticManager::OnTolIntercomConnectionDeleted(const std::wstring& connectionId) {
  if (!m_pendingConnectionRemoval) return;
  auto& [deviceId, ids] = *m_pendingConnectionRemoval;
  const auto found = std::find(ids.begin(), ids.end(), stdWToQString(connectionId));
  // Deletions of connections that are not awaited leave the list as it was. With C1 and C2
  // awaited, the report of C1 leaves C2 and returns below, and the report of C2 empties the list
  // and sends the signal.
  if (found != ids.end()) ids.erase(found);
  if (!ids.empty()) return;
  // The name `deviceId` is bound to the content of the optional, so the id is copied before the
  // reset destroys it. Resetting before the signal lets a slot start a new removal without having
  // it cleared afterwards.
  const QString device = deviceId;
  m_pendingConnectionRemoval.reset();
  emit allConnectionsForDeviceDeleted(device);
}

// Starts playing a file on the device's test abonent, or stops it when the file name is empty.
// This is done for KP4xx devices and for a KP404 with its test abonent present; any other device
// is left alone.
void DeviceDiagnosticManager::PlayWaveFile(const QString& deviceId, const QString& fileName) {
  const DeviceEntry* device = m_dataManager.GetDeviceEntryById(deviceId);
  if (device == nullptr || device->abonents.empty()) return;
  const AbonentEntry* abonent = nullptr;
  if (device->isKp4xx) abonent = &device->abonents.front();
  else if (IsKp404(*device) && device->abonents.size() > Kp404TestAbonent)
    abonent = &device->abonents[Kp404TestAbonent];
  if (abonent == nullptr) return;
  // This request starts from the entry's own REST record, not from the bare ids the other test
  // calls use, and its test mode is set directly in the abonent and not in the diagnostics state.
  auto record = abonent->CreateRestAbonent();
  if (!fileName.isEmpty()) {
    record->TestMode = Tolvane::Core::ETestMode::PlayAudioFile;
    record->TestAudioFileName = qToStdWString(fileName);
  } else {
    record->TestMode = Tolvane::Core::ETestMode::Off;
  }
  m_restClient.ChangeAbonent(std::move(record));
}

// Gives the input and output level of each known abonent, both lowered by 12, so held levels of 0
// and -8 come out as -12 and -20. Unknown ids are missing from the map, and an id given twice
// appears once.
std::map<QString, std::pair<float, float>> DeviceDiagnosticManager::GetVuIndicatorsForAbonents(
    const std::vector<QString>& abonentIds) const {
  std::map<QString, std::pair<float, float>> levels;
  for (const QString& id : abonentIds)
    if (const AbonentEntry* abonent = m_dataManager.GetAbonentEntryById(id))
      levels[id] = {abonent->abonent.inLevel - 12.0f, abonent->abonent.outLevel - 12.0f};
  return levels;
}

}  // namespace TolVoder::Ui::Diagnostic
