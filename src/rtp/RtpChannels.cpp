/*
 * Ties RTP channels to UDP sockets on up to two networks. A receive channel is created first and
 * gets its sockets in `InitSockets`, because they hold a weak pointer to it; datagrams then pass
 * to the receiver under `m_deliverLock`. Its packet queue is a separate ring, filled by
 * `AddPacket` and read one slot at a time by `GetPacket`. A send channel opens its sockets in the
 * constructor and sends each packet on every socket it has.
 */
#include "rtp/RtpChannels.h"

#include "core/Environment.h"
#include "core/WStringFormat.h"
#include "net/INetManager.h"
#include "net/UdpSockAuto.h"

namespace Network {

namespace {

std::shared_ptr<IUdpSock> NewSocket(INetManager& reactor, bool reopen) {
  return reopen ? CreateUdpSockAuto(reactor) : CreateUdpSock(reactor);
}

void Log(const std::shared_ptr<IDebugLog>& log, std::wstring&& text, int level) {
  if (log) log->LogRecord(std::move(text), level);
}

}  // namespace

std::shared_ptr<RtpRecvChan> RtpRecvChan::Create(const ComponentInfo& info, INetManager& reactor,
                                                 const RtpRecvChanInfoEx& chanInfo, bool reopenSockets) {
  // The constructor is private and `make_shared` needs a public one, which this local subclass
  // provides.
  struct Enabler : RtpRecvChan {
    Enabler(const ComponentInfo& i, INetManager& r, const RtpRecvChanInfoEx& c, bool o) : RtpRecvChan(i, r, c, o) {}
  };
  return std::make_shared<Enabler>(info, reactor, chanInfo, reopenSockets);
}

RtpRecvChan::RtpRecvChan(const ComponentInfo& info, INetManager& reactor, const RtpRecvChanInfoEx& chanInfo,
                         bool reopenSockets)
    : m_name(info.name.empty() ? L"RtpRecvChan" : info.name),
      m_info(chanInfo),
      m_reactor(reactor),
      m_queue(chanInfo.QueueSize),
      m_log(::Environment()->DebugLog()),
      m_reopenSockets(reopenSockets),
      m_receiver(chanInfo.Receiver) {
  // Stream messages are off only when a log exists and reports state 1 for this stream.
  m_streamLogOn = !(m_log && m_log->GetLogStreamState(L"RtpStreams") == 1);
}

RtpRecvChan::~RtpRecvChan() { Stop(); }

void RtpRecvChan::InitSockets() {
  for (unsigned n = 0; n < 2; ++n) {
    const SockAddr& addr = n == 0 ? m_info.IpAddress1 : m_info.IpAddress2;
    if (!addr.IsSet()) continue;
    Log(m_log,
        wstring_format(L"RtpRecvChan \"%ls\": Init: RTP input #%u at %ls", m_name.c_str(), n, addr.ToString().c_str()),
        2);
    INetManager* reactor = &m_reactor;
    // The second socket joins the net manager of the first one, if that has one, instead of the
    // channel's own.
    if (n == 1 && m_socks[0] && m_socks[0]->GetNetManager() != nullptr) reactor = m_socks[0]->GetNetManager();
    m_socks[n] = NewSocket(*reactor, m_reopenSockets);
    // Set before `Open`, so that a datagram arriving at once is already counted as network 1 and
    // not 0.
    if (n == 1) m_sock2 = m_socks[1].get();
    UdpSockInfo open;
    open.recvAddr = addr;
    // A weak pointer lets the channel be destroyed while a socket still exists. It is empty if no
    // `shared_ptr` owns the channel yet.
    open.receiver = weak_from_this();
    (void)m_socks[n]->Open(open);  // a failure is logged by the socket; the other network goes on
  }
}

void RtpRecvChan::DetachReceiver() {
  std::lock_guard lock(m_deliverLock);
  m_receiver = nullptr;
}

// May be called again: released sockets are skipped. The receiver pointer is left as it is;
// `DetachReceiver` clears that.
void RtpRecvChan::Stop() {
  for (unsigned n = 0; n < 2; ++n) {
    if (!m_socks[n]) continue;
    Log(m_log,
        wstring_format(L"RtpRecvChan \"%ls\": Stop: RTP input #%u at %ls", m_name.c_str(), n,
                       m_socks[n]->GetUdpSockInfo().recvAddr.ToString().c_str()),
        2);
    m_socks[n]->Close();
    m_socks[n].reset();
  }
}

void RtpRecvChan::OnDatagramReceived(IUdpSock* sock, std::unique_ptr<Packet> packet, const SockAddr& from) {
  // The pointer is only compared, never followed, so it may outlive its socket. Any other socket,
  // or null, counts as network 0.
  const unsigned network = (sock != nullptr && sock == m_sock2.load()) ? 1u : 0u;
  std::lock_guard lock(m_deliverLock);
  if (m_receiver != nullptr) m_receiver->OnRtpPacketReceived(this, std::move(packet), from, network);
}

void RtpRecvChan::AddPacket(std::shared_ptr<Packet> packet, std::uint32_t position) {
  const auto size = static_cast<std::uint64_t>(m_queue.size());
  // A position outside the window drops the packet; this also covers a queue of size 0.
  if (position >= size) return;
  std::uint64_t slot = m_head + position;
  // With 9 slots and the head at 7, position 4 gives 11 and wraps to slot 2.
  if (slot >= size) slot -= size;
  m_queue[slot] = std::move(packet);
}

std::shared_ptr<Packet> RtpRecvChan::GetPacket() {
  if (m_queue.empty()) return nullptr;
  std::shared_ptr<Packet> packet = std::move(m_queue[m_head]);
  m_queue[m_head].reset();
  // The head moves on even when the slot was empty, so a missing packet costs one call that
  // returns null.
  if (++m_head == m_queue.size()) m_head = 0;
  const bool present = packet != nullptr;
  // Only a change of state is logged, not each lost packet. The state starts as false, so leading
  // empty slots log nothing.
  if (present != m_streamOk.load()) {
    if (m_streamLogOn)
      Log(m_log, wstring_format(present ? L"%ls: Stream OK" : L"%ls: Stream ERROR", m_name.c_str()), 2);
    m_streamOk = present;
  }
  return packet;
}

RtpSendChan::RtpSendChan(const ComponentInfo& info, INetManager& reactor, const RtpSendChanInfo& sendInfo,
                         const RtpRecvChanInfo& localInfo, bool reopenSockets)
    : m_name(info.name.empty() ? L"RtpSendChan" : info.name),
      m_info(sendInfo),
      m_reactor(reactor),
      m_log(::Environment()->DebugLog()),
      m_reopenSockets(reopenSockets) {
  (void)SetSendAddr(0, sendInfo.IpAddress1, localInfo.IpAddress1);
  (void)SetSendAddr(1, sendInfo.IpAddress2, localInfo.IpAddress2);
}

// An unset destination makes `SetSendAddr` close and release the socket.
RtpSendChan::~RtpSendChan() {
  (void)SetSendAddr(0, SockAddr(), SockAddr());
  (void)SetSendAddr(1, SockAddr(), SockAddr());
}

ErrInfo RtpSendChan::SetSendAddr(std::uint64_t index, const SockAddr& dest, const SockAddr& local) {
  ErrInfo err = ERR_INFO();
  if (index > 1) return err.StrError("Invalid socket index");
  (index == 0 ? m_info.IpAddress1 : m_info.IpAddress2) = dest;
  auto& sock = m_socks[index];
  if (!dest.IsSet()) {
    if (sock) {
      sock->Close();
      sock.reset();
    }
    return err;
  }
  Log(m_log,
      wstring_format(L"RtpSendChan \"%ls\": Init: RTP output #%u to %ls", m_name.c_str(), static_cast<unsigned>(index),
                     dest.ToString().c_str()),
      2);
  // An open channel is only pointed at the new destination; `local` matters just for a new socket.
  if (sock) return sock->SetSendAddr(dest);
  sock = NewSocket(m_reactor, m_reopenSockets);
  UdpSockInfo open;
  if (local.IsSet()) {
    open.recvAddr = local;
    static_cast<sockaddr_in*>(open.recvAddr)->sin_port = 0;  // the system picks the port
  }
  open.sendAddr = dest;
  return sock->Open(open);
}

ErrInfo RtpSendChan::Send(const std::shared_ptr<Packet>& packet) {
  ErrInfo err = ERR_INFO();
  if (!packet) return err.StrError("Can not send empty packet");
  for (auto& slot : m_socks) {
    // The local copy keeps the socket alive during the call. Send failures are discarded, so one
    // network cannot stop the other and the caller gets an error only for a null packet.
    std::shared_ptr<IUdpSock> sock = slot;
    if (sock) (void)sock->Send(packet->GetDataPtr(), packet->GetDataSize(), SockAddr());
  }
  return err;
}

}  // namespace Network
