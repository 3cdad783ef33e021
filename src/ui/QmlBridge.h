// The screens' window on the session, the server pair and the console's settings: properties,
// signals and invokable methods for QML, and the hand-over of closures between the GUI thread
// and the brain's thread. Lives on the GUI thread; brain handlers reach it only via doInUiThread.
#pragma once

#include <QColor>
#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "console/ConsoleSettings.h"
#include "rest/RestClientEvents.h"
#include "rest/RestPollState.h"
#include "ui/UiServersState.h"
#include "ui/UiSettingsObjects.h"
#include "ui/data/UiEnums.h"
#include "uicommon/InterfaceCatalogues.h"
#include "uicommon/QueuedCalls.h"
#include "uicommon/UiDebugLogger.h"
#include "uicommon/UiEnumMaps.h"

namespace RestApi {
class IRestClient;
class DectConfig;
class MixerConfig;
class ServerIntercomConfig;
}  // namespace RestApi

namespace TolVoder {
class VoderBrain;
}  // namespace TolVoder

namespace TolVoder::Ui {

class QmlBridge : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool dataLoaded READ dataLoaded WRITE setDataLoaded NOTIFY dataLoadedChanged)
  Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY loginUserNameChanged)
  Q_PROPERTY(
      QString serverConnectionId READ serverConnectionId WRITE setServerConnectionId NOTIFY serverConnectionIdChanged)
  Q_PROPERTY(int currentServer READ currentServer NOTIFY currentServerChanged)
  Q_PROPERTY(int currentServerState READ currentServerState NOTIFY currentServerStateChanged)
  Q_PROPERTY(int serverStateA READ serverStateA NOTIFY serverStateAChanged)
  Q_PROPERTY(int serverStateB READ serverStateB NOTIFY serverStateBChanged)
  Q_PROPERTY(int partnerStateA READ partnerStateA NOTIFY partnerStateAChanged)
  Q_PROPERTY(int partnerStateB READ partnerStateB NOTIFY partnerStateBChanged)
  Q_PROPERTY(int mainLinkStateA READ mainLinkStateA NOTIFY mainLinkStateAChanged)
  Q_PROPERTY(int mainLinkStateB READ mainLinkStateB NOTIFY mainLinkStateBChanged)
  Q_PROPERTY(int reserveLinkStateA READ reserveLinkStateA NOTIFY reserveLinkStateAChanged)
  Q_PROPERTY(int reserveLinkStateB READ reserveLinkStateB NOTIFY reserveLinkStateBChanged)
  Q_PROPERTY(bool serverStorageSyncStateA READ serverStorageSyncStateA NOTIFY serverStorageSyncStateAChanged)
  Q_PROPERTY(bool serverStorageSyncStateB READ serverStorageSyncStateB NOTIFY serverStorageSyncStateBChanged)
  Q_PROPERTY(int serverNetIdxA READ serverNetIdxA NOTIFY serverNetIdxAChanged)
  Q_PROPERTY(int serverNetIdxB READ serverNetIdxB NOTIFY serverNetIdxBChanged)
  Q_PROPERTY(QString loginUserName READ loginUserName WRITE setLoginUserName NOTIFY loginUserNameChanged)
  Q_PROPERTY(QString currentUserId READ currentUserId WRITE setCurrentUserId NOTIFY currentUserIdChanged)
  Q_PROPERTY(int currentUserRole READ currentUserRole NOTIFY currentUserRoleChanged)
  Q_PROPERTY(bool controllerModeEnabled READ controllerModeEnabled NOTIFY controllerModeEnabledChanged)
  Q_PROPERTY(QString controllerModeDeviceId READ controllerModeDeviceId NOTIFY controllerModeDeviceIdChanged)
  Q_PROPERTY(int uiLanguage READ uiLanguage WRITE setUiLanguage NOTIFY uiLanguageChanged)
  Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)
  Q_PROPERTY(bool treeViewShowDeviceName READ treeViewShowDeviceName WRITE setTreeViewShowDeviceName NOTIFY
                 treeViewShowDeviceNameChanged)
  Q_PROPERTY(bool treeViewShowAbonentName READ treeViewShowAbonentName WRITE setTreeViewShowAbonentName NOTIFY
                 treeViewShowAbonentNameChanged)
  Q_PROPERTY(QString outputDeviceName READ outputDeviceName WRITE setOutputDeviceName NOTIFY outputDeviceNameChanged)
  Q_PROPERTY(
      int playbackQueueSizeMs READ playbackQueueSizeMs WRITE setPlaybackQueueSizeMs NOTIFY playbackQueueSizeMsChanged)
  Q_PROPERTY(QString inputDeviceName READ inputDeviceName WRITE setInputDeviceName NOTIFY inputDeviceNameChanged)
  Q_PROPERTY(int recordQueueSizeMs READ recordQueueSizeMs WRITE setRecordQueueSizeMs NOTIFY recordQueueSizeMsChanged)
  Q_PROPERTY(bool devicesDiagnosticMode READ devicesDiagnosticMode NOTIFY devicesDiagnosticModeChanged)
  Q_PROPERTY(bool disableAutoGainControl READ disableAutoGainControl NOTIFY disableAutoGainControlChanged)
  Q_PROPERTY(TolVoder::Ui::UiServersState* serversState READ serversState CONSTANT)
  Q_PROPERTY(int dectRegistrationMode READ dectRegistrationMode NOTIFY dectRegistrationModeChanged)
  Q_PROPERTY(TolVoder::Ui::MixerConfig* mixerConfig READ mixerConfig NOTIFY mixerConfigChanged)
  Q_PROPERTY(TolVoder::Ui::ServerIntercomConfig* serverIntercomConfig READ serverIntercomConfig NOTIFY
                 serverIntercomConfigChanged)
  Q_PROPERTY(QString buildRelease READ buildRelease NOTIFY buildReleaseChanged)
  Q_PROPERTY(QString buildDate READ buildDate NOTIFY buildDateChanged)
  Q_PROPERTY(QString buildFullInfo READ buildFullInfo NOTIFY buildFullInfoChanged)
  Q_PROPERTY(bool interceptSpace READ interceptSpace WRITE setInterceptSpace NOTIFY interceptSpaceChanged)
  Q_PROPERTY(QVariantMap passwordPolicyConfig READ passwordPolicyConfig WRITE setPasswordPolicyConfig NOTIFY
                 passwordPolicyConfigChanged)
  Q_PROPERTY(bool serversUnreachable READ serversUnreachable NOTIFY serversUnreachableChanged)
  Q_PROPERTY(bool connectionLost READ connectionLost NOTIFY connectionLostChanged)
  Q_PROPERTY(QString connectionLostTime READ connectionLostTime NOTIFY connectionLostChanged)
  Q_PROPERTY(QString sessionLinksRefused READ sessionLinksRefused NOTIFY sessionLinksRefusedChanged)
  Q_PROPERTY(QtCommon::UiDebugLogger* debugLogger READ debugLogger CONSTANT)

 public:
  using LoadingResult = TolvaneCommon::Event::RestClientLoadingStatus::LoadingResult;
  using Profile = std::shared_ptr<const TolVoder::ServerConnectionValue>;

  explicit QmlBridge(TolVoder::VoderBrain& brain);
  ~QmlBridge() override;

  // ---- hand-over ----
  // At once on the GUI thread, queued from any other; dropped once the bridge is gone.
  void doInUiThread(std::function<void()> fn);
  // Posted to the brain's queue; does not wait.
  void doInBrainThread(std::function<void()> fn);
  // On the brain thread: read "VoderConfig" (defaults when missing), copy, edit, and store with the
  // writer's name only when the copy differs. Returns at once.
  void changeStorageSettings(const wchar_t* writer, std::function<void(TolVoder::VoderConfig&)> edit);

  // ---- space key ----
  // While on, the space key's presses and releases become spacePressed / spaceReleased (repeats
  // are dropped) and reach no QML item. The bridge filters the application's events.
  bool interceptSpace() const { return m_interceptSpace; }
  void setInterceptSpace(bool on);
  bool eventFilter(QObject* watched, QEvent* event) override;

  // ---- build and environment ----
  QString buildRelease() const { return m_buildRelease; }
  QString buildDate() const { return m_buildDate; }
  QString buildFullInfo() const { return m_buildFullInfo; }
  // Empty when the licence resource is missing.
  Q_INVOKABLE QString thirdPartyLicenseLgplV3() const { return m_lgplText; }
  Q_INVOKABLE QString qtVersionDetails() const;
  // The settings folder chosen at start.
  Q_INVOKABLE QUrl getApplicationWorkingPath() const;
  // Calls `callback` once after `msec` on the GUI thread, if it is callable; dies with the bridge.
  Q_INVOKABLE void singleShot(int msec, const QJSValue& callback);

  // ---- stored console settings ----
  using StoredSettings = std::shared_ptr<const TolVoder::VoderConfigValue>;
  // Shows a stored value in the properties (profile, language, tree flags); an empty one does
  // nothing. With `store`, each changed property is written back as its own stored edit.
  void doSetStorageSettings(const StoredSettings& value, bool store);
  void initStorageSettings(const StoredSettings& value) { doSetStorageSettings(value, false); }
  // Defaults for everything but the chosen profile and the language.
  Q_INVOKABLE void resetDefaultStorageSettings();
  bool treeViewShowDeviceName() const { return m_treeViewShowDeviceName; }
  void setTreeViewShowDeviceName(bool show) { doSetTreeViewShowDeviceName(show, true); }
  bool doSetTreeViewShowDeviceName(bool show, bool store);
  bool treeViewShowAbonentName() const { return m_treeViewShowAbonentName; }
  void setTreeViewShowAbonentName(bool show) { doSetTreeViewShowAbonentName(show, true); }
  bool doSetTreeViewShowAbonentName(bool show, bool store);
  // Only the device's name is edited; its direction and driver stay as stored.
  QString outputDeviceName() const { return m_outputDeviceName; }
  void setOutputDeviceName(const QString& name) { doSetOutputDeviceName(name, true); }
  bool doSetOutputDeviceName(const QString& name, bool store);
  QString inputDeviceName() const { return m_inputDeviceName; }
  void setInputDeviceName(const QString& name) { doSetInputDeviceName(name, true); }
  bool doSetInputDeviceName(const QString& name, bool store);
  // Queue sizes below zero are taken as zero.
  int recordQueueSizeMs() const { return m_recordQueueSizeMs; }
  void setRecordQueueSizeMs(int ms) { doSetRecordQueueSizeMs(ms, true); }
  bool doSetRecordQueueSizeMs(int ms, bool store);
  int playbackQueueSizeMs() const { return m_playbackQueueSizeMs; }
  void setPlaybackQueueSizeMs(int ms) { doSetPlaybackQueueSizeMs(ms, true); }
  bool doSetPlaybackQueueSizeMs(int ms, bool store);
  // The local devices of the platform driver ({"string": name} each, as enumerated); asks the
  // local sound system only, never the network.
  Q_INVOKABLE QVariantList getOutputAudioDevices() const;
  Q_INVOKABLE QVariantList getInputAudioDevices() const;
  // The console's own playback (not stored); nothing before the brain's Init made the client.
  Q_INVOKABLE void mutePlaybackAudio(bool muted);
  // A linear factor for each playback channel; not a number is refused.
  Q_INVOKABLE void setPlaybackGain(float gain);
  // Role number (decimal text) -> default column width in average character widths.
  Q_INVOKABLE static QVariantMap getDefaultTableTextWidths();

  // ---- session (GUI thread) ----
  bool dataLoaded() const { return m_dataLoaded; }
  bool loggedIn() const { return !m_loginUserName.isEmpty(); }
  void setDataLoaded(bool loaded);
  QString loginUserName() const { return m_loginUserName; }
  void setLoginUserName(const QString& name);
  QString currentUserId() const { return m_currentUserId; }
  void setCurrentUserId(const QString& id);
  // Held for requests; never shown by the screens.
  QString sessionId() const { return m_sessionId; }
  void setSessionId(const QString& id) { m_sessionId = id; }
  int currentUserRole() const { return static_cast<int>(m_role); }
  void setCurrentUserRole(TolvaneCommon::Ui::UserRole role);
  void setCurrentUserPermissions(const std::vector<TolvaneCommon::EUserPermissions>& permissions);
  void onRestLoadingStatus(LoadingResult result, std::optional<RestApi::RestClientRequestType> kind);
  // The text shown when the initial load failed at a request of this kind.
  static QString LoadingFailureText(std::optional<RestApi::RestClientRequestType> kind);

  Q_INVOKABLE int logIn(const QString& login, const QString& password);
  Q_INVOKABLE int logOut();
  Q_INVOKABLE bool isCurrentUserPermission(const QString& permission) const;

  // ---- profiles ----
  QString serverConnectionId() const { return m_serverConnectionId; }
  bool setServerConnectionId(const QString& id) { return doSetServerConnectionId(id, true); }
  bool doSetServerConnectionId(const QString& id, bool store);
  void updateCurrentServerConnection(const Profile& profile);
  void setServerConnectionIdToLoginMap(std::map<QString, QString> map) { m_loginByProfile = std::move(map); }
  Q_INVOKABLE QString getLoginByServerConnectionId(const QString& id) const;
  bool controllerModeEnabled() const { return m_profile && m_profile->ControllerModeEnabled; }
  QString controllerModeDeviceId() const;

  // ---- server pair ----
  void updateRestPollState(const TolvaneCommon::RestPollState& state);
  int currentServer() const { return static_cast<int>(m_currentServer); }
  int currentServerState() const;
  int serverStateA() const { return m_servers[0].server; }
  int serverStateB() const { return m_servers[1].server; }
  int partnerStateA() const { return m_servers[0].partner; }
  int partnerStateB() const { return m_servers[1].partner; }
  int mainLinkStateA() const { return m_servers[0].mainLink; }
  int mainLinkStateB() const { return m_servers[1].mainLink; }
  int reserveLinkStateA() const { return m_servers[0].reserveLink; }
  int reserveLinkStateB() const { return m_servers[1].reserveLink; }
  bool serverStorageSyncStateA() const { return m_servers[0].storageSync; }
  bool serverStorageSyncStateB() const { return m_servers[1].storageSync; }
  int serverNetIdxA() const { return m_servers[0].netIdx; }
  int serverNetIdxB() const { return m_servers[1].netIdx; }
  UiServersState* serversState() { return &m_serversState; }
  // Asks for the configuration of each server whose state is Active.
  void requestServersState();
  void onServerConfigurationReceived(const std::shared_ptr<RestApi::ServerConfig>& config,
                                     Redundancy::RedundancyRole role);
  // Of the current server's configuration (B when B is current, otherwise A).
  bool devicesDiagnosticMode() const { return getActiveServerConfig().DevicesDiagnosticMode; }
  bool disableAutoGainControl() const { return getActiveServerConfig().DisableAutoGainControl; }
  ServerConfig getActiveServerConfig() const;
  Q_INVOKABLE void setServerState(TolvaneCommon::Ui::ServerRedundancyRole role,
                                  TolvaneCommon::Ui::ServerRedundancyState new_state);
  QVariantMap passwordPolicyConfig() const { return m_passwordPolicy; }
  void setPasswordPolicyConfig(const QVariantMap& map);
  Q_INVOKABLE void requestSessionsInfo();
  Q_INVOKABLE void requestDeleteSession(const QString& ses_id);
  // The other sessions, oldest activity first; this console's own session is left out.
  void onServerSessionsInfoReceived(const std::shared_ptr<std::vector<RestApi::SessionInfo>>& list);
  Q_INVOKABLE void sendPasswordToServer(const QString& login, const QString& new_pass, const QString& old_pass);

  // ---- language ----
  int uiLanguage() const { return static_cast<int>(m_language); }
  void setUiLanguage(int language) {
    doSetUiLanguage(TolvaneCommon::Ui::UiLanguageConv.Forward(static_cast<TolvaneCommon::Language>(language)), true);
  }
  // Swaps the translators (the console's, the common library's, the shared controls' and Qt's
  // own); `store` false shows the stored language without writing it back. True when it changed.
  bool doSetUiLanguage(TolvaneCommon::Ui::UiLanguage language, bool store);
  // "ru_RU" for Russian, otherwise "en_DE".
  QString locale() const;
  Q_INVOKABLE static QString boolToString(bool value);
  // The native text form of an interface device type, and back (None on a miss).
  Q_INVOKABLE static QString deviceTypeToStr(int dev_type);
  Q_INVOKABLE static int strToDeviceType(const QString& str);
  // Model role numbers and their QML role names, both ways (see RoleToStr / StrToRole).
  Q_INVOKABLE static QString roleToStr(int role);
  Q_INVOKABLE static int strToRole(const QString& str);

  // ---- server-wide settings ----
  MixerConfig* mixerConfig() { return &m_mixerConfig; }
  ServerIntercomConfig* serverIntercomConfig() { return &m_intercomConfig; }
  int dectRegistrationMode() const { return static_cast<int>(m_dectMode); }
  // Absent fields take 0 (false); mixerConfigChanged follows every fill. An empty pointer is ignored.
  void updateMixerConfigChanged(const std::shared_ptr<RestApi::MixerConfig>& config);
  void updateMixerConfigChanged(const RestApi::MixerConfig& config);
  // Sends the five values of the mixer object; the outcome comes back as a notification.
  Q_INVOKABLE void updateMixerConfig();
  void updateServerIntercomConfigChanged(const std::shared_ptr<RestApi::ServerIntercomConfig>& config);
  void updateServerIntercomConfigChanged(const RestApi::ServerIntercomConfig& config);
  Q_INVOKABLE void updateServerIntercomConfig();
  void updateDectConfigChanged(const std::shared_ptr<RestApi::DectConfig>& config);
  void setDectRegistrationMode(TolvaneCommon::Ui::DectRegistrationMode mode);

  // ---- device monitoring and remote panels ----
  // The request id, or 0 (nothing sent) unless the current server is Active and the user is no operator.
  Q_INVOKABLE int startMonitorDevice(const QString& dev_id);
  Q_INVOKABLE int stopMonitorDevice(const QString& dev_id);
  void managementStarted(const QString& device_id);
  void managementStopped(const QString& device_id);

  // ---- keys ----
  // The modifier keys alone and Qt::Key_unknown.
  Q_INVOKABLE static bool isKeyUnknown(int key);
  // A Cyrillic capital letter key becomes the key in its place on a US keyboard.
  Q_INVOKABLE static int convertFromRussianKey(int key);
  Q_INVOKABLE static QString keyToString(int key, int modifiers);
  Q_INVOKABLE static bool checkCapsLock();
  Q_INVOKABLE QString getCurrentKeyboardLanguage() const;

  // ---- automation ----
  void onShowUserModalWindowReceived(const std::wstring& name, const std::wstring& message);

  // ---- debug-log viewer ----
  // The console's own log from start-up on; its failed settings writes join the error list.
  QtCommon::UiDebugLogger* debugLogger() { return &m_debugLogger; }

  // ---- errors ----
  // Stamped with the local time ("dd.MM.yyyy hh:mm:ss") and published as newErrorAdded.
  Q_INVOKABLE void logError(const QString& text, int type = static_cast<int>(ErrorType::Warning));

  // ---- connection problems ----
  // A server address (slots 0 to 3) or the session links failing for a new reason: one error-list
  // entry naming the server and the reason; an empty reason: it works again.
  void onConnectionProblem(unsigned slot, const QString& where, const QString& reason);
  // True while a server address fails for a reason in the error list.
  bool serversUnreachable() const { return !m_unreachable.empty(); }
  // Why the session links' server is refused (its certificate), empty while they connect.
  QString sessionLinksRefused() const { return m_linksRefused; }
  // Every server lost after the data was loaded: what is shown is not current until the session
  // is back. The loss is one error-list entry.
  bool connectionLost() const { return m_connectionLost; }
  QString connectionLostTime() const { return m_connectionLostTime; }
  // The session held through the loss is the server's again.
  void onSessionRestored() { setConnectionLost(false); }

  // ---- panel screens ----
  // Each of the `size` bytes, read as signed, becomes one int of the region's list.
  void setScreenRegionData(const QString& deviceId, int screenId, int x, int y, int w, int h, const std::uint8_t* data,
                           std::size_t size);
  Q_INVOKABLE void updateScreenRegion(const QString& device_id, int screen_id, int x, int y, int w, int h,
                                      const QVariantList& data);
  Q_INVOKABLE void clearScreen(const QString& device_id, int screen_id);
  // The panel faces' actions, sent to the brain as key events (the screen id is not carried).
  void doScreenJoystickAction(const QString& device_id, int screen_id, int joystick_id, int btn_direction,
                              int btn_action);
  void doMenuJoystickAction(const QString& device_id, int joystick_id, int btn_direction, int btn_action);
  void doGainJoystickAction(const QString& device_id, int joystick_id, int btn_direction, int btn_action);
  void doDialerButtonAction(const QString& device_id, int button_id, int btn_direction, int btn_action);

 signals:
  void dataLoadedChanged(bool loaded);
  void serverConnectionIdChanged(const QString& id);
  void currentServerChanged(int role);
  void currentServerStateChanged(int state);
  void serverStateAChanged(int state);
  void serverStateBChanged(int state);
  void partnerStateAChanged(int state);
  void partnerStateBChanged(int state);
  void mainLinkStateAChanged(int state);
  void mainLinkStateBChanged(int state);
  void reserveLinkStateAChanged(int state);
  void reserveLinkStateBChanged(int state);
  void serverStorageSyncStateAChanged(bool on);
  void serverStorageSyncStateBChanged(bool on);
  void serverNetIdxAChanged(int index);
  void serverNetIdxBChanged(int index);
  void serverWentIntoInactiveState(int role);
  void serversStateChanged();
  void devicesDiagnosticModeChanged();
  void disableAutoGainControlChanged();
  void passwordPolicyConfigChanged();
  void serversUnreachableChanged();
  void connectionLostChanged();
  void sessionLinksRefusedChanged();
  void sessionsInfoChanged(const QVariantList& sessions);
  void loginUserNameChanged();
  void currentUserIdChanged();
  void currentUserRoleChanged();
  void controllerModeEnabledChanged();
  void controllerModeDeviceIdChanged();
  void uiLanguageChanged();
  void localeChanged();
  void loggedOut();
  void loadingInitialDataFailed(const QString& text);
  void sessionWasKickedOut();
  void passwordExpired(const QString& login);
  void requestFailed(int requestId, const QString& title, const QString& detail);
  void requestCompleted(int requestId);
  void changePassRequestCompleted();
  void changePassExceptReturned(const QString& detail, const QString& title);
  void newErrorAdded(const QString& time, const QString& text, int type);
  void storageSettingsResetToDefault();
  void treeViewShowDeviceNameChanged();
  void treeViewShowAbonentNameChanged();
  void outputDeviceNameChanged();
  void playbackQueueSizeMsChanged();
  void inputDeviceNameChanged();
  void recordQueueSizeMsChanged();
  void screenRegionUpdated(const QString& deviceId, int screenId, int x, int y, int w, int h, const QVariantList& data);
  void screenCleared(const QString& device_id, int screen_id);
  void managementEnabled(const QString& device_id, bool enabled);
  void screenJoystickAction(const QString& device_id, int screen_id, int joystick_id, int btn_direction,
                            int btn_action);
  void menuJoystickAction(const QString& device_id, int joystick_id, int btn_direction, int btn_action);
  void gainJoystickAction(const QString& device_id, int joystick_id, int btn_direction, int btn_action);
  void dialerButtonAction(const QString& device_id, int button_id, int btn_direction, int btn_action);
  void mixerConfigChanged();
  void serverIntercomConfigChanged();
  void dectRegistrationModeChanged();
  void showAutomationMessage(const QString& name, const QString& message);
  void interceptSpaceChanged();
  void spacePressed();
  void spaceReleased();
  // Fixed texts: never emitted.
  void buildReleaseChanged();
  void buildDateChanged();
  void buildFullInfoChanged();
  // Part of the screens' interface; nothing emits them yet.
  void buttonLedUpdated(int button_idx, const QColor& color);
  void gpiChanged();
  void gpoChanged();

 private:
  struct ServerValues {
    int server = 0;
    int partner = 0;
    int mainLink = 0;
    int reserveLink = 0;
    bool storageSync = false;
    int netIdx = 0;
  };
  void UpdateServer(int index, const TolvaneCommon::RestPollState& state);
  void setConnectionLost(bool lost);
  void LoadTranslation();
  void SendButton(const QString& device_id, int button_id, int btn_direction, int btn_action);
  bool MonitoringAllowed() const;
  int RequestMonitoring(const QString& dev_id, bool start);
  // Holds a value, signals the change and, given a writer name, stores it with `edit`. True when it changed.
  template <class T, class Edit>
  bool SetStored(T& held, const T& value, void (QmlBridge::*changed)(), const wchar_t* writer, Edit edit);

  static const QHash<int, int> _keyboardKeyConvertTable;

  TolVoder::VoderBrain& m_brain;
  RestApi::IRestClient* m_rest;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  QtCommon::QueuedCalls m_calls;  // in the bridge's thread
  bool m_dataLoaded = false;
  QString m_loginUserName;
  QString m_currentUserId;
  QString m_sessionId;
  TolvaneCommon::Ui::UserRole m_role = TolvaneCommon::Ui::UserRole::Operator;
  std::vector<TolvaneCommon::EUserPermissions> m_permissions;
  QString m_serverConnectionId;
  Profile m_profile;
  std::map<QString, QString> m_loginByProfile;
  TolvaneCommon::Ui::ServerRedundancyRole m_currentServer = TolvaneCommon::Ui::ServerRedundancyRole::A;
  ServerValues m_servers[2];
  UiServersState m_serversState;
  QVariantMap m_passwordPolicy;
  std::set<unsigned> m_unreachable;  // server addresses (slots) failing
  bool m_connectionLost = false;
  QString m_connectionLostTime;
  QString m_linksRefused;
  MixerConfig m_mixerConfig;
  ServerIntercomConfig m_intercomConfig;
  TolvaneCommon::Ui::DectRegistrationMode m_dectMode = TolvaneCommon::Ui::DectRegistrationMode::Direct;
  TolvaneCommon::Ui::UiLanguage m_language = TolvaneCommon::Ui::UiLanguage::en_US;
  std::unique_ptr<TolvaneCommon::Ui::InterfaceCatalogues> m_catalogues =
      std::make_unique<TolvaneCommon::Ui::InterfaceCatalogues>();
  bool m_treeViewShowDeviceName = true;
  bool m_treeViewShowAbonentName = true;
  QString m_outputDeviceName;
  QString m_inputDeviceName;
  // Until the stored settings are applied: the stored defaults.
  int m_recordQueueSizeMs = 50;
  int m_playbackQueueSizeMs = 50;
  bool m_interceptSpace = false;
  QString m_buildRelease;
  QString m_buildDate;
  QString m_buildFullInfo;
  QString m_lgplText;
  QtCommon::UiDebugLogger m_debugLogger;
};

}  // namespace TolVoder::Ui
