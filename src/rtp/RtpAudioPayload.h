// RTP audio payloads as audio buffers attached to the packet's own bytes: PCM written into a
// packet being filled, PCM and compressed frames read out of a received one. Payloads are least
// significant byte first, except interleaved 24-bit PCM under the legacy payload versions (0 and
// 1), which is most significant byte first on the wire. No operation throws or logs; a refused
// operation gives 0 or leaves its destination untouched. None of them owns the packet or the
// context, which must outlive them. The payload's layout is worked out from the context without
// allocating; the audio buffer over the payload is made only when an operation needs one, so
// reading interleaved PCM into floats allocates nothing.
#pragma once

#include <memory>
#include <optional>

#include "jsonmsg/rtp/RtpIoInfo.h"
#include "media/AudioBuffer.h"
#include "media/codecs/AudioCodecSync.h"
#include "net/Packet.h"

namespace Network {

// Names one packet whose first 12 bytes are the RTP header.
class RtpPacketView {
 public:
  explicit RtpPacketView(Packet& packet) : m_packet(&packet) {}

  Packet& GetPacket() const { return *m_packet; }
  std::uint8_t* Data() const { return reinterpret_cast<std::uint8_t*>(m_packet->GetDataPtr()); }
  std::size_t Size() const { return m_packet->GetDataSize(); }

 private:
  Packet* m_packet;
};

class RtpAudioPacketView {
 public:
  RtpAudioPacketView(const RtpPacketView& packet, const RtpTransportContext& context);
  virtual ~RtpAudioPacketView() = default;
  RtpAudioPacketView(const RtpAudioPacketView&) = delete;
  RtpAudioPacketView& operator=(const RtpAudioPacketView&) = delete;

  virtual bool IsValidRtpFormat() const;
  // Legacy versions, interleaved 24-bit only: exchanges the outer bytes of every sample in place.
  void SwapBytesForLegacyPcm24();
  // Empty for a packet without a valid payload.
  const media::AudioBufferPtr& GetPayloadBuffer() const { return _Payload(); }

 protected:
  // The buffer over the payload, made on first use.
  const media::AudioBufferPtr& _Payload() const;
  // Payload frames; 0 without a valid PCM payload.
  std::int64_t _Frames() const;
  bool _IsLegacyPcm24() const;
  // A valid interleaved PCM payload of 2, 3 or 4 bytes, with the channel and start inside it.
  bool _ChannelAddressable(unsigned long channel, unsigned long start) const;
  // The payload's sample layout: the context's format in least-significant-byte-first order.
  const media::PcmFormatInfo& _PcmInfo() const { return media::GetPcmFormatInfo(m_payloadType); }
  bool _IsPcm() const { return m_valid && media::IsPcmAudioType(m_payloadType); }

  const RtpPacketView& m_packet;
  const RtpTransportContext& m_context;
  // What the payload buffer is (or would be), known without making it.
  bool m_valid = false;
  media::AudioCodecType m_payloadType = media::AudioCodecType::Undefined;
  std::uint32_t m_channels = 0;
  std::int64_t m_frames = 0;

 private:
  mutable media::AudioBufferPtr m_payload;
  mutable bool m_payloadMade = false;
};

class IRtpAudioPacketizer {
 public:
  virtual const RtpTransportContext& GetTransportContext() = 0;
  virtual media::SampleCounter PutFrameToRtpPacket(const float** channels, unsigned int numChannels,
                                                   const media::SampleCounter& count,
                                                   const media::SampleCounter& srcOffset) = 0;
  virtual media::SampleCounter PutFrameToRtpPacket(const media::AudioBuffer& src) = 0;
  virtual media::SampleCounter PutFrameToRtpPacket(const media::AudioBuffer& src, const media::SampleCounter& count,
                                                   const media::SampleCounter& srcOffset) = 0;

 protected:
  ~IRtpAudioPacketizer() = default;
};

// Fills a zeroed packet in successive puts; after every put the packet can be sent as it is.
class RtpAudioPacketizerPcm : public RtpAudioPacketView, public IRtpAudioPacketizer {
 public:
  RtpAudioPacketizerPcm(const RtpPacketView& packet, const RtpTransportContext& context);

  const RtpTransportContext& GetTransportContext() override { return m_context; }
  media::SampleCounter PutFrameToRtpPacket(const media::AudioBuffer& src, const media::SampleCounter& count,
                                           const media::SampleCounter& srcOffset) override;
  media::SampleCounter PutFrameToRtpPacket(const media::AudioBuffer& src) override;
  media::SampleCounter PutFrameToRtpPacket(const float** channels, unsigned int numChannels,
                                           const media::SampleCounter& count,
                                           const media::SampleCounter& srcOffset) override;
  // One channel from floats (clipped to -1..1, scaled by 2^15-1, 2^23-1 or 2^31); frames written
  // stays.
  void PutPcmAudioChannel(const float* values, unsigned long channel, unsigned long start, unsigned long count);
  void ZeroPcmAudioChannel(unsigned long channel, unsigned long start, unsigned long count);

  std::uint64_t GetFramesWritten() const { return m_framesWritten; }

 private:
  // 16 bits or more, least significant byte first.
  bool _PutsAllowed() const;
  // Runs one put with the legacy layout undone around it; counts what it wrote.
  template <class Put>
  media::SampleCounter _Put(Put put);

