// The RTP channel manager beside bare sockets and libswresample: bursts of 480-frame mono 16-bit
// packets received through channel, manager and read, beside the receiver a user would write on
// bare sockets: a thread of its own waiting in epoll and taking each wake-up's datagrams with one
// recvmmsg, the benchmark thread reading the frames out as 16-bit to float (both sides: one
// receiving thread, the benchmark thread waiting for the burst; compared by the process's CPU
// time); SendAudio against a bare sendto of a prebuilt datagram; per-channel 16-bit payload
// writing against libswresample converting the same planar float to interleaved s16. Every
// figure is the median of paired rounds.
extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "BenchMain.h"
#include "KeepingReporter.h"
#include "net/INetManager.h"
#include "net/NetFactory.h"
#include "rtp/RtpAudioManager.h"

namespace {

constexpr std::uint32_t kFrames = 480;
constexpr Network::RtpPayloadType kMono16 = static_cast<Network::RtpPayloadType>(110);
constexpr Network::RtpPayloadType kStereo16 = static_cast<Network::RtpPayloadType>(95);

struct Socket {
  int fd = -1;
  sockaddr_in addr{};
  explicit Socket(const char* host) {
    fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    addr.sin_family = AF_INET;
    ::inet_pton(AF_INET, host, &addr.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  }
  ~Socket() { ::close(fd); }
  Network::SockAddr Addr() const {
    Network::SockAddr a;
    *static_cast<sockaddr_in*>(a) = addr;
    return a;
  }
};

std::vector<std::uint8_t> Datagram(std::uint16_t seq) {
  auto p = Network::AllocateAudioRtpPacket(kMono16, kFrames);
  auto* h = reinterpret_cast<Network::RtpHeader*>(p->GetDataPtr());
  h->SetSeqNum(seq);
  h->SetTimestamp(seq * kFrames);
  const auto* d = reinterpret_cast<const std::uint8_t*>(p->GetDataPtr());
  return {d, d + p->GetDataSize()};
}

// Sequence number and timestamp written into a prebuilt datagram, as a sender does.
void Stamp(std::vector<std::uint8_t>& d, std::uint16_t seq) {
  auto* h = reinterpret_cast<Network::RtpHeader*>(d.data());
  h->SetSeqNum(seq);
  h->SetTimestamp(static_cast<std::uint32_t>(seq) * kFrames);
}

std::vector<float> Ramp(std::size_t n) {
  std::vector<float> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<float>(static_cast<int>(i % 200) - 100) / 101.0f;
  return v;
}

// A reactor per run, stopped before the managers on it are gone (they are destroyed first).
struct Reactor {
  std::unique_ptr<Network::INetManager> reactor{Network::NetFactory::CreateNetManager(L"BenchRtp", true, 1, false)};
  ~Reactor() { reactor->Stop(); }
  Network::INetManager& operator*() { return *reactor; }
};

// Each iteration sends a burst of datagrams, waits until the channel has delivered them and
// reads them all: the reactor receives while the sender goes on, as in a running stream.
constexpr std::uint16_t kBurst = 32;

void RecvOurs(benchmark::State& state) {
  Socket probe("127.0.0.1");
  const Network::SockAddr local = probe.Addr();
  ::close(probe.fd);
  probe.fd = -1;
  Reactor reactor;
  Network::RtpAudioManager audio(ComponentInfo{L"BenchRecv"}, *reactor);
  Network::RtpManagerInfo info;
  info.SampleFreq = 48000;
  info.PacketSmplSize = kFrames;
  info.RecvDelay = 0;
  info.RecvDelayMax = 2 * kBurst;
  Network::RtpRecvChanInfo r;
  r.PayloadType = kMono16;
  r.IpAddress1 = local;
  info.RecvChans = {r};
  if (!audio.Init(info).IsOk()) return state.SkipWithError("Init failed");
  Socket sender("127.0.0.1");
  std::vector<float> out(kFrames);
  const std::vector<float*> bufs{out.data()};
  std::vector<std::uint8_t> d = Datagram(0);
  std::uint16_t seq = 0;
  auto& manager = audio.Manager();
  for (auto _ : state) {
    const std::uint64_t target = manager.ReceivedCount() + kBurst;
    for (std::uint16_t i = 0; i < kBurst; ++i) {
      Stamp(d, seq++);
      ::sendto(sender.fd, d.data(), d.size(), 0,
               reinterpret_cast<const sockaddr*>(static_cast<const sockaddr_in*>(local)), sizeof(sockaddr_in));
    }
    while (manager.ReceivedCount() < target) {
    }
    for (std::uint16_t i = 0; i < kBurst; ++i) audio.RecvAudio(bufs, kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBurst);
}

// The bare receiver: a thread waiting in epoll that takes every datagram waiting with one
// recvmmsg into a ring of slots, counting them for the reading side.
class EpollReceiver {
 public:
  static constexpr unsigned kSlots = 2 * kBurst;
  static constexpr std::size_t kSlotBytes = 1500;

  EpollReceiver() : m_socket("127.0.0.1"), m_slots(kSlots * kSlotBytes), m_sizes(kSlots) {
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_stop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.fd = m_socket.fd;
    ok = m_epoll >= 0 && m_stop >= 0 && ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_socket.fd, &e) == 0;
    e.data.fd = m_stop;
    ok = ok && ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_stop, &e) == 0;
    if (ok) m_thread = std::thread([this] { Run(); });
  }
  ~EpollReceiver() {
    const std::uint64_t one = 1;
    if (m_stop >= 0 && ::write(m_stop, &one, sizeof one) < 0) std::perror("eventfd");
    if (m_thread.joinable()) m_thread.join();
    if (m_stop >= 0) ::close(m_stop);
    if (m_epoll >= 0) ::close(m_epoll);
  }
  const sockaddr_in& Addr() const { return m_socket.addr; }
  std::uint64_t Received() const { return m_received.load(std::memory_order_acquire); }
  // Datagram `n` (counted from the first) as 16-bit big-endian samples to float.
  void Read(std::uint64_t n, float* out) const {
    const unsigned slot = static_cast<unsigned>(n % kSlots);
    const std::uint8_t* d = m_slots.data() + std::size_t{slot} * kSlotBytes + 12;
    const std::size_t samples = std::min<std::size_t>((m_sizes[slot] - 12) / 2, kFrames);
    for (std::size_t i = 0; i < samples; ++i)
      out[i] = static_cast<float>(static_cast<std::int16_t>((d[2 * i] << 8) | d[2 * i + 1])) / 32768.0f;
  }

