// Fuzz target of the receive path on datagram sequences: the first byte picks the stream's
// context (PCM 16/24/32-bit float, legacy 24-bit, Opus, compressed PCM, G.726), the rest is a run
// of datagrams, each a 16-bit big-endian length and its bytes. They pass the reorder window and,
// for compressed streams, the fragment or missed-packet renderer; every packet that comes out is
// read as a fragment and by the PCM or the compressed depacketizer with a real decoder. No read passes a packet's data,
// no reader delivers more frames than asked or than its destination holds, packets keep their size, and the window
// passes on no more packets than it was given. The same datagrams then reach a stretch receiver
// through a packet pipe: its checks, filter, window, renderer and decoder, into a real buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzCheck.h"
#include "core/metrics/Registry.h"
#include "media/codecs/AudioCodecSync.h"
#include "net/INetManager.h"
#include "net/NetFactory.h"
#include "net/PacketPipe.h"
#include "rtp/RtpAudioPayload.h"
#include "rtp/RtpInQueue.h"
#include "rtp/RtpPacketRenderers.h"
#include "rtp/RtpStretchReceiver.h"

namespace {

struct Context {
  media::AudioCodecType type;
  std::uint32_t rate;
  std::uint32_t channels;
  Network::RtpPayloadProtocolVersion version;
};

constexpr Context kContexts[] = {
    {media::AudioCodecType::PCM16Fixed, 48000, 2, Network::RtpPayloadProtocolVersion::CompressedLavx},
    {media::AudioCodecType::PCM24Fixed, 48000, 2, Network::RtpPayloadProtocolVersion::CompressedLavx},
    {media::AudioCodecType::PCM24Fixed, 48000, 2, Network::RtpPayloadProtocolVersion::Legacy},
    {media::AudioCodecType::PCM32Float, 48000, 1, Network::RtpPayloadProtocolVersion::MultiPcm},
    {media::AudioCodecType::OPUS, 48000, 2, Network::RtpPayloadProtocolVersion::CompressedLavx},
    {media::AudioCodecType::CompressedPCM, 48000, 2, Network::RtpPayloadProtocolVersion::CompressedLavx},
    {media::AudioCodecType::G726, 8000, 1, Network::RtpPayloadProtocolVersion::CompressedLavx},
};

void ReadPacket(const Context& c, Network::Packet& packet) {
  const std::size_t size = packet.GetDataSize();
  FUZZ_CHECK(size >= 12);
  const auto* data = reinterpret_cast<const std::uint8_t*>(packet.GetDataPtr());
  if (const auto position = Network::ReadRtpFragment(data, size)) {
    FUZZ_CHECK(position->count != 0 && position->index < position->count);
  }
  const Network::RtpPacketView view(packet);
  Network::RtpTransportContext context;
  context.PayloadProtocolVersion = c.version;
  context.Format = media::AudioFormat(c.type, c.rate, c.channels, media::AudioFormat::CreateCodecParameters(c.type));

  constexpr std::int64_t kRoom = 6000;
  const media::AudioFormat outFormat(media::AudioCodecType::PCM32Float, c.rate, c.channels);
  const media::AudioBufferPtr out = media::AudioBuffer::Allocate(outFormat, media::SampleCounter(kRoom));
  std::vector<std::vector<float>> planes(c.channels, std::vector<float>(kRoom));
  std::vector<float*> channels;
  for (auto& plane : planes) channels.push_back(plane.data());

  if (media::IsPcmAudioType(c.type)) {
    const std::vector<std::uint8_t> before(data, data + size);
    Network::RtpAudioDepacketizerPcm reader(view, context);
    const std::int64_t frames = reader.GetNumOfSamples().Get();
    FUZZ_CHECK(frames * c.channels * media::GetPcmFormatInfo(c.type).bytesPerSample <=
               static_cast<std::int64_t>(size - 12));
    FUZZ_CHECK(reader.GetFrameFromRtpPacket(channels.data(), c.channels, kRoom, 1, 0).Get() <= frames);
    FUZZ_CHECK(reader.GetFrameFromRtpPacket(*out, kRoom, 0, 0).Get() <= frames);
    std::vector<float> one(static_cast<std::size_t>(frames) + 1);
    reader.GetPcmAudioChannel(one.data(), c.channels - 1, c.channels, 0, 0);
    // Only the legacy layout is reordered in place.
    if (c.version != Network::RtpPayloadProtocolVersion::Legacy) {
      FUZZ_CHECK(std::memcmp(packet.GetDataPtr(), before.data(), size) == 0);
    }
  } else {
    auto decoder = media::CreateAudioStreamDecoderSync(c.type);
    FUZZ_CHECK(decoder != nullptr);
    if (!decoder->Setup(context.Format)) return;
    Network::RtpAudioDepacketizerCompressed reader(view, context, decoder);
    (void)reader.GetNumOfChannels();
    (void)reader.GetNumOfSamples();
    FUZZ_CHECK(reader.GetFrameFromRtpPacket(*out, 0, 0, 0).Get() <= kRoom);
    FUZZ_CHECK(reader.GetFrameFromRtpPacket(channels.data(), c.channels, kRoom, 0, 0).Get() <= kRoom);
  }
  FUZZ_CHECK(packet.GetDataSize() == size);
}

// Runs the datagrams through a receiver fed by a packet pipe, on a clock moved 5 ms a datagram.
void ThroughReceiver(const Context& c, const std::vector<std::vector<std::uint8_t>>& datagrams) {
  static metrics::Registry registry;
  static std::unique_ptr<Network::INetManager> reactor(Network::NetFactory::CreateNetManager(L"fuzz", false, 1, false));
  Network::PacketPipeManager pipes;
  std::int64_t now = 1'000'000'000;
  auto receiver =
      Network::RtpStretchReceiver::Create(registry, {}, ComponentInfo{L"fuzz"}, *reactor, [&now] { return now; });
  Network::RtpStretchReceiverInfo info;
  info.PayloadProtocolVersion = c.version;
  info.Format = media::AudioFormat(c.type, c.rate, c.channels, media::AudioFormat::CreateCodecParameters(c.type));
  info.RtpFrameLengthMs = 10;
  info.StretchBufferType = Network::StretchBufferType::Bypass;
  info.InQueueInfo.QueueSize = 2;
  info.Transport.Init(&pipes, L"in");
  info.Transport.RecvDelay = 40;
  info.Transport.RecvDelayMax = 200;
  if (!receiver->Init(info).Silent().IsOk()) return;
  auto pipe = pipes.GetPipe(L"in", 1);
  auto pulled = media::AudioBuffer::Allocate(media::AudioFormat(media::AudioCodecType::PCM32Float, c.rate, c.channels),
                                             media::SampleCounter(480));
  pulled->SetPcmSampleSize(480, true);
  for (const auto& d : datagrams) {
    auto packet = Network::AllocateUdpPacket(d.size() + 1);
    packet->Append(reinterpret_cast<const char*>(d.data()), d.size());
    pipe->Send(std::move(packet));
    now += 5'000'000;
    receiver->RecvAudio(*pulled);
  }
  const auto drops = receiver->GetDropCounts();
  FUZZ_CHECK(drops.malformed + drops.foreign + drops.payloadType <= datagrams.size());
  FUZZ_CHECK(drops.foreign == 0);  // a pipe has no foreign hosts
  receiver->Deinit();
  pipe->Release(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const Context& c = kContexts[data[0] % std::size(kContexts)];
  ++data;
  --size;
  std::int64_t now = 0;
  Network::RtpInQueue queue(ComponentInfo{L"fuzz"}, [&now] { return now; });
  queue.Init({2, 200});
  std::size_t pushed = 0, passed = 0;
  Network::RtpTransportContext context;
  context.PayloadProtocolVersion = c.version;
  context.Format = media::AudioFormat(c.type, c.rate, c.channels, media::AudioFormat::CreateCodecParameters(c.type));
  std::unique_ptr<Network::IRtpAudioPacketRenderer> renderer;
  if (c.type == media::AudioCodecType::CompressedPCM) {
    renderer = std::make_unique<Network::RtpMissedPacketsRenderer>(context, 2);
  } else if (media::IsCompressedAudioType(c.type)) {
    renderer = std::make_unique<Network::RtpFragmentedPacketRenderer>(context);
  }
  if (renderer) {
    FUZZ_CHECK(renderer
                   ->Init([&](Network::IRtpAudioPacketRenderer::PacketPtr packet) {
                     ReadPacket(c, *packet);
                     return media::SampleCounter(0);
                   })
                   .IsOk());
  }
  queue.SetPopPacketCallback([&](Network::RtpInQueue::PacketPtr packet) {
    if (!packet) return;
    ++passed;
    if (renderer) {
      renderer->Process(std::move(packet)).Silent();
    } else {
      ReadPacket(c, *packet);
    }
  });
  std::vector<std::vector<std::uint8_t>> datagrams;
  while (size >= 2) {
    const std::size_t length = std::min<std::size_t>((std::size_t{data[0]} << 8) | data[1], size - 2);
    data += 2;
    size -= 2;
    auto packet = std::make_unique<Network::Packet>(length == 0 ? 1 : length);
    if (length != 0) std::memcpy(packet->GetDataPtr(), data, length);
    packet->SetFilledSize(length);
    datagrams.emplace_back(data, data + length);
    data += length;
    size -= length;
    now += 5'000'000;
    if (length >= 12) ++pushed;
    queue.PushPacket(std::move(packet));
  }
  FUZZ_CHECK(passed <= pushed);
  ThroughReceiver(c, datagrams);
  return 0;
}
