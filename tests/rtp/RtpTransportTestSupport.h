// What the sender, receiver and transceiver tests share: stream formats, a packet hook that
// records (and may drop) what a sender sends, a stretch buffer that records what a receiver
// pushes, a receiver that uses it, and RTP datagrams built by hand.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "RtpTestSupport.h"
#include "audioproc/StretchBuffer.h"
#include "core/metrics/Registry.h"
#include "jsonmsg/rtp/RtpIoInfo.h"
#include "media/AudioBuffer.h"
#include "mediatypes/AudioFormat.h"
#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"
#include "rtp/RtpStretchReceiver.h"

namespace rtptest {

inline media::AudioFormat Pcm16(std::uint32_t channels, std::uint32_t rate = 48000) {
  return media::AudioFormat(media::AudioCodecType::PCM16Fixed, rate, channels);
}

inline media::AudioFormat Opus(std::uint32_t channels, opus::FrameSize frame = opus::FrameSize::Ms10) {
  auto p = std::make_shared<media::OpusAudioCodecParameters>();
  p->DefaultSetup(channels);
  p->frameSize = frame;
  return media::AudioFormat(media::AudioCodecType::OPUS, 48000, channels, p);
}

// The audio client's channel: stereo (or `channels`) Opus of 10 ms at 48 kHz, received on
// 127.0.0.1, sent to 127.0.0.2.
inline Network::RtpIoInfo ClientInfo(std::uint32_t channels = 2) {
  Network::RtpIoInfo info;
  info.Format = Opus(channels);
  info.RecvTransport.Init(L"127.0.0.1", L"", 0);
  info.SendTransport.Init(L"127.0.0.2", L"", 41000);
  return info;
}

// count frames of a distinct ramp per channel, interleaved, exact in 16 bits.
inline std::vector<float> Ramp(std::uint32_t channels, std::size_t count, std::size_t start = 0) {
  std::vector<float> v(channels * count);
  for (std::size_t i = 0; i < count; ++i)
    for (std::uint32_t c = 0; c < channels; ++c)
      v[i * channels + c] =
          static_cast<float>(static_cast<int>(((start + i) * 37 + c * 1000) % 20000) - 10000) / 32767.0f;
  return v;
}

// A float sample after 16 bits on the wire: scaled by 2^15-1 and truncated going out, read back
// over 2^15.
inline float Through16(float x) { return std::trunc(x * 32767.0f) / 32768.0f; }

inline media::AudioBufferPtr FloatBlock(const std::vector<float>& interleaved, std::uint32_t channels,
                                        std::uint32_t rate = 48000) {
  const auto frames = static_cast<std::int64_t>(interleaved.size() / channels);
  auto b = media::AudioBuffer::Allocate(media::AudioFormat(media::AudioCodecType::PCM32Float, rate, channels),
                                        media::SampleCounter(frames));
  std::memcpy(b->GetMemoryPtr(), interleaved.data(), interleaved.size() * sizeof(float));
  b->SetPcmSampleSize(frames, true);
  return b;
}

// Records each packet a sender sends (in order) and drops those whose index is in `drop`.
class RecordingHook : public Network::IRtpPacketHook {
 public:
  std::vector<std::unique_ptr<Network::Packet>> Process(std::unique_ptr<Network::Packet> packet) override {
    std::lock_guard lock(m_lock);
    const auto* d = reinterpret_cast<const std::uint8_t*>(packet->GetDataPtr());
    m_packets.emplace_back(d, d + packet->GetDataSize());
    std::vector<std::unique_ptr<Network::Packet>> out;
    if (m_drop.count(m_packets.size() - 1) == 0 && m_forward) out.push_back(std::move(packet));
    return out;
  }
  void Drop(std::set<std::size_t> indices) { m_drop = std::move(indices); }
  void Forward(bool on) { m_forward = on; }
  std::vector<Bytes> Packets() {
    std::lock_guard lock(m_lock);
    return m_packets;
  }