  bool ok = false;

 private:
  void Run() {
    mmsghdr msgs[kBurst];
    iovec iov[kBurst];
    epoll_event events[2];
    for (;;) {
      const int n = ::epoll_wait(m_epoll, events, 2, -1);
      for (int i = 0; i < n; ++i)
        if (events[i].data.fd == m_stop) return;
      // Every waiting datagram, in batches of up to a burst.
      for (;;) {
        const std::uint64_t first = m_received.load(std::memory_order_relaxed);
        for (unsigned k = 0; k < kBurst; ++k) {
          iov[k].iov_base = m_slots.data() + ((first + k) % kSlots) * kSlotBytes;
          iov[k].iov_len = kSlotBytes;
          msgs[k] = mmsghdr{};
          msgs[k].msg_hdr.msg_iov = &iov[k];
          msgs[k].msg_hdr.msg_iovlen = 1;
        }
        const int got = ::recvmmsg(m_socket.fd, msgs, kBurst, MSG_DONTWAIT, nullptr);
        if (got <= 0) break;
        for (int k = 0; k < got; ++k) m_sizes[(first + static_cast<unsigned>(k)) % kSlots] = msgs[k].msg_len;
        m_received.store(first + static_cast<unsigned>(got), std::memory_order_release);
      }
    }
  }

