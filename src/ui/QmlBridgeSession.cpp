// The bridge's session: login and logout, the logged-in user, the initial load's outcome, the
// chosen profile, the server pair's states and configurations, the session list and passwords.
#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>

#include "console/VoderBrain.h"
#include "rest/IRestClient.h"
#include "rest/LoginParams.h"
#include "rest/PasswordChange.h"
#include "rest/ReduParams.h"
#include "rest/ServerConfig.h"
#include "rest/SessionInfo.h"
#include "ui/QmlBridge.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;
using QtCommon::qToStdWString;
using QtCommon::stdWToQString;

// Repeating the held state does nothing, so dataLoadedChanged marks real transitions only.
void QmlBridge::setDataLoaded(bool loaded) {
  if (m_dataLoaded == loaded) return;
  m_dataLoaded = loaded;
  // The lost mark belongs to data still on screen, so it is dropped with that data. This comes
  // before the signal, so handlers of dataLoadedChanged already see it cleared.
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

// The role also steers other methods: MonitoringAllowed, the servers' state request after loading,
// and isCurrentUserPermission all read it.
void QmlBridge::setCurrentUserRole(UserRole role) {
  if (m_role == role) return;
  m_role = role;
  emit currentUserRoleChanged();
}

// Replaces the whole list and emits nothing; isCurrentUserPermission reads it at each call.
void QmlBridge::setCurrentUserPermissions(const std::vector<TolvaneCommon::EUserPermissions>& permissions) {
  m_permissions = permissions;
}

// Picks a text by the kind of request that failed: 63 gives "Error loading mixer config", while no
// kind or an unlisted one gives "Loading error".
QString QmlBridge::LoadingFailureText(std::optional<RestApi::RestClientRequestType> kind) {
  const char* text = "Loading error";
  if (kind) {
    // The cases are the enum's numeric values, so renumbering RestClientRequestType means changing
    // them here too.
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
  // QT_TRANSLATE_NOOP only marks a literal for translation; the look-up happens here, in the
  // language installed at this moment. The context string has to match the one in the macros.
  return QCoreApplication::translate("TolVoder::Ui::QmlBridge", text);
}

// Takes the outcome of the initial load. A failure unloads the data before its text is signalled;
// being kicked out only emits a signal and leaves the loaded flag alone.
void QmlBridge::onRestLoadingStatus(LoadingResult result, std::optional<RestApi::RestClientRequestType> kind) {
  switch (result) {
    case LoadingResult::Loaded:
      setDataLoaded(true);
      // An Operator's session does not ask for the servers' state.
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
  // The interface language goes along with the login, converted to the common enum.
  params->Language = UiLanguageConv.Backward(m_language);
  return m_rest->LogIn(std::move(params));
}

int QmlBridge::logOut() {
  // Emitted before the request, so directly connected handlers have run by the time LogOut is
  // called.
  emit loggedOut();
  return m_rest->LogOut();
}

// A name that is no known permission gives false for every role. Only a Coordinator is checked
// against the held list; any other role gets true for each known name.
bool QmlBridge::isCurrentUserPermission(const QString& permission) const {
  const auto known = TolvaneCommon::StrToUserPermissionsOpt(qToStdWString(permission));
  if (!known) return false;
  if (m_role != UserRole::Coordinator) return true;
  return std::find(m_permissions.begin(), m_permissions.end(), *known) != m_permissions.end();
}

// The id is held and signalled at once, while the profile behind it arrives later through
// updateCurrentServerConnection. Until then the previous profile stays in m_profile.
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
    // An early way out on the brain thread. The check that decides is the one made on the GUI
    // thread.
    if (alive.expired()) return;
    QtCommon::doInQtMainThread([this, alive, wid, found] {
      const auto still = alive.lock();
      // The bridge counts as gone if the shared flag no longer exists or has been set to false;
      // its members are read only after this.
      if (!still || !*still) return;
      // The choice may have moved on meanwhile. With A chosen and then B, the answer for A finds B
      // held and is dropped.
      if (qToStdWString(m_serverConnectionId) == wid) updateCurrentServerConnection(found);
    });
  });
  return true;
}

