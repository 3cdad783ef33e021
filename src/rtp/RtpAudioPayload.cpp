#include "rtp/RtpAudioPayload.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "rtp/RtpHeader.h"
#include "rtp/RtpIoFormats.h"

namespace Network {

namespace {

constexpr std::size_t kHeaderBytes = RtpHeader::kSize;

bool IsLegacyVersion(RtpPayloadProtocolVersion version) {
  return version == RtpPayloadProtocolVersion::Legacy || version == RtpPayloadProtocolVersion::LegacyCorrection;
}

// Float to sample with the per-channel rules: limits first, then truncation toward zero.
std::int32_t FloatToInt(float v, double scale, std::int32_t high, std::int32_t low) {
  if (v >= 1.0f) return high;
  if (v <= -1.0f) return low;
  if (std::isnan(v)) return 0;
  return static_cast<std::int32_t>(std::trunc(static_cast<double>(v) * scale));
}

}  // namespace

// ---- view ------------------------------------------------------------------------------------

RtpAudioPacketView::RtpAudioPacketView(const RtpPacketView& packet, const RtpTransportContext& context)
    : m_packet(packet), m_context(context) {
  if (packet.Size() <= kHeaderBytes) return;
  // The checks the payload buffer would make: a valid format and, for PCM, whole frames.
  media::AudioFormat format = context.Format;
  format.SetCodecType(IRtpIo::ToIntelByteOrder(format.GetCodecType()));
  if (!format.IsValidAudioFormat()) return;
  const std::size_t bytes = packet.Size() - kHeaderBytes;
  if (format.IsPcmAudioFormat() && media::CheckDataSizeForPcmFormat(format, bytes) != 0) return;
  m_valid = true;
  m_payloadType = format.GetCodecType();
  m_channels = format.GetNumberOfChannels();
  if (format.IsPcmAudioFormat()) {
    const std::size_t frame = std::size_t{m_channels} * media::GetPcmFormatInfo(m_payloadType).bytesPerSample;
    m_frames = static_cast<std::int64_t>(bytes / frame);
  }
}

const media::AudioBufferPtr& RtpAudioPacketView::_Payload() const {
  if (!m_payloadMade && m_valid) {
    media::AudioFormat format = m_context.Format;
    format.SetCodecType(m_payloadType);
    m_payload = media::AudioBuffer::AllocateAndAttachMemory(format, m_packet.Data() + kHeaderBytes,
                                                            m_packet.Size() - kHeaderBytes, 0);
  }
  m_payloadMade = true;
  return m_payload;
}

bool RtpAudioPacketView::IsValidRtpFormat() const { return m_valid; }

std::int64_t RtpAudioPacketView::_Frames() const { return _IsPcm() ? m_frames : 0; }

bool RtpAudioPacketView::_IsLegacyPcm24() const {
  if (!IsLegacyVersion(m_context.PayloadProtocolVersion) || !_IsPcm()) return false;
  return _PcmInfo().bytesPerSample == 3 && !_PcmInfo().isPlanar;
}

void RtpAudioPacketView::SwapBytesForLegacyPcm24() {
  if (!_IsLegacyPcm24()) return;
  std::uint8_t* bytes = m_packet.Data() + kHeaderBytes;
  const std::size_t groups = (m_packet.Size() - kHeaderBytes) / 3;
  for (std::size_t i = 0; i < groups; ++i) std::swap(bytes[i * 3], bytes[i * 3 + 2]);
}

bool RtpAudioPacketView::_ChannelAddressable(unsigned long channel, unsigned long start) const {
  if (!_IsPcm()) return false;
  const media::PcmFormatInfo& info = _PcmInfo();
  if (info.isPlanar || info.bytesPerSample < 2 || info.bytesPerSample > 4) return false;
  return channel < m_channels && static_cast<std::int64_t>(start) < _Frames();
}

// ---- PCM packetizer ----------------------------------------------------------------------------

RtpAudioPacketizerPcm::RtpAudioPacketizerPcm(const RtpPacketView& packet, const RtpTransportContext& context)
    : RtpAudioPacketView(packet, context) {
  SwapBytesForLegacyPcm24();
}

bool RtpAudioPacketizerPcm::_PutsAllowed() const {
  return _Payload() && _Payload()->IsPcmAudioBuffer() && IRtpIo::IsIntelByteOrder(_Payload()->GetAudioCodecType());
}

template <class Put>
media::SampleCounter RtpAudioPacketizerPcm::_Put(Put put) {
  const std::int64_t free = _Frames() - static_cast<std::int64_t>(m_framesWritten);
  if (free <= 0) return 0;
  // Samples already written are in the wire layout; the audio routines write the other one.
  if (m_framesWritten > 0) SwapBytesForLegacyPcm24();
  const std::int64_t written = std::max<std::int64_t>(put(free).Get(), 0);
  m_framesWritten += static_cast<std::uint64_t>(written);
  SwapBytesForLegacyPcm24();
  return written;
}

media::SampleCounter RtpAudioPacketizerPcm::PutFrameToRtpPacket(const media::AudioBuffer& src,
                                                                const media::SampleCounter& count,
                                                                const media::SampleCounter& srcOffset) {
  if (!_PutsAllowed() || count.Get() <= 0) return 0;
  return _Put([&](std::int64_t free) {
    return _Payload()->CopyAudio(src, static_cast<std::int64_t>(m_framesWritten), srcOffset,
                                 std::min(count.Get(), free));
  });
}

media::SampleCounter RtpAudioPacketizerPcm::PutFrameToRtpPacket(const media::AudioBuffer& src) {
  if (!_Payload() || !_Payload()->IsPcmAudioBuffer() || !src.IsValidAudioBuffer() ||
      src.GetNumChannels() != _Payload()->GetNumChannels()) {
    return 0;
  }
  const std::int64_t frames = src.GetNumPcmSamples().Get();
  if (frames <= 0) return 0;
  return _Put([&](std::int64_t free) {
    return _Payload()->CopyAudio(src, static_cast<std::int64_t>(m_framesWritten), 0, std::min(frames, free));
  });
}

media::SampleCounter RtpAudioPacketizerPcm::PutFrameToRtpPacket(const float** channels, unsigned int numChannels,
                                                                const media::SampleCounter& count,
                                                                const media::SampleCounter& srcOffset) {
  if (channels == nullptr || !_PutsAllowed() || numChannels != _Payload()->GetNumChannels() ||
      numChannels != m_context.Format.GetNumberOfChannels() || count.Get() <= 0) {
    return 0;
  }
  return _Put([&](std::int64_t free) {
    return _Payload()->GatherAudioToBuffer(static_cast<std::int64_t>(m_framesWritten),
                                           reinterpret_cast<const void* const*>(channels), 32, true, srcOffset,
                                           std::min(count.Get(), free));
  });
}

void RtpAudioPacketizerPcm::PutPcmAudioChannel(const float* values, unsigned long channel, unsigned long start,
                                               unsigned long count) {
  if (values == nullptr || !_ChannelAddressable(channel, start)) return;
  const media::PcmFormatInfo& info = media::GetPcmFormatInfo(_Payload()->GetAudioCodecType());
  const std::size_t width = info.bytesPerSample;
  const std::size_t step = _Payload()->GetNumChannels() * width;
  const std::size_t n = std::min<std::size_t>(count, static_cast<std::size_t>(_Frames()) - start);
  std::uint8_t* at = m_packet.Data() + kHeaderBytes + start * step + channel * width;
  const bool msbFirst = IsLegacyVersion(m_context.PayloadProtocolVersion);
  for (std::size_t k = 0; k < n; ++k, at += step) {
    const float v = values[k];
    if (width == 2) {
      const auto s = static_cast<std::uint16_t>(FloatToInt(v, 32767.0, 32767, -32767));
      at[0] = static_cast<std::uint8_t>(s);
      at[1] = static_cast<std::uint8_t>(s >> 8);
    } else if (width == 3) {
      const auto s = static_cast<std::uint32_t>(FloatToInt(v, 8388607.0, 8388607, -8388608));
      const std::uint8_t b[3] = {static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(s >> 8),
                                 static_cast<std::uint8_t>(s >> 16)};
      at[0] = msbFirst ? b[2] : b[0];
      at[1] = b[1];
      at[2] = msbFirst ? b[0] : b[2];
    } else if (info.isFloat) {
      const float f = v >= 1.0f ? 1.0f : (v <= -1.0f ? -1.0f : v);
      std::memcpy(at, &f, 4);
    } else {
      const auto s = static_cast<std::uint32_t>(FloatToInt(v, 2147483648.0, 2147483647, INT32_MIN));
      for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(s >> (8 * i));
    }
  }
}

void RtpAudioPacketizerPcm::ZeroPcmAudioChannel(unsigned long channel, unsigned long start, unsigned long count) {
  if (!_ChannelAddressable(channel, start)) return;
  const std::size_t width = media::GetPcmFormatInfo(_Payload()->GetAudioCodecType()).bytesPerSample;
  const std::size_t step = _Payload()->GetNumChannels() * width;
  const std::size_t n = std::min<std::size_t>(count, static_cast<std::size_t>(_Frames()) - start);
  std::uint8_t* at = m_packet.Data() + kHeaderBytes + start * step + channel * width;
  for (std::size_t k = 0; k < n; ++k, at += step) std::memset(at, 0, width);
}

// ---- PCM depacketizer ----------------------------------------------------------------------------

namespace {

// One sample of the payload as the audio routines read it (full scale 2^(bits-1)); 24-bit
// samples are least significant byte first.
template <unsigned Width, bool IsFloat>
float LoadSample(const std::uint8_t* at) {
  if constexpr (IsFloat) {
    float f;
    std::memcpy(&f, at, 4);
    return f;
  } else if constexpr (Width == 2) {
    const auto s = static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
    return static_cast<float>(s) * 0x1p-15f;
  } else if constexpr (Width == 3) {
    // The top byte shifted into place and back carries the sign.
    const std::uint32_t u = std::uint32_t{at[0]} << 8 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 24;
    return static_cast<float>(static_cast<std::int32_t>(u) >> 8) * 0x1p-23f;
  } else {
    std::uint32_t u;
    std::memcpy(&u, at, 4);
    return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(u)) * 0x1p-31);
  }
}

