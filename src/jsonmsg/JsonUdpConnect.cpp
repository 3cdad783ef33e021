/*
 * Gives messages acknowledged delivery on top of a plain UDP endpoint. Send cuts a message into
 * queue entries; the worker moves one entry at a time into m_inFlight, transmits it and repeats it
 * until OnMsgReceived, on the reactor thread, matches its ack and frees the slot. Incoming
 * datagrams are acknowledged, checked for repeats and reassembled on the reactor thread, then
 * queued for the worker, which calls the owner. Init must come before Start, and Stop silences the
 * endpoint before it joins the worker.
 */
#include "jsonmsg/JsonUdpConnect.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <vector>

#include "base/WinEvents.h"
#include "base/hrt.h"
#include "core/WStringFormat.h"
#include "jsonmsg/JsonTransportMsgs.h"

namespace Network {

namespace {
constexpr std::int64_t kTicksPerMs = 10000;  // 100 ns ticks
}

std::wstring ConnectionStatistic::ToString() const {
  return wstring_format(
      L"MsgSent=%d, MsgReceived=%d, RepeatMsgSent=%d, RepeatAckSent=%d, DupMsgReceived=%d, "
      L"DupAckReceived=%d, MaxAckMs=%d",
      MsgSent, MsgReceived, RepeatMsgSent, RepeatAckSent, DupMsgReceived, DupAckReceived, MaxAckMs);
}

bool OutgoingMsg::IsLastInSequence() const {
  // A leader whose bytes were moved into segments has a length but an empty attachment, so its ack
  // does not complete the message. With 3000 bytes in segments of 1300, the leader and segments 0
  // and 1 answer false, and segment 2 answers true because 2 + 1 equals 3.
  if (part == msg) return msg->attachmentSize == 0 || !msg->attachment.empty();
  const auto* segment = dynamic_cast<const JsonMsgAtt*>(part.get());
  return segment != nullptr && segment->segNumber + 1 == segment->segCount;
}

std::shared_ptr<JsonUdpConnect> JsonUdpConnect::Create(const ComponentInfo& component, INetManager& reactor) {
  return std::shared_ptr<JsonUdpConnect>(new JsonUdpConnect(component, reactor));
}

// The event resets itself when a wait ends, and a signal set while the worker is busy stays set
// until its next wait, so no wake-up is lost.
JsonUdpConnect::JsonUdpConnect(const ComponentInfo& component, INetManager& reactor)
    : m_transport(JsonUdpFactory::CreateJsonUdpManager(component, reactor)),
      m_wake(CreateEvent(nullptr, 0, 0, nullptr)) {}

JsonUdpConnect::~JsonUdpConnect() {
  Stop();
  CloseHandle(m_wake);
}

std::int64_t JsonUdpConnect::_WallMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void JsonUdpConnect::_Wake() { SetEvent(m_wake); }

// Runs on the worker or the reactor thread, with the state mutex released, so the owner may call
// Statistics from its handler.
void JsonUdpConnect::_ToOwner(ErrInfo err) {
  if (m_info.receiver != nullptr) {
    m_info.receiver->OnError(this, err);
  } else {
    err.Silent();
  }
}

// ---- life ----

ErrInfo JsonUdpConnect::Init(const JsonUdpManagerInfo& /*info*/) {
  ErrInfo err = ERR_INFO();
  return err.StrError(L"Method not available");
}

ErrInfo JsonUdpConnect::Init(const JsonUdpConnectInfo& info) {
  if (m_started.load()) Stop();
  {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_info = info;
  }
  // The endpoint gets this object as its receiver, so acks and segments are handled here first;
  // m_info keeps the owner's receiver.
  JsonUdpManagerInfo transport = info;
  transport.receiver = this;
  return m_transport->Init(transport);
}

ErrInfo JsonUdpConnect::Start() {
  if (m_started.load()) Stop();
  {
    // Just the counters start afresh; messages queued before Start stay queued and go out once the
    // worker runs.
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_stats = ConnectionStatistic();
  }
  ErrInfo err = m_transport->Start();
  if (!err.IsOk()) {
    Stop();
    return err;
  }
  // Cleared before the thread exists, or a worker started after an earlier Stop would leave its
  // loop at once.
  m_stop = false;
  m_worker = std::thread([this] { _Worker(); });
  m_started = true;
  return err;
}

void JsonUdpConnect::Stop() {
  m_transport->Stop();  // nothing comes in any more
  // The endpoint is stopped even when no worker runs, which the failure path of Start relies on.
  if (!m_started.load()) return;
  // The flag goes up before the wake-up, so the worker sees it right after its wait and ends
  // without another pass. The join means that Stop must not be called on the worker thread itself.
  m_stop = true;
  _Wake();
  if (m_worker.joinable()) m_worker.join();
  m_started = false;
}

ErrInfo JsonUdpConnect::SetDefaultSendAddr(const SockAddr& addr) {
  {
    // The address is kept twice: here to filter senders and allow pings, in the endpoint to
    // resolve an unset destination.
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_info.defaultSendAddr = addr;
  }
  return m_transport->SetDefaultSendAddr(addr);
}

ErrInfo JsonUdpConnect::SendDirect(const JsonMsgPtr& msg, const SockAddr& to) {
  return m_transport->SendDirect(msg, to);
}

ConnectionStatistic JsonUdpConnect::Statistics() const {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  return m_stats;
}

// ---- sending ----

ErrInfo JsonUdpConnect::Send(const JsonMsgPtr& msg, const SockAddr& to) {
  ErrInfo err = ERR_INFO();
  if (!msg) return err;
  const std::size_t size = msg->attachment.size();
  msg->attachmentSize = size;
  // The lower bound of 1 keeps the division below from dividing by zero.
  const std::size_t segmentSize = std::max<std::uint32_t>(m_info.maxSegmentSize, 1);
  std::vector<OutgoingMsg> entries{OutgoingMsg(msg, msg, to)};
  if (size > segmentSize) {
    // Rounds up: 3000 bytes at 1300 give 4299 / 1300 = 3 segments of 1300, 1300 and 400 bytes.
    // Exactly 1300 bytes are not split.
    const std::size_t count = (size + segmentSize - 1) / segmentSize;
    for (std::size_t i = 0; i < count; ++i) {
      auto segment = std::make_shared<JsonMsgAtt>();
      segment->leaderId = msg->msgId;
      segment->segCount = static_cast<std::uint32_t>(count);
      segment->segNumber = static_cast<std::uint32_t>(i);
      const auto begin = msg->attachment.begin() + static_cast<std::ptrdiff_t>(i * segmentSize);
      const auto end = msg->attachment.begin() + static_cast<std::ptrdiff_t>(std::min(size, (i + 1) * segmentSize));
      segment->attachment.assign(begin, end);
      segment->attachmentSize = segment->attachment.size();
      entries.emplace_back(msg, std::move(segment), to);
    }
    std::vector<std::uint8_t>().swap(msg->attachment);  // the leader keeps only the length
  }
  {
    // One lock covers the whole sequence, so a concurrent Send cannot put its message between a
    // leader and its segments. The receiving side drops a pending leader when another message
    // interrupts it, and _GiveUp expects the segments to be adjacent.
    auto queue = m_outgoing.Lock();
    for (OutgoingMsg& entry : entries) queue->push_back(std::move(entry));
  }
  _Wake();
  return err;
}

void JsonUdpConnect::_Worker() {
  {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // Starts the ping period now; the initial 0 would make the peer look silent at once.
    m_lastActivityMs = _WallMs();
  }
  while (!m_stop.load()) {
    bool inFlight;
    {
      std::lock_guard<std::mutex> lock(m_stateMutex);
      inFlight = m_inFlight.IsValid();
    }
    // While a datagram may need repeating, the wait is 1 ms so that the interval is kept closely;
    // otherwise 100 ms is enough for the ping rule, and _Wake ends either wait early.
    WaitForSingleObject(m_wake, m_info.repeatIntervalMs > 0 && inFlight ? 1 : 100);
    if (m_stop.load()) break;
    // An exception, for instance from an owner callback, is reported and the thread goes on.
    try {
      _Pass();
    } catch (const std::exception& e) {
      ErrInfo err("SetError", __FILE__, __LINE__);
      err.StrError(std::string_view(e.what()));
      _ToOwner(err);
    }
  }
}

ErrInfo JsonUdpConnect::_GiveUp() {
  ErrInfo err("GiveUp", __FILE__, __LINE__);
  const auto* segment = dynamic_cast<const JsonMsgAtt*>(m_inFlight.part.get());
  // Both a leader and its segments lead to the leader's id. If leader 7 gets no ack, the segments
  // of 7 at the front of the queue go too, up to the first entry that belongs to another message.
  const std::uint32_t id = segment != nullptr ? segment->leaderId : m_inFlight.part->msgId;
  err.StrError(wstring_format(L"Protocol error. No ack received for \"%ls\" (msg_id=%u)", m_inFlight.msg->name.c_str(),
                              m_inFlight.msg->msgId));
  m_inFlight.Clear();
  auto queue = m_outgoing.Lock();
  while (!queue->empty()) {
    const auto* next = dynamic_cast<const JsonMsgAtt*>(queue->front().part.get());
    if (next == nullptr || next->leaderId != id) break;
    queue->pop_front();
  }
  return err;
}

void JsonUdpConnect::_Pass() {
  // What to send and what to report are chosen under the mutex but acted on after its release, so
  // neither the socket nor the owner is called while it is held.
  OutgoingMsg transmit;
  ErrInfo gaveUp = ERR_INFO();
  {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const std::int64_t now = static_cast<std::int64_t>(HRT_GetNs100());
    if (!m_inFlight.IsValid()) {
      OutgoingMsg next = m_outgoing.TryPopFront();
      if (next.IsValid()) {
        // Recorded before the transmission, so that an ack arriving while SendDirect still runs
        // finds its datagram.
        m_inFlight = next;
        m_sendTime = now;
        m_transmissions = 1;
        transmit = next;
      }
    } else if (m_info.repeatIntervalMs > 0 && now - m_sendTime > m_info.repeatIntervalMs * kTicksPerMs) {
      // A count of 0 would otherwise repeat for ever.
      if (m_transmissions >= std::max<std::uint32_t>(m_info.repeatCount, 1)) {
        // With a count of 3 and an interval of 300 ms, the datagram goes out at about 0, 300 and
        // 600 ms and is given up after about 900 ms.
        gaveUp = _GiveUp();
      } else {
        ++m_transmissions;
        m_sendTime = now;
        ++m_stats.RepeatMsgSent;
        transmit = m_inFlight;
      }
    }
  }
  if (transmit.IsValid()) {
    ErrInfo err = SendDirect(transmit.part, transmit.addr);
    if (!err.IsOk()) _ToOwner(err);  // stays in flight: repeated, then given up
  }
  if (!gaveUp.IsOk()) {
    _ToOwner(gaveUp);
    return;
  }
  JsonMsgPtr delivered;
  // A pass hands over at most one delivered and one received message. Since the wait has consumed
  // the event, the wake-up after each keeps the remaining ones from waiting for the timeout.
  if (m_delivered.TryPopFront(delivered)) {
    if (m_info.receiver != nullptr) m_info.receiver->OnMsgDelivered(this, delivered);
    _Wake();
  }
  InternalMsg received;
  if (m_received.TryPopFront(received)) {
    if (m_info.receiver != nullptr) m_info.receiver->OnMsgReceived(this, received.msg, received.addr);
    _Wake();
  }
  _ApplyPingRule();
}

void JsonUdpConnect::_ApplyPingRule() {
  if (!m_info.pingEnabled) return;
  {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const std::int64_t now = _WallMs();
    if (!m_info.defaultSendAddr.IsSet() || now - m_lastActivityMs < m_info.pingPeriodMs) return;
    ++m_stats.PingSent;
    // Counts the ping as activity, so a silent peer gets one per period instead of one per pass.
    m_lastActivityMs = now;
  }
  // Queued like any message, so an unanswered ping is repeated and given up by the same rules and
  // then reaches the owner as an error.
  Send(std::make_shared<JsonMsgPing>(), SockAddr());
}

// ---- receiving (reactor thread) ----

void JsonUdpConnect::OnMsgDelivered(IJsonUdpManager* /*endpoint*/, const JsonMsgPtr& /*msg*/) {}

void JsonUdpConnect::OnError(IJsonUdpManager* /*endpoint*/, ErrInfo err) { _ToOwner(err); }

void JsonUdpConnect::OnMsgReceived(IJsonUdpManager* /*endpoint*/, const JsonMsgPtr& msg, const SockAddr& from) {
  if (!msg) return;
  const bool isAck = dynamic_cast<const JsonMsgAck*>(msg.get()) != nullptr;
  {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // With a peer of its own the connection hears nobody else.
    if (m_info.defaultSendAddr.IsSet() && from != m_info.defaultSendAddr) return;
    m_lastActivityMs = _WallMs();
    if (isAck) {
      // An entry without an address went to the default one. If neither is set, the id alone
      // decides and an ack from any sender is accepted.
      const SockAddr& sentTo = m_inFlight.addr.IsSet() ? m_inFlight.addr : m_info.defaultSendAddr;
      if (!m_inFlight.IsValid() || msg->ackMsgId != m_inFlight.part->msgId || (sentTo.IsSet() && from != sentTo)) {
        ++m_stats.DupAckReceived;
      } else {
        // An ack for an earlier part just frees the slot; the last one reports the message given
        // to Send, not the segment. This must precede Clear, which empties both pointers.
        if (m_inFlight.IsLastInSequence()) m_delivered.PushBack(m_inFlight.msg);
        if (dynamic_cast<const JsonMsgPing*>(m_inFlight.msg.get()) != nullptr) ++m_stats.PingAcked;
        m_inFlight.Clear();
        ++m_stats.MsgSent;
        // Measured from the latest transmission: 125000 ticks / 10000 = 12 ms.
        const std::int64_t ackMs = (static_cast<std::int64_t>(HRT_GetNs100()) - m_sendTime) / kTicksPerMs;
        m_stats.MaxAckMs = std::max(m_stats.MaxAckMs, static_cast<std::uint32_t>(ackMs));
      }
    }
  }
  if (isAck) {
    _Wake();
    return;
  }

  // Acknowledged before the repeat check, because a repeat suggests that the earlier ack was lost
  // and the peer would otherwise go on repeating. The ack bypasses the queue, so it neither waits
  // behind the datagram in flight nor expects an ack itself.
  ErrInfo acked = SendDirect(std::make_shared<JsonMsgAck>(msg->msgId), from);
  if (!acked.IsOk()) _ToOwner(acked);
  // Remembering one datagram is enough for a single peer that, like this class, keeps one in
  // flight.
  const bool repeat = m_lastReceived && m_lastReceived->msgId == msg->msgId && m_lastReceivedFrom == from;
  if (!repeat) {
    m_lastReceived = msg;
    m_lastReceivedFrom = from;
    _Reassemble(msg, from);
  }
  {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (repeat) {
      ++m_stats.DupMsgReceived;
      ++m_stats.RepeatAckSent;
    } else {
      ++m_stats.MsgReceived;
    }
    if (dynamic_cast<const JsonMsgPing*>(msg.get()) != nullptr) ++m_stats.PingReceived;
  }
  _Wake();
}

void JsonUdpConnect::_Deliver(const JsonMsgPtr& msg, const SockAddr& from) {
  m_received.PushBack(InternalMsg{msg, from});
}

// A decoded datagram holds the attachment bytes it carried and keeps the length it announced, so
// a leader is a message that carried less than it announced; once whole, its size is its bytes.
void JsonUdpConnect::_Reassemble(const JsonMsgPtr& msg, const SockAddr& from) {
  const auto* segment = dynamic_cast<const JsonMsgAtt*>(msg.get());
  if (!m_leader) {
    // A segment without a pending leader has nothing to join and is dropped, although it was
    // acknowledged.
    if (segment != nullptr) return;
    if (msg->attachment.size() < msg->announcedAttachmentSize) {
      m_leader = msg;
      m_leaderFrom = from;
      m_segments = 0;
      return;
    }
    _Deliver(msg, from);
    return;
  }
  if (segment == nullptr) {  // the sequence broke: leader and message go
    m_leader.reset();
    return;
  }
  // Only segments of the pending leader, from its sender, count.
  if (segment->leaderId != m_leader->msgId || from != m_leaderFrom) return;
  // Cannot wrap: a leader is pending only while it holds less than it announced, and no accepted
  // segment exceeds the room. With 2600 of 3000 bytes held, the room is 400.
  const std::uint64_t room = m_leader->announcedAttachmentSize - m_leader->attachment.size();
  // A segment must be the next in order, hold all the bytes it announced and fit the room;
  // otherwise the whole message is abandoned.
  if (segment->segNumber != m_segments || segment->attachment.size() != segment->announcedAttachmentSize ||
      segment->attachment.size() > room) {
    m_leader.reset();
    return;
  }
  m_leader->attachment.insert(m_leader->attachment.end(), segment->attachment.begin(), segment->attachment.end());
  if (++m_segments < segment->segCount) return;
  // All segments are in, but the message is delivered only if their bytes add up to the announced
  // length.
  if (m_leader->attachment.size() == m_leader->announcedAttachmentSize) {
    m_leader->attachmentSize = m_leader->attachment.size();
    _Deliver(m_leader, m_leaderFrom);
  }
  m_leader.reset();
}

}  // namespace Network
