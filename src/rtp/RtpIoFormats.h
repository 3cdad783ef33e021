// The RTP channel's mapping between audio formats and payload-type numbers under each payload
// protocol version, and the PCM byte-order helpers. The static half of the RTP channel
// interface; the channel operations join it with the transport.
#pragma once

#include <memory>

#include "jsonmsg/rtp/RtpIoInfo.h"
#include "media/RtpManagerInfo.h"
#include "mediatypes/AudioFormat.h"

namespace Network {

class IRtpIo {
 public:
  virtual ~IRtpIo() = default;

  // 0 for an invalid format, a version above 5, or a format that version cannot carry.
  static RtpPayloadType AudioFormatToPayloadType(const media::AudioFormat& format, RtpPayloadProtocolVersion version);
  static RtpPayloadType AudioFormatToPayloadType(const std::shared_ptr<const media::AudioFormat>& format,
                                                 RtpPayloadProtocolVersion version);
  // Never empty: an undefined format for a type whose format is agreed out of band or unknown.
  static std::shared_ptr<media::AudioFormat> PayloadTypeToAudioFormat(RtpPayloadType type);
  static bool IsValidAudioFormat(const media::AudioFormat& format, RtpPayloadProtocolVersion version);
  static bool IsValidAudioFormat(const std::shared_ptr<const media::AudioFormat>& format,
                                 RtpPayloadProtocolVersion version);

  static bool IsMotorolaByteOrder(media::AudioCodecType type);
  static bool IsIntelByteOrder(media::AudioCodecType type);
  static media::AudioCodecType ToMotorolaByteOrder(media::AudioCodecType type);
  static media::AudioCodecType ToIntelByteOrder(media::AudioCodecType type);
};

}  // namespace Network
