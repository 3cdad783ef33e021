// The base of codec parameter records: what an audio format holds for a codec that needs more
// than its type, rate and channel count. Records are copied only through Clone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "mediatypes/AudioCodecType.h"

namespace JSON {
class Value;
}

namespace media {

class AudioFormat;
class Mp2AudioCodecParameters;
class Mp3AudioCodecParameters;
class LavxAudioCodecParameters;
class AacAudioCodecParameters;
class AC3AudioCodecParameters;
class OpusAudioCodecParameters;
class CompressedPcmAudioCodecParameters;
class G726AudioCodecParameters;
class LavxVideoCodecParameters;
class Mpeg2VideoCodecParameters;
class Mpeg4VideoCodecParameters;
class H264VideoCodecParameters;
class H265VideoCodecParameters;

class CodecParameters {
 public:
  virtual ~CodecParameters() = default;

  // Records of the same class compare equal unless the class compares its fields too.
  virtual bool IsEqualTo(const CodecParameters& other) const;
  virtual bool IsValid(const AudioFormat&) const { return true; }
  virtual std::shared_ptr<CodecParameters> Clone() const = 0;
  virtual void GetToJson(JSON::Value&) const {}
  virtual bool SetFromJson(const JSON::Value&) { return true; }
  virtual std::wstring GetCodecParamsDecriptionString() const { return {}; }

  // Each record answers its own cast with itself; every other cast is null.
  virtual operator Mp2AudioCodecParameters*() { return nullptr; }
  virtual operator Mp3AudioCodecParameters*() { return nullptr; }
  virtual operator LavxAudioCodecParameters*() { return nullptr; }
  virtual operator AacAudioCodecParameters*() { return nullptr; }
  virtual operator AC3AudioCodecParameters*() { return nullptr; }
  virtual operator OpusAudioCodecParameters*() { return nullptr; }
  virtual operator CompressedPcmAudioCodecParameters*() { return nullptr; }
  virtual operator G726AudioCodecParameters*() { return nullptr; }
  virtual operator LavxVideoCodecParameters*() { return nullptr; }
  virtual operator Mpeg2VideoCodecParameters*() { return nullptr; }
  virtual operator Mpeg4VideoCodecParameters*() { return nullptr; }
  virtual operator H264VideoCodecParameters*() { return nullptr; }
  virtual operator H265VideoCodecParameters*() { return nullptr; }

  // The figures a stream transport needs of any record, without knowing its class: empty (or
  // Undefined, or false) where the codec has no such figure.
  // The duration of one coded frame in microseconds.
  virtual std::optional<std::uint64_t> GetFrameDurationMks() const { return std::nullopt; }
  // The length of one coded frame in samples per channel, for codecs that count it so.
  virtual std::optional<std::uint32_t> GetFrameLengthSamples() const { return std::nullopt; }
  // The largest payload in bytes the encoder may make of one frame, and setting it.
  virtual std::optional<std::uint32_t> GetMaxEncodedLength() const { return std::nullopt; }
  virtual bool SetMaxEncodedLength(std::uint32_t) { return false; }
  // The PCM sample type that payloads carry inside, for codecs that carry PCM.
  virtual AudioCodecType GetPayloadPcmType() const { return AudioCodecType::Undefined; }

 protected:
  CodecParameters() = default;
  CodecParameters(const CodecParameters&) = default;
  CodecParameters& operator=(const CodecParameters&) = default;
};

using CodecParametersPtr = std::shared_ptr<CodecParameters>;

// Fills the member that holds a record in a format or a message with what the record writes;
// a record that writes nothing leaves null there, so that the text can always be made.
void WriteCodecParameters(const CodecParameters& parameters, JSON::Value& member);

}  // namespace media
