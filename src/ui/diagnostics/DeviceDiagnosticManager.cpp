/*
 * Runs the diagnostics session of the console, from the server's switch through configuration and
 * test objects to saved verdicts. Switching on posts storage jobs to the brain thread and requests
 * the tests configuration and state from the server. Stored values come back to the manager's
 * thread through the relay, while the configuration fills the editable settings that test objects
 * share and that applying sends back. A verdict changes the list in memory at once and joins a
 * batch for storage. The diagnostic mode flag gates most of these steps, and the list index has to
 * match the results list whenever either is used.
 */
#include "ui/diagnostics/DeviceDiagnosticManager.h"

#include <QJSEngine>
#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

#include "console/ConsoleSettings.h"
#include "console/VoderBrain.h"
#include "rest/DeviceDiagnosticTestsState.h"
#include "rest/DeviceRequests.h"
#include "rest/IRestClient.h"
#include "rest/RecordNotifications.h"
#include "rest/ServerConfig.h"
#include "storage/IKeyStorage.h"
#include "ui/data/NotificationRouter.h"
#include "ui/diagnostics/DeviceDiagnosticUiObjects.h"
#include "ui/manager/IDataManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"
#include "uicommon/QueuedCalls.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui::Diagnostic {

using QtCommon::qToStdWString;
using QtCommon::stdWToQString;

// What the reading job hands to the GUI thread.
struct DeviceDiagnosticManager::StoredValues {
  std::optional<std::wstring> resultsKey;  // none without a stored "VoderConfig"
  // None when there is no key or nothing is stored under it; the receiver turns both cases into an
  // empty list.
  std::optional<std::vector<DeviceTestsInfo>> results;
  // None leaves the settings already in memory unchanged.
  std::optional<LocalTestSettings> localTestSettings;
};

// Hands results of brain jobs to the manager's thread; a job that ends after the manager is
// gone hands nothing over.
class DeviceDiagnosticManager::Relay {
 public:
  explicit Relay(QtCommon::QueuedCalls* calls) : m_calls(calls) {}
  // The check and the hand-over happen under one lock, so Detach cannot slip in between and leave
  // a stale pointer in use.
  void Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_calls != nullptr) m_calls->Post(std::move(fn));
  }
  // Waits for a Post in progress. Once it returns, no later Post reaches the queue.
  void Detach() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls = nullptr;
  }

 private:
  std::mutex m_mutex;
  // Guarded by m_mutex; null after Detach.
  QtCommon::QueuedCalls* m_calls;
};

