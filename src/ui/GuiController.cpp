/*
 * Joins the console's brain, which raises events and owns the key storage, to the Qt models shown
 * by QML. Brain events are copied into closures and posted either to the bridge's GUI-thread queue
 * or to the data manager's queue, which keeps lists, notifications and the "loaded" status in
 * order. Edits go the other way: they are posted to the brain thread, change a clone of the stored
 * profile and come back as storage notices. The constructor builds and wires the models and
 * subscribes to events and storage; Exec then fills the profile list, loads the QML and runs the
 * application. Many closures hold raw pointers to the models, so the order in which things are
 * made and torn down matters.
 */
#include "ui/GuiController.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QtQml>
#include <algorithm>
#include <variant>

#include "brain/CoreEvents.h"
#include "brain/TypedHandler.h"
#include "console/SessionEvents.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "rest/DectConfig.h"
#include "rest/DeviceDiagnosticTestsState.h"
#include "rest/DeviceNotifications.h"
#include "rest/IRestClient.h"
#include "rest/MailConfigData.h"
#include "rest/MediaServiceStatistics.h"
#include "rest/MixerConfig.h"
#include "rest/PasswordPolicyConfig.h"
#include "rest/RecordNotifications.h"
#include "rest/RestClientEvents.h"
#include "rest/ServerConfig.h"
#include "rest/ServerIntercomConfig.h"
#include "rest/SessionInfo.h"
#include "rest/SettingsNotifications.h"
#include "rest/SinusDetectorRecords.h"
#include "rest/User.h"
#include "rest/UserFilters.h"
#include "storage/OperationInfo.h"
#include "ui/UiQmlModule.h"
#include "ui/automation/GPIOModel.h"
#include "uicommon/QtConv.h"
#include "uicommon/QueuedCalls.h"
#include "uicommon/UiDebugLogSniffer.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder {

namespace Ev = TolvaneCommon::Event;
using QtCommon::stdWToQString;

// Nothing here keeps the new controller, so its lifetime is up to the caller.
IVoderGuiController* CreateQtGuiController(VoderBrain& brain, ControllerId id) { return new GuiController(brain, id); }

namespace {

// The data manager's view of the bridge.
class ManagerBridge final : public Ui::IDataManagerBridge {
 public:
  // Signals are connected to signals: whatever the bridge emits is emitted again by m_signals, so
  // the data manager can listen without knowing the bridge. The connections end with either
  // object. The bridge is held by reference and must outlive this adapter.
  explicit ManagerBridge(Ui::QmlBridge& bridge) : m_bridge(bridge) {
    using S = Ui::BridgeSignals;
    QObject::connect(&bridge, &Ui::QmlBridge::devicesDiagnosticModeChanged, &m_signals,
                     &S::devicesDiagnosticModeChanged);
    QObject::connect(&bridge, &Ui::QmlBridge::uiLanguageChanged, &m_signals, &S::uiLanguageChanged);
    QObject::connect(&bridge, &Ui::QmlBridge::storageSettingsResetToDefault, &m_signals,
                     &S::storageSettingsResetToDefault);
    QObject::connect(&bridge, &Ui::QmlBridge::requestFailed, &m_signals, &S::requestFailed);
    QObject::connect(&bridge, &Ui::QmlBridge::loggedOut, &m_signals, &S::loggedOut);
  }
  Ui::BridgeSignals& BridgeObject() override { return m_signals; }
  bool DevicesDiagnosticMode() const override { return m_bridge.devicesDiagnosticMode(); }
  TolvaneCommon::Ui::UiLanguage Language() const override {
    // The bridge keeps the language as a plain number for QML; the cast back relies on both sides
    // using the same enum values.
    return static_cast<TolvaneCommon::Ui::UiLanguage>(m_bridge.uiLanguage());
  }
  Ui::ServerConfig ActiveServerConfig() const override { return m_bridge.getActiveServerConfig(); }
  bool TreeViewShowDeviceName() const override { return m_bridge.treeViewShowDeviceName(); }
  bool TreeViewShowAbonentName() const override { return m_bridge.treeViewShowAbonentName(); }
  QString SessionId() const override { return m_bridge.sessionId(); }
  // The reverse of the cast above: the error type goes into the bridge as an int, as in the other
  // error reporters of this file.
  void ShowError(const QString& text, Ui::ErrorType type) override { m_bridge.logError(text, static_cast<int>(type)); }

 private:
  Ui::QmlBridge& m_bridge;
  Ui::BridgeSignals m_signals;
};

}  // namespace

