/*
 * Plays the message-link side of the simulated intercom: it accepts JSON connections on several
 * addresses, checks their logins and pushes screens, levels, idles and signals to the links logged
 * in. A connection becomes a LinkState without a kind, the login handler turns it into an "audio"
 * or "vu" link, and from then on pushes reach it. Sending follows one pattern: collect shared
 * pointers under m_mutex, release it, then record and post, because the recording takes the same
 * mutex. Links stay in the list after they close, with their frames, until Stop, so WaitFor and
 * Links can look back on them.
 */
#include "SimSession.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "SimServer.h"

#include "base/utfconv.h"
#include "core/Environment.h"
#include "jsonmsg/JsonMsg.h"
#include "net/NetFactory.h"
#include "net/Packet.h"

namespace sim {

namespace {

// Any message, kept as it came: the simulator reads what it needs from the JSON itself, and
// writes the members it was given beside the envelope.
class RawMsg : public Network::JsonMsg {
 public:
  explicit RawMsg(const std::wstring& msgName) : JsonMsg(msgName) {}
  // The base class writes the envelope first and the kept members follow. The three envelope keys
  // are skipped because Deserialize keeps the whole JSON, so a message sent on would otherwise put
  // its old id over the new one. Members that are not an object leave the envelope alone.
  ErrInfo Serialize(JSON::Value& json) const override {
    ErrInfo err = JsonMsg::Serialize(json);
    if (!err.IsOk() || members.Type() != JSON::Type_Object) return err;
    members.EnumSubObjects([&](const std::wstring& key, const JSON::Value& value) {
      if (key != L"msg" && key != L"msg_id" && key != L"att") json[std::wstring_view(key)] = value;
    });
    return err;
  }
  // Keeps the full object, envelope keys included, and only when the base class could read it.
  ErrInfo Deserialize(const JSON::Value& json) override {
    ErrInfo err = JsonMsg::Deserialize(json);
    if (err.IsOk()) members = json;
    return err;
  }
  JSON::Value members;
};

class RawFactory : public Network::IJsonMsgFactory {
 public:
  // Any name gives a RawMsg, so no message is turned away for an unknown type. No pointer to it is
  // kept here.
  Network::JsonMsg* CreateJsonMsg(const std::wstring& name) override { return new RawMsg(name); }
};

// Has no state, so all listeners share it. They are given its address, which is why it lives as
// long as the program.
RawFactory g_rawFactory;

// A missing member and a message that is not a RawMsg both give an empty text, so callers cannot
// tell them apart from a member that is empty.
std::wstring MemberText(const Network::JsonMsg& msg, const wchar_t* key) {
  const auto* raw = dynamic_cast<const RawMsg*>(&msg);
  return raw ? raw->members.TryGet<std::wstring>(key, std::wstring()) : std::wstring();
}

}  // namespace

struct SessionServer::Listener {
  std::string address;
  std::unique_ptr<Network::IJsonMessageXchange> xchange;
};

// Shared ownership lets a sender finish with a link it collected even if Stop empties the list
// meanwhile. `connection` is set before the link enters the list and stays as it is; `link`
// changes under m_mutex.
struct SessionServer::LinkState {
  Network::IJsonTcpConnectPtr connection;
  SessionLink link;
};

// Puts the pair where the working path expects it, over any earlier pair. An error from creating
// the directory is not looked at, since the copy then fails itself. False can mean that the
// certificate was copied and the key was not.
bool SessionServer::InstallCertificate(const CertFiles& pair) {
  std::error_code ec;
  const std::filesystem::path dir =
      std::filesystem::path(text::UTF16_UTF8(Environment()->GetWorkingPath())) / "certs" / "json";
  std::filesystem::create_directories(dir, ec);
  const auto overwrite = std::filesystem::copy_options::overwrite_existing;
  return std::filesystem::copy_file(pair.cert, dir / "server.pem", overwrite, ec) &&
         std::filesystem::copy_file(pair.key, dir / "server.key", overwrite, ec);
}

SessionServer::SessionServer()
    : m_reactor(Network::NetFactory::CreateNetManager(L"SimSessionNetMan", true, 1, false)) {}

SessionServer::~SessionServer() { Stop(); }

// With port 0, up to kPortChoices ports are tried; a given port gets one attempt. `error` may hold
// the text of an earlier attempt although a later one succeeded, so read it only when the result
// is false.
bool SessionServer::Start(const std::vector<std::string>& addresses, int port, std::string* error) {
  m_addresses = addresses;
  // One free port for every address: what 127.0.0.1 has free serves the others too, unless
  // another program takes it on one of them first; another port is chosen then.
  const bool chosen = port == 0;
  for (int attempt = 1;; ++attempt) {
    m_port = chosen ? ChoosePort() : port;
    bool listening = true;
    for (const std::string& address : addresses)
      if (!(listening = _Listen(address, error))) break;
    if (listening) break;
    for (auto& listener : m_listeners) listener->xchange->Stop();
    m_listeners.clear();
    if (!chosen || attempt >= kPortChoices) return false;
  }
  {
    std::lock_guard lock(m_mutex);
    m_stopping = false;
  }
  // Must come after m_stopping is cleared, or the loop would end at once. A ticker that is already
  // running is kept.
  if (!m_ticker.joinable()) m_ticker = std::thread([this] { _TickerLoop(); });
  return true;
}

// Joins m_listeners only once it listens; on failure the new listener goes away with this call.
// The handlers hold `this`, so the server has to stop its listeners before it ends.
bool SessionServer::_Listen(const std::string& address, std::string* error) {
  auto listener = std::make_unique<Listener>();
  listener->address = address;
  listener->xchange = Network::CreateJsonMessageXchange(L"SimSession", m_listeners.size());
  Network::JsonMessageXchangeInfo info;
  info.msgFactory = &g_rawFactory;
  info.onConnectionBegin = [this, address](const Network::IJsonTcpConnectPtr& connection, std::uint64_t) {
    {
      std::lock_guard lock(m_mutex);
      // Counts connections, not logins: one that is refused at login counts too.
      ++m_accepted;
      auto state = std::make_shared<LinkState>();
      state->connection = connection;
      state->link.address = address;
      state->link.opened = std::chrono::steady_clock::now();
      m_links.push_back(state);
    }
    m_changed.notify_all();
  };
  info.loginHandler = [this, address](const Network::IJsonTcpConnectPtr& connection, const Network::JsonMsgPtr& msg,
                                      std::uint64_t) { return _OnLogin(address, connection, msg); };
  info.onMessage = [this](const Network::IJsonTcpConnectPtr& connection, const Network::JsonMsgPtr& msg) {
    _OnMessage(connection, msg);
  };
  info.onConnectionEnd = [this](const Network::IJsonTcpConnectPtr& connection, const std::wstring*) {
    // _Find takes m_mutex itself, so the lock can only be taken after it returns. The link is
    // marked and not removed, which keeps its frames readable.
    if (auto state = _Find(connection)) {
      std::lock_guard lock(m_mutex);
      state->link.open = false;
    }
    m_changed.notify_all();
  };
  ErrInfo err = listener->xchange->Init(*m_reactor, info);
  if (err.IsOk())
    err =
        listener->xchange->StartJsonServer(text::UTF8_UTF16(address).c_str(), static_cast<std::uint32_t>(m_port), true);
  if (!err.IsOk()) {
    if (error) *error = text::UTF16_UTF8(err.GetErrorTextShort());
    err.Silent();
    return false;
  }
  m_listeners.push_back(std::move(listener));
  return true;
}

// The ticker is joined first, so no idle or level round is under way while the listeners close.
// m_mutex is not held while they stop, because the connection handlers need it. The links are
// dropped last.
void SessionServer::Stop() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_changed.notify_all();
  if (m_ticker.joinable()) m_ticker.join();
  for (auto& listener : m_listeners) listener->xchange->Stop();
  m_listeners.clear();
  if (m_reactor) m_reactor->Stop();
  std::lock_guard lock(m_mutex);
  m_links.clear();
}

