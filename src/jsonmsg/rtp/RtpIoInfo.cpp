/*
 * Describes the route and setup of an RTP stream, compares such descriptions, and derives packet
 * and block sizes from them. The Init overloads choose between UDP addresses and a packet pipe by
 * setting UseTcp, which IsValid and the block limit then go by. The size calculations take codec
 * parameters only through OwnRecord, which rejects a record that does not fit the codec type, and
 * otherwise fall back on the frame length or a fixed limit.
 */
#include "jsonmsg/rtp/RtpIoInfo.h"

#include <algorithm>

#include "core/WStringFormat.h"
#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"

namespace Network {

namespace {

// Clearing matters when an object is initialised again: an address from the earlier call must not
// outlive a host that is now empty.
void SetOrClear(SockAddr& addr, const std::wstring& host, int port) {
  if (host.empty()) {
    addr.Clear();
  } else {
    addr.Set(host, port);
  }
}

}  // namespace

void RtpTransportInfo::Init(const std::wstring& host1, const std::wstring& host2, int port) {
  Init(host1, host2, port, port);
}

void RtpTransportInfo::Init(const std::wstring& host1, const std::wstring& host2, int port1, int port2) {
  SetOrClear(IpAddress1, host1, port1);
  SetOrClear(IpAddress2, host2, port2);
  // Also switches an object back from pipe to UDP; the receive window and send options keep their
  // values.
  UseTcp = false;
  PipeManager = nullptr;
}

void RtpTransportInfo::Init(PacketPipeManager* manager, const std::wstring& pipeId) {
  IpAddress1.Clear();
  IpAddress2.Clear();
  PipeManager = manager;
  PipeId = pipeId;
  UseTcp = true;
}

bool RtpTransportInfo::IsValid() const {
  // In pipe mode the addresses are not consulted; in UDP mode one of the two networks is enough.
  if (UseTcp) return PipeManager != nullptr && !PipeId.empty();
  return IpAddress1.IsSet() || IpAddress2.IsSet();
}

bool RtpTransportInfo::operator==(const RtpTransportInfo& other) const {
  return IpAddress1 == other.IpAddress1 && IpAddress2 == other.IpAddress2 && RecvDelay == other.RecvDelay &&
         RecvDelayMax == other.RecvDelayMax && UseTcp == other.UseTcp && PipeId == other.PipeId &&
         PipeManager == other.PipeManager;
}

// Optional members compare by presence too: an unset frame length differs from one set to 0.
bool RtpTransportContext::operator==(const RtpTransportContext& other) const {
  return Transport == other.Transport && PayloadProtocolVersion == other.PayloadProtocolVersion &&
         SyncProtocolVersion == other.SyncProtocolVersion && Format == other.Format && ExtraParam == other.ExtraParam &&
         RtpFrameLengthMs == other.RtpFrameLengthMs && SyncScheme == other.SyncScheme;
}

namespace {

constexpr std::uint32_t kMaxUdpBlockBytes = 1420;
constexpr std::uint32_t kMaxBlockBytes = 1460;

// Sample frames in the given number of milliseconds, in the 32-bit arithmetic peers use.
std::uint32_t FramesInMs(std::uint32_t ms, std::uint32_t rate) { return ms * rate / 1000; }

// The format's record when it is the Opus or compressed-PCM record its codec type calls for;
// a record of another kind answers nothing about this stream.
const media::CodecParameters* OwnRecord(const media::AudioFormat& format) {
  // Borrowed from the format, so the pointer is good only while the format keeps this record.
  media::CodecParameters* parameters = format.GetCodecSpecificParameters().get();
  if (parameters == nullptr) return nullptr;
  switch (format.GetCodecType()) {
    case media::AudioCodecType::OPUS:
      // The cast takes the object, not its address, so it runs the record's conversion operator;
      // null means the record is of another kind.
      return static_cast<media::OpusAudioCodecParameters*>(*parameters) != nullptr ? parameters : nullptr;
    case media::AudioCodecType::CompressedPCM:
      return static_cast<media::CompressedPcmAudioCodecParameters*>(*parameters) != nullptr ? parameters : nullptr;
    default: return nullptr;
  }
}

}  // namespace

std::optional<std::uint64_t> RtpTransportContext::CalculateMaxPcmSamplesPerUdpPacket() const {
  if (!Format.IsPcmAudioFormat()) return std::nullopt;
  const std::uint32_t frameBytes = Format.GetPcmFrameSize();
  if (frameBytes == 0) return std::nullopt;
  // The division rounds down to whole frames: 4-byte frames give 355, 6-byte frames 236, which
  // fill 1416 of the 1420 bytes.
  return kMaxUdpBlockBytes / frameBytes;
}

std::optional<std::uint64_t> RtpTransportContext::CalculatePacketSizeSamples() const {
  const std::uint32_t rate = Format.GetSampleFrequency();
  if (const media::CodecParameters* parameters = OwnRecord(Format)) {
    // The duration is in microseconds and the rate is taken in whole kilohertz: 48000 Hz and 20000
    // give 48 * 20000 / 1000 = 960. Starting in 64 bits keeps the product from wrapping.
    if (const auto mks = parameters->GetFrameDurationMks()) return std::uint64_t{rate / 1000} * *mks / 1000;
  }
  if (!RtpFrameLengthMs) return std::nullopt;
  // Multiplies before dividing, so 10 ms at 44100 Hz gives exactly 441.
  return FramesInMs(*RtpFrameLengthMs, rate);
}

std::uint32_t RtpTransportContext::GetMaxRtpBlockLengthBytes() const {
  // Tested before the format, because these versions have one limit whatever the codec or
  // transport.
  if (PayloadProtocolVersion == RtpPayloadProtocolVersion::Legacy ||
      PayloadProtocolVersion == RtpPayloadProtocolVersion::LegacyCorrection ||
      PayloadProtocolVersion == RtpPayloadProtocolVersion::MultiPcm) {
    return kMaxUdpBlockBytes;
  }
  const std::uint32_t rate = Format.GetSampleFrequency();
  if (Format.IsPcmAudioFormat()) {
    if (!Transport.UseTcp) return kMaxUdpBlockBytes;
    // A pipe has no datagram limit, so the block is one whole RTP frame: 10 ms at 48000 Hz with
    // 4-byte frames is 4 * 480 = 1920 bytes. RtpFrameLengthMs has to be set here; without it the
    // result is 0.
    return Format.GetPcmFrameSize() * FramesInMs(RtpFrameLengthMs.value_or(0), rate);
  }
  if (!Format.IsCompressedAudioFormat()) return kMaxBlockBytes;
  const media::CodecParameters* parameters = OwnRecord(Format);
  switch (Format.GetCodecType()) {
    case media::AudioCodecType::CompressedPCM: {
      if (parameters == nullptr) return kMaxUdpBlockBytes;
      const media::AudioCodecType pcmType = parameters->GetPayloadPcmType();
      const std::uint32_t frameMs = static_cast<std::uint32_t>(parameters->GetFrameDurationMks().value_or(0) / 1000);
      // For 2-byte samples, stereo, 48000 Hz and 10 ms this is 2 * 2 * 480 + 2 = 1922, which UDP
      // then cuts to 1420.
      const std::uint32_t encoded =
          media::GetPcmFormatInfo(pcmType).bytesPerSample * Format.GetNumberOfChannels() * FramesInMs(frameMs, rate) +
          2;
      // The record's own maximum can lower the computed size but never raise it.
      if (Transport.UseTcp) return std::min(encoded, parameters->GetMaxEncodedLength().value_or(encoded));
      return std::min(encoded, kMaxUdpBlockBytes);
    }
    case media::AudioCodecType::G726: return kMaxUdpBlockBytes;
    case media::AudioCodecType::OPUS:
      // The record's maximum is returned as it is, on either transport; 1460 serves only when
      // there is no fitting record or it names no maximum.
      if (parameters != nullptr) {
        if (const auto bytes = parameters->GetMaxEncodedLength()) return *bytes;
      }
      return kMaxBlockBytes;
    default: return kMaxBlockBytes;
  }
}

std::wstring RtpTransportContext::GetTransportDescriptionString() const {
  // The temporary strings live until the call's full expression ends, so their c_str pointers are
  // valid while it formats.
  std::wstring text = wstring_format(
      L"[%ls], transport=%ls, protocol=%d, sync=[%ls:%ls]", Format.GetCodecDecriptionString().c_str(),
      Transport.UseTcp ? L"TCP" : L"UDP", static_cast<int>(PayloadProtocolVersion),
      RtpIoStreamSyncScheme2Str(SyncScheme.Scheme).c_str(), AudioResamplerType2Str(SyncScheme.ResamplerType).c_str());
  if (RtpFrameLengthMs)
    text = wstring_format(L"%ls, rtp_frame=[%dms]", text.c_str(), static_cast<int>(*RtpFrameLengthMs));
  return text;
}

// The qualified call compares the base part; a plain *this == other would choose this same
// operator and recurse without end. A field added to the struct counts as a difference only once
// it is listed here.
bool RtpIoInfo::operator==(const RtpIoInfo& other) const {
  return RtpTransportContext::operator==(other) && Name == other.Name && RecvTransport == other.RecvTransport &&
         SendTransport == other.SendTransport && ChannelMap == other.ChannelMap &&
         SenderSyncSend == other.SenderSyncSend && SenderQueueLength == other.SenderQueueLength &&
         AutoReopenSockets == other.AutoReopenSockets && ReceiverStretchOption == other.ReceiverStretchOption &&
         SenderStretchOption == other.SenderStretchOption && IsServer == other.IsServer &&
         HasReceiver == other.HasReceiver && HasSender == other.HasSender;
}

}  // namespace Network
