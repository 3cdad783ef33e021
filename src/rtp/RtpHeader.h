// The 12-byte RTP fixed header seen in place over a datagram's bytes, and the tables that give
// each audio payload-type number its rate, channel count and sample width in the standard and
// the legacy numbering.
#pragma once

#include <array>
#include <cstdint>

#include "media/devicelink/RtpManagerInfo.h"

namespace Network {

class RtpHeader {
 public:
  static constexpr std::size_t kSize = 12;

  void Clear(int version);
  static constexpr std::size_t PayloadOffset() { return kSize; }
  std::uint8_t* PayloadPtr() { return m_bytes.data() + kSize; }
  const std::uint8_t* PayloadPtr() const { return m_bytes.data() + kSize; }

  int Version() const { return m_bytes[0] >> 6; }
  void SetVersion(int version);
  RtpPayloadType PayloadType() const { return static_cast<RtpPayloadType>(m_bytes[1] & 0x7F); }
  void SetPayloadType(RtpPayloadType type) { SetPayloadType(static_cast<std::uint8_t>(type)); }
  void SetPayloadType(std::uint8_t type);
  std::uint8_t MarkerBit() const { return static_cast<std::uint8_t>(m_bytes[1] >> 7); }
  void SetMarkerBit(std::uint8_t marker);
  bool HasExt() const { return (m_bytes[0] & 0x10) != 0; }
  void SetExt(bool ext);
  std::uint16_t SeqNum() const;
  void SetSeqNum(std::uint16_t seq);
  std::uint32_t Timestamp() const { return ReadU32(4); }
  void SetTimestamp(std::uint32_t ts) { WriteU32(4, ts); }
  std::uint32_t SSrc() const { return ReadU32(8); }
  void SetSSrc(std::uint32_t ssrc) { WriteU32(8, ssrc); }

  bool IsAudioPayload() const { return IsAudioPayloadType(PayloadType()); }
  bool IsOpusPayload() const { return PayloadType() == RtpPayloadType::Opus; }
  std::uint32_t AudioPayloadChannels() const { return AudioNumChannelsFromPayloadType(PayloadType()); }
  std::uint32_t AudioPayloadBytePerSample() const { return AudioBytePerSampleFromPayloadType(PayloadType()); }

  static bool IsAudioPayloadType(RtpPayloadType type);
  static std::uint32_t AudioSampleRateFromPayloadType(RtpPayloadType type);
  static std::uint32_t AudioNumChannelsFromPayloadType(RtpPayloadType type);
  static std::uint32_t AudioBytePerSampleFromPayloadType(RtpPayloadType type);
  // The standard 16-bit type of a rate and channel count; None when there is none.
  static RtpPayloadType AudioGetPayloadType(std::uint32_t rate, std::uint32_t channels);
  // The 24-bit stereo type of a rate; None for rates other than 44100 and 48000.
  static RtpPayloadType AudioGetDefaultPayloadTypeFromFreq(std::uint32_t rate, int unused = 0);
  // Header plus payload bytes; 0 for a type that is not audio.
  static std::uint64_t GetPacketSizeInBytes(RtpPayloadType type, std::uint64_t frames);
  static bool IsStandardPayloadType(RtpPayloadType type);
  static RtpPayloadType ConvertToStandard(RtpPayloadType type);
  static RtpPayloadType ConvertToLegacy(RtpPayloadType type);

 private:
  std::uint32_t ReadU32(std::size_t at) const;
  void WriteU32(std::size_t at, std::uint32_t value);

  std::array<std::uint8_t, kSize> m_bytes{};
};

static_assert(sizeof(RtpHeader) == RtpHeader::kSize);

// Writes the whole of byte 1 the legacy way: a legacy number travels as 0x80 + number (marker
// set), any other as (2 x number) mod 256.
void SetLegacyPayloadType(RtpHeader& header, RtpPayloadType type);

}  // namespace Network
