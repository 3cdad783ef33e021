// The PCM receive path once a stream runs: datagram checks, reorder window, depacketizing and the
// push into a stretch buffer (a real one, and one of fixed memory taking interleaved or planar
// writes), with the pulls between them, allocate nothing. Only the test
// thread's allocations are counted (global operator new and the media library's aligned
// allocator), and every datagram is handed to the receiver on that thread, so the count does
// not depend on what other threads do meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "CountingAllocator.h"
#include "RtpTransportTestSupport.h"
#include "net/NetFactory.h"
#include "net/PacketPipe.h"
#include "rtp/RtpIoFormats.h"

namespace Network {
namespace {

using rtptest::Bytes;

enum class Pull { Channels, Block, PerChannel };

struct Kind {
  const char* name;
  media::AudioCodecType codec;
  bool realBuffer;  // else a fixed-memory buffer taking writes in `placement`
  dsp::AudioChannelPlacement placement;
  Pull pull;
};

// Keeps the last pushed block in memory sized once; writes interleaved, or one plane per channel.
class FixedBuffer : public rtptest::QuietStretchBuffer {
 public:
  FixedBuffer(std::uint32_t channels, dsp::AudioChannelPlacement placement)
      : m_channels(channels), m_placement(placement), m_samples(kCapacity * channels) {}
  using QuietStretchBuffer::PushData;
  bool PushData(const Media::StretchBufferWriter& writer, const media::SampleCounter& count) override {
    if (count.Get() > kCapacity) return false;
    if (m_placement == dsp::AudioChannelPlacement::Interleaved) {
      writer(m_samples.data(), count, 0, m_placement, std::nullopt);
    } else {
      for (std::uint32_t c = 0; c < m_channels; ++c) writer(m_samples.data() + c * kCapacity, count, 0, m_placement, c);
    }
    return true;
  }

  float Loudest() const {
    float loudest = 0.0f;
    for (float v : m_samples) loudest = std::max(loudest, std::fabs(v));
    return loudest;
  }

 private:
  static constexpr std::int64_t kCapacity = 1024;
  std::uint32_t m_channels;
  dsp::AudioChannelPlacement m_placement;
  std::vector<float> m_samples;
};

class FixedBufferReceiver : public RtpStretchReceiver {
 public:
  static std::shared_ptr<FixedBufferReceiver> Make(metrics::Registry& registry, INetManager& net,
                                                   dsp::AudioChannelPlacement placement, metrics::TimeSource clock) {
    return std::shared_ptr<FixedBufferReceiver>(new FixedBufferReceiver(registry, net, placement, std::move(clock)));
  }
  std::shared_ptr<FixedBuffer> fixed;

 protected:
  FixedBufferReceiver(metrics::Registry& registry, INetManager& net, dsp::AudioChannelPlacement placement,
                      metrics::TimeSource clock)
      : RtpStretchReceiver(registry, {}, ComponentInfo{L"Alloc"}, net, std::move(clock)), m_placement(placement) {}
  ErrInfo _initStretchBuffer(const RtpStretchReceiverInfo& info) override {
    fixed = std::make_shared<FixedBuffer>(info.Format.GetNumberOfChannels(), m_placement);
    m_stretchBuffer = fixed;
    return ERR_INFO();
  }

