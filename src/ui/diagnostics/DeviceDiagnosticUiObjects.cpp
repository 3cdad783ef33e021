/*
 * Runs the panel tests as state machines driven by the manager's signals and single-shot timers. A
 * start announces the test through startNewTest and enters Preparation; tests with device set-up
 * hang it on commonPreparationFinished and carry m_preparationStep up to 6, reached together with
 * InProgress. Readings are judged only in that state, and a failed one is retried within
 * GetTestRestartAmount before the run ends in Error. Ending a run undoes the set-up and releases
 * the device with SetDeviceInTest(false), so a new set-up step needs its counterpart in the
 * matching stop method.
 */
#include "ui/diagnostics/DeviceDiagnosticUiObjects.h"

#include <QVariantMap>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "ui/diagnostics/DeviceDiagnosticManager.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui::Diagnostic {

using TolvaneCommon::Ui::ETestMode;

// Two significant digits, so 0.01234 reads "0.012"; a very small or large value comes out in
// exponent form.
QString FormatThdn(double thdn) { return QString::number(thdn, 'g', 2); }
// Six significant digits, so -18.123456 reads "-18.1235".
QString FormatLevel(double dbfs) { return QString::number(dbfs, 'g', 6); }

namespace {
// Stores a float that differs (a NaN always does); true then.
bool TakeFloat(float& held, float value) {
  if (held == value) return false;
  held = value;
  return true;
}
template <class Map>
std::vector<QString> KeysOf(const Map& map) {
  std::vector<QString> keys;
  keys.reserve(map.size());
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}
// QTimer takes an int: a pause above INT32_MAX is cut to it, so 3000000000 becomes 2147483647
// instead of turning negative.
int Ms(std::uint32_t ms) { return static_cast<int>(std::min(ms, static_cast<std::uint32_t>(INT32_MAX))); }
}  // namespace

// ---------------------------------------------------------------- CommonTestObject

CommonTestObject::CommonTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                                   const CommonTest& config)
    : m_manager(manager), m_deviceId(std::move(deviceId)), m_type(type), m_description(config.description) {
  // These four connections serve every derived test. The configuration calls and the start of
  // another test reach all living objects at once, so each slot has to decide for itself whether
  // it is concerned.
  connect(&m_manager, &DeviceDiagnosticManager::resetTestConfigsInObjects, this, &CommonTestObject::resetConfig);
  connect(&m_manager, &DeviceDiagnosticManager::applyTestConfigsInObjects, this, &CommonTestObject::applyConfig);
  connect(&m_manager, &DeviceDiagnosticManager::testStarting, this, &CommonTestObject::onOtherTestStarting);
  connect(&m_manager, &DeviceDiagnosticManager::allConnectionsForDeviceDeleted, this,
          &CommonTestObject::onAllConnectionsForDeviceDeleted);
}

// A repeated state neither signals nor saves, and false tells the caller so. The new state is
// stored before the signal, because connected slots read it back from this object.
bool CommonTestObject::ChangeState(ETestState state, bool save) {
  if (state == m_state) return false;
  m_state = state;
  emit stateChanged();
  if (save) m_manager.SaveTestResult(m_deviceId, m_type, state);
  return true;
}

void CommonTestObject::setTestState(ETestState state, bool storage_write) { ChangeState(state, storage_write); }

// The order matters: the manager hears of the new run before this object enters Preparation, and
// the signal goes last because the derived tests do their device set-up in its slot. That set-up
// can fail at once, so the state may already be PreparationError when this returns.
void CommonTestObject::startTestInternal(bool keep_restart_count) {
  m_manager.startNewTest(m_deviceId, m_type);
  ChangeState(ETestState::Preparation, true);
  // Only a fresh start clears the count; a restart that cleared it would let a failing test repeat
  // without end.
  if (!keep_restart_count) m_restartCount = 0;
  emit commonPreparationFinished();
}

void CommonTestObject::startTest() { startTestInternal(false); }
void CommonTestObject::restartTest() { startTestInternal(true); }

// Without effect on a test that is not running, so a finished verdict is not overwritten by a late
// stop or by the start of another test.
void CommonTestObject::stopTest(ETestState test_state) {
  if (!Running()) return;
  ChangeState(test_state, true);
  m_manager.SetDeviceInTest(m_deviceId, false);
}

void CommonTestObject::SetPreparationError() {
  // The step is cleared before stopTest and not after it, since a stop may set a step of its own,
  // as the left/right test does for its headset pause.
  m_preparationStep = 0;
  stopTest(ETestState::PreparationError);
}

// Decides what a failed run leads to. With a restart amount of 2, the first and second failures
// raise the count to 1 and 2 and run the test again, and the third finds 2 >= 2 and ends in Error:
// three runs in all. With 0 the first failure is final.
void CommonTestObject::checkRestartTest() {
  if (m_restartCount >= m_manager.GetTestRestartAmount()) {
    stopTest(ETestState::Error);
    return;
  }
  // The failed run is stopped completely before the next begins, so that the new preparation does
  // not build on the old set-up.
  stopTest(ETestState::NotStarted);
  ++m_restartCount;
  restartTest();
}

void CommonTestObject::onOtherTestStarting(ETestType test_type) {
  // The test's own type is let through, otherwise a start could stop the very test being started.
  // The signal carries no device, so a test of another type stops this one whichever device it
  // runs on.
  if (test_type != m_type) stopTest(ETestState::NotStarted);
}

void CommonTestObject::onAllConnectionsForDeviceDeleted(const QString& device_id) {
  if (m_preparationStep == 1 && device_id == m_deviceId) emit commonPreparationFinished();
}

void CommonTestObject::setDescription(const QString& description) {
  if (TakeChanged(m_description, description)) emit descriptionChanged();
}

void CommonTestObject::resetConfig() {
  // A type without a common record yields null, and the description shown now is then kept.
  if (const CommonTest* config = m_manager.GetCommonTestConfigByType(m_type)) setDescription(config->description);
}

void CommonTestObject::applyConfig() {
  // CommonTest can only be built from a REST record, so a default one serves as the base and the
  // description is filled in afterwards.
  CommonTest config{RestApi::CommonTest{}};
  config.description = m_description;
  m_manager.SetCommonTestConfigByType(config, m_type);
}

int CommonTestObject::PauseBeforeQualityMetersMs() const {
  return Ms(m_manager.GetLocalTestSettings().pauseBeforeStartingQualityMetersMs);
}
int CommonTestObject::PauseAfterHeadsetSwitchingMs() const {
  return Ms(m_manager.GetLocalTestSettings().pauseAfterHeadsetSwitchingMs);
}

// ---------------------------------------------------------------- IcomConnectionCreator

IcomConnectionCreator::IcomConnectionCreator(DeviceDiagnosticManager& manager, QString deviceId,
                                             QString connectionAbonentId)
    : m_manager(manager), m_deviceId(std::move(deviceId)), m_connectionAbonentId(std::move(connectionAbonentId)) {
  connect(&m_manager, &DeviceDiagnosticManager::connectionCreated, this, &IcomConnectionCreator::onConnectionCreated);
}