// Frames [from, from + n) of an interleaved payload into one buffer per channel (null: skipped),
// from dstOffset on. Mono and stereo go frame by frame with the channel count known here.
template <unsigned Width, bool IsFloat, std::uint32_t Channels>
void ScatterFramesOf(float* const* dst, std::size_t dstOffset, const std::uint8_t* payload, std::size_t from,
                     std::size_t n) {
  float* out[Channels];
  for (std::uint32_t c = 0; c < Channels; ++c) out[c] = dst[c] + dstOffset;
  const std::uint8_t* in = payload + from * Channels * Width;
  for (std::size_t f = 0; f < n; ++f) {
    for (std::uint32_t c = 0; c < Channels; ++c, in += Width) out[c][f] = LoadSample<Width, IsFloat>(in);
  }
}

template <unsigned Width, bool IsFloat>
void ScatterFrames(float* const* dst, std::size_t dstOffset, const std::uint8_t* payload, std::size_t from,
                   std::size_t n, std::uint32_t channels) {
  const bool all = std::all_of(dst, dst + channels, [](const float* p) { return p != nullptr; });
  if (all && channels == 1) return ScatterFramesOf<Width, IsFloat, 1>(dst, dstOffset, payload, from, n);
  if (all && channels == 2) return ScatterFramesOf<Width, IsFloat, 2>(dst, dstOffset, payload, from, n);
  const std::size_t step = std::size_t{channels} * Width;
  for (std::uint32_t c = 0; c < channels; ++c) {
    float* out = dst[c];
    if (out == nullptr) continue;
    out += dstOffset;
    const std::uint8_t* in = payload + from * step + std::size_t{c} * Width;
    for (std::size_t f = 0; f < n; ++f, in += step) out[f] = LoadSample<Width, IsFloat>(in);
  }
}

