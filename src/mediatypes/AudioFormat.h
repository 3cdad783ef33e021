// How a stream of audio is encoded: codec type, sample rate, channel count and, for codecs that
// need them, a shared record of codec parameters. A value passed between devices, buffers,
// codecs and stored settings; copies own their record, set-ups share it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mediatypes/AudioCodecType.h"
#include "mediatypes/CodecParameters.h"
#include "mediatypes/MediaFormat.h"

namespace media {

class AudioFormat : public MediaFormat {
 public:
  AudioFormat() : MediaFormat(MediaType::Audio) {}
  // Shares the record.
  AudioFormat(AudioCodecType type, std::uint32_t sampleFrequency, std::uint32_t numChannels,
              CodecParametersPtr parameters = {});
  // The copy gets its own record, made by the record's Clone.
  AudioFormat(const AudioFormat& other);
  AudioFormat& operator=(const AudioFormat& other);
  ~AudioFormat() override = default;

  std::shared_ptr<AudioFormat> Clone() const { return std::make_shared<AudioFormat>(*this); }

  AudioCodecType GetCodecType() const { return m_codecType; }
  std::uint32_t GetSampleFrequency() const { return m_sampleFrequency; }
  std::uint32_t GetNumberOfChannels() const { return m_numChannels; }
  CodecParametersPtr GetCodecSpecificParameters() const { return m_codecParameters; }
  void SetCodecType(AudioCodecType type) { m_codecType = type; }
  void SetSampleFrequency(std::uint32_t frequency) { m_sampleFrequency = frequency; }
  void SetNumberOfChannels(std::uint32_t channels) { m_numChannels = channels; }
  void SetCodecSpecificPars(CodecParametersPtr parameters) { m_codecParameters = std::move(parameters); }
  // Sets the four fields, sharing the record; the media type stays.
  void Setup(AudioCodecType type, std::uint32_t sampleFrequency, std::uint32_t numChannels,
             CodecParametersPtr parameters);

  // A new record with its defaults for MP2, MP3, OPUS, CompressedPCM and G726; empty for every
  // other type.
  static CodecParametersPtr CreateCodecParameters(AudioCodecType type);

  // An audio format with a codec type of 1 to 30 and a rate and channel count that are not 0.
  bool IsValidAudioFormat() const {
    return m_mediaType == MediaType::Audio && IsValidAudioType(m_codecType) && m_sampleFrequency != 0 &&
           m_numChannels != 0;
  }
  bool IsPcmAudioFormat() const { return m_mediaType == MediaType::Audio && IsPcmAudioType(m_codecType); }
  bool IsPcmFixedAudioFormat() const { return m_mediaType == MediaType::Audio && IsPcmFixedAudioType(m_codecType); }
  bool IsPcmFloatAudioFormat() const { return m_mediaType == MediaType::Audio && IsPcmFloatAudioType(m_codecType); }
  bool IsPcmInterleavedAudioFormat() const {
    return m_mediaType == MediaType::Audio && IsPcmInterleavedAudioType(m_codecType);
  }
  bool IsPcmPlanarAudioFormat() const { return m_mediaType == MediaType::Audio && IsPcmPlanarAudioType(m_codecType); }
  bool IsCompressedAudioFormat() const { return m_mediaType == MediaType::Audio && IsCompressedAudioType(m_codecType); }
  // Bytes per sample times channels; 0 for a type that is not PCM.
  std::uint32_t GetPcmFrameSize() const { return GetPcmFormatInfo(m_codecType).bytesPerSample * m_numChannels; }
  // The frame size for interleaved PCM; 0 for planar.
  std::uint32_t GetPcmFrameAlignment() const { return GetPcmFormatInfo(m_codecType).isPlanar ? 0 : GetPcmFrameSize(); }

  // Media type, codec type, rate and channels, then the records (none on both sides, or equal
  // by this format's record's IsEqualTo).
  bool operator==(const AudioFormat& other) const;
  bool operator!=(const AudioFormat& other) const { return !(*this == other); }

  // "PCM 16bit fixed LSB-first interleaved 48000Hz stereo", or the compressed codec's name with
  // rate and channels, then ": " and the record's description when it has one; empty for a
  // codec type that is not valid.
  std::wstring GetCodecDecriptionString() const;

  // Writes "CodecType", "SampleFreq", "NumChans" and, with a record, "CodecPars" (null when the
  // record writes nothing); other members stay.
  void GetToJson(JSON::Value& value) const override;
  // Reads the three members (a missing or mistyped one gives its default), drops the record and,
  // when "CodecPars" is present and the type has a record, reads a new one: its verdict is the
  // result. A value that is not an object, or a record that cannot be read, gives false.
  bool SetFromJson(const JSON::Value& value) override;
  operator AudioFormat*() override { return this; }

 private:
  AudioCodecType m_codecType = AudioCodecType::Undefined;
  std::uint32_t m_sampleFrequency = 0;
  std::uint32_t m_numChannels = 0;
  CodecParametersPtr m_codecParameters;
};

using AudioFormatPtr = std::shared_ptr<AudioFormat>;
using AudioFormatConstPtr = std::shared_ptr<const AudioFormat>;

}  // namespace media