  std::uint64_t m_framesWritten = 0;
};

class IRtpAudioDepacketizer {
 public:
  virtual ~IRtpAudioDepacketizer() = default;
  virtual const RtpTransportContext& GetTransportContext() = 0;
  virtual unsigned GetNumOfChannels() const = 0;
  virtual media::SampleCounter GetNumOfSamples() const = 0;
  virtual media::SampleCounter GetFrameFromRtpPacket(media::AudioBuffer& dst, const media::SampleCounter& count,
                                                     const media::SampleCounter& packetOffset,
                                                     const media::SampleCounter& dstOffset) = 0;
  virtual media::SampleCounter GetFrameFromRtpPacket(float** channels, unsigned int numChannels,
                                                     const media::SampleCounter& count,
                                                     const media::SampleCounter& packetOffset,
                                                     const media::SampleCounter& dstOffset) = 0;
  virtual void GetPcmAudioChannel(float* dst, unsigned long channel, unsigned long numChannels, unsigned long start,
                                  unsigned long count) = 0;
};

class RtpAudioDepacketizerPcm : public RtpAudioPacketView, public IRtpAudioDepacketizer {
 public:
  // Brings a legacy 24-bit payload into least-significant-byte-first order, in place.
  RtpAudioDepacketizerPcm(const RtpPacketView& packet, const RtpTransportContext& context);

  const RtpTransportContext& GetTransportContext() override { return m_context; }
  unsigned GetNumOfChannels() const override;
  media::SampleCounter GetNumOfSamples() const override;
  media::SampleCounter GetFrameFromRtpPacket(media::AudioBuffer& dst, const media::SampleCounter& count,
                                             const media::SampleCounter& packetOffset,
                                             const media::SampleCounter& dstOffset) override;
  media::SampleCounter GetFrameFromRtpPacket(float** channels, unsigned int numChannels,
                                             const media::SampleCounter& count,
                                             const media::SampleCounter& packetOffset,
                                             const media::SampleCounter& dstOffset) override;
  // count 0 (or past the end): to the last frame. Not clipped: -32768 reads below -1.
  void GetPcmAudioChannel(float* dst, unsigned long channel, unsigned long numChannels, unsigned long start,
                          unsigned long count) override;
  // Frames from packetOffset on, at most count of them, into interleaved floats (every channel,
  // frame after frame) at dst; the frames written. Converts as GetFrameFromRtpPacket does.
  media::SampleCounter GetInterleavedFloats(float* dst, const media::SampleCounter& count,
                                            const media::SampleCounter& packetOffset);
  // A buffer of the context's format as 32-bit float over the caller's memory, one packet long.
  media::AudioBufferPtr CreateInterimBufferFromData(float* data, bool planar) const;

 private:
  // Interleaved 16-, 24- or 32-bit samples (fixed or float), which the direct loops convert.
  bool _DirectLayout() const;
};

class RtpAudioDepacketizerCompressed : public RtpAudioPacketView, public IRtpAudioDepacketizer {
 public:
  RtpAudioDepacketizerCompressed(const RtpPacketView& packet, const RtpTransportContext& context,
                                 std::shared_ptr<media::IAudioStreamDecoderSync> decoder);

  const RtpTransportContext& GetTransportContext() override { return m_context; }
  unsigned GetNumOfChannels() const override;
  media::SampleCounter GetNumOfSamples() const override;
  // The whole frame at dstOffset; 0 for a frame of another channel count or, for Opus, of
  // another length than the decoder's frame. An empty Opus payload decodes as a lost frame.
  media::SampleCounter GetFrameFromRtpPacket(media::AudioBuffer& dst, const media::SampleCounter& count,
                                             const media::SampleCounter& packetOffset,
                                             const media::SampleCounter& dstOffset) override;
  media::SampleCounter GetFrameFromRtpPacket(float** channels, unsigned int numChannels,
                                             const media::SampleCounter& count,
                                             const media::SampleCounter& packetOffset,
                                             const media::SampleCounter& dstOffset) override;
  void GetPcmAudioChannel(float*, unsigned long, unsigned long, unsigned long, unsigned long) override {}

 private:
  const unsigned char* _PayloadBytes() const;
  unsigned long _PayloadLength() const;

  std::shared_ptr<media::IAudioStreamDecoderSync> m_decoder;
};

// A compressed frame too long for one datagram travels as fragments: the X bit set, then
// 0x0001, 0x0000, the index and the count (16 bits each, big-endian) and up to 1452 frame bytes.
inline constexpr std::size_t kRtpFragmentHeaderBytes = 20;
inline constexpr std::size_t kRtpFragmentDataBytes = 1452;

struct RtpFragmentPosition {
  std::uint16_t index = 0;
  std::uint16_t count = 0;
};

// Fragments for a frame of that many bytes: 0 when it goes whole (it fits a 1472-byte datagram,
// or travels through a packet pipe), empty when it would need more than 65535 and is not sent.
std::optional<std::uint32_t> RtpFragmentCount(std::size_t frameBytes, bool overPipe);
// Makes `packet` fragment `index` of `count` of the frame behind the 12 header bytes it holds;
// false for an index outside the frame.
bool WriteRtpFragment(Packet& packet, const std::uint8_t* frame, std::size_t frameBytes, std::uint16_t index,
                      std::uint16_t count);
// The position of a received fragment; empty unless it has the X bit, at least 20 bytes, a count
// above 0 and an index below the count.
std::optional<RtpFragmentPosition> ReadRtpFragment(const std::uint8_t* data, std::size_t size);

}  // namespace Network