// Frames [from, from + n) of an interleaved payload into interleaved floats.
template <unsigned Width, bool IsFloat>
void CopyFrames(float* dst, const std::uint8_t* payload, std::size_t from, std::size_t n, std::uint32_t channels) {
  const std::size_t samples = n * channels;
  const std::uint8_t* in = payload + from * std::size_t{channels} * Width;
  for (std::size_t k = 0; k < samples; ++k, in += Width) dst[k] = LoadSample<Width, IsFloat>(in);
}

// Calls `run` with the sample width and float flag of a layout the direct loops take.
template <class Run>
void WithLayout(const media::PcmFormatInfo& info, Run run) {
  if (info.isFloat) {
    run(std::integral_constant<unsigned, 4>{}, std::true_type{});
  } else if (info.bytesPerSample == 2) {
    run(std::integral_constant<unsigned, 2>{}, std::false_type{});
  } else if (info.bytesPerSample == 3) {
    run(std::integral_constant<unsigned, 3>{}, std::false_type{});
  } else {
    run(std::integral_constant<unsigned, 4>{}, std::false_type{});
  }
}

}  // namespace

RtpAudioDepacketizerPcm::RtpAudioDepacketizerPcm(const RtpPacketView& packet, const RtpTransportContext& context)
    : RtpAudioPacketView(packet, context) {
  SwapBytesForLegacyPcm24();
}

