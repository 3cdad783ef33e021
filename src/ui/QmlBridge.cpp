#include "ui/QmlBridge.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <climits>

#include "console/SessionEvents.h"
#include "console/Version.h"
#include "console/VoderBrain.h"
#include "core/Environment.h"
#include "rest/DectConfig.h"
#include "rest/IRestClient.h"
#include "rest/LoginParams.h"
#include "rest/MixerConfig.h"
#include "rest/MonitorDeviceConfig.h"
#include "rest/PasswordChange.h"
#include "rest/ReduParams.h"
#include "rest/ServerConfig.h"
#include "rest/ServerIntercomConfig.h"
#include "rest/SessionInfo.h"
#include "storage/OperationInfo.h"
#include "ui/GuiController.h"
#include "ui/QtConv.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;
using QtCommon::qToStdWString;
using QtCommon::stdWToQString;

// Russian standard layout over US QWERTY: each Cyrillic capital letter key gives the key in its place.
const QHash<int, int> QmlBridge::_keyboardKeyConvertTable = {
    {0x0410, 'F'}, {0x0411, ','},  {0x0412, 'D'}, {0x0413, 'U'}, {0x0414, 'L'}, {0x0415, 'T'}, {0x0416, ';'},
    {0x0417, 'P'}, {0x0418, 'B'},  {0x0419, 'Q'}, {0x041A, 'R'}, {0x041B, 'K'}, {0x041C, 'V'}, {0x041D, 'Y'},
    {0x041E, 'J'}, {0x041F, 'G'},  {0x0420, 'H'}, {0x0421, 'C'}, {0x0422, 'N'}, {0x0423, 'E'}, {0x0424, 'A'},
    {0x0425, '['}, {0x0426, 'W'},  {0x0427, 'X'}, {0x0428, 'I'}, {0x0429, 'O'}, {0x042A, ']'}, {0x042B, 'S'},
    {0x042C, 'M'}, {0x042D, '\''}, {0x042E, '.'}, {0x042F, 'Z'}};

QmlBridge::QmlBridge(TolVoder::VoderBrain& brain)
    : m_brain(brain),
      m_rest(brain.GetRestClient()),
      m_serversState(brain),
      m_buildRelease(stdWToQString(build::wrelease_string)),
      m_buildDate(stdWToQString(build::wbuild_timestamp)),
      m_buildFullInfo(stdWToQString(build::wversion_string)) {
  QFile licence(":/qt/qml/qt_common_gui/qml/resources/third-party-licenses/LGPL-3.0.txt");
  if (licence.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&licence);
    while (!in.atEnd()) m_lgplText += in.readLine() + '\n';
  }
  connect(this, &QmlBridge::screenJoystickAction, this, &QmlBridge::doScreenJoystickAction, Qt::DirectConnection);
  connect(this, &QmlBridge::menuJoystickAction, this, &QmlBridge::doMenuJoystickAction, Qt::DirectConnection);
  connect(this, &QmlBridge::gainJoystickAction, this, &QmlBridge::doGainJoystickAction, Qt::DirectConnection);
  connect(this, &QmlBridge::dialerButtonAction, this, &QmlBridge::doDialerButtonAction, Qt::DirectConnection);
  QtCommon::QueuedCalls::InstallForApplication();
}

QmlBridge::~QmlBridge() { *m_alive = false; }

void QmlBridge::doInUiThread(std::function<void()> fn) {
  if (!fn) return;
  if (QThread::currentThread() == thread()) {
    fn();
    return;
  }
  // Queued to the bridge's thread; a closure that arrives after the bridge is gone is dropped.
  m_calls.Post(std::move(fn));
}

void QmlBridge::doInBrainThread(std::function<void()> fn) { m_brain.DoVoidFuncAsync(fn); }

void QmlBridge::setInterceptSpace(bool on) {
  if (on == m_interceptSpace) return;
  m_interceptSpace = on;
  emit interceptSpaceChanged();
}

bool QmlBridge::eventFilter(QObject* watched, QEvent* event) {
  if (watched == nullptr || event == nullptr) return false;
  const bool press = event->type() == QEvent::KeyPress;
  if (m_interceptSpace && (press || event->type() == QEvent::KeyRelease) &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
      if (press) emit spacePressed();
      else emit spaceReleased();
    }
    return true;
  }
  return QObject::eventFilter(watched, event);
}

QString QmlBridge::qtVersionDetails() const {
  return QCoreApplication::translate("TolVoder::Ui::QmlBridge", "compiled against: %1, run-time: %2")
      .arg(QT_VERSION_STR, qVersion());
}

