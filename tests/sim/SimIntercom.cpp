/*
 * Starts and stops the parts of the simulated intercom and connects them. The state comes first
 * because the others answer from it; then the event-log service, the REST server and, with TLS,
 * the session links and their audio peer. The parts hold plain pointers to one another inside
 * callbacks, so the order in Start and Stop matters.
 */
#include "SimIntercom.h"

#include <algorithm>
#include <filesystem>

#include "base/utfconv.h"

namespace sim {

namespace {

// -1 leaves the choice to the fixture; 0 is a choice of its own and is passed on as "a free port".
int Resolve(int option, int fixture) { return option >= 0 ? option : fixture; }

}  // namespace

bool Intercom::Start(std::string* error) {
  // Stops whatever is already running, so a failed Start leaves no listener behind.
  const auto fail = [&](const std::string& why) {
    if (error) *error = why;
    Stop();
    return false;
  };
  std::string why;
  m_state = State::Load(m_options.folder, &why);
  if (!m_state) return fail(why);
  const StateSettings& settings = m_state->Settings();

  Config config = StatefulConfig(m_state, m_options.tls.cert, m_options.tls.key);
  config.port = Resolve(m_options.port, settings.port);
  const std::vector<std::string>& addresses = m_options.addresses.empty() ? settings.addresses : m_options.addresses;
  config.addresses = addresses;

  // With the REST side's TLS pair, the event-log service speaks HTTPS as well.
  m_eventLog = std::make_unique<EventLogService>(*m_state);
  m_eventLog->SetTls(m_options.tls);
  if (!m_eventLog->Start(addresses.front(), Resolve(m_options.eventLogPort, settings.eventLogPort), &why))
    return fail("event-log service: " + why);
  // The real port is known only once the service listens, and it is recorded before the REST
  // server can answer its first request.
  m_state->SetEventLogPort(m_eventLog->Port(), m_eventLog->Tls());

  m_server = std::make_unique<Server>(config);
  if (!m_server->Start(&why)) return fail(why);

  // The session links: 0 from the fixture means none, 0 given here a free port.
  const int sessionPort = m_options.sessionPort >= 0 ? m_options.sessionPort : settings.sessionPort;
  // Option 0 opens links on a free port; option -1 with the fixture's 0 opens none, and with 7000
  // it uses 7000.
  if (m_options.sessions && config.tls && (m_options.sessionPort == 0 || sessionPort > 0)) {
    if (!SessionServer::InstallCertificate(m_options.tls)) return fail("the session side's certificate");
    m_sessions = std::make_unique<SessionServer>();
    // A plain pointer for the check below; it holds because Stop ends the session links before it
    // frees the REST server.
    Server* rest = m_server.get();
    m_sessions->SetSessionCheck([rest](const std::wstring& id) {
      const std::string wanted = text::UTF16_UTF8(id);
      for (const std::string& known : rest->Sessions())
        if (known == wanted) return true;
      return false;
    });
    AudioFixture audio;
    if (!LoadAudioFixture((std::filesystem::path(m_options.folder) / "server.json").string(), audio, &why))
      return fail(why);
    m_sessions->SetAudioConnect(audio.connect);
    m_audio = MakeAudioPeer(audio);
    AudioPeer* peer = m_audio.get();
    m_sessions->SetAudioLinkHandler([peer](const Network::IJsonTcpConnectPtr& link) { peer->Attach(link); });
    std::vector<SessionPanel> panels;
    for (const State::PanelInfo& panel : m_state->Panels()) panels.push_back({panel.deviceId, panel.title, panel.type});
    m_sessions->SetPanels(std::move(panels));
    std::vector<LevelSource> levels;
    for (const State::AbonentInfo& abonent : m_state->Abonents())
      levels.push_back({abonent.deviceId, abonent.audioIoNum});
    m_sessions->SetLevelSources(std::move(levels));
    if (!m_sessions->Start(addresses, sessionPort, &why))
      return fail("session port " + std::to_string(sessionPort) + ": " + why);
    // The REST server is already running, so its hooks are set last, when the links they call are
    // up.
    SessionServer* links = m_sessions.get();
    m_server->SetWriteHook([links](const std::vector<std::string>& sessions) { links->SignalNotifications(sessions); });
    m_server->SetMonitorHook(
        [links](const std::string& deviceId, bool monitored) { links->SetMonitored(deviceId, monitored); });
  }
  return true;
}

void Intercom::Raise(const std::string& notification) {
  if (!m_server) return;
  const std::vector<std::string> sessions = m_server->Sessions();
  // Queued for all sessions before any link is signalled, so the notification is already waiting
  // when a session comes to fetch it.
  for (const std::string& session : sessions) m_server->QueueNotification(session, notification);
  if (m_sessions) m_sessions->SignalNotifications(sessions);
}

// Returns 0 when no state was loaded. After Stop the state is still there, so a change is applied
// but raises nothing.
int Intercom::Change(const std::string& method, const std::string& path, const std::string& body) {
  if (!m_state) return 0;
  StateRequest request;
  request.method = method;
  // Starts behind the leading slash: "/a/b" gives "a" and "b", "/a/" gives "a" and an empty
  // segment.
  for (std::size_t at = 1; at <= path.size();) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    request.segments.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  request.body = body;
  request.session = "intercom";  // no console's: what it alone would get goes nowhere
  const StateAnswer answer = m_state->Answer(request);
  for (const auto& [own, text] : answer.notifications)
    if (!own) Raise(text);
  return answer.status;
}

// The hooks go first, as they point to the session links; the links stop before the REST server
// their check asks. Objects are freed after everything has stopped, the links before the audio
// peer. The state is kept.
void Intercom::Stop() {
  if (m_server) m_server->SetWriteHook({});
  if (m_server) m_server->SetMonitorHook({});
  if (m_sessions) m_sessions->Stop();
  if (m_server) m_server->Stop();
  if (m_eventLog) m_eventLog->Stop();
  m_sessions.reset();
  m_audio.reset();
  m_server.reset();
  m_eventLog.reset();
}

}  // namespace sim
