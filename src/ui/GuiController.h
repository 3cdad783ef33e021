// Controller 1 and the root of the interface: owns the QML bridge, the data manager and the
// profile list, carries
// the brain's REST events to the GUI thread, keeps the profile list in step with the key
// storage, and in Exec loads the main QML file and runs the Qt event loop until the window closes.
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "console/IVoderGuiController.h"
#include "console/VoderBrain.h"
#include "rest/RestClientEvents.h"
#include "ui/ProfileListStorage.h"
#include "ui/QmlBridge.h"
#include "ui/automation/AutomationStateMachineModel.h"
#include "ui/diagnostics/DeviceDiagnosticManager.h"
#include "ui/diagnostics/DeviceMetricsSource.h"
#include "ui/diagnostics/ServerMetricsSource.h"
#include "ui/diagnostics/SinusDetectorModel.h"
#include "ui/logs/AuditModel.h"
#include "ui/logs/LogsModel.h"
#include "ui/logs/StatisticsModel.h"
#include "ui/logs/SystemLogModel.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/operator/ControlListModel.h"
#include "ui/operator/MatrixGroupListModel.h"
#include "ui/operator/MatrixGroupListSortModel.h"
#include "ui/operator/MatrixLayoutsListModel.h"
#include "ui/operator/RemoteKp4xxModel.h"
#include "ui/settings/InterchannelEchoCancellerConfigModel.h"
#include "ui/settings/MailServersModel.h"
#include "ui/settings/ServerConnectionsModel.h"
#include "ui/settings/TrunksModel.h"
#include "ui/settings/UsersModel.h"
#include "uicommon/QueuedCalls.h"

class IDebugLog;
class QQmlApplicationEngine;