// C++ initialises members in the order the class declares them, whatever the order of this list.
// The declarations must therefore keep m_bridge before m_managerBridge, that before m_dataManager,
// and the manager before the models that take it, because each is dereferenced while the next is
// built. The same holds for each sorted model and its source. The destructor of the class takes
// them down in reverse.
GuiController::GuiController(VoderBrain& brain, ControllerId id)
    : IVoderGuiController(static_cast<unsigned>(id)),
      m_brain(brain),
      m_rest(brain.GetRestClient()),
      m_debugLog(Environment()->DebugLog()),
      m_bridge(std::make_unique<Ui::QmlBridge>(brain)),
      m_managerBridge(std::make_unique<ManagerBridge>(*m_bridge)),
      m_dataManager(std::make_unique<Ui::IntercomDataManager>(*m_rest, *m_managerBridge)),
      m_diagnostics(
          std::make_unique<Ui::Diagnostic::DeviceDiagnosticManager>(brain, *m_rest, *m_dataManager, *m_managerBridge)),
      m_sinusDetectors(std::make_unique<Ui::SinusDetectorModel>(*m_rest, *m_dataManager, *m_diagnostics)),
      m_deviceMetrics(std::make_unique<Ui::DeviceMetricsSource>(*m_rest)),
      m_serverMetrics(std::make_unique<Ui::ServerMetricsSource>(*m_rest)),
      m_deviceMetricsCalls(new QtCommon::QueuedCalls(m_deviceMetrics.get())),
      m_serverMetricsCalls(new QtCommon::QueuedCalls(m_serverMetrics.get())),
      m_echoCancellerConfig(std::make_unique<Ui::InterchannelEchoCancellerConfigModel>(*m_rest, *m_dataManager)),
      m_auditModel(std::make_unique<Ui::AuditModel>()),
      m_logsModel(std::make_unique<Ui::LogsModel>()),
      m_statisticsModel(std::make_unique<Ui::StatisticsModel>(brain.GetStorageRootPath())),
      m_systemLogModel(std::make_unique<Ui::SystemLogModel>(Ui::LogErrorReporter())),
      m_mailServers(std::make_unique<Ui::MailServersModel>(*m_rest)),
      m_sortedMailServers(std::make_unique<Ui::MailServersSortModel>(*m_mailServers)),
      m_trunks(std::make_unique<Ui::TrunksModel>(*m_rest, *m_dataManager,
                                                 [bridge = m_bridge.get()](const QString& text, Ui::ErrorType type) {
                                                   // Captures the bare bridge pointer rather than this,
                                                   // so the reporter depends only on the bridge being
                                                   // alive.
                                                   bridge->logError(text, static_cast<int>(type));
                                                 })),
      m_users(std::make_unique<Ui::UsersModel>(*m_rest)),
      m_stateMachines(std::make_unique<Ui::AutomationStateMachineModel>(
          *m_rest,
          [bridge = m_bridge.get()](const QString& text, Ui::ErrorType type) {
            bridge->logError(text, static_cast<int>(type));
          },
          *m_dataManager, *m_dataManager)),
      m_matrixGroups(std::make_unique<Ui::MatrixGroupListModel>(*m_dataManager)),
      m_sortedMatrixGroups(std::make_unique<Ui::MatrixGroupListSortModel>(*m_matrixGroups)),
      m_matrixLayouts(std::make_unique<Ui::MatrixLayoutsListModel>(*m_dataManager)),
      m_controlCells(std::make_unique<Ui::ControlListModel>(m_dataManager->DevAboSlotTree(), *m_dataManager, *this)),
      m_remotePanels(std::make_unique<Ui::RemoteKp4xxModel>(m_dataManager->DevAboSlotTree(), *m_dataManager, *this)),
      m_profiles(*this),
      m_sortedProfiles(m_profiles) {
  m_profiles.setErrorReporter([bridge = m_bridge.get()](const QString& text) { bridge->logError(text); });
  // Without a debug log the flag keeps its default. The state is read once here; Log uses the flag
  // and does not ask the log again.
  if (m_debugLog) m_logStreamOn = m_debugLog->GetLogStreamState(m_logName) != 1;
  {
    Ui::QmlBridge* bridge = m_bridge.get();
    // One reporter serves four models. The system log model was built with an empty reporter, so
    // until line-up here it has no way to report an error.
    const Ui::LogErrorReporter report = [bridge](const QString& text, Ui::ErrorType type) {
      bridge->logError(text, static_cast<int>(type));
    };
    m_auditModel->setErrorReporter(report);
    m_logsModel->setErrorReporter(report);
    m_statisticsModel->setErrorReporter(report);
    m_systemLogModel->setErrorReporter(report);
  }
  // The table was built with references to the data manager, so the manager can be given the table
  // only now. The destructor breaks this two-way link again.
  m_dataManager->SetStateMachines(m_stateMachines.get());
  // The manager gets bare pointers to the unsorted models; the sorted one is only a view over the
  // groups.
  m_dataManager->SetMatrixListViews(m_matrixGroups.get(), m_matrixLayouts.get());
  // Every known abonent is loaded by now, so a stored id the cells cannot find names one that is gone.
  QObject::connect(m_bridge.get(), &Ui::QmlBridge::dataLoadedChanged, m_controlCells.get(), [this](bool loaded) {
    // The flag also changes back to false, on a session reset and at the end of Exec. Nothing is
    // read from storage then.
    if (!loaded) return;
    m_controlCells->readFromStorage();
    // In controller mode the cells of that mode's device are set after the stored cells have been
    // read. In the other order the read could replace them.
    if (m_bridge->controllerModeEnabled()) m_controlCells->setDeviceAbonentsCells(m_bridge->controllerModeDeviceId());
    m_remotePanels->readFromStorage();
  });
  // A panel of a device that no longer exists has nothing to control, so the panel model hears of
  // each removal from the data manager.
  QObject::connect(m_dataManager.get(), &Ui::IntercomDataManager::deviceRemoved, m_remotePanels.get(),
                   &Ui::RemoteKp4xxModel::onDeviceRemoved);
  {
    Ui::IntercomDataManager* manager = m_dataManager.get();
    Ui::ControlListModel* cells = m_controlCells.get();
    Ui::RemoteKp4xxModel* panels = m_remotePanels.get();
    // From here the cells and panels report to the data manager which abonents and devices are in
    // use. The connections are in place before the first load, so the reset and assign signals
    // raised by readFromStorage reach the manager too.
    QObject::connect(cells, &Ui::ControlListModel::controlledAbonentsReset, manager,
                     &Ui::IntercomDataManager::ResetControlledAbonents);
    QObject::connect(cells, &Ui::ControlListModel::abonentAssignedToControlCell, manager,
                     &Ui::IntercomDataManager::OnAbonentAssignedToControlCell);
    QObject::connect(cells, &Ui::ControlListModel::abonentRemovedFromAllControlCells, manager,
                     &Ui::IntercomDataManager::OnAbonentRemovedFromAllControlCells);
    // Carries the id of the device whose abonent left a cell.
    QObject::connect(cells, &Ui::ControlListModel::abonentRemovedDeviceNotify, manager,
                     &Ui::IntercomDataManager::OnAbonentRemovedFromControlCellDeviceNotify);
    QObject::connect(panels, &Ui::RemoteKp4xxModel::remoteControlledDevicesReset, manager,
                     &Ui::IntercomDataManager::ResetRemoteKp4xxDevices);
    QObject::connect(panels, &Ui::RemoteKp4xxModel::deviceAssignedToRemote, manager,
                     &Ui::IntercomDataManager::Kp4xxDeviceAssignedToRemote);
    QObject::connect(panels, &Ui::RemoteKp4xxModel::deviceRemovedFromRemote, manager,
                     &Ui::IntercomDataManager::Kp4xxDeviceRemovedFromRemote);
  }
  // Starting and stopping remote management is passed on to the bridge signal to signal, with no
  // state kept here.
  QObject::connect(m_remotePanels.get(), &Ui::RemoteKp4xxModel::startingRemoteManagement, m_bridge.get(),
                   &Ui::QmlBridge::managementStarted);
  QObject::connect(m_remotePanels.get(), &Ui::RemoteKp4xxModel::stoppingRemoteManagement, m_bridge.get(),
                   &Ui::QmlBridge::managementStopped);
  // The handlers are added after the models exist and are linked, since their closures take bare
  // model pointers at registration or when an event arrives.
  RegisterDataHandlers();
  RegisterHandlers();
  RegisterSessionHandlers();
  RegisterNotificationHandlers();
  // A refusal of the server reaches the settings model that sent the request.
  Ui::InterchannelEchoCancellerConfigModel* echo = m_echoCancellerConfig.get();
  // The signal is raised for failed requests of any kind, so each model is handed the request id
  // and has to tell its own requests from the others by it. The two texts are not needed for that.
  QObject::connect(m_bridge.get(), &Ui::QmlBridge::requestFailed, echo,
                   [echo](int requestId, const QString&, const QString&) { echo->OnRequestFailed(requestId); });
  Ui::AutomationStateMachineModel* machines = m_stateMachines.get();
  QObject::connect(m_bridge.get(), &Ui::QmlBridge::requestFailed, machines,
                   [machines](int requestId, const QString&, const QString&) { machines->OnRequestFailed(requestId); });
  // A mail server edit that could not leave (no password key) goes to the error list.
  QObject::connect(m_mailServers.get(), &Ui::MailServersModel::errorOccurred, m_bridge.get(),
                   [bridge = m_bridge.get()](const QString& text) { bridge->logError(text); });
  // The subscription by type covers every stored connection profile, not just the one in use. The
  // callback gets the whole batch of changes, which OnProfilesChanged walks through on the brain
  // thread.
  brain.GetKeyStorage()->SubscribeValueChangedByType(ServerConnectionTypeId,
                                                     [this](const std::vector<Storage::NotifyStruct>& batch) {
                                                       OnProfilesChanged(batch);
                                                       ApplySignalLevelFadeRate();
                                                     });
  // The rate is a console setting: a change of it alone must apply too, and the stored one holds
  // from the start.
  brain.GetKeyStorage()->SubscribeValueChangedByKey(
      VoderConfigKey, [this](const std::vector<Storage::NotifyStruct>&) { ApplySignalLevelFadeRate(); });
  ApplySignalLevelFadeRate();
}

// Runs once at construction and again on each change of a profile or of the console settings. When
// the settings are missing or of another type, the data manager keeps the rate it has.
void GuiController::ApplySignalLevelFadeRate() {
  const std::shared_ptr<Storage::IKeyStorage>& storage = m_brain.GetKeyStorage();
  if (!storage) return;
  if (const auto config = AsValue<VoderConfigValue>(storage->GetAnyTypeValue(VoderConfigKey)))
    m_dataManager->SetSignalLevelFadePerSecond(config->SignalLevelFadePerSecond);
}

// The engine goes first because its QML refers to the models by bare pointer, and those are still
// alive while this body runs. The application goes after the engine. The links from the data
// manager to the matrix and state-machine models are then cut while both ends exist, so that the
// manager cannot follow a pointer to a model destroyed before it.
GuiController::~GuiController() {
  m_engine.reset();
  m_app.reset();
  m_dataManager->SetMatrixListViews(nullptr, nullptr);
  // The data manager tells the state-machine table of its connection ends; the table goes first.
  m_dataManager->SetStateMachines(nullptr);
}

void GuiController::Log(int level, const std::wstring& text) const {
  // Level 0 records pass even when the stream is off; higher levels need the stream on. Without a
  // debug log nothing is written.
  if ((level == 0 || m_logStreamOn) && m_debugLog) m_debugLog->LogRecord(m_logName + L": " + text, level);
}

QString GuiController::RequestName(RestApi::RestClientRequestType kind) {
  const std::wstring& name = RestApi::RestClientRequestTypeConv().ToStr(kind);
  // A kind without a name in the table still gives a readable text: an unnamed kind with value 7
  // becomes "Request type 7".
  return !name.empty() ? stdWToQString(name) : QString("Request type %1").arg(static_cast<int>(kind));
}