// The check is called with m_mutex held, so it must not call back into this server. Without a
// check every login is refused.
void SessionServer::SetSessionCheck(std::function<bool(const std::wstring&)> check) {
  std::lock_guard lock(m_mutex);
  m_sessionCheck = std::move(check);
}

// Takes the members without their braces: `"a":1` is sent as `{"a":1}`. An empty text means that
// no "audio-connect" is sent.
void SessionServer::SetAudioConnect(const std::wstring& membersJson) {
  std::lock_guard lock(m_mutex);
  m_audioConnect = membersJson;
}

void SessionServer::SetAudioLinkHandler(std::function<void(const Network::IJsonTcpConnectPtr&)> handler) {
  std::lock_guard lock(m_mutex);
  m_audioLinkHandler = std::move(handler);
}

// A quiet server keeps its links, still accepts logins and still records what comes in, but pushes
// nothing of its own and Send reaches no link.
void SessionServer::SetQuiet(bool quiet) {
  std::lock_guard lock(m_mutex);
  m_quiet = quiet;
}

// Zero turns idles off. The ticker is woken so that a shorter period counts at once; a longer one
// starts after the idle already due.
void SessionServer::SetIdlePeriod(std::chrono::milliseconds period) {
  {
    std::lock_guard lock(m_mutex);
    m_idlePeriod = period;
  }
  m_changed.notify_all();
}

