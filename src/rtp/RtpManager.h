// The numbered RTP channel manager: receive channels aligned to one window by sequence number,
// loss detection and re-lock, a sync source clocked by the received timestamps, and send
// channels stamped with one sequence number and timestamp per packet set.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/IDebugLog.h"
#include "core/stats/Histogram.h"
#include "core/stats/MinuteDetector.h"
#include "media/devicelink/IRtpAudioManager.h"
#include "net/LockGuard.h"
#include "rtp/RtpChannels.h"
#include "rtp/RtpPacket.h"
#include "rtp/SyncTargetSet.h"

namespace Network {

// An optional processor of outgoing packets: false sends its output list instead of the packet.
class IRtpIoProcessor {
 public:
  virtual ~IRtpIoProcessor() = default;
  virtual bool ProcessPacket(const RtpPacket& packet, std::vector<RtpPacket>& output) = 0;
};

class RtpManager : public IRtpManager, public IRtpReceiver {
 public:
  RtpManager(const ComponentInfo& info, INetManager& reactor);
  ~RtpManager() override;
  RtpManager(const RtpManager&) = delete;
  RtpManager& operator=(const RtpManager&) = delete;

  void AddTarget(ISyncTarget* target) override;
  ErrInfo DelTarget(ISyncTarget* target) override;

  ErrInfo Init(const RtpManagerInfo& info) override;
  ErrInfo Start() override;
  void Stop() override;
  bool IsStarted() override { return m_started.load(); }
  std::size_t RecvChannelsCount() override { return m_recvChans.size(); }
  std::size_t SendChannelsCount() override { return m_sendChans.size(); }
  ErrInfo SetSendChanAddr(std::uint64_t index, const SockAddr& dest, const SockAddr& local) override;
  ErrInfo SetSendChanAddr2(std::uint64_t index, const SockAddr& dest, const SockAddr& local) override;
  ErrInfo SetPayloadType(std::uint64_t index, RtpPayloadType type) override;
  void RecvPackets(std::vector<std::shared_ptr<Packet>>& packets) override;
  void SendPackets(const std::vector<std::shared_ptr<Packet>>& packets) override;
  void SetIoProcessor(IRtpIoProcessor* processor) override { m_processor = processor; }
  bool IsStreamOk(std::uint64_t index) override;

  void OnRtpPacketReceived(RtpRecvChan* chan, std::unique_ptr<Packet> packet, const SockAddr& from,
                           unsigned network) override;

  void CallSync(std::int64_t position);

  // Audio channels of one RTP channel; 0 for an index out of range.
  std::uint32_t RecvChanChannelsCount(std::size_t index) const;
  std::uint32_t SendChanChannelsCount(std::size_t index) const;
  std::uint32_t RecvMonoChannelsCount() const;
  RtpPayloadType SendChanPayloadType(std::size_t index) const;
  std::uint32_t SendMonoChannelsCount() const;

  // Datagrams refused before use: too short, not version 2, or from a host not sent to.
  std::uint64_t DroppedCount() const { return m_dropped.load(); }
  // Every datagram a channel delivered, dropped ones included.
  std::uint64_t ReceivedCount() const { return m_received.load(); }
  std::shared_ptr<RtpRecvChan> GetRecvChan(std::size_t index) const {
    return index < m_recvChans.size() ? m_recvChans[index] : nullptr;
  }
  const std::wstring& Name() const { return m_name; }

 private:
  ErrInfo _SetSendAddr(const char* method, std::uint64_t index, unsigned network, const SockAddr& dest,
                       const SockAddr& local);
  void _RebuildAllowedHosts();
  bool _Accepts(const SockAddr& from, unsigned network);
  void _DropChannels();

  std::wstring m_name;
  INetManager& m_reactor;
  RtpManagerInfo m_info;
  std::shared_ptr<IDebugLog> m_log;
  DebugMutex m_recvLock{L"RtpManager::RecvChansLock"};
  std::vector<std::shared_ptr<RtpRecvChan>> m_recvChans;
  std::vector<std::shared_ptr<RtpSendChan>> m_sendChans;
  IRtpIoProcessor* m_processor = nullptr;
  SyncTargetSet m_targets;

  // Under the receive lock.
  bool m_synced = false;
  std::int64_t m_seqNumPos = 0;
  std::int64_t m_seqNum = 0;
  std::int64_t m_recvTimestamp = 0;
  std::array<std::vector<std::uint32_t>, 2> m_allowedHosts;  // address words per network; empty: any
  bool m_filterSources = false;
  Histogram m_recvHistogram;
  MinuteDetector m_minute;

  std::uint64_t m_sendSeqNum = 0;
  std::uint64_t m_sendTimestamp = 0;
  Histogram m_sendHistogram;
  std::atomic<bool> m_started{false};
  std::atomic<std::uint64_t> m_dropped{0};
  std::atomic<std::uint64_t> m_received{0};
};

}  // namespace Network
