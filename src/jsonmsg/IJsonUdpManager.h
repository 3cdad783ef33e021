// JSON messages over UDP as their users see them: one frame per datagram, the owner's
// callbacks, an optional send veto, and the factory of both kinds of endpoint (the plain one
// and the acknowledged connection).
#pragma once

#include <cstdint>
#include <memory>

#include "base/ComponentInfo.h"
#include "base/ErrInfo.h"
#include "jsonmsg/JsonMsg.h"
#include "net/INetManager.h"
#include "net/SockAddr.h"

namespace Network {

class IJsonUdpManager;
class IJsonUdpConnect;

// The owner's callbacks; `endpoint` is always the endpoint that calls.
class IJsonUdpReceiver {
 public:
  virtual ~IJsonUdpReceiver() = default;
  // The message left (plain endpoint) or was acknowledged (connection).
  virtual void OnMsgDelivered(IJsonUdpManager* endpoint, const JsonMsgPtr& msg) = 0;
  virtual void OnMsgReceived(IJsonUdpManager* endpoint, const JsonMsgPtr& msg,
                             const SockAddr& from) = 0;
  virtual void OnError(IJsonUdpManager* endpoint, ErrInfo err) = 0;
};

// A veto asked before every send; a refused message is neither sent nor reported.
class IJsonUdpSendFilter {
 public:
  virtual ~IJsonUdpSendFilter() = default;
  virtual bool AllowSend(IJsonUdpManager* endpoint, const JsonMsgPtr& msg, const SockAddr& to) = 0;
};

struct JsonUdpManagerInfo {
  IJsonUdpReceiver* receiver = nullptr;      // not owned; null: nobody is told anything
  IJsonMsgFactory* msgFactory = nullptr;     // not owned
  IJsonUdpSendFilter* sendFilter = nullptr;  // not owned
  SockAddr defaultSendAddr;                  // where a send without an address goes
  SockAddr hostAddr;                         // the local address the socket is bound to
  bool broadcast = false;
  std::uint32_t maxDatagramSize = 1472;  // largest frame; also the receive size
};

class IJsonUdpManager {
 public:
  virtual ~IJsonUdpManager() = default;

  // Stops a started endpoint first.
  virtual ErrInfo Init(const JsonUdpManagerInfo& info) = 0;
  // Opens the socket (stopping a started endpoint first).
  virtual ErrInfo Start() = 0;
  virtual void Stop() = 0;
  virtual bool IsStarted() const = 0;
  virtual ErrInfo SetDefaultSendAddr(const SockAddr& addr) = 0;
  virtual SockAddr GetHostAddr() const = 0;
  virtual SockAddr GetDefaultSendAddr() const = 0;
  // One datagram to `to`, or to the default address when `to` is unset; nothing more.
  virtual ErrInfo SendDirect(const JsonMsgPtr& msg, const SockAddr& to) = 0;
};

struct JsonUdpFactory {
  // Fresh endpoints, neither initialised nor started; `reactor` must outlive them.
  static std::shared_ptr<IJsonUdpManager> CreateJsonUdpManager(const ComponentInfo& component,
                                                               INetManager& reactor);
  static std::shared_ptr<IJsonUdpConnect> CreateJsonUdpConnect(const ComponentInfo& component,
                                                               INetManager& reactor);
};

}  // namespace Network
