// The RTP channel interface: one audio channel initialised from a description, started and
// stopped, fed with captured audio and asked for audio to play. Its static half maps audio
// formats to payload-type numbers under each payload protocol version and back, with the PCM
// byte-order helpers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/ErrInfo.h"
#include "jsonmsg/rtp/RtpIoInfo.h"
#include "media/AudioBuffer.h"
#include "media/SampleCounter.h"
#include "media/devicelink/RtpManagerInfo.h"
#include "mediatypes/AudioFormat.h"
#include "rtp/RtpAudioStatsSource.h"

namespace Network {

enum class RtpInputEvent : std::int32_t {
  InputStreamOk = 0,
  InputStreamError = 1,
};

class IRtpIo : public IRtpAudioStatsSource {
 public:
  using InputEventHandler = std::function<void(RtpInputEvent)>;

  ~IRtpIo() override = default;

  // Rebuilds the channel; a channel initialised before is torn down first.
  virtual ErrInfo Init(const RtpIoInfo& info) = 0;
  virtual void Deinit() = 0;
  virtual ErrInfo Start() = 0;
  virtual void Stop() = 0;
  virtual bool IsStarted() const = 0;
  virtual const RtpIoInfo& GetInfo() const = 0;
  virtual void RecvAudio(media::AudioBuffer& block) = 0;
  // One array per channel, each filled with count samples.
  virtual void RecvAudio(const std::vector<float*>& channels, const media::SampleCounter& count) = 0;
  virtual void RecvAudioChan(float* samples, const media::SampleCounter& count, unsigned int channel) = 0;
  virtual void SendAudio(const media::AudioBuffer& block) = 0;
  virtual void SendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) = 0;
  virtual void SendAudioChan(const float* samples, const media::SampleCounter& count, unsigned int channel) = 0;
  virtual bool IsStreamOk() const = 0;
  virtual void SetRtpInputEventHandler(const InputEventHandler& handler) = 0;
  // The clock source lost sync.
  virtual void OnSyncError() {}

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
