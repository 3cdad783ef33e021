// The mixer's level (VU) packets: records of an item name and per-channel levels in tenths,
// packed back to back into packets of at most a given size, and read back into item lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/Packet.h"

namespace TolvaneCommon {

// -100.0 means no level; an indicator with both levels absent is not transmitted.
struct VolumeIndicator {
  float Level1 = -100.0f;
  float Level2 = -100.0f;
  std::uint64_t Index = 0;  // only the low byte travels; 255 is the record's end marker

  bool operator==(const VolumeIndicator&) const = default;
};

struct RtpMixerChanVolumeInfo {
  std::wstring ChanName;
  std::vector<VolumeIndicator> Indicators;

  bool operator==(const RtpMixerChanVolumeInfo&) const = default;
};

inline constexpr float kVuNoLevel = -100.0f;

// One record never spans two packets. A record that cannot fit even an empty packet is skipped;
// no empty packet is ever produced.
std::vector<std::shared_ptr<Network::Packet>> GetVuPackets(const std::vector<RtpMixerChanVolumeInfo>& items,
                                                           std::size_t maxPacketSize);

// Appends the packet's records. A record cut short by the end of the data is dropped, those
// before it are kept; invalid UTF-8 in a name reads as replacement characters.
void GetMixerVolumeInfo(const Network::Packet& packet, std::vector<RtpMixerChanVolumeInfo>& items);
std::vector<RtpMixerChanVolumeInfo> GetMixerVolumeInfo(const std::vector<std::shared_ptr<Network::Packet>>& packets);

}  // namespace TolvaneCommon
