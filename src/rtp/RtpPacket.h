// One packet seen as an RTP datagram with an interleaved PCM payload: header access, sizes, and
// float audio written into and read out of 16-bit (little-endian) or 24-bit (big-endian)
// samples, whole frames or one channel at a time. No operation touches bytes outside the
// packet's data; a datagram shorter than its header has no payload and no frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "net/Packet.h"
#include "rtp/RtpHeader.h"

namespace Network {

class RtpPacket {
 public:
  static constexpr std::size_t kMaxDatagram = 1472;

  RtpPacket() = default;
  explicit RtpPacket(std::shared_ptr<Packet> packet) : m_packet(std::move(packet)) {}
  virtual ~RtpPacket() = default;

  const std::shared_ptr<Packet>& GetPacket() const { return m_packet; }

  // The header at the start of the data; only for a packet of at least 12 bytes.
  RtpHeader* GetHeader() const { return reinterpret_cast<RtpHeader*>(m_packet->GetDataPtr()); }
  static bool HasHeader(const Packet* packet) { return packet != nullptr && packet->GetDataSize() >= RtpHeader::kSize; }
  void SetHeader(const RtpHeader& header);
  std::uint8_t* PayloadPtr() const;
  std::size_t PayloadSize() const;

  std::size_t AudioPayloadSmplSize() const { return AudioPayloadSmplSize(m_packet.get()); }
  static std::size_t AudioPayloadSmplSize(const Packet* packet);
  // Data size = payload + 12, at most 1472 (false when cut to that).
  static bool SetPayloadSize(Packet* packet, std::size_t payloadBytes);

  // Whole frames, interleaved; a count of 0 means up to the end of the payload.
  static std::size_t SetAudioPayload(const float* src, Packet* packet, std::size_t firstFrame, std::size_t count);
  static std::size_t GetAudioPayload(const Packet* packet, float* dst, std::size_t firstFrame, std::size_t count);
  void GetAudioPayload(float* dst, std::size_t firstFrame) const;
  // Every frame, the payload's channels below `outChannels` at dst[channel + frame * outChannels].
  static void GetAudioPayload(const Packet* packet, float* dst, std::size_t outChannels);

  // One channel; `step` is the distance in floats between successive values in the caller's buffer.
  static void AddAudioPayloadChan(Packet* packet, const float* src, std::size_t channel, std::size_t step,
                                  std::size_t firstFrame, std::size_t count);
  void AddAudioPayloadChan(const float* src, std::size_t channel, std::size_t step, std::size_t firstFrame,
                           std::size_t count) {
    AddAudioPayloadChan(m_packet.get(), src, channel, step, firstFrame, count);
  }
  static void SetAudioPayloadChan(Packet* packet, const float* src, std::size_t channel, std::size_t step);
  void SetAudioPayloadChan(const float* src, std::size_t channel, std::size_t step) {
    SetAudioPayloadChan(m_packet.get(), src, channel, step);
  }
  static void ClrAudioPayloadChan(Packet* packet, std::size_t channel, std::size_t firstFrame, std::size_t count);
  void ClrAudioPayloadChan(std::size_t channel, std::size_t firstFrame, std::size_t count) {
    ClrAudioPayloadChan(m_packet.get(), channel, firstFrame, count);
  }
  static void GetAudioPayloadChan(const Packet* packet, float* dst, std::size_t channel, std::size_t step,
                                  std::size_t firstFrame, std::size_t count);
  void GetAudioPayloadChan(float* dst, std::size_t channel, std::size_t step, std::size_t firstFrame,
                           std::size_t count) const {
    GetAudioPayloadChan(m_packet.get(), dst, channel, step, firstFrame, count);
  }

 private:
  std::shared_ptr<Packet> m_packet;
};

// A datagram of exactly the size for `frames` frames of the type, zeroed, with version 2 and the
// type (a legacy type written the legacy way). A type that is not audio gets a header only.
std::unique_ptr<Packet> AllocateAudioRtpPacket(RtpPayloadType type, std::size_t frames);

}  // namespace Network
