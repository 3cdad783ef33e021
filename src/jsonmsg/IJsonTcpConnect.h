// One JSON message link over TCP or TLS as every user sees it: post and send messages (a send
// waits for its answer), binary packets through packet pipes, keep-alive settings and time
// stamps, and the peer id its owner gives it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/ErrInfo.h"
#include "jsonmsg/JsonMsg.h"
#include "net/ITcpSock.h"
#include "net/Packet.h"
#include "net/PacketPipe.h"

namespace Network {

// Milliseconds; 0 switches the rule off. A connected link from which nothing came for longer
// than `idleTimeoutMs` is dropped; one on which nothing was sent for longer than
// `idleSendPeriodMs` gets an "idle" message.
struct JsonTcpKeepAliveSettings {
  std::uint64_t idleTimeoutMs = 0;
  std::uint64_t idleSendPeriodMs = 0;
};

// Every operation may be called from any thread.
class IJsonTcpConnect {
 public:
  virtual ~IJsonTcpConnect() = default;

  virtual void SetId(const std::wstring& id) = 0;
  virtual std::wstring GetId() const = 0;
  // The manager's index; 0 when the manager is gone.
  virtual std::uint64_t GetIndex() const = 0;
  virtual void SetUserVal(std::uint32_t value) = 0;
  virtual std::uint32_t GetUserVal() const = 0;
  virtual std::shared_ptr<ITcpSock> GetTcpSocket() const = 0;
  virtual bool IsOutgoingConnection() const = 0;
  // The socket's state: 0 disconnected, 1 connecting, 2 connected.
  virtual int GetConnectState() const = 0;
  // Also sets both time stamps to now.
  virtual void SetKeepAliveSettings(const JsonTcpKeepAliveSettings& settings) = 0;
  virtual JsonTcpKeepAliveSettings GetKeepAliveSettings() const = 0;
  // Monotonic clock ticks of the last received chunk and of the last JSON frame sent.
  virtual std::uint64_t GetLastRecvTimeStamp() const = 0;
  virtual std::uint64_t GetLastSendTimeStamp() const = 0;

  // A binary packet of at most 65535 bytes. The owning form is the send pipe's path: with the
  // send switch off it returns OK and leaves the packet; a refused packet stays with the caller.
  virtual ErrInfo Post(std::unique_ptr<Packet>& packet) = 0;
  virtual ErrInfo Post(const std::shared_ptr<Packet>& packet) = 0;
  // A message, without waiting.
  virtual ErrInfo Post(const JsonMsg& msg) = 0;
  // A request ("req":1) that waits up to 10 s for the message naming it in "ack_msg_id": that
  // answer goes to `reply` only. An "error" answer returns its text as the error; no answer
  // returns "Reply timeout". Never call it on the socket thread: the answer arrives there.
  virtual ErrInfo Send(const JsonMsg& msg, JsonMsgPtr& reply) = 0;
  // Ends the link once; later calls do nothing.
  virtual void Disconnect() = 0;

  // The owner's filter, asked before a message is handed on; set it while no message arrives.
  virtual void SetPreprocessingFilter(std::function<bool(const JsonMsgPtr&)> filter) = 0;
  virtual void RemovePreprocessingFilter() = 0;
  // True when the filter took the message.
  virtual bool DoPreprocessingFilter(const JsonMsgPtr& /*msg*/) { return false; }

  virtual void SetBinPipesEnabled(bool send, bool receive) = 0;
  // Packets of the send pipe go out as binary frames; received binary frames go into the
  // receive pipe. An empty name only releases the pipe bound before.
  virtual void SetBinPipes(PacketPipeManager& pipes, const std::wstring& sendPipe,
                           const std::wstring& recvPipe) {
    SetSendBinPipe(pipes, sendPipe);
    SetRecvBinPipe(pipes, recvPipe);
  }
  virtual void SetSendBinPipe(PacketPipeManager& pipes, const std::wstring& name) = 0;
  virtual void SetRecvBinPipe(PacketPipeManager& pipes, const std::wstring& name) = 0;
  virtual void ClearBinPipes() = 0;

  // "address:port" of the socket's peer; empty without a socket.
  std::wstring GetRemoteAddr() const {
    const auto sock = GetTcpSocket();
    return sock ? sock->GetTcpSockInfo().remoteAddr.ToString() : std::wstring();
  }
};

using IJsonTcpConnectPtr = std::shared_ptr<IJsonTcpConnect>;

}  // namespace Network