  Socket m_socket;
  int m_epoll = -1, m_stop = -1;
  std::vector<std::uint8_t> m_slots;
  std::vector<unsigned> m_sizes;
  std::atomic<std::uint64_t> m_received{0};
  std::thread m_thread;
};

void RecvBare(benchmark::State& state) {
  EpollReceiver receiver;
  if (!receiver.ok) return state.SkipWithError("epoll set-up failed");
  Socket sender("127.0.0.1");
  std::vector<float> out(kFrames);
  std::vector<std::uint8_t> d = Datagram(0);
  std::uint16_t seq = 0;
  std::uint64_t read = 0;
  for (auto _ : state) {
    const std::uint64_t target = read + kBurst;
    for (std::uint16_t i = 0; i < kBurst; ++i) {
      Stamp(d, seq++);
      ::sendto(sender.fd, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&receiver.Addr()),
               sizeof(sockaddr_in));
    }
    while (receiver.Received() < target) {
    }
    for (; read < target; ++read) receiver.Read(read, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBurst);
}

void SendOurs(benchmark::State& state) {
  Socket sink("127.0.0.2");
  Reactor reactor;
  Network::RtpAudioManager audio(ComponentInfo{L"BenchSend"}, *reactor);
  Network::RtpManagerInfo info;
  info.SampleFreq = 48000;
  info.PacketSmplSize = kFrames;
  Network::RtpSendChanInfo s;
  s.PayloadType = kMono16;
  s.IpAddress1 = sink.Addr();
  info.SendChans = {s};
  if (!audio.Init(info).IsOk()) return state.SkipWithError("Init failed");
  const std::vector<float> in = Ramp(kFrames);
  const std::vector<float*> bufs{const_cast<float*>(in.data())};
  for (auto _ : state) audio.SendAudio(bufs, kFrames);
}

void SendBare(benchmark::State& state) {
  Socket sink("127.0.0.2");
  Socket sender("127.0.0.1");
  const auto d = Datagram(1);
  for (auto _ : state) {
    ::sendto(sender.fd, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&sink.addr), sizeof(sockaddr_in));
  }
}

void PayloadOurs(benchmark::State& state) {
  const std::vector<float> planar = Ramp(2 * kFrames);
  auto packet = Network::AllocateAudioRtpPacket(kStereo16, kFrames);
  for (auto _ : state) {
    Network::RtpPacket::SetAudioPayloadChan(packet.get(), planar.data(), 0, 1);
    Network::RtpPacket::SetAudioPayloadChan(packet.get(), planar.data() + kFrames, 1, 1);
    benchmark::DoNotOptimize(packet->GetDataPtr());
    benchmark::ClobberMemory();
  }
}

void PayloadSwr(benchmark::State& state) {
  const std::vector<float> planar = Ramp(2 * kFrames);
  std::vector<std::int16_t> out(2 * kFrames);
  AVChannelLayout layout;
  av_channel_layout_default(&layout, 2);
  SwrContext* swr = nullptr;
  if (swr_alloc_set_opts2(&swr, &layout, AV_SAMPLE_FMT_S16, 48000, &layout, AV_SAMPLE_FMT_FLTP, 48000, 0, nullptr) <
          0 ||
      swr_init(swr) < 0)
    return state.SkipWithError("swr_init failed");
  const std::uint8_t* in[2] = {reinterpret_cast<const std::uint8_t*>(planar.data()),
                               reinterpret_cast<const std::uint8_t*>(planar.data() + kFrames)};
  std::uint8_t* dst[1] = {reinterpret_cast<std::uint8_t*>(out.data())};
  for (auto _ : state) {
    if (swr_convert(swr, dst, static_cast<int>(kFrames), in, static_cast<int>(kFrames)) != static_cast<int>(kFrames)) {
      state.SkipWithError("swr_convert did not convert the whole block");
      break;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  swr_free(&swr);
  av_channel_layout_uninit(&layout);
}

}  // namespace

int main(int argc, char** argv) {
  using bench::Compare;
  Compare("recv", RecvOurs, "epoll_recvmmsg", RecvBare, {}, {bench::Measure::Cpu});
  Compare("send", SendOurs, "sendto", SendBare);
  Compare("payload_s16", PayloadOurs, "swresample", PayloadSwr);
  return bench::RunInScratchFolder(argc, argv, "rtp_manager", {}, [](const KeepingReporter& r) {
    PrintRatio("rtpmgr.recv_vs_epoll_recvmmsg", r.Paired("recv"));
    PrintRatio("rtpmgr.send_vs_sendto", r.Paired("send"));
    PrintRatio("rtpmgr.payload_s16_vs_swresample", r.Paired("payload_s16"));
  });
}
