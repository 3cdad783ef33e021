/*
 * Converts between float audio and the PCM samples in an RTP payload, and allocates packets sized
 * for a payload type. The audio functions first ask LayoutOf where the frames lie, which it works
 * out from the header and the data size, then clamp the requested range to those frames before
 * touching a byte. The payload type must therefore be in the header, and the data size set, before
 * audio is written. The whole-frame and per-channel forms share the byte helpers but scale 24-bit
 * samples differently.
 */
#include "rtp/RtpPacket.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace Network {

namespace {

// Where the payload's frames lie; `bps` 0 when the packet has no PCM layout.
struct Layout {
  std::uint8_t* payload = nullptr;
  std::size_t bps = 0;
  std::size_t channels = 0;
  std::size_t frameSize = 0;
  std::size_t frames = 0;
};

// A missing header or a type without PCM samples leaves bps at 0, so callers need only that one
// test before using the payload.
Layout LayoutOf(const Packet* packet) {
  Layout l;
  if (!RtpPacket::HasHeader(packet)) return l;
  auto* header = reinterpret_cast<const RtpHeader*>(packet->GetDataPtr());
  l.bps = header->AudioPayloadBytePerSample();
  l.channels = header->AudioPayloadChannels();
  l.frameSize = l.bps * l.channels;
  if (l.frameSize == 0) {
    l.bps = 0;
    return l;
  }
  l.payload = reinterpret_cast<std::uint8_t*>(packet->GetDataPtr()) + RtpHeader::kSize;
  // The division drops a trailing partial frame: 290 payload bytes of 24-bit stereo, 6 bytes a
  // frame, give 48 frames and 2 bytes that are never touched.
  l.frames = (packet->GetDataSize() - RtpHeader::kSize) / l.frameSize;
  return l;
}

// The range is symmetric, so -32768 is never produced. The fraction is cut towards zero: 0.5 gives
// 16383.5 and is stored as 16383. NaN is caught first because converting it to an integer is
// undefined.
std::int32_t To16(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 1.0f) return 32767;
  if (v <= -1.0f) return -32767;
  return static_cast<std::int32_t>(static_cast<double>(v) * 32767.0);
}

// Whole-frame writing: single-precision product, -1.0 gives -8388607.
std::int32_t To24Frame(float v) {
  if (std::isnan(v)) return 0;
  if (v > 1.0f) return 8388607;
  if (v < -1.0f) return -8388608;
  return static_cast<std::int32_t>(v * 8388607.0f);
}

// Per-channel writing: double-precision product, -1.0 gives -8388608.
std::int32_t To24Chan(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 1.0f) return 8388607;
  if (v <= -1.0f) return -8388608;
  return static_cast<std::int32_t>(static_cast<double>(v) * 8388607.0);
}

void Put16(std::uint8_t* p, std::int32_t s) {
  const auto u = static_cast<std::uint32_t>(s);
  p[0] = static_cast<std::uint8_t>(u & 0xFF);
  p[1] = static_cast<std::uint8_t>((u >> 8) & 0xFF);
}

void Put24(std::uint8_t* p, std::int32_t s) {
  const auto u = static_cast<std::uint32_t>(s);
  p[0] = static_cast<std::uint8_t>((u >> 16) & 0xFF);
  p[1] = static_cast<std::uint8_t>((u >> 8) & 0xFF);
  p[2] = static_cast<std::uint8_t>(u & 0xFF);
}

float Get16(const std::uint8_t* p) {
  const auto s = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
  // Divides by the same 32767 that To16 multiplies by, so full scale comes back as exactly 1.0. A
  // received -32768 comes out slightly below -1.0.
  return static_cast<float>(s) / 32767.0f;
}

float Get24(const std::uint8_t* p) {
  std::int32_t s = (p[0] << 16) | (p[1] << 8) | p[2];
  // Extends the sign of a 24-bit value: bytes FF FF FF read as 16777215, and subtracting 16777216
  // gives -1.
  if ((s & 0x800000) != 0) s -= 0x1000000;
  return static_cast<float>(s) / 8388607.0f;
}

static_assert(std::endian::native == std::endian::little, "16-bit payload samples are stored as host words");