// Title and detail are added only when present. A request named X with status 409, title
// "Conflict" and detail "in use" gives "X returned status code 409: Conflict: in use"; without a
// detail the text ends after the title.
QString GuiController::RequestErrorText(RestApi::RestClientRequestType kind, int status, const QString& title,
                                        const QString& detail) {
  QString message =
      QCoreApplication::translate("GuiController", "%1 returned status code %2").arg(RequestName(kind)).arg(status);
  if (!title.isEmpty()) message += ": " + title;
  if (!detail.isEmpty()) message += ": " + detail;
  return message;
}

// Each handler copies what it needs out of the event before posting, because the event is only a
// reference and the closure runs later. What touches just the bridge goes through doInUiThread;
// what must stay in step with the device lists goes through ToDataManager.
void GuiController::RegisterHandlers() {
  Ui::QmlBridge* bridge = m_bridge.get();
  auto add = [this](unsigned id, Sync::EventHandler handler) { m_brain.AddEventHandler(id, std::move(handler)); };

  add(Ev::RestClientPollStateEventId, Core::On<Ev::RestClientPollStateEvent>([bridge](const auto& poll) {
        TolvaneCommon::RestPollState state = poll.data;
        bridge->doInUiThread([bridge, state] { bridge->updateRestPollState(state); });
      }));
  add(Ev::RestClientLoggedInEventId, Core::On<Ev::RestClientLoggedIn>([bridge](const auto& in) {
        const QString login = stdWToQString(in.login);
        const QString session = stdWToQString(in.sessionId);
        // Name and session id are set in one step, so no other queued call can run between them.
        bridge->doInUiThread([bridge, login, session] {
          bridge->setLoginUserName(login);
          bridge->setSessionId(session);
        });
      }));
  add(Ev::RestClientSessionResetEventId, [this, bridge](const Sync::Event&) {
    // Counted before anything is posted, so a loading status already waiting in the data manager's
    // queue sees a changed count and drops itself.
    ++m_sessionResets;
    bridge->doInUiThread([bridge] {
      // "Loaded" is withdrawn first, before the user's identity and rights are emptied.
      bridge->setDataLoaded(false);
      bridge->setCurrentUserId({});
      bridge->setLoginUserName({});
      bridge->setCurrentUserPermissions({});
      // Operator is also the role used further down for a user without one, so a reset console and
      // a user without a role look alike.
      bridge->setCurrentUserRole(TolvaneCommon::Ui::UserRole::Operator);
      bridge->setSessionId({});
    });
    // The models that depend on the manager are emptied in the same queued step, after the manager
    // itself. Lists of the old session already in the queue are applied before this step and then
    // wiped by it; lists of the next session come behind it.
    ToDataManager([this](Ui::IntercomDataManager& manager) {
      manager.Reset();
      m_echoCancellerConfig->Reset();
      m_mailServers->reset();
      m_trunks->reset(nullptr);
      m_users->reset();
      m_stateMachines->Reset(nullptr);
    });
    // The logging tab forgets its services; the rows stay until the next load.
    Ui::LogsModel* logs = m_logsModel.get();
    Ui::StatisticsModel* statistics = m_statisticsModel.get();
    // This clearing uses the same GUI-thread queue as the logging service list in
    // RegisterDataHandlers. A list that arrives after the reset therefore refills the models and
    // is not wiped by it.
    bridge->doInUiThread([logs, statistics] {
      statistics->reset();
      logs->reset();
    });
  });
  add(Ev::RestClientRequestErrorEventId, Core::On<Ev::RestClientRequestError>([this, bridge](const auto& failed) {
        const int id = failed.requestId;
        const auto kind = failed.requestType;
        // The error is copied, and below its texts are turned into QStrings, so the closures hold
        // nothing that belongs to the event.
        const RestApi::ServiceException error = failed.error;
        if (const auto* expiry = RestApi::GetPasswordExpirationInfo(error.PasswordExpiration());
            expiry != nullptr && expiry->NeedChange) {
          // A refusal that asks for a new password raises only this signal with the login. The
          // return skips the general failure path, so the error list gets no entry for it.
          const QString login = stdWToQString(expiry->UsrLogin);
          bridge->doInUiThread([bridge, login] { emit bridge->passwordExpired(login); });
          return;
        }
        // Status 0 means no usable HTTP answer. A title then tells the two cases apart: with one,
        // the client got an answer it could not use; without one, no answer came and a fixed text
        // is shown.
        if (error.Status() == 0) {
          // No answer, or none that could be used: the screen that asked still hears of it, so that
          // nothing waits for ever. An answer the client could not use is an error of the list too.
          const bool unusable = !error.Title().empty();
          const QString title = unusable ? stdWToQString(error.Title())
                                         : QCoreApplication::translate("GuiController", "No answer from the server");
          const QString message = RequestName(kind) + ": " + title;
          // An object's apply is told by the data manager, naming the object, and keeps its edits.
          Ui::IntercomDataManager* manager = m_dataManager.get();
          bridge->doInUiThread([bridge, manager, id, kind, title, unusable, message] {
            // The false tells the manager that the server gave no verdict, unlike the true in the
            // branch further down. The result says whether the manager has already reported the
            // failure, which keeps it from appearing twice in the error list.
            const bool told = manager->OnRequestFailed(id, false, title);
            emit bridge->requestFailed(id, title, {});
            // The password dialog gets an empty detail here, since there is no server text to
            // show.
            if (kind == RestApi::RestClientRequestType::ChangePasswordRequest)
              emit bridge->changePassExceptReturned({}, title);
            // A plain lack of an answer is not listed, only signalled. The list gets an entry just
            // for an answer that was unusable and that the manager has not reported.
            if (unusable && !told) bridge->logError(message, static_cast<int>(Ui::ErrorType::Error));
          });
          return;
        }
        if (m_debugLog) m_debugLog->LogRecord(m_logName + error.Title(), 2);
        const QString title = stdWToQString(error.Title());
        const QString detail = stdWToQString(error.Detail());
        // The full message, with request name and status, is for the error list and the data
        // manager; requestFailed carries title and detail separately for the screen that asked.
        const QString message = RequestErrorText(kind, error.Status(), title, detail);
        Ui::IntercomDataManager* manager = m_dataManager.get();
        bridge->doInUiThread([bridge, manager, id, kind, title, detail, message] {
          // The manager must be asked before logging, since its answer decides whether the list
          // gets an entry. The signal goes out in both cases.
          const bool told = manager->OnRequestFailed(id, true, message);
          emit bridge->requestFailed(id, title, detail);
          // Only a failed password change answers the password dialog.
          if (kind == RestApi::RestClientRequestType::ChangePasswordRequest)
            emit bridge->changePassExceptReturned(detail, title);
          if (!told) bridge->logError(message, static_cast<int>(Ui::ErrorType::Error));
        });
      }));
  // The brain's notes (a stored value set aside at start, settings that could not be saved)
  // join the error list.
  add(Core::CoreEventErrorNotify, Core::On<Sync::ErrorNotifyEvent>([this, bridge](const auto& note) {
        // Written to the log at level 0 as well, so the note is recorded even when the log stream
        // is off.
        Log(0, L"error list: " + note.text);
        const QString text = stdWToQString(note.text);
        bridge->doInUiThread([bridge, text] { bridge->logError(text, static_cast<int>(Ui::ErrorType::Error)); });
      }));
  add(Ev::ConnectionProblemEventId, Core::On<Ev::ConnectionProblem>([bridge](const auto& problem) {
        const unsigned slot = problem.slot;
        const QString where = stdWToQString(problem.where);
        const QString reason = stdWToQString(problem.reason);
        bridge->doInUiThread([bridge, slot, where, reason] { bridge->onConnectionProblem(slot, where, reason); });
      }));
  add(Ev::RestClientSessionRestoredEventId,
      [bridge](const Sync::Event&) { bridge->doInUiThread([bridge] { bridge->onSessionRestored(); }); });
  // Behind the loaded lists on the data manager's queue: a long device list is built over several
  // steps, and "loaded" (on which the control cells look up their stored abonents) waits for it.
  // A session reset meanwhile makes it stale.
  add(Ev::RestClientLoadingStatusEventId, Core::On<Ev::RestClientLoadingStatus>([this, bridge](const auto& status) {
        const auto result = status.result;
        const auto kind = status.failedRequestType;
        // The count is taken when the status arrives and compared when the closure runs. If it was
        // 3 at arrival and a reset has made it 4 by then, the status belongs to the old session
        // and is dropped. Without the check, a reset console could be marked as loaded.
        ToDataManager([this, bridge, result, kind, resets = m_sessionResets.load()](Ui::IntercomDataManager&) {
          if (resets == m_sessionResets.load()) bridge->onRestLoadingStatus(result, kind);
        });
      }));
  add(Ev::RestClientNotificationsReceivedEventId,
      Core::On<Ev::RestClientNotificationsReceived>(
          [this](const auto& received) { OnNotificationsReceived(received.notifications, received.unreadable); }));
  add(Ev::RestClientRequestSuccessEventId, Core::On<Ev::RestClientRequestSuccess>([this, bridge](const auto& done) {
        const int id = done.requestId;
        const bool passwordChange = done.requestType == RestApi::RestClientRequestType::ChangePasswordRequest;
        Ui::IntercomDataManager* manager = m_dataManager.get();
        // The manager settles the request first, so handlers of requestCompleted find it already
        // answered. A password change raises one more signal, as the dialog listens for that and
        // not for request ids.
        bridge->doInUiThread([bridge, manager, id, passwordChange] {
          manager->OnRequestAnswered(id);
          emit bridge->requestCompleted(id);
          if (passwordChange) emit bridge->changePassRequestCompleted();
        });
      }));
}