// Nothing is sent here: open links see the new list at the next key or monitoring change, new
// audio links at login.
void SessionServer::SetPanels(std::vector<SessionPanel> panels) {
  std::lock_guard lock(m_mutex);
  m_panels = std::move(panels);
}

// An empty list stops the levels. The new period counts from the next round on, since the round
// already due keeps its time.
void SessionServer::SetLevelSources(std::vector<LevelSource> sources, std::chrono::milliseconds period) {
  {
    std::lock_guard lock(m_mutex);
    m_levels = std::move(sources);
    m_levelPeriod = period;
  }
  m_changed.notify_all();
}

// Fixes the input level of one channel until it is called without a value; the output keeps
// moving.
void SessionServer::HoldInputLevel(const std::string& deviceId, std::uint32_t channel, std::optional<float> in) {
  std::lock_guard lock(m_mutex);
  if (in) m_heldInputs[{deviceId, channel}] = *in;
  else m_heldInputs.erase({deviceId, channel});
}

// Sends one signal per session, on its audio link if one is open, otherwise on its vu link. With
// session A on both, B on vu only and C on none, two signals go out and 2 is returned.
std::size_t SessionServer::SignalNotifications(const std::vector<std::string>& sessions) {
  std::vector<std::shared_ptr<LinkState>> targets;
  {
    std::lock_guard lock(m_mutex);
    if (m_quiet) return 0;
    for (const std::string& session : sessions) {
      const std::wstring id = text::UTF8_UTF16(session);
      std::shared_ptr<LinkState> vu;
      std::shared_ptr<LinkState> audio;
      for (const auto& state : m_links) {
        // Closed links stay in the list, so they must be passed over here. Of several open links
        // of one kind the latest wins.
        if (!state->link.open || state->link.streamId != id) continue;
        if (state->link.kind == L"audio") audio = state;
        if (state->link.kind == L"vu") vu = state;
      }
      if (audio || vu) targets.push_back(audio ? audio : vu);
    }
  }
  const RawMsg signal(L"rest-notifications-ready");
  for (const auto& state : targets) {
    _Record(*state, false, signal);
    state->connection->Post(signal).Silent();
  }
  return targets.size();
}