namespace TolVoder {

class GuiController : public IVoderGuiController,
                      public Ui::IServerConnectionsStorage,
                      public Ui::IControlListStorage,
                      public Ui::IKp4xxListStorage {
 public:
  GuiController(VoderBrain& brain, ControllerId id);
  ~GuiController() override;

  int Exec(std::unique_ptr<QGuiApplication> app, std::unique_ptr<QtCommon::UiDebugLogSniffer> sniffer) override;
  // Fills the profile list, the profile-to-login map and the language from the key storage.
  ErrInfo InitInUiThread();
  void Log(int level, const std::wstring& text) const;

  // The caller's object is never shared with the storage: a deep copy is stored.
  void StoreServerConnection(const std::shared_ptr<const ServerConnectionValue>& profile) override;
  void StoreServerConnection(const std::shared_ptr<const Ui::ServerConnection>& edited) override;
  void RemoveServerConnection(const QString& id) override;

  // The current profile's control cells and remote panels (see the storage interfaces).
  void StoreCell(unsigned long index, const QString& abonentId) override;
  void RemoveCell(unsigned long index) override;
  void RemoveAllCells() override;
  void ClearAllCells() override;
  std::vector<std::wstring> ReadStorageCells() override;
  void StorePanel(unsigned long index, const QString& deviceId, bool detached) override;
  // Puts a new entry in front of the first one of this device (or last); the existing one stays.
  void DetachPanel(const QString& deviceId, bool detached) override;
  void RemovePanel(unsigned long index) override;
  void RemoveAllPanels() override;
  std::vector<Kp4xxPanelState> ReadStoragePanels() override;

  // Profile id -> login of every stored profile; a later profile with an equal id wins.
  std::map<QString, QString> GetServerConnectionIdToLoginMap(Storage::IKeyStorage& storage) const;

  // Brain thread: the batch is dispatched on the GUI thread; an empty pointer posts nothing.
  // `unreadable`: the fetch's answer could not be read; the data are reloaded.
  void OnNotificationsReceived(std::shared_ptr<TolvaneCommon::Event::NotifyList> list, bool unreadable = false);

  Ui::QmlBridge& Bridge() { return *m_bridge; }
  Ui::IntercomDataManager& DataManager() { return *m_dataManager; }
  Ui::Diagnostic::DeviceDiagnosticManager& DiagnosticManager() { return *m_diagnostics; }
  Ui::SinusDetectorModel& SinusDetectors() { return *m_sinusDetectors; }
  Ui::DeviceMetricsSource& DeviceMetrics() { return *m_deviceMetrics; }
  Ui::ServerMetricsSource& ServerMetrics() { return *m_serverMetrics; }
  Ui::InterchannelEchoCancellerConfigModel& EchoCancellerConfig() { return *m_echoCancellerConfig; }
  // The logging tab's tables ("_audit_model", "_logs_model", "_statistics_model", "_system_log_model").
  Ui::AuditModel& AuditLog() { return *m_auditModel; }
  Ui::LogsModel& ActionLog() { return *m_logsModel; }
  Ui::StatisticsModel& ConnectionStatistics() { return *m_statisticsModel; }
  Ui::SystemLogModel& SystemLog() { return *m_systemLogModel; }
  Ui::MailServersModel& MailServers() { return *m_mailServers; }
  Ui::MailServersSortModel& SortedMailServers() { return *m_sortedMailServers; }
  Ui::TrunksModel& Trunks() { return *m_trunks; }
  Ui::AutomationStateMachineModel& StateMachines() { return *m_stateMachines; }
  Ui::UsersModel& Users() { return *m_users; }
  Ui::MatrixGroupListModel& MatrixGroups() { return *m_matrixGroups; }
  Ui::MatrixGroupListSortModel& SortedMatrixGroups() { return *m_sortedMatrixGroups; }
  Ui::MatrixLayoutsListModel& MatrixLayouts() { return *m_matrixLayouts; }
  Ui::ControlListModel& ControlCells() { return *m_controlCells; }
  Ui::RemoteKp4xxModel& RemotePanels() { return *m_remotePanels; }
  Ui::ServerConnectionsListModel& Profiles() { return m_profiles; }
  Ui::ServerConnectionsSortModel& SortedProfiles() { return m_sortedProfiles; }
  // The engine while Exec runs (tests look at the loaded window through it).
  QQmlApplicationEngine* Engine() const { return m_engine.get(); }

  // A request kind's display name, or "Request type <n>".
  static QString RequestName(RestApi::RestClientRequestType kind);
  // The message of a failed request: "<kind> returned status code <n>" with title and detail.
  static QString RequestErrorText(RestApi::RestClientRequestType kind, int status, const QString& title,
                                  const QString& detail);

 private:
  // Read results (16): the logged-in user reaches the bridge.
  void RegisterDataHandlers();
  void RegisterHandlers();
  // Levels (18) and panel screens (23) from the session side; audio warnings (24).
  void RegisterSessionHandlers();
  void OnProfilesChanged(const std::vector<Storage::NotifyStruct>& batch);
  // Any thread: the stored console settings' level fade rate to the level meters.
  void ApplySignalLevelFadeRate();
  // GUI thread: each notification to the handlers its owners registered (the data manager's
  // router).
  void DispatchNotifications(const TolvaneCommon::Event::NotifyList& list);
  // The handlers of the owners made here, after the data manager's own.
  void RegisterNotificationHandlers();
  // Any thread: runs `fn` on the GUI thread with the data manager, after what was handed before.
  void ToDataManager(std::function<void(Ui::IntercomDataManager&)> fn);
  // Brain thread: edits a deep copy of the current profile and stores it. `create` makes the
  // profile when only it is missing; `edit` returning false stores nothing.
  void EditCurrentProfile(bool create, std::function<bool(ServerConnection&)> edit);
  std::shared_ptr<const ServerConnectionValue> ReadCurrentProfile();

  VoderBrain& m_brain;
  RestApi::IRestClient* m_rest;
  std::shared_ptr<IDebugLog> m_debugLog;
  std::wstring m_logName = L"GuiController";
  bool m_logStreamOn = true;
  std::unique_ptr<Ui::QmlBridge> m_bridge;
  // What the data manager asks of the bridge; made before it, gone after it.
  std::unique_ptr<Ui::IDataManagerBridge> m_managerBridge;
  // Hand-overs reach it through its own queue (`Calls`), so a closure arriving after it is gone
  // is dropped.
  std::unique_ptr<Ui::IntercomDataManager> m_dataManager;
  // Fed on the data manager's queue, so that it sees the devices and abonents of the answers
  // before it.
  std::unique_ptr<Ui::Diagnostic::DeviceDiagnosticManager> m_diagnostics;
  // Made after the manager whose diagnostic mode it follows; fed on the same queue.
  std::unique_ptr<Ui::SinusDetectorModel> m_sinusDetectors;
  // The metrics tables' sources, each with its own hand-over queue (owned by the source).
  std::unique_ptr<Ui::DeviceMetricsSource> m_deviceMetrics;
  std::unique_ptr<Ui::ServerMetricsSource> m_serverMetrics;
  QtCommon::QueuedCalls* m_deviceMetricsCalls = nullptr;
  QtCommon::QueuedCalls* m_serverMetricsCalls = nullptr;
  // The settings pages' models; fed on the data manager's queue, after the lists they look up in.
  std::unique_ptr<Ui::InterchannelEchoCancellerConfigModel> m_echoCancellerConfig;
  // The logging tab's tables; GUI thread. Their failures and remarks go to the bridge's error list.
  std::unique_ptr<Ui::AuditModel> m_auditModel;
  std::unique_ptr<Ui::LogsModel> m_logsModel;
  std::unique_ptr<Ui::StatisticsModel> m_statisticsModel;
  std::unique_ptr<Ui::SystemLogModel> m_systemLogModel;
  std::unique_ptr<Ui::MailServersModel> m_mailServers;
  std::unique_ptr<Ui::MailServersSortModel> m_sortedMailServers;  // over m_mailServers, published
  std::unique_ptr<Ui::TrunksModel> m_trunks;                      // edits through the data manager
  std::unique_ptr<Ui::UsersModel> m_users;
  std::unique_ptr<Ui::AutomationStateMachineModel> m_stateMachines;  // marks the data manager's entries
  // The operator's group and layout lists over the data manager's, which tells them of each change.
  std::unique_ptr<Ui::MatrixGroupListModel> m_matrixGroups;
  std::unique_ptr<Ui::MatrixGroupListSortModel> m_sortedMatrixGroups;
  std::unique_ptr<Ui::MatrixLayoutsListModel> m_matrixLayouts;
  std::unique_ptr<Ui::ControlListModel> m_controlCells;
  std::unique_ptr<Ui::RemoteKp4xxModel> m_remotePanels;
  Ui::ServerConnectionsListModel m_profiles;
  Ui::ServerConnectionsSortModel m_sortedProfiles;
  std::unique_ptr<QGuiApplication> m_app;
  std::unique_ptr<QQmlApplicationEngine> m_engine;
  // Session resets so far (brain thread): a loading status queued before one is not applied.
  std::atomic<unsigned> m_sessionResets{0};
};

IVoderGuiController* CreateQtGuiController(VoderBrain& brain, ControllerId id);

// The path of the main window in the compiled-in resources.
inline constexpr const char* kMainQml = "qrc:/qt/qml/voder/gui/qml/Main.qml";

}  // namespace TolVoder