namespace {
// One call operator from each lambda: a visitor of the read results.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Spelled out for compilers that do not deduce an aggregate's arguments.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

// Registers one handler for every kind of data read from the server. The result is a variant, and
// std::visit picks the lambda whose parameter matches the type it holds. The lambda without a
// fixed type at the end matches everything, but an exact non-template match wins over it, so it
// gets just the types that have no lambda of their own. To handle a new type, add a lambda; until
// then its data is silently dropped.
void GuiController::RegisterDataHandlers() {
  Ui::QmlBridge* bridge = m_bridge.get();
  using Received = Ev::RestClientDataReceived;
  m_brain.AddEventHandler(
      Ev::RestClientDataReceivedEventId, Core::On<Received>([this, bridge](const Received& received) {
        // Copied for the closures, because some types serve several requests and only the kind
        // tells them apart.
        const auto kind = received.requestType;
        std::visit(
            Overloaded{
                // An empty list changes nothing: the tree keeps what it shows.
                [this](const Ev::SharedList<RestApi::Device>& devices) {
                  // The list is captured as a shared pointer, so posting copies a handle and not
                  // the devices, and the list lives until the closure has run.
                  ToDataManager([devices](Ui::IntercomDataManager& manager) {
                    if (devices) manager.ResetDevices(devices);
                  });
                },
                // The connections, on the same queue as the devices they refer to: a list that
                // arrives while the device list is still being built applies after it.
                [this](const Ev::SharedList<RestApi::TolIntercomConnection>& connections) {
                  if (!connections) return;
                  ToDataManager(
                      [connections](Ui::IntercomDataManager& manager) { manager.ResetConnections(connections); });
                },
                // Groups and layouts name abonents: on the same queue, after the devices.
                [this](const Ev::SharedList<RestApi::Group>& groups) {
                  if (!groups) return;
                  ToDataManager([groups](Ui::IntercomDataManager& manager) { manager.ResetMatrixGroups(groups); });
                },
                [this](const Ev::SharedList<RestApi::Layout>& layouts) {
                  if (!layouts) return;
                  ToDataManager([layouts](Ui::IntercomDataManager& manager) { manager.ResetMatrixLayouts(layouts); });
                },
                [this](const Ev::SharedList<TolvaneCommon::CustomAttribute>& attributes) {
                  if (!attributes) return;
                  // The manager takes the list itself here, so the null check above has to come
                  // before the dereference.
                  ToDataManager([attributes](Ui::IntercomDataManager& manager) {
                    manager.OnCustomAttributesListReceived(*attributes);
                  });
                },
                [this, bridge, kind](const std::shared_ptr<RestApi::ServerConfig>& config) {
                  using K = RestApi::RestClientRequestType;
                  // Server A and server B answer with the same type, and the request kind says
                  // which role the configuration is for. A configuration read by any other request
                  // is ignored.
                  if (kind != K::ServerAConfigurationRequest && kind != K::ServerBConfigurationRequest) return;
                  const auto role = kind == K::ServerAConfigurationRequest ? Redundancy::RedundancyRoleA
                                                                           : Redundancy::RedundancyRoleB;
                  // The bridge is told even of a null configuration, together with the role. The
                  // diagnostics below get only a real one.
                  bridge->doInUiThread([bridge, config, role] { bridge->onServerConfigurationReceived(config, role); });
                  if (!config) return;
                  ToDataManager([this, config](Ui::IntercomDataManager&) {
                    m_diagnostics->OnServerConfigurationReceived(config);
                  });
                },
                [this](const std::shared_ptr<RestApi::DeviceDiagnosticTestsConfig>& config) {
                  if (!config) return;
                  // The diagnostics read devices from the data manager, so their data waits in the
                  // same queue behind the device list.
                  ToDataManager([this, config](Ui::IntercomDataManager&) {
                    m_diagnostics->OnDeviceDiagnosticTestsConfigReceived(config);
                  });
                },
                [this](const std::shared_ptr<RestApi::DeviceDiagnosticTestsState>& state) {
                  if (!state) return;
                  ToDataManager([this, state](Ui::IntercomDataManager&) {
                    m_diagnostics->OnDeviceDiagnosticTestsStateReceived(state);
                  });
                },
                // The sine detectors, after the server configuration that switches their mode.
                [this](const std::shared_ptr<RestApi::SinusDetectorCommonConfig>& config) {
                  if (!config) return;
                  ToDataManager([this, config](Ui::IntercomDataManager&) {
                    m_sinusDetectors->OnSinusDetectorCommonConfigReceived(config);
                  });
                },
                [this](const Ev::SharedList<RestApi::SinusDetectorAbonentState>& states) {
                  if (!states) return;
                  // Shares the queue with the common configuration above, so the states are
                  // applied in the order in which the two arrived.
                  ToDataManager([this, states](Ui::IntercomDataManager&) {
                    m_sinusDetectors->OnSinusDetectorAbonentStatesReceived(states);
                  });
                },
                [bridge](const Ev::SharedList<RestApi::SessionInfo>& sessions) {
                  if (!sessions) return;
                  // The session list refers to no device, so it goes straight to the GUI thread
                  // and does not wait for a device list being built.
                  bridge->doInUiThread([bridge, sessions] { bridge->onServerSessionsInfoReceived(sessions); });
                },
                [bridge](const std::shared_ptr<RestApi::PasswordPolicyConfig>& p) {
                  // The two literal settings are tested for being present, not for being true:
                  // HideLiterals set to false still passes and enters the map as false. If the
                  // policy is off or unset, or either setting is missing, the bridge keeps the map
                  // it has.
                  if (!p || !p->UsePasswordPolicy.value_or(false) || !p->HideLiterals || !p->ShowLastLiteral) return;
                  const QVariantMap map{{"HideLiterals", *p->HideLiterals}, {"ShowLastLiteral", *p->ShowLastLiteral}};
                  bridge->doInUiThread([bridge, map] { bridge->setPasswordPolicyConfig(map); });
                },
                [bridge](const std::shared_ptr<RestApi::DectConfig>& dect) {
                  // This and the next two pass a null pointer on to the bridge, unlike most lists
                  // above, which stop at null.
                  bridge->doInUiThread([bridge, dect] { bridge->updateDectConfigChanged(dect); });
                },
                [bridge](const std::shared_ptr<RestApi::MixerConfig>& mixer) {
                  bridge->doInUiThread([bridge, mixer] { bridge->updateMixerConfigChanged(mixer); });
                },
                [bridge](const std::shared_ptr<RestApi::ServerIntercomConfig>& intercom) {
                  bridge->doInUiThread([bridge, intercom] { bridge->updateServerIntercomConfigChanged(intercom); });
                },
                // The logged-in user.
                [bridge](const std::shared_ptr<RestApi::User>& user) {
                  std::shared_ptr<const RestApi::User> shared = user;
                  // Id, role and permissions change together in one step. A null user gives an
                  // empty id, the Operator role and no permissions; a user without a role or
                  // permission list falls back in the same way for that part alone.
                  bridge->doInUiThread([bridge, shared] {
                    const QString id = shared ? stdWToQString(shared->Id) : QString();
                    const auto role = shared && shared->Role ? TolvaneCommon::Ui::UserRoleConv.Forward(*shared->Role)
                                                             : TolvaneCommon::Ui::UserRole::Operator;
                    bridge->setCurrentUserId(id);
                    bridge->setCurrentUserRole(role);
                    bridge->setCurrentUserPermissions(shared && shared->Permissions
                                                          ? *shared->Permissions
                                                          : std::vector<TolvaneCommon::EUserPermissions>{});
                  });
                },
                [this](const std::shared_ptr<RestApi::DeviceMetrics>& metrics) {
                  if (!metrics) return;
                  // Metrics have a queue of their own. They arrive independently of the lists, so
                  // a long device list being built in the data manager's queue does not hold them
                  // back.
                  Ui::DeviceMetricsSource* source = m_deviceMetrics.get();
                  m_deviceMetricsCalls->Post([source, metrics] { source->OnDeviceMetricsReceived(metrics); });
                },
                // Statistics arrive as text; the request kind names the server.
                [this, kind](const std::wstring& text) {
                  using K = RestApi::RestClientRequestType;
                  // Plain text can come from other requests too, and only the two statistics
                  // requests are taken. The text is copied into the closure, since the event keeps
                  // the original.
                  if (kind != K::ServerAGetStatisticsRequest && kind != K::ServerBGetStatisticsRequest) return;
                  const auto role = kind == K::ServerAGetStatisticsRequest ? Redundancy::RedundancyRoleA
                                                                           : Redundancy::RedundancyRoleB;
                  Ui::ServerMetricsSource* source = m_serverMetrics.get();
                  m_serverMetricsCalls->Post([source, text, role] { source->UpdateServerStats(text, role); });
                },
                [this](const std::shared_ptr<RestApi::InterchannelEchoCancellerConfig>& config) {
                  if (!config) return;
                  ToDataManager([this, config](Ui::IntercomDataManager&) {
                    m_echoCancellerConfig->OnInterchannelEchoCancellerConfigReceived(*config);
                  });
                },
                // The mail configuration after login: the rows rebuilt in the server's order.
                [this](const std::shared_ptr<RestApi::MailConfigData>& config) {
                  if (!config) return;
                  ToDataManager([this, config](Ui::IntercomDataManager&) {
                    // Rows are created one by one after a reset, so they stand in the server's
                    // order and none is left from an earlier load.
                    m_mailServers->reset();
                    if (config->MailServers)
                      for (const RestApi::MailServerData& server : *config->MailServers)
                        m_mailServers->onMailServerCreated(server);
                    // The default is set last, when the row it names has been created. Without a
                    // default id in the data, none is set after the reset.
                    if (config->DefaultSrvId) m_mailServers->onDefaultMailServerChanged(*config->DefaultSrvId);
                  });
                },
                // The accounts of the initial load, in the server's order.
                [this](const Ev::SharedList<RestApi::User>& users) {
                  if (!users) return;
                  ToDataManager([this, users](Ui::IntercomDataManager&) {
                    // The reset and the new rows belong to one queued step, so a user notification
                    // is handled either before the whole refill or after it.
                    m_users->reset();
                    for (const RestApi::User& user : *users) m_users->onUserCreated(user);
                  });
                },
                [this](const Ev::SharedList<RestApi::AutomationStateMachine>& machines) {
                  if (!machines) return;
                  // A null list is stopped above and leaves the table alone; emptying it is left
                  // to the session reset, which passes null on purpose.
                  ToDataManager([this, machines](Ui::IntercomDataManager&) { m_stateMachines->Reset(machines); });
                },
                [this](const std::shared_ptr<TolvaneCommon::Automation::AutomationCapabilities>& capabilities) {
                  if (!capabilities) return;
                  ToDataManager([capabilities](Ui::IntercomDataManager& manager) {
                    manager.SetAutomationCapabilities(*capabilities);
                  });
                },
                // The user's filters of the initial load: the GPIO table's automation devices.
                // Without the list the table keeps its filter.
                [this](const std::shared_ptr<RestApi::UserFilters>& filters) {
                  if (!filters || !filters->AutomationDevicesFilter) return;
                  // The filter list is copied into the closure, so the rest of the user's filters
                  // need not be kept.
                  ToDataManager([list = *filters->AutomationDevicesFilter](Ui::IntercomDataManager& manager) {
                    manager.Gpio().OnAutomationDevicesFilterReceived(list);
                  });
                },
                [this](const Ev::SharedList<RestApi::TrunkState>& trunks) {
                  if (!trunks) return;
                  ToDataManager([this, trunks](Ui::IntercomDataManager&) { m_trunks->reset(trunks); });
                },
                // The logging services of the initial load: both lists refilled, emptied without one.
                [this, bridge](const Ev::SharedList<RestApi::EventLogQueryServiceConfig>& services) {
                  Ui::LogsModel* logs = m_logsModel.get();
                  Ui::StatisticsModel* statistics = m_statisticsModel.get();
                  // Here null does go through: both models are reset first and stay empty when
                  // there are no services. Reset and request share one closure, so a second list
                  // cannot come between them.
                  bridge->doInUiThread([logs, statistics, services] {
                    statistics->reset();
                    logs->reset();
                    if (!services) return;
                    statistics->requestLoggingServices(services);
                    logs->requestLoggingServices(services);
                  });
                },
                // The other reads reach their screens' owners once those exist.
                [](const auto&) {},
            },
            received.result);
      }));
}

// Handles what arrives during a running session: volume levels, device screens and audio warnings.
// These can be frequent, so the bulky data is copied once into a shared object and the closures
// pass only the handle.
void GuiController::RegisterSessionHandlers() {
  Ui::QmlBridge* bridge = m_bridge.get();
  m_brain.AddEventHandler(
      MixerLevelsEventId, Core::On<MixerLevelsEvent>([this](const MixerLevelsEvent& levels) {
        // The count is made only at log level 5, because it walks through every entry of an event
        // that comes often. Two entries with 3 and 5 indicators are logged as 8.
        if (m_debugLog && m_debugLog->GetLogLevel() == 5) {
          std::size_t items = 0;
          for (const auto& entry : levels.data) items += entry.Indicators.size();
          Log(5, L"Got volume indicators count: " + std::to_wstring(items));
        }
        // ToDataManager takes a std::function, which may be copied along the way. With the levels
        // behind a shared pointer such a copy does not duplicate them.
        auto batch = std::make_shared<const Ui::VuLevelStore::Levels>(levels.data);
        ToDataManager([batch](Ui::IntercomDataManager& manager) { manager.OnRtpMixerVolumeInfoChanged(*batch); });
      }));
  m_brain.AddEventHandler(
      DeviceScreenEventId, Core::On<DeviceScreenEvent>([this, bridge](const DeviceScreenEvent& screen) {
        if (m_debugLog && m_debugLog->GetLogLevel() == 5)
          Log(5, L"Got device screen update received for device: " + screen.data.deviceId);
        auto data = std::make_shared<DeviceScreenData>(screen.data);
        bridge->doInUiThread([bridge, data] {
          // A region shows only the bytes that arrived, never more than were announced.
          const std::size_t size =
              static_cast<std::size_t>(std::min<std::uint64_t>(data->attachmentLength, data->bitmap.size()));
          // With 4096 bytes announced and 3000 received, size is 3000; with 3000 announced and
          // 4096 received it is 3000 as well. The pointer into the bitmap is valid for this call
          // because the closure holds data; the bridge cannot rely on it afterwards.
          bridge->setScreenRegionData(stdWToQString(data->deviceId), data->screenId, data->x, data->y, data->width,
                                      data->height, data->bitmap.data(), size);
        });
      }));
  // The audio endpoint's problems join the error list; the console runs on without audio.
  m_brain.AddEventHandler(
      AudioWarningEventId, Core::On<AudioWarningEvent>([bridge](const AudioWarningEvent& warning) {
        const QString text = stdWToQString(warning.data);
        // Listed as a warning, not an error.
        bridge->doInUiThread([bridge, text] { bridge->logError(text, static_cast<int>(Ui::ErrorType::Warning)); });
      }));
}

// A batch is either readable and dispatched entry by entry, or unreadable and answered with a full
// reload. When unreadable is set, list is not looked at, so a partly read batch is not applied.
void GuiController::OnNotificationsReceived(std::shared_ptr<Ev::NotifyList> list, bool unreadable) {
  if (unreadable) {
    // Behind the batches before it; the reload replaces what they changed.
    ToDataManager([](Ui::IntercomDataManager& manager) {
      // A lost change cannot be made up for singly, since it is unknown what it was. The manager
      // is therefore told to rebuild its data, with the reason as a translated text.
      manager.InitRebuildOnError(Ui::IntercomDataManager::tr("the server's notifications could not be read"));
    });
    return;
  }
  if (!list) return;
  // The closure keeps the batch alive until it has been dispatched; the data manager's queue keeps
  // it in order with the lists it follows.
  ToDataManager([this, list](Ui::IntercomDataManager&) { DispatchNotifications(*list); });
}

// Posts fn to the data manager's queue and returns at once; fn has not run when this method comes
// back. Calls run in the order in which they were posted, and the handlers above build on that.
// Whatever fn captures must live until then, so capture by value or by shared pointer, never a
// reference to the event.
void GuiController::ToDataManager(std::function<void(Ui::IntercomDataManager&)> fn) {
  Ui::IntercomDataManager* manager = m_dataManager.get();
  manager->Calls().Post([manager, fn = std::move(fn)] { fn(*manager); });
}

// Runs inside a closure on the data manager's queue. The notifications go to the router in the
// order of the list, which matters when a later one changes what an earlier one created. The list
// is only read; its entries stay owned by the batch.
void GuiController::DispatchNotifications(const Ev::NotifyList& list) {
  Ui::NotificationRouter& router = m_dataManager->Notifications();
  for (const std::unique_ptr<RestApi::Notify>& notify : list) {
    // An empty entry is skipped and the rest of the batch still goes out.
    if (!notify) continue;
    Log(4, L"Processing notification of type: " + notify->TypeName());
    router.Dispatch(*notify);
  }
}

void GuiController::RegisterNotificationHandlers() {
  // The data manager registered its own when it was made; the owners that read what it has just
  // updated come after it.
  Ui::NotificationRouter& router = m_dataManager->Notifications();
  // The router is shared by all owners, and several may listen to the same notification. The order
  // of these calls is part of the behaviour: sine detectors before diagnostics, both after the
  // data manager.
  m_sinusDetectors->RegisterNotificationHandlers(router);
  m_diagnostics->RegisterNotificationHandlers(router);
  m_echoCancellerConfig->RegisterNotificationHandlers(router);
  m_mailServers->RegisterNotificationHandlers(router);
  m_users->RegisterNotificationHandlers(router);
  m_stateMachines->RegisterNotificationHandlers(router);
  m_trunks->RegisterNotificationHandlers(router);
  m_statisticsModel->RegisterNotificationHandlers(router);
  m_logsModel->RegisterNotificationHandlers(router);

  // The server's settings the bridge shows, and what joins the bridge with another owner.
  Ui::QmlBridge* bridge = m_bridge.get();
  // Router handlers already run on the data manager's queue, so they call the bridge directly and
  // need not post. The notification lives only as long as its batch, so nothing may keep a
  // reference to it.
  router.On<RestApi::ServerIntercomConfigChangeNotify>([bridge](const RestApi::ServerIntercomConfigChangeNotify& n) {
    bridge->updateServerIntercomConfigChanged(n.Info);
  });
  router.On<RestApi::MixerConfigChangeNotify>(
      [bridge](const RestApi::MixerConfigChangeNotify& n) { bridge->updateMixerConfigChanged(n.Info); });
  router.On<RestApi::DectConfigChangeNotify>([bridge](const RestApi::DectConfigChangeNotify& n) {
    // The bridge takes this configuration as a shared pointer, as it does for the initial read, so
    // the notification's copy is wrapped in a new one.
    bridge->updateDectConfigChanged(std::make_shared<RestApi::DectConfig>(n.Info));
  });
  router.On<RestApi::ShowModalWindowNotify>([bridge](const RestApi::ShowModalWindowNotify& n) {
    // The three fields are copied, because this closure runs later, when the batch may be gone.
    // Posting also puts the message behind a login still waiting in the GUI queue, so the user id
    // compared below is the current one.
    bridge->doInUiThread([bridge, name = n.StateMachineName, message = n.Message, user = n.UserId] {
      // A message for one user is shown only to that user.
      if (user && stdWToQString(*user) != bridge->currentUserId()) return;
      bridge->onShowUserModalWindowReceived(name, message);
    });
  });
  Ui::UsersModel* users = m_users.get();
  router.On<RestApi::UserDeleteNotify>([bridge, users](const RestApi::UserDeleteNotify& n) {
    // This handler stands here and not in the users model because it needs the bridge: the model
    // only says whether it knew the id, and an unknown one becomes a warning in the list.
    if (!users->onUserDeleted(n.UserId))
      bridge->logError(
          QCoreApplication::translate("UsersModel", "Unknown user deleted, ignoring: %1").arg(stdWToQString(n.UserId)),
          static_cast<int>(Ui::ErrorType::Warning));
  });
  Ui::IntercomDataManager* manager = m_dataManager.get();
  router.On<RestApi::UserFiltersChangeNotify>([bridge, manager](const RestApi::UserFiltersChangeNotify& n) {
    // Every user's filter changes reach every console: only the logged-in user's apply, and a
    // change without the list leaves the table's filter as it is.
    const QString login = bridge->loginUserName();
    // The empty test comes first so that a console with nobody logged in takes no filter, not even
    // from a notification whose user name is empty. The comparison is by login name, not by user
    // id.
    if (login.isEmpty() || QtCommon::qToStdWString(login) != n.User) return;
    if (n.Info.AutomationDevicesFilter)
      manager->Gpio().OnAutomationDevicesFilterReceived(*n.Info.AutomationDevicesFilter);
  });
}

// Reads the storage, so it is called on the brain thread: from the change callback and inside the
// synchronous call of InitInUiThread. Values that are not connection profiles are skipped.
std::map<QString, QString> GuiController::GetServerConnectionIdToLoginMap(Storage::IKeyStorage& storage) const {
  std::vector<Storage::SetValuesArgItem> values;
  storage.GetValuesByTypeId(values, ServerConnectionTypeId);
  std::map<QString, QString> logins;
  for (const auto& item : values)
    if (auto profile = AsValue<ServerConnectionValue>(item.value))
      logins[stdWToQString(profile->Id)] = stdWToQString(profile->Login);
  return logins;
}

// Each notice holds the old and the new value of one key. Only a new value means the profile was
// added, both mean it was changed, and only an old one means it was removed. A notice with neither
// is ignored. The first pass updates the profile list; the second looks at what the logins and the
// current connection need.
void GuiController::OnProfilesChanged(const std::vector<Storage::NotifyStruct>& batch) {
  // Brain thread: only shared read-only values cross to the GUI thread.
  Ui::QmlBridge* bridge = m_bridge.get();
  for (const Storage::NotifyStruct& notice : batch) {
    auto now = AsValue<ServerConnectionValue>(notice.newValue);
    auto before = AsValue<ServerConnectionValue>(notice.oldValue);
    if (!now && !before) continue;
    // One closure is posted per notice, so the list changes in the order of the batch. The shared
    // pointers keep both values alive until the GUI thread has run it.
    bridge->doInUiThread([this, now, before] {
      if (now) m_profiles.append(now);
      else m_profiles.removeById(stdWToQString(before->Id));
    });
  }
  // Read again for each batch, since the choice of the current connection is stored in the console
  // settings and may have changed.
  const auto& storage = m_brain.GetKeyStorage();
  const auto config = AsValue<VoderConfigValue>(storage->GetAnyTypeValue(VoderConfigKey));
  if (!config) return;
  std::shared_ptr<const ServerConnectionValue> current;
  for (const Storage::NotifyStruct& notice : batch) {
    auto now = AsValue<ServerConnectionValue>(notice.newValue);
    auto before = AsValue<ServerConnectionValue>(notice.oldValue);
    if (!now && !before) continue;
    // The map holds only ids and logins, so a new title alone does not rebuild it. It is built
    // here on the brain thread, while the closure is being made, and the GUI thread gets a
    // finished map. The lambda is mutable so that it can move the map out.
    if (!now || !before || now->Login != before->Login) {
      // A profile came, went or changed its login: the whole map again.
      bridge->doInUiThread([bridge, map = GetServerConnectionIdToLoginMap(*storage)]() mutable {
        bridge->setServerConnectionIdToLoginMap(std::move(map));
      });
      break;
    }
    // Reached only when both values exist and the login is the same, so now is not null here.
    if (notice.key == config->ServerConnectionId) current = now;
  }
  if (current) bridge->doInUiThread([bridge, current] { bridge->updateCurrentServerConnection(current); });
}

// The one way in which cells and panels of the current profile are changed. Reading, editing and
// writing happen in one brain-thread call, so two quick edits follow one another and the second
// sees the result of the first. With create set, a missing profile is made; otherwise the edit is
// dropped. The edit returns false when it changed nothing, and nothing is stored then. The closure
// takes the brain and not this, and the caller gets no answer.
void GuiController::EditCurrentProfile(bool create, std::function<bool(ServerConnection&)> edit) {
  VoderBrain& brain = m_brain;
  m_bridge->doInBrainThread([&brain, create, edit = std::move(edit)] {
    const auto& storage = brain.GetKeyStorage();
    const auto config = AsValue<VoderConfigValue>(storage->GetAnyTypeValue(VoderConfigKey));
    if (!config) return;
    // The id of the chosen connection is at the same time its key in the storage.
    const std::wstring key = config->ServerConnectionId;
    const auto stored = AsValue<ServerConnectionValue>(storage->GetAnyTypeValue(key));
    if (!stored && !create) return;
    // The stored value is shared with other threads: edit a copy.
    ServerConnectionValue::Ptr copy = stored ? stored->Clone() : ServerConnectionValue::CreateNewValue();
    // A clone or a new value can fail to be made; the stored profile stays as it was.
    if (!copy) return;
    // Id and key must agree, because the profile list and the login map find a profile by its Id,
    // while this method finds it by key.
    if (!stored) copy->Id = key;
    // Leaving here avoids a write, and with it a change notice that would run through all
    // subscribers for nothing.
    if (!edit(*copy)) return;
    storage->SetValue(key, copy, nullptr);
  });
}

// Blocks the calling thread until the brain has run the lambda, which is why capturing by
// reference works here and not in the posted calls. The result is null when the settings or the
// profile are missing. It is shared and read-only, so it can be read after the call, but a later
// edit does not show in it.
std::shared_ptr<const ServerConnectionValue> GuiController::ReadCurrentProfile() {
  std::shared_ptr<const ServerConnectionValue> profile;
  m_brain.DoVoidFuncSync([&] {
    const auto& storage = m_brain.GetKeyStorage();
    const auto config = AsValue<VoderConfigValue>(storage->GetAnyTypeValue(VoderConfigKey));
    if (config) profile = AsValue<ServerConnectionValue>(storage->GetAnyTypeValue(config->ServerConnectionId));
  });
  return profile;
}

namespace {
// Grows `list` to hold `index` and sets that entry.
template <class T>
bool Place(std::vector<T>& list, unsigned long index, T value) {
  // An index beyond the end fills the gap with default entries: a list of 2 with index 4 grows to
  // 5, entries 2 and 3 are empty and entry 4 gets the value. A shorter list would lose the
  // position of the cell.
  if (list.size() <= index) list.resize(index + 1);
  list[index] = std::move(value);
  return true;
}

template <class T>
bool EraseAt(std::vector<T>& list, unsigned long index) {
  // An index outside the list returns false, and EditCurrentProfile then stores nothing.
  if (index >= list.size()) return false;
  // Later entries move up by one: removing index 1 from a, b, c leaves a, c. The caller's indexes
  // must follow that shift.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}
}  // namespace

// May create the profile, as a first assigned cell must not be lost because nothing was stored
// yet. The text is converted before posting, so the closure does not depend on the caller's
// string.
void GuiController::StoreCell(unsigned long index, const QString& abonentId) {
  EditCurrentProfile(true, [index, id = QtCommon::qToStdWString(abonentId)](ServerConnection& p) {
    return Place(p.ControlAreaCells, index, id);
  });
}

// Removes the slot itself, not just its contents. Without a profile there is nothing to remove, so
// none is created.
void GuiController::RemoveCell(unsigned long index) {
  EditCurrentProfile(false, [index](ServerConnection& p) { return EraseAt(p.ControlAreaCells, index); });
}

// Drops the slots as well: three cells become an empty list. ClearAllCells is the one that keeps
// them.
void GuiController::RemoveAllCells() {
  EditCurrentProfile(false, [](ServerConnection& p) {
    p.ControlAreaCells.clear();
    return true;
  });
}

// Empties the contents but keeps the number of slots: three cells become three empty strings, so
// the layout has the same size when it is read again.
void GuiController::ClearAllCells() {
  EditCurrentProfile(false, [](ServerConnection& p) {
    for (std::wstring& cell : p.ControlAreaCells) cell.clear();
    return true;
  });
}

// Waits for the brain thread through ReadCurrentProfile. An empty list can mean no profile as well
// as a profile without cells.
std::vector<std::wstring> GuiController::ReadStorageCells() {
  const auto profile = ReadCurrentProfile();
  return profile ? profile->ControlAreaCells : std::vector<std::wstring>{};
}

// Replaces the whole entry at that index, device id and detached flag together, and fills gaps
// like StoreCell.
void GuiController::StorePanel(unsigned long index, const QString& deviceId, bool detached) {
  EditCurrentProfile(true, [index, panel = Kp4xxPanelState{QtCommon::qToStdWString(deviceId), detached}](
                               ServerConnection& p) { return Place(p.RemoteKp4xxPanels, index, panel); });
}

void GuiController::DetachPanel(const QString& deviceId, bool detached) {
  EditCurrentProfile(true, [panel = Kp4xxPanelState{QtCommon::qToStdWString(deviceId), detached}](ServerConnection& p) {
    auto& list = p.RemoteKp4xxPanels;
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const Kp4xxPanelState& entry) { return entry.DeviceId == panel.DeviceId; });
    list.insert(at, panel);
    return true;
  });
}