// Returns how many audio links got the screen: 0 for an unknown panel, a quiet server or no open
// link. Switching off sends a default Screen in place of the panel's text.
std::size_t SessionServer::SetMonitored(const std::string& deviceId, bool monitored) {
  std::optional<SessionPanel> panel;
  {
    std::lock_guard lock(m_mutex);
    for (const SessionPanel& candidate : m_panels)
      if (candidate.deviceId == deviceId) panel = candidate;
  }
  if (!panel) return 0;
  const std::vector<std::shared_ptr<LinkState>> targets = _Targets(L"audio");
  for (const auto& state : targets) {
    if (monitored) _SendScreen(*state, *panel, "MONITORED");
    else _SendBitmap(*state, deviceId, Screen());
  }
  return targets.size();
}

void SessionServer::_SendScreen(LinkState& state, const SessionPanel& panel, const std::string& status) {
  _SendBitmap(state, panel.deviceId, PanelScreen(panel.title, panel.type, panel.deviceId, status));
}

// The size and the device travel as members, the pixels as the attachment.
void SessionServer::_SendBitmap(LinkState& state, const std::string& deviceId, const Screen& screen) {
  RawMsg msg(L"screen");
  JSON::Value::Parse(L"{\"screen_id\":0,\"x\":0,\"y\":0,\"width\":" + std::to_wstring(screen.width) + L",\"height\":" +
                         std::to_wstring(screen.height) + L",\"device_id\":\"" + text::UTF8_UTF16(deviceId) + L"\"}",
                     msg.members);
  msg.attachment.assign(screen.bits.begin(), screen.bits.end());
  msg.attachmentSize = msg.attachment.size();
  // Recorded before posting, so that the client's reaction cannot appear in the log ahead of what
  // caused it.
  _Record(state, false, msg);
  state.connection->Post(msg).Silent();
}

// Holds m_mutex except while waiting and sending; both send methods lock it themselves and would
// block if it were still held.
void SessionServer::_TickerLoop() {
  using Clock = std::chrono::steady_clock;
  std::unique_lock lock(m_mutex);
  auto nextIdle = Clock::now() + m_idlePeriod;
  auto nextLevels = Clock::now() + m_levelPeriod;
  std::uint64_t tick = 0;
  while (!m_stopping) {
    // With nothing due the loop still wakes once a second. A due idle or level round brings the
    // wake-up forward.
    auto wake = Clock::now() + std::chrono::seconds(1);
    if (m_idlePeriod.count() > 0) wake = std::min(wake, nextIdle);
    if (!m_levels.empty()) wake = std::min(wake, nextLevels);
    m_changed.wait_until(lock, wake);
    if (m_stopping) break;
    const auto now = Clock::now();
    if (m_idlePeriod.count() > 0 && now >= nextIdle) {
      // Counted from now and not from the missed time, so a late wake-up sends one idle and no
      // burst to catch up.
      nextIdle = now + m_idlePeriod;
      lock.unlock();
      _SendIdle();
      lock.lock();
    } else if (m_idlePeriod.count() > 0) {
      // Going from 30 s to 2 s with 25 s left, the next idle moves to 2 s from now.
      nextIdle = std::min(nextIdle, now + m_idlePeriod);  // a shorter period set meanwhile
    }
    if (!m_levels.empty() && now >= nextLevels) {
      nextLevels = now + m_levelPeriod;
      lock.unlock();
      _SendLevels(tick++);
      lock.lock();
    }
  }
}

// Links that have not logged in get no idle. Idles are counted in idleSent and not recorded as
// frames, which keeps them out of the message log.
void SessionServer::_SendIdle() {
  std::vector<std::shared_ptr<LinkState>> targets;
  {
    std::lock_guard lock(m_mutex);
    if (m_quiet) return;
    for (const auto& state : m_links)
      if (state->link.open && !state->link.kind.empty()) {
        targets.push_back(state);
        ++state->link.idleSent;
      }
  }
  const RawMsg idle(L"idle");
  for (const auto& state : targets) state->connection->Post(idle).Silent();
  if (!targets.empty()) m_changed.notify_all();
}

