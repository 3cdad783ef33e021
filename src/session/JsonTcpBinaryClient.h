// The console's client of the JSON message session: an audio link and a level-meter link to the
// active server, each logged in with the REST session id, kept alive and reconnected; received
// RTP parameters, screens, notification signals and level-meter packets go to the owner's
// callbacks, and the console's key actions go out on the audio link.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "base/ErrInfo.h"
#include "brain/BaseBrain.h"
#include "core/SimpleTimer.h"
#include "core/stats/ErrorState.h"
#include "intercom/CommonRecords.h"
#include "jsonmsg/ClientRtpParams.h"
#include "jsonmsg/IJsonMessageXchange.h"
#include "net/INetManager.h"
#include "net/PacketPipe.h"
#include "session/AudioMessages.h"
#include "session/PanelMessages.h"

class IDebugLog;

namespace TolvaneCommon {

extern const std::wstring JsonAudioPeerID;  // "JsonTcpBinaryClient-AudioPeer"
extern const std::wstring JsonVuPeerID;     // "JsonTcpBinaryClient-VuPeer"
extern const std::wstring JsonXchangeID;    // "JsonTcpBinaryClient-Xchange"

struct JsonTcpBinaryClientParams {
  std::wstring selfIp1;  // empty: any local address
  std::wstring selfIp2;
  std::wstring serverAIp1;  // address or host name
  std::wstring serverAIp2;
  std::wstring serverBIp1;
  std::wstring serverBIp2;
  std::uint32_t serverAPort = 0;
  std::uint32_t serverBPort = 0;
  bool secure = true;
  std::uint32_t channels = 1;
  std::uint32_t overriddenRecvDelay = 0;  // 0: none
  std::uint32_t overriddenRecvDelayMax = 0;