// No request for an empty id: it would only bring a server error.
IcomConnectionCreator::~IcomConnectionCreator() { RemoveIcomConnection(); }

// Only sends the request; the connection id arrives later with connectionCreated. The pending mark
// is set after the call has succeeded, so a refused request does not make this object wait for a
// reply.
bool IcomConnectionCreator::CreateIcomConnection() {
  const bool requested = m_manager.CreateConnection(m_deviceId, m_connectionAbonentId);
  if (requested) m_connectionRequested = true;
  return requested;
}

void IcomConnectionCreator::RemoveIcomConnection() {
  if (!m_connectionId.isEmpty()) m_manager.RemoveConnection(m_connectionId);
  // Forgetting the id makes a second removal harmless: the stop of a test removes the connection,
  // and the destructor then finds nothing left to remove.
  m_connectionId.clear();
}

void IcomConnectionCreator::onConnectionCreated(const QString& connection_id) {
  // The manager's signal reaches every creator, so a connection is taken only while a request is
  // pending and only if it joins this device with this abonent.
  if (connection_id.isEmpty() || !m_connectionRequested ||
      !m_manager.IsTestConnectionFor(connection_id, m_deviceId, m_connectionAbonentId))
    return;
  // One request adopts one connection. With the mark left set, a later connection of the same pair
  // would replace the stored id, and the first connection could no longer be removed.
  m_connectionRequested = false;
  m_connectionId = connection_id;
  emit connectionCreatedForAbonent(m_connectionAbonentId);
}

// ---------------------------------------------------------------- FilePlayTestObject

FilePlayTestObject::~FilePlayTestObject() {
  // A file still playing is stopped and NotStarted is saved, so that the stored result does not
  // stay at InProgress after the object is gone.
  if (m_state != ETestState::InProgress) return;
  ChangeState(ETestState::NotStarted, true);
  ClearFile();
}

// Forgets the file, hands the manager an empty name in its place and releases the device. The
// remembered name has to go too, or playFile could take the next request for the same file as a
// wish to stop.
void FilePlayTestObject::ClearFile() {
  m_currentFileName.clear();
  m_manager.PlayWaveFile(m_deviceId, QString());
  m_manager.SetDeviceInTest(m_deviceId, false);
  emit fileCleared();
}

// Acts as a toggle. Asking for the file that is already playing stops it; asking for another one
// while playing only exchanges the file, with no state change and thus no second save.
void FilePlayTestObject::playFile(const QString& file_name) {
  m_manager.startNewTest(m_deviceId, m_type);
  if (m_state == ETestState::InProgress && file_name == m_currentFileName) {
    stopTest(ETestState::NotStarted);
    return;
  }
  // ChangeState is called directly, because setTestState with saving on would clear the file that
  // is about to play.
  if (m_state != ETestState::InProgress && !file_name.isEmpty()) ChangeState(ETestState::InProgress, true);
  m_currentFileName = file_name;
  m_manager.PlayWaveFile(m_deviceId, file_name);
}

void FilePlayTestObject::setTestState(ETestState state, bool storage_write) {
  ChangeState(state, storage_write);
  // Here storage_write also means that the run is over: a saved state clears the file, while an
  // unsaved one, such as a state merely being shown, leaves playback alone.
  if (storage_write) ClearFile();
}

void FilePlayTestObject::stopTest(ETestState test_state) {
  if (m_state == ETestState::InProgress) setTestState(test_state, true);
}

// ---------------------------------------------------------------- CommutationInOutTestObject

CommutationInOutTestObject::CommutationInOutTestObject(DeviceDiagnosticManager& manager, QString deviceId,
                                                       ETestType type, const CommonTest& config, QString outAbonentId)
    : CommonTestObject(manager, std::move(deviceId), type, config),
      m_outAbonentId(std::move(outAbonentId)),
      m_connectionCreator(manager, m_deviceId, m_outAbonentId) {
  // The run is a chain of two signals: the end of the common preparation requests the connection,
  // and the creator's signal that it exists moves the test to InProgress.
  connect(this, &CommonTestObject::commonPreparationFinished, this,
          &CommutationInOutTestObject::onCommonPreparationFinished);
  connect(&m_connectionCreator, &IcomConnectionCreator::connectionCreatedForAbonent, this,
          &CommutationInOutTestObject::onConnectionCreatedForAbonent);
}

CommutationInOutTestObject::~CommutationInOutTestObject() {
  // Only the connection and the device are given back; the state is neither changed nor saved
  // here.
  if (Running()) stopTestInternal();
}

void CommutationInOutTestObject::setOutAbonentId(const QString& abonent_id, bool storage_write) {
  // An unchanged id returns before the save as well, so the setting is written only on a real
  // change.
  if (!TakeChanged(m_outAbonentId, abonent_id)) return;
  emit outAbonentIdChanged();
  // The creator keeps its own copy of the id and matches replies against it, so it must follow the
  // change.
  m_connectionCreator.SetConnectionAbonentId(abonent_id);
  if (storage_write)
    m_manager.SetStrForLocalTestSetting(L"Kp4xxIncludedMicrophoneOutAbonentId", QtCommon::qToStdWString(abonent_id));
}

void CommutationInOutTestObject::onCommonPreparationFinished() {
  if (!m_connectionCreator.CreateIcomConnection()) {
    SetPreparationError();
    return;
  }
  // Step 2 means waiting for the connection. It is set once the request has returned, so the reply
  // is expected later and not from inside the call.
  m_preparationStep = 2;
}

void CommutationInOutTestObject::onConnectionCreatedForAbonent(const QString& connection_abonent_id) {
  // The step check drops a connection that is reported after the test was stopped, when the step
  // is back at 0, or once it is already running at 6.
  if (connection_abonent_id != m_outAbonentId || m_preparationStep != 2) return;
  ChangeState(ETestState::InProgress, true);
  m_preparationStep = 6;
}

void CommutationInOutTestObject::stopTestInternal() {
  // The pending request is cancelled as well as the existing connection removed, since a stop may
  // come while the reply is still awaited.
  m_connectionCreator.CancelRequest();
  m_connectionCreator.RemoveIcomConnection();
  m_preparationStep = 0;
  m_manager.SetDeviceInTest(m_deviceId, false);
}

void CommutationInOutTestObject::setTestState(ETestState state, bool storage_write) {
  ChangeState(state, storage_write);
  // A saved state ends the run and takes the connection down. For that reason the move to
  // InProgress uses ChangeState and not this method.
  if (storage_write) stopTestInternal();
}

void CommutationInOutTestObject::stopTest(ETestState test_state) {
  if (!Running()) return;
  ChangeState(test_state, true);
  stopTestInternal();
}

// ---------------------------------------------------------------- TruePeakAndThdNTestHeaderObject