void SessionServer::_SendLevels(std::uint64_t tick) {
  std::vector<LevelItem> items;
  {
    std::lock_guard lock(m_mutex);
    std::map<std::string, std::size_t> byDevice;
    for (const LevelSource& source : m_levels) {
      // Groups channels by device in order of first appearance: A/1, B/1, A/2 gives A with 1 and
      // 2, then B with 1. The map holds an index because `items` may move its elements as it
      // grows.
      auto [at, added] = byDevice.emplace(source.deviceId, items.size());
      if (added) items.push_back({source.deviceId, {}});
      // A slow swell per channel, so that the meters move.
      const float phase = static_cast<float>(tick) * 0.3f + static_cast<float>(source.channel) * 1.7f;
      LevelChannel channel;
      channel.index = source.channel;
      const auto held = m_heldInputs.find({source.deviceId, source.channel});
      // Both levels stay between -50 and -10. At tick 0, channel 0 the phase is 0: the input is
      // -50 + 40 * 0.5 = -30 and the output, with cosine 1, is -10. The factor 0.7 makes the
      // output swell more slowly than the input.
      channel.in = held != m_heldInputs.end() ? held->second : -50.0f + 40.0f * (0.5f + 0.5f * std::sin(phase));
      channel.out = -50.0f + 40.0f * (0.5f + 0.5f * std::cos(phase * 0.7f));
      items[at->second].channels.push_back(channel);
    }
  }
  const std::vector<std::string> packets = LevelPackets(items);
  const std::vector<std::shared_ptr<LinkState>> targets = _Targets(L"vu");
  for (const auto& state : targets) {
    for (const std::string& bytes : packets) {
      // Each link gets Packet objects of its own, filled from the same bytes.
      auto packet = std::make_shared<Network::Packet>(bytes.size());
      packet->Append(bytes.data(), bytes.size());
      state->connection->Post(packet).Silent();
    }
    std::lock_guard lock(m_mutex);
    state->link.levelPackets += packets.size();
  }
  if (!targets.empty()) m_changed.notify_all();
}

// Start, Stop and this method change m_listeners without m_mutex, so they must not run at the same
// time. Ending the refusal listens again on the same port and does nothing if listeners exist;
// clients have to connect and log in anew.
void SessionServer::SetRefusing(bool refusing) {
  // Refusing: nobody listens, so connections are refused; the links that were open end.
  if (refusing) {
    for (auto& listener : m_listeners) listener->xchange->Stop();
    m_listeners.clear();
    std::vector<std::shared_ptr<LinkState>> all;
    {
      std::lock_guard lock(m_mutex);
      all = m_links;
    }
    _MarkClosed(all);
    return;
  }
  if (!m_listeners.empty()) return;
  for (const std::string& address : m_addresses) _Listen(address, nullptr);
}

// Locks m_mutex, so callers must not hold it. Closed links are found too; an unknown connection
// gives null.
std::shared_ptr<SessionServer::LinkState> SessionServer::_Find(const Network::IJsonTcpConnectPtr& connection) {
  std::lock_guard lock(m_mutex);
  for (const auto& state : m_links)
    if (state->connection == connection) return state;
  return nullptr;
}

// The text is made before the lock is taken, and the notify lets WaitFor test its condition
// against the new frame. Callers must not hold m_mutex.
void SessionServer::_Record(LinkState& state, bool incoming, const Network::JsonMsg& msg) {
  SessionFrame frame;
  frame.incoming = incoming;
  frame.name = msg.name;
  msg.ToString(frame.text).Silent();
  frame.msgId = msg.msgId;
  frame.ackMsgId = msg.ackMsgId;
  {
    std::lock_guard lock(m_mutex);
    state.link.frames.push_back(std::move(frame));
  }
  m_changed.notify_all();
}

