// The TCP side of one JSON message component as its owner sees it: a listening socket (plain
// or TLS), the links accepted on it or opened from it, their keep-alive, and the callbacks
// through which the owner hears of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/ComponentInfo.h"
#include "base/ErrInfo.h"
#include "base/NetworkEncoder.h"
#include "jsonmsg/IJsonTcpConnect.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/JsonMsgStreamParser.h"
#include "net/INetManager.h"
#include "net/SockAddr.h"
#include "net/TlsSockParams.h"

namespace Network {

// The owner's callbacks for every link of a manager. All come from the socket reactor's thread,
// except OnDisconnect for a link the keep-alive pass dropped (the owner's timer thread).
class IJsonTcpReceiver {
 public:
  virtual ~IJsonTcpReceiver() = default;
  virtual void OnAccept(const IJsonTcpConnectPtr& connect) = 0;
  // An outgoing link is established.
  virtual void OnConnect(const IJsonTcpConnectPtr& connect) = 0;
  virtual void OnDisconnect(const IJsonTcpConnectPtr& connect) = 0;
  // Every message but "idle" and the answers that a waiting Send takes.
  virtual void OnMsgReceived(const IJsonTcpConnectPtr& connect, const JsonMsgPtr& msg) = 0;
  // The link failed (a socket error or a peer that broke the protocol) and is being closed.
  virtual void OnError(const IJsonTcpConnectPtr& connect, ErrInfo err) = 0;
};

struct JsonTcpManagerInfo {
  // Copied by every new link. When both are set and the timeout is at most twice the period,
  // the period becomes half the timeout.
  JsonTcpKeepAliveSettings keepAlive;
  IJsonTcpReceiver* receiver = nullptr;   // not owned; may be null
  IJsonMsgFactory* msgFactory = nullptr;  // not owned; may be null
  // What an outgoing TLS link verifies of its server (trusted certificates, expected name).
  TlsSockParams tls;
  // A peer that announces a larger attachment breaks the protocol and its link is closed.
  std::uint64_t maxAttachmentSize = JsonMsgStreamParser::kDefaultMaxAttachmentSize;
};

class IJsonTcpManager {
 public:
  virtual ~IJsonTcpManager() = default;

  virtual std::uint64_t GetIndex() const = 0;
  virtual ErrInfo Init(const JsonTcpManagerInfo& info) = 0;
  // Accepted sockets get links only while started.
  virtual ErrInfo Start() = 0;
  // Stops listening and disconnects every link.
  virtual void Stop() = 0;
  // No receiver call starts after this, and it returns once the calls already running on other
  // threads have ended (one running on the calling thread is left to finish), so the receiver
  // may go at once. Final: the receiver is not called again.
  virtual void DetachReceiver() = 0;
  virtual bool IsStarted() const = 0;
  // Starts connecting (bound to `local` when set) and returns; the receiver's OnConnect tells
  // when the link is up. `out` is empty after a failure.
  virtual ErrInfo CreateClientConnect(IJsonTcpConnectPtr& out, const SockAddr& local, const SockAddr& remote,
                                      const std::wstring& id, bool secure) = 0;
  // The same, for TLS naming the host (name or address) that the server's certificate must
  // carry in place of the manager's setting; empty: the manager's setting.
  virtual ErrInfo CreateClientConnect(IJsonTcpConnectPtr& out, const SockAddr& local, const SockAddr& remote,
                                      const std::wstring& id, bool secure, const std::string& expectedHost) = 0;
  // Replaces a listening socket opened before.
  virtual ErrInfo StartListen(const SockAddr& addr, bool secure) = 0;
  virtual void StopListen() = 0;
  // One keep-alive pass: "idle" on quiet links, silent peers dropped, removed links released
  // 10 s after their removal. The owner calls it about once a second.
  virtual void IdleBackground() = 0;
};

struct JsonTcpFactory {
  // Sockets come from `reactor`, which must outlive the manager; `encoder` (may be null) goes
  // to every link.
  static std::shared_ptr<IJsonTcpManager> CreateJsonTcpManager(const ComponentInfo& component, std::uint64_t index,
                                                               INetManager& reactor, INetworkEncoder* encoder);
};

}  // namespace Network
