/*
 * Two independent stages take RTP packets in through Process and push results to the callback
 * stored by Init. The fragment stage copies the payloads of one frame behind a single header and
 * releases the packet when the last fragment arrives. The gap stage predicts each packet's
 * timestamp from the sample count the callback returned for the previous one, and sends silent
 * packets for the difference. Init must succeed before a real packet is processed; otherwise
 * Process answers with an error.
 */
#include "rtp/RtpPacketRenderers.h"

#include <algorithm>
#include <cstring>

#include "core/WStringFormat.h"
#include "media/codecs/CompressedPcmPacket.h"
#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpIoFormats.h"

namespace Network {

namespace {

constexpr std::size_t kHeaderBytes = RtpHeader::kSize;
constexpr std::size_t kFragmentHeaderBytes = 20;
constexpr std::size_t kMaxAssemblyBytes = 64 * 1024;

// A view into the packet's own bytes, with no size check: callers first make sure that at least
// kHeaderBytes are present.
const RtpHeader& HeaderOf(const Packet& packet) { return *reinterpret_cast<const RtpHeader*>(packet.GetDataPtr()); }

// Big-endian read without a bounds check: bytes 0x01, 0x02 give 258.
std::uint16_t ReadU16(const Packet& packet, std::size_t at) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(packet.GetDataPtr()) + at;
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

ErrInfo CheckInit(const RtpTransportContext& context, const IRtpAudioPacketRenderer::PacketCallback& callback,
                  const wchar_t* name) {
  ErrInfo e = ERR_INFO();
  if (!context.Format.IsValidAudioFormat() || !context.Format.IsCompressedAudioFormat()) {
    return e.StrError(wstring_format(L"%ls: Can't initialize - invalid audio format (%ls)", name,
                                     context.Format.GetCodecDecriptionString().c_str()));
  }
  if (!callback) return e.StrError(wstring_format(L"%ls: Can't initialize - callback is not set", name));
  return e;
}

ErrInfo NotInitialized() {
  ErrInfo e = ERR_INFO();
  return e.StrError(L"RtpPacketRenderer: Can't process packet - not initialized yet");
}

}  // namespace

// ---- fragments -------------------------------------------------------------------------------

RtpFragmentedPacketRenderer::RtpFragmentedPacketRenderer(const RtpTransportContext& context)
    : m_context(context), m_maxBytes(std::min<std::size_t>(context.GetMaxRtpBlockLengthBytes(), kMaxAssemblyBytes)) {}

void RtpFragmentedPacketRenderer::Reset() {
  m_assembly.reset();
  m_timestamp = 0;
  m_nextIndex = 0;
  m_count = 0;
  m_broken = false;
}

ErrInfo RtpFragmentedPacketRenderer::Init(const PacketCallback& callback) {
  ErrInfo e = CheckInit(m_context, callback, L"RtpFragmentedPacketRenderer");
  // A failed Init leaves the previous callback, if there was one, in place.
  if (e.IsOk()) m_callback = callback;
  return e;
}

ErrInfo RtpFragmentedPacketRenderer::Process(PacketPtr packet) {
  if (!packet) {
    // A null packet abandons the frame in progress but keeps m_timestamp. A later fragment of that
    // frame then starts a new assembly, and its non-zero index marks it broken.
    m_assembly.reset();
    return ERR_INFO();
  }
  if (!m_callback) return NotInitialized();
  if (PacketPtr ready = _AppendFragmentedData(std::move(packet))) m_callback(std::move(ready));
  return ERR_INFO();
}

void RtpFragmentedPacketRenderer::_CreateNewPacket(const Packet& header) {
  // The caller has already ruled this case out, and relies on it: it uses m_assembly right after
  // this call without a null check.
  if (!HeaderOf(header).HasExt()) return;
  m_assembly = AllocateUdpPacket(m_maxBytes + kHeaderBytes);
  m_assembly->SetDataSize(kHeaderBytes);
  std::memcpy(m_assembly->GetDataPtr(), header.GetDataPtr(), kHeaderBytes);
  // The result carries no fragment header, so the flag that announces one must go; with it set,
  // payload bytes would be read as index and count.
  reinterpret_cast<RtpHeader*>(m_assembly->GetDataPtr())->SetExt(false);
  m_nextIndex = 0;
  m_count = 0;
  m_broken = false;
}

IRtpAudioPacketRenderer::PacketPtr RtpFragmentedPacketRenderer::_AppendFragmentedData(PacketPtr packet) {
  // Unfragmented packets pass straight through and leave an assembly in progress untouched.
  if (packet->GetDataSize() < kHeaderBytes || !HeaderOf(*packet).HasExt()) return packet;
  if (packet->GetDataSize() < kFragmentHeaderBytes) return nullptr;  // never read past a short fragment
  const std::uint32_t t = HeaderOf(*packet).Timestamp();
  // Serial-number order: a timestamp just past 2^32 is still newer.
  if (static_cast<std::int32_t>(t - m_timestamp) > 0) {
    Reset();
    _CreateNewPacket(*packet);
    m_timestamp = t;
  } else if (!m_assembly) {
    _CreateNewPacket(*packet);
    m_timestamp = t;
  } else if (t != m_timestamp) {
    m_broken = true;  // an older frame's fragment in the middle of this one
  }
  const std::uint32_t index = ReadU16(*packet, 16);
  const std::uint32_t count = ReadU16(*packet, 18);
  // Only fragment 0 may set the expected count; a frame whose start was lost keeps 0 here and
  // fails the next test.
  if (m_nextIndex == 0 && index == 0) m_count = count;
  if (index != m_nextIndex || count != m_count || count == 0) m_broken = true;
  m_nextIndex = index + 1;
  const std::size_t bytes = packet->GetDataSize() - kFragmentHeaderBytes;
  // The buffer was allocated for m_maxBytes plus the header, so this test must come before Append.
  if (!m_broken && m_assembly->GetDataSize() - kHeaderBytes + bytes > m_maxBytes) m_broken = true;
  if (!m_broken && bytes != 0) m_assembly->Append(packet->GetDataPtr() + kFragmentHeaderBytes, bytes);
  // Broken frames also wait for their last index. With count 3, indexes 0 and 1 return null and
  // index 2 releases the packet; a count of 0 releases it at once.
  if (index + 1 < count) return nullptr;

  PacketPtr out = std::move(m_assembly);
  if (m_broken) out->SetDataSize(kHeaderBytes);
  m_nextIndex = 0;
  m_count = 0;
  m_broken = false;
  return out;
}

// ---- gaps ---------------------------------------------------------------------------------------

RtpMissedPacketsRenderer::RtpMissedPacketsRenderer(const RtpTransportContext& context, std::uint32_t queueSize)
    : m_context(context), m_gapLimit(queueSize * 2) {}

ErrInfo RtpMissedPacketsRenderer::Init(const PacketCallback& callback) {
  ErrInfo e = CheckInit(m_context, callback, L"RtpMissedPacketsRenderer");
  if (e.IsOk()) m_callback = callback;
  return e;
}

// Gives null when the format has no parameters or its payload type is not compressed PCM; the gap
// then passes without silence.
IRtpAudioPacketRenderer::PacketPtr RtpMissedPacketsRenderer::_CreateZeroPacket(std::uint16_t samples) const {
  const media::CodecParametersPtr parameters = m_context.Format.GetCodecSpecificParameters();
  if (!parameters || !media::IsCompressedPcmSampleType(parameters->GetPayloadPcmType())) return nullptr;
  const media::PcmPacketHeaderSilent silent(parameters->GetPayloadPcmType(),
                                            static_cast<std::uint8_t>(m_context.Format.GetNumberOfChannels()), samples);
  PacketPtr packet = AllocateUdpPacket(kHeaderBytes + media::PcmPacketHeaderSilent::kSize);
  packet->SetDataSize(kHeaderBytes + media::PcmPacketHeaderSilent::kSize);
  std::memset(packet->GetDataPtr(), 0, kHeaderBytes);
  auto* header = reinterpret_cast<RtpHeader*>(packet->GetDataPtr());
  header->Clear(2);
  header->SetPayloadType(IRtpIo::AudioFormatToPayloadType(m_context.Format, m_context.PayloadProtocolVersion));
  silent.Write(reinterpret_cast<unsigned char*>(packet->GetDataPtr()) + kHeaderBytes);
  return packet;
}

ErrInfo RtpMissedPacketsRenderer::Process(PacketPtr packet) {
  if (!packet) return ERR_INFO();
  if (!m_callback) return NotInitialized();
  ErrInfo e = ERR_INFO();
  if (packet->GetDataSize() < kHeaderBytes) return e;
  const std::uint32_t t = HeaderOf(*packet).Timestamp();
  if (m_expectedValid) {
    const std::optional<std::uint64_t> size = m_context.CalculatePacketSizeSamples();
    // A size of 0 would keep the fill loop from ending, and one above 0xFFFF would not fit the
    // 16-bit sample count. The received packet is still delivered.
    if (!size || *size == 0 || *size > 0xFFFF) {
      e.StrError(L"Couldn't calculate frame size, RtpContext is corrupted");
    } else {
      // Unsigned subtraction survives timestamp wrap: expected 4294967000 and t 200 give 496. A
      // late packet gives a huge gap instead, which normally exceeds the limit and is reported,
      // not filled.
      std::uint32_t gap = t - m_expected;
      if (std::uint64_t{gap} > std::uint64_t{m_gapLimit} * *size) {
        e.StrError(wstring_format(L"Too many missed samples: %u", gap));
      } else {
        while (gap > 0) {
          // The last silent packet may be short: a gap of 1000 with size 480 is sent as 480, 480
          // and 40.
          const auto n = static_cast<std::uint16_t>(std::min<std::uint64_t>(gap, *size));
          if (PacketPtr zero = _CreateZeroPacket(n)) m_callback(std::move(zero));
          gap -= n;
        }
      }
    }
  }
  const media::SampleCounter rendered = m_callback(std::move(packet));
  // Prediction restarts from this packet even after an error. If the callback rendered 0 samples,
  // the expectation stays at t, so the next packet shows that frame as a gap.
  m_expected = t + static_cast<std::uint32_t>(rendered.Get());
  m_expectedValid = true;
  return e;
}

}  // namespace Network