QUrl QmlBridge::getApplicationWorkingPath() const {
  return QUrl::fromLocalFile(stdWToQString(Environment()->GetWorkingPath()));
}

void QmlBridge::singleShot(int msec, const QJSValue& callback) {
  QTimer::singleShot(msec, this, [callback]() mutable {
    if (callback.isCallable()) callback.call();
  });
}

void QmlBridge::changeStorageSettings(const wchar_t* writer, std::function<void(TolVoder::VoderConfig&)> edit) {
  const std::wstring name = writer;
  TolVoder::VoderBrain& brain = m_brain;
  doInBrainThread([&brain, name, edit = std::move(edit)] {
    const auto& storage = brain.GetKeyStorage();
    const auto stored = AsValue<TolVoder::VoderConfigValue>(storage->GetAnyTypeValue(TolVoder::VoderConfigKey));
    // Missing (the brain stores one at start): the edit starts from the defaults.
    TolVoder::VoderConfigValue::Ptr copy = stored ? stored->Clone() : TolVoder::VoderConfigValue::CreateNewValue();
    if (!copy) return;
    edit(*copy);
    if (stored && static_cast<const TolVoder::VoderConfig&>(*copy) == *stored) return;
    storage->SetValue(TolVoder::VoderConfigKey, copy, Storage::OperationInfo::CreateSystem(name));
  });
}

namespace {
// The stored form of a queue size: never below zero.
std::uint32_t StoredMs(int ms) { return static_cast<std::uint32_t>(std::max(ms, 0)); }
int HeldMs(std::uint32_t ms) { return static_cast<int>(std::min<std::uint32_t>(ms, INT_MAX)); }
}  // namespace

void QmlBridge::doSetStorageSettings(const StoredSettings& value, bool store) {
  if (!value) return;
  doSetServerConnectionId(stdWToQString(value->ServerConnectionId), store);
  doSetUiLanguage(ToUi(value->Language), store);
  doSetOutputDeviceName(stdWToQString(value->OutputAudioDevice.Name), store);
  doSetInputDeviceName(stdWToQString(value->InputAudioDevice.Name), store);
  doSetRecordQueueSizeMs(HeldMs(value->RecordQueueSizeMs), store);
  doSetPlaybackQueueSizeMs(HeldMs(value->PlaybackQueueSizeMs), store);
  doSetTreeViewShowDeviceName(value->TreeViewShowDeviceName, store);
  doSetTreeViewShowAbonentName(value->TreeViewShowAbonentName, store);
}

void QmlBridge::resetDefaultStorageSettings() {
  auto defaults = TolVoder::VoderConfigValue::CreateNewValue();
  if (!defaults) return;
  defaults->ServerConnectionId = qToStdWString(m_serverConnectionId);
  defaults->Language = ToNative(m_language);
  doSetStorageSettings(defaults, true);
  emit storageSettingsResetToDefault();
}

template <class T, class Edit>
bool QmlBridge::SetStored(T& held, const T& value, void (QmlBridge::*changed)(), const wchar_t* writer, Edit edit) {
  if (value == held) return false;
  held = value;
  emit(this->*changed)();
  if (writer != nullptr) changeStorageSettings(writer, [edit, value](TolVoder::VoderConfig& c) { edit(c, value); });
  return true;
}

bool QmlBridge::doSetTreeViewShowDeviceName(bool show, bool store) {
  return SetStored(m_treeViewShowDeviceName, show, &QmlBridge::treeViewShowDeviceNameChanged,
                   store ? L"QmlBridge::setTreeViewShowDeviceName" : nullptr,
                   [](TolVoder::VoderConfig& c, bool v) { c.TreeViewShowDeviceName = v; });
}

bool QmlBridge::doSetTreeViewShowAbonentName(bool show, bool store) {
  return SetStored(m_treeViewShowAbonentName, show, &QmlBridge::treeViewShowAbonentNameChanged,
                   store ? L"QmlBridge::setTreeViewShowAbonentName" : nullptr,
                   [](TolVoder::VoderConfig& c, bool v) { c.TreeViewShowAbonentName = v; });
}

bool QmlBridge::doSetOutputDeviceName(const QString& name, bool store) {
  return SetStored(m_outputDeviceName, name, &QmlBridge::outputDeviceNameChanged,
                   store ? L"QmlBridge::setOutputDeviceName" : nullptr,
                   [](TolVoder::VoderConfig& c, const QString& v) { c.OutputAudioDevice.Name = qToStdWString(v); });
}

bool QmlBridge::doSetInputDeviceName(const QString& name, bool store) {
  return SetStored(m_inputDeviceName, name, &QmlBridge::inputDeviceNameChanged,
                   store ? L"QmlBridge::setInputDeviceName" : nullptr,
                   [](TolVoder::VoderConfig& c, const QString& v) { c.InputAudioDevice.Name = qToStdWString(v); });
}