// One channel of 16-bit samples, four at a time: NaN to 0, clipped to +-1.0, the exact double
// product truncated, as To16 does for one value.
void Put16Chan(const float* src, std::size_t frames, std::uint8_t* out, std::size_t stride) {
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 minusOne = _mm_set1_ps(-1.0f);
  const __m128d scale = _mm_set1_pd(32767.0);
  std::size_t k = 0;
  for (; k + 4 <= frames; k += 4) {
    __m128 v = _mm_loadu_ps(src + k);
    // The compare yields an all-zero mask for NaN, turning it into 0. This has to precede the
    // clipping, because max returns its second operand for NaN and would give -1.0.
    v = _mm_and_ps(v, _mm_cmpord_ps(v, v));
    v = _mm_min_ps(_mm_max_ps(v, minusOne), one);
    // Doubles fit two to a register, so values 0 and 1 are converted here and values 2 and 3
    // below, after movehl brings them down.
    const __m128i lo = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtps_pd(v), scale));
    const __m128i hi = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(v, v)), scale));
    // Joins both halves and narrows them to 16 bits. The saturation of the pack changes nothing,
    // as the values already lie within 32767 either way.
    const __m128i words = _mm_packs_epi32(_mm_unpacklo_epi64(lo, hi), _mm_setzero_si128());
    const std::uint32_t w01 = static_cast<std::uint32_t>(_mm_cvtsi128_si32(words));
    const std::uint32_t w23 = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(words, 4)));
    std::uint8_t* o = out + k * stride;
    const auto lo16 = [](std::uint32_t x) { return static_cast<std::uint16_t>(x & 0xFFFF); };
    const std::uint16_t w[4] = {lo16(w01), lo16(w01 >> 16), lo16(w23), lo16(w23 >> 16)};
    // Successive samples of one channel lie a whole frame apart, so each is stored on its own.
    // memcpy makes no demand on the alignment of the address.
    std::memcpy(o, &w[0], 2);
    std::memcpy(o + stride, &w[1], 2);
    std::memcpy(o + 2 * stride, &w[2], 2);
    std::memcpy(o + 3 * stride, &w[3], 2);
  }
  // Handles the last one to three frames: of 10 frames, 0 to 7 go through the loop above and 8 and
  // 9 through here.
  for (; k < frames; ++k) Put16(out + k * stride, To16(src[k]));
}

// Frames handled by the whole-frame forms and by the per-channel read.
std::size_t SpanOrRest(const Layout& l, std::size_t first, std::size_t count) {
  // The caller must have checked that `first` is below l.frames, or this unsigned subtraction
  // wraps. With 48 frames and `first` 40 the rest is 8: a count of 5 gives 5, while 0 or 20 gives
  // 8.
  const std::size_t rest = l.frames - first;
  return (count != 0 && count <= rest) ? count : rest;
}

}  // namespace

void RtpPacket::SetHeader(const RtpHeader& header) {
  if (!m_packet) return;
  // A packet shorter than a header is extended first, so the copied header lies within its data. A
  // longer packet keeps its payload.
  if (m_packet->GetDataSize() < RtpHeader::kSize) m_packet->SetDataSize(RtpHeader::kSize);
  std::memcpy(m_packet->GetDataPtr(), &header, RtpHeader::kSize);
}

// Null only when there is no packet. The data size is not checked here, so use the pointer only
// for as many bytes as PayloadSize() reports.
std::uint8_t* RtpPacket::PayloadPtr() const {
  if (!m_packet) return nullptr;
  return reinterpret_cast<std::uint8_t*>(m_packet->GetDataPtr()) + RtpHeader::kSize;
}

std::size_t RtpPacket::PayloadSize() const {
  if (!HasHeader(m_packet.get())) return 0;
  return m_packet->GetDataSize() - RtpHeader::kSize;
}

std::size_t RtpPacket::AudioPayloadSmplSize(const Packet* packet) { return LayoutOf(packet).frames; }

bool RtpPacket::SetPayloadSize(Packet* packet, std::size_t payloadBytes) {
  if (packet == nullptr) return false;
  // Compared by subtracting the header from the limit, so a huge payloadBytes can not overflow.
  // 1460 bytes fit exactly; 1461 sets the size to 1472 and returns false.
  const bool fits = payloadBytes <= kMaxDatagram - RtpHeader::kSize;
  packet->SetDataSize(fits ? payloadBytes + RtpHeader::kSize : kMaxDatagram);
  return fits;
}

// `src` starts at the first value to write, not at frame 0 of the packet, and must hold the
// returned frame count times the payload's channels. A start at or past the end writes nothing and
// returns 0.
std::size_t RtpPacket::SetAudioPayload(const float* src, Packet* packet, std::size_t firstFrame, std::size_t count) {
  const Layout l = LayoutOf(packet);
  if (l.bps == 0 || firstFrame >= l.frames) return 0;
  const std::size_t frames = SpanOrRest(l, firstFrame, count);
  const std::size_t values = frames * l.channels;
  std::uint8_t* out = l.payload + firstFrame * l.frameSize;
  if (l.bps == 2) {
    for (std::size_t i = 0; i < values; ++i) Put16(out + 2 * i, To16(src[i]));
  } else {
    for (std::size_t i = 0; i < values; ++i) Put24(out + 3 * i, To24Frame(src[i]));
  }
  return frames;
}

std::size_t RtpPacket::GetAudioPayload(const Packet* packet, float* dst, std::size_t firstFrame, std::size_t count) {
  const Layout l = LayoutOf(packet);
  if (l.bps == 0 || firstFrame >= l.frames) return 0;
  const std::size_t frames = SpanOrRest(l, firstFrame, count);
  const std::size_t values = frames * l.channels;
  const std::uint8_t* in = l.payload + firstFrame * l.frameSize;
  if (l.bps == 2) {
    for (std::size_t i = 0; i < values; ++i) dst[i] = Get16(in + 2 * i);
  } else {
    for (std::size_t i = 0; i < values; ++i) dst[i] = Get24(in + 3 * i);
  }
  return frames;
}

