// Fuzz target of the RTP packet view on arbitrary datagrams: every accessor and conversion runs
// on a packet sized exactly to the input, so a read or write outside its data fails under the
// sanitizers; a conversion never handles more frames than the payload holds, and the reading
// forms leave the packet's bytes as they were.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzCheck.h"
#include "rtp/RtpPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t first = data[0] % 8;
  const std::size_t channel = data[1] % 130;
  data += 2;
  size -= 2;
  auto packet = std::make_shared<Network::Packet>(size);
  if (size != 0) std::memcpy(packet->GetDataPtr(), data, size);
  packet->SetFilledSize(size);
  Network::RtpPacket view(packet);

  const std::size_t frames = view.AudioPayloadSmplSize();
  FUZZ_CHECK(view.PayloadSize() == (size >= 12 ? size - 12 : 0));
  if (size >= 12) {
    const Network::RtpHeader* h = view.GetHeader();
    (void)(h->SeqNum() + h->Timestamp() + h->SSrc() + h->MarkerBit() + static_cast<unsigned>(h->HasExt()));
    const std::uint32_t frameSize = h->AudioPayloadChannels() * h->AudioPayloadBytePerSample();
    FUZZ_CHECK(frames == (frameSize == 0 ? 0 : (size - 12) / frameSize));
  }
  const std::size_t values = (frames + 1) * 130;
  std::vector<float> buf(values, 0.25f);

  const std::vector<std::uint8_t> before(data, data + size);
  FUZZ_CHECK(Network::RtpPacket::GetAudioPayload(packet.get(), buf.data(), first, 0) <= frames);
  view.GetAudioPayloadChan(buf.data(), channel, 1, first, 0);
  Network::RtpPacket::GetAudioPayload(packet.get(), buf.data(), channel);
  FUZZ_CHECK(size == 0 || std::memcmp(packet->GetDataPtr(), before.data(), size) == 0);

  FUZZ_CHECK(Network::RtpPacket::SetAudioPayload(buf.data(), packet.get(), first, 3) <= frames);
  view.AddAudioPayloadChan(buf.data(), channel, 1, first, 5);
  view.SetAudioPayloadChan(buf.data(), channel, 1);
  view.ClrAudioPayloadChan(channel, first, 2);
  FUZZ_CHECK(packet->GetDataSize() == size);
  return 0;
}