bool QmlBridge::doSetRecordQueueSizeMs(int ms, bool store) {
  return SetStored(m_recordQueueSizeMs, std::max(ms, 0), &QmlBridge::recordQueueSizeMsChanged,
                   store ? L"QmlBridge::setRecordQueueSizeMs" : nullptr,
                   [](TolVoder::VoderConfig& c, int v) { c.RecordQueueSizeMs = StoredMs(v); });
}

bool QmlBridge::doSetPlaybackQueueSizeMs(int ms, bool store) {
  return SetStored(m_playbackQueueSizeMs, std::max(ms, 0), &QmlBridge::playbackQueueSizeMsChanged,
                   store ? L"QmlBridge::setPlaybackQueueSizeMs" : nullptr,
                   [](TolVoder::VoderConfig& c, int v) { c.PlaybackQueueSizeMs = StoredMs(v); });
}

QVariantMap QmlBridge::getDefaultTableTextWidths() {
  static const std::pair<Role, int> kWidths[] = {
      {Role::TreeType, 10},  {Role::DeviceId, 11},     {Role::TreeId, 14},       {Role::DeviceConnectionState, 15},
      {Role::AbonentId, 17}, {Role::AbonentTitle, 17}, {Role::TreeTitleOrId, 20}};
  QVariantMap widths;
  for (const auto& [role, width] : kWidths) widths.insert(QString::number(static_cast<int>(role)), width);
  return widths;
}

void QmlBridge::setDataLoaded(bool loaded) {
  if (m_dataLoaded == loaded) return;
  m_dataLoaded = loaded;
  if (!loaded) setConnectionLost(false);
  emit dataLoadedChanged(loaded);
}

void QmlBridge::setLoginUserName(const QString& name) {
  if (m_loginUserName == name) return;
  m_loginUserName = name;
  emit loginUserNameChanged();
}

void QmlBridge::setCurrentUserId(const QString& id) {
  if (m_currentUserId == id) return;
  m_currentUserId = id;
  emit currentUserIdChanged();
}

void QmlBridge::setCurrentUserRole(UserRole role) {
  if (m_role == role) return;
  m_role = role;
  emit currentUserRoleChanged();
}

void QmlBridge::setCurrentUserPermissions(const std::vector<TolvaneCommon::EUserPermissions>& permissions) {
  m_permissions = permissions;
}

QString QmlBridge::LoadingFailureText(std::optional<RestApi::RestClientRequestType> kind) {
  const char* text = "Loading error";
  if (kind) {
    switch (static_cast<int>(*kind)) {
      case 1: text = QT_TRANSLATE_NOOP("TolVoder::Ui::QmlBridge", "Authentication error"); break;
      case 5: text = QT_TRANSLATE_NOOP("TolVoder::Ui::QmlBridge", "Error loading devices list"); break;
      case 9: text = QT_TRANSLATE_NOOP("TolVoder::Ui::QmlBridge", "Error loading custom attributes config"); break;
      case 63: text = QT_TRANSLATE_NOOP("TolVoder::Ui::QmlBridge", "Error loading mixer config"); break;
      case 65: text = QT_TRANSLATE_NOOP("TolVoder::Ui::QmlBridge", "Error loading server intercom config"); break;
      case 67: text = QT_TRANSLATE_NOOP("TolVoder::Ui::QmlBridge", "Error loading dect config"); break;
      default: break;
    }
  }
  return QCoreApplication::translate("TolVoder::Ui::QmlBridge", text);
}

void QmlBridge::onRestLoadingStatus(LoadingResult result, std::optional<RestApi::RestClientRequestType> kind) {
  switch (result) {
    case LoadingResult::Loaded:
      setDataLoaded(true);
      if (m_role != UserRole::Operator) requestServersState();
      break;
    case LoadingResult::Failed:
      setDataLoaded(false);
      emit loadingInitialDataFailed(LoadingFailureText(kind));
      break;
    case LoadingResult::KickedOut: emit sessionWasKickedOut(); break;
    default: break;
  }
}

int QmlBridge::logIn(const QString& login, const QString& password) {
  auto params = std::make_shared<RestApi::LoginParams>();
  params->Login = qToStdWString(login);
  params->Password = qToStdWString(password);
  params->WorkstationId = qToStdWString(QtCommon::getWorkStationId());
  params->Language = ToNative(m_language);
  return m_rest->LogIn(std::move(params));
}

int QmlBridge::logOut() {
  emit loggedOut();
  return m_rest->LogOut();
}

