#include "ui/diagnostics/DeviceDiagnosticManager.h"

#include <mutex>
#include <set>
#include <utility>

#include "console/ConsoleSettings.h"
#include "console/VoderBrain.h"
#include "rest/DeviceDiagnosticTestsState.h"
#include "rest/DeviceRequests.h"
#include "rest/IRestClient.h"
#include "rest/ServerConfig.h"
#include "storage/IKeyStorage.h"
#include "ui/manager/IDataManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"
#include "uicommon/QueuedCalls.h"

namespace TolVoder::Ui::Diagnostic {

using QtCommon::qToStdWString;
using QtCommon::stdWToQString;

// What the reading job hands to the GUI thread.
struct DeviceDiagnosticManager::StoredValues {
  std::optional<std::wstring> resultsKey;  // none without a stored "VoderConfig"
  std::optional<std::vector<DeviceTestsInfo>> results;
  std::optional<LocalTestSettings> localTestSettings;
};

// Hands results of brain jobs to the manager's thread; a job that ends after the manager is
// gone hands nothing over.
class DeviceDiagnosticManager::Relay {
 public:
  explicit Relay(QtCommon::QueuedCalls* calls) : m_calls(calls) {}
  void Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_calls != nullptr) m_calls->Post(std::move(fn));
  }
  void Detach() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls = nullptr;
  }

 private:
  std::mutex m_mutex;
  QtCommon::QueuedCalls* m_calls;
};

namespace {

template <class T>
bool Take(T& held, const T& value) {
  if (held == value) return false;
  held = value;
  return true;
}

// The results key of the profile the stored console settings name; none without them.
std::optional<std::wstring> ResultsKey(const Storage::IKeyStorage& storage) {
  const auto config = storage.GetValue<VoderConfigValue>(VoderConfigKey);
  if (!config) return std::nullopt;
  return DiagnosticResults::GetStorageKey(config->ServerConnectionId);
}

}  // namespace

DeviceDiagnosticManager::DeviceDiagnosticManager(TolVoder::VoderBrain& brain, RestApi::IRestClient& restClient,
                                                 IntercomDataManager& dataManager, IDataManagerBridge& bridge)
    : m_brain(brain),
      m_restClient(restClient),
      m_dataManager(dataManager),
      m_bridge(bridge),
      m_relay(std::make_shared<Relay>(new QtCommon::QueuedCalls(this))) {
  QObject::connect(&m_bridge.BridgeObject(), SIGNAL(loggedOut()), this, SLOT(OnLoggedOut()));
}

DeviceDiagnosticManager::~DeviceDiagnosticManager() { m_relay->Detach(); }

QStringList DeviceDiagnosticManager::openedWaveFiles() const {
  return QtCommon::stdWStringVectorToQStringList(m_openedWaveFiles);
}

void DeviceDiagnosticManager::OnServerConfigurationReceived(const std::shared_ptr<RestApi::ServerConfig>& config) {
  if (!config) return;
  if (!Take(m_inDiagnosticMode, config->DevicesDiagnosticMode)) return;
  if (m_inDiagnosticMode) {
    // A configuration still held from before a logout belongs to a session that may have used
    // another profile: everything is brought up to date as on a first switch-on.
    m_testsConfig.reset();
    StorageValidate();
    ReadStorageValues();
    LoadTestsConfig();
    LoadTestsState();
  } else {
    m_testsConfig.reset();
  }
  emit inDiagnosticModeChanged();
}

void DeviceDiagnosticManager::OnLoggedOut() {
  m_inDiagnosticMode = false;
  emit inDiagnosticModeChanged();
}

int DeviceDiagnosticManager::LoadTestsConfig() { return m_restClient.GetDeviceDiagnosticTestsConfig(); }

int DeviceDiagnosticManager::LoadTestsState() { return m_restClient.GetDeviceDiagnosticTestsState(); }

void DeviceDiagnosticManager::PostStorageJob(std::function<void(Storage::IKeyStorage&)> job) {
  TolVoder::VoderBrain& brain = m_brain;
  brain.DoVoidFuncAsync([&brain, job = std::move(job)] {
    if (const auto& storage = brain.GetKeyStorage()) job(*storage);
  });
}

