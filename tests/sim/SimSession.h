// The simulator's session side: per server address a TLS listener on the session port, built on
// the project's own exchange. It tells the links apart by their first message ("audio-login",
// "vu-login"), closes a link whose "StreamId" is no known session, answers "audio-login" with a
// scripted "audio-connect" and the screens of its panels, answers a panel's "btn" with a screen
// of that panel, keeps every link alive with "idle", streams level-meter packets on the
// level-meter links, signals waiting notifications, sends any message on demand, goes quiet,
// closes links or refuses them, and records every frame per link and direction (but "idle" and
// the level stream, which it counts).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "SimCerts.h"
#include "SimPanel.h"
#include "jsonmsg/IJsonMessageXchange.h"
#include "net/INetManager.h"

namespace sim {

struct SessionFrame {
  bool incoming = false;  // from the client
  std::wstring name;      // "msg"; "<binary>" for a binary frame
  std::wstring text;      // the message as written (secrets unmasked), or empty for binary
  std::uint32_t msgId = 0;
  std::uint32_t ackMsgId = 0;
  std::size_t binarySize = 0;
};

struct SessionLink {
  std::string address;  // the listening address it came to
  std::chrono::steady_clock::time_point opened;
  std::wstring kind;  // "audio" or "vu"; empty before its login
  std::wstring streamId;
  bool open = true;
  std::vector<SessionFrame> frames;
  std::size_t idleSent = 0;      // "idle" frames it was sent
  std::size_t levelPackets = 0;  // level-meter packets of the stream it was sent
};

// A panel whose screen the server draws.
struct SessionPanel {
  std::string deviceId;
  std::string title;
  std::string type;
};

// One channel of the level stream: the abonent's device and audio number.
struct LevelSource {
  std::string deviceId;
  std::uint32_t channel = 0;
};

class SessionServer {
 public:
  // Makes `pair` the process's TLS server certificate ("certs/json" under the working folder);
  // before the first TLS socket of the process.
  static bool InstallCertificate(const CertFiles& pair);

  SessionServer();
  ~SessionServer();
  SessionServer(const SessionServer&) = delete;
  SessionServer& operator=(const SessionServer&) = delete;

  // Listens on each address, all on one port (0: a free one is chosen).
  bool Start(const std::vector<std::string>& addresses, int port = 0, std::string* error = nullptr);
  void Stop();
  int Port() const { return m_port; }

  // Which "StreamId" values are sessions; by default none.
  void SetSessionCheck(std::function<bool(const std::wstring&)> check);
  // The "audio-connect" members (beside the envelope) the server answers "audio-login" with;
  // empty: no answer.
  void SetAudioConnect(const std::wstring& membersJson);
  // Given each audio link once it logged in, before its "audio-connect" (the RTP peer takes its
  // binary frames).
  void SetAudioLinkHandler(std::function<void(const Network::IJsonTcpConnectPtr&)> handler);
  // Quiet: nothing is answered or sent, not even "idle".
  void SetQuiet(bool quiet);
  // "idle" on every open, logged-in link each `period` (1 s unless set; 0: none), so that a
  // client that drops silent links keeps them.
  void SetIdlePeriod(std::chrono::milliseconds period);
  // The screens the audio links get after their login (one per panel) and on a "btn".
  void SetPanels(std::vector<SessionPanel> panels);
  // A panel's monitoring switched on: every logged-in audio link gets the panel's screen; off:
  // a blank one. An unknown panel gets nothing. Returns how many links it went to.
  std::size_t SetMonitored(const std::string& deviceId, bool monitored);
  // What the level-meter links carry every `period` while logged in; empty: nothing.
  void SetLevelSources(std::vector<LevelSource> sources,
                       std::chrono::milliseconds period = std::chrono::milliseconds(100));
  // One channel's input level held at `in` dB (a steady tone) instead of the swell; nullopt lets
  // it swell again.
  void HoldInputLevel(const std::string& deviceId, std::uint32_t channel, std::optional<float> in);
  // One "rest-notifications-ready" for each session: on its audio link, else on its level-meter
  // link. Returns how many links it went to.
  std::size_t SignalNotifications(const std::vector<std::string>& sessions);
  // Refusing: the listeners close (open links end) and connections are refused until it is
  // switched off, when they listen again on the same addresses and port.
  void SetRefusing(bool refusing);

  // Sends on every open, logged-in link of `kind` ("audio" or "vu"); the message's text is the
  // members beside "msg" and "msg_id". Returns how many links it went to.
  std::size_t Send(const std::wstring& kind, const std::wstring& name, const std::wstring& membersJson = {},
                   const std::vector<std::uint8_t>& attachment = {});
  std::size_t SendBinary(const std::wstring& kind, const std::string& bytes);
  // Closes every open link.
  void CloseLinks();

  std::vector<SessionLink> Links() const;
  // When the open link of `kind` last received anything (the transport's clock), keep-alive
  // frames included, which the transport does not hand on; 0 without such a link.
  std::uint64_t LastReceiveStamp(const std::wstring& kind) const;
  std::size_t AcceptedCount() const;
  // Waits (bounded) until `pred` holds for the links.
  bool WaitFor(const std::function<bool(const std::vector<SessionLink>&)>& pred,
               std::chrono::milliseconds limit = std::chrono::seconds(60)) const;  // a hang guard

 private:
  struct Listener;
  struct LinkState;

  bool _Listen(const std::string& address, std::string* error);
  // The open, logged-in links of `kind`; none while quiet.
  std::vector<std::shared_ptr<LinkState>> _Targets(const std::wstring& kind) const;
  void _MarkClosed(const std::vector<std::shared_ptr<LinkState>>& links);
  std::shared_ptr<LinkState> _Find(const Network::IJsonTcpConnectPtr& connection);
  std::wstring _OnLogin(const std::string& address, const Network::IJsonTcpConnectPtr& connection,
                        const Network::JsonMsgPtr& msg);
  void _OnMessage(const Network::IJsonTcpConnectPtr& connection, const Network::JsonMsgPtr& msg);
  void _Record(LinkState& link, bool incoming, const Network::JsonMsg& msg);
  void _SendScreen(LinkState& link, const SessionPanel& panel, const std::string& status);
  void _SendBitmap(LinkState& link, const std::string& deviceId, const Screen& screen);
  void _TickerLoop();
  void _SendIdle();
  void _SendLevels(std::uint64_t tick);

  std::unique_ptr<Network::INetManager> m_reactor;
  std::vector<std::unique_ptr<Listener>> m_listeners;
  int m_port = 0;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  std::function<bool(const std::wstring&)> m_sessionCheck;
  std::wstring m_audioConnect;
  std::function<void(const Network::IJsonTcpConnectPtr&)> m_audioLinkHandler;
  bool m_quiet = false;
  std::vector<std::string> m_addresses;
  std::size_t m_accepted = 0;
  std::vector<std::shared_ptr<LinkState>> m_links;
  std::vector<SessionPanel> m_panels;
  std::vector<LevelSource> m_levels;
  std::map<std::pair<std::string, std::uint32_t>, float> m_heldInputs;
  std::chrono::milliseconds m_idlePeriod{1000};
  std::chrono::milliseconds m_levelPeriod{100};
  bool m_stopping = false;
  std::thread m_ticker;  // idle frames and the level stream
};

}  // namespace sim