// Works like RemoveCell: the panels behind the removed one move up, and an index outside the list
// changes nothing.
void GuiController::RemovePanel(unsigned long index) {
  EditCurrentProfile(false, [index](ServerConnection& p) { return EraseAt(p.RemoteKp4xxPanels, index); });
}

// Writes the profile even when the list was already empty, as the edit returns true in either
// case.
void GuiController::RemoveAllPanels() {
  EditCurrentProfile(false, [](ServerConnection& p) {
    p.RemoteKp4xxPanels.clear();
    return true;
  });
}

// The panels' counterpart of ReadStorageCells: it also waits for the brain thread and also gives
// an empty list when there is no profile.
std::vector<Kp4xxPanelState> GuiController::ReadStoragePanels() {
  const auto profile = ReadCurrentProfile();
  return profile ? profile->RemoteKp4xxPanels : std::vector<Kp4xxPanelState>{};
}

// Stores a complete profile under its own id and replaces what was there. The id is the key, so a
// profile without one is ignored.
void GuiController::StoreServerConnection(const std::shared_ptr<const ServerConnectionValue>& profile) {
  if (!profile || profile->Id.empty()) return;
  // A clone is stored, so the storage does not share the object with the caller.
  ServerConnectionValue::Ptr copy = profile->Clone();
  if (!copy) {
    // Logged directly, without posting, because the clone is made before the work goes to the
    // brain thread.
    m_bridge->logError(Ui::ServerConnectionsListModel::notStoredText(stdWToQString(profile->Title)));
    return;
  }
  VoderBrain& brain = m_brain;
  m_bridge->doInBrainThread([&brain, copy] {
    brain.GetKeyStorage()->SetValue(copy->Id, copy,
                                    Storage::OperationInfo::CreateSystem(L"GuiController::StoreServerConnection"));
  });
}