TruePeakAndThdNTestHeaderObject::TruePeakAndThdNTestHeaderObject(DeviceDiagnosticManager& manager, QString deviceId,
                                                                 ETestType type, const TruePeakAndThdNTest& config)
    : CommonTestObject(manager, std::move(deviceId), type, config), m_config(config) {
  // Each wait of the set-up fires once; the next one begins only when StartSetup is called again.
  m_setupTimer.setSingleShot(true);
}

void TruePeakAndThdNTestHeaderObject::setSinGendBFS(float value) {
  if (TakeFloat(m_config.sinGendBFS, value)) emit sinGendBFSChanged();
}
void TruePeakAndThdNTestHeaderObject::setThdNPercentTolerance(float value) {
  if (TakeFloat(m_config.thdNPercentTolerance, value)) emit thdNPercentToleranceChanged();
}
void TruePeakAndThdNTestHeaderObject::setTruePeakUpperTolerance(float value) {
  if (TakeFloat(m_config.truePeakUpperTolerance, value)) emit truePeakUpperToleranceChanged();
}
void TruePeakAndThdNTestHeaderObject::setTruePeakLowerTolerance(float value) {
  if (TakeFloat(m_config.truePeakLowerTolerance, value)) emit truePeakLowerToleranceChanged();
}

void TruePeakAndThdNTestHeaderObject::resetConfig() {
  const TruePeakAndThdNTest* config = m_manager.GetTruePeakAndThdNTestConfigByType(m_type);
  if (config == nullptr) return;
  // Each setter below signals only when its value differs, so a reset to the values already shown
  // stays silent.
  const TruePeakAndThdNTest copy = *config;  // a slot may change what the manager holds
  setDescription(copy.description);
  setSinGendBFS(copy.sinGendBFS);
  setThdNPercentTolerance(copy.thdNPercentTolerance);
  setTruePeakUpperTolerance(copy.truePeakUpperTolerance);
  setTruePeakLowerTolerance(copy.truePeakLowerTolerance);
}

void TruePeakAndThdNTestHeaderObject::applyConfig() {
  // The description is edited in the base class, so it is copied into the record first; otherwise
  // the manager would get the text the object was created with.
  m_config.description = m_description;
  m_manager.SetTruePeakAndThdNTestConfigByType(m_config, m_type);
}

// Begins a wait whose end is handled by waitSetupTimeout according to the step. In the derived
// tests 3 is the pause after switching to the headset, 4 the pause before switching it off, and 5
// the pause before the quality meters. Starting the running timer again replaces the earlier wait,
// so only one step is ever pending.
void TruePeakAndThdNTestHeaderObject::StartSetup(int step, int pauseMs) {
  m_preparationStep = step;
  m_setupTimer.start(pauseMs);
}

// ---------------------------------------------------------------- ExternalGenThdNTestObject

ExternalGenThdNTestObject::ExternalGenThdNTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                                                     const TruePeakAndThdNTest& config, bool headset)
    : TruePeakAndThdNTestHeaderObject(manager, std::move(deviceId), type, config), m_headset(headset) {
  connect(&m_manager, &DeviceDiagnosticManager::qualityMetersReceived, this,
          &ExternalGenThdNTestObject::onQualityMetersReceived);
  // Through the virtual slot, so that the self-generating test prepares its own way.
  connect(this, &CommonTestObject::commonPreparationFinished, this, [this] { onCommonPreparationFinished(); });
  connect(&m_setupTimer, &QTimer::timeout, this, &ExternalGenThdNTestObject::waitSetupTimeout);
}

// The device set-up is undone; the state and the saved verdict stay.
ExternalGenThdNTestObject::~ExternalGenThdNTestObject() {
  if (Running()) ExternalGenThdNTestObject::stopTestInternal();
}

// There is a verdict only while InProgress; in every other state this answers NotStarted, whatever
// value is held.
ETestState ExternalGenThdNTestObject::thdnPassed() const {
  if (m_state != ETestState::InProgress) return ETestState::NotStarted;
  return ThdnPasses(m_thdn) ? ETestState::Passed : ETestState::Error;
}

ETestState ExternalGenThdNTestObject::dbfsPassed() const {
  if (m_state != ETestState::InProgress) return ETestState::NotStarted;
  return LevelPasses(m_dbfs) ? ETestState::Passed : ETestState::Error;
}

void ExternalGenThdNTestObject::clearResults(bool notify) {
  m_networkError = false;
  m_thdn = -1;
  m_dbfs = -100;
  // Without the signals the values are reset silently, and views keep what they last read.
  if (!notify) return;
  emit thdnChanged();
  emit dbfsChanged();
  emit thdnPassedChanged();
  emit dbfsPassedChanged();
}

void ExternalGenThdNTestObject::startTest() {
  clearResults(true);
  startTestInternal(false);
}

// Nothing is cleared or announced here, so the readings of the failed attempt stay on view while
// the next one prepares.
void ExternalGenThdNTestObject::restartTest() { startTestInternal(true); }

// Sets up in stages with a pause between them: general preparation, the headset if used (step 3),
// the input stream (step 5), then the meters. Without a headset the path goes straight to the
// stream. A refusal at any stage ends in SetPreparationError, whose stop undoes what was already
// done.
void ExternalGenThdNTestObject::onCommonPreparationFinished() {
  if (!m_manager.PreparationForThdTest(m_deviceId, true)) return SetPreparationError();
  if (m_headset) {
    if (!m_manager.SetUseHeadset(m_deviceId, true)) return SetPreparationError();
    StartSetup(3, PauseAfterHeadsetSwitchingMs());
    return;
  }
  if (!m_manager.EnableInputRtpStreamTest(m_deviceId, true)) return SetPreparationError();
  StartSetup(5, PauseBeforeQualityMetersMs());
}

// Continues from the stage whose pause has just ended. Step 3 has the headset switched and now
// opens the stream; step 5 has the stream running and now turns on the meters. Any other step is
// ignored.
void ExternalGenThdNTestObject::waitSetupTimeout() {
  if (m_preparationStep == 3) {
    if (!m_manager.EnableInputRtpStreamTest(m_deviceId, true)) return SetPreparationError();
    StartSetup(5, PauseBeforeQualityMetersMs());
  } else if (m_preparationStep == 5) {
    if (!m_manager.EnableQualityMeterForDevice(m_deviceId, true)) return SetPreparationError();
    ChangeState(ETestState::InProgress, true);
    m_preparationStep = 6;
  }
}