bool RtpAudioDepacketizerPcm::_DirectLayout() const {
  if (!_IsPcm() || !IRtpIo::IsIntelByteOrder(m_payloadType)) return false;
  const media::PcmFormatInfo& info = _PcmInfo();
  if (info.isPlanar && m_channels != 1) return false;
  if (info.isFloat) return info.bytesPerSample == 4;
  return info.bytesPerSample >= 2 && info.bytesPerSample <= 4;
}

unsigned RtpAudioDepacketizerPcm::GetNumOfChannels() const { return m_valid ? m_channels : 0; }

media::SampleCounter RtpAudioDepacketizerPcm::GetNumOfSamples() const { return _Frames(); }

media::SampleCounter RtpAudioDepacketizerPcm::GetFrameFromRtpPacket(media::AudioBuffer& dst,
                                                                    const media::SampleCounter& count,
                                                                    const media::SampleCounter& packetOffset,
                                                                    const media::SampleCounter& dstOffset) {
  if (!_IsPcm() || !_Payload()) return 0;
  return dst.CopyAudio(*_Payload(), dstOffset, packetOffset, count);
}

media::SampleCounter RtpAudioDepacketizerPcm::GetFrameFromRtpPacket(float** channels, unsigned int,
                                                                    const media::SampleCounter& count,
                                                                    const media::SampleCounter& packetOffset,
                                                                    const media::SampleCounter& dstOffset) {
  if (channels == nullptr || !_IsPcm() || !IRtpIo::IsIntelByteOrder(m_payloadType)) return 0;
  if (!_DirectLayout()) {
    return _Payload() ? _Payload()->ScatterAudioFromBuffer(reinterpret_cast<void* const*>(channels), 32, true,
                                                           dstOffset, count, packetOffset)
                      : 0;
  }
  const std::int64_t frames = _Frames();
  if (frames < 1 || dstOffset.Get() < 0 || count.Get() < 0 || packetOffset.Get() < 0 || packetOffset.Get() >= frames)
    return 0;
  const std::int64_t n = std::min(count.Get(), frames - packetOffset.Get());
  if (n == 0) return 0;
  const std::uint8_t* payload = m_packet.Data() + kHeaderBytes;
  WithLayout(_PcmInfo(), [&](auto width, auto isFloat) {
    ScatterFrames<decltype(width)::value, decltype(isFloat)::value>(
        channels, static_cast<std::size_t>(dstOffset.Get()), payload, static_cast<std::size_t>(packetOffset.Get()),
        static_cast<std::size_t>(n), m_channels);
  });
  return n;
}

media::SampleCounter RtpAudioDepacketizerPcm::GetInterleavedFloats(float* dst, const media::SampleCounter& count,
                                                                   const media::SampleCounter& packetOffset) {
  if (dst == nullptr || count.Get() <= 0 || !_IsPcm()) return 0;
  if (!_DirectLayout()) {
    media::AudioFormat format = m_context.Format;
    format.Setup(media::AudioCodecType::PCM32Float, format.GetSampleFrequency(), format.GetNumberOfChannels(), {});
    auto buffer = media::AudioBuffer::AllocateAndAttachMemory<float>(format, dst, count, count);
    return buffer ? GetFrameFromRtpPacket(*buffer, count, packetOffset, 0) : 0;
  }
  const std::int64_t frames = _Frames();
  if (packetOffset.Get() < 0 || packetOffset.Get() >= frames) return 0;
  const std::int64_t n = std::min(count.Get(), frames - packetOffset.Get());
  const std::uint8_t* payload = m_packet.Data() + kHeaderBytes;
  WithLayout(_PcmInfo(), [&](auto width, auto isFloat) {
    CopyFrames<decltype(width)::value, decltype(isFloat)::value>(
        dst, payload, static_cast<std::size_t>(packetOffset.Get()), static_cast<std::size_t>(n), m_channels);
  });
  return n;
}