bool QmlBridge::isCurrentUserPermission(const QString& permission) const {
  const auto known = TolvaneCommon::StrToUserPermissionsOpt(qToStdWString(permission));
  if (!known) return false;
  if (m_role != UserRole::Coordinator) return true;
  return std::find(m_permissions.begin(), m_permissions.end(), *known) != m_permissions.end();
}

bool QmlBridge::doSetServerConnectionId(const QString& id, bool store) {
  if (id == m_serverConnectionId) return false;
  m_serverConnectionId = id;
  emit serverConnectionIdChanged(id);
  const std::wstring wid = qToStdWString(id);
  if (store) changeStorageSettings(L"QmlBridge::setServerConnectionId", [wid](auto& c) { c.ServerConnectionId = wid; });
  // The look-up runs on the brain thread; the answer comes back queued, so the GUI never waits.
  std::weak_ptr<bool> alive = m_alive;
  TolVoder::VoderBrain& brain = m_brain;
  doInBrainThread([this, alive, wid, &brain] {
    auto found = AsValue<TolVoder::ServerConnectionValue>(brain.GetKeyStorage()->GetAnyTypeValue(wid));
    if (alive.expired()) return;
    QtCommon::doInQtMainThread([this, alive, wid, found] {
      const auto still = alive.lock();
      if (!still || !*still) return;
      if (qToStdWString(m_serverConnectionId) == wid) updateCurrentServerConnection(found);
    });
  });
  return true;
}

void QmlBridge::updateCurrentServerConnection(const Profile& profile) {
  const Profile before = m_profile;
  m_profile = profile;
  if (before && profile) {
    if (before->ControllerModeEnabled != profile->ControllerModeEnabled) emit controllerModeEnabledChanged();
    if (before->ControllerModeDeviceId != profile->ControllerModeDeviceId) emit controllerModeDeviceIdChanged();
    return;
  }
  emit controllerModeEnabledChanged();
  emit controllerModeDeviceIdChanged();
}

QString QmlBridge::getLoginByServerConnectionId(const QString& id) const {
  const auto it = m_loginByProfile.find(id);
  return it == m_loginByProfile.end() ? QString() : it->second;
}

QString QmlBridge::controllerModeDeviceId() const {
  return m_profile ? stdWToQString(m_profile->ControllerModeDeviceId) : QString();
}

int QmlBridge::currentServerState() const {
  return m_servers[m_currentServer == ServerRedundancyRole::B ? 1 : 0].server;
}

void QmlBridge::updateRestPollState(const TolvaneCommon::RestPollState& state) {
  const int before = currentServerState();
  const ServerRedundancyRole current = ToUi(state.GetCurrentServer());
  if (current != m_currentServer) {
    m_currentServer = current;
    emit currentServerChanged(static_cast<int>(current));
  }
  UpdateServer(0, state);
  UpdateServer(1, state);
  const int now = currentServerState();
  if (now != before) {
    emit currentServerStateChanged(now);
    if (now == static_cast<int>(ServerRedundancyState::Active) && m_rest) m_rest->GetPasswordPolicyConfig();
  }
  // No server Active (the poll reports it after its grace second): the loaded data stays on
  // screen, marked as not current.
  if (m_dataLoaded && now != static_cast<int>(ServerRedundancyState::Active)) setConnectionLost(true);
}

void QmlBridge::setConnectionLost(bool lost) {
  if (m_connectionLost == lost) return;
  m_connectionLost = lost;
  m_connectionLostTime = lost ? QDateTime::currentDateTime().toString("dd.MM.yyyy hh:mm:ss") : QString();
  emit connectionLostChanged();
  if (lost) logError(tr("Connection to the servers lost"), static_cast<int>(ErrorType::Error));
}

void QmlBridge::onConnectionProblem(unsigned slot, const QString& where, const QString& reason) {
  if (slot < TolvaneCommon::Event::ConnectionProblem::kSessionLinks) {
    const bool before = serversUnreachable();
    if (reason.isEmpty()) {
      m_unreachable.erase(slot);
    } else {
      m_unreachable.insert(slot);
    }
    if (serversUnreachable() != before) emit serversUnreachableChanged();
  }
  if (!reason.isEmpty()) logError(where + ": " + reason, static_cast<int>(ErrorType::Error));
}

void QmlBridge::requestServersState() {
  const int active = static_cast<int>(ServerRedundancyState::Active);
  if (m_servers[0].server == active) m_serversState.requestServerState(ServerRedundancyRole::A);
  if (m_servers[1].server == active) m_serversState.requestServerState(ServerRedundancyRole::B);
}