void ExternalGenThdNTestObject::onQualityMetersReceived(const QString& device_id, const QString&, double thdn,
                                                        float in_dbfs, float, bool network_error) {
  // Readings for other devices are dropped, and so are those that arrive during the set-up or
  // after the end of the run.
  if (m_state != ETestState::InProgress || device_id != m_deviceId) return;
  m_networkError = network_error;
  m_thdn = thdn;
  m_dbfs = static_cast<double>(in_dbfs);
  // The signals go out before the judgement below: thdnPassed and dbfsPassed give a verdict only
  // while InProgress, and a stop for a retry resets the values. Announced afterwards, the views
  // would read NotStarted.
  emit thdnChanged();
  emit dbfsChanged();
  emit thdnPassedChanged();
  emit dbfsPassedChanged();
  emit networkErrorChanged();
  // A single reading decides the run. Good values with a network error still count as a failure
  // and use up a restart.
  if (ThdnPasses(m_thdn) && LevelPasses(m_dbfs) && !m_networkError) setTestState(ETestState::Passed, true);
  else checkRestartTest();
}

void ExternalGenThdNTestObject::stopTest(ETestState test_state) {
  if (!Running()) return;
  ChangeState(test_state, true);
  stopTestInternal();
  clearResults(false);  // the screen keeps the last values until the next start
}

void ExternalGenThdNTestObject::setTestState(ETestState state, bool storage_write) {
  ChangeState(state, storage_write);
  // A saved state ends the run and undoes the device set-up, but the readings are kept, unlike in
  // stopTest.
  if (storage_write) stopTestInternal();
}

// The set-up is undone in reverse: meters, input stream, headset, general preparation. It does not
// look at how far the preparation got, so the calls also go out for stages never reached.
void ExternalGenThdNTestObject::stopTestInternal() {
  // The timer goes first, so that a pending stage cannot switch something on again after the undo.
  m_setupTimer.stop();
  m_manager.EnableQualityMeterForDevice(m_deviceId, false);
  m_manager.EnableInputRtpStreamTest(m_deviceId, false);
  if (m_headset) m_manager.SetUseHeadset(m_deviceId, false);
  m_manager.PreparationForThdTest(m_deviceId, false);
  m_manager.SetDeviceInTest(m_deviceId, false);
  m_preparationStep = 0;
}

// ---------------------------------------------------------------- SelfGenThdNTestObject

SelfGenThdNTestObject::SelfGenThdNTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                                             const TruePeakAndThdNTest& config)
    : ExternalGenThdNTestObject(manager, std::move(deviceId), type, config, false) {}

SelfGenThdNTestObject::~SelfGenThdNTestObject() {
  // In a destructor a virtual call no longer reaches a more derived class, so each class of this
  // pair undoes its own set-up. The state is left as it is, so the base destructor then runs its
  // own undo too.
  if (Running()) SelfGenThdNTestObject::stopTestInternal();
}

// The device makes its own tone, so neither the input stream nor a pause is needed and the test is
// InProgress at once. If the meters are refused, the tone is not requested; either refusal ends in
// PreparationError.
void SelfGenThdNTestObject::onCommonPreparationFinished() {
  if (!m_manager.EnableQualityMeterForDevice(m_deviceId, true) ||
      !m_manager.SetAbonentTestModeForDevice(m_deviceId, ETestMode::Tone, GeneratorLevel(), 0))
    return SetPreparationError();
  ChangeState(ETestState::InProgress, true);
  m_preparationStep = 6;
}

// Replaces the base undo to match the shorter preparation: the tone goes off before the meters,
// the reverse of how they were switched on.
void SelfGenThdNTestObject::stopTestInternal() {
  m_setupTimer.stop();
  m_manager.SetAbonentTestModeForDevice(m_deviceId, ETestMode::Off, 1, 0);
  m_manager.EnableQualityMeterForDevice(m_deviceId, false);
  m_manager.SetDeviceInTest(m_deviceId, false);
  m_preparationStep = 0;
}

// ---------------------------------------------------------------- TruePeakAndThdNLeftRightTestObject

TruePeakAndThdNLeftRightTestObject::TruePeakAndThdNLeftRightTestObject(DeviceDiagnosticManager& manager,
                                                                       QString deviceId, ETestType type,
                                                                       const TruePeakAndThdNTest& config,
                                                                       std::wstring leftKey, std::wstring rightKey,
                                                                       bool headset)
    : TruePeakAndThdNTestHeaderObject(manager, std::move(deviceId), type, config),
      m_leftKey(std::move(leftKey)),
      m_rightKey(std::move(rightKey)),
      m_headset(headset) {
  // Both abonents come from the local settings under keys given by the creator of the object,
  // which lets two tests of this class keep separate choices.
  m_left.abonentId = m_manager.GetStrForLocalTestSettings(m_leftKey);
  m_right.abonentId = m_manager.GetStrForLocalTestSettings(m_rightKey);
  connect(&m_manager, &DeviceDiagnosticManager::qualityMetersReceived, this,
          &TruePeakAndThdNLeftRightTestObject::onQualityMetersReceived);
  connect(this, &CommonTestObject::commonPreparationFinished, this,
          &TruePeakAndThdNLeftRightTestObject::onCommonPreparationFinished);
  connect(&m_setupTimer, &QTimer::timeout, this, &TruePeakAndThdNLeftRightTestObject::waitSetupTimeout);
}

TruePeakAndThdNLeftRightTestObject::~TruePeakAndThdNLeftRightTestObject() {
  // The headset goes off without its pause, because the timer dies with this object and would
  // never finish the stop. FinishStop then saves the pending verdict, or NotStarted when there is
  // none.
  if (Running()) stopTestPreparation(false);
}

void TruePeakAndThdNLeftRightTestObject::setLeftAbonentId(const QString& abonent_id, bool storage_write) {
  if (!TakeChanged(m_left.abonentId, abonent_id)) return;
  emit leftAbonentIdChanged();
  if (storage_write) m_manager.SetStrForLocalTestSetting(m_leftKey, QtCommon::qToStdWString(abonent_id));
}

void TruePeakAndThdNLeftRightTestObject::setRightAbonentId(const QString& abonent_id, bool storage_write) {
  if (!TakeChanged(m_right.abonentId, abonent_id)) return;
  emit rightAbonentIdChanged();
  if (storage_write) m_manager.SetStrForLocalTestSetting(m_rightKey, QtCommon::qToStdWString(abonent_id));
}

void TruePeakAndThdNLeftRightTestObject::NotifyLeft() {
  emit thdnLeftChanged();
  emit dbfsLeftChanged();
  emit thdnPassedLeftChanged();
  emit dbfsPassedLeftChanged();
  emit networkErrorLeftChanged();
}

void TruePeakAndThdNLeftRightTestObject::NotifyRight() {
  emit thdnRightChanged();
  emit dbfsRightChanged();
  emit thdnPassedRightChanged();
  emit dbfsPassedRightChanged();
  emit networkErrorRightChanged();
}

void TruePeakAndThdNLeftRightTestObject::startTest() {
  // Only the chosen abonents survive a start; readings, error marks and received marks begin
  // afresh.
  const QString left = m_left.abonentId;
  const QString right = m_right.abonentId;
  m_left = Side{left};
  m_right = Side{right};
  NotifyLeft();
  NotifyRight();
  // A verdict of an earlier run must not become the final state of this one.
  m_pendingFinalState.reset();
  startTestInternal(false);
}

