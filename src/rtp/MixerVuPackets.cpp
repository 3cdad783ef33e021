/*
 * Packs level records into byte packets and parses them back. A record is a length byte, the UTF-8
 * name, five bytes per indicator (index, then two little-endian levels in tenths) and an end
 * marker. The writer works out a record's full size before touching the packet, so it can close
 * the current one and start another without splitting a record. The reader walks the same layout
 * and appends an item only once its end marker is found.
 */
#include "rtp/MixerVuPackets.h"

#include <algorithm>
#include <cmath>

#include "base/Utf8Lenient.h"
#include "base/utfconv.h"

namespace TolvaneCommon {

namespace {

constexpr std::uint8_t kEndMarker = 0xFF;
constexpr std::size_t kMaxIndicators = 254;
constexpr std::size_t kIndicatorBytes = 5;

// Tenths, truncated toward zero, keeping the low 16 bits of the product.
std::uint16_t ToTenths(float level) {
  // The scaled value is tested, not the level, since a large finite level can become infinite when
  // multiplied; NaN and infinity both give 0. For example -45.67 scales to -456.7 and is stored as
  // -456.
  const float scaled = level * 10.0f;
  if (!std::isfinite(scaled)) return 0;
  const auto wide = static_cast<std::int64_t>(std::clamp(scaled, -2147483648.0f, 2147483520.0f));
  return static_cast<std::uint16_t>(static_cast<std::uint64_t>(wide) & 0xFFFFu);
}

float FromTenths(std::uint8_t lo, std::uint8_t hi) {
  // Going through int16 restores the sign: the bytes 0x38 and 0xFE form 0xFE38, which is -456, so
  // the level reads -45.6.
  const auto raw = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
  return static_cast<float>(raw) / 10.0f;
}

bool Absent(const VolumeIndicator& v) { return v.Level1 == kVuNoLevel && v.Level2 == kVuNoLevel; }

std::shared_ptr<Network::Packet> NewWorkingPacket(std::size_t maxSize) {
  auto packet = std::make_shared<Network::Packet>(maxSize);
  packet->SetFilledSize(0);
  return packet;
}

}  // namespace

std::vector<std::shared_ptr<Network::Packet>> GetVuPackets(const std::vector<RtpMixerChanVolumeInfo>& items,
                                                           std::size_t maxPacketSize) {
  std::vector<std::shared_ptr<Network::Packet>> result;
  if (maxPacketSize == 0) return result;
  auto packet = NewWorkingPacket(maxPacketSize);
  std::size_t fill = 0;
  auto close = [&] {
    if (fill == 0) return;
    packet->SetFilledSize(fill);
    result.push_back(std::move(packet));
    // A new working packet replaces the moved one at once, so the loop below always has a packet
    // to write to.
    packet = NewWorkingPacket(maxPacketSize);
    fill = 0;
  };

  for (const auto& item : items) {
    const std::size_t considered = std::min(item.Indicators.size(), kMaxIndicators);
    const auto first = item.Indicators.begin();
    const auto last = first + static_cast<std::ptrdiff_t>(considered);
    const auto toSend = static_cast<std::size_t>(std::count_if(first, last, [](const auto& v) { return !Absent(v); }));
    if (toSend == 0) continue;

    std::string name = text::UTF16_UTF8(item.ChanName);
    // 255 is the largest value the length byte can carry. The cut counts bytes, so it may fall
    // inside a multi-byte character.
    if (name.size() > 254) name.resize(255);
    // Length byte, name, indicators, end marker: a 4-byte name with two indicators needs 1 + 4 +
    // 10 + 1 = 16 bytes.
    const std::size_t need = 1 + name.size() + kIndicatorBytes * toSend + 1;
    if (need > maxPacketSize) continue;  // would not fit even an empty packet
    if (fill + need > maxPacketSize) close();

    auto* out = reinterpret_cast<std::uint8_t*>(packet->GetDataPtr()) + fill;
    *out++ = static_cast<std::uint8_t>(name.size());
    out = std::copy(name.begin(), name.end(), out);
    for (auto it = first; it != last; ++it) {
      if (Absent(*it)) continue;
      const std::uint16_t l1 = ToTenths(it->Level1);
      const std::uint16_t l2 = ToTenths(it->Level2);
      *out++ = static_cast<std::uint8_t>(it->Index & 0xFFu);
      *out++ = static_cast<std::uint8_t>(l1 & 0xFFu);
      *out++ = static_cast<std::uint8_t>(l1 >> 8);
      *out++ = static_cast<std::uint8_t>(l2 & 0xFFu);
      *out++ = static_cast<std::uint8_t>(l2 >> 8);
    }
    *out = kEndMarker;
    fill += need;
  }
  close();
  return result;
}

void GetMixerVolumeInfo(const Network::Packet& packet, std::vector<RtpMixerChanVolumeInfo>& items) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(packet.GetDataPtr());
  const std::size_t size = packet.GetDataSize();
  std::size_t pos = 0;
  while (pos < size) {
    const std::size_t nameLen = data[pos++];
    // Compared with the bytes left after the length byte, so the name is never read past the data.
    if (nameLen > size - pos) return;  // name cut short
    RtpMixerChanVolumeInfo item;
    item.ChanName = text::UTF8_UTF16_Replacing(std::string_view(reinterpret_cast<const char*>(data + pos), nameLen));
    pos += nameLen;
    for (;;) {
      if (pos >= size) return;  // no end marker
      if (data[pos] == kEndMarker) {
        ++pos;
        break;
      }
      if (size - pos < kIndicatorBytes) return;  // indicator cut short
      VolumeIndicator v;
      v.Index = data[pos];
      v.Level1 = FromTenths(data[pos + 1], data[pos + 2]);
      v.Level2 = FromTenths(data[pos + 3], data[pos + 4]);
      item.Indicators.push_back(v);
      pos += kIndicatorBytes;
    }
    items.push_back(std::move(item));
  }
}

std::vector<RtpMixerChanVolumeInfo> GetMixerVolumeInfo(const std::vector<std::shared_ptr<Network::Packet>>& packets) {
  std::vector<RtpMixerChanVolumeInfo> items;
  for (const auto& packet : packets) {
    if (packet) GetMixerVolumeInfo(*packet, items);
  }
  return items;
}

}  // namespace TolvaneCommon
