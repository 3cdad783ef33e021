// The one implementation of a JSON message link: the receiver of its socket's callbacks, the
// frame reader of its byte stream, the requests waiting for answers, and the binary packet path
// between its packet pipes and the socket. Made only by the JSON TCP manager.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "base/NetworkEncoder.h"
#include "core/IDebugLog.h"
#include "core/stats/ErrorState.h"
#include "jsonmsg/IJsonTcpConnect.h"
#include "jsonmsg/JsonTcpFrameReader.h"
#include "net/ITcpSock.h"
#include "net/LockGuard.h"
#include "net/PacketPipe.h"

namespace Network {

class JsonTcpManager;

// One Send waiting for its answer.
struct JsonTcpRequest {
  explicit JsonTcpRequest(std::uint32_t id) : msgId(id) {}
  std::uint32_t msgId;
  std::condition_variable_any cond;
  JsonMsgPtr reply;  // guarded by the connection's requests mutex
};

// Socket callbacks run on the reactor's thread one at a time; the frame reader is touched only
// there. Posting, sending, disconnecting and the setters come from any thread.
class JsonTcpConnect final : public IJsonTcpConnect,
                             public ITcpSockManager,
                             public IPacketPipeReceiver,
                             public IPacketPipeSubscriber,
                             public std::enable_shared_from_this<JsonTcpConnect>,
                             private JsonTcpFrameReader::ISink {
 public:
  static constexpr std::size_t kMaxBinPacket = 65535;
  // Binary sends stop when the socket's queue passes this, until it is back at kDrainedQueue.
  static constexpr std::size_t kDrainQueue = 1000;
  static constexpr std::size_t kDrainedQueue = 10;
  static constexpr std::chrono::seconds kReplyTimeout{10};

  static std::shared_ptr<JsonTcpConnect> Create(std::weak_ptr<JsonTcpManager> manager,
                                                std::shared_ptr<ITcpSock> socket,
                                                INetworkEncoder* encoder, bool outgoing);
  ~JsonTcpConnect() override;

  // IJsonTcpConnect
  void SetId(const std::wstring& id) override;
  std::wstring GetId() const override;
  std::uint64_t GetIndex() const override;
  void SetUserVal(std::uint32_t value) override { m_userVal = value; }
  std::uint32_t GetUserVal() const override { return m_userVal; }
  std::shared_ptr<ITcpSock> GetTcpSocket() const override { return m_socket; }
  bool IsOutgoingConnection() const override { return m_outgoing; }
  int GetConnectState() const override { return m_socket->GetConnectState(); }
  void SetKeepAliveSettings(const JsonTcpKeepAliveSettings& settings) override;
  JsonTcpKeepAliveSettings GetKeepAliveSettings() const override;
  std::uint64_t GetLastRecvTimeStamp() const override { return m_lastRecvTime.load(); }
  std::uint64_t GetLastSendTimeStamp() const override { return m_lastSendTime.load(); }
  ErrInfo Post(std::unique_ptr<Packet>& packet) override;
  ErrInfo Post(const std::shared_ptr<Packet>& packet) override;
  ErrInfo Post(const JsonMsg& msg) override;
  ErrInfo Send(const JsonMsg& msg, JsonMsgPtr& reply) override;
  void Disconnect() override;
  void SetPreprocessingFilter(std::function<bool(const JsonMsgPtr&)> filter) override;
  void RemovePreprocessingFilter() override;
  bool DoPreprocessingFilter(const JsonMsgPtr& msg) override;
  void SetBinPipesEnabled(bool send, bool receive) override;
  void SetSendBinPipe(PacketPipeManager& pipes, const std::wstring& name) override;
  void SetRecvBinPipe(PacketPipeManager& pipes, const std::wstring& name) override;
  void ClearBinPipes() override;

  void ClearSendBinPipe();
  void ClearRecvBinPipe();
  // Both time stamps to now.
  void ResetTimeStamps();
  // "<manager prefix>(addr=<peer>): "
  std::wstring DbgLogStr() const;

  // ITcpSockManager
  void OnConnect(ITcpSock* sock) override;
  void OnDataReceived(ITcpSock* sock, const std::shared_ptr<Packet>& packet) override;
  void OnError(ITcpSock* sock, const ErrInfo& err) override;
  void OnClose(ITcpSock* sock, const ErrInfo& err) override;

  // IPacketPipeReceiver and IPacketPipeSubscriber: packets of the send pipe.
  void OnDataReceived(std::unique_ptr<Packet>& packet) override;
  void OnDataReceived(const std::shared_ptr<Packet>& packet) override;

 private:
  JsonTcpConnect(std::weak_ptr<JsonTcpManager> manager, std::shared_ptr<ITcpSock> socket,
                 INetworkEncoder* encoder, bool outgoing);

  // JsonTcpFrameReader::ISink
  void OnJsonFrame(const JSON::Value& value, std::vector<std::uint8_t>&& attachment) override;
  void OnBinaryPacket(std::unique_ptr<Packet> packet) override;

  // The framed (and encoded) message; `request` adds "req":1.
  ErrInfo _Frame(const JsonMsg& msg, bool request, std::shared_ptr<Packet>& packet) const;
  // A peer that broke the protocol: the receiver hears of it and the link closes.
  void _EndWithProtocolError(const ErrInfo& err);
  ErrInfo _CheckCanTakeBinPacket(const Packet& packet);
  ErrInfo _DoSendBinPacket(const std::shared_ptr<Packet>& packet);
  std::uint64_t _PipeUser() const { return reinterpret_cast<std::uintptr_t>(this); }
  void _ReleasePipe(std::shared_ptr<PacketPipe>& pipe);
  // A record when logging is on and the log's level is above `aboveLevel`.
  void _Log(int aboveLevel, const std::wstring& text) const;

  const std::shared_ptr<ITcpSock> m_socket;
  const bool m_outgoing;
  const std::weak_ptr<JsonTcpManager> m_manager;
  INetworkEncoder* const m_encoder;
  JsonTcpFrameReader m_reader;

  mutable std::mutex m_idMutex;
  std::wstring m_id;
  std::atomic<std::uint32_t> m_userVal{0};
  ErrorState m_errorState;
  std::atomic<bool> m_active{true};

  std::map<std::uint32_t, std::shared_ptr<JsonTcpRequest>> m_requests;
  DebugMutex m_requestsMutex{L"JsonTcpConnect::RequestsMutex"};

  JsonTcpKeepAliveSettings m_keepAlive;
  mutable std::mutex m_keepAliveMutex;
  std::atomic<std::uint64_t> m_lastRecvTime{0};
  std::atomic<std::uint64_t> m_lastSendTime{0};

  std::function<bool(const JsonMsgPtr&)> m_preprocessingFilter;
  mutable std::mutex m_filterMutex;

  std::atomic<bool> m_sendPipeEnabled{true};
  std::atomic<bool> m_recvPipeEnabled{true};
  std::atomic<bool> m_draining{false};
  std::shared_ptr<PacketPipe> m_sendPipe;
  std::shared_ptr<PacketPipe> m_recvPipe;
  mutable std::mutex m_pipesMutex;

  std::shared_ptr<IDebugLog> m_log;
  std::wstring m_logPrefix;
  bool m_logEnabled = false;
};

}  // namespace Network
