// The ready-made front of the JSON TCP transport: one named exchange that runs a JSON server
// and outgoing links, keeps them alive from its own one-second timer, and hands their events
// to four plain functions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/ErrInfo.h"
#include "jsonmsg/IJsonTcpConnect.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/JsonMsgStreamParser.h"
#include "net/INetManager.h"
#include "net/TlsSockParams.h"

namespace Network {

// Any function may be empty. They run on the socket reactor's thread, except onConnectionEnd
// for a link dropped for silence (the timer thread).
struct JsonMessageXchangeInfo {
  IJsonMsgFactory* msgFactory = nullptr;  // not owned
  // A link was accepted, or an outgoing one is established.
  std::function<void(const IJsonTcpConnectPtr&, std::uint64_t index)> onConnectionBegin;
  // Given each message of a link without an id: the id to give the link, or empty. Such
  // messages go no further.
  std::function<std::wstring(const IJsonTcpConnectPtr&, const JsonMsgPtr&, std::uint64_t index)>
      loginHandler;
  std::function<void(const IJsonTcpConnectPtr&, const JsonMsgPtr&)> onMessage;
  // Null text for a disconnect, the short error text for an error.
  std::function<void(const IJsonTcpConnectPtr&, const std::wstring* error)> onConnectionEnd;
  JsonTcpKeepAliveSettings keepAlive;
  // What outgoing TLS links verify of their server.
  TlsSockParams tls;
  std::uint64_t maxAttachmentSize = JsonMsgStreamParser::kDefaultMaxAttachmentSize;
};

class IJsonMessageXchange {
 public:
  virtual ~IJsonMessageXchange() = default;

  virtual std::uint64_t GetIndex() const = 0;
  virtual const std::wstring& GetId() const = 0;
  // Makes and starts the manager on `reactor` (which must outlive the exchange) and the timer.
  virtual ErrInfo Init(INetManager& reactor, const JsonMessageXchangeInfo& info) = 0;
  // Once; a second call answers OK without listening again.
  virtual ErrInfo StartJsonServer(const wchar_t* host, std::uint32_t port, bool secure) = 0;
  virtual ErrInfo ConnectToJsonServer(IJsonTcpConnectPtr& out, const wchar_t* host,
                                      std::uint32_t port, const std::wstring& id, bool secure) = 0;
  // Bound to the local address when `localHost` is given. The link is usable once
  // onConnectionBegin reports it.
  virtual ErrInfo ConnectToJsonServerFrom(IJsonTcpConnectPtr& out, const wchar_t* localHost,
                                          std::uint32_t localPort, const wchar_t* host,
                                          std::uint32_t port, const std::wstring& id,
                                          bool secure) = 0;
  // The timer stops, the server stops listening and every link is disconnected.
  virtual void Stop() = 0;
  // One keep-alive pass of the manager; nothing before Init.
  virtual void IdleBackground() = 0;
};

// `id` names the exchange in its log lines and its manager; must not be null.
std::unique_ptr<IJsonMessageXchange> CreateJsonMessageXchange(const wchar_t* id,
                                                              std::uint64_t index);

}  // namespace Network