// An empty result refuses the login, any other is its id, such as "audio#1" and then "vu#2". The
// attempt and its StreamId are recorded before the check, so tests can see refused logins as well.
std::wstring SessionServer::_OnLogin(const std::string& /*address*/, const Network::IJsonTcpConnectPtr& connection,
                                     const Network::JsonMsgPtr& msg) {
  const auto state = _Find(connection);
  if (!state || !msg) return {};
  _Record(*state, true, *msg);
  const std::wstring kind = msg->name == L"audio-login" ? L"audio" : msg->name == L"vu-login" ? L"vu" : std::wstring();
  const std::wstring streamId = MemberText(*msg, L"StreamId");
  bool known = false;
  std::wstring audioConnect;
  std::function<void(const Network::IJsonTcpConnectPtr&)> audioLinkHandler;
  bool quiet = false;
  {
    std::lock_guard lock(m_mutex);
    known = m_sessionCheck && m_sessionCheck(streamId);
    audioConnect = m_audioConnect;
    audioLinkHandler = m_audioLinkHandler;
    quiet = m_quiet;
    state->link.streamId = streamId;
  }
  if (kind.empty() || !known) {
    connection->Disconnect();
    _MarkClosed({state});
    return {};
  }
  {
    std::lock_guard lock(m_mutex);
    // From here on the link counts as logged in: idles, levels and Send can reach it.
    state->link.kind = kind;
  }
  m_changed.notify_all();
  // Called without the lock, so the handler may use the server. It runs before "audio-connect" and
  // the screens are posted.
  if (kind == L"audio" && audioLinkHandler) audioLinkHandler(connection);
  if (kind == L"audio" && !audioConnect.empty() && !quiet) {
    RawMsg reply(L"audio-connect");
    JSON::Value::Parse(L"{" + audioConnect + L"}", reply.members);
    _Record(*state, false, reply);
    connection->Post(reply).Silent();
  }
  // Every panel's screen as it stands, once the audio link is logged in.
  if (kind == L"audio" && !quiet) {
    std::vector<SessionPanel> panels;
    {
      std::lock_guard lock(m_mutex);
      panels = m_panels;
    }
    for (const SessionPanel& panel : panels) _SendScreen(*state, panel, "READY");
  }
  // One count for both kinds and for all servers in the process, so ids do not start again with a
  // new server.
  static std::uint64_t next = 0;
  return kind + L"#" + std::to_wstring(++next);
}

// Every message is recorded, but only "btn" on an audio link for a known panel gets an answer, and
// only the link that sent it.
void SessionServer::_OnMessage(const Network::IJsonTcpConnectPtr& connection, const Network::JsonMsgPtr& msg) {
  const auto state = _Find(connection);
  if (!state || !msg) return;
  _Record(*state, true, *msg);
  // A key of a panel: the panel's screen shows it.
  if (msg->name != L"btn") return;
  const std::string deviceId = text::UTF16_UTF8(MemberText(*msg, L"device_id"));
  std::optional<SessionPanel> panel;
  bool quiet = false;
  {
    std::lock_guard lock(m_mutex);
    quiet = m_quiet;
    for (const SessionPanel& candidate : m_panels)
      if (candidate.deviceId == deviceId) panel = candidate;
  }
  if (!panel || quiet || state->link.kind != L"audio") return;
  const auto* raw = dynamic_cast<const RawMsg*>(msg.get());
  // A missing key reads as -1 and a missing action as 0. Key 5 with action 1 shows "KEY 5
  // PRESSED"; any action but 1 and 2 shows "CLICKED".
  const std::int64_t key = raw ? raw->members.TryGet<std::int64_t>(L"btn_id", -1) : -1;
  const std::int64_t action = raw ? raw->members.TryGet<std::int64_t>(L"action", 0) : 0;
  const char* verb = action == 1 ? "PRESSED" : action == 2 ? "RELEASED" : "CLICKED";
  _SendScreen(*state, *panel, "KEY " + std::to_string(key) + " " + verb);
}

// A snapshot: a link may close before the caller posts to it, but its object stays valid. Being
// quiet is handled here for all callers.
std::vector<std::shared_ptr<SessionServer::LinkState>> SessionServer::_Targets(const std::wstring& kind) const {
  std::vector<std::shared_ptr<LinkState>> targets;
  std::lock_guard lock(m_mutex);
  if (m_quiet) return targets;
  for (const auto& state : m_links)
    if (state->link.open && state->link.kind == kind) targets.push_back(state);
  return targets;
}

