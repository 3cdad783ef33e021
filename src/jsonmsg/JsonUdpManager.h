// The plain JSON UDP endpoint: every datagram is one frame, decoded into one message for the
// owner; no acknowledgement, repetition, order or segments.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "core/IDebugLog.h"
#include "jsonmsg/IJsonUdpManager.h"
#include "net/IUdpSock.h"

namespace Network {

// Received datagrams are handled on the reactor's thread; SendDirect on the caller's, from any
// number of threads. The settings and the socket are swapped under one lock and used from copies.
class JsonUdpManager final : public IJsonUdpManager,
                             public IUdpReceiver,
                             public std::enable_shared_from_this<JsonUdpManager> {
 public:
  static constexpr std::uint32_t kLoadFactor = 1000;

  static std::shared_ptr<JsonUdpManager> Create(const ComponentInfo& component, INetManager& reactor);

  // IJsonUdpManager
  ErrInfo Init(const JsonUdpManagerInfo& info) override;
  ErrInfo Start() override;
  void Stop() override;
  bool IsStarted() const override;
  ErrInfo SetDefaultSendAddr(const SockAddr& addr) override;
  SockAddr GetHostAddr() const override;
  SockAddr GetDefaultSendAddr() const override;
  ErrInfo SendDirect(const JsonMsgPtr& msg, const SockAddr& to) override;

  // IUdpReceiver
  void OnDatagramReceived(IUdpSock* sock, std::unique_ptr<Packet> packet, const SockAddr& from) override;
  void OnError(IUdpSock* sock, ErrInfo err) override;

 private:
  JsonUdpManager(const ComponentInfo& component, INetManager& reactor);

  JsonUdpManagerInfo _Info() const;
  // True while `sock` is the open socket; called with the delivery gate held.
  bool _IsCurrent(const IUdpSock* sock) const;
  void _LogMsg(const wchar_t* direction, const SockAddr& addr, const JsonMsg& msg) const;

  const std::wstring m_name;
  INetManager& m_reactor;
  std::shared_ptr<IDebugLog> m_log;
  mutable std::mutex m_mutex;  // guards the two below
  JsonUdpManagerInfo m_info;
  std::shared_ptr<IUdpSock> m_socket;
  // Held while a received datagram or a socket error is handed to the receiver, and taken by
  // Stop after the close: once Stop returns nothing calls the receiver any more, so its owner
  // may go. Recursive: a receiver may stop the endpoint from its callback.
  std::recursive_mutex m_deliveryGate;
};

}  // namespace Network