// Unlike the overload above, this one merges: the edited fields are copied over the stored
// profile, and whatever copyTo does not write keeps its stored contents.
void GuiController::StoreServerConnection(const std::shared_ptr<const Ui::ServerConnection>& edited) {
  // Like a stored value, an edit without an id has no key to go under.
  if (!edited || edited->id.isEmpty()) return;
  // Copied by value, so later changes to the edited record in the GUI do not reach the closure on
  // the brain thread.
  const Ui::ServerConnection record = *edited;
  VoderBrain& brain = m_brain;
  Ui::QmlBridge* bridge = m_bridge.get();
  m_bridge->doInBrainThread([&brain, bridge, record] {
    const auto& storage = brain.GetKeyStorage();
    const std::wstring key = QtCommon::qToStdWString(record.id);
    const auto stored = AsValue<ServerConnectionValue>(storage->GetAnyTypeValue(key));
    // The stored value is shared with other threads: the edit goes into a copy.
    ServerConnectionValue::Ptr copy = stored ? stored->Clone() : ServerConnectionValue::CreateNewValue();
    if (!copy) {
      // The failure shows up on the brain thread, so the message is posted back. The title is
      // copied because record ends with this closure.
      bridge->doInUiThread(
          [bridge, title = record.title] { bridge->logError(Ui::ServerConnectionsListModel::notStoredText(title)); });
      return;
    }
    // The copy is changed before SetValue hands it to the storage; from then on it must be treated
    // as read-only.
    record.copyTo(*copy);
    storage->SetValue(key, copy, nullptr);
  });
}