ServerConfig QmlBridge::getActiveServerConfig() const {
  return m_currentServer == ServerRedundancyRole::B ? m_serversState.getServerConfigB()
                                                    : m_serversState.getServerConfigA();
}

void QmlBridge::onServerConfigurationReceived(const std::shared_ptr<RestApi::ServerConfig>& config,
                                              Redundancy::RedundancyRole role) {
  const ServerConfig held =
      role == Redundancy::RedundancyRoleA ? m_serversState.getServerConfigA() : m_serversState.getServerConfigB();
  const bool differed = config && held != *config;
  const bool diagnosticChanged = config && held.DevicesDiagnosticMode != config->DevicesDiagnosticMode;
  const bool gainChanged = config && held.DisableAutoGainControl != config->DisableAutoGainControl;
  m_serversState.OnServerConfigurationReceived(config, role);
  if (differed) emit serversStateChanged();
  if (diagnosticChanged) emit devicesDiagnosticModeChanged();
  if (gainChanged) emit disableAutoGainControlChanged();
}

void QmlBridge::setServerState(ServerRedundancyRole role, ServerRedundancyState new_state) {
  if (!m_rest) return;
  auto params = std::make_shared<RestApi::ReduParams>();
  params->ServerState = static_cast<Redundancy::ServicesControl>(new_state);
  m_rest->SetReduParams(ToNative(role), std::move(params));
}

void QmlBridge::getServerStatistics(ServerRedundancyRole role) {
  if (m_rest) m_rest->GetServerStatistics(static_cast<Redundancy::RedundancyRole>(role));
}

void QmlBridge::setPasswordPolicyConfig(const QVariantMap& map) {
  if (map == m_passwordPolicy) return;
  m_passwordPolicy = map;
  emit passwordPolicyConfigChanged();
}

void QmlBridge::requestSessionsInfo() {
  if (m_rest) m_rest->GetSessionsInfo();
}

void QmlBridge::requestDeleteSession(const QString& ses_id) {
  if (m_rest) m_rest->RequestToDeleteSession(qToStdWString(ses_id));
}

void QmlBridge::onServerSessionsInfoReceived(const std::shared_ptr<std::vector<RestApi::SessionInfo>>& list) {
  QVariantList out;
  if (list) {
    std::sort(list->begin(), list->end(), [](const RestApi::SessionInfo& a, const RestApi::SessionInfo& b) {
      return a.LastChangeDataRequestTime < b.LastChangeDataRequestTime;
    });
    const std::wstring own = qToStdWString(m_sessionId);
    auto localTime = [](std::uint64_t ms) {
      return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms)).toLocalTime().toString(Qt::TextDate);
    };
    for (const RestApi::SessionInfo& session : *list) {
      if (session.Id == own) continue;
      const auto& user = session.UserInfo;
      // The id stays in the entry for the delete request; the screens do not show it.
      out.append(QVariantMap{{"id", stdWToQString(session.Id)},
                             {"name", user.Name ? stdWToQString(*user.Name) : QString()},
                             {"role", user.Role ? stdWToQString(TolvaneCommon::UserRoleToStr(*user.Role)) : QString()},
                             {"time_of_creation", localTime(session.CreatedTime)},
                             {"last_activity_time", localTime(session.LastChangeDataRequestTime)}});
    }
  }
  emit sessionsInfoChanged(out);
}

void QmlBridge::sendPasswordToServer(const QString& login, const QString& new_pass, const QString& old_pass) {
  if (!m_rest) return;
  auto change = std::make_shared<RestApi::PasswordChange>();
  change->Login = qToStdWString(login);
  change->OldPassword = qToStdWString(old_pass);
  change->NewPassword = qToStdWString(new_pass);
  change->WorkstationId = qToStdWString(QtCommon::getWorkStationId());
  m_rest->ChangePassword(std::move(change));
}

