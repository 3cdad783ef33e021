#include "rtp/RtpInQueue.h"

#include "core/Environment.h"
#include "core/WStringFormat.h"
#include "rtp/RtpHeader.h"

namespace Network {

RtpInQueue::RtpInQueue(const ComponentInfo& info, metrics::TimeSource now)
    : m_name(info.name),
      m_log(::Environment()->DebugLog()),
      m_now(now ? std::move(now) : metrics::TimeSource(&metrics::NowNs)),
      m_minute(1, m_now) {}

void RtpInQueue::Init(const RtpInQueueInfo& info) {
  m_info = info;
  m_slots.clear();
  m_slots.resize(m_info.QueueSize);
  m_nonEmptyCount = 0;
  m_started = false;
}

void RtpInQueue::Deinit() {
  m_slots.clear();
  m_nonEmptyCount = 0;
}

void RtpInQueue::PopPacket(PacketPtr packet) {
  if (m_pop) m_pop(std::move(packet));
}

void RtpInQueue::_Abandon() {
  if (m_pop) m_pop(nullptr);
  FireEvent(RtpInQueueEvent::ZeroPacket);
}

void RtpInQueue::FireEvent(RtpInQueueEvent event) {
  if (event == RtpInQueueEvent::ZeroPacket) ++m_zeroPackets;
  for (const EventHandler& handler : m_subscribers) {
    const EventHandler call = handler;
    call(event);
  }
}

void RtpInQueue::PushPacket(PacketPtr packet) {
  if (!packet || packet->GetDataSize() < RtpHeader::kSize) return;
  const auto s = reinterpret_cast<const RtpHeader*>(packet->GetDataPtr())->SeqNum();
  const std::int64_t d =
      static_cast<std::int16_t>(static_cast<std::uint16_t>(s - static_cast<std::uint16_t>(m_expectedSeqNum)));
  std::int64_t seqNum = m_expectedSeqNum + d;
  const std::int64_t now = m_now();
  const bool silent = m_started && now - m_lastPacketNs >= kSilenceRestartNs;
  m_lastPacketNs = now;
  const std::int64_t size = m_info.QueueSize;
  const std::int64_t twice = std::int64_t{static_cast<std::uint32_t>(m_info.QueueSize * 2u)};

  if (!m_started) {
    // A new stream starts where it is, whatever the expected number was.
    m_started = true;
    ResetAll(false, seqNum, s, std::move(packet));
  } else if (silent && d != 0) {
    // After a silence the peer may have restarted anywhere: never drop it as late.
    FireEvent(d < 0 ? RtpInQueueEvent::LostSyncBehind : RtpInQueueEvent::LostSyncAhead);
    ResetAll(true, seqNum, s, std::move(packet));
  } else if (d == 0) {
    PopPacket(std::move(packet));
    ++m_expectedSeqNum;
    FlushFront();
  } else if (d == -1) {
    // The copy of the packet passed on last, from the other network.
  } else if (d < 0 && d >= -std::int64_t{m_info.MaxLateDistance}) {
    FireEvent(RtpInQueueEvent::LatePacketDropped);
  } else if (d < 0) {
    FireEvent(RtpInQueueEvent::LostSyncBehind);
    ResetAll(true, seqNum, s, std::move(packet));
  } else if (d <= size) {
    PacketPtr& slot = m_slots[static_cast<std::size_t>(d - 1)];
    if (!slot) ++m_nonEmptyCount;
    slot = std::move(packet);
  } else if (d <= twice) {
    // The window slides only as far as this packet needs: each number at its front that can no
    // longer come in time is given up and the stored packets behind it are passed on, while
    // the numbers still inside the window keep their chance to arrive (a packet reordered
    // within the window is never reported lost).
    FireEvent(RtpInQueueEvent::WindowOverflow);
    while (seqNum - m_expectedSeqNum > size) {
      _Abandon();
      for (PacketPtr next = _Advance(); next; next = _Advance()) PopPacket(std::move(next));
    }
    const std::int64_t ahead = seqNum - m_expectedSeqNum;
    if (ahead == 0) {
      PopPacket(std::move(packet));
      ++m_expectedSeqNum;
    } else {
      PacketPtr& slot = m_slots[static_cast<std::size_t>(ahead - 1)];
      if (!slot) ++m_nonEmptyCount;
      slot = std::move(packet);
    }
  } else {
    FireEvent(RtpInQueueEvent::LostSyncAhead);
    ResetAll(true, seqNum, s, std::move(packet));
  }
  _LogZeroPackets();
}

void RtpInQueue::_LogZeroPackets() {
  if (m_zeroPackets == 0 || !m_minute.CheckMinue()) return;
  if (m_log) {
    m_log->LogRecord(wstring_format(L"%ls: RTP stream zero packets count: %u", m_name.c_str(), m_zeroPackets), 0);
  }
  m_zeroPackets = 0;
}

void RtpInQueue::FlushFront() {
  if (m_nonEmptyCount == 0 || m_slots.empty()) return;
  std::size_t m = 0;
  while (m < m_slots.size() && m_slots[m]) {
    PacketPtr packet = std::move(m_slots[m]);
    --m_nonEmptyCount;
    ++m_expectedSeqNum;
    PopPacket(std::move(packet));
    ++m;
  }
  if (m >= 1) FireEvent(RtpInQueueEvent::QueueFlushed);
  // Slot k again holds ExpectedSeqNum + 1 + k: the flushed run and the new expected slot go.
  for (std::size_t j = m + 1; j < m_slots.size(); ++j) m_slots[j - (m + 1)] = std::move(m_slots[j]);
  for (std::size_t j = m_slots.size() > m ? m_slots.size() - m - 1 : 0; j < m_slots.size(); ++j) m_slots[j].reset();
}

RtpInQueue::PacketPtr RtpInQueue::_Advance() {
  ++m_expectedSeqNum;
  if (m_slots.empty()) return nullptr;
  PacketPtr front = std::move(m_slots.front());
  for (std::size_t j = 1; j < m_slots.size(); ++j) m_slots[j - 1] = std::move(m_slots[j]);
  m_slots.back().reset();
  if (front) --m_nonEmptyCount;
  return front;
}

void RtpInQueue::ResetQueue() {
  for (PacketPtr& slot : m_slots) slot.reset();
  m_nonEmptyCount = 0;
}

void RtpInQueue::ResetAll(bool log, std::int64_t& seqNum, std::uint16_t seqNumHdr, PacketPtr packet) {
  if (log && m_log) {
    m_log->LogRecord(
        wstring_format(L"%ls: RTP stream sync RESET: ExpectedSeqNum=%lld, seq_num=%lld, "
                       L"seq_num_hdr=%d, PacketQueueNonEmptyCount=%d",
                       m_name.c_str(), static_cast<long long>(m_expectedSeqNum), static_cast<long long>(seqNum),
                       static_cast<int>(seqNumHdr), static_cast<int>(m_nonEmptyCount)),
        0);
  }
  if (m_nonEmptyCount != 0) {
    ResetQueue();
    FireEvent(RtpInQueueEvent::QueueCleared);
  }
  m_expectedSeqNum = seqNumHdr;
  seqNum = seqNumHdr;
  PopPacket(std::move(packet));
  ++m_expectedSeqNum;
}

}  // namespace Network
