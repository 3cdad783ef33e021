// The Opus codec over libopus: the plain encoder and decoder for one or two channels, the
// multistream ones from three channels on, set up from the format's Opus parameters. One
// payload is one Opus packet of one frame of the configured duration; the decoder conceals a
// lost packet (no payload) with one frame.
#pragma once

#include <exception>
#include <memory>

#include "media/codecs/AudioCodecSync.h"

struct OpusEncoder;
struct OpusDecoder;
struct OpusMSEncoder;
struct OpusMSDecoder;
struct OpusRepacketizer;

namespace opus {

// A libopus error code; what() is libopus's text for it.
class ErrorException : public virtual std::exception {
 public:
  explicit ErrorException(int code) : m_code(code) {}
  int Code() const { return m_code; }
  const char* what() const noexcept override;

 private:
  int m_code;
};

}  // namespace opus

namespace media {

class OpusAudioCodecParameters;

// PCM32Float, PCM16Fixed: the types the decoder hands libopus directly.
extern const AudioCodecType supported_decoded_formats_opus[3];

class AudioEncoderSyncOpus final : public IAudioStreamEncoderSync {
 public:
  // PCM32Float, PCM16Fixed: the types the encoder hands libopus directly.
  static const AudioCodecType supported_encoded_formats_opus[3];

  AudioEncoderSyncOpus();
  ~AudioEncoderSyncOpus() override;

  // Cleanup, and the conversion state dropped.
  void Reset() override;
  // The library's stream state reset, the conversion buffer dropped.
  void ClearProcessingState() override;
  // The library encoder destroyed: Setup is needed again.
  void Cleanup() override;
  // A valid OPUS format with Opus parameters that pass Validate and name a frame duration
  // (more than 2 channels without a layout get one uncoupled stream per channel, written into
  // the format's record). False when libopus refuses the rate, channels or a setting.
  bool Setup(const AudioFormat& format) override;
  void ResetEncoderState() override;
  const AudioCodecType* GetSupportedSampleFormatList() override;
  // A whole number of frames from the offset, in the encoder's channel count.
  bool Preprocess(const AlignedMemoryBufferPtr& out, const AudioBuffer& in, const SampleCounter& offset) override;
  std::optional<SampleCounter> GetFrameSize() const override { return m_frameSize; }
  std::optional<SampleCounter> GetLookAhead() const override;
  // One packet per frame: with a callback each at the start of out (data size = its length),
  // without one appended to out's data. The samples encoded; 0 on a library error, which a
  // callback also hears as a zero-length delivery.
  SampleCounter Encode(const AlignedMemoryBufferPtr& out, const AudioBuffer& in, const SampleCounter& offset) override;
  // libopus's answer (0 on success); -1 before Setup.
  int SetBitrate(int bitrate) override;
  int GetCurrentBitrate() const override;
  std::uint64_t EstimateEncodedLength() const override;

 private:
  struct State;

  // The bytes one packet may take: MaxEncodedLength, and never more than libopus can make.
  std::uint32_t _PacketBytes() const;

  std::unique_ptr<State> m_state;
  std::int64_t m_frameSize = 0;
  SampleCounter m_encoded = 0;
  AudioBufferPtr m_conversion;
  AudioCodecType m_nativeType = AudioCodecType::Undefined;
};

class AudioDecoderSyncOpus final : public IAudioStreamDecoderSync {
 public:
  AudioDecoderSyncOpus();
  ~AudioDecoderSyncOpus() override;

  void ClearProcessingState() override {}
  // A valid OPUS format with Opus parameters that pass Validate and name a frame duration; a
  // refused format keeps the decoder that was there.
  bool Setup(const AudioFormat& format) override;
  // The library's stream state reset; the configuration stays.
  void Reset() override;
  const AudioCodecType* GetSupportedSampleFormatList() override;
  // At most 120 ms; length 0 (a lost packet) gives one configured frame; 0 when unusable.
  SampleCounter GetNumEncodedSamples(const unsigned char* data, unsigned long length) const override;
  unsigned GetNumEncodedChannels(const unsigned char* data, unsigned long length) const override;
  SampleCounter GetNumSamplesPerFrame() const override;
  // `out` (of the decoder's channel count, holding at least `offset` frames) grows to hold the
  // packet's samples before libopus writes them; no payload or an empty one conceals one
  // frame. The samples written, or -1 (out then ends at the offset) on a bad packet.
  SampleCounter Decode(const AlignedMemoryBufferPtr& payload, AudioBuffer& out, const SampleCounter& offset) override;
  // A valid PCM output of the decoder's channel count and a set-up decoder.
  virtual bool Preprocess(const AlignedMemoryBufferPtr& payload, const AudioBuffer& out, const SampleCounter& offset);

 private:
  struct State;

  std::unique_ptr<State> m_state;
  AudioBufferPtr m_conversion;
  AudioCodecType m_nativeType = AudioCodecType::Undefined;
  AudioFormat m_format;
};

}  // namespace media