void QmlBridge::UpdateServer(int index, const TolvaneCommon::RestPollState& state) {
  using Int = void (QmlBridge::*)(int);
  using Bool = void (QmlBridge::*)(bool);
  struct Signals {
    Int server, partner, mainLink, reserveLink;
    Bool sync;
    Int netIdx;
  };
  static const Signals kSignals[2] = {{&QmlBridge::serverStateAChanged, &QmlBridge::partnerStateAChanged,
                                       &QmlBridge::mainLinkStateAChanged, &QmlBridge::reserveLinkStateAChanged,
                                       &QmlBridge::serverStorageSyncStateAChanged, &QmlBridge::serverNetIdxAChanged},
                                      {&QmlBridge::serverStateBChanged, &QmlBridge::partnerStateBChanged,
                                       &QmlBridge::mainLinkStateBChanged, &QmlBridge::reserveLinkStateBChanged,
                                       &QmlBridge::serverStorageSyncStateBChanged, &QmlBridge::serverNetIdxBChanged}};
  const auto role = index == 0 ? Redundancy::RedundancyRoleA : Redundancy::RedundancyRoleB;
  const Signals& s = kSignals[index];
  ServerValues& held = m_servers[index];
  auto update = [this](int& field, int value, Int signal) {
    if (field == value) return false;
    field = value;
    (this->*signal)(value);
    return true;
  };
  const bool serverChanged = update(held.server, static_cast<int>(ToUi(state.GetServerState(role))), s.server);
  update(held.partner, static_cast<int>(ToUi(state.GetPartnerState(role))), s.partner);
  update(held.mainLink, static_cast<int>(ToUi(state.GetMainLinkState(role))), s.mainLink);
  update(held.reserveLink, static_cast<int>(ToUi(state.GetReserveLinkState(role))), s.reserveLink);
  const bool sync = state.GetServerStorageSyncState(role);
  if (held.storageSync != sync) {
    held.storageSync = sync;
    (this->*s.sync)(sync);
  }
  update(held.netIdx, state.GetNetworkIdx(role) == 0 ? 0 : 1, s.netIdx);
  if (serverChanged && held.server == static_cast<int>(ServerRedundancyState::Inactive) && m_dataLoaded)
    emit serverWentIntoInactiveState(index);
}

bool QmlBridge::doSetUiLanguage(UiLanguage language, bool store) {
  if (language == m_language) return false;
  const QString name = LanguageName(language);
  const bool english = language == UiLanguage::English;
  static const char* const kFolders[3] = {":/tolvane/voder/translations/", ":/tolvane/common/translations/",
                                          ":/qt_common_gui/translations/"};
  for (int i = 0; i < 3; ++i) {
    auto& translator = m_translators[i];
    if (!translator) translator = std::make_unique<QTranslator>();
    QCoreApplication::removeTranslator(translator.get());
    if (english) continue;
    const QString file = kFolders[i] + name;
    if (translator->load(file)) QCoreApplication::installTranslator(translator.get());
    else logError("Failed to load translation: " + file, static_cast<int>(ErrorType::Warning));
  }
  if (!m_qtTranslator) m_qtTranslator = std::make_unique<QTranslator>();
  QCoreApplication::removeTranslator(m_qtTranslator.get());
  // Qt's own texts: beside the program first, else Qt's installed catalogues; silent when missing.
  if (!english && (m_qtTranslator->load("qt_" + name, QDir::currentPath() + "/translations") ||
                   m_qtTranslator->load("qt_" + name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))))
    QCoreApplication::installTranslator(m_qtTranslator.get());
  m_language = language;
  emit uiLanguageChanged();
  emit localeChanged();
  if (store) {
    const TolvaneCommon::Language native = ToNative(language);
    changeStorageSettings(L"QmlBridge::setUiLanguage", [native](auto& c) { c.Language = native; });
  }
  return true;
}

QString QmlBridge::deviceTypeToStr(int dev_type) {
  return stdWToQString(Tolvane::Core::DeviceTypeToStr(ToNative(static_cast<DeviceType>(dev_type))));
}

int QmlBridge::strToDeviceType(const QString& str) {
  return static_cast<int>(ToUi(Tolvane::Core::StrToDeviceType(qToStdWString(str))));
}

QString QmlBridge::roleToStr(int role) { return RoleToStr(role); }

int QmlBridge::strToRole(const QString& str) { return StrToRole(str); }

QString QmlBridge::locale() const { return m_language == UiLanguage::Russian ? "ru_RU" : "en_DE"; }

QString QmlBridge::boolToString(bool value) {
  return value ? QCoreApplication::translate("TolVoder::Ui::QmlBridge", "Yes")
               : QCoreApplication::translate("TolVoder::Ui::QmlBridge", "No");
}

void QmlBridge::logError(const QString& text, int type) {
  emit newErrorAdded(QDateTime::currentDateTime().toString("dd.MM.yyyy hh:mm:ss"), text, type);
}

void QmlBridge::updateMixerConfigChanged(const std::shared_ptr<RestApi::MixerConfig>& config) {
  if (config) updateMixerConfigChanged(*config);
}

void QmlBridge::updateMixerConfigChanged(const RestApi::MixerConfig& config) {
  m_mixerConfig.setSine1Freq(config.Sine1Freq.value_or(0));
  m_mixerConfig.setSine2Freq(config.Sine2Freq.value_or(0));
  m_mixerConfig.setSine1dBFS(config.Sine1dBFS.value_or(0));
  m_mixerConfig.setSine2dBFS(config.Sine2dBFS.value_or(0));
  m_mixerConfig.setChannelsCycleStatisticsEnabled(config.ChannelsCycleStatisticsEnabled.value_or(false));
  emit mixerConfigChanged();
}

