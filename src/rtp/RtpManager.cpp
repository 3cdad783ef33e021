/*
 * Aligns incoming RTP packets from several channels to one sliding window of sequence numbers, and
 * stamps and sends outgoing packet sets. Init builds the channels and opens the receive side; each
 * datagram then enters through OnRtpPacketReceived, which extends its 16-bit sequence number to 64
 * bits, queues it at its offset from m_seqNumPos and calls the sync targets when the timestamp
 * moves forward. RecvPackets takes one packet per channel and moves the window on by one, so its
 * call rate has to match the packet rate. The window, the sync state and the host filter are
 * shared by all receive channels under m_recvLock.
 */
#include "rtp/RtpManager.h"

#include "base/hrt.h"
#include "core/Environment.h"
#include "core/WStringFormat.h"

namespace Network {

namespace {

void SetupHistogram(Histogram& h) {
  h.Setup(HistogramModeFull, 1, static_cast<long>(hrt::GetClockFreq()), 1000, 0, 50);
}

// The sender sets version 2 and the header is whole; anything else is not ours to read.
bool IsRtpDatagram(const Packet& packet) {
  // The size is tested first, so Version() is not read from a datagram shorter than a header.
  return packet.GetDataSize() >= RtpHeader::kSize &&
         reinterpret_cast<const RtpHeader*>(packet.GetDataPtr())->Version() == 2;
}

std::uint32_t ChannelsOf(RtpPayloadType type) { return RtpHeader::AudioNumChannelsFromPayloadType(type); }

}  // namespace

// The histogram names are built from m_name, so m_name has to stay declared before both histograms
// in the class. The log pointer may be null and is tested before each use.
RtpManager::RtpManager(const ComponentInfo& info, INetManager& reactor)
    : m_name(info.name.empty() ? L"RtpManager" : info.name),
      m_reactor(reactor),
      m_log(::Environment()->DebugLog()),
      m_recvHistogram(wstring_format(L"%ls.Recv", m_name.c_str())),
      m_sendHistogram(wstring_format(L"%ls.Send", m_name.c_str())) {
  SetupHistogram(m_recvHistogram);
  SetupHistogram(m_sendHistogram);
  if (m_log) m_log->LogRecord(wstring_format(L"RtpManager \"%ls\": Created", m_name.c_str()), 1);
}

// The channels hold this object as their receiver, so they are detached and stopped before its
// members go away.
RtpManager::~RtpManager() {
  _DropChannels();
  if (m_log) m_log->LogRecord(wstring_format(L"RtpManager \"%ls\": Destroyed", m_name.c_str()), 1);
}

void RtpManager::AddTarget(ISyncTarget* target) { m_targets.Add(target); }

ErrInfo RtpManager::DelTarget(ISyncTarget* target) {
  ErrInfo err = ERR_INFO();
  if (!m_targets.Remove(target)) return err.StrError("Sync target not found");
  return err;
}

ErrInfo RtpManager::Init(const RtpManagerInfo& info) {
  ErrInfo err = info.IsValid();
  if (!err.IsOk()) return err;
  err = ERR_INFO();
  // A zero-slot queue has no window at all, and a delay not inside the window loses every packet.
  if (info.RecvDelayMax == 0) return err.StrError("RecvDelayMax can not be 0");
  // With both values at 4, the packet that sets the lock would get offset 4, one past the slots 0
  // to 3.
  if (info.RecvDelay >= info.RecvDelayMax) return err.StrError("RecvDelay must be less than RecvDelayMax");

  // Deliveries read m_info for the window size, so the old channels are detached before it is
  // replaced.
  _DropChannels();
  m_info = info;
  if (m_log) {
    m_log->LogRecord(wstring_format(L"RtpManager \"%ls\": Init: FS = %u Packet samples = %u", m_name.c_str(),
                                    m_info.SampleFreq, m_info.PacketSmplSize),
                     1);
  }
  std::vector<std::shared_ptr<RtpRecvChan>> recv;
  for (std::size_t n = 0; n < m_info.RecvChans.size(); ++n) {
    RtpRecvChanInfoEx ex;
    static_cast<RtpRecvChanInfo&>(ex) = m_info.RecvChans[n];
    ex.Receiver = this;
    // The queue is as long as the window, so an offset accepted by OnRtpPacketReceived stays below
    // the queue size.
    ex.QueueSize = m_info.RecvDelayMax;
    recv.push_back(RtpRecvChan::Create({wstring_format(L"%ls.Recv[%d]", m_name.c_str(), static_cast<int>(n))},
                                       m_reactor, ex, m_info.AutoReopenSockets));
  }
  std::vector<std::shared_ptr<RtpSendChan>> send;
  for (std::size_t n = 0; n < m_info.SendChans.size(); ++n) {
    // A send channel is paired with the receive channel of the same index; send channels beyond
    // the last receive channel get a default RtpRecvChanInfo.
    const RtpRecvChanInfo local = n < m_info.RecvChans.size() ? m_info.RecvChans[n] : RtpRecvChanInfo{};
    send.push_back(std::make_shared<RtpSendChan>(
        ComponentInfo{wstring_format(L"%ls.Send[%d]", m_name.c_str(), static_cast<int>(n))}, m_reactor,
        m_info.SendChans[n], local, m_info.AutoReopenSockets));
  }
  {
    // The channels are built outside the lock and published together with the host filter that
    // matches them. `recv` is copied, not moved, because the loop below still needs it.
    NET_LOCK_GUARD(guard, m_recvLock);
    m_recvChans = recv;
    m_sendChans = std::move(send);
    _RebuildAllowedHosts();
  }
  // Runs after the lists and the filter are in place, and without the lock, which a delivery needs
  // for itself.
  for (auto& chan : recv) chan->InitSockets();
  return err;
}

// Only raises the flag that IsStarted reports. Sockets are set up by Init, and neither delivery
// nor SendPackets tests the flag.
ErrInfo RtpManager::Start() {
  m_started = true;
  if (m_log) m_log->LogRecord(wstring_format(L"RtpManager \"%ls\": Started", m_name.c_str()), 1);
  return ERR_INFO();
}

void RtpManager::_DropChannels() {
  std::vector<std::shared_ptr<RtpRecvChan>> recv;
  {
    // Only the copy is made under the lock. DetachReceiver waits for a running delivery, and that
    // delivery may itself be waiting for m_recvLock, so detaching with the lock held could
    // deadlock.
    NET_LOCK_GUARD(guard, m_recvLock);
    recv = m_recvChans;
  }
  // Detached first, waiting out a delivery in progress: from here on no target called from a
  // delivery reads the channel lists while they change, and nothing reaches the manager.
  for (auto& chan : recv) chan->DetachReceiver();
  {
    NET_LOCK_GUARD(guard, m_recvLock);
    m_recvChans.clear();
  }
  for (auto& chan : recv) chan->Stop();
  recv.clear();
  m_sendChans.clear();
}

// The channels are gone afterwards, so Init has to run again before more traffic; Start alone does
// not bring them back.
void RtpManager::Stop() {
  m_started = false;
  _DropChannels();
  if (m_log) m_log->LogRecord(wstring_format(L"RtpManager \"%ls\": Stopped", m_name.c_str()), 1);
  m_sendHistogram.PrintReset();
  NET_LOCK_GUARD(guard, m_recvLock);
  m_recvHistogram.PrintReset();
}

ErrInfo RtpManager::_SetSendAddr(const char* method, std::uint64_t index, unsigned network, const SockAddr& dest,
                                 const SockAddr& local) {
  // Built from the caller's method name, so an index error is reported under the public method
  // that was called.
  ErrInfo err(method, __FILE__, __LINE__);
  if (index >= m_sendChans.size()) return err.StrError("Incorrect channel index");
  err = m_sendChans[index]->SetSendAddr(network, dest, local);
  // _Accepts reads the host lists during deliveries, so they change only under the lock. The
  // rebuild reads the addresses back from the channels and so runs whether or not the call above
  // succeeded.
  NET_LOCK_GUARD(guard, m_recvLock);
  _RebuildAllowedHosts();
  return err;
}

ErrInfo RtpManager::SetSendChanAddr(std::uint64_t index, const SockAddr& dest, const SockAddr& local) {
  return _SetSendAddr("SetSendChanAddr", index, 0, dest, local);
}

ErrInfo RtpManager::SetSendChanAddr2(std::uint64_t index, const SockAddr& dest, const SockAddr& local) {
  return _SetSendAddr("SetSendChanAddr2", index, 1, dest, local);
}

ErrInfo RtpManager::SetPayloadType(std::uint64_t index, RtpPayloadType type) {
  ErrInfo err = ERR_INFO();
  if (index >= m_sendChans.size()) return err.StrError("Incorrect channel index");
  m_sendChans[index]->SetPayloadType(type);
  return err;
}

bool RtpManager::IsStreamOk(std::uint64_t index) {
  return index < m_recvChans.size() && m_recvChans[index]->IsStreamOk();
}

// The caller holds m_recvLock. The filter is derived from the send destinations: the hosts we send
// to are the ones we accept from, listed per network. With no destination set at all, any source
// passes.
void RtpManager::_RebuildAllowedHosts() {
  m_filterSources = false;
  for (auto& hosts : m_allowedHosts) hosts.clear();
  for (const auto& chan : m_sendChans) {
    const auto& info = chan->GetSendChanInfo();
    if (info.IpAddress1.IsSet()) m_allowedHosts[0].push_back(info.IpAddress1.GetIPasBin());
    if (info.IpAddress2.IsSet()) m_allowedHosts[1].push_back(info.IpAddress2.GetIPasBin());
  }
  m_filterSources = !m_allowedHosts[0].empty() || !m_allowedHosts[1].empty();
}

bool RtpManager::_Accepts(const SockAddr& from, unsigned network) {
  if (!m_filterSources) return true;
  // Only the address is compared, not the port. The mask keeps the index within the two lists.
  for (const std::uint32_t host : m_allowedHosts[network & 1u]) {
    if (host == from.GetIPasBin()) return true;
  }
  return false;
}

void RtpManager::OnRtpPacketReceived(RtpRecvChan* chan, std::unique_ptr<Packet> packet, const SockAddr& from,
                                     unsigned network) {
  // Counts on every return path, and only after the packet has been handled and the targets
  // called, so a raised count means that the work for that datagram is done.
  struct CountOnExit {
    std::atomic<std::uint64_t>& n;
    ~CountOnExit() { ++n; }
  } counted{m_received};
  if (!packet) return;
  if (!IsRtpDatagram(*packet)) {
    ++m_dropped;
    return;
  }
  const auto* header = reinterpret_cast<const RtpHeader*>(packet->GetDataPtr());
  const std::uint16_t s = header->SeqNum();
  const std::uint32_t t = header->Timestamp();
  bool advanced = false;
  std::int64_t timestamp = 0;
  {
    NET_LOCK_GUARD(guard, m_recvLock);
    if (!_Accepts(from, network)) {
      ++m_dropped;
      return;
    }
    std::int64_t e = s;
    const bool syncedOnEntry = m_synced;
    if (m_synced) {
      // The signed 16-bit difference picks the nearest extended number, forwards or backwards,
      // across a wrap. With m_seqNum 65535 and s 2 the difference is 3 and e is 65538; if 65535
      // then arrives late, the difference is -3 and e is 65535 again. The timestamp below is
      // extended the same way with 32 bits.
      e = m_seqNum + static_cast<std::int16_t>(static_cast<std::uint16_t>(s - static_cast<std::uint16_t>(m_seqNum)));
      const std::int64_t x =
          m_recvTimestamp + static_cast<std::int32_t>(t - static_cast<std::uint32_t>(m_recvTimestamp));
      const std::int64_t old = m_seqNum;
      // The same number arriving on another channel or network gives e equal to m_seqNum, so a
      // packet set moves the state and the histogram once.
      if (e > m_seqNum) {
        m_seqNum = e;
        m_recvHistogram.BeginTime(static_cast<long>(hrt::GetClock()));
        if (m_minute.CheckMinue() && m_log) {
          m_log->LogRecord(wstring_format(L"STATISTICS: %ls: SeqNumPos=%lld, SeqNum=%lld, PosInBuf=%lld, Dropped=%llu",
                                          m_name.c_str(), static_cast<long long>(m_seqNumPos),
                                          static_cast<long long>(m_seqNum), static_cast<long long>(e - m_seqNumPos),
                                          static_cast<unsigned long long>(m_dropped.load())),
                           3);
        }
      }
      if (x > m_recvTimestamp) {
        m_recvTimestamp = x;
        advanced = true;
      }
      // Sync is lost when the reader has overtaken the newest packet or this packet lies past the
      // window's end. With position 96 and RecvDelayMax 16 the window is 96 to 111, so 112 loses
      // sync. A merely late packet does not, as long as m_seqNum is still at or past the position.
      if (m_seqNum < m_seqNumPos || e >= m_seqNumPos + static_cast<std::int64_t>(m_info.RecvDelayMax)) {
        m_synced = false;
        if (m_log) {
          m_log->LogRecord(
              wstring_format(
                  L"%ls: RTP sync LOST: SeqNumPos=%lld, SeqNum=%lld, seq_num=%lld, old_seq_num=%lld, PosInBuf=%lld",
                  m_name.c_str(), static_cast<long long>(m_seqNumPos), static_cast<long long>(m_seqNum),
                  static_cast<long long>(e), static_cast<long long>(old), static_cast<long long>(e - m_seqNumPos)),
              0);
        }
      }
    }
    // Not an else branch: a packet that has just broken the sync becomes the reference for the new
    // lock.
    if (!m_synced) {
      // Targets ignore negative positions, so calling them under the lock is safe.
      CallSync(-1);
      m_seqNum = s;
      m_recvTimestamp = t;
      m_synced = true;
      // Places this packet RecvDelay slots into the window. For s 100 and a delay of 4 the
      // position is 96, and four RecvPackets calls bring it to 100. The value is signed because s
      // 2 gives -2.
      m_seqNumPos = static_cast<std::int64_t>(s) - static_cast<std::int64_t>(m_info.RecvDelay);
      if (m_log) {
        m_log->LogRecord(
            wstring_format(L"%ls: RTP sync LOCK: SeqNumPos=%llu, SeqNum=%llu, PosInBuf=%llu", m_name.c_str(),
                           static_cast<unsigned long long>(m_seqNumPos), static_cast<unsigned long long>(s),
                           static_cast<unsigned long long>(m_info.RecvDelay)),
            0);
      }
      // Extended numbering restarts from the raw number, so e must drop its old extension or it
      // would be compared with a window it does not belong to.
      e = s;
      // On a first lock there was no earlier timestamp to compare with, so the position is
      // reported. On a re-lock the comparison made above decides.
      if (!syncedOnEntry) advanced = true;
    }
    // A packet older than the window is freed on return and is not counted in m_dropped.
    if (m_seqNumPos <= e && e < m_seqNumPos + static_cast<std::int64_t>(m_info.RecvDelayMax)) {
      chan->AddPacket(std::shared_ptr<Packet>(std::move(packet)), static_cast<std::uint32_t>(e - m_seqNumPos));
    }
    timestamp = m_recvTimestamp;
  }
  // The lock is released by now, so a target can call RecvPackets, which takes the same lock.
  if (advanced) CallSync(timestamp);
}

void RtpManager::CallSync(std::int64_t position) {
  m_targets.Call(this, static_cast<long>(position), static_cast<int>(m_info.SampleFreq));
}

// Entry n belongs to receive channel n. The position advances even when no packet has arrived;
// after six calls from position 96 with 100 as the newest packet it is 102, and the arrival of 101
// then loses sync.
void RtpManager::RecvPackets(std::vector<std::shared_ptr<Packet>>& packets) {
  NET_LOCK_GUARD(guard, m_recvLock);
  packets.resize(m_recvChans.size());
  for (std::size_t n = 0; n < m_recvChans.size(); ++n) packets[n] = m_recvChans[n]->GetPacket();
  ++m_seqNumPos;
}

void RtpManager::SendPackets(const std::vector<std::shared_ptr<Packet>>& packets) {
  m_sendHistogram.BeginTime(static_cast<long>(hrt::GetClock()));
  for (std::size_t n = 0; n < m_sendChans.size(); ++n) {
    // A short list, an empty entry or a datagram without a header leaves that channel out.
    if (n >= packets.size() || !RtpPacket::HasHeader(packets[n].get())) continue;
    // The view shares the caller's packet, so the number and timestamp are written into that
    // packet in place.
    RtpPacket view(packets[n]);
    view.GetHeader()->SetSeqNum(static_cast<std::uint16_t>(m_sendSeqNum & 0xFFFF));
    view.GetHeader()->SetTimestamp(static_cast<std::uint32_t>(m_sendTimestamp & 0xFFFFFFFF));
    if (m_processor != nullptr) {
      std::vector<RtpPacket> output;
      // On false the output list replaces the packet, and an empty list sends nothing for this
      // channel. On true the stamped packet goes out below.
      if (!m_processor->ProcessPacket(view, output)) {
        for (const auto& out : output) (void)m_sendChans[n]->Send(out.GetPacket());
        continue;
      }
    }
    const auto& info = m_sendChans[n]->GetSendChanInfo();
    if (info.IpAddress1.IsSet() || info.IpAddress2.IsSet()) (void)m_sendChans[n]->Send(packets[n]);
  }
  // Advanced once per set, also for channels left out, so all channels stay on one numbering. With
  // PacketSmplSize 48 the timestamps run 0, 48, 96.
  ++m_sendSeqNum;
  m_sendTimestamp += m_info.PacketSmplSize;
}

std::uint32_t RtpManager::RecvChanChannelsCount(std::size_t index) const {
  if (index >= m_recvChans.size()) return 0;
  const RtpPayloadType type = m_recvChans[index]->Info().PayloadType;
  // A receive channel with no declared type counts as two audio channels; the send side has no
  // such default.
  return type == RtpPayloadType::None ? 2 : ChannelsOf(type);
}

std::uint32_t RtpManager::SendChanChannelsCount(std::size_t index) const {
  if (index >= m_sendChans.size()) return 0;
  return ChannelsOf(m_sendChans[index]->GetSendChanInfo().PayloadType);
}

RtpPayloadType RtpManager::SendChanPayloadType(std::size_t index) const {
  return index < m_sendChans.size() ? m_sendChans[index]->GetSendChanInfo().PayloadType : RtpPayloadType::None;
}

std::uint32_t RtpManager::RecvMonoChannelsCount() const {
  std::uint32_t sum = 0;
  for (std::size_t n = 0; n < m_recvChans.size(); ++n) sum += RecvChanChannelsCount(n);
  return sum;
}

std::uint32_t RtpManager::SendMonoChannelsCount() const {
  std::uint32_t sum = 0;
  for (std::size_t n = 0; n < m_sendChans.size(); ++n) sum += SendChanChannelsCount(n);
  return sum;
}

}  // namespace Network
