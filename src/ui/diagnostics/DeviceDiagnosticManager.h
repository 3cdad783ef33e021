// The hub of the device tests: follows the server pair's diagnostic mode, holds the server's tests
// configuration with the working copies the screens edit and sends an edited one back, keeps the
// local test settings and the verdicts of the current server connection profile in memory and in
// the key storage, and hands the server's quality-meter results to the running tests. GUI thread;
// the store is read and written by jobs on the brain thread, never waited for.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/data/DiagnosticStates.h"
#include "ui/data/UiDeviceParts.h"
#include "ui/diagnostics/DeviceDiagnosticUiData.h"
#include "ui/diagnostics/QualityMeterConfig.h"
#include "ui/diagnostics/StorageValues.h"
#include "uicommon/UiEnums.h"

namespace Storage {
class IKeyStorage;
}
namespace RestApi {
class IRestClient;
class ServerConfig;
class DeviceDiagnosticTestsState;
class TolIntercomConnection;
}  // namespace RestApi
namespace TolVoder {
class VoderBrain;
}

namespace TolVoder::Ui {

class NotificationRouter;
class AbonentEntry;
class IntercomDataManager;
class IDataManagerBridge;
}  // namespace TolVoder::Ui

namespace TolVoder::Ui::Diagnostic {

class CommonTestObject;

class DeviceDiagnosticManager : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool inDiagnosticMode READ inDiagnosticMode NOTIFY inDiagnosticModeChanged)
  Q_PROPERTY(QStringList openedWaveFiles READ openedWaveFiles CONSTANT)
  Q_PROPERTY(TolVoder::Ui::Diagnostic::QualityMeterConfig* qualityMeterConfig READ qualityMeterConfig NOTIFY
                 qualityMeterConfigChanged)
  Q_PROPERTY(uint parallelQualityMetersAmount READ parallelQualityMetersAmount WRITE setParallelQualityMetersAmount
                 NOTIFY parallelQualityMetersAmountChanged)
  Q_PROPERTY(uint checkNetErrorsAmount READ checkNetErrorsAmount WRITE setCheckNetErrorsAmount NOTIFY
                 checkNetErrorsAmountChanged)
  Q_PROPERTY(
      uint sinusGeneratorFreq READ sinusGeneratorFreq WRITE setSinusGeneratorFreq NOTIFY sinusGeneratorFreqChanged)
  Q_PROPERTY(uint testRestartAmount READ testRestartAmount WRITE setTestRestartAmount NOTIFY testRestartAmountChanged)

 public:
  // `bridge` is the QML bridge as the data manager sees it: its object's "loggedOut()" switches
  // the mode off, its error list takes what the manager must report.
  DeviceDiagnosticManager(TolVoder::VoderBrain& brain, RestApi::IRestClient& restClient,
                          IntercomDataManager& dataManager, IDataManagerBridge& bridge);
  ~DeviceDiagnosticManager() override;

  bool inDiagnosticMode() const { return m_inDiagnosticMode; }
  QStringList openedWaveFiles() const;
  QualityMeterConfig* qualityMeterConfig() const { return m_qualityMeterConfig.get(); }
  uint parallelQualityMetersAmount() const { return m_parallelQualityMetersAmount; }
  uint checkNetErrorsAmount() const { return m_checkNetErrorsAmount; }
  uint sinusGeneratorFreq() const { return m_sinusGeneratorFreq; }
  uint testRestartAmount() const { return m_testRestartAmount; }

  Q_INVOKABLE void applyTestsConfig();
  Q_INVOKABLE void resetTestsConfig();
  Q_INVOKABLE void forceStopTestOnAnotherVoder(const QString& device_id);
  // One {"type": test type} map per test of the device, in the order of the rows.
  Q_INVOKABLE QVariantList getTestTypesForDevice(const QString& device_id) const;
  Q_INVOKABLE int getAbonentsAmountForTest(const QString& device_id,
                                           TolVoder::Ui::Diagnostic::ETestType test_type) const {
    return static_cast<int>(GetAbonentsForBoardType(device_id, test_type).size());
  }
  Q_INVOKABLE TolVoder::Ui::Diagnostic::ETestState getTestStateForDevice(
      const QString& device_id, TolVoder::Ui::Diagnostic::ETestType test_type) const {
    return GetTestState(device_id, test_type);
  }
  // A new object for the test's row, in the saved state, owned by the QML engine; null for an
  // unknown test type.
  Q_INVOKABLE TolVoder::Ui::Diagnostic::CommonTestObject* getTestObject(QString device_id,
                                                                        TolVoder::Ui::Diagnostic::ETestType test_type);

  // ---- for the GUI controller, on the GUI thread
  void OnServerConfigurationReceived(const std::shared_ptr<RestApi::ServerConfig>& config);
  void OnDeviceDiagnosticTestsConfigReceived(const std::shared_ptr<RestApi::DeviceDiagnosticTestsConfig>& config);
  // A requested state: only its wave-file list is taken.
  void OnDeviceDiagnosticTestsStateReceived(const std::shared_ptr<RestApi::DeviceDiagnosticTestsState>& state);
  // A notified state: only its quality-meter results are taken.
  void OnDeviceDiagnosticTestsStateReceived(const RestApi::DeviceDiagnosticTestsState& state);
  // Registers the test-state notifications and the connections', to run after the data manager's.
  void RegisterNotificationHandlers(NotificationRouter& router);

  // ---- for the tests
  int LoadTestsConfig();
  int LoadTestsState();
  // Queue the clean-up (diagnostic mode only) and the reading of the stored values on the brain.
  void StorageValidate();
  void ReadStorageValues();
  static std::wstring GetServerConnectionId(const Storage::IKeyStorage& storage);
  const LocalTestSettings& GetLocalTestSettings() const { return m_localTestSettings; }
  QString GetStrForLocalTestSettings(const std::wstring& key) const;
  // In memory at once; the store edit is posted to the brain (read, copy, edit, write).
  void SetStrForLocalTestSetting(const std::wstring& key, const std::wstring& value);
  const std::optional<DeviceDiagnosticTestsConfig>& HeldTestsConfig() const { return m_testsConfig; }
  const std::vector<DeviceTestsInfo>& Results() const { return m_results; }
  static QVariantMap CreateVariantByTestType(ETestType type);
  static QVariantList CreateVariantByTestTypes(const std::vector<ETestType>& types);
  std::vector<ETestType> GetTestTypes(const QString& deviceId) const;
  // A KP404's abonents whose board the test is for, in their order; empty for other devices.
  std::vector<QString> GetAbonentsForBoardType(const QString& deviceId, ETestType type) const;
  ETestState GetTestState(const QString& deviceId, ETestType type) const;
  // Diagnostic mode only: the verdict in memory and on the device at once, in the store by a job
  // on the brain (under the profile the results were read for); then testStateChanged.
  void SaveTestResult(const QString& deviceId, ETestType type, ETestState state);
  // The held configuration's record of the test; null without one or for another family.
  const CommonTest* GetCommonTestConfigByType(ETestType type);
  const TruePeakAndThdNTest* GetTruePeakAndThdNTestConfigByType(ETestType type);
  const FrequencyResponseTest* GetFrequencyResponseTestConfigByType(ETestType type);
  void SetCommonTestConfigByType(const CommonTest& config, ETestType type);
  void SetTruePeakAndThdNTestConfigByType(const TruePeakAndThdNTest& config, ETestType type);
  void SetFrequencyResponseTestConfigByType(const FrequencyResponseTest& config, ETestType type);
  // Every device's aggregated test state from the results (diagnostic mode only).
  void UpdateDeviceTestStates();
  std::uint32_t GetTestRestartAmount() const { return m_testsConfig ? m_testsConfig->testRestartAmount : 0; }
  // Copies of the inputs the GPIO rows hold for the device; empty for an unknown one.
  std::vector<GPIData> GetGPIDataForDevice(const QString& deviceId) const;

  // ---- device actions of the tests: each sends at once and reports only whether it did
  // Claims ("InDiagnostics" true) or releases the device; false, nothing sent, when unknown.
  bool SetDeviceInTest(const QString& deviceId, bool inTest);
  bool EnableSynchronization(const QString& deviceId, bool on);
  bool SetUseHeadset(const QString& deviceId, bool on);
  bool PreparationForThdTest(const QString& deviceId, bool on);
  // A level of 1 means "leave the generator level", a frequency of 0 the generator frequency. The
  // level is a float so that a fractional configured level is sent as configured.
  bool SetAbonentTestMode(const QString& abonentId, TolvaneCommon::Ui::ETestMode mode, float dbfs, unsigned freq);
  bool SetAbonentTestModeForDevice(const QString& deviceId, TolvaneCommon::Ui::ETestMode mode, float dbfs,
                                   unsigned freq);
  // The generator's level, and its frequency unless 0; the test mode stays.
  bool SetAbonentSinGenConfig(const QString& abonentId, int dbfs, unsigned freq);
  bool EnableQualityMeter(const QString& abonentId, bool on);
  bool EnableQualityMeterForDevice(const QString& deviceId, bool on);
  bool EnableInputRtpStreamTest(const QString& deviceId, bool on);
  // One device change for all the abonents, each of which must belong to the device.
  bool SetAbonentsTestMode(const QString& deviceId, const std::vector<QString>& abonentIds,
                           TolvaneCommon::Ui::ETestMode mode, float dbfs, unsigned freq);
  bool EnableQualityMeters(const QString& deviceId, const std::vector<QString>& abonentIds, bool on);
  bool ChangeGPO(const QString& deviceId, unsigned long index, bool on);
  bool SetAllGPO(const QString& deviceId, bool on, unsigned count);
  // Asks for a partner connection between the device's first abonent and the partner; its id
  // comes with connectionCreated once the server reports it.
  bool CreateConnection(const QString& deviceId, const QString& partnerAbonentId);
  int RemoveConnection(const QString& connectionId);
  // Switches the device's first abonent into dialog in an existing connection.
  bool SetAbonentInDialog(const QString& connectionId, const QString& deviceId);
  // Asks for the deletion of every connection of the device's abonents; allConnectionsForDeviceDeleted
  // follows once each was reported deleted. False when there was nothing to delete.
  bool RemoveAllConnectionsForDevice(const QString& deviceId);
  // For every "TolIntercomConnectionDeleteNotify", after the data manager took it.
  void OnTolIntercomConnectionDeleted(const std::wstring& connectionId);
  // True when `connectionId` was reported as the connection asked for between the device's first
  // abonent and the partner, so that a test adopts only its own connection.
  bool IsTestConnectionFor(const QString& connectionId, const QString& deviceId, const QString& partnerAbonentId) const;
  // For every "TolIntercomConnectionCreateNotify", after the data manager took it.
  void OnTolIntercomConnectionsReceived(const RestApi::TolIntercomConnection& connection);
  void PlayWaveFile(const QString& deviceId, const QString& fileName);
  // Abonent id to (input, output) VU level in dB; ids without an entry are left out.
  std::map<QString, std::pair<float, float>> GetVuIndicatorsForAbonents(const std::vector<QString>& abonentIds) const;

 public slots:
  void setParallelQualityMetersAmount(uint amount);
  void setCheckNetErrorsAmount(uint amount);
  void setSinusGeneratorFreq(uint freq);
  void setTestRestartAmount(uint amount);
  void startNewTest(const QString& device_id, TolVoder::Ui::Diagnostic::ETestType test_type);

 signals:
  void inDiagnosticModeChanged();
  void qualityMeterConfigChanged();
  void parallelQualityMetersAmountChanged();
  void checkNetErrorsAmountChanged();
  void sinusGeneratorFreqChanged();
  void testRestartAmountChanged();
  void connectionCreated(QString connection_id);
  void qualityMetersReceived(QString device_id, QString abonent_id, double thdn, float in_dbfs, float out_dbfs,
                             bool network_error);
  void allConnectionsForDeviceDeleted(QString device_id);
  void resetTestConfigsInObjects();
  void applyTestConfigsInObjects();
  void testStarting(TolVoder::Ui::Diagnostic::ETestType test_type);
  void testStateChanged();

 private slots:
  void OnLoggedOut();

 private:
  struct StoredValues;
  class Relay;
  struct PendingVerdicts;

  // The abonent a test mode or meter of the whole device goes to; null when there is none.
  const AbonentEntry* TestAbonentOf(const QString& deviceId) const;
  void OnStoredValuesRead(const StoredValues& values);
  // The device's first entry of the results; null without one.
  const DeviceTestsInfo* FindResults(const QString& deviceId) const;
  // Runs `job` on the brain thread with its key storage.
  void PostStorageJob(std::function<void(Storage::IKeyStorage&)> job);

  TolVoder::VoderBrain& m_brain;
  RestApi::IRestClient& m_restClient;
  IntercomDataManager& m_dataManager;
  IDataManagerBridge& m_bridge;
  bool m_inDiagnosticMode = false;
  std::optional<DeviceDiagnosticTestsConfig> m_testsConfig;
  std::unique_ptr<QualityMeterConfig> m_qualityMeterConfig;
  std::vector<std::wstring> m_openedWaveFiles;
  std::uint32_t m_parallelQualityMetersAmount = 1;
  std::uint32_t m_checkNetErrorsAmount = 1;
  std::uint32_t m_sinusGeneratorFreq = 0;
  std::uint32_t m_testRestartAmount = 0;
  std::vector<DeviceTestsInfo> m_results;
  LocalTestSettings m_localTestSettings;
  // The results key of the profile the results were read for; none without a stored
  // "VoderConfig". Verdicts are saved under it, so they never reach another profile's value.
  std::shared_ptr<const std::wstring> m_resultsKey;
  // Device id to the position of its first entry in m_results.
  QHash<QString, std::size_t> m_resultsIndex;
  std::shared_ptr<Relay> m_relay;
  // Verdicts not in the store yet, shared with the brain job that writes them.
  std::shared_ptr<PendingVerdicts> m_pendingVerdicts;
  // Own abonent and partner of each test connection asked for and not reported yet: several
  // tests may wait at once, so each keeps its own pair.
  std::vector<std::pair<std::wstring, std::wstring>> m_pendingTestConnections;
  // Reported test connections by id, with the pair they were asked for.
  std::map<QString, std::pair<std::wstring, std::wstring>> m_testConnections;
  // The device whose connections are being deleted, with the ids not reported deleted yet.
  std::optional<std::pair<QString, std::vector<QString>>> m_pendingConnectionRemoval;
};

}  // namespace TolVoder::Ui::Diagnostic