void QmlBridge::updateMixerConfig() {
  if (!m_rest) return;
  auto config = std::make_shared<RestApi::MixerConfig>();
  config->Sine1Freq = m_mixerConfig.sine1Freq();
  config->Sine2Freq = m_mixerConfig.sine2Freq();
  config->Sine1dBFS = m_mixerConfig.sine1dBFS();
  config->Sine2dBFS = m_mixerConfig.sine2dBFS();
  config->ChannelsCycleStatisticsEnabled = m_mixerConfig.channelsCycleStatisticsEnabled();
  m_rest->SetMixerConfig(std::move(config));
}

void QmlBridge::updateServerIntercomConfigChanged(const std::shared_ptr<RestApi::ServerIntercomConfig>& config) {
  if (config) updateServerIntercomConfigChanged(*config);
}

void QmlBridge::updateServerIntercomConfigChanged(const RestApi::ServerIntercomConfig& config) {
  ServerIntercomConfig& o = m_intercomConfig;
  // An absent mode reads as Undefined, unlike the Vox a new object holds.
  auto mode = [](const std::optional<TolvaneCommon::IntercomOperationMode>& m) {
    return m ? ToUi(*m) : IntercomOperationMode::Undefined;
  };
  o.setDefaultAbonentOperationMode(mode(config.DefaultAbonentOperationMode));
  o.setDoShowOnAirInKp4xxThGroup(config.ShowOnAirInKp4xxThGroup.value_or(false));
  o.setDoShowReplicationMasterNameInGroup(config.ShowReplicationMasterNameInGroup.value_or(false));
  o.setIncomingConnectionIndication(
      ToUi(config.IncomingConnectionIndication.value_or(TolvaneCommon::EIncomingConnectionIndication::FlashingScreen)));
  o.setDynamicConnectionAliveTimeMin(config.DynamicConnectionAliveTimeMin.value_or(1));
  o.setDefaultIgsOperationMode(mode(config.DefaultIgsOperationMode));
  o.setStatisticsRecordsMaxDaysAlive(config.StatisticsRecordsMaxDaysAlive.value_or(30));
  o.setAuditRecordsMaxDaysAlive(config.AuditRecordsMaxDaysAlive.value_or(30));
  o.setPermissibleMixingTimeExceededAlarm(config.PermissibleMixingTimeExceededAlarm.value_or(300));
  o.setCriticalMixingTimeExceededAlarm(config.CriticalMixingTimeExceededAlarm.value_or(800));
  emit serverIntercomConfigChanged();
}

void QmlBridge::updateServerIntercomConfig() {
  if (!m_rest) return;
  const ServerIntercomConfig& o = m_intercomConfig;
  auto config = std::make_shared<RestApi::ServerIntercomConfig>();
  config->DefaultAbonentOperationMode = ToNative(o.defaultAbonentOperationMode());
  config->ShowOnAirInKp4xxThGroup = o.doShowOnAirInKp4xxThGroup();
  config->ShowReplicationMasterNameInGroup = o.doShowReplicationMasterNameInGroup();
  config->IncomingConnectionIndication = ToNative(o.incomingConnectionIndication());
  config->DynamicConnectionAliveTimeMin = o.dynamicConnectionAliveTimeMin();
  config->DefaultIgsOperationMode = ToNative(o.defaultIgsOperationMode());
  config->StatisticsRecordsMaxDaysAlive = o.statisticsRecordsMaxDaysAlive();
  config->AuditRecordsMaxDaysAlive = o.auditRecordsMaxDaysAlive();
  config->PermissibleMixingTimeExceededAlarm = o.permissibleMixingTimeExceededAlarm();
  config->CriticalMixingTimeExceededAlarm = o.criticalMixingTimeExceededAlarm();
  m_rest->SetServerIntercomConfig(std::move(config));
}

void QmlBridge::updateDectConfigChanged(const std::shared_ptr<RestApi::DectConfig>& config) {
  if (!config) return;
  setDectRegistrationMode(config->RegistrationMode ? ToUi(*config->RegistrationMode) : DectRegistrationMode::Undefined);
}

void QmlBridge::setDectRegistrationMode(DectRegistrationMode mode) {
  if (mode == m_dectMode) return;
  m_dectMode = mode;
  emit dectRegistrationModeChanged();
}