void RtpAudioDepacketizerPcm::GetPcmAudioChannel(float* dst, unsigned long channel, unsigned long, unsigned long start,
                                                 unsigned long count) {
  if (dst == nullptr || m_packet.Size() < kHeaderBytes) return;
  const auto* header = reinterpret_cast<const RtpHeader*>(m_packet.Data());
  if (!header->IsAudioPayload() || !_ChannelAddressable(channel, start)) return;
  const media::PcmFormatInfo& info = _PcmInfo();
  const std::size_t width = info.bytesPerSample;
  const std::size_t step = m_channels * width;
  const std::size_t left = static_cast<std::size_t>(_Frames()) - start;
  const std::size_t n = count == 0 || count > left ? left : count;
  const std::uint8_t* at = m_packet.Data() + kHeaderBytes + start * step + channel * width;
  for (std::size_t k = 0; k < n; ++k, at += step) {
    if (width == 2) {
      const auto s = static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
      dst[k] = static_cast<float>(s) * (1.0f / 32767.0f);
    } else if (width == 3) {
      std::int32_t s = at[0] | (at[1] << 8) | (at[2] << 16);
      if ((s & 0x800000) != 0) s -= 0x1000000;
      dst[k] = static_cast<float>(s) * (1.0f / 8388607.0f);
    } else if (info.isFloat) {
      std::memcpy(&dst[k], at, 4);
    } else {
      const std::uint32_t u = static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
                              (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
      dst[k] = static_cast<float>(static_cast<double>(static_cast<std::int32_t>(u)) / 2147483648.0);
    }
  }
}

media::AudioBufferPtr RtpAudioDepacketizerPcm::CreateInterimBufferFromData(float* data, bool planar) const {
  const std::int64_t frames = _Frames();
  if (data == nullptr || frames <= 0) return {};
  media::AudioFormat format = m_context.Format;
  format.SetCodecType(planar ? media::AudioCodecType::PCM32FloatP : media::AudioCodecType::PCM32Float);
  return media::AudioBuffer::AllocateAndAttachMemory<float>(format, data, frames, 0);
}

// ---- compressed depacketizer -----------------------------------------------------------------------

RtpAudioDepacketizerCompressed::RtpAudioDepacketizerCompressed(const RtpPacketView& packet,
                                                               const RtpTransportContext& context,
                                                               std::shared_ptr<media::IAudioStreamDecoderSync> decoder)
    : RtpAudioPacketView(packet, context), m_decoder(std::move(decoder)) {}

const unsigned char* RtpAudioDepacketizerCompressed::_PayloadBytes() const {
  return _Payload() ? _Payload()->GetMemoryPtr() : nullptr;
}

unsigned long RtpAudioDepacketizerCompressed::_PayloadLength() const {
  return _Payload() ? static_cast<unsigned long>(_Payload()->GetDataSize()) : 0;
}

unsigned RtpAudioDepacketizerCompressed::GetNumOfChannels() const {
  return m_decoder ? m_decoder->GetNumEncodedChannels(_PayloadBytes(), _PayloadLength()) : 0;
}

media::SampleCounter RtpAudioDepacketizerCompressed::GetNumOfSamples() const {
  return m_decoder ? m_decoder->GetNumEncodedSamples(_PayloadBytes(), _PayloadLength()) : 0;
}

media::SampleCounter RtpAudioDepacketizerCompressed::GetFrameFromRtpPacket(media::AudioBuffer& dst,
                                                                           const media::SampleCounter& count,
                                                                           const media::SampleCounter&,
                                                                           const media::SampleCounter& dstOffset) {
  if (!m_decoder || dstOffset.Get() < 0) return 0;
  // The room given: `count` when set, else what the buffer's memory holds from the offset on. A
  // frame of the network that does not fit is refused whole, never decoded past it.
  std::int64_t room = count.Get();
  if (room <= 0) {
    const media::AudioFormat* held = dst.GetAudioFormat();
    const std::uint32_t frameSize = held != nullptr && held->IsPcmAudioFormat() ? held->GetPcmFrameSize() : 0;
    room = frameSize == 0 ? 0 : static_cast<std::int64_t>(dst.GetMemorySize() / frameSize) - dstOffset.Get();
  }
  const media::AudioFormat& format = GetTransportContext().Format;
  const bool opus = format.GetCodecType() == media::AudioCodecType::OPUS;
  if (!_Payload()) {
    if (!opus || m_decoder->GetNumSamplesPerFrame().Get() > room) return 0;
    return m_decoder->Decode({}, dst, dstOffset);
  }
  if (!_Payload()->IsCompressedAudioBuffer()) return 0;
  if (m_decoder->GetNumEncodedChannels(_PayloadBytes(), _PayloadLength()) != format.GetNumberOfChannels()) return 0;
  const media::SampleCounter n = m_decoder->GetNumEncodedSamples(_PayloadBytes(), _PayloadLength());
  if (n.Get() > room) return 0;
  if (opus && n != m_decoder->GetNumSamplesPerFrame()) return 0;
  return m_decoder->Decode(_Payload()->GetBufferPtr(), dst, dstOffset) == n ? n : 0;
}

media::SampleCounter RtpAudioDepacketizerCompressed::GetFrameFromRtpPacket(float** channels, unsigned int,
                                                                           const media::SampleCounter& count,
                                                                           const media::SampleCounter& packetOffset,
                                                                           const media::SampleCounter& dstOffset) {
  if (channels == nullptr || !IsValidRtpFormat() || !_Payload()->IsCompressedAudioBuffer() || !m_decoder) return 0;
  const media::SampleCounter frames = GetNumOfSamples();
  if (frames.Get() <= 0) return 0;
  media::AudioFormat format = m_context.Format;
  format.Setup(media::AudioCodecType::PCM32Float, format.GetSampleFrequency(), format.GetNumberOfChannels(), {});
  const media::AudioBufferPtr decoded = media::AudioBuffer::Allocate(format, frames);
  if (!decoded) return 0;
  m_decoder->Decode(_Payload()->GetBufferPtr(), *decoded, 0);
  return decoded->ScatterAudioFromBuffer(reinterpret_cast<void* const*>(channels), 32, true, dstOffset, count,
                                         packetOffset);
}

// ---- fragments ---------------------------------------------------------------------------------

std::optional<std::uint32_t> RtpFragmentCount(std::size_t frameBytes, bool overPipe) {
  if (overPipe || frameBytes + kHeaderBytes <= 1472) return 0;
  const std::size_t count = frameBytes / kRtpFragmentDataBytes + 1;
  if (count > 0xFFFF) return std::nullopt;
  return static_cast<std::uint32_t>(count);
}

bool WriteRtpFragment(Packet& packet, const std::uint8_t* frame, std::size_t frameBytes, std::uint16_t index,
                      std::uint16_t count) {
  const std::size_t from = std::size_t{index} * kRtpFragmentDataBytes;
  if (index >= count || packet.GetDataSize() < kHeaderBytes || from > frameBytes) return false;
  const std::size_t bytes = std::min(kRtpFragmentDataBytes, frameBytes - from);
  packet.SetDataSize(kRtpFragmentHeaderBytes + bytes);
  auto* p = reinterpret_cast<std::uint8_t*>(packet.GetDataPtr());
  p[0] = static_cast<std::uint8_t>(p[0] | 0x10);
  const std::uint8_t extension[8] = {0x00,
                                     0x01,
                                     0x00,
                                     0x00,
                                     static_cast<std::uint8_t>(index >> 8),
                                     static_cast<std::uint8_t>(index),
                                     static_cast<std::uint8_t>(count >> 8),
                                     static_cast<std::uint8_t>(count)};
  std::memcpy(p + kHeaderBytes, extension, sizeof extension);
  if (bytes != 0) std::memcpy(p + kRtpFragmentHeaderBytes, frame + from, bytes);
  return true;
}

std::optional<RtpFragmentPosition> ReadRtpFragment(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < kRtpFragmentHeaderBytes || (data[0] & 0x10) == 0) return std::nullopt;
  RtpFragmentPosition position;
  position.index = static_cast<std::uint16_t>((data[16] << 8) | data[17]);
  position.count = static_cast<std::uint16_t>((data[18] << 8) | data[19]);
  if (position.count == 0 || position.index >= position.count) return std::nullopt;
  return position;
}

}  // namespace Network