// The new profile is held before any signal, so handlers read it, and the old one is kept aside
// for the comparison.
void QmlBridge::updateCurrentServerConnection(const Profile& profile) {
  const Profile before = m_profile;
  m_profile = profile;
  // With a profile on both sides only the differing properties signal. If either is missing there
  // is nothing to compare, so both signals go out.
  if (before && profile) {
    if (before->ControllerModeEnabled != profile->ControllerModeEnabled) emit controllerModeEnabledChanged();
    if (before->ControllerModeDeviceId != profile->ControllerModeDeviceId) emit controllerModeDeviceIdChanged();
    return;
  }
  emit controllerModeEnabledChanged();
  emit controllerModeDeviceIdChanged();
}

QString QmlBridge::getLoginByServerConnectionId(const QString& id) const {
  // Uses find, which does not add an entry for an unknown id; such an id gives an empty login.
  const auto it = m_loginByProfile.find(id);
  return it == m_loginByProfile.end() ? QString() : it->second;
}

QString QmlBridge::controllerModeDeviceId() const {
  return m_profile ? stdWToQString(m_profile->ControllerModeDeviceId) : QString();
}

// Slot 0 is server A and slot 1 is B; any role other than B reads slot 0. The result is a
// ServerRedundancyState as a number.
int QmlBridge::currentServerState() const {
  return m_servers[m_currentServer == ServerRedundancyRole::B ? 1 : 0].server;
}

void QmlBridge::updateRestPollState(const TolvaneCommon::RestPollState& state) {
  // Read before anything changes, because both a switch of server and a new state alter the
  // answer. If A was current and Active, and the poll makes B current and Active, before and now
  // are equal: currentServerChanged goes out, currentServerStateChanged does not.
  const int before = currentServerState();
  const ServerRedundancyRole current = ServerRedundancyRoleConv.Forward(state.GetCurrentServer());
  if (current != m_currentServer) {
    m_currentServer = current;
    emit currentServerChanged(static_cast<int>(current));
  }
  // Both slots are refreshed whichever server is current, and before the state is read again
  // below.
  UpdateServer(0, state);
  UpdateServer(1, state);
  const int now = currentServerState();
  if (now != before) {
    emit currentServerStateChanged(now);
    // The password policy is requested on the change to Active, not at each poll that finds the
    // server Active.
    if (now == static_cast<int>(ServerRedundancyState::Active) && m_rest) m_rest->GetPasswordPolicyConfig();
  }
  // No server Active (the poll reports it after its grace second): the loaded data stays on
  // screen, marked as not current.
  if (m_dataLoaded && now != static_cast<int>(ServerRedundancyState::Active)) setConnectionLost(true);
}

void QmlBridge::setConnectionLost(bool lost) {
  // The poll calls this each time it finds no Active server. Stopping here keeps the time of the
  // first loss and logs it once.
  if (m_connectionLost == lost) return;
  m_connectionLost = lost;
  m_connectionLostTime = lost ? QDateTime::currentDateTime().toString("dd.MM.yyyy hh:mm:ss") : QString();
  emit connectionLostChanged();
  if (lost) logError(tr("Connection to the servers lost"), static_cast<int>(ErrorType::Error));
}

// Slots below kSessionLinks are tracked one by one in a set, and the rest share a single text. An
// empty reason means the problem is over.
void QmlBridge::onConnectionProblem(unsigned slot, const QString& where, const QString& reason) {
  if (slot < TolvaneCommon::Event::ConnectionProblem::kSessionLinks) {
    const bool before = serversUnreachable();
    if (reason.isEmpty()) {
      m_unreachable.erase(slot);
    } else {
      m_unreachable.insert(slot);
    }
    // Compared as a whole, so a slot joining or leaving signals only when the overall answer
    // flips.
    if (serversUnreachable() != before) emit serversUnreachableChanged();
  } else if (reason != m_linksRefused) {
    m_linksRefused = reason;
    emit sessionLinksRefusedChanged();
  }
  // Logged at each report with a reason, even when neither signal was due.
  if (!reason.isEmpty()) logError(where + ": " + reason, static_cast<int>(ErrorType::Error));
}