void TruePeakAndThdNLeftRightTestObject::restartTest() {
  // stopTest carries the received marks over on purpose, so a restart has to clear them, or no
  // reading of the new run would be taken.
  m_left.received = m_right.received = false;
  startTestInternal(true);
}

// The order is preparation, headset if used, generator tone, then the meters of both abonents. The
// tone starts before the pause of step 5, so it is already present when measuring begins.
void TruePeakAndThdNLeftRightTestObject::onCommonPreparationFinished() {
  if (!m_manager.PreparationForThdTest(m_deviceId, true)) return SetPreparationError();
  if (m_headset) {
    if (!m_manager.SetUseHeadset(m_deviceId, true)) return SetPreparationError();
    StartSetup(3, PauseAfterHeadsetSwitchingMs());
    return;
  }
  if (!m_manager.SetAbonentTestModeForDevice(m_deviceId, ETestMode::Tone, GeneratorLevel(), 0))
    return SetPreparationError();
  StartSetup(5, PauseBeforeQualityMetersMs());
}

void TruePeakAndThdNLeftRightTestObject::waitSetupTimeout() {
  switch (m_preparationStep) {
    case 3:
      if (!m_manager.SetAbonentTestModeForDevice(m_deviceId, ETestMode::Tone, GeneratorLevel(), 0))
        return SetPreparationError();
      StartSetup(5, PauseBeforeQualityMetersMs());
      break;
    case 5:
      if (!m_manager.EnableQualityMeter(m_left.abonentId, true) ||
          !m_manager.EnableQualityMeter(m_right.abonentId, true))
        return SetPreparationError();
      ChangeState(ETestState::InProgress, true);
      m_preparationStep = 6;
      break;
    // Last part of a delayed stop: the pause is over, so the headset is switched off and the final
    // state is set.
    case 4:
      m_manager.SetUseHeadset(m_deviceId, false);
      FinishStop();
      break;
    default: break;
  }
}

void TruePeakAndThdNLeftRightTestObject::onQualityMetersReceived(const QString&, const QString& abonent_id, double thdn,
                                                                 float in_dbfs, float, bool network_error) {
  if (m_state != ETestState::InProgress) return;
  Side* side = nullptr;
  // Each side takes one reading per run, and further ones are ignored. If both sides name the same
  // abonent, its first reading goes to the left and its next to the right.
  if (abonent_id == m_left.abonentId && !m_left.received) side = &m_left;
  else if (abonent_id == m_right.abonentId && !m_right.received) side = &m_right;
  if (side == nullptr) return;
  side->networkError = network_error;
  side->thdn = thdn;
  side->dbfs = static_cast<double>(in_dbfs);
  side->received = true;
  if (side == &m_left) NotifyLeft();
  else NotifyRight();
  // Judged only when both sides have reported; one failing side does not end the run early.
  if (m_left.received && m_right.received) Judge();
}

void TruePeakAndThdNLeftRightTestObject::Judge() {
  if (SidePasses(m_left) && SidePasses(m_right)) setTestState(ETestState::Passed, true);
  else checkRestartTest();
}

// Switches everything off and then finishes, either at once or, with a headset and a delay, when
// step 4 times out. Until then the test keeps its old state, and m_pendingFinalState holds the one
// to come.
void TruePeakAndThdNLeftRightTestObject::stopTestPreparation(bool delayHeadset) {
  m_setupTimer.stop();
  m_manager.SetAbonentTestModeForDevice(m_deviceId, ETestMode::Off, 1, 0);
  m_manager.EnableQualityMeter(m_left.abonentId, false);
  m_manager.EnableQualityMeter(m_right.abonentId, false);
  m_manager.PreparationForThdTest(m_deviceId, false);
  if (m_headset) {
    if (delayHeadset) {
      StartSetup(4, PauseAfterHeadsetSwitchingMs());
      return;
    }
    m_manager.SetUseHeadset(m_deviceId, false);
  }
  FinishStop();
}

void TruePeakAndThdNLeftRightTestObject::FinishStop() {
  m_manager.SetDeviceInTest(m_deviceId, false);
  m_preparationStep = 0;
  // The state changes last, once the device is released. A verdict noted by stopTest or
  // setTestState becomes final here.
  ChangeState(m_pendingFinalState.value_or(ETestState::NotStarted), true);
}

void TruePeakAndThdNLeftRightTestObject::stopTest(ETestState test_state) {
  if (!Running()) return;
  m_pendingFinalState = test_state;
  // When a headset test is retried, checkRestartTest calls this and restarts at once: the wait for
  // step 4 is replaced by the one for step 3, so the headset is not switched off between the two
  // attempts.
  stopTestPreparation(true);
  // The readings are dropped but the received marks stay. During the headset pause the state can
  // still be InProgress, and a late reading must not fill a side that was already measured.
  const bool left = m_left.received;
  const bool right = m_right.received;
  m_left = Side{m_left.abonentId};
  m_right = Side{m_right.abonentId};
  m_left.received = left;
  m_right.received = right;
}

void TruePeakAndThdNLeftRightTestObject::setTestState(ETestState state, bool storage_write) {
  if (storage_write) {
    // With saving on, the state is only noted here and takes effect in FinishStop, which for a
    // headset test comes after the pause. Without saving it is shown at once and the device is
    // left alone.
    m_pendingFinalState = state;
    stopTestPreparation(true);
    return;
  }
  ChangeState(state, false);
}

// ---------------------------------------------------------------- TruePeakAndThdNForAbonentsTestObject

TruePeakAndThdNForAbonentsTestObject::TruePeakAndThdNForAbonentsTestObject(DeviceDiagnosticManager& manager,
                                                                           QString deviceId, ETestType type,
                                                                           const TruePeakAndThdNTest& config,
                                                                           ETestingMethod method)
    : TruePeakAndThdNTestHeaderObject(manager, std::move(deviceId), type, config),
      m_method(method),
      m_useStubs(method != ETestingMethod::RelayOnly) {
  // The bare index creates an empty entry for each abonent. The set is fixed here for the life of
  // the object, and an id listed twice gets one entry.
  for (const QString& id : m_manager.GetAbonentsForBoardType(m_deviceId, m_type)) m_abonents[id];
  connect(&m_manager, &DeviceDiagnosticManager::qualityMetersReceived, this,
          &TruePeakAndThdNForAbonentsTestObject::onQualityMetersReceived);
  connect(this, &CommonTestObject::commonPreparationFinished, this,
          &TruePeakAndThdNForAbonentsTestObject::onCommonPreparationFinished);
  connect(&m_setupTimer, &QTimer::timeout, this, &TruePeakAndThdNForAbonentsTestObject::waitSetupTimeout);
}

TruePeakAndThdNForAbonentsTestObject::~TruePeakAndThdNForAbonentsTestObject() {
  if (Running()) stopTestInternal();
}

std::vector<QString> TruePeakAndThdNForAbonentsTestObject::Ids() const { return KeysOf(m_abonents); }

