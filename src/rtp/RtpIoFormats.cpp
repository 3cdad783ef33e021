/*
 * Picks payload types by a cascade on the protocol version: compressed codecs are settled first
 * from version 3 on, PCM from version 2 on is agreed out of band, and versions 0 and 1 need an
 * exact match of sample size, rate and channels. The validity check runs through the same cascade,
 * so the two cannot disagree on what a version carries. The byte-order helpers rest on the numeric
 * values of the codec enum.
 */
#include "rtp/RtpIoFormats.h"

#include "rtp/RtpHeader.h"

namespace Network {

namespace {

using media::AudioCodecType;

int Value(AudioCodecType type) { return static_cast<int>(type); }
int Version(RtpPayloadProtocolVersion v) { return static_cast<int>(v); }

}  // namespace

RtpPayloadType IRtpIo::AudioFormatToPayloadType(const media::AudioFormat& format, RtpPayloadProtocolVersion version) {
  if (!format.IsValidAudioFormat() || Version(version) > 5 || Version(version) < 0) return RtpPayloadType::None;
  const AudioCodecType codec = format.GetCodecType();
  // Compressed codecs leave inside this block and never reach the PCM rules. Compressed PCM needs
  // version 4, so under version 3 it gives None, while Opus is accepted from 3.
  if (Version(version) >= 3 && media::IsCompressedAudioType(codec)) {
    if (codec == AudioCodecType::OPUS) return RtpPayloadType::Opus;
    if (codec == AudioCodecType::CompressedPCM && Version(version) >= 4) return RtpPayloadType::CompressedPcm;
    return RtpPayloadType::None;
  }
  // Rate and channel count no longer matter from here on, since the number does not express them.
  if (Version(version) >= 2) return RtpPayloadType::PcmOutOfBand;
  const media::PcmFormatInfo& pcm = media::GetPcmFormatInfo(codec);
  const bool legacy = Version(version) == 0;
  // Packed 24-bit stereo has numbers for 48000 and 44100 Hz only. At 96000 Hz the result is None;
  // 24-bit mono skips this block and ends at None too.
  if (pcm.bytesPerSample == 3 && !pcm.isPlanar && format.GetNumberOfChannels() == 2) {
    if (format.GetSampleFrequency() == 48000)
      return legacy ? RtpPayloadType::Pcm24Stereo48kLegacy : RtpPayloadType::Pcm24Stereo48k;
    if (format.GetSampleFrequency() == 44100)
      return legacy ? RtpPayloadType::Pcm24Stereo44kLegacy : RtpPayloadType::Pcm24Stereo44k;
    return RtpPayloadType::None;
  }
  if (pcm.bytesPerSample == 2 && !pcm.isFloat && !pcm.isPlanar) {
    // The standard number is looked up first and translated only for version 0, so both versions
    // share one table.
    const RtpPayloadType standard =
        RtpHeader::AudioGetPayloadType(format.GetSampleFrequency(), format.GetNumberOfChannels());
    return legacy ? RtpHeader::ConvertToLegacy(standard) : standard;
  }
  return RtpPayloadType::None;
}

RtpPayloadType IRtpIo::AudioFormatToPayloadType(const std::shared_ptr<const media::AudioFormat>& format,
                                                RtpPayloadProtocolVersion version) {
  return format ? AudioFormatToPayloadType(*format, version) : RtpPayloadType::None;
}

std::shared_ptr<media::AudioFormat> IRtpIo::PayloadTypeToAudioFormat(RtpPayloadType type) {
  auto format = std::make_shared<media::AudioFormat>();
  // Legacy numbers are normalised first, so the lookups below deal with a single numbering.
  const RtpPayloadType standard = RtpHeader::ConvertToStandard(type);
  const std::uint32_t bytes = RtpHeader::AudioBytePerSampleFromPayloadType(standard);
  if (bytes == 2 || bytes == 3) {
    format->Setup(bytes == 3 ? AudioCodecType::PCM24Fixed : AudioCodecType::PCM16Fixed,
                  RtpHeader::AudioSampleRateFromPayloadType(standard),
                  RtpHeader::AudioNumChannelsFromPayloadType(standard), nullptr);
  } else if (standard == RtpPayloadType::Opus) {
    // Only the codec is set: the payload type says nothing here of rate, channels or codec
    // parameters.
    format->SetCodecType(AudioCodecType::OPUS);
  } else if (standard == RtpPayloadType::CompressedPcm) {
    format->SetCodecType(AudioCodecType::CompressedPCM);
  }
  return format;
}

bool IRtpIo::IsValidAudioFormat(const media::AudioFormat& format, RtpPayloadProtocolVersion version) {
  if (!format.IsValidAudioFormat() || Version(version) > 5 || Version(version) < 0) return false;
  // Stricter than the mapping: Opus without codec-specific parameters still has a payload type
  // under version 3, but is not valid.
  if (Version(version) >= 3 && format.IsCompressedAudioFormat() && !format.GetCodecSpecificParameters()) return false;
  return AudioFormatToPayloadType(format, version) != RtpPayloadType::None;
}

bool IRtpIo::IsValidAudioFormat(const std::shared_ptr<const media::AudioFormat>& format,
                                RtpPayloadProtocolVersion version) {
  return format && IsValidAudioFormat(*format, version);
}

// Big-endian types are the even values 4 to 22, each directly after its little-endian twin: 3 and
// 4, 5 and 6, up to 21 and 22. Renumbering the enum would break all four helpers.
bool IRtpIo::IsMotorolaByteOrder(AudioCodecType type) {
  const int v = Value(type);
  return v >= 4 && v <= 22 && v % 2 == 0;
}

bool IRtpIo::IsIntelByteOrder(AudioCodecType type) {
  const int v = Value(type);
  return v >= 3 && v <= 21 && v % 2 == 1;
}

// 3 becomes 4 and 21 becomes 22; types already big-endian or outside the pairs pass through
// unchanged.
AudioCodecType IRtpIo::ToMotorolaByteOrder(AudioCodecType type) {
  return IsIntelByteOrder(type) ? static_cast<AudioCodecType>(Value(type) + 1) : type;
}

AudioCodecType IRtpIo::ToIntelByteOrder(AudioCodecType type) {
  return IsMotorolaByteOrder(type) ? static_cast<AudioCodecType>(Value(type) - 1) : type;
}

}  // namespace Network
