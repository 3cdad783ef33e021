// The compressed-PCM codec parameters an audio format of type CompressedPCM carries: the sample
// type inside the packets, the longest stretch of audio in one packet, the largest packet and
// the per-channel noise-gate settings of the encoder; with the JSON form and the check against
// a format. The packets themselves are built in the media library.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "mediatypes/AudioCodecType.h"
#include "mediatypes/CodecParameters.h"

namespace media {

struct NoiseGateParams {
  float thresholdDb = -60.0f;  // the gate opens above this level
  float delayMs = 2000.0f;     // and stays open this long after the level fell below it

  // Exact float comparison; a NaN is never equal.
  bool operator==(const NoiseGateParams& other) const {
    return thresholdDb == other.thresholdDb && delayMs == other.delayMs;
  }
  // "ThresholdDb" and "DelayMs" as numbers.
  void ToJson(JSON::Value& value) const;
  // A member that is missing or not a number leaves its field as it is; always true.
  bool FromJson(const JSON::Value& value);
};

class CompressedPcmAudioCodecParametersData {
 public:
  CompressedPcmAudioCodecParametersData() = default;
  CompressedPcmAudioCodecParametersData(const CompressedPcmAudioCodecParametersData&) = default;
  CompressedPcmAudioCodecParametersData& operator=(const CompressedPcmAudioCodecParametersData&) = default;
  virtual ~CompressedPcmAudioCodecParametersData() = default;

  // PCM16Fixed, PCM24Fixed, PCM32Fixed or PCM32Float.
  AudioCodecType pcmCodecType = AudioCodecType::PCM16Fixed;
  std::uint32_t frameLengthMs = 1;
  std::uint32_t maxEncodedLength = 1432;
  NoiseGateParams noiseGate;

  bool operator==(const CompressedPcmAudioCodecParametersData& other) const {
    return pcmCodecType == other.pcmCodecType && frameLengthMs == other.frameLengthMs &&
           maxEncodedLength == other.maxEncodedLength && noiseGate == other.noiseGate;
  }

  // "Codec=PCM16Fixed, Frame=1ms, Buffer=1432".
  std::wstring GetDecriptionString() const;
  void GetToJson(JSON::Value& value) const;
  // A missing or unreadable member gives "PCM16Fixed", 1 and 1472 (not the new record's 1432);
  // the noise gate keeps what it does not find. Never throws; false when the value is not an
  // object.
  bool SetFromJson(const JSON::Value& value);
};

// True when the sample type is one a compressed-PCM packet can carry.
bool IsCompressedPcmSampleType(AudioCodecType type);

class CompressedPcmAudioCodecParameters : public CodecParameters, public CompressedPcmAudioCodecParametersData {
 public:
  CompressedPcmAudioCodecParameters() = default;

  bool IsEqualTo(const CodecParameters& other) const override;
  // A valid CompressedPCM format of 16000 or 48000 Hz and at most 255 channels, whose own
  // compressed-PCM parameters have a packet sample type and room for one native frame.
  bool IsValid(const AudioFormat& format) const override;
  std::shared_ptr<CodecParameters> Clone() const override {
    return std::make_shared<CompressedPcmAudioCodecParameters>(*this);
  }
  void GetToJson(JSON::Value& value) const override { CompressedPcmAudioCodecParametersData::GetToJson(value); }
  bool SetFromJson(const JSON::Value& value) override {
    return CompressedPcmAudioCodecParametersData::SetFromJson(value);
  }
  std::wstring GetCodecParamsDecriptionString() const override { return GetDecriptionString(); }
  operator CompressedPcmAudioCodecParameters*() override { return this; }

  std::optional<std::uint64_t> GetFrameDurationMks() const override { return std::uint64_t{frameLengthMs} * 1000; }
  std::optional<std::uint32_t> GetMaxEncodedLength() const override { return maxEncodedLength; }
  bool SetMaxEncodedLength(std::uint32_t bytes) override {
    maxEncodedLength = bytes;
    return true;
  }
  AudioCodecType GetPayloadPcmType() const override { return pcmCodecType; }
};

}  // namespace media