 private:
  dsp::AudioChannelPlacement m_placement;
};

constexpr std::uint32_t kFrames = 240;  // 5 ms at 48 kHz
constexpr std::uint32_t kChannels = 2;

TEST(RtpReceiveAllocation, SteadyPcmStreamAllocatesNothing) {
  using dsp::AudioChannelPlacement;
  const Kind kinds[] = {
      {"16-bit, resampling buffer", media::AudioCodecType::PCM16Fixed, true, AudioChannelPlacement::Interleaved,
       Pull::Channels},
      {"24-bit, interleaved writes", media::AudioCodecType::PCM24Fixed, false, AudioChannelPlacement::Interleaved,
       Pull::Block},
      {"16-bit, planar writes", media::AudioCodecType::PCM16Fixed, false, AudioChannelPlacement::Planar,
       Pull::PerChannel},
  };

  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    metrics::Registry registry;
    std::unique_ptr<INetManager> reactor(NetFactory::CreateNetManager(L"AllocTest", true, 1, false));
    PacketPipeManager pipes;
    const rtptest::ManualClock clock;
    std::shared_ptr<FixedBufferReceiver> fixedReceiver;
    std::shared_ptr<RtpStretchReceiver> receiver;
    if (kind.realBuffer) {
      receiver = RtpStretchReceiver::Create(registry, {}, ComponentInfo{L"Alloc"}, *reactor, clock.Source());
    } else {
      fixedReceiver = FixedBufferReceiver::Make(registry, *reactor, kind.placement, clock.Source());
      receiver = fixedReceiver;
    }
    RtpStretchReceiverInfo info;
    info.Format = media::AudioFormat(kind.codec, 48000, kChannels);
    info.RtpFrameLengthMs = 5;
    info.StretchBufferType = StretchBufferType::Soxr;
    info.StretchOption = false;  // resampled on the pushing side
    info.Transport.Init(&pipes, L"in");
    ASSERT_TRUE(receiver->Init(info).IsOk());
    const auto type =
        static_cast<std::uint8_t>(IRtpIo::AudioFormatToPayloadType(info.Format, info.PayloadProtocolVersion));
    const std::size_t width = kind.codec == media::AudioCodecType::PCM24Fixed ? 3 : 2;

    // Made before counting: the datagrams, in sending order, and the pull destinations.
    constexpr std::uint16_t kWarm = 400, kCounted = 200;
    std::vector<std::unique_ptr<Packet>> packets;
    for (std::uint16_t seq = 0; seq < kWarm + kCounted; ++seq) {
      Bytes payload(kFrames * kChannels * width);
      for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>((seq + i) % 61);
      packets.push_back(rtptest::ToPacket(rtptest::Datagram(0x80, type, seq, std::uint32_t{seq} * kFrames, payload)));
    }
    // Inside the counted run: two packets swapped and one lost on the way.
    std::swap(packets[kWarm + 20], packets[kWarm + 21]);
    packets[kWarm + 50].reset();
    std::vector<float> left(kFrames), right(kFrames);
    const std::vector<float*> channels = {left.data(), right.data()};
    auto block = media::AudioBuffer::Allocate(media::AudioFormat(media::AudioCodecType::PCM32Float, 48000, kChannels),
                                              media::SampleCounter(kFrames));
    block->SetPcmSampleSize(kFrames, true);
    auto cycle = [&](std::unique_ptr<Packet>& packet) {
      clock.Advance(5'000'000);
      if (packet) receiver->OnDataReceived(packet);
      switch (kind.pull) {
        case Pull::Channels: receiver->RecvAudio(channels, kFrames); break;
        case Pull::Block: receiver->RecvAudio(*block); break;
        case Pull::PerChannel:
          receiver->RecvAudioChan(left.data(), kFrames, 0);
          receiver->RecvAudioChan(right.data(), kFrames, 1);
          break;
      }
    };
    for (std::size_t k = 0; k < kWarm; ++k) cycle(packets[k]);
    ASSERT_TRUE(receiver->IsStreamOk());
    {
      testalloc::CountingScope counting;
      auto probe = std::make_unique<int>(1);
      auto probeBuffer = media::AudioBuffer::Allocate(media::AudioFormat(media::AudioCodecType::PCM16Fixed, 48000, 2),
                                                      media::SampleCounter(kFrames));
      ASSERT_GE(counting.Count(), 2);  // both allocators are counted
      counting.Reset();
      for (std::size_t k = kWarm; k < packets.size(); ++k) cycle(packets[k]);
      EXPECT_EQ(counting.Count(), 0);
    }
    // The counted run went the whole way: every datagram taken, none refused, audio pulled.
    float loudest = fixedReceiver ? fixedReceiver->fixed->Loudest() : 0.0f;
    for (float v : left) loudest = std::max(loudest, std::fabs(v));
    EXPECT_GT(loudest, 0.0f);
    EXPECT_EQ(receiver->GetDatagramCount(), std::uint64_t{kWarm + kCounted - 1});
    const auto drops = receiver->GetDropCounts();
    EXPECT_EQ(drops.malformed + drops.foreign + drops.payloadType, 0u);
    EXPECT_TRUE(receiver->IsStreamOk());
    receiver->Deinit();
    reactor->Stop();
  }
}

}  // namespace
}  // namespace Network
