/*
 * Runs one link that carries JSON messages and binary packets over a socket. Outgoing messages are
 * framed, encoded if there is an encoder, and handed to the socket. Incoming chunks go through the
 * frame reader, which calls back with whole frames; these become answers to waiting sends, calls
 * of the manager's receiver, or packets for the receive pipe. The manager is held weakly and
 * locked for each use, so a link may outlive it and then has no receiver to call. The active flag
 * falls once, in Disconnect.
 */
#include "jsonmsg/JsonTcpConnect.h"

#include "base/hrt.h"
#include "jsonmsg/JsonTcpManager.h"
#include "jsonmsg/JsonTransportMsgs.h"

namespace Network {

std::shared_ptr<JsonTcpConnect> JsonTcpConnect::Create(std::weak_ptr<JsonTcpManager> manager,
                                                       std::shared_ptr<ITcpSock> socket, INetworkEncoder* encoder,
                                                       bool outgoing) {
  // The constructor is private, which std::make_shared cannot reach, hence the plain new.
  return std::shared_ptr<JsonTcpConnect>(new JsonTcpConnect(std::move(manager), std::move(socket), encoder, outgoing));
}

JsonTcpConnect::JsonTcpConnect(std::weak_ptr<JsonTcpManager> manager, std::shared_ptr<ITcpSock> socket,
                               INetworkEncoder* encoder, bool outgoing)
    : m_socket(std::move(socket)),
      m_outgoing(outgoing),
      m_manager(std::move(manager)),
      m_encoder(encoder),
      m_reader(encoder),
      m_errorState(L"") {
  // Without a manager, logging stays off and the keep-alive settings and attachment limit keep
  // their defaults.
  if (const auto owner = m_manager.lock()) {
    m_log = owner->Log();
    m_logPrefix = owner->LogPrefix();
    // A set flag implies a log that is not null, so later code tests the flag alone before using
    // m_log.
    m_logEnabled = owner->LogEnabled() && m_log != nullptr;
    m_keepAlive = owner->Info().keepAlive;
    m_reader.Parser().SetMaxAttachmentSize(owner->Info().maxAttachmentSize);
  }
  ResetTimeStamps();
}

JsonTcpConnect::~JsonTcpConnect() {
  // The pipes know this link by its address and the send pipe holds a raw pointer to it, so both
  // must let go before the memory is freed.
  ClearBinPipes();
  Disconnect();
}

void JsonTcpConnect::SetId(const std::wstring& id) {
  {
    std::lock_guard<std::mutex> lock(m_idMutex);
    m_id = id;
  }
  m_errorState.SetInfoStr(id);
}

std::wstring JsonTcpConnect::GetId() const {
  std::lock_guard<std::mutex> lock(m_idMutex);
  return m_id;
}

// Also 0 when the manager is gone.
std::uint64_t JsonTcpConnect::GetIndex() const {
  const auto owner = m_manager.lock();
  return owner ? owner->GetIndex() : 0;
}

void JsonTcpConnect::SetKeepAliveSettings(const JsonTcpKeepAliveSettings& settings) {
  std::lock_guard<std::mutex> lock(m_keepAliveMutex);
  // The stamps restart before the new settings become readable, so the idle scan does not measure
  // a new, shorter timeout against old activity.
  ResetTimeStamps();
  m_keepAlive = settings;
}

JsonTcpKeepAliveSettings JsonTcpConnect::GetKeepAliveSettings() const {
  std::lock_guard<std::mutex> lock(m_keepAliveMutex);
  return m_keepAlive;
}

void JsonTcpConnect::ResetTimeStamps() {
  const std::uint64_t now = hrt::GetClock();
  m_lastRecvTime = now;
  m_lastSendTime = now;
}

std::wstring JsonTcpConnect::DbgLogStr() const { return m_logPrefix + L"(addr=" + GetRemoteAddr() + L"): "; }

bool JsonTcpConnect::_LogOn(int aboveLevel) const { return m_logEnabled && m_log->GetLogLevel() > aboveLevel; }

void JsonTcpConnect::_Log(int aboveLevel, const std::wstring& text) const {
  // The comparison is strict: a record made with level 3 needs a log level of at least 4.
  if (_LogOn(aboveLevel)) m_log->LogRecord(DbgLogStr() + text);
}

// ---- messages out ----

ErrInfo JsonTcpConnect::_Frame(const JsonMsg& msg, bool request, std::shared_ptr<Packet>& packet) const {
  packet = std::make_shared<Packet>(256);
  ErrInfo err = msg.ToPacket(*packet, request, 0);
  // The encoder gets the finished frame, and only when the message was written without error.
  if (err.IsOk() && m_encoder != nullptr) err = m_encoder->Encode(packet);
  return err;
}

// Sends without waiting for an answer. The send stamp moves on success alone, so a failed post
// does not put off the next keep-alive. Idle messages are kept out of the message log.
ErrInfo JsonTcpConnect::Post(const JsonMsg& msg) {
  if (msg.name != JsonMsgIdle::NameString && _LogOn(3)) _Log(3, L"==> post: " + msg.ToString());
  std::shared_ptr<Packet> packet;
  ErrInfo err = _Frame(msg, false, packet);
  if (!err.IsOk()) return err;
  err = m_socket->Send(packet);
  if (err.IsOk()) {
    m_lastSendTime = hrt::GetClock();
  } else if (m_logEnabled) {
    m_log->LogRecord(DbgLogStr() + L"==> post error: " + err.GetErrorTextShort(), 0);
  }
  return err;
}

// Sends a request and blocks until a frame with its id in ackMsgId arrives or kReplyTimeout
// passes. Must not be called on the socket's callback thread: answers are read there, so the wait
// would hold up the very answer it waits for.
ErrInfo JsonTcpConnect::Send(const JsonMsg& msg, JsonMsgPtr& reply) {
  if (msg.name != JsonMsgIdle::NameString && _LogOn(3)) _Log(3, L"==> send: " + msg.ToString());
  std::shared_ptr<Packet> packet;
  ErrInfo err = _Frame(msg, true, packet);
  if (!err.IsOk()) return err;

  // Registered before the packet leaves, because the answer can arrive on the reactor's thread
  // before the socket's Send has returned. For a message with id 7, OnJsonFrame looks up 7 in this
  // map and wakes the waiter.
  const auto request = std::make_shared<JsonTcpRequest>(msg.msgId);
  {
    LockGuard lock(m_requestsMutex);
    m_requests[msg.msgId] = request;
  }
  auto forget = [&] {
    LockGuard lock(m_requestsMutex);
    // A later Send with the same id replaces the map entry, so the pointer is compared and only
    // this call's own entry is erased.
    const auto it = m_requests.find(msg.msgId);
    if (it != m_requests.end() && it->second == request) m_requests.erase(it);
  };
  err = m_socket->Send(packet);
  if (!err.IsOk()) {
    if (m_logEnabled) {
      m_log->LogRecord(DbgLogStr() + L"==> send error: " + err.GetErrorTextShort(), 0);
    }
    forget();
    return err;
  }
  m_lastSendTime = hrt::GetClock();

  JsonMsgPtr answer;
  {
    // The reply is stored under this mutex, so one that came before the wait is not missed.
    std::unique_lock<DebugMutex> lock(m_requestsMutex);
    request->cond.wait_for(lock, kReplyTimeout, [&] { return request->reply != nullptr; });
    answer = request->reply;
  }
  // From here on, a late answer finds no entry and goes to the receiver like an ordinary message.
  forget();
  if (!answer) return err.StrError(L"Reply timeout");
  // Set even when the peer answers with an error message, so the caller gets both the error and
  // the message behind it.
  reply = answer;
  if (answer->name == JsonMsgError::NameString) {
    // The name alone does not prove the type of the object, so the cast is checked; if it fails,
    // the error has no text.
    const auto* refusal = dynamic_cast<const JsonMsgError*>(answer.get());
    return err.StrError(refusal != nullptr ? refusal->txt : std::wstring());
  }
  return err;
}

void JsonTcpConnect::Disconnect() {
  // Only the first caller gets past this line, so repeated or concurrent calls do nothing. The
  // flag falls before the socket is closed, which makes OnError ignore errors reported from then
  // on.
  if (!m_active.exchange(false)) return;
  std::shared_ptr<JsonTcpConnect> keep;  // the link outlives its own disconnect
  if (const auto owner = m_manager.lock()) keep = owner->EraseConnect(m_socket.get());
  _Log(1, L"Peer disconnected.");
  m_socket->Close();
}

void JsonTcpConnect::SetPreprocessingFilter(std::function<bool(const JsonMsgPtr&)> filter) {
  std::lock_guard<std::mutex> lock(m_filterMutex);
  m_preprocessingFilter = std::move(filter);
}

void JsonTcpConnect::RemovePreprocessingFilter() {
  std::lock_guard<std::mutex> lock(m_filterMutex);
  m_preprocessingFilter = nullptr;
}

// Returns false when no filter is set. The filter runs on a copy, outside the lock, so it may
// replace or remove itself; a call already under way can therefore still be running after
// RemovePreprocessingFilter returns.
bool JsonTcpConnect::DoPreprocessingFilter(const JsonMsgPtr& msg) {
  std::function<bool(const JsonMsgPtr&)> filter;
  {
    std::lock_guard<std::mutex> lock(m_filterMutex);
    filter = m_preprocessingFilter;
  }
  return filter ? filter(msg) : false;
}

// ---- socket callbacks ----

void JsonTcpConnect::OnConnect(ITcpSock* sock) {
  if (sock != m_socket.get()) return;
  _Log(1, L"Connect peer. TCP notification OnConnect");
  if (const auto owner = m_manager.lock()) {
    owner->CallReceiver([&](IJsonTcpReceiver& receiver) { receiver.OnConnect(shared_from_this()); });
  }
}

// Tells the receiver first, while the link is still active, and then disconnects. The active flag
// is not tested, so a close reported after a local Disconnect still reaches the receiver.
void JsonTcpConnect::OnClose(ITcpSock* sock, const ErrInfo& /*err*/) {
  if (sock != m_socket.get()) return;
  _Log(1, L"Disconnect peer. TCP notification OnClose");
  if (const auto owner = m_manager.lock()) {
    owner->CallReceiver([&](IJsonTcpReceiver& receiver) { receiver.OnDisconnect(shared_from_this()); });
  }
  Disconnect();
}

void JsonTcpConnect::OnError(ITcpSock* sock, const ErrInfo& err) {
  if (sock != m_socket.get() || !m_active.load()) return;
  if (_LogOn(1)) _Log(1, L"Disconnect peer. TCP notification OnError " + err.GetErrorTextShort());
  const auto owner = m_manager.lock();
  // Stop clears the started flag before it closes the links, so errors caused by the shutdown are
  // not passed to the receiver.
  if (owner && owner->IsStarted()) {
    ErrInfo copy = err;
    copy.Silent();
    owner->CallReceiver([&](IJsonTcpReceiver& receiver) { receiver.OnError(shared_from_this(), copy); });
  }
  Disconnect();
}

void JsonTcpConnect::OnDataReceived(ITcpSock* sock, const std::shared_ptr<Packet>& packet) {
  if (sock != m_socket.get() || !packet) return;
  // Any bytes count as a sign of life, even part of a frame, so a long message arriving slowly
  // does not run into the idle timeout.
  m_lastRecvTime = hrt::GetClock();
  if (m_reader.Failed()) return;  // closing after a protocol error
  ErrInfo err = m_reader.Consume(packet->GetDataPtr(), packet->GetDataSize(), *this);
  if (!err.IsOk()) _EndWithProtocolError(err);
}

void JsonTcpConnect::_EndWithProtocolError(const ErrInfo& err) {
  err.Silent();
  const std::wstring text = GetId() + L": JSON parse error: " + err.GetErrorStr();
  ErrInfo logged = ERR_INFO();  // writes itself to the debug log
  logged.StrError(std::wstring(text));
  // The error above is recorded even for a link already disconnected; only an active one goes on
  // to tell the receiver and close.
  if (!m_active.load()) return;
  _Log(1, L"Disconnect peer. Protocol error: " + err.GetErrorStr());
  const auto owner = m_manager.lock();
  if (owner && owner->IsStarted()) {
    ErrInfo told = ERR_INFO();
    told.StrError(std::wstring(text)).Silent();
    owner->CallReceiver([&](IJsonTcpReceiver& receiver) { receiver.OnError(shared_from_this(), told); });
  }
  Disconnect();
}

void JsonTcpConnect::OnJsonFrame(const JSON::Value& value, std::vector<std::uint8_t>&& attachment) {
  const auto owner = m_manager.lock();
  if (!owner) return;
  const SockAddr remote = m_socket->GetTcpSockInfo().remoteAddr;
  JsonMsgPtr msg = JsonMsg::Create(value, owner->Info().msgFactory, &remote);
  // A well-formed frame that makes no message is dropped and the link stays open, unlike a frame
  // the reader cannot parse.
  if (!msg) {
    ErrInfo err = ERR_INFO();
    err.StrError(GetId() + L": Can not create JsonMsg");
    return;
  }
  // Attached before the answer is matched, so a waiting Send gets the attachment too.
  if (!attachment.empty()) msg->attachment = std::move(attachment);

  // An id of 0 acknowledges nothing. An answer with a waiting request goes to that request alone
  // and not to the receiver; one without falls through as an ordinary message.
  if (msg->ackMsgId != 0) {
    LockGuard lock(m_requestsMutex);
    const auto it = m_requests.find(msg->ackMsgId);
    if (it != m_requests.end()) {
      it->second->reply = msg;
      it->second->cond.notify_all();
      return;
    }
  }
  // An idle message has done its work by moving the receive stamp in OnDataReceived.
  if (msg->name == JsonMsgIdle::NameString) return;
  if (_LogOn(3)) _Log(3, L"<== recv: " + msg->ToString());
  owner->CallReceiver([&](IJsonTcpReceiver& receiver) { receiver.OnMsgReceived(shared_from_this(), msg); });
}

// ---- binary packets ----

ErrInfo JsonTcpConnect::_CheckCanTakeBinPacket(const Packet& packet) {
  ErrInfo err = ERR_INFO();
  if (!m_active.load()) {
    err.StrError(L"Not connected");
  } else if (packet.GetDataSize() > kMaxBinPacket) {
    err.StrError(L"Binary packet is too big");
  } else {
    return err;
  }
  return m_errorState.SetState(err);
}

ErrInfo JsonTcpConnect::_DoSendBinPacket(const std::shared_ptr<Packet>& packet) {
  ErrInfo err = ERR_INFO();
  const std::size_t queued = m_socket->GetQueueSize();
  // Two limits keep sending from flapping around one value. A queue of 1001 starts draining;
  // packets are then refused while more than 10 entries wait, and at 10 the flag clears and the
  // current packet is sent.
  if (m_draining.load()) {
    if (queued > kDrainedQueue) {
      err.StrError(L"Can not send: queue draining in progress");
      return m_errorState.SetState(err);
    }
    m_draining = false;
  } else if (queued > kDrainQueue) {
    m_draining = true;
    err.StrError(L"Can not send: queue size is too big, starting to drain");
    return m_errorState.SetState(err);
  }
  const std::size_t length = packet->GetDataSize();
  // Header and payload go out in one call, since two calls would let another thread's frame slip
  // between them. A payload of 300 bytes (0x012C) gets the header FF 00 2C 01. Binary frames do
  // not pass through the encoder.
  std::shared_ptr<Packet> frame[2] = {AllocateUdpPacket(4), packet};
  const char header[4] = {'\xFF', '\x00', static_cast<char>(length & 0xFF), static_cast<char>((length >> 8) & 0xFF)};
  frame[0]->Append(header, sizeof header);
  err = m_socket->Send(frame, 2);
  return m_errorState.SetState(err);
}

// An empty pointer or a switched-off send direction counts as success and sends nothing. The
// caller keeps the packet if the check refuses it, but has given it up once the queue test is
// reached, even if that test refuses it.
ErrInfo JsonTcpConnect::Post(std::unique_ptr<Packet>& packet) {
  if (!m_sendPipeEnabled.load() || !packet) return ERR_INFO();
  ErrInfo err = _CheckCanTakeBinPacket(*packet);
  if (!err.IsOk()) return err;
  return _DoSendBinPacket(std::shared_ptr<Packet>(std::move(packet)));
}

ErrInfo JsonTcpConnect::Post(const std::shared_ptr<Packet>& packet) {
  if (!packet) return ERR_INFO();
  ErrInfo err = _CheckCanTakeBinPacket(*packet);
  if (!err.IsOk()) return err;
  return _DoSendBinPacket(packet);
}

// The results only reach the error state's log records.
void JsonTcpConnect::OnDataReceived(std::unique_ptr<Packet>& packet) { Post(packet); }
void JsonTcpConnect::OnDataReceived(const std::shared_ptr<Packet>& packet) { Post(packet); }

void JsonTcpConnect::OnBinaryPacket(std::unique_ptr<Packet> packet) {
  if (!m_recvPipeEnabled.load()) return;
  std::shared_ptr<PacketPipe> pipe;
  {
    std::lock_guard<std::mutex> lock(m_pipesMutex);
    // Copied under the lock and used outside it, so the pipe can be changed meanwhile. Without a
    // pipe the packet is dropped.
    pipe = m_recvPipe;
  }
  if (pipe) pipe->Send(std::move(packet));
}

void JsonTcpConnect::SetBinPipesEnabled(bool send, bool receive) {
  m_sendPipeEnabled = send;
  m_recvPipeEnabled = receive;
}

void JsonTcpConnect::_ReleasePipe(std::shared_ptr<PacketPipe>& pipe) {
  std::shared_ptr<PacketPipe> released;
  {
    std::lock_guard<std::mutex> lock(m_pipesMutex);
    // Swapped out under the lock and released outside it, so pipe code does not run while
    // m_pipesMutex is held. An empty slot makes this a no-op.
    released.swap(pipe);
  }
  if (released) released->Release(_PipeUser());
}

void JsonTcpConnect::ClearSendBinPipe() { _ReleasePipe(m_sendPipe); }
void JsonTcpConnect::ClearRecvBinPipe() { _ReleasePipe(m_recvPipe); }

void JsonTcpConnect::ClearBinPipes() {
  ClearSendBinPipe();
  ClearRecvBinPipe();
}

// Releases the old pipe first; an empty name does no more than that. The link registers both as
// receiver and as subscriber, which matches its two OnDataReceived overloads for packets.
void JsonTcpConnect::SetSendBinPipe(PacketPipeManager& pipes, const std::wstring& name) {
  ClearSendBinPipe();
  if (name.empty()) return;
  auto pipe = pipes.GetPipe(name, _PipeUser());
  pipe->AddReceiver(_PipeUser(), this);
  pipe->AddSubscriber(_PipeUser(), this);
  std::lock_guard<std::mutex> lock(m_pipesMutex);
  m_sendPipe = std::move(pipe);
}

// Here the link feeds the pipe through OnBinaryPacket, so it does not register for the pipe's
// packets.
void JsonTcpConnect::SetRecvBinPipe(PacketPipeManager& pipes, const std::wstring& name) {
  ClearRecvBinPipe();
  if (name.empty()) return;
  auto pipe = pipes.GetPipe(name, _PipeUser());
  std::lock_guard<std::mutex> lock(m_pipesMutex);
  m_recvPipe = std::move(pipe);
}

}  // namespace Network