// Asks each server that the last poll showed as Active, current or not; with none Active nothing
// is sent.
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
  // A copy taken before the new config is stored, since the comparisons need the old values. The
  // signals wait until after storing so that handlers read the new ones. A null config is still
  // passed on but raises no signal here.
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
  // Converted by number, so the values of the two enums have to agree. The held state is not
  // changed here; it follows from the poll.
  params->ServerState = static_cast<Redundancy::ServicesControl>(new_state);
  m_rest->SetReduParams(ServerRedundancyRoleConv.Backward(role), std::move(params));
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

// A null list still emits, with no entries, so the screens are emptied.
void QmlBridge::onServerSessionsInfoReceived(const std::shared_ptr<std::vector<RestApi::SessionInfo>>& list) {
  QVariantList out;
  if (list) {
    // Least recently active sessions come first. The received list itself is reordered, not a
    // copy.
    std::sort(list->begin(), list->end(), [](const RestApi::SessionInfo& a, const RestApi::SessionInfo& b) {
      return a.LastChangeDataRequestTime < b.LastChangeDataRequestTime;
    });
    const std::wstring own = qToStdWString(m_sessionId);
    auto localTime = [](std::uint64_t ms) {
      return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms)).toLocalTime().toString(Qt::TextDate);
    };
    for (const RestApi::SessionInfo& session : *list) {
      // The user's own session is left out, so the screens have no entry through which to delete
      // it.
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

// Brings one server's held values up to date and emits a signal per changed value. Index has to be
// 0 for A or 1 for B, as it picks a row in both arrays.
void QmlBridge::UpdateServer(int index, const TolvaneCommon::RestPollState& state) {
  using Int = void (QmlBridge::*)(int);
  using Bool = void (QmlBridge::*)(bool);
  // Pointers to the signals of one server, so the same code serves A and B.
  struct Signals {
    Int server, partner, mainLink, reserveLink;
    Bool sync;
    Int netIdx;
  };
  // Row 0 is A and row 1 is B, and the signals stand in the order of the struct's members.
  static const Signals kSignals[2] = {{&QmlBridge::serverStateAChanged, &QmlBridge::partnerStateAChanged,
                                       &QmlBridge::mainLinkStateAChanged, &QmlBridge::reserveLinkStateAChanged,
                                       &QmlBridge::serverStorageSyncStateAChanged, &QmlBridge::serverNetIdxAChanged},
                                      {&QmlBridge::serverStateBChanged, &QmlBridge::partnerStateBChanged,
                                       &QmlBridge::mainLinkStateBChanged, &QmlBridge::reserveLinkStateBChanged,
                                       &QmlBridge::serverStorageSyncStateBChanged, &QmlBridge::serverNetIdxBChanged}};
  const auto role = index == 0 ? Redundancy::RedundancyRoleA : Redundancy::RedundancyRoleB;
  const Signals& s = kSignals[index];
  ServerValues& held = m_servers[index];
  // Stores before emitting and returns whether the value changed; only the server state's result
  // is used further down.
  auto update = [this](int& field, int value, Int signal) {
    if (field == value) return false;
    field = value;
    (this->*signal)(value);
    return true;
  };
  const bool serverChanged =
      update(held.server, static_cast<int>(ServerRedundancyStateConv.Forward(state.GetServerState(role))), s.server);
  update(held.partner, static_cast<int>(ServerRedundancyStateConv.Forward(state.GetPartnerState(role))), s.partner);
  update(held.mainLink, static_cast<int>(RedundancyConnectionStateConv.Forward(state.GetMainLinkState(role))),
         s.mainLink);
  update(held.reserveLink, static_cast<int>(RedundancyConnectionStateConv.Forward(state.GetReserveLinkState(role))),
         s.reserveLink);
  const bool sync = state.GetServerStorageSyncState(role);
  if (held.storageSync != sync) {
    held.storageSync = sync;
    (this->*s.sync)(sync);
  }
  // Reduced to two values: 0 stays 0, anything else becomes 1, so a move from 1 to 2 is no change.
  update(held.netIdx, state.GetNetworkIdx(role) == 0 ? 0 : 1, s.netIdx);
  // Tells of the step into Inactive once, not at each poll, and only while data is loaded. It
  // comes last, when the other values of this server are already up to date.
  if (serverChanged && held.server == static_cast<int>(ServerRedundancyState::Inactive) && m_dataLoaded)
    emit serverWentIntoInactiveState(index);
}
}  // namespace TolVoder::Ui