void DeviceDiagnosticManager::StorageValidate() {
  if (!m_inDiagnosticMode) return;
  // Taken here: the job must not touch the data manager on the brain thread.
  std::set<std::wstring> devices;
  std::set<std::wstring> abonents;
  for (const DeviceEntry& device : m_dataManager.GetDevicesList()) {
    devices.insert(qToStdWString(device.device.deviceId));
    for (const AbonentEntry& abonent : device.abonents) abonents.insert(qToStdWString(abonent.abonent.id));
  }
  PostStorageJob([devices = std::move(devices), abonents = std::move(abonents)](Storage::IKeyStorage& storage) {
    const auto key = ResultsKey(storage);
    if (!key) return;
    if (const auto stored = storage.GetValue<DiagnosticResultsValue>(*key)) {
      if (auto copy = stored->Clone()) {
        std::erase_if(copy->results, [&devices](const DeviceTestsInfo& info) { return !devices.contains(info.deviceId); });
        storage.SetValue(*key, copy, nullptr);
      }
    }
    if (const auto stored = storage.GetValue<LocalTestSettingsValue>(LocalTestSettingsKey)) {
      if (auto copy = stored->Clone()) {
        for (std::wstring& id : copy->GetAllStrSettingsValues())
          if (!abonents.contains(id)) id.clear();
        storage.SetValue(LocalTestSettingsKey, copy, nullptr);
      }
    }
  });
}

void DeviceDiagnosticManager::ReadStorageValues() {
  std::shared_ptr<Relay> relay = m_relay;
  PostStorageJob([this, relay](Storage::IKeyStorage& storage) {
    StoredValues values;
    values.resultsKey = ResultsKey(storage);
    if (values.resultsKey) {
      if (const auto results = storage.GetValue<DiagnosticResultsValue>(*values.resultsKey))
        values.results = results->results;
      if (const auto settings = storage.GetValue<LocalTestSettingsValue>(LocalTestSettingsKey))
        values.localTestSettings = static_cast<const LocalTestSettings&>(*settings);
    }
    // `this` is used only on the GUI thread, and only while the relay is attached.
    relay->Post([this, values = std::move(values)] { OnStoredValuesRead(values); });
  });
}

void DeviceDiagnosticManager::OnStoredValuesRead(const StoredValues& values) {
  m_resultsKey = values.resultsKey;
  m_results = values.results.value_or(std::vector<DeviceTestsInfo>{});
  if (!values.resultsKey) return;
  if (values.localTestSettings) m_localTestSettings = *values.localTestSettings;
  UpdateDeviceTestStates();
}

std::wstring DeviceDiagnosticManager::GetServerConnectionId(const Storage::IKeyStorage& storage) {
  const auto config = storage.GetValue<VoderConfigValue>(VoderConfigKey);
  return config ? config->ServerConnectionId : std::wstring();
}

QString DeviceDiagnosticManager::GetStrForLocalTestSettings(const std::wstring& key) const {
  const std::wstring* value = m_localTestSettings.FindStrSetting(key);
  return value != nullptr ? stdWToQString(*value) : QString();
}

void DeviceDiagnosticManager::SetStrForLocalTestSetting(const std::wstring& key, const std::wstring& value) {
  if (std::wstring* held = m_localTestSettings.FindStrSetting(key)) *held = value;
  PostStorageJob([key, value](Storage::IKeyStorage& storage) {
    const auto stored = storage.GetValue<LocalTestSettingsValue>(LocalTestSettingsKey);
    auto copy = stored ? stored->Clone() : LocalTestSettingsValue::CreateNewValue();
    if (!copy) return;
    if (std::wstring* member = copy->FindStrSetting(key)) *member = value;
    storage.SetValue(LocalTestSettingsKey, copy, nullptr);
  });
}

void DeviceDiagnosticManager::OnDeviceDiagnosticTestsConfigReceived(
    const std::shared_ptr<RestApi::DeviceDiagnosticTestsConfig>& config) {
  if (!config) return;
  m_testsConfig.emplace(*config);
  if (m_inDiagnosticMode) resetTestsConfig();
}

void DeviceDiagnosticManager::resetTestsConfig() {
  if (!m_inDiagnosticMode || !m_testsConfig) return;
  m_parallelQualityMetersAmount = m_testsConfig->parallelQualityMetersAmount;
  m_checkNetErrorsAmount = m_testsConfig->checkNetErrorsAmount;
  m_sinusGeneratorFreq = m_testsConfig->sinusGeneratorFreq;
  m_testRestartAmount = m_testsConfig->testRestartAmount;
  if (m_qualityMeterConfig)
    m_qualityMeterConfig->SetAudioQualityMeterInfo(m_testsConfig->qualityMeterInfo);
  else
    m_qualityMeterConfig = std::make_unique<QualityMeterConfig>(m_testsConfig->qualityMeterInfo);
  emit qualityMeterConfigChanged();
  emit parallelQualityMetersAmountChanged();
  emit checkNetErrorsAmountChanged();
  emit sinusGeneratorFreqChanged();
  emit testRestartAmountChanged();
  emit resetTestConfigsInObjects();
}