// A null value under the key takes the profile out. The list is not touched here: the row goes
// when OnProfilesChanged gets a notice with an old value and no new one.
void GuiController::RemoveServerConnection(const QString& id) {
  const std::wstring key = QtCommon::qToStdWString(id);
  VoderBrain& brain = m_brain;
  m_bridge->doInBrainThread([&brain, key] {
    brain.GetKeyStorage()->SetAnyTypeValue(
        key, nullptr, Storage::OperationInfo::CreateSystem(L"GuiController::RemoveServerConnection"));
  });
}

// The storage subscription reports changes only, so the profiles that already exist are loaded
// here once. The data is read on the brain thread, and the models are filled on the calling one.
ErrInfo GuiController::InitInUiThread() {
  std::vector<Storage::SetValuesArgItem> values;
  std::map<QString, QString> logins;
  std::shared_ptr<const VoderConfigValue> config;
  // Values, logins and settings are read in one call, so no change can fall between them. The call
  // waits for the lambda, so the references to the locals hold.
  m_brain.DoVoidFuncSync([&] {
    const auto& storage = m_brain.GetKeyStorage();
    storage->GetValuesByTypeId(values, ServerConnectionTypeId);
    logins = GetServerConnectionIdToLoginMap(*storage);
    config = AsValue<VoderConfigValue>(storage->GetAnyTypeValue(VoderConfigKey));
  });
  for (const auto& item : values)
    if (auto profile = AsValue<ServerConnectionValue>(item.value)) m_profiles.append(profile);
  m_bridge->setServerConnectionIdToLoginMap(std::move(logins));
  m_bridge->initStorageSettings(config);
  return ERR_INFO();
}

