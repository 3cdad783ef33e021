// Fuzz target of the RTP channel manager's receive path on datagrams from the network. The first
// byte chooses the layout (one to three receive channels, each of a payload type from a list,
// and the window), the rest is a sequence of events: a datagram (a channel byte, a length byte
// and that many bytes) delivered through the channel as its socket would, or a read of every
// channel into exactly sized buffers, with the right or a wrong buffer count. Buffers only ever
// hold their sentinel, silence or samples within full scale.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "net/INetManager.h"
#include "net/NetFactory.h"
#include "rtp/RtpAudioManager.h"

namespace {

constexpr std::uint8_t kTypes[] = {0, 95, 100, 110, 81, 72, 106, 82};
constexpr float kSentinel = 7.0f;

Network::INetManager& Reactor() {
  static std::unique_ptr<Network::INetManager> reactor(
      Network::NetFactory::CreateNetManager(L"FuzzRtp", false, 1, false));
  return *reactor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t layout = data[0];
  ++data;
  --size;
  Network::RtpAudioManager audio(ComponentInfo{L"Fuzz"}, Reactor());
  Network::RtpManagerInfo info;
  info.SampleFreq = 48000;
  info.PacketSmplSize = 48;
  info.RecvDelayMax = 1u + (layout >> 5);
  info.RecvDelay = (layout >> 3) % info.RecvDelayMax;
  const std::size_t chans = 1u + layout % 3u;
  for (std::size_t c = 0; c < chans; ++c) {
    Network::RtpRecvChanInfo r;
    r.PayloadType = static_cast<Network::RtpPayloadType>(kTypes[(layout + 3 * c) % 8]);
    info.RecvChans.push_back(r);
  }
  FUZZ_CHECK(audio.Init(info).IsOk());
  Network::RtpManager& manager = audio.Manager();
  const std::size_t mono = manager.RecvMonoChannelsCount();

  std::size_t pos = 0;
  while (pos + 2 <= size) {
    const std::uint8_t op = data[pos];
    const std::size_t len = data[pos + 1];
    pos += 2;
    if ((op & 0x80) != 0) {
      const std::uint32_t samples = len % 64;
      const std::size_t count = (op & 0x40) != 0 ? mono + 1 : mono;
      std::vector<std::vector<float>> bufs(count, std::vector<float>(samples, kSentinel));
      std::vector<float*> ptrs;
      for (auto& b : bufs) ptrs.push_back((op & 0x20) != 0 && ptrs.empty() ? nullptr : b.data());
      audio.RecvAudio(ptrs, samples);
      for (const auto& b : bufs) {
        for (const float v : b) FUZZ_CHECK(v == kSentinel || (std::isfinite(v) && std::fabs(v) <= 1.0001f));
      }
      continue;
    }
    const std::size_t n = len <= size - pos ? len : size - pos;
    auto packet = std::make_unique<Network::Packet>(n);
    if (n != 0) std::memcpy(packet->GetDataPtr(), data + pos, n);
    packet->SetFilledSize(n);
    pos += n;
    const auto chan = manager.GetRecvChan(op % chans);
    chan->OnDatagramReceived(nullptr, std::move(packet), Network::SockAddr(L"127.0.0.1", 5004));
  }
  FUZZ_CHECK(manager.ReceivedCount() <= size);
  return 0;
}