// Returns the number of links the message was posted to, which does not say that it arrived.
// `membersJson` comes without braces and may be empty.
std::size_t SessionServer::Send(const std::wstring& kind, const std::wstring& name, const std::wstring& membersJson,
                                const std::vector<std::uint8_t>& attachment) {
  RawMsg msg(name);
  if (!membersJson.empty()) JSON::Value::Parse(L"{" + membersJson + L"}", msg.members);
  msg.attachment = attachment;
  msg.attachmentSize = attachment.size();
  const std::vector<std::shared_ptr<LinkState>> targets = _Targets(kind);
  for (const auto& state : targets) {
    _Record(*state, false, msg);
    state->connection->Post(msg).Silent();
  }
  return targets.size();
}

std::size_t SessionServer::SendBinary(const std::wstring& kind, const std::string& bytes) {
  const std::vector<std::shared_ptr<LinkState>> targets = _Targets(kind);
  for (const auto& state : targets) {
    auto packet = std::make_shared<Network::Packet>(bytes.size());
    packet->Append(bytes.data(), bytes.size());
    SessionFrame frame;
    frame.name = L"<binary>";
    // The log keeps the size only, not the bytes.
    frame.binarySize = bytes.size();
    {
      std::lock_guard lock(m_mutex);
      state->link.frames.push_back(frame);
    }
    state->connection->Post(packet).Silent();
  }
  return targets.size();
}

// The listeners stay up, so clients can reconnect at once, unlike with SetRefusing. Disconnect is
// called without m_mutex because the connection-end handler locks it.
void SessionServer::CloseLinks() {
  std::vector<std::shared_ptr<LinkState>> open;
  {
    std::lock_guard lock(m_mutex);
    for (const auto& state : m_links)
      if (state->link.open) open.push_back(state);
  }
  for (const auto& state : open) state->connection->Disconnect();
  _MarkClosed(open);
}

// A link this side ends is not always reported back by the exchange.
void SessionServer::_MarkClosed(const std::vector<std::shared_ptr<LinkState>>& links) {
  {
    std::lock_guard lock(m_mutex);
    for (const auto& state : links) state->link.open = false;
  }
  m_changed.notify_all();
}

// Copies all links in the order they were accepted, closed ones included, so the result does not
// change afterwards.
std::vector<SessionLink> SessionServer::Links() const {
  std::lock_guard lock(m_mutex);
  std::vector<SessionLink> links;
  for (const auto& state : m_links) links.push_back(state->link);
  return links;
}

// Reads the first open link of that kind; 0 means there is none.
std::uint64_t SessionServer::LastReceiveStamp(const std::wstring& kind) const {
  std::lock_guard lock(m_mutex);
  for (const auto& state : m_links)
    if (state->link.open && state->link.kind == kind) return state->connection->GetLastRecvTimeStamp();
  return 0;
}

std::size_t SessionServer::AcceptedCount() const {
  std::lock_guard lock(m_mutex);
  return m_accepted;
}

// `pred` runs with m_mutex held, so it must judge by the links it is given and not call this
// server. It is tried at least once, even with a limit of zero.
bool SessionServer::WaitFor(const std::function<bool(const std::vector<SessionLink>&)>& pred,
                            std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::unique_lock lock(m_mutex);
  for (;;) {
    std::vector<SessionLink> links;
    for (const auto& state : m_links) links.push_back(state->link);
    if (pred(links)) return true;
    // Waits at most 50 ms at a time, so a condition that also depends on something outside the
    // links is tried again without a notify. A limit of 120 ms gives waits of about 50, 50 and 20
    // ms if nothing happens.
    if (m_changed.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() +
                                                          std::chrono::milliseconds(50))) == std::cv_status::timeout &&
        std::chrono::steady_clock::now() >= deadline)
      return false;
  }
}

}  // namespace sim
