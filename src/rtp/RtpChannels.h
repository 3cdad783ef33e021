// One numbered receive channel (its sockets on up to two networks and its slot queue) and one
// numbered send channel (a socket per network with its destination) of the RTP manager.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/ComponentInfo.h"
#include "base/ErrInfo.h"
#include "core/IDebugLog.h"
#include "media/devicelink/RtpManagerInfo.h"
#include "net/IUdpSock.h"

namespace Network {

class INetManager;
class RtpRecvChan;

class IRtpReceiver {
 public:
  virtual ~IRtpReceiver() = default;
  // `network` is 0 or 1: which of the channel's sockets the datagram came in on.
  virtual void OnRtpPacketReceived(RtpRecvChan* chan, std::unique_ptr<Packet> packet, const SockAddr& from,
                                   unsigned network) = 0;
};

struct RtpRecvChanInfoEx : RtpRecvChanInfo {
  IRtpReceiver* Receiver = nullptr;
  std::uint32_t QueueSize = 9;
};

class RtpRecvChan : public IUdpReceiver, public std::enable_shared_from_this<IUdpReceiver> {
 public:
  static std::shared_ptr<RtpRecvChan> Create(const ComponentInfo& info, INetManager& reactor,
                                             const RtpRecvChanInfoEx& chanInfo, bool reopenSockets);
  ~RtpRecvChan() override;

  void InitSockets();
  // Waits out a delivery in progress; afterwards no datagram reaches the receiver.
  void DetachReceiver();
  void Stop();

  void OnDatagramReceived(IUdpSock* sock, std::unique_ptr<Packet> packet, const SockAddr& from) override;
  void OnError(IUdpSock*, ErrInfo) override {}

  // Queue: only under the manager's receive lock.
  void AddPacket(std::shared_ptr<Packet> packet, std::uint32_t position);
  std::shared_ptr<Packet> GetPacket();

  bool IsStreamOk() const { return m_streamOk.load(); }
  const RtpRecvChanInfoEx& Info() const { return m_info; }
  const std::wstring& Name() const { return m_name; }

 private:
  RtpRecvChan(const ComponentInfo& info, INetManager& reactor, const RtpRecvChanInfoEx& chanInfo, bool reopenSockets);

  std::wstring m_name;
  RtpRecvChanInfoEx m_info;
  INetManager& m_reactor;
  std::array<std::shared_ptr<IUdpSock>, 2> m_socks;
  // Which socket is network 2's, read on the delivery thread while Stop may release the socket.
  std::atomic<const IUdpSock*> m_sock2{nullptr};
  std::vector<std::shared_ptr<Packet>> m_queue;
  std::uint64_t m_head = 0;
  std::shared_ptr<IDebugLog> m_log;
  bool m_streamLogOn = true;
  std::atomic<bool> m_streamOk{false};
  bool m_reopenSockets = false;
  // Held for each delivery; recursive so that a receiver may stop its manager from its callback.
  std::recursive_mutex m_deliverLock;
  IRtpReceiver* m_receiver = nullptr;
};

class RtpSendChan {
 public:
  RtpSendChan(const ComponentInfo& info, INetManager& reactor, const RtpSendChanInfo& sendInfo,
              const RtpRecvChanInfo& localInfo, bool reopenSockets);
  virtual ~RtpSendChan();
  RtpSendChan(const RtpSendChan&) = delete;
  RtpSendChan& operator=(const RtpSendChan&) = delete;

  ErrInfo SetSendAddr(std::uint64_t index, const SockAddr& dest, const SockAddr& local);
  ErrInfo Send(const std::shared_ptr<Packet>& packet);
  const RtpSendChanInfo& GetSendChanInfo() const { return m_info; }
  void SetPayloadType(RtpPayloadType type) { m_info.PayloadType = type; }

 private:
  std::wstring m_name;
  RtpSendChanInfo m_info;
  std::array<std::shared_ptr<IUdpSock>, 2> m_socks;
  INetManager& m_reactor;
  std::shared_ptr<IDebugLog> m_log;
  bool m_reopenSockets = false;
};

}  // namespace Network