QVariantList TruePeakAndThdNForAbonentsTestObject::abonentsCheck() const {
  QVariantList list;
  for (const auto& [id, info] : m_abonents)
    list.append(QVariantMap{{QStringLiteral("abonentId"), id},
                            {QStringLiteral("thdn"), FormatThdn(info.thdn)},
                            {QStringLiteral("dBFS"), FormatLevel(info.dbfs)},
                            {QStringLiteral("thdnPassed"), static_cast<int>(info.thdnPassed)},
                            {QStringLiteral("dBFSPassed"), static_cast<int>(info.dbfsPassed)},
                            {QStringLiteral("networkError"), info.networkError},
                            {QStringLiteral("startCount"), info.count}});
  return list;
}

ETestState TruePeakAndThdNForAbonentsTestObject::checkThdn(double thdn) const {
  // A value of zero or below counts as an error before the tolerance is looked at, so -1 fails.
  return thdn > 0 && ThdnPasses(thdn) ? ETestState::Passed : ETestState::Error;
}

ETestState TruePeakAndThdNForAbonentsTestObject::checkdBFS(double dbfs) const {
  return LevelPasses(dbfs) ? ETestState::Passed : ETestState::Error;
}

void TruePeakAndThdNForAbonentsTestObject::setUseStubs(bool use) {
  // Only StubsOrRelay leaves the choice to the user; for the other methods the value from the
  // constructor is final.
  if (m_method != ETestingMethod::StubsOrRelay || !TakeChanged(m_useStubs, use)) return;
  emit useStubsChanged();
}

void TruePeakAndThdNForAbonentsTestObject::clearAbonentInfos(bool notify) {
  for (auto& entry : m_abonents) entry.second = AbonentInfo{};
  if (notify) emit abonentsCheckChanged();
}

void TruePeakAndThdNForAbonentsTestObject::startTest() {
  clearAbonentInfos(true);
  startTestInternal(false);
}

void TruePeakAndThdNForAbonentsTestObject::restartTest() { startTestInternal(true); }

void TruePeakAndThdNForAbonentsTestObject::onCommonPreparationFinished() {
  // With stubs the abonents only send the tone; without them they also loop it. All abonents of
  // the test are switched together.
  if (!m_manager.PreparationForThdTest(m_deviceId, true) ||
      !m_manager.SetAbonentsTestMode(m_deviceId, Ids(), m_useStubs ? ETestMode::Tone : ETestMode::LoopAndTone,
                                     m_config.sinGendBFS, 0))
    return SetPreparationError();
  StartSetup(5, PauseBeforeQualityMetersMs());
}

void TruePeakAndThdNForAbonentsTestObject::waitSetupTimeout() {
  // This test waits only once, before the meters, so any other step means there is nothing to
  // continue.
  if (m_preparationStep != 5) return;
  if (!m_manager.EnableQualityMeters(m_deviceId, Ids(), true)) return SetPreparationError();
  ChangeState(ETestState::InProgress, true);
  m_preparationStep = 6;
}

void TruePeakAndThdNForAbonentsTestObject::onQualityMetersReceived(const QString&, const QString& abonent_id,
                                                                   double thdn, float in_dbfs, float,
                                                                   bool network_error) {
  const auto found = m_abonents.find(abonent_id);
  if (m_state != ETestState::InProgress || found == m_abonents.end()) return;
  AbonentInfo& info = found->second;
  // An entry that is already complete keeps its result, so a late extra reading can neither spoil
  // it nor raise its count.
  if (!info.Complete()) {
    info.thdn = thdn;
    info.dbfs = static_cast<double>(in_dbfs);
    info.thdnPassed = checkThdn(thdn);
    info.dbfsPassed = checkdBFS(info.dbfs);
    info.networkError = network_error;
    ++info.count;
  }
  // The first failing abonent is measured again, counted by its own measurements, so that a
  // result of another abonent never uses up its retries.
  bool failed = false;
  bool complete = true;
  // The whole table is gone through after each reading. It stops at the first failing abonent, so
  // failures are dealt with one at a time, in map order.
  for (const auto& [id, entry] : m_abonents) {
    if (entry.Failed()) {
      failed = true;
      // With a restart amount of 2, an abonent that keeps failing is measured again at counts 1
      // and 2, and count 3 ends the test in Error. This gives one measurement plus two repeats, as
      // in checkRestartTest, but without running the whole test again.
      if (entry.count <= m_manager.GetTestRestartAmount()) {
        // Switching this one meter off and on asks for a fresh measurement while the other
        // abonents carry on undisturbed.
        m_manager.EnableQualityMeter(id, false);
        m_manager.EnableQualityMeter(id, true);
      } else {
        stopTest(ETestState::Error);
      }
      break;
    }
    complete = complete && entry.Complete();
  }
  // Passed needs every abonent complete and none failing; until then the test goes on waiting.
  if (!failed && complete) stopTest(ETestState::Passed);
  emit abonentsCheckChanged();
}

void TruePeakAndThdNForAbonentsTestObject::stopTest(ETestState test_state) {
  if (!Running()) return;
  const bool changed = ChangeState(test_state, true);
  stopTestInternal();
  // A run broken off clears the table, while Passed and Error leave the readings for the user to
  // look at.
  if (changed && test_state == ETestState::NotStarted) clearAbonentInfos(true);
}

void TruePeakAndThdNForAbonentsTestObject::stopTestInternal() {
  m_setupTimer.stop();
  // One list for both calls, so the meters and the tone are switched off for the same abonents.
  const std::vector<QString> ids = Ids();
  m_manager.EnableQualityMeters(m_deviceId, ids, false);
  m_manager.SetAbonentsTestMode(m_deviceId, ids, ETestMode::Off, 1.0f, 0);
  m_manager.PreparationForThdTest(m_deviceId, false);
  m_manager.SetDeviceInTest(m_deviceId, false);
  m_preparationStep = 0;
}

// ---------------------------------------------------------------- GPIOTestObject

GPIOTestObject::GPIOTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                               const CommonTest& config)
    : CommonTestObject(manager, std::move(deviceId), type, config) {
  m_outputVerdicts.fill(ETestState::NotStarted);
  m_checkTimer.setSingleShot(true);
  connect(&m_checkTimer, &QTimer::timeout, this, &GPIOTestObject::waitCheckGPOTimeout);
}

// Outputs off and the device released, as every test does when it goes away mid-run.
GPIOTestObject::~GPIOTestObject() {
  // The manager is called directly here, since setAllGpo would also start the check timer on an
  // object that is going away.
  if (!Running()) return;
  m_manager.SetAllGPO(m_deviceId, false, OutputsCount);
  m_manager.SetDeviceInTest(m_deviceId, false);
}

QVariantList GPIOTestObject::gpioCheck() const {
  QVariantList list;
  for (const ETestState verdict : m_outputVerdicts)
    list.append(QVariantMap{{QStringLiteral("gpioCheck"), static_cast<int>(verdict)}});
  return list;
}

