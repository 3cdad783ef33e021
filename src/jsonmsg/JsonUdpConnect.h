// The acknowledged JSON UDP connection: every queued message is acknowledged by the peer and
// repeated until it is, or given up; every received message is acknowledged at once and
// repeats are recognised; long attachments travel in "attach" segments and are reassembled;
// an optional ping probes a silent peer. One datagram is in flight at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/ConcurrentQueue.h"
#include "jsonmsg/IJsonUdpManager.h"

namespace Network {

struct JsonUdpConnectInfo : JsonUdpManagerInfo {
  // Time without an ack after which the datagram in flight goes again; 0 or less: never
  // repeated and never given up.
  std::int64_t repeatIntervalMs = 300;
  // Transmissions of one datagram, the first included, before it is given up (0 counts as 1).
  std::uint32_t repeatCount = 3;
  // Longer attachments go in segments of at most this many bytes (0 counts as 1).
  std::uint32_t maxSegmentSize = 1300;
  bool pingEnabled = false;
  // Silence after which a ping is queued (needs a default send address).
  std::uint32_t pingPeriodMs = 1000;
};

struct ConnectionStatistic {
  std::uint32_t MsgSent = 0;         // acks that answered the datagram in flight
  std::uint32_t MsgReceived = 0;     // datagrams other than acks that were not repeats
  std::uint32_t RepeatMsgSent = 0;   // repeated transmissions
  std::uint32_t RepeatAckSent = 0;   // acks sent for a repeat
  std::uint32_t DupMsgReceived = 0;  // repeats received
  std::uint32_t DupAckReceived = 0;  // acks that answered nothing in flight
  std::uint32_t MaxAckMs = 0;        // longest time from the last transmission to its ack
  std::uint32_t PingSent = 0;
  std::uint32_t PingReceived = 0;
  std::uint32_t PingAcked = 0;

  std::wstring ToString() const;
};

// `Send` never fails: the outcome reaches the owner as OnMsgDelivered or OnError.
class IJsonUdpConnect : public IJsonUdpManager {
 public:
  using IJsonUdpManager::Init;  // answers "Method not available"
  virtual ErrInfo Init(const JsonUdpConnectInfo& info) = 0;
  // Queued for acknowledged delivery to `to` (unset: the default address). An attachment
  // longer than the segment size is cut into segments now, and the message keeps only its
  // length.
  virtual ErrInfo Send(const JsonMsgPtr& msg, const SockAddr& to) = 0;
  virtual ConnectionStatistic Statistics() const = 0;
};

// One entry of the outgoing queue: the message given to Send and the datagram to transmit (the
// message itself or one of its segments).
struct OutgoingMsg {
  OutgoingMsg() = default;
  OutgoingMsg(JsonMsgPtr message, JsonMsgPtr datagram, const SockAddr& to)
      : msg(std::move(message)), part(std::move(datagram)), addr(to) {}
  void Clear() {
    msg.reset();
    part.reset();
  }
  bool IsValid() const { return msg && part; }
  // The datagram whose ack completes the message.
  bool IsLastInSequence() const;

  JsonMsgPtr msg;
  JsonMsgPtr part;
  SockAddr addr;  // unset: the default address
};

// One complete received message waiting for the owner.
struct InternalMsg {
  JsonMsgPtr msg;
  SockAddr addr;
};

// The worker thread transmits, repeats, gives up and calls the owner back; the reactor's thread
// acknowledges, matches acks, drops repeats and reassembles. The datagram in flight, the
// counters and the activity time are shared by both under one mutex.
class JsonUdpConnect final : public IJsonUdpConnect,
                             public IJsonUdpReceiver,
                             public std::enable_shared_from_this<JsonUdpConnect> {
 public:
  static std::shared_ptr<JsonUdpConnect> Create(const ComponentInfo& component,
                                                INetManager& reactor);
  ~JsonUdpConnect() override;

  // IJsonUdpManager
  ErrInfo Init(const JsonUdpManagerInfo& info) override;
  ErrInfo Start() override;
  void Stop() override;
  bool IsStarted() const override { return m_started.load(); }
  ErrInfo SetDefaultSendAddr(const SockAddr& addr) override;
  SockAddr GetHostAddr() const override { return m_transport->GetHostAddr(); }
  SockAddr GetDefaultSendAddr() const override { return m_transport->GetDefaultSendAddr(); }
  ErrInfo SendDirect(const JsonMsgPtr& msg, const SockAddr& to) override;

  // IJsonUdpConnect
  ErrInfo Init(const JsonUdpConnectInfo& info) override;
  ErrInfo Send(const JsonMsgPtr& msg, const SockAddr& to) override;
  ConnectionStatistic Statistics() const override;

  // IJsonUdpReceiver: what the inner endpoint hands over.
  void OnMsgDelivered(IJsonUdpManager* endpoint, const JsonMsgPtr& msg) override;
  void OnMsgReceived(IJsonUdpManager* endpoint, const JsonMsgPtr& msg,
                     const SockAddr& from) override;
  void OnError(IJsonUdpManager* endpoint, ErrInfo err) override;

 private:
  JsonUdpConnect(const ComponentInfo& component, INetManager& reactor);

  void _Worker();
  // One pass of the worker after its wait.
  void _Pass();
  // Empties the datagram in flight and the rest of its message from the queue; returns the
  // error for the owner. Called under the state mutex.
  ErrInfo _GiveUp();
  void _Reassemble(const JsonMsgPtr& msg, const SockAddr& from);
  void _Deliver(const JsonMsgPtr& msg, const SockAddr& from);
  void _ApplyPingRule();
  void _ToOwner(ErrInfo err);
  void _Wake();
  static std::int64_t _WallMs();

  const std::shared_ptr<IJsonUdpManager> m_transport;
  JsonUdpConnectInfo m_info;  // set by Init while stopped; the default address under m_stateMutex

  std::thread m_worker;
  std::atomic<bool> m_started{false};
  std::atomic<bool> m_stop{false};
  void* m_wake;  // auto-reset event

  ConcurrentQueue<OutgoingMsg> m_outgoing;
  ConcurrentQueue<InternalMsg> m_received;
  ConcurrentQueue<JsonMsgPtr> m_delivered;

  mutable std::mutex m_stateMutex;
  OutgoingMsg m_inFlight;
  std::int64_t m_sendTime = 0;  // 100 ns ticks of the monotonic clock
  std::uint32_t m_transmissions = 0;
  ConnectionStatistic m_stats;
  std::int64_t m_lastActivityMs = 0;  // wall clock

  // Reactor thread only.
  JsonMsgPtr m_lastReceived;
  SockAddr m_lastReceivedFrom;
  JsonMsgPtr m_leader;
  SockAddr m_leaderFrom;
  std::uint32_t m_segments = 0;
};

}  // namespace Network
