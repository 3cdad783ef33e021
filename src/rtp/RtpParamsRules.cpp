/*
 * Answers questions about a device's RTP settings from two tables, LimitsOf for lengths and queue
 * sizes and OpusRowOf for encoder settings. The validators compare a value with its limits and
 * return nothing when it is acceptable, or a corrected value together with the set of errors. The
 * codec functions combine device type, protocol version and device class to choose codecs and fill
 * their parameters. Nothing mutable is kept between calls, so the functions can be called in any
 * order.
 */
#include "rtp/RtpParamsRules.h"

#include <algorithm>

#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"

namespace TolvaneCommon {

namespace {

using media::AudioCodecType;
using Tolvane::Core::ServiceType;
using V = Network::RtpPayloadProtocolVersion;

// The rows in LimitsOf fill this by position, so reordering the fields would silently change every
// row. The defaults serve device types without a row: length exactly 1, no default length.
struct Limits {
  std::uint32_t minLength = 1;
  std::uint32_t maxLength = 1;
  std::uint32_t maxQueue = 9999;
  std::optional<std::uint32_t> defaultLength;
  RtpIoImplType impl = RtpIoImplType::Default;
};

Limits LimitsOf(DeviceType type) {
  // This test precedes the switch, so it wins for any type that both would cover.
  if (Tolvane::Core::IsDeviceTypeKp4xx(type)) return {2, 20, 200, 2};
  switch (type) {
    case DeviceType::KP404:
    case DeviceType::KP407:
    case DeviceType::Trunk:
    case DeviceType::Ingest: return {1, 1, 9999, 1};
    case DeviceType::Desktop: return {10, 20, 9999, 10};
    case DeviceType::SipProxy: return {1, 20, 9999, 20};
    // No default length here, so GetDefaultRtpPacketLength gives nothing for this type even with
    // PCM.
    case DeviceType::Virtual: return {1, 1, 9999, std::nullopt, RtpIoImplType::Virtual};
    case DeviceType::DECT: return {1, 1, 9999, 1, RtpIoImplType::Dect};
    case DeviceType::PANDOR: return {1, 1000, 9999, 1};
    default: return {};
  }
}

// Compares the enumerators' numbers, so it depends on later versions having larger values.
bool AtLeast(V version, V least) { return static_cast<int>(version) >= static_cast<int>(least); }

struct OpusRow {
  opus::AppType app;
  std::int32_t complexity;
  opus::FrameSize frame;
  opus::Bandwidth bandwidth;
  bool fec;
  std::uint32_t maxEncoded;
};

constexpr OpusRow kDesktopRow{opus::AppType::Audio, 10, opus::FrameSize::Ms10, opus::Bandwidth::Full, true, 5000};

// The channel count matters only for SipProxy and for PANDOR's default service, and the service
// only for PANDOR. Types without a row give nothing, which sends
// CreateDefaultCompressedCodecParams on to its emulator case.
std::optional<OpusRow> OpusRowOf(DeviceType type, std::uint32_t channels, ServiceType service) {
  using F = opus::FrameSize;
  using B = opus::Bandwidth;
  switch (type) {
    case DeviceType::Desktop: return kDesktopRow;
    case DeviceType::SipProxy: {
      // More channels get shorter frames, so each packet carries less audio per channel: 7
      // channels give 20 ms, 8 give 10 ms, 16 give 5 ms and 32 give 2.5 ms.
      const F frame = channels <= 7 ? F::Ms20 : channels <= 15 ? F::Ms10 : channels <= 31 ? F::Ms5 : F::Ms2_5;
      return OpusRow{opus::AppType::Voip, 10, frame, B::Wide, false, 8000};
    }
    case DeviceType::Trunk:
    case DeviceType::Ingest: return OpusRow{opus::AppType::Audio, 10, F::Ms2_5, B::Full, false, 32000};
    case DeviceType::PANDOR:
      switch (service) {
        case ServiceType::Logging: return OpusRow{opus::AppType::Voip, 5, F::Ms2_5, B::Medium, false, 32000};
        case ServiceType::Generator: return OpusRow{opus::AppType::Audio, 5, F::Ms5, B::Full, false, 32000};
        case ServiceType::RtpProxy: return OpusRow{opus::AppType::Voip, 5, F::Ms40, B::Narrow, false, 32000};
        default: return OpusRow{opus::AppType::Voip, 5, channels < 16 ? F::Ms5 : F::Ms2_5, B::Wide, false, 32000};
      }
    default: return std::nullopt;
  }
}

void ApplyOpusRow(media::CodecParameters& params, const OpusRow& row) {
  // The conversion can yield null, in which case the parameters stay as created. Callers may
  // therefore pass parameters of any codec.
  media::OpusAudioCodecParameters* opusParams = params;
  if (opusParams == nullptr) return;
  opusParams->application = row.app;
  opusParams->complexity = row.complexity;
  opusParams->frameSize = row.frame;
  opusParams->bitrate = opus::kBitrateAuto;
  opusParams->bandwidth = row.bandwidth;
  // Automatic bitrate, zero expected loss and enabled DTX are the same for every row; the other
  // values come from the table.
  opusParams->packetsLossPercents = 0;
  opusParams->fec = row.fec;
  opusParams->dtx = true;
  opusParams->maxEncodedLength = row.maxEncoded;
}

// The samples inside the compressed stream are 16-bit PCM for every caller; only the frame length
// differs.
std::shared_ptr<media::CodecParameters> CompressedPcm(std::uint32_t frameLengthMs) {
  auto params = std::make_shared<media::CompressedPcmAudioCodecParameters>();
  params->pcmCodecType = AudioCodecType::PCM16Fixed;
  params->frameLengthMs = frameLengthMs;
  return params;
}

}  // namespace

RtpParamsValidationErrors& RtpParamsValidationErrors::operator+=(const RtpParamsValidationErrors& other) {
  // A bitwise union, so adding the same error twice changes nothing.
  m_bits |= other.m_bits;
  return *this;
}

std::wstring RtpParamsValidationErrors::GetErrorsString() const {
  // The order here is the order in the message. A new error bit needs an entry as well: without
  // one, IsOk() is false but the text does not mention it.
  static const std::pair<std::uint32_t, const wchar_t*> kTexts[] = {
      {RecvDelayLessThanPacketLength, L"Receive delay is less than rtp packet length"},
      {RecvDelayMaxLessThanRecvDelay, L"Max receive delay is less than receive delay"},
      {RecvDelayMaxMoreThanQueueLength, L"Max receive delay is more than rtp queue length"},
      {PacketLengthLessThanMin, L"Rtp packet length is less than minimal"},
      {PacketLengthMoreThanMax, L"Rtp packet length is more than maximal"},
  };
  std::wostringstream os;
  bool written = false;
  for (const auto& [bit, text] : kTexts) {
    if ((m_bits & bit) != 0) AddSplitIfNeeded(os, written) << text;
  }
  return os.str();
}

ErrInfo RtpParamsValidationErrors::GetErrInfo() const {
  ErrInfo err = ERR_INFO();
  if (!IsOk()) err.StrError(GetErrorsString());
  return err;
}

std::wostringstream& RtpParamsValidationErrors::AddSplitIfNeeded(std::wostringstream& os, bool& written) {
  // The separator goes before every text but the first, so the result never ends in one; the
  // caller's flag carries that state between calls.
  if (written) {
    os << L"; ";
  } else {
    written = true;
  }
  return os;
}

std::uint32_t GetMinRtpAudioDataLengthByDeviceType(DeviceType type) { return LimitsOf(type).minLength; }
std::uint32_t GetMaxRtpAudioDataLengthByDeviceType(DeviceType type) { return LimitsOf(type).maxLength; }
std::uint32_t GetMaxRtpQueueLengthByDeviceType(DeviceType type) { return LimitsOf(type).maxQueue; }

std::optional<std::pair<Tolvane::Core::RtpQueueData, RtpParamsValidationErrors>> ValidateRtpQueueParams(
    const Tolvane::Core::RtpQueueData& data, std::uint32_t dataLength, DeviceType type) {
  using E = RtpParamsValidationErrors;
  const std::uint32_t q = GetMaxRtpQueueLengthByDeviceType(type);
  E errors;
  // The three tests are independent and may all fail at once; each compares the original values,
  // not the corrected ones.
  if (data.RecvDelay < dataLength) errors += E::RecvDelayLessThanPacketLength;
  if (data.RecvDelayMax < data.RecvDelay) errors += E::RecvDelayMaxLessThanRecvDelay;
  if (data.RecvDelayMax > q) errors += E::RecvDelayMaxMoreThanQueueLength;
  if (errors.IsOk()) return std::nullopt;
  Tolvane::Core::RtpQueueData fixed = data;
  // Either error replaces both delays, since they are only meaningful as a pair. With length 20,
  // queue limit 200, delay 10 and maximum 500, the result is delay 100 and maximum 200.
  if ((errors.Bits() & (E::RecvDelayLessThanPacketLength | E::RecvDelayMaxLessThanRecvDelay)) != 0) {
    fixed.RecvDelay = 5 * dataLength;
    fixed.RecvDelayMax = std::min(10 * dataLength, q);
  }
  // When only this error is set, the delay has not been touched yet. With length 20, limit 200,
  // delay 300 and maximum 400, the maximum drops to 200, and the check below then lowers the delay
  // to 100.
  if ((errors.Bits() & E::RecvDelayMaxMoreThanQueueLength) != 0) fixed.RecvDelayMax = q;
  // A delay beyond the limit would leave the correction itself invalid (delay above its maximum).
  if (fixed.RecvDelay > fixed.RecvDelayMax) fixed.RecvDelay = 5 * dataLength;
  return std::make_pair(fixed, errors);
}

std::optional<std::pair<std::uint32_t, RtpParamsValidationErrors>> ValidateRtpAudioDataLength(std::uint32_t dataLength,
                                                                                              DeviceType type) {
  using E = RtpParamsValidationErrors;
  // Values are clamped to the nearer limit: for Desktop, 5 becomes 10 and 25 becomes 20, while 10
  // to 20 give no result.
  const std::uint32_t m = GetMinRtpAudioDataLengthByDeviceType(type);
  const std::uint32_t M = GetMaxRtpAudioDataLengthByDeviceType(type);
  if (dataLength < m && dataLength > M)
    return std::make_pair(M, E(E::PacketLengthLessThanMin) + E::PacketLengthMoreThanMax);
  if (dataLength < m) return std::make_pair(m, E(E::PacketLengthLessThanMin));
  if (dataLength > M) return std::make_pair(M, E(E::PacketLengthMoreThanMax));
  return std::nullopt;
}

bool ValidateRtpUdpPacketLength(const media::AudioFormat& format, std::uint32_t dataLength, V version) {
  if (!format.IsPcmAudioFormat()) return format.IsCompressedAudioFormat();
  const std::uint32_t bytes = media::GetPcmFormatInfo(format.GetCodecType()).bytesPerSample;
  const auto rate = static_cast<std::uint32_t>(format.GetSampleFrequency());
  // Multiplying before dividing keeps the fraction until the end, then drops it: 44100 Hz for 1 ms
  // counts as 44 samples. At 48000 Hz, two channels of 2-byte samples take 3840 bytes for 20 ms,
  // which is too long, and 960 for 5 ms, which fits.
  const std::uint32_t payload = bytes * format.GetNumberOfChannels() * (rate * dataLength / 1000);
  return payload > (AtLeast(version, V::Compressed) ? 1472u : 1432u);
}

RtpIoImplType ResolveRtpIoImplType(DeviceType type) { return LimitsOf(type).impl; }

std::optional<std::uint32_t> GetDefaultRtpPacketLength(DeviceType type, const media::AudioFormat& format) {
  // Compressed formats get no length from the device table.
  if (format.IsCompressedAudioFormat()) return std::nullopt;
  return LimitsOf(type).defaultLength;
}

AudioCodecType GetDefaultAudioCodecType(DeviceType type, V version) {
  const bool opusDevice = type == DeviceType::Desktop || type == DeviceType::SipProxy || type == DeviceType::PANDOR;
  return opusDevice && AtLeast(version, V::Compressed) ? AudioCodecType::OPUS : AudioCodecType::PCM16Fixed;
}

// The version parameter is unnamed because the scheme depends on the device type alone.
Tolvane::Core::RtpIoStreamSyncScheme GetDefaultRtpIoSyncScheme(DeviceType type, Network::RtpSyncProtocolVersion) {
  Tolvane::Core::RtpIoStreamSyncScheme scheme;
  scheme.InitToDefault(type);
  return scheme;
}

std::shared_ptr<media::CodecParameters> CreateDefaultCompressedCodecParams(DeviceType type, AudioCodecType codec,
                                                                           std::uint32_t channels, V version,
                                                                           ServiceType service,
                                                                           Kp4xxDeviceClass deviceClass) {
  // Null means that no default parameters apply, so callers must test the result.
  if (!AtLeast(version, V::Compressed) || !media::IsCompressedAudioType(codec)) return nullptr;
  if (AtLeast(version, V::CompressedPcm) && (type == DeviceType::KP404 || type == DeviceType::KP407) &&
      codec == AudioCodecType::CompressedPCM) {
    return CompressedPcm(1);
  }
  if (const auto row = OpusRowOf(type, channels, service)) {
    auto params = media::AudioFormat::CreateCodecParameters(codec);
    // The row is applied for whichever codec was asked for; parameters that are not Opus keep the
    // values they were created with.
    if (params) ApplyOpusRow(*params, *row);
    return params;
  }
  if (Tolvane::Core::IsDeviceTypeKp4xx(type) && deviceClass == Kp4xxDeviceClass::Emulator) {
    // The Kp4xx test above is also the first one in LimitsOf, so the minimum here is its value, 2.
    if (codec == AudioCodecType::CompressedPCM) return CompressedPcm(GetMinRtpAudioDataLengthByDeviceType(type));
    auto params = media::AudioFormat::CreateCodecParameters(codec);
    if (params && codec == AudioCodecType::OPUS) ApplyOpusRow(*params, kDesktopRow);
    return params;
  }
  return nullptr;
}

std::vector<AudioCodecType> GetAvailableRtpCodecs(DeviceType type, V version, Kp4xxDeviceClass deviceClass) {
  std::vector<AudioCodecType> codecs{AudioCodecType::PCM16Fixed};
  const bool kp = Tolvane::Core::IsDeviceTypeKp4xx(type);
  // These devices stay with 16-bit PCM whatever the version, so this return must come before the
  // version checks.
  if ((kp && deviceClass == Kp4xxDeviceClass::Hardware) || type == DeviceType::Virtual || type == DeviceType::DECT) {
    return codecs;
  }
  const bool emulator = kp && deviceClass == Kp4xxDeviceClass::Emulator;
  // Each block appends for its own version and device set, so the list keeps a fixed order. At the
  // newest checked version SipProxy gets PCM16Fixed and OPUS, while Ingest gets every codec named
  // here.
  if (AtLeast(version, V::MultiPcm) && type != DeviceType::SipProxy) {
    codecs.insert(codecs.end(), {AudioCodecType::PCM24Fixed, AudioCodecType::PCM32Fixed, AudioCodecType::PCM32Float});
  }
  if (AtLeast(version, V::Compressed) &&
      (type == DeviceType::Desktop || type == DeviceType::SipProxy || type == DeviceType::Trunk ||
       type == DeviceType::Ingest || type == DeviceType::PANDOR || emulator)) {
    codecs.push_back(AudioCodecType::OPUS);
  }
  if (AtLeast(version, V::CompressedPcm) && (type == DeviceType::KP404 || type == DeviceType::KP407 ||
                                             type == DeviceType::Ingest || type == DeviceType::PANDOR || emulator)) {
    codecs.push_back(AudioCodecType::CompressedPCM);
  }
  return codecs;
}

}  // namespace TolvaneCommon
