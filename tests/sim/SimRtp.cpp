#include "sim/SimRtp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace sim {

namespace {

void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}
void Put32(Bytes& b, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}
std::uint16_t Get16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]); }
std::uint32_t Get32(const Bytes& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

}  // namespace

Bytes BuildRtp(const RtpFields& fields, const Bytes& payload, std::optional<RtpFragmentFields> fragment) {
  Bytes b;
  b.reserve(20 + payload.size());
  b.push_back(fragment ? 0x90 : 0x80);
  b.push_back(static_cast<std::uint8_t>((fields.marker ? 0x80 : 0) | (fields.payloadType & 0x7F)));
  Put16(b, fields.seq);
  Put32(b, fields.timestamp);
  Put32(b, fields.ssrc);
  if (fragment) {
    Put16(b, 0x0001);
    Put16(b, 0x0000);
    Put16(b, fragment->index);
    Put16(b, fragment->count);
  }
  b.insert(b.end(), payload.begin(), payload.end());
  return b;
}

std::optional<ParsedRtp> ParseRtp(const Bytes& d) {
  if (d.size() < 12 || (d[0] >> 6) != 2 || (d[0] & 0x20) != 0 || (d[0] & 0x0F) != 0) return std::nullopt;
  ParsedRtp p;
  p.fields.marker = (d[1] & 0x80) != 0;
  p.fields.payloadType = d[1] & 0x7F;
  p.fields.seq = Get16(d, 2);
  p.fields.timestamp = Get32(d, 4);
  p.fields.ssrc = Get32(d, 8);
  std::size_t at = 12;
  if ((d[0] & 0x10) != 0) {
    if (d.size() < 20) return std::nullopt;
    p.fragment = RtpFragmentFields{Get16(d, 16), Get16(d, 18)};
    at = 20;
  }
  p.payload.assign(d.begin() + static_cast<std::ptrdiff_t>(at), d.end());
  return p;
}