void RtpPacket::GetAudioPayload(float* dst, std::size_t firstFrame) const {
  // The count of 0 reads to the end, so `dst` needs room for every remaining frame.
  GetAudioPayload(m_packet.get(), dst, firstFrame, 0);
}

void RtpPacket::GetAudioPayload(const Packet* packet, float* dst, std::size_t outChannels) {
  const Layout l = LayoutOf(packet);
  if (l.bps == 0) return;
  // Values in `dst` for channels the payload lacks are left as they were: a stereo payload with
  // outChannels 4 fills dst[0], dst[1], dst[4], dst[5] and so on, and skips 2 and 3.
  const std::size_t channels = std::min(outChannels, l.channels);
  for (std::size_t c = 0; c < channels; ++c) GetAudioPayloadChan(packet, dst + c, c, outChannels, 0, 0);
}

// Overwrites the channel's samples; nothing is mixed with what is there. Other channels keep their
// bytes.
void RtpPacket::AddAudioPayloadChan(Packet* packet, const float* src, std::size_t channel, std::size_t step,
                                    std::size_t firstFrame, std::size_t count) {
  const Layout l = LayoutOf(packet);
  if (l.bps == 0 || firstFrame >= l.frames || channel >= l.channels) return;
  // Unlike the forms that use SpanOrRest, a count of 0 writes nothing here.
  const std::size_t frames = std::min(count, l.frames - firstFrame);
  std::uint8_t* out = l.payload + firstFrame * l.frameSize + channel * l.bps;
  // The four-at-a-time form loads adjacent floats, so it serves only a step of 1. Both 16-bit
  // paths give the same samples.
  if (l.bps == 2 && step == 1) {
    Put16Chan(src, frames, out, l.frameSize);
  } else if (l.bps == 2) {
    for (std::size_t k = 0; k < frames; ++k, out += l.frameSize) Put16(out, To16(src[k * step]));
  } else {
    for (std::size_t k = 0; k < frames; ++k, out += l.frameSize) Put24(out, To24Chan(src[k * step]));
  }
}

void RtpPacket::SetAudioPayloadChan(Packet* packet, const float* src, std::size_t channel, std::size_t step) {
  // Passes the real frame count, since 0 would not mean the whole payload here. `src` is read at
  // every `step`-th float, once per frame.
  AddAudioPayloadChan(packet, src, channel, step, 0, AudioPayloadSmplSize(packet));
}

void RtpPacket::ClrAudioPayloadChan(Packet* packet, std::size_t channel, std::size_t firstFrame, std::size_t count) {
  const Layout l = LayoutOf(packet);
  if (l.bps == 0 || firstFrame >= l.frames || channel >= l.channels) return;
  const std::size_t frames = std::min(count, l.frames - firstFrame);
  std::uint8_t* out = l.payload + firstFrame * l.frameSize + channel * l.bps;
  // Zero bytes are silence in both sample formats.
  for (std::size_t k = 0; k < frames; ++k, out += l.frameSize) std::memset(out, 0, l.bps);
}

void RtpPacket::GetAudioPayloadChan(const Packet* packet, float* dst, std::size_t channel, std::size_t step,
                                    std::size_t firstFrame, std::size_t count) {
  const Layout l = LayoutOf(packet);
  if (l.bps == 0 || firstFrame >= l.frames || channel >= l.channels) return;
  // A count of 0, or one past the end, reads up to the last frame. No count is returned, so the
  // caller has to know how much of `dst` was filled.
  const std::size_t frames = SpanOrRest(l, firstFrame, count);
  const std::uint8_t* in = l.payload + firstFrame * l.frameSize + channel * l.bps;
  if (l.bps == 2) {
    for (std::size_t k = 0; k < frames; ++k, in += l.frameSize) dst[k * step] = Get16(in);
  } else {
    for (std::size_t k = 0; k < frames; ++k, in += l.frameSize) dst[k * step] = Get24(in);
  }
}

std::unique_ptr<Packet> AllocateAudioRtpPacket(RtpPayloadType type, std::size_t frames) {
  std::uint64_t size = RtpHeader::GetPacketSizeInBytes(type, frames);
  // Keeps room for the header when the computed size is smaller, so the header writes below stay
  // inside the packet.
  if (size < RtpHeader::kSize) size = RtpHeader::kSize;
  auto packet = AllocateUdpPacket(static_cast<std::size_t>(size));
  packet->SetDataSize(static_cast<std::size_t>(size));
  auto* header = reinterpret_cast<RtpHeader*>(packet->GetDataPtr());
  // Clearing comes before the type is written, as it would otherwise wipe it.
  header->Clear(2);
  if (RtpHeader::IsStandardPayloadType(type)) {
    header->SetPayloadType(type);
  } else {
    SetLegacyPayloadType(*header, type);
  }
  return packet;
}

}  // namespace Network
