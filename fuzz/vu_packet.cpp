// Fuzz target of the mixer level packet reader on packets from the server: any bytes decode
// without reading past the data, every index read is below the end marker, and what was read
// encodes again into packets within the maximum that read back to at most as many items.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzCheck.h"
#include "rtp/MixerVuPackets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Network::Packet packet(size);
  if (size != 0) std::memcpy(packet.GetDataPtr(), data, size);
  packet.SetFilledSize(size);

  std::vector<TolvaneCommon::RtpMixerChanVolumeInfo> items;
  TolvaneCommon::GetMixerVolumeInfo(packet, items);
  for (const auto& item : items) {
    for (const auto& v : item.Indicators) FUZZ_CHECK(v.Index < 255);
  }

  constexpr std::size_t kMax = 300;
  const auto packets = TolvaneCommon::GetVuPackets(items, kMax);
  for (const auto& p : packets) FUZZ_CHECK(p->GetDataSize() > 0 && p->GetDataSize() <= kMax);
  FUZZ_CHECK(TolvaneCommon::GetMixerVolumeInfo(packets).size() <= items.size());
  return 0;
}