Bytes PcmS16(const std::vector<std::int16_t>& samples) {
  Bytes b;
  b.reserve(samples.size() * 2);
  for (const std::int16_t s : samples) {
    const auto u = static_cast<std::uint16_t>(s);
    b.push_back(static_cast<std::uint8_t>(u));
    b.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  return b;
}

std::vector<std::int16_t> PcmS16Samples(const Bytes& payload) {
  std::vector<std::int16_t> samples(payload.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(payload[2 * i] | (payload[2 * i + 1] << 8)));
  return samples;
}

// ---- scripts ---------------------------------------------------------------------------------

RtpScript::RtpScript(std::uint8_t payloadType, std::uint32_t ssrc, std::uint16_t firstSeq, std::uint32_t firstTimestamp,
                     std::int64_t packetNs)
    : m_packetNs(packetNs) {
  m_next.payloadType = payloadType;
  m_next.ssrc = ssrc;
  m_next.seq = firstSeq;
  m_next.timestamp = firstTimestamp;
}

std::size_t RtpScript::Add(const Bytes& payload, std::uint32_t samples) {
  Entry e;
  e.rtp.fields = m_next;
  e.rtp.payload = payload;
  e.atNs = m_nextNs;
  m_packets.push_back(std::move(e));
  ++m_next.seq;
  m_next.timestamp += samples;
  m_nextNs += m_packetNs;
  return m_packets.size() - 1;
}

std::size_t RtpScript::AddFragments(const Bytes& frame, std::size_t chunk, std::uint32_t samples,
                                    const std::vector<std::uint16_t>& order) {
  const std::size_t count = std::max<std::size_t>(1, (frame.size() + chunk - 1) / chunk);
  std::vector<std::uint16_t> sequence = order;
  if (sequence.empty())
    for (std::size_t i = 0; i < count; ++i) sequence.push_back(static_cast<std::uint16_t>(i));
  const std::size_t first = m_packets.size();
  for (const std::uint16_t index : sequence) {
    Entry e;
    e.rtp.fields = m_next;
    e.rtp.fragment = RtpFragmentFields{index, static_cast<std::uint16_t>(count)};
    const std::size_t begin = std::min(frame.size(), index * chunk);
    const std::size_t end = std::min(frame.size(), begin + chunk);
    e.rtp.payload.assign(frame.begin() + static_cast<std::ptrdiff_t>(begin),
                         frame.begin() + static_cast<std::ptrdiff_t>(end));
    e.atNs = m_nextNs;
    m_packets.push_back(std::move(e));
    ++m_next.seq;
  }
  m_next.timestamp += samples;
  m_nextNs += m_packetNs;
  return first;
}

void RtpScript::Jump(std::int32_t seqDelta, std::int64_t timestampDelta) {
  m_next.seq = static_cast<std::uint16_t>(m_next.seq + seqDelta);
  m_next.timestamp = static_cast<std::uint32_t>(m_next.timestamp + static_cast<std::uint64_t>(timestampDelta));
}

void RtpScript::Pause(std::int64_t ns) { m_nextNs += ns; }
void RtpScript::Lose(std::size_t index) { m_packets[index].lost[0] = m_packets[index].lost[1] = true; }
void RtpScript::LoseOn(std::size_t net, std::size_t index) { m_packets[index].lost[net] = true; }
void RtpScript::Delay(std::size_t index, std::size_t slots) { m_packets[index].delay = slots; }
void RtpScript::Skew(std::size_t net, std::size_t slots) { m_skew[net] = slots; }
void RtpScript::AddForeign(std::size_t afterIndex, const Bytes& datagram) {
  m_foreign.emplace_back(afterIndex, datagram);
}

Bytes RtpScript::DatagramAt(std::size_t index) const {
  const ParsedRtp& p = m_packets[index].rtp;
  return BuildRtp(p.fields, p.payload, p.fragment);
}

std::int64_t RtpScript::_SlotTime(std::size_t slot) const {
  if (m_packets.empty()) return 0;
  if (slot < m_packets.size()) return m_packets[slot].atNs;
  return m_packets.back().atNs + static_cast<std::int64_t>(slot - (m_packets.size() - 1)) * m_packetNs;
}

std::vector<Timed> RtpScript::Timeline() const {
  // (slot, moved later, socket, packet): a packet moved into a slot comes after the one due there.
  using Key = std::tuple<std::size_t, int, std::size_t, std::size_t>;
  std::vector<std::pair<Key, Timed>> all;
  for (std::size_t i = 0; i < m_packets.size(); ++i) {
    for (std::size_t net = 0; net < m_networks; ++net) {
      if (m_packets[i].lost[net]) continue;
      const std::size_t shift = m_packets[i].delay + m_skew[net];
      const std::size_t slot = i + shift;
      all.push_back({Key{slot, shift > 0 ? 1 : 0, net, i}, Timed{net, _SlotTime(slot), DatagramAt(i)}});
    }
  }
  for (std::size_t k = 0; k < m_foreign.size(); ++k) {
    const auto& [after, bytes] = m_foreign[k];
    all.push_back({Key{after, 2, 2, k}, Timed{2, _SlotTime(after), bytes}});
  }
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Timed> timeline;
  timeline.reserve(all.size());
  for (auto& [key, timed] : all) timeline.push_back(std::move(timed));
  return timeline;
}

// ---- the peer --------------------------------------------------------------------------------

RtpPeer::RtpPeer(const std::vector<std::string>& addresses) : m_addresses(addresses) {
  m_ok = ::pipe(m_wake) == 0;
  for (const std::string& host : m_addresses) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    m_fds.push_back(fd);
    m_ports.push_back(0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    int rcvbuf = 4 << 20;
    if (fd < 0 || ::inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
      m_ok = false;
      continue;
    }
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof(rcvbuf));
    socklen_t len = sizeof(a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    m_ports.back() = ntohs(a.sin_port);
  }
  if (m_ok) m_thread = std::thread([this] { _Run(); });
}

RtpPeer::~RtpPeer() {
  if (m_thread.joinable()) {
    const char stop = 's';
    [[maybe_unused]] const auto n = ::write(m_wake[1], &stop, 1);
    m_thread.join();
  }
  for (const int fd : m_fds)
    if (fd >= 0) ::close(fd);
  for (const int fd : m_wake)
    if (fd >= 0) ::close(fd);
}

void RtpPeer::_Run() {
  std::vector<pollfd> fds;
  fds.push_back({m_wake[0], POLLIN, 0});
  for (const int fd : m_fds) fds.push_back({fd, POLLIN, 0});
  std::vector<std::uint8_t> buffer(65536);
  for (;;) {
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[0].revents != 0) return;
    std::vector<Received> batch;
    for (std::size_t s = 0; s < m_fds.size(); ++s) {
      if ((fds[s + 1].revents & POLLIN) == 0) continue;
      for (;;) {
        sockaddr_in from{};
        iovec iov{buffer.data(), buffer.size()};
        msghdr msg{};
        msg.msg_name = &from;
        msg.msg_namelen = sizeof(from);
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        const ssize_t n = ::recvmsg(m_fds[s], &msg, MSG_DONTWAIT);
        if (n < 0) break;
        Received r;
        r.socket = s;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof(text));
        r.from = text;
        r.fromPort = ntohs(from.sin_port);
        r.bytes.assign(buffer.begin(), buffer.begin() + n);
        batch.push_back(std::move(r));
      }
    }
    std::lock_guard lock(m_mutex);
    for (Received& r : batch) m_received.push_back(std::move(r));
    m_cv.notify_all();
  }
}

bool RtpPeer::SendFrom(std::size_t socket, const Endpoint& to, const Bytes& bytes) const {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(to.port);
  if (::inet_pton(AF_INET, to.host.c_str(), &a.sin_addr) != 1) return false;
  return ::sendto(m_fds[socket], bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof(a)) ==
         static_cast<ssize_t>(bytes.size());
}

bool RtpPeer::Play(const std::vector<Timed>& timeline, const std::vector<Endpoint>& targets,
                   const RtpPeer* lockstep) const {
  bool ok = true;
  for (const Timed& t : timeline) {
    const std::size_t before = lockstep != nullptr ? lockstep->Count() : 0;
    ok = SendFrom(t.socket, targets[t.socket], t.bytes) && ok;
    if (lockstep != nullptr) ok = lockstep->WaitForCount(before + 1) && ok;
  }
  return ok;
}

std::size_t RtpPeer::Count() const {
  std::lock_guard lock(m_mutex);
  return m_received.size();
}

std::vector<Received> RtpPeer::ReceivedOn(std::size_t socket) const {
  std::lock_guard lock(m_mutex);
  std::vector<Received> out;
  for (const Received& r : m_received)
    if (r.socket == socket) out.push_back(r);
  return out;
}

std::vector<Received> RtpPeer::ReceivedAll() const {
  std::lock_guard lock(m_mutex);
  return m_received;
}

bool RtpPeer::WaitForCount(std::size_t count, std::chrono::milliseconds guard) const {
  std::unique_lock lock(m_mutex);
  return m_cv.wait_for(lock, guard, [&] { return m_received.size() >= count; });
}

void RtpPeer::Clear() {
  std::lock_guard lock(m_mutex);
  m_received.clear();
}

}  // namespace sim
