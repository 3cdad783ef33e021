// The RTP channel manager beside bare sockets and libswresample: bursts of 480-frame mono 16-bit
// packets received through channel, manager and read against a bare recvfrom of the same
// datagrams;
// SendAudio against a bare sendto of a prebuilt datagram; per-channel 16-bit payload writing
// against libswresample converting the same planar float to interleaved s16.
extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <stdexcept>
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
  if (!audio.Init(info).IsOk()) throw std::runtime_error("Init failed");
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

void RecvBare(benchmark::State& state) {
  Socket receiver("127.0.0.1");
  Socket sender("127.0.0.1");
  std::vector<std::uint8_t> buf(1500);
  std::vector<std::uint8_t> d = Datagram(0);
  std::uint16_t seq = 0;
  for (auto _ : state) {
    for (std::uint16_t i = 0; i < kBurst; ++i) {
      Stamp(d, seq++);
      ::sendto(sender.fd, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&receiver.addr),
               sizeof(sockaddr_in));
    }
    for (std::uint16_t i = 0; i < kBurst; ++i) {
      sockaddr_in from{};
      socklen_t len = sizeof(from);
      const auto n = ::recvfrom(receiver.fd, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
      benchmark::DoNotOptimize(n);
    }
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
  if (!audio.Init(info).IsOk()) throw std::runtime_error("Init failed");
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
    throw std::runtime_error("swr_init failed");
  const std::uint8_t* in[2] = {reinterpret_cast<const std::uint8_t*>(planar.data()),
                               reinterpret_cast<const std::uint8_t*>(planar.data() + kFrames)};
  std::uint8_t* dst[1] = {reinterpret_cast<std::uint8_t*>(out.data())};
  for (auto _ : state) {
    if (swr_convert(swr, dst, static_cast<int>(kFrames), in, static_cast<int>(kFrames)) != static_cast<int>(kFrames))
      throw std::runtime_error("swr_convert did not convert the whole block");
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  swr_free(&swr);
  av_channel_layout_uninit(&layout);
}

}  // namespace

int main(int argc, char** argv) {
  AddKeepingMinimum("recv/ours", RecvOurs, 5);
  AddKeepingMinimum("recv/recvfrom", RecvBare, 5);
  AddKeepingMinimum("send/ours", SendOurs, 5);
  AddKeepingMinimum("send/sendto", SendBare, 5);
  AddKeepingMinimum("payload_s16/ours", PayloadOurs, 5);
  AddKeepingMinimum("payload_s16/swresample", PayloadSwr, 5);
  KeepingReporter reporter;
  const int rc = bench::RunInScratchFolder(argc, argv, "rtp_manager", {}, &reporter);
  if (rc != 0) return rc;
  std::printf("\nratio rtpmgr.recv_vs_recvfrom %.3f\n", reporter.Ratio("recv/ours", "recv/recvfrom"));
  std::printf("ratio rtpmgr.send_vs_sendto %.3f\n", reporter.Ratio("send/ours", "send/sendto"));
  std::printf("ratio rtpmgr.payload_s16_vs_swresample %.3f\n",
              reporter.Ratio("payload_s16/ours", "payload_s16/swresample"));
  return 0;
}
