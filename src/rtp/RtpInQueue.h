// The reorder window of one received RTP stream: packets are passed on in sequence order through
// the pop callback, every number that never came as a null packet; the second network's copies,
// duplicates and late packets are dropped, and a jump resynchronises the stream. Events tell the
// subscribers what happened; the count of abandoned numbers is logged at most once a minute.
// No lock: every call runs on the thread that delivers the stream's packets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ComponentInfo.h"
#include "core/IDebugLog.h"
#include "core/metrics/Clock.h"
#include "core/stats/MinuteDetector.h"
#include "net/Packet.h"

namespace Network {

struct RtpInQueueInfo {
  std::uint32_t QueueSize = 4;         // packets held ahead of the expected one
  std::int32_t MaxLateDistance = 200;  // further behind resynchronises
};

enum class RtpInQueueEvent : std::int32_t {
  LatePacketDropped = 0,
  LostSyncBehind = 1,
  WindowOverflow = 2,
  LostSyncAhead = 3,
  QueueCleared = 4,
  QueueFlushed = 5,
  ZeroPacket = 6,
};

class RtpInQueue {
 public:
  using PacketPtr = std::unique_ptr<Packet>;
  using PopCallback = std::function<void(PacketPtr)>;
  using EventHandler = std::function<void(RtpInQueueEvent)>;

  // A stream silent this long restarts with its next packet, wherever that lies.
  static constexpr std::int64_t kSilenceRestartNs = 1'000'000'000;

  // `now`: nanoseconds of the wall clock; empty: the system clock.
  explicit RtpInQueue(const ComponentInfo& info, metrics::TimeSource now = {});

  // A fresh window; the next packet starts the stream without an event.
  void Init(const RtpInQueueInfo& info);
  void Deinit();
  const RtpInQueueInfo& GetInfo() const { return m_info; }
  void SetPopPacketCallback(const PopCallback& callback) { m_pop = callback; }
  void SubscribeEvents(const EventHandler& handler) { m_subscribers.push_back(handler); }

  // Packets of fewer than 12 bytes are dropped.
  void PushPacket(PacketPtr packet);
  void PopPacket(PacketPtr packet);
  void FlushFront();
  void ResetQueue();
  void ResetAll(bool log, std::int64_t& seqNum, std::uint16_t seqNumHdr, PacketPtr packet);
  void FireEvent(RtpInQueueEvent event);

  std::int64_t GetExpectedSeqNum() const { return m_expectedSeqNum; }
  std::uint32_t GetPacketQueueNonEmptyCount() const { return m_nonEmptyCount; }

 private:
  void _Abandon();
  // The expected number moves on by one; the packet stored for the new expected number, if any.
  PacketPtr _Advance();
  void _LogZeroPackets();

  RtpInQueueInfo m_info;
  std::wstring m_name;
  std::shared_ptr<IDebugLog> m_log;
  metrics::TimeSource m_now;
  std::int64_t m_expectedSeqNum = 0;
  std::vector<PacketPtr> m_slots;
  std::uint32_t m_nonEmptyCount = 0;
  std::vector<EventHandler> m_subscribers;
  PopCallback m_pop;
  std::uint32_t m_zeroPackets = 0;
  MinuteDetector m_minute;
  bool m_started = false;
  std::int64_t m_lastPacketNs = 0;
};

}  // namespace Network