namespace {

// The results key of the profile the stored console settings name; none without them.
std::optional<std::wstring> ResultsKey(const Storage::IKeyStorage& storage) {
  // Results are kept per server connection, so the key has to be derived again from the stored
  // settings in each job and not remembered from an earlier profile.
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
      m_relay(std::make_shared<Relay>(new QtCommon::QueuedCalls(this))),
      m_pendingVerdicts(std::make_shared<PendingVerdicts>()) {
  QObject::connect(&m_bridge.BridgeObject(), &BridgeSignals::loggedOut, this, &DeviceDiagnosticManager::OnLoggedOut);
}

// Detaching comes before the members are destroyed, because brain jobs still running hold the
// relay and could otherwise post to a manager that is going away.
DeviceDiagnosticManager::~DeviceDiagnosticManager() { m_relay->Detach(); }

QStringList DeviceDiagnosticManager::openedWaveFiles() const {
  return QtCommon::stdWStringVectorToQStringList(m_openedWaveFiles);
}

// Reacts to a change of the diagnostic mode and ignores configurations that repeat the current
// one. As OnLoggedOut clears the flag, the first configuration after a new login counts as a
// change again if the mode is on.
void DeviceDiagnosticManager::OnServerConfigurationReceived(const std::shared_ptr<RestApi::ServerConfig>& config) {
  if (!config) return;
  if (!TakeChanged(m_inDiagnosticMode, config->DevicesDiagnosticMode)) return;
  if (m_inDiagnosticMode) {
    // A configuration still held from before a logout belongs to a session that may have used
    // another profile: everything is brought up to date as on a first switch-on.
    m_testsConfig.reset();
    // Cleaning is posted ahead of reading so that the reading job finds the cleaned lists. Both
    // run later on the brain, while the two loads below go to the server and do not depend on
    // them.
    StorageValidate();
    ReadStorageValues();
    LoadTestsConfig();
    LoadTestsState();
  } else {
    m_testsConfig.reset();
  }
  emit inDiagnosticModeChanged();
}

// Clears the mode flag and tells listeners, but leaves the tests configuration in place. Code that
// must not act outside a session therefore has to test the flag and not just the configuration.
void DeviceDiagnosticManager::OnLoggedOut() {
  m_inDiagnosticMode = false;
  emit inDiagnosticModeChanged();
}

// The returned number is the REST client's; the configuration itself arrives later in
// OnDeviceDiagnosticTestsConfigReceived.
int DeviceDiagnosticManager::LoadTestsConfig() { return m_restClient.GetDeviceDiagnosticTestsConfig(); }

int DeviceDiagnosticManager::LoadTestsState() { return m_restClient.GetDeviceDiagnosticTestsState(); }

// Runs a job with the key storage on the brain. When the brain has no storage the job is dropped
// without notice, so a caller that waits for an outcome would get none.
void DeviceDiagnosticManager::PostStorageJob(std::function<void(Storage::IKeyStorage&)> job) {
  // The lambda takes the brain by reference and not `this`, since the job may run after the
  // manager is gone. Jobs passed in have to follow the same rule.
  TolVoder::VoderBrain& brain = m_brain;
  brain.DoVoidFuncAsync([&brain, job = std::move(job)] {
    if (const auto& storage = brain.GetKeyStorage()) job(*storage);
  });
}

// Removes what the stored values say about devices and abonents the data manager does not list at
// this moment. With results stored for D1 and D2 and a list of D1 and D3, the result of D2 goes
// and D1 stays.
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
      // The stored value is not edited in place: a clone is changed and then set under the same
      // key. The same pattern is used for each store edit here.
      if (auto copy = stored->Clone()) {
        std::erase_if(copy->results,
                      [&devices](const DeviceTestsInfo& info) { return !devices.contains(info.deviceId); });
        storage.SetValue(*key, copy, nullptr);
      }
    }
    if (const auto stored = storage.GetValue<LocalTestSettingsValue>(LocalTestSettingsKey)) {
      if (auto copy = stored->Clone()) {
        // An unknown abonent id is emptied, not removed, because each string is a fixed setting
        // with its own key. The loop variable must be a reference for the clone to change.
        for (std::wstring& id : copy->GetAllStrSettingsValues())
          if (!abonents.contains(id)) id.clear();
        storage.SetValue(LocalTestSettingsKey, copy, nullptr);
      }
    }
  });
}