QVariantList GPIOTestObject::gpiValue() const {
  QVariantList list;
  for (const bool on : m_inputs) list.append(QVariantMap{{QStringLiteral("gpiValue"), on}});
  return list;
}

void GPIOTestObject::setAllGpo(bool on) {
  // Remembered as the level the inputs are expected to follow; the timer then gives them time to
  // do so before they are read.
  m_allOutputs = on;
  m_manager.SetAllGPO(m_deviceId, on, OutputsCount);
  m_checkTimer.start(m_checkIntervalMs);
}

void GPIOTestObject::onGpoIndex(unsigned index) {
  // The previous output goes off first, so only one is on at a time. Index 0 has no predecessor:
  // all outputs were switched off at the end of the preparation.
  if (index != 0) m_manager.ChangeGPO(m_deviceId, index - 1, false);
  m_manager.ChangeGPO(m_deviceId, index, true);
  m_checkTimer.start(m_checkIntervalMs);
}

void GPIOTestObject::clearGpioCheck() {
  m_outputVerdicts.fill(ETestState::NotStarted);
  emit gpioCheckChanged();
}

void GPIOTestObject::clearGpiValue() {
  // The inputs are set to off but keep their number, so the displayed list does not shrink.
  std::fill(m_inputs.begin(), m_inputs.end(), false);
  emit gpiValueChanged();
}

// Starts its own way, without startTestInternal and its signal. The preparation switches all
// outputs on and later all off; only when the inputs have followed both are the outputs tried one
// by one. Every attempt repeats all of this from output 0.
void GPIOTestObject::Begin() {
  m_manager.startNewTest(m_deviceId, m_type);
  ChangeState(ETestState::Preparation, true);
  m_currentOutput = 0;
  clearGpioCheck();
  setAllGpo(true);
}

// A start by the user gets all its restarts; a restart keeps the count.
void GPIOTestObject::startTest() {
  m_restartCount = 0;
  Begin();
}

void GPIOTestObject::restartTest() { Begin(); }

void GPIOTestObject::waitCheckGPOTimeout() {
  // The inputs are read anew at each timeout, also after the test has ended. In that case neither
  // branch below applies and only the display is refreshed.
  m_inputs.clear();
  for (const GPIData& input : m_manager.GetGPIDataForDevice(m_deviceId)) m_inputs.push_back(input.value);
  emit gpiValueChanged();
  if (m_state == ETestState::Preparation) {
    // Every input must have the level last given to all outputs. After "on" the outputs are
    // switched off and checked again; after "off" the single outputs begin with number 0.
    const bool followed = std::all_of(m_inputs.begin(), m_inputs.end(), [this](bool on) { return on == m_allOutputs; });
    if (!followed) {
      checkRestartTest();
    } else if (m_allOutputs) {
      setAllGpo(false);
    } else {
      ChangeState(ETestState::InProgress, true);
      onGpoIndex(m_currentOutput);
    }
  } else if (m_state == ETestState::InProgress) {
    checkGpio();
  }
}

void GPIOTestObject::checkGpio() {
  const unsigned n = m_currentOutput;
  bool passes = true;
  // Input i must be on exactly when i is the tested output. For output 2, inputs 0 and 1 must be
  // off, 2 on and the rest off, so a crossed or shorted line fails as well as a dead one.
  for (std::size_t i = 0; i < m_inputs.size(); ++i)
    if (m_inputs[i] != (i == n)) passes = false;
  if (!passes) {
    // The failed output stays marked if this was the last attempt, since a stop with Error does
    // not clear the verdicts; a restart clears them all.
    m_outputVerdicts[n] = ETestState::Error;
    emit gpioCheckChanged();
    checkRestartTest();
    return;
  }
  m_outputVerdicts[n] = ETestState::Passed;
  emit gpioCheckChanged();
  m_currentOutput = n + 1;
  if (m_currentOutput >= OutputsCount) {
    stopTest(ETestState::Passed);
    return;
  }
  onGpoIndex(m_currentOutput);
}

void GPIOTestObject::stopTest(ETestState test_state) {
  // Stopped even when the test is not running, which also cancels the closing read of an earlier
  // stop.
  m_checkTimer.stop();
  if (!Running()) return;
  // The state changes before the outputs are switched: the timer started by setAllGpo then finds
  // the test ended and does not take that reading for a failed check.
  ChangeState(test_state, true);
  setAllGpo(false);  // the inputs are read once more after the switch
  if (test_state == ETestState::NotStarted) {
    clearGpioCheck();
    clearGpiValue();
  }
  m_manager.SetDeviceInTest(m_deviceId, false);
}

// ---------------------------------------------------------------- FrequencyResponseTestObject

FrequencyResponseTestObject::FrequencyResponseTestObject(DeviceDiagnosticManager& manager, QString deviceId,
                                                         ETestType type, const FrequencyResponseTest& config)
    : CommonTestObject(manager, std::move(deviceId), type, config), m_config(config) {
  // Each abonent gets one result per stage: the reference frequency, the low one and the high one.
  for (const QString& id : m_manager.GetAbonentsForBoardType(m_deviceId, m_type)) m_abonents[id];
  m_stageTimer.setSingleShot(true);
  connect(&m_stageTimer, &QTimer::timeout, this, &FrequencyResponseTestObject::waitSetupTimeout);
  connect(this, &CommonTestObject::commonPreparationFinished, this,
          &FrequencyResponseTestObject::onCommonPreparationFinished);
}

FrequencyResponseTestObject::~FrequencyResponseTestObject() {
  if (Running()) stopTestInternal();
}

std::vector<QString> FrequencyResponseTestObject::Ids() const { return KeysOf(m_abonents); }

QVariantList FrequencyResponseTestObject::getAbonentsCheckFor(int stage) const {
  QVariantList list;
  // An unknown stage gives an empty list. For stage 0 the level is the measured one; for the later
  // stages it is the difference from stage 0.
  if (stage < 0 || stage >= Stages) return list;
  for (const auto& [id, infos] : m_abonents) {
    const AbonentInfo& info = infos[static_cast<std::size_t>(stage)];
    list.append(QVariantMap{{QStringLiteral("abonentId"), id},
                            {QStringLiteral("dBFS"), FormatLevel(info.level)},
                            {QStringLiteral("dBFSPassed"), static_cast<int>(info.verdict)}});
  }
  return list;
}

void FrequencyResponseTestObject::NotifyStage(int stage) {
  if (stage == 0) emit abonentsCheck1Changed();
  else if (stage == 1) emit abonentsCheck2Changed();
  else if (stage == 2) emit abonentsCheck3Changed();
}