 private:
  std::mutex m_lock;
  std::vector<Bytes> m_packets;
  std::set<std::size_t> m_drop;
  bool m_forward = true;
};

// A stretch buffer that refuses pulls and ignores its settings; tests add the pushes they need.
class QuietStretchBuffer : public Media::ISyncStretchBuffer {
 public:
  bool PushData(const float*, const media::SampleCounter&) override { return false; }
  bool PushData(const media::AudioBuffer&) override { return false; }
  bool PullData(media::AudioBuffer&) override { return false; }
  bool PullData(float*, const media::SampleCounter&) override { return false; }
  std::uint64_t GetNumElems() const override { return 0; }
  void SetBufferEventCallback(Media::StretchBufEventCallback) override {}
  void SetBufferLogCallback(Media::StretchBufLogCallback) override {}
  double GetIoRatio() const override { return 1.0; }
  double SetIoRatio(const double&) override { return 1.0; }
  void OnSyncError() override {}
};

// Keeps every pushed sample, interleaved; pulls give silence.
class RecordingStretchBuffer : public QuietStretchBuffer {
 public:
  explicit RecordingStretchBuffer(std::uint32_t channels) : m_channels(channels) {}
  bool PushData(const float* samples, const media::SampleCounter& count) override {
    std::lock_guard lock(m_lock);
    m_samples.insert(m_samples.end(), samples, samples + count.Get() * m_channels);
    return true;
  }
  bool PushData(const Media::StretchBufferWriter& writer, const media::SampleCounter& count) override {
    std::vector<float> block(static_cast<std::size_t>(count.Get()) * m_channels, 99.0f);
    writer(block.data(), count, 0, dsp::AudioChannelPlacement::Interleaved, std::nullopt);
    std::lock_guard lock(m_lock);
    m_samples.insert(m_samples.end(), block.begin(), block.end());
    return true;
  }
  bool PushData(const media::AudioBuffer& block) override {
    const std::int64_t n = block.GetNumPcmSamples().Get();
    std::vector<float> v(static_cast<std::size_t>(n) * m_channels);
    auto dst = media::AudioBuffer::AllocateAndAttachMemory<float>(
        media::AudioFormat(media::AudioCodecType::PCM32Float, block.GetSampleFrequency(), m_channels), v.data(), n, 0);
    dst->CopyAudio(block, 0, 0, n);
    std::lock_guard lock(m_lock);
    m_samples.insert(m_samples.end(), v.begin(), v.end());
    return true;
  }
  void OnSyncError() override { ++m_syncErrors; }

  std::vector<float> Samples() {
    std::lock_guard lock(m_lock);
    return m_samples;
  }
  int SyncErrors() const { return m_syncErrors; }

 private:
  std::uint32_t m_channels;
  std::mutex m_lock;
  std::vector<float> m_samples;
  std::atomic<int> m_syncErrors{0};
};

// A receiver that pushes into a recording buffer instead of a real stretch buffer.
class RecordingReceiver : public Network::RtpStretchReceiver {
 public:
  static std::shared_ptr<RecordingReceiver> Make(metrics::Registry& registry, Network::INetManager& net,
                                                 metrics::TimeSource clock = {}) {
    return std::shared_ptr<RecordingReceiver>(new RecordingReceiver(registry, net, std::move(clock)));
  }
  RecordingStretchBuffer& Recorded() { return *m_recording; }

 protected:
  RecordingReceiver(metrics::Registry& registry, Network::INetManager& net, metrics::TimeSource clock)
      : RtpStretchReceiver(registry, {}, ComponentInfo{L"Test"}, net, std::move(clock)) {}
  ErrInfo _initStretchBuffer(const Network::RtpStretchReceiverInfo& info) override {
    m_recording = std::make_shared<RecordingStretchBuffer>(info.Format.GetNumberOfChannels());
    m_stretchBuffer = m_recording;
    return ERR_INFO();
  }

 private:
  std::shared_ptr<RecordingStretchBuffer> m_recording;
};

// A clock the test moves by hand, in nanoseconds.
struct ManualClock {
  std::shared_ptr<std::atomic<std::int64_t>> now = std::make_shared<std::atomic<std::int64_t>>(1'000'000'000'000);
  metrics::TimeSource Source() const {
    auto n = now;
    return [n] { return n->load(); };
  }
  void Advance(std::int64_t ns) const { *now += ns; }
};

// An RTP datagram: header fields, then the payload bytes.
inline Bytes Datagram(std::uint8_t byte0, std::uint8_t pt, std::uint16_t seq, std::uint32_t ts, const Bytes& payload) {
  Bytes b = {byte0,
             pt,
             static_cast<std::uint8_t>(seq >> 8),
             static_cast<std::uint8_t>(seq),
             static_cast<std::uint8_t>(ts >> 24),
             static_cast<std::uint8_t>(ts >> 16),
             static_cast<std::uint8_t>(ts >> 8),
             static_cast<std::uint8_t>(ts),
             0,
             0,
             0,
             0};
  b.resize(12 + payload.size());
  for (std::size_t i = 0; i < payload.size(); ++i) b[12 + i] = payload[i];
  return b;
}

inline std::unique_ptr<Network::Packet> ToPacket(const Bytes& bytes) {
  auto p = Network::AllocateUdpPacket(bytes.size() + 1);
  p->Append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return p;
}

inline std::uint16_t SeqOf(const Bytes& b) { return static_cast<std::uint16_t>((b[2] << 8) | b[3]); }
inline std::uint32_t TsOf(const Bytes& b) {
  return (std::uint32_t{b[4]} << 24) | (std::uint32_t{b[5]} << 16) | (std::uint32_t{b[6]} << 8) | b[7];
}
inline std::uint32_t SsrcOf(const Bytes& b) {
  return (std::uint32_t{b[8]} << 24) | (std::uint32_t{b[9]} << 16) | (std::uint32_t{b[10]} << 8) | b[11];
}

}  // namespace rtptest
