// The compressed-PCM packet format: raw PCM of one sample type per stream, in three kinds of
// packet. A native packet carries every channel; a compressed packet only the channels its mask
// names (the others are silent for the whole packet); a silent packet of four bytes stands for a
// number of frames of silence on every channel.
//
//   byte 0: bits 0-1 kind (1 native, 2 compressed, 3 silent), bits 2-4 sample type code
//           (1 PCM16Fixed, 2 PCM24Fixed, 3 PCM32Fixed, 4 PCM32Float), bits 5-7 zero
//   byte 1: channel count C of the stream
//   native:     frames of C samples
//   silent:     bytes 2-3 the frame count, most significant byte first
//   compressed: ceil(C / 8) mask bytes (channel i is bit i mod 8 of mask byte i / 8), then
//               frames of the samples of the masked channels in ascending order
//
// Samples are least significant byte first. The frame count of native and compressed packets
// follows from the length. Readers trust nothing: see ReadPcmPacket.
#pragma once

#include <boost/dynamic_bitset.hpp>
#include <cstddef>
#include <cstdint>

#include "mediatypes/AudioCodecType.h"

namespace media {

enum class PcmPacketKind : std::uint8_t { None = 0, Native = 1, Compressed = 2, Silent = 3 };

using PcmChannelMask = boost::dynamic_bitset<std::uint8_t>;

// The first byte of every packet.
struct PcmCompressedTOC {
  std::uint8_t value = 0;

  PcmCompressedTOC() = default;
  // Sets the sample type code (0 for a type packets cannot carry); the other bits stay.
  explicit PcmCompressedTOC(AudioCodecType type) { SetCodecType(type); }
  PcmCompressedTOC(PcmPacketKind kind, AudioCodecType type) {
    SetKind(kind);
    SetCodecType(type);
  }

  void SetCodecType(AudioCodecType type) { value = static_cast<std::uint8_t>((value & ~0x1Cu) | (CodeOf(type) << 2)); }
  void SetKind(PcmPacketKind kind) {
    value = static_cast<std::uint8_t>((value & ~0x03u) | static_cast<unsigned>(kind));
  }
  PcmPacketKind GetKind() const { return static_cast<PcmPacketKind>(value & 0x03); }
  // 4k - 1 for the codes k of 1 to 4, Undefined for 0 and 5 to 7.
  AudioCodecType GetCodecType() const;

  // The code of a sample type: 1 to 4, or 0.
  static unsigned CodeOf(AudioCodecType type);
};

struct PcmPacketHeaderNative {
  static constexpr std::size_t kSize = 2;

  PcmCompressedTOC toc{PcmPacketKind::Native, AudioCodecType::Undefined};
  std::uint8_t channels = 0;

  PcmPacketHeaderNative() = default;
  PcmPacketHeaderNative(AudioCodecType type, std::uint8_t numChannels)
      : toc(PcmPacketKind::Native, type), channels(numChannels) {}

  // Writes the two header bytes; the bytes written.
  std::size_t Write(unsigned char* at) const;
};

struct PcmPacketHeaderSilent {
  static constexpr std::size_t kSize = 4;

  PcmCompressedTOC toc{PcmPacketKind::Silent, AudioCodecType::Undefined};
  std::uint8_t channels = 0;
  std::uint8_t frames[2] = {0, 0};  // wire order, most significant byte first

  PcmPacketHeaderSilent() = default;
  PcmPacketHeaderSilent(AudioCodecType type, std::uint8_t numChannels, std::uint16_t numFrames)
      : toc(PcmPacketKind::Silent, type),
        channels(numChannels),
        frames{static_cast<std::uint8_t>(numFrames >> 8), static_cast<std::uint8_t>(numFrames)} {}

  std::uint16_t GetFrameCount() const { return static_cast<std::uint16_t>((frames[0] << 8) | frames[1]); }
  std::size_t Write(unsigned char* at) const;
};

class PcmPacketHeaderCompressed {
 public:
  PcmPacketHeaderCompressed() = default;
  // A mask of that many clear bits.
  PcmPacketHeaderCompressed(AudioCodecType type, std::uint8_t numChannels)
      : m_toc(PcmPacketKind::Compressed, type), m_channels(numChannels), m_mask(numChannels) {}
  // The channel count is the mask's bit count (its low 8 bits).
  PcmPacketHeaderCompressed(AudioCodecType type, const PcmChannelMask& mask) : m_toc(PcmPacketKind::Compressed, type) {
    SetChannelsMask(mask);
  }

  void SetChannelsMask(const PcmChannelMask& mask) {
    m_channels = static_cast<std::uint8_t>(mask.size() & 0xFF);
    m_mask = mask;
  }
  PcmCompressedTOC GetToc() const { return m_toc; }
  std::uint8_t GetChannels() const { return m_channels; }
  const PcmChannelMask& GetMask() const { return m_mask; }
  // 2 + ceil(channel count / 8), from the channel-count byte.
  std::size_t GetBinarySize() const { return HeaderSize(m_channels); }
  std::size_t Write(unsigned char* at) const;

  static std::size_t HeaderSize(std::uint32_t channels) { return 2 + (channels + 7) / 8; }
  // The header bytes of a mask of `channels` bits, without making a header object.
  static std::size_t Write(unsigned char* at, AudioCodecType type, std::uint8_t channels, const PcmChannelMask& mask);

 private:
  PcmCompressedTOC m_toc{PcmPacketKind::Compressed, AudioCodecType::Undefined};
  std::uint8_t m_channels = 0;
  PcmChannelMask m_mask;
};

// What a packet says of itself. `frames` is 0 for a packet that is unusable: no bytes, kind 0,
// an unknown sample type code, too short for its header, no channel present, or a payload that
// is not a whole number of frames. A silent packet counts its frame field whatever its length
// beyond 4 bytes; decoders ask for exactly 4.
struct PcmPacketView {
  PcmPacketKind kind = PcmPacketKind::None;
  AudioCodecType sampleType = AudioCodecType::Undefined;
  std::uint32_t bytesPerSample = 0;
  std::uint32_t channels = 0;           // the channel byte
  std::uint32_t present = 0;            // channels carried: C for native, the set mask bits otherwise
  const unsigned char* mask = nullptr;  // compressed: the mask bytes
  const unsigned char* payload = nullptr;
  std::uint64_t frames = 0;
};

PcmPacketView ReadPcmPacket(const unsigned char* data, std::size_t length);

}  // namespace media