void FrequencyResponseTestObject::setSinGenFreqLow(quint32 freq) {
  if (TakeChanged(m_config.sinGenFreqLow, freq)) emit sinGenFreqLowChanged();
}
void FrequencyResponseTestObject::setSinGenFreqHigh(quint32 freq) {
  if (TakeChanged(m_config.sinGenFreqHigh, freq)) emit sinGenFreqHighChanged();
}
void FrequencyResponseTestObject::setSinGendBFS(float dbfs) {
  if (TakeFloat(m_config.sinGendBFS, dbfs)) emit sinGendBFSChanged();
}
void FrequencyResponseTestObject::setFreqUpperTolerance(float tolerance) {
  if (TakeFloat(m_config.freqUpperTolerance, tolerance)) emit freqUpperToleranceChanged();
}
void FrequencyResponseTestObject::setFreqLowerTolerance(float tolerance) {
  if (TakeFloat(m_config.freqLowerTolerance, tolerance)) emit freqLowerToleranceChanged();
}
void FrequencyResponseTestObject::setUseStubs(bool use) {
  if (TakeChanged(m_useStubs, use)) emit useStubsChanged();
}

void FrequencyResponseTestObject::resetConfig() {
  const FrequencyResponseTest* config = m_manager.GetFrequencyResponseTestConfigByType(m_type);
  if (config == nullptr) return;
  const FrequencyResponseTest copy = *config;
  setDescription(copy.description);
  setSinGenFreqLow(copy.sinGenFreqLow);
  setSinGenFreqHigh(copy.sinGenFreqHigh);
  setSinGendBFS(copy.sinGendBFS);
  setFreqUpperTolerance(copy.freqUpperTolerance);
  setFreqLowerTolerance(copy.freqLowerTolerance);
}

void FrequencyResponseTestObject::applyConfig() {
  m_config.description = m_description;
  m_manager.SetFrequencyResponseTestConfigByType(m_config, m_type);
}

void FrequencyResponseTestObject::clearAbonentInfos(bool notify) {
  for (auto& entry : m_abonents) entry.second = {};
  if (!notify) return;
  for (int stage = 0; stage < Stages; ++stage) NotifyStage(stage);
}

void FrequencyResponseTestObject::startTest() {
  clearAbonentInfos(true);
  // Set before the start, because the preparation runs from within startTestInternal and sets up
  // whichever stage the index names.
  m_stageIndex = 0;
  startTestInternal(false);
}

void FrequencyResponseTestObject::onCommonPreparationFinished() {
  // Synchronization stays off for the whole run and is switched on again in stopTestInternal.
  if (!m_manager.EnableSynchronization(m_deviceId, false)) return SetPreparationError();
  // setupTestStage has already reported the failure and stopped the test, so nothing is added
  // here.
  if (!setupTestStage(m_stageIndex)) return;
  ChangeState(ETestState::InProgress, true);
  m_preparationStep = 6;
}

// Gives the generator the frequency of this stage and starts the wait after which the levels are
// read. A bad stage or a refusal ends the run with PreparationError, and false tells the caller
// not to go on.
bool FrequencyResponseTestObject::setupTestStage(int stage) {
  const quint32 freqs[Stages] = {m_config.refSinGenFreq, m_config.sinGenFreqLow, m_config.sinGenFreqHigh};
  if (stage < 0 || stage >= Stages ||
      !m_manager.SetAbonentsTestMode(m_deviceId, Ids(), m_useStubs ? ETestMode::Tone : ETestMode::LoopAndTone,
                                     m_config.sinGendBFS, freqs[stage])) {
    SetPreparationError();
    return false;
  }
  m_stageTimer.start(m_stageIntervalMs);
  return true;
}

void FrequencyResponseTestObject::waitSetupTimeout() { checkTestStage(m_stageIndex); }

// Reads the levels of one stage and moves the run on. Stage 0 only records the reference and
// cannot fail; the later stages compare each abonent with its own reference. A stage is then
// either read again, ends the test, or leads to the next.
void FrequencyResponseTestObject::checkTestStage(int stage) {
  if (stage < 0 || stage >= Stages) return;
  const auto s = static_cast<std::size_t>(stage);
  const std::uint32_t restarts = m_manager.GetTestRestartAmount();
  const auto levels = m_manager.GetVuIndicatorsForAbonents(Ids());
  bool failed = false;
  for (auto& [id, infos] : m_abonents) {
    const auto level = levels.find(id);
    // An abonent missing from the answer counts as level 0.
    const double l = level != levels.end() ? static_cast<double>(level->second.first) : 0.0;
    AbonentInfo& info = infos[s];
    ++info.count;
    if (stage == 0) {
      info.level = l;
      info.verdict = ETestState::Passed;
      continue;
    }
    // With a reference of -18, a level of -19.5 gives -1.5, which passes for tolerances of -2 and
    // 1; a level of -20.5 gives -2.5 and fails. Both limits belong to the window.
    const double d = l - infos[0].level;
    info.level = d;
    const bool inWindow =
        static_cast<double>(m_config.freqLowerTolerance) <= d && d <= static_cast<double>(m_config.freqUpperTolerance);
    info.verdict = inWindow ? ETestState::Passed : ETestState::Error;
    if (inWindow) continue;
    // With a restart amount of 2, readings 1 and 2 outside the window are repeated and the third
    // marks the abonent as failed. The count belongs to the abonent and stage, and the repeat
    // judges the abonents before this one again too.
    if (info.count <= restarts) {
      // The whole stage is read again; the abonents after this one wait for that reading.
      m_stageTimer.start(m_stageIntervalMs);
      NotifyStage(stage);
      return;
    }
    // The loop goes on after a final failure, so that the remaining abonents also get a result for
    // this stage.
    failed = true;
  }
  NotifyStage(stage);
  // The tone is taken away before the next stage sets its own frequency, or before the test stops.
  completeTestStage();
  if (failed) {
    stopTest(ETestState::Error);
  } else if (m_stageIndex == Stages - 1) {
    stopTest(ETestState::Passed);
  } else {
    ++m_stageIndex;
    // A failed set-up has already stopped the test with PreparationError, and that state stands if
    // the test is no longer running.
    if (!setupTestStage(m_stageIndex)) stopTest(ETestState::Error);
  }
}

void FrequencyResponseTestObject::completeTestStage() {
  m_manager.SetAbonentsTestMode(m_deviceId, Ids(), ETestMode::Loop, 1.0f, 0);
}

void FrequencyResponseTestObject::stopTest(ETestState test_state) {
  if (!Running()) return;
  const bool changed = ChangeState(test_state, true);
  stopTestInternal();
  // The results are wiped only when the run was broken off; after Passed or Error they remain on
  // view.
  if (changed && test_state == ETestState::NotStarted) clearAbonentInfos(true);
}

void FrequencyResponseTestObject::stopTestInternal() {
  m_manager.EnableSynchronization(m_deviceId, true);
  // Without this a pending reading would still come and judge a test that has already ended.
  m_stageTimer.stop();
  m_manager.SetAbonentsTestMode(m_deviceId, Ids(), ETestMode::Off, 1.0f, 0);
  m_manager.SetDeviceInTest(m_deviceId, false);
}

}  // namespace TolVoder::Ui::Diagnostic