// Sets up and runs the GUI, and returns only when the application ends. The result is 1 when the
// start fails, otherwise the exit code of the event loop. After a failed start, engine and
// application are left to the destructor.
int GuiController::Exec(std::unique_ptr<QGuiApplication> app, std::unique_ptr<QtCommon::UiDebugLogSniffer> sniffer) {
  // First, before the engine exists: the records kept since start-up become the viewer's list.
  m_bridge->debugLogger()->init(std::move(sniffer));
  QtCommon::QueuedCalls::InstallForApplication();
  // Qt Quick Controls takes its style when the first QML using it is loaded, so it has to be set
  // before the engine loads anything.
  if (QQuickStyle::name() != "Fusion") QQuickStyle::setStyle("Fusion");
  // The profile list and the settings are filled before the QML is loaded, so the first bindings
  // already see them.
  ErrInfo init = InitInUiThread();
  if (!init.IsOk()) return 1;
  m_app = std::move(app);
  // The bridge sees the events of the whole application through this filter. Without an
  // application object there is none, and the event loop below is skipped too.
  if (m_app) m_app->installEventFilter(m_bridge.get());
  m_engine = std::make_unique<QQmlApplicationEngine>();
  Ui::PrepareQmlEngine(*m_engine);
  // After a change of language the engine evaluates its translated bindings again, so open screens
  // change without being reloaded.
  QObject::connect(m_bridge.get(), &Ui::QmlBridge::uiLanguageChanged, m_engine.get(),
                   &QQmlApplicationEngine::retranslate);
  // All names must be set before load, or bindings that use them would find them undefined. The
  // engine does not take ownership of these objects; they belong to this controller or to the data
  // manager and must outlive the engine. QML finds them by these strings, so a renamed one has to
  // be renamed in the QML as well.
  QQmlContext* root = m_engine->rootContext();
  root->setContextProperty("_qml_bridge", m_bridge.get());
  // QML gets the sorted view; changes go into m_profiles, which is its source.
  root->setContextProperty("_server_conn_model", &m_sortedProfiles);
  root->setContextProperty("_icom_data_manager", m_dataManager.get());
  root->setContextProperty("_dev_abo_slot_tree_model", &m_dataManager->DevAboSlotTree());
  root->setContextProperty("_icom_conns_tree_model", &m_dataManager->IcomConnectionsTree());
  root->setContextProperty("_device_diagnostic_manager", m_diagnostics.get());
  root->setContextProperty("_sinus_detector_model", m_sinusDetectors.get());
  root->setContextProperty("_device_metrics_source", m_deviceMetrics.get());
  root->setContextProperty("_server_metrics_source", m_serverMetrics.get());
  root->setContextProperty("_interchannel_echo_canceller_config_model", m_echoCancellerConfig.get());
  root->setContextProperty("_audit_model", m_auditModel.get());
  root->setContextProperty("_logs_model", m_logsModel.get());
  root->setContextProperty("_statistics_model", m_statisticsModel.get());
  root->setContextProperty("_system_log_model", m_systemLogModel.get());
  // As with the profiles, the sorted view is exposed and not the model behind it, so row numbers
  // seen by QML are those of the view.
  root->setContextProperty("_mail_server_model", m_sortedMailServers.get());
  root->setContextProperty("_trunks_model", m_trunks.get());
  root->setContextProperty("_users_model", m_users.get());
  root->setContextProperty("_automation_state_machine_model", m_stateMachines.get());
  // This model lives inside the data manager and is reached through it, like the two trees above.
  root->setContextProperty("_gpio_model", &m_dataManager->Gpio());
  root->setContextProperty("_matrix_group_model", m_matrixGroups.get());
  root->setContextProperty("_matrix_group_sort_model", m_sortedMatrixGroups.get());
  root->setContextProperty("_matrix_layouts_model", m_matrixLayouts.get());
  root->setContextProperty("_control_model", m_controlCells.get());
  root->setContextProperty("_remote_kp4xx_model", m_remotePanels.get());
  root->setContextProperty("_debug", false);
  // Connected before load, so that warnings raised while loading are logged too. The direct
  // connection writes each one at once, without waiting for the event loop, which is not running
  // yet at that point. Level 0 gets them into the log even when the stream is off.
  QObject::connect(
      m_engine.get(), &QQmlApplicationEngine::warnings, m_engine.get(),
      [this](const QList<QQmlError>& warnings) {
        for (const QQmlError& w : warnings) Log(0, L"QML warning: " + QtCommon::qToStdWString(w.toString()));
      },
      Qt::DirectConnection);
  m_engine->load(QUrl(QString::fromLatin1(kMainQml)));
  // load returns nothing; an empty list of root objects is the sign that the main QML could not be
  // created.
  if (m_engine->rootObjects().isEmpty()) {
    Log(0, L"Failed to load QML engine");
    return 1;
  }
  // Without an application object there is no loop to run: the QML has been loaded, and the result
  // is 0.
  const int result = m_app ? QGuiApplication::exec() : 0;
  // Withdrawn while the QML still exists, so the screens can react to it before the engine goes.
  m_bridge->setDataLoaded(false);
  // Same order as in the destructor, engine before application. Both pointers are empty
  // afterwards, so the destructor's resets do nothing more.
  m_engine.reset();
  m_app.reset();
  return result;
}

}  // namespace TolVoder