void DeviceDiagnosticManager::ReadStorageValues() {
  // The job shares ownership of the relay, so the relay still exists when the job ends after the
  // manager has been destroyed.
  std::shared_ptr<Relay> relay = m_relay;
  PostStorageJob([this, relay](Storage::IKeyStorage& storage) {
    StoredValues values;
    values.resultsKey = ResultsKey(storage);
    // Without a key the test settings are not read either, and the empty values are still posted
    // so that the manager learns there is no profile.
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

// Takes over what the reading job found. The results list, its key and its index are replaced
// together, so nothing from an earlier profile remains among them.
void DeviceDiagnosticManager::OnStoredValuesRead(const StoredValues& values) {
  // An absent key is held as null, which makes SaveTestResult do nothing. It is shared so that
  // each waiting edit can refer to it without copying the string.
  m_resultsKey = values.resultsKey ? std::make_shared<const std::wstring>(*values.resultsKey) : nullptr;
  m_results = values.results.value_or(std::vector<DeviceTestsInfo>{});
  m_resultsIndex.clear();
  for (std::size_t i = 0; i < m_results.size(); ++i) {
    const QString id = stdWToQString(m_results[i].deviceId);
    // The index keeps positions, not pointers, so growth of the list does not break it. For
    // devices A, B, A it holds A at 0 and B at 1, the same entry that FindEntry finds in the
    // stored list.
    if (!m_resultsIndex.contains(id)) m_resultsIndex.insert(id, i);  // first wins
  }
  if (!values.resultsKey) return;
  if (values.localTestSettings) m_localTestSettings = *values.localTestSettings;
  // Comes last because it reads the results through the index built above.
  UpdateDeviceTestStates();
}

// Gives an empty string without stored settings, where ResultsKey gives no value at all.
std::wstring DeviceDiagnosticManager::GetServerConnectionId(const Storage::IKeyStorage& storage) {
  const auto config = storage.GetValue<VoderConfigValue>(VoderConfigKey);
  return config ? config->ServerConnectionId : std::wstring();
}

// An unknown key and a setting that is empty both give an empty string, so a caller cannot tell
// them apart.
QString DeviceDiagnosticManager::GetStrForLocalTestSettings(const std::wstring& key) const {
  const std::wstring* value = m_localTestSettings.FindStrSetting(key);
  return value != nullptr ? stdWToQString(*value) : QString();
}

void DeviceDiagnosticManager::SetStrForLocalTestSetting(const std::wstring& key, const std::wstring& value) {
  // The value in memory changes at once, so GetStrForLocalTestSettings returns it before the
  // storage job has run. An unknown key changes nothing.
  if (std::wstring* held = m_localTestSettings.FindStrSetting(key)) *held = value;
  PostStorageJob([key, value](Storage::IKeyStorage& storage) {
    const auto stored = storage.GetValue<LocalTestSettingsValue>(LocalTestSettingsKey);
    // The first save finds nothing stored and starts from a new value. The job edits the stored
    // settings on their own and changes this one member, so the others keep what the store holds.
    auto copy = stored ? stored->Clone() : LocalTestSettingsValue::CreateNewValue();
    if (!copy) return;
    if (std::wstring* member = copy->FindStrSetting(key)) *member = value;
    storage.SetValue(LocalTestSettingsKey, copy, nullptr);
  });
}

void DeviceDiagnosticManager::OnDeviceDiagnosticTestsConfigReceived(
    const std::shared_ptr<RestApi::DeviceDiagnosticTestsConfig>& config) {
  if (!config) return;
  // The configuration is kept even outside the diagnostic mode, but it reaches the settings and
  // the test objects only while the mode is on. Pointers handed out by the Get...ConfigByType
  // methods must not be used after this replacement.
  m_testsConfig.emplace(*config);
  if (m_inDiagnosticMode) resetTestsConfig();
}

// Copies the held configuration into the editable settings and has the test objects do the same.
// Edits that were not applied are lost; applyTestsConfig goes the other way.
void DeviceDiagnosticManager::resetTestsConfig() {
  if (!m_inDiagnosticMode || !m_testsConfig) return;
  m_parallelQualityMetersAmount = m_testsConfig->parallelQualityMetersAmount;
  m_checkNetErrorsAmount = m_testsConfig->checkNetErrorsAmount;
  m_sinusGeneratorFreq = m_testsConfig->sinusGeneratorFreq;
  m_testRestartAmount = m_testsConfig->testRestartAmount;
  // An existing object is updated rather than replaced, so references to it stay valid across
  // resets.
  if (m_qualityMeterConfig) {
    m_qualityMeterConfig->SetAudioQualityMeterInfo(m_testsConfig->qualityMeterInfo);
  } else {
    m_qualityMeterConfig = std::make_unique<QualityMeterConfig>(m_testsConfig->qualityMeterInfo);
  }
  // Signals follow after all members are set, so a slot reading several settings sees one
  // consistent configuration. They are sent whether or not a value differs.
  emit qualityMeterConfigChanged();
  emit parallelQualityMetersAmountChanged();
  emit checkNetErrorsAmountChanged();
  emit sinusGeneratorFreqChanged();
  emit testRestartAmountChanged();
  emit resetTestConfigsInObjects();
}

// Collects the edited settings into the held configuration and sends all of it to the server.
// Nothing happens before a configuration has been received and a reset has created the meter
// settings.
void DeviceDiagnosticManager::applyTestsConfig() {
  if (!m_inDiagnosticMode || !m_testsConfig || !m_qualityMeterConfig) return;
  // Emitted before the record is built, so that whatever connected slots store through the
  // Set...ConfigByType methods is part of what is sent.
  emit applyTestConfigsInObjects();
  // A test object's slot may have ended diagnostics (a logout it caused): check again.
  if (!m_testsConfig) return;
  m_testsConfig->qualityMeterInfo = m_qualityMeterConfig->GetAudioQualityMeterInfo();
  m_testsConfig->parallelQualityMetersAmount = m_parallelQualityMetersAmount;
  m_testsConfig->checkNetErrorsAmount = m_checkNetErrorsAmount;
  m_testsConfig->sinusGeneratorFreq = m_sinusGeneratorFreq;
  m_testsConfig->testRestartAmount = m_testRestartAmount;
  // A separate record is filled for sending, as ownership of it passes to the client while the
  // held configuration stays here for later edits.
  auto record = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
  m_testsConfig->CopyTo(*record);
  m_restClient.ChangeDeviceDiagnosticTestsConfig(std::move(record));
}

void DeviceDiagnosticManager::OnDeviceDiagnosticTestsStateReceived(
    const std::shared_ptr<RestApi::DeviceDiagnosticTestsState>& state) {
  // This overload takes the list of wave files and ignores the meter results, while the overload
  // below does the opposite. An absent list means no news, so the held one stays.
  if (!state || !state->OpenedWaveFiles) return;
  if (*state->OpenedWaveFiles != m_openedWaveFiles) m_openedWaveFiles = *state->OpenedWaveFiles;
}

void DeviceDiagnosticManager::OnDeviceDiagnosticTestsStateReceived(const RestApi::DeviceDiagnosticTestsState& state) {
  if (!state.QualityMeterResults) return;
  // A copy: a test's slot may change what the notification's owner holds.
  const std::vector<RestApi::QualityMeterResult> results = *state.QualityMeterResults;
  for (const RestApi::QualityMeterResult& result : results) {
    const QString abonentId = stdWToQString(result.AbonentId);
    // These levels are reported when the abonent is not known, so the measurement is still passed
    // on. For a known abonent the held levels are lowered by 12, as in GetVuIndicatorsForAbonents:
    // 6 becomes -6.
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

// Marks the device as being in test before the signal goes out. The signal is sent even if the
// device is unknown, since the result of the marking is not used.
void DeviceDiagnosticManager::startNewTest(const QString& device_id, ETestType test_type) {
  SetDeviceInTest(device_id, true);
  emit testStarting(test_type);
}

// Clears the same in-test mark that startNewTest sets; no local test object is touched here.
void DeviceDiagnosticManager::forceStopTestOnAnotherVoder(const QString& device_id) {
  SetDeviceInTest(device_id, false);
}

// Creates the test object that fits the test type and gives it a copy of its configuration. Each
// call makes a new object, so two calls for the same device and type give independent ones. An
// unhandled type gives null.
CommonTestObject* DeviceDiagnosticManager::getTestObject(QString device_id, ETestType test_type) {
  using T = ETestType;
  using Method = TruePeakAndThdNForAbonentsTestObject::ETestingMethod;
  // Before the server's configuration arrives a test gets the default record of its family and
  // takes the server's at the next reset.
  const auto common = [&] {
    // The lookup is null before the configuration arrives and for a type without a record of this
    // family. The value is returned as a copy, so the object does not depend on the held
    // configuration staying in place.
    const CommonTest* held = GetCommonTestConfigByType(test_type);
    return held != nullptr ? *held : CommonTest{RestApi::CommonTest{}};
  };
  const auto thd = [&] {
    const TruePeakAndThdNTest* held = GetTruePeakAndThdNTestConfigByType(test_type);
    return held != nullptr ? *held : TruePeakAndThdNTest{RestApi::TruePeakAndThdNTest{}};
  };
  const auto leftRight = [&](const wchar_t* left, const wchar_t* right, bool headset) -> CommonTestObject* {
    return new TruePeakAndThdNLeftRightTestObject(*this, device_id, test_type, thd(), left, right, headset);
  };
  const auto forAbonents = [&](Method method) -> CommonTestObject* {
    return new TruePeakAndThdNForAbonentsTestObject(*this, device_id, test_type, thd(), method);
  };
  CommonTestObject* object = nullptr;
  switch (test_type) {
    case T::Kp4xxSpeaker:
    case T::Kp404Speaker: object = new FilePlayTestObject(*this, device_id, test_type, common()); break;
    case T::Kp4xxIncludedMicrophone:
      object = new CommutationInOutTestObject(*this, device_id, test_type, common(),
                                              stdWToQString(m_localTestSettings.kp4xxIncludedMicrophoneOutAbonentId));
      break;
    case T::Kp4xxMicrophoneInputXLR:
    case T::Kp4xxMicrophoneInputJack:
    case T::Kp4xxMicrophoneInputAddXLR:
    case T::Kp4xxMicrophoneInputAddJack:
    case T::Kp404HeadsetMicrophoneInput:
      object = new ExternalGenThdNTestObject(*this, device_id, test_type, thd(), false);
      break;
    case T::Kp4xxHeadsetMicrophoneInput:
      object = new ExternalGenThdNTestObject(*this, device_id, test_type, thd(), true);
      break;
    case T::Kp4xxHeadsetHeadphoneOutput:
      object =
          leftRight(L"Kp4xxHeadsetHeadphoneOutputLeftAbonentId", L"Kp4xxHeadsetHeadphoneOutputRightAbonentId", true);
      break;
    case T::Kp4xxLineOutput:
      object = leftRight(L"Kp4xxLineOutputLeftAbonentId", L"Kp4xxLineOutputRightAbonentId", true);
      break;
    case T::Kp404HeadsetHeadphoneOutput:
      object =
          leftRight(L"Kp404HeadsetHeadphoneOutputLeftAbonentId", L"Kp404HeadsetHeadphoneOutputRightAbonentId", false);
      break;
    case T::Kp4xxGpio:
    case T::Kp404Gpio:
    case T::Kp401Gpio: object = new GPIOTestObject(*this, device_id, test_type, common()); break;
    case T::Kp404LineRelay:
    case T::Kp404AesRelay: object = forAbonents(Method::RelayOnly); break;
    case T::Kp404LineThdN:
    case T::Kp404AesThdN: object = forAbonents(Method::StubsOrRelay); break;
    case T::Kp404DanteThdN: object = forAbonents(Method::StubsOnly); break;
    case T::Kp404LineFrequencyResponse: {
      // This type has a record family of its own, so neither of the helpers above can supply its
      // configuration.
      const FrequencyResponseTest* held = GetFrequencyResponseTestConfigByType(test_type);
      object = new FrequencyResponseTestObject(
          *this, device_id, test_type,
          held != nullptr ? *held : FrequencyResponseTest{RestApi::FrequencyResponseTest{}});
      break;
    }
    case T::Kp404Dect: object = new CommonTestObject(*this, device_id, test_type, common()); break;
    case T::Kp401ThdN: object = new SelfGenThdNTestObject(*this, device_id, test_type, thd()); break;
    // Returns before the common steps below, which use the object without a null check. A new test
    // type needs its own case here to become available.
    default: return nullptr;
  }
  // The object starts with the verdict saved for this device and type, or as not started when
  // there is none.
  object->setTestState(GetTestState(device_id, test_type), false);
  // The script engine may delete the object once scripts no longer refer to it and it has no
  // parent, so C++ code should not keep the pointer.
  QJSEngine::setObjectOwnership(object, QJSEngine::JavaScriptOwnership);
  return object;
}

// The type is stored as a plain integer, so script code compares it by number.
QVariantMap DeviceDiagnosticManager::CreateVariantByTestType(ETestType type) {
  return {{QStringLiteral("type"), static_cast<int>(type)}};
}

QVariantList DeviceDiagnosticManager::CreateVariantByTestTypes(const std::vector<ETestType>& types) {
  QVariantList list;
  for (const ETestType type : types) list.append(CreateVariantByTestType(type));
  return list;
}

QVariantList DeviceDiagnosticManager::getTestTypesForDevice(const QString& device_id) const {
  return CreateVariantByTestTypes(GetTestTypes(device_id));
}

namespace {

using Board = TolvaneCommon::Ui::Kp404BoardType;
using UiDeviceType = TolvaneCommon::Ui::DeviceType;

// An abonent without KP404 data gives Board::None, which fits no test and adds no group.
Board BoardOf(const AbonentEntry& abonent) {
  const auto* kp404 = std::get_if<AbonentKp404Specific>(&abonent.abonent.config.specific);
  return kp404 != nullptr ? kp404->boardType : Board::None;
}

// Tells which boards a test type can run on. It mirrors the groups in GetTestTypes, so a change to
// one has to be made in the other, or a test would be offered with no abonents to run on.
bool BoardFits(Board board, ETestType type) {
  switch (type) {
    case ETestType::Kp404LineRelay:
    case ETestType::Kp404LineThdN:
    case ETestType::Kp404LineFrequencyResponse: return board == Board::Analog || board == Board::MIC;
    case ETestType::Kp404AesRelay:
    case ETestType::Kp404AesThdN: return board == Board::AES;
    case ETestType::Kp404DanteThdN: return board == Board::Dante || board == Board::Dante_Ex;
    case ETestType::Kp404Dect: return board == Board::DECT;
    default: return false;
  }
}

}  // namespace

// Lists the tests that apply to a device. The size of this list is also stored as the number of
// tests in a new results entry, so a change here affects how saved verdicts are summed up. An
// unknown device or other type has none.
std::vector<ETestType> DeviceDiagnosticManager::GetTestTypes(const QString& deviceId) const {
  const DeviceEntry* device = m_dataManager.GetDeviceEntryById(deviceId);
  if (device == nullptr) return {};
  const UiDeviceType type = TolvaneCommon::Ui::DeviceTypeConv.Forward(device->coreType);
  // Decided before the KP4xx flag is looked at, so a KP401 gets its own list whatever that flag
  // says.
  if (type == UiDeviceType::KP401) return DeviceDiagnosticTestsConfig::AllKp401TestTypes;
  if (device->isKp4xx) {
    std::vector<ETestType> list = DeviceDiagnosticTestsConfig::AllKp4xxTestTypes;
    if (type == UiDeviceType::KP440 || type == UiDeviceType::KP440T)
      list.insert(list.end(), {ETestType::Kp4xxMicrophoneInputAddXLR, ETestType::Kp4xxMicrophoneInputAddJack});
    // Revision 2 of a KP408 or KP412 is offered no GPIO test and revision 3 is. The revision of
    // other KP4xx types has no influence.
    const bool oldBoard =
        (type == UiDeviceType::KP408 || type == UiDeviceType::KP412) && device->device.kp4xxBoardRevision <= 2;
    if (!oldBoard) list.push_back(ETestType::Kp4xxGpio);
    return list;
  }
  if (type != UiDeviceType::KP404) return {};
  std::vector<ETestType> list = DeviceDiagnosticTestsConfig::AllKp404TestTypes;
  // One group per board kind, in ascending order of the kind (not the order a set happens to
  // have); kinds that select the same group give it once.
  std::set<Board> boards;
  for (const AbonentEntry& abonent : device->abonents)
    if (const Board board = BoardOf(abonent); board != Board::None) boards.insert(board);
  std::set<ETestType> added;
  const auto add = [&list, &added](std::initializer_list<ETestType> tests) {
    // A group is identified by its first test, so each group needs at least one test and a first
    // test that no other group uses. With Analog and MIC boards both present, the second call
    // finds Kp404LineRelay already added and returns.
    if (!added.insert(*tests.begin()).second) return;
    list.insert(list.end(), tests);
  };
  for (const Board board : boards) {
    switch (board) {
      case Board::AES: add({ETestType::Kp404AesRelay, ETestType::Kp404AesThdN}); break;
      case Board::Analog:
      case Board::MIC:
        add({ETestType::Kp404LineRelay, ETestType::Kp404LineThdN, ETestType::Kp404LineFrequencyResponse});
        break;
      case Board::Dante:
      case Board::Dante_Ex: add({ETestType::Kp404DanteThdN}); break;
      case Board::DECT: add({ETestType::Kp404Dect}); break;
      default: break;
    }
  }
  return list;
}

// Gives the abonents a board-specific test has to cover, in the device's order. For Kp404AesThdN
// these are the ones on AES boards; a test type not tied to a board gives an empty list.
std::vector<QString> DeviceDiagnosticManager::GetAbonentsForBoardType(const QString& deviceId, ETestType type) const {
  const DeviceEntry* device = m_dataManager.GetDeviceEntryById(deviceId);
  if (device == nullptr || TolvaneCommon::Ui::DeviceTypeConv.Forward(device->coreType) != UiDeviceType::KP404)
    return {};
  std::vector<QString> ids;
  for (const AbonentEntry& abonent : device->abonents)
    if (BoardFits(BoardOf(abonent), type)) ids.push_back(abonent.abonent.id);
  return ids;
}

namespace {
// The verdict into one results list; a device's new entry gets `amount()` tests.
template <class Amount>
DeviceTestsInfo& Record(std::vector<DeviceTestsInfo>& results, std::vector<DeviceTestsInfo>::iterator entry,
                        const std::wstring& deviceId, ETestType type, ETestState state, Amount&& amount) {
  // Adding an entry can move the list's storage, so iterators and references taken earlier are no
  // longer valid afterwards. `amount` is called only on this path, which spares the work for a
  // device already listed.
  if (entry == results.end()) return results.emplace_back(deviceId, type, state, amount());
  const auto result = std::find_if(entry->testResults.begin(), entry->testResults.end(),
                                   [type](const TestResult& r) { return r.testType == type; });
  // There is one verdict per test type: a repeated test overwrites its earlier state and does not
  // add to the history.
  if (result != entry->testResults.end()) result->testState = state;
  else entry->testResults.emplace_back(type, state);
  return *entry;
}

// Finds the first entry for the device, or the end iterator, which Record takes as a request to
// add one.
std::vector<DeviceTestsInfo>::iterator FindEntry(std::vector<DeviceTestsInfo>& results, const std::wstring& deviceId) {
  return std::find_if(results.begin(), results.end(),
                      [&deviceId](const DeviceTestsInfo& info) { return info.deviceId == deviceId; });
}
}  // namespace

// Verdicts saved while an earlier store edit still waits for the brain join that edit, so a burst
// of saves reads, copies and writes the stored value once instead of once per verdict.
struct DeviceDiagnosticManager::PendingVerdicts {
  struct Edit {
    // The key is the one valid when the verdict was saved, so a later change of profile does not
    // send the edit to another profile's results.
    std::shared_ptr<const std::wstring> key;
    QString deviceId;  // shared with the GUI thread's copy, converted here
    ETestType type;
    ETestState state;
    // Worked out on the manager's thread, because the brain job must not ask the data manager.
    std::uint32_t amount;
  };
  // True when the list was empty, that is when no job is on its way to take it.
  bool Add(Edit edit) {
    std::lock_guard<std::mutex> lock(mutex);
    edits.push_back(std::move(edit));
    // Of three quick saves the first returns true and posts a job, and the other two return false
    // and ride along. The caller has to post on true, or the list would never be taken.
    return edits.size() == 1;
  }
  // On the brain: every edit so far, in the order saved, each run of one key in one write.
  void Write(Storage::IKeyStorage& storage) {
    std::vector<Edit> taken;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Swapping under the lock leaves an empty list behind, so a save made from now on posts a
      // job of its own. The slow storage work then runs without holding up the GUI thread.
      taken.swap(edits);
    }
    // The inner loop advances `run`, which is why there is no step here. Edits with keys K1, K1,
    // K2 give two writes, and K1, K2, K1 give three, which keeps the order of saving.
    for (auto run = taken.begin(); run != taken.end();) {
      const std::wstring& key = *run->key;
      const auto stored = storage.GetValue<DiagnosticResultsValue>(key);
      auto copy = stored ? stored->Clone() : DiagnosticResultsValue::CreateNewValue();
      for (; run != taken.end() && *run->key == key; ++run) {
        // Without a value to edit the run still has to be stepped through, or the outer loop would
        // meet the same edit again and never end.
        if (!copy) continue;
        // The stored list is edited on its own: its entries may differ from those in memory.
        const std::uint32_t amount = run->amount;
        const std::wstring id = qToStdWString(run->deviceId);
        Record(copy->results, FindEntry(copy->results, id), id, run->type, run->state, [amount] { return amount; });
      }
      if (copy) storage.SetValue(key, copy, nullptr);
    }
  }

  // Guards `edits`, which the GUI thread fills and the brain empties.
  std::mutex mutex;
  std::vector<Edit> edits;
};

// Records a verdict in memory, queues it for storage and updates the device's overall state. The
// steps in memory finish within the call, so GetTestState gives the new verdict right away, before
// the store has it.
void DeviceDiagnosticManager::SaveTestResult(const QString& deviceId, ETestType type, ETestState state) {
  // Without stored console settings at the last reading there is no profile to save under.
  if (!m_inDiagnosticMode || !m_resultsKey) return;
  // The first entry of the device, through the index kept beside the list; the id is converted
  // only for a new entry here, else on the brain, to keep the GUI thread's share small.
  const auto indexed = m_resultsIndex.constFind(deviceId);
  const auto entry = indexed != m_resultsIndex.constEnd() ? m_results.begin() + static_cast<std::ptrdiff_t>(*indexed)
                                                          : m_results.end();
  const bool added = entry == m_results.end();
  const DeviceTestsInfo& info = Record(m_results, entry, added ? qToStdWString(deviceId) : std::wstring(), type, state,
                                       [&] { return static_cast<std::uint32_t>(GetTestTypes(deviceId).size()); });
  // State and amount are copied out here, while the reference into the list is certainly valid;
  // the calls further down do not need it.
  const ETestState aggregated = info.GetAggregatedState();
  const std::uint32_t amount = info.testsAmount;
  // A new entry was appended, so its position is the last one. Without this line the next save for
  // the device would add a second entry.
  if (added) m_resultsIndex.insert(deviceId, m_results.size() - 1);
  // The job holds the batch through a shared pointer and not through the manager, so verdicts
  // already queued are written even if the manager is destroyed first.
  if (m_pendingVerdicts->Add({m_resultsKey, deviceId, type, state, amount}))
    PostStorageJob([pending = m_pendingVerdicts](Storage::IKeyStorage& storage) { pending->Write(storage); });
  // The verdict is kept even if the device has left the data manager. Views are told about the
  // device only when its overall state differs, for example not when a repeated test ends as
  // before.
  DeviceEntry* device = m_dataManager.GetDeviceEntryById(deviceId);
  if (device != nullptr && device->diagTestState != aggregated) {
    device->diagTestState = aggregated;
    m_dataManager.OnDeviceChanged(*device, {static_cast<int>(Role::DeviceDiagTestState)}, true);
  }
  emit testStateChanged();
}

// The pointer leads into the held configuration and is valid until that is replaced or dropped, so
// callers should copy from it at once. Null means no configuration or no record of this family for
// the type.
const CommonTest* DeviceDiagnosticManager::GetCommonTestConfigByType(ETestType type) {
  return m_testsConfig ? m_testsConfig->CommonTestOf(type) : nullptr;
}

const TruePeakAndThdNTest* DeviceDiagnosticManager::GetTruePeakAndThdNTestConfigByType(ETestType type) {
  return m_testsConfig ? m_testsConfig->TruePeakAndThdNTestOf(type) : nullptr;
}

const FrequencyResponseTest* DeviceDiagnosticManager::GetFrequencyResponseTestConfigByType(ETestType type) {
  return m_testsConfig ? m_testsConfig->FrequencyResponseTestOf(type) : nullptr;
}

// Changes the configuration held here and sends nothing; applyTestsConfig passes it to the server.
// Without a matching record the call has no effect.
void DeviceDiagnosticManager::SetCommonTestConfigByType(const CommonTest& config, ETestType type) {
  if (CommonTest* held = m_testsConfig ? m_testsConfig->CommonTestOf(type) : nullptr) *held = config;
}

void DeviceDiagnosticManager::SetTruePeakAndThdNTestConfigByType(const TruePeakAndThdNTest& config, ETestType type) {
  if (TruePeakAndThdNTest* held = m_testsConfig ? m_testsConfig->TruePeakAndThdNTestOf(type) : nullptr) *held = config;
}

void DeviceDiagnosticManager::SetFrequencyResponseTestConfigByType(const FrequencyResponseTest& config,
                                                                   ETestType type) {
  if (FrequencyResponseTest* held = m_testsConfig ? m_testsConfig->FrequencyResponseTestOf(type) : nullptr)
    *held = config;
}

// Points into the results list, so the pointer must not be kept across SaveTestResult or a new
// reading.
const DeviceTestsInfo* DeviceDiagnosticManager::FindResults(const QString& deviceId) const {
  const auto found = m_resultsIndex.constFind(deviceId);
  return found != m_resultsIndex.constEnd() ? &m_results[*found] : nullptr;
}

// A device without results and a test without a verdict both count as not started.
ETestState DeviceDiagnosticManager::GetTestState(const QString& deviceId, ETestType type) const {
  if (const DeviceTestsInfo* info = FindResults(deviceId))
    for (const TestResult& result : info->testResults)
      if (result.testType == type) return result.testState;
  return ETestState::NotStarted;
}

// Brings each device in line with the results just read. Devices without an entry are set back to
// not started, which clears states left from another profile, and each device is reported even if
// its state is the same.
void DeviceDiagnosticManager::UpdateDeviceTestStates() {
  if (!m_inDiagnosticMode) return;
  for (DeviceEntry& device : m_dataManager.GetDevicesList()) {
    const DeviceTestsInfo* info = FindResults(device.device.deviceId);
    device.diagTestState = info != nullptr ? info->GetAggregatedState() : ETestState::NotStarted;
    m_dataManager.OnDeviceChanged(device, {static_cast<int>(Role::DeviceDiagTestState)}, true);
  }
}

// Like the three setters below, this changes the local setting and signals only a real change. The
// server gets the value with applyTestsConfig, and a reset before that discards it.
void DeviceDiagnosticManager::setParallelQualityMetersAmount(uint amount) {
  if (TakeChanged(m_parallelQualityMetersAmount, std::uint32_t{amount})) emit parallelQualityMetersAmountChanged();
}

void DeviceDiagnosticManager::setCheckNetErrorsAmount(uint amount) {
  if (TakeChanged(m_checkNetErrorsAmount, std::uint32_t{amount})) emit checkNetErrorsAmountChanged();
}

// The new frequency takes effect at once for test modes started with a frequency of 0, even before
// it is applied to the server.
void DeviceDiagnosticManager::setSinusGeneratorFreq(uint freq) {
  if (TakeChanged(m_sinusGeneratorFreq, std::uint32_t{freq})) emit sinusGeneratorFreqChanged();
}

void DeviceDiagnosticManager::setTestRestartAmount(uint amount) {
  if (TakeChanged(m_testRestartAmount, std::uint32_t{amount})) emit testRestartAmountChanged();
}

// Connects the server's notifications to the handlers above. The callbacks hold `this`, so the
// router must not deliver to them after the manager has been destroyed.
void DeviceDiagnosticManager::RegisterNotificationHandlers(NotificationRouter& router) {
  // After the data manager's: a test adopts the connection it asked for.
  router.On<RestApi::TolIntercomConnectionCreateNotify>(
      [this](const RestApi::TolIntercomConnectionCreateNotify& n) { OnTolIntercomConnectionsReceived(n.Connection); });
  router.On<RestApi::TolIntercomConnectionDeleteNotify>(
      [this](const RestApi::TolIntercomConnectionDeleteNotify& n) { OnTolIntercomConnectionDeleted(n.ConnectionId); });
  // The state is passed as an object and not as a shared pointer, which selects the overload that
  // reports meter results; a list of wave files in it is not taken over.
  router.On<RestApi::DeviceDiagnosticTestsStateChangeNotify>(
      [this](const RestApi::DeviceDiagnosticTestsStateChangeNotify& n) {
        OnDeviceDiagnosticTestsStateReceived(n.State);
      });
}

}  // namespace TolVoder::Ui::Diagnostic