bool QmlBridge::MonitoringAllowed() const {
  return currentServerState() == static_cast<int>(ServerRedundancyState::Active) && m_role != UserRole::Operator;
}

int QmlBridge::RequestMonitoring(const QString& dev_id, bool start) {
  if (!m_rest || !MonitoringAllowed()) return 0;
  auto info = std::make_shared<RestApi::MonitorDeviceInfo>();
  info->DeviceId = qToStdWString(dev_id);
  info->MonitoredState = start ? RestApi::DeviceMonitoredState::Monitored : RestApi::DeviceMonitoredState::NotMonitored;
  return start ? m_rest->StartMonitorDeviceId(info->DeviceId, info) : m_rest->StopMonitorDeviceId(info->DeviceId, info);
}

int QmlBridge::startMonitorDevice(const QString& dev_id) { return RequestMonitoring(dev_id, true); }
int QmlBridge::stopMonitorDevice(const QString& dev_id) { return RequestMonitoring(dev_id, false); }

void QmlBridge::managementStarted(const QString& device_id) { emit managementEnabled(device_id, true); }

void QmlBridge::managementStopped(const QString& device_id) {
  stopMonitorDevice(device_id);
  emit screenCleared(device_id, -1);  // every screen of the panel
}

bool QmlBridge::isKeyUnknown(int key) { return (key >= Qt::Key_Shift && key <= Qt::Key_Alt) || key == Qt::Key_unknown; }

int QmlBridge::convertFromRussianKey(int key) { return _keyboardKeyConvertTable.value(key, key); }

QString QmlBridge::keyToString(int key, int modifiers) {
  key = convertFromRussianKey(key);
  // Only modifiers held so far: they are shown with "..." where the key will go.
  if (isKeyUnknown(key))
    return QKeySequence(modifiers | Qt::Key_Underscore).toString(QKeySequence::PortableText).replace("_", "...");
  return QKeySequence(modifiers | key).toString(QKeySequence::PortableText);
}

bool QmlBridge::checkCapsLock() { return QtCommon::checkCapsLock(); }

QString QmlBridge::getCurrentKeyboardLanguage() const {
  const auto* gui = dynamic_cast<const TolVoder::GuiController*>(m_brain.GetGuiController());
  return gui ? gui->GetCurrentKeyboardLanguage() : QString();
}

void QmlBridge::onShowUserModalWindowReceived(const std::wstring& name, const std::wstring& message) {
  emit showAutomationMessage(stdWToQString(name), stdWToQString(message));
}

void QmlBridge::SendButton(const QString& device_id, int button_id, int btn_direction, int btn_action) {
  // The panel face's codes pass through unchanged (as their bits).
  TolVoder::DeviceButtonData data{qToStdWString(device_id), static_cast<std::uint32_t>(button_id),
                                  static_cast<std::uint32_t>(btn_direction), static_cast<std::uint32_t>(btn_action)};
  m_brain.FireAsyncEvent(std::make_shared<TolVoder::DeviceButtonEvent>(std::move(data)));
}

void QmlBridge::doScreenJoystickAction(const QString& device_id, int, int joystick_id, int btn_direction,
                                       int btn_action) {
  SendButton(device_id, joystick_id, btn_direction, btn_action);
}
void QmlBridge::doMenuJoystickAction(const QString& device_id, int joystick_id, int btn_direction, int btn_action) {
  SendButton(device_id, joystick_id, btn_direction, btn_action);
}
void QmlBridge::doGainJoystickAction(const QString& device_id, int joystick_id, int btn_direction, int btn_action) {
  SendButton(device_id, joystick_id, btn_direction, btn_action);
}
void QmlBridge::doDialerButtonAction(const QString& device_id, int button_id, int btn_direction, int btn_action) {
  SendButton(device_id, button_id, btn_direction, btn_action);
}

void QmlBridge::setScreenRegionData(const QString& deviceId, int screenId, int x, int y, int w, int h,
                                    const std::uint8_t* data, std::size_t size) {
  QVariantList bytes;
  bytes.reserve(static_cast<qsizetype>(size));
  for (std::size_t i = 0; i < size; ++i) bytes.append(static_cast<int>(static_cast<std::int8_t>(data[i])));
  emit screenRegionUpdated(deviceId, screenId, x, y, w, h, bytes);
}

void QmlBridge::updateScreenRegion(const QString& device_id, int screen_id, int x, int y, int w, int h,
                                   const QVariantList& data) {
  emit screenRegionUpdated(device_id, screen_id, x, y, w, h, data);
}

void QmlBridge::clearScreen(const QString& device_id, int screen_id) { emit screenCleared(device_id, screen_id); }

}  // namespace TolVoder::Ui
