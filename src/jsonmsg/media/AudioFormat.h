// An audio format (codec type, sample rate, channel count, codec parameters) and the base of
// the codec parameter records, with their JSON forms. The codec records here are the shells
// that formats need to exist; the codecs give them their fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/json/JsonValue.h"
#include "jsonmsg/media/AudioCodecType.h"

namespace media {

class AudioFormat;

class CodecParameters {
 public:
  virtual ~CodecParameters() = default;

  // Same record kind; the base compares no field.
  virtual bool IsEqualTo(const CodecParameters& other) const;
  virtual bool IsValid(const AudioFormat& format) const;
  virtual std::shared_ptr<CodecParameters> Clone() const = 0;
  virtual void GetToJson(JSON::Value& out) const;
  virtual bool SetFromJson(const JSON::Value& in);
  virtual std::wstring GetCodecParamsDecriptionString() const;

 protected:
  CodecParameters() = default;
  CodecParameters(const CodecParameters&) = default;
  CodecParameters& operator=(const CodecParameters&) = default;
};

using CodecParametersPtr = std::shared_ptr<CodecParameters>;

// The records of the codecs that have parameters.
template <class Self>
class CodecParametersOf : public CodecParameters {
 public:
  std::shared_ptr<CodecParameters> Clone() const override {
    return std::make_shared<Self>(static_cast<const Self&>(*this));
  }
};
class Mp2AudioCodecParameters : public CodecParametersOf<Mp2AudioCodecParameters> {};
class Mp3AudioCodecParameters : public CodecParametersOf<Mp3AudioCodecParameters> {};
class OpusAudioCodecParameters : public CodecParametersOf<OpusAudioCodecParameters> {};
class CompressedPcmAudioCodecParameters : public CodecParametersOf<CompressedPcmAudioCodecParameters> {};
class G726AudioCodecParameters : public CodecParametersOf<G726AudioCodecParameters> {};

// Copies own their codec record (a clone); the four-argument constructor, Setup and the
// parameter accessors share one.
class AudioFormat {
 public:
  AudioFormat() = default;
  AudioFormat(AudioCodecType type, std::uint32_t sampleFreq, std::uint32_t channels, CodecParametersPtr params);
  AudioFormat(const AudioFormat& other);
  AudioFormat& operator=(const AudioFormat& other);
  AudioFormat(AudioFormat&&) noexcept = default;
  AudioFormat& operator=(AudioFormat&&) noexcept = default;
  virtual ~AudioFormat() = default;

  std::shared_ptr<AudioFormat> Clone() const { return std::make_shared<AudioFormat>(*this); }

  AudioCodecType GetCodecType() const { return m_codecType; }
  std::uint32_t GetSampleFrequency() const { return m_sampleFreq; }
  std::uint32_t GetNumberOfChannels() const { return m_channels; }
  CodecParametersPtr GetCodecSpecificParameters() const { return m_params; }
  void SetCodecType(AudioCodecType type) { m_codecType = type; }
  void SetSampleFrequency(std::uint32_t freq) { m_sampleFreq = freq; }
  void SetNumberOfChannels(std::uint32_t channels) { m_channels = channels; }
  void SetCodecSpecificPars(CodecParametersPtr params) { m_params = std::move(params); }
  void Setup(AudioCodecType type, std::uint32_t sampleFreq, std::uint32_t channels, CodecParametersPtr params);

  // A new record for MP2, MP3, OPUS, CompressedPCM and G726; empty for every other type.
  static CodecParametersPtr CreateCodecParameters(AudioCodecType type);

  // A type from 1 to 30, a rate and at least one channel; the parameters are not consulted.
  bool IsValidAudioFormat() const;

  // Type, rate and channels; then both without parameters, or the records' IsEqualTo.
  bool operator==(const AudioFormat& other) const;
  bool operator!=(const AudioFormat& other) const { return !(*this == other); }

  // "CodecType" (name), "SampleFreq", "NumChans", and "CodecPars" when there are parameters;
  // other members of `out` stay.
  virtual void GetToJson(JSON::Value& out) const;
  // Missing or unfit members give Undefined, 0 and 0. With "CodecPars" and a type that has a
  // record, the record's own verdict; otherwise true. Never throws.
  virtual bool SetFromJson(const JSON::Value& in);

 private:
  AudioCodecType m_codecType = AudioCodecType::Undefined;
  std::uint32_t m_sampleFreq = 0;
  std::uint32_t m_channels = 0;
  CodecParametersPtr m_params;
};

}  // namespace media
