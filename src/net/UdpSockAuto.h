// A UDP socket that does not give up when it cannot be opened: it reports the failure like any
// socket and then lets the process-wide opener retry with the same parameters until it opens.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "core/IDebugLog.h"
#include "core/stats/ErrorState.h"
#include "net/IUdpSock.h"

namespace Network {

class UdpSockAuto : public IUdpSock, public std::enable_shared_from_this<UdpSockAuto> {
 public:
  explicit UdpSockAuto(INetManager& reactor);
  ~UdpSockAuto() override;
  static std::shared_ptr<UdpSockAuto> Create(INetManager& reactor) { return std::make_shared<UdpSockAuto>(reactor); }

  INetManager* GetNetManager() const override;
  // A failure is returned and the socket goes on trying in the background.
  ErrInfo Open(const UdpSockInfo& info) override;
  // Closed by its owner, the socket is not tried again until the next Open.
  void Close() override;
  ErrInfo SetSendAddr(const SockAddr& addr) override;
  ErrInfo Send(const char* data, std::size_t size, const SockAddr& dest) override;
  ErrInfo Send(std::shared_ptr<Packet> packet, const SockAddr& dest) override;
  ErrInfo Send(std::unique_ptr<Packet> packet, const SockAddr& dest) override;
  const UdpSockInfo& GetUdpSockInfo() const override { return m_info; }
  UdpSock* GetUdpSockPtr() override;

  // One attempt of the opener; true when there is nothing more to try.
  bool TryOpen();

 private:
  template <class Sender>
  ErrInfo SendThrough(Sender&& send);
  void LogLine(std::wstring&& text);
  std::shared_ptr<IUdpSock> Inner() const;
  std::shared_ptr<IUdpSock> OpenNewInner(ErrInfo& result);

  std::shared_ptr<IDebugLog> m_log;
  std::wstring m_prefix;
  INetManager& m_reactor;
  bool m_logOn = false;
  std::shared_ptr<IUdpSock> m_inner;
  UdpSockInfo m_info;
  bool m_reopenRequested = false;
  ErrorState m_sendErrState;
  ErrorState m_openErrState;
  mutable std::mutex m_mutex;
};

std::shared_ptr<IUdpSock> CreateUdpSockAuto(INetManager& reactor);

}  // namespace Network