void DeviceDiagnosticManager::applyTestsConfig() {
  if (!m_inDiagnosticMode || !m_testsConfig || !m_qualityMeterConfig) return;
  emit applyTestConfigsInObjects();
  // A test object's slot may have ended diagnostics (a logout it caused): check again.
  if (!m_testsConfig) return;
  m_testsConfig->qualityMeterInfo = m_qualityMeterConfig->GetAudioQualityMeterInfo();
  m_testsConfig->parallelQualityMetersAmount = m_parallelQualityMetersAmount;
  m_testsConfig->checkNetErrorsAmount = m_checkNetErrorsAmount;
  m_testsConfig->sinusGeneratorFreq = m_sinusGeneratorFreq;
  m_testsConfig->testRestartAmount = m_testRestartAmount;
  auto record = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
  m_testsConfig->CopyTo(*record);
  m_restClient.ChangeDeviceDiagnosticTestsConfig(std::move(record));
}

void DeviceDiagnosticManager::OnDeviceDiagnosticTestsStateReceived(
    const std::shared_ptr<RestApi::DeviceDiagnosticTestsState>& state) {
  if (!state || !state->OpenedWaveFiles) return;
  if (*state->OpenedWaveFiles != m_openedWaveFiles) m_openedWaveFiles = *state->OpenedWaveFiles;
}

void DeviceDiagnosticManager::OnDeviceDiagnosticTestsStateReceived(const RestApi::DeviceDiagnosticTestsState& state) {
  if (!state.QualityMeterResults) return;
  // A copy: a test's slot may change what the notification's owner holds.
  const std::vector<RestApi::QualityMeterResult> results = *state.QualityMeterResults;
  for (const RestApi::QualityMeterResult& result : results) {
    const QString abonentId = stdWToQString(result.AbonentId);
    float in = -100.0f;
    float out = -100.0f;
    if (const AbonentEntry* abonent = m_dataManager.GetAbonentEntryById(abonentId)) {
      in = abonent->abonent.inLevel - 12.0f;
      out = abonent->abonent.outLevel - 12.0f;
    }
    emit qualityMetersReceived(stdWToQString(result.TolDeviceId), abonentId, result.Thdn.ValueAvg, in, out,
                               result.NetWorkError);
  }
}

bool DeviceDiagnosticManager::SetDeviceInTest(const QString& deviceId, bool inTest) {
  if (m_dataManager.GetDeviceEntryById(deviceId) == nullptr) return false;
  auto request = std::make_shared<RestApi::DeviceChangeRequest>();
  request->Id = qToStdWString(deviceId);
  request->InDiagnostics = inTest;
  m_restClient.ChangeDevice(std::move(request));
  return true;
}

void DeviceDiagnosticManager::startNewTest(const QString& device_id, ETestType test_type) {
  SetDeviceInTest(device_id, true);
  emit testStarting(test_type);
}

void DeviceDiagnosticManager::forceStopTestOnAnotherVoder(const QString& device_id) {
  SetDeviceInTest(device_id, false);
}

ETestState DeviceDiagnosticManager::GetTestState(const QString& deviceId, ETestType type) const {
  const std::wstring id = qToStdWString(deviceId);
  for (const DeviceTestsInfo& info : m_results) {
    if (info.deviceId != id) continue;
    for (const TestResult& result : info.testResults)
      if (result.testType == type) return result.testState;
    return ETestState::NotStarted;
  }
  return ETestState::NotStarted;
}

void DeviceDiagnosticManager::UpdateDeviceTestStates() {
  if (!m_inDiagnosticMode) return;
  for (DeviceEntry& device : m_dataManager.GetDevicesList()) {
    const std::wstring id = qToStdWString(device.device.deviceId);
    ETestState state = ETestState::NotStarted;
    for (const DeviceTestsInfo& info : m_results) {
      if (info.deviceId != id) continue;
      state = info.GetAggregatedState();
      break;
    }
    device.diagTestState = state;
    m_dataManager.OnDeviceChanged(device, {static_cast<int>(Role::DeviceDiagTestState)}, true);
  }
}

void DeviceDiagnosticManager::setParallelQualityMetersAmount(uint amount) {
  if (Take(m_parallelQualityMetersAmount, std::uint32_t{amount})) emit parallelQualityMetersAmountChanged();
}

void DeviceDiagnosticManager::setCheckNetErrorsAmount(uint amount) {
  if (Take(m_checkNetErrorsAmount, std::uint32_t{amount})) emit checkNetErrorsAmountChanged();
}

void DeviceDiagnosticManager::setSinusGeneratorFreq(uint freq) {
  if (Take(m_sinusGeneratorFreq, std::uint32_t{freq})) emit sinusGeneratorFreqChanged();
}

void DeviceDiagnosticManager::setTestRestartAmount(uint amount) {
  if (Take(m_testRestartAmount, std::uint32_t{amount})) emit testRestartAmountChanged();
}

}  // namespace TolVoder::Ui::Diagnostic