  bool operator==(const JsonTcpBinaryClientParams& other) const = default;
};

// Threads: setters and senders from any thread, their work on the brain's queue thread; the
// callbacks on the client's reactor thread "JsonTcpBinaryClientNetMan".
class JsonTcpBinaryClient : public Network::IPacketPipeReceiver,
                            public std::enable_shared_from_this<JsonTcpBinaryClient> {
 public:
  static const std::wstring AudioRecvPipeId;  // "JsonTcpBinaryClient-AudioRecvPipe"
  static const std::wstring AudioSendPipeId;  // "JsonTcpBinaryClient-AudioSendPipe"
  static const std::wstring VuRecvPipeId;     // "JsonTcpBinaryClient-VuRecvPipe"

  using RtpParamsPtr = std::shared_ptr<Tolvane::Core::ClientRtpParamsValue>;

  struct Info {
    std::shared_ptr<Network::PacketPipeManager> pipeManager;  // required
    // Empty: the audio link is never opened. Called with null when the parameters are gone.
    std::function<void(const RtpParamsPtr&)> onRtpParams;
    // Empty: the level-meter pipe is not taken. May take the packet.
    std::function<void(std::unique_ptr<Network::Packet>&)> onVuData;
    std::function<void(Network::Tolvane::JsonMsgScreen&)> onScreen;
    std::function<void(Network::Tolvane::JsonMsgRestNotificationsReady&)> onRestNotificationsReady;
    // A link sent its login, and once more when the server is first heard on it: what the server
    // signalled while no link of the session was logged in reached nobody.
    std::function<void()> onLinkUp;
    // The server's certificate was refused for a new reason (the server and the reason), or,
    // with an empty reason, a link connects again. Once per cause, not once per attempt.
    std::function<void(const std::wstring& where, const std::wstring& reason)> onLinkProblem;
  };

  // After a login the server refused (it closed the link before it sent anything) the next
  // attempt waits this long, twice as long after each further refusal, at most kRetryMs.
  static constexpr std::uint32_t kFirstRefusedRetryMs = 125;
  static constexpr std::uint32_t kRetryMs = 1000;

  template <class... Args>
  static std::shared_ptr<JsonTcpBinaryClient> Create(Args&&... args) {
    return std::shared_ptr<JsonTcpBinaryClient>(new JsonTcpBinaryClient(std::forward<Args>(args)...));
  }

  void OnDataReceived(std::unique_ptr<Network::Packet>& packet) override;
  ~JsonTcpBinaryClient() override;

  // On the brain thread, before any setter.
  ErrInfo Init(const Info& info);
  void SetConnectionParams(const JsonTcpBinaryClientParams& params);
  void SetRedundancyState(const ClientRedundancyState& state);
  // An empty id drops both links until an id arrives.
  void SetSessionId(const std::wstring& sessionId);
  // On the audio link when it has a connection; dropped (and logged) otherwise.
  void SendMsgButton(const Network::Tolvane::JsonMsgButtonEvent& msg);
  void SendMsgScreen(const Network::Tolvane::JsonMsgScreen& msg);

  std::wstring GetServerIp() const;
  std::uint32_t GetServerPort() const;
  std::wstring GetSelfIp() const;
  bool CanConnect() const;
  bool CheckConnectionParams(const std::wstring& address, std::uint32_t port) const;
  // 1 audio, 2 level meter, 0 anything else.
  static int PeerIdToProtocol(const std::wstring& peerId);

  // Attempts of a link (by protocol number) since it last connected.
  std::uint64_t GetAttempts(int protocol) const;

 private:
  class BinaryConnect {
   public:
    BinaryConnect(JsonTcpBinaryClient& client, const std::wstring* peerId, const std::wstring* recvPipeId,
                  const std::wstring* sendPipeId);
    ~BinaryConnect();

    void ConnectToServer(const std::wstring& address, std::uint32_t port, const std::wstring& selfAddress);
    void ConnectToCurrentServer();
    void OnConnected();
    // `refused`: the server closed the link after its login without a word.
    void OnDisconnected(bool refused);
    void Disconnect();
    // Whether `connection` is this link's connection, or the one its attempt is making.
    bool IsCurrent(const Network::IJsonTcpConnectPtr& connection);
    Network::IJsonTcpConnectPtr Connection();
    void Post(const Network::JsonMsg& msg);

    JsonTcpBinaryClient& client;
    const std::wstring* peerId;
    const std::wstring* recvPipeId;
    const std::wstring* sendPipeId;
    const int protocol;
    const std::wstring linkLogPrefix;
    std::mutex connectionMutex;
    Network::IJsonTcpConnectPtr connection;
    std::atomic<bool> connecting{false};
    std::atomic<std::uint64_t> attempts{0};
    std::atomic<bool> loginSent{false};  // on the current connection
    std::atomic<bool> heard{false};      // the server sent something since the login
    std::atomic<unsigned> refusedLogins{0};
    cmn::SimpleTimerCb reconnectTimer;
  };

  // The settings the brain thread writes and the reactor thread reads.
  struct Settings {
    JsonTcpBinaryClientParams params;
    std::shared_ptr<const std::wstring> sessionId;
    std::uint32_t currentServer = 0;
    bool serverActive = false;
    std::uint64_t networkIndex = 0;
  };

  explicit JsonTcpBinaryClient(Core::BaseBrain& brain);

  Settings _Settings() const;
  void _Log(int level, const std::wstring& text) const;
  void _Post(std::function<void(JsonTcpBinaryClient&)> work);
  BinaryConnect* _Link(const Network::IJsonTcpConnectPtr& connection);

  void ConnectToCurrentServer();
  void Disconnect();
  void ReleaseVuPipe();
  void HandleAudioConnect(const Network::IJsonTcpConnectPtr& connection,
                          const Network::Tolvane::JsonMsgAudioConnect& msg);
  void SendError(const Network::IJsonTcpConnectPtr& connection, std::uint32_t ackMsgId, const std::wstring& text);
  void _SendOnAudioLink(const Network::JsonMsg& msg);

  void _OnConnect(const Network::IJsonTcpConnectPtr& connection);
  void _OnMessage(const Network::IJsonTcpConnectPtr& connection, const Network::JsonMsgPtr& msg);
  // The server spoke on a link that sent its login: the login was taken.
  void _OnHeard(BinaryConnect& link);
  void _OnDisconnect(const Network::IJsonTcpConnectPtr& connection, const std::wstring* reason);
  // Reports `reason` (empty: solved) when it differs from the last one reported.
  void _NoteLinkProblem(const std::wstring& where, const std::wstring& reason);

  Core::BaseBrain& m_brain;
  std::shared_ptr<IDebugLog> m_debugLog;
  const std::wstring m_logPrefix = L"JsonTcpBinaryClient: ";
  bool m_traceEnabled = false;
  mutable std::mutex m_settingsMutex;
  Settings m_settings;
  std::atomic<bool> m_started{false};
  const std::uint64_t m_pipeUserId;
  std::shared_ptr<Network::PacketPipeManager> m_pipeManager;
  std::shared_ptr<Network::PacketPipe> m_vuRecvPipe;
  std::function<void(const RtpParamsPtr&)> m_onRtpParams;
  std::function<void(Network::Tolvane::JsonMsgScreen&)> m_onScreen;
  std::function<void(Network::Tolvane::JsonMsgRestNotificationsReady&)> m_onRestNotificationsReady;
  std::function<void()> m_onLinkUp;
  std::function<void(std::unique_ptr<Network::Packet>&)> m_onVuData;
  std::function<void(const std::wstring&, const std::wstring&)> m_onLinkProblem;
  std::mutex m_problemMutex;
  std::wstring m_linkProblem;  // the last one reported
  std::shared_ptr<Network::INetManager> m_netManager;
  std::shared_ptr<Network::IJsonMessageXchange> m_xchange;
  Network::JsonMessageXchangeInfo m_xchangeInfo;
  ErrorState m_xchangeErrorState;
  BinaryConnect m_audioLink;
  BinaryConnect m_vuLink;
};

}  // namespace TolvaneCommon
