// The MPEG-1 audio frame parameters of the MP2 and MP3 codec types: the header fields with their
// fixed names, the plain record with its JSON form and description, and the two codec parameter
// records an audio format holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mediatypes/CodecParameters.h"

namespace media {

enum class Mpeg1AudioVersion : std::uint8_t { Undefined = 0, V1 = 1, V2 = 2, V25 = 3 };
enum class Mpeg1AudioLayer : std::uint8_t { Undefined = 0, MP1 = 1, MP2 = 2, MP3 = 3 };
// The header's channel mode values.
enum class Mpeg1AudioMode : std::uint8_t { Stereo = 0, JointStereo = 1, DualChannel = 2, SingleChannel = 3 };
// The header's emphasis values.
enum class Mpeg1AudioEmphasis : std::uint8_t { None = 0, Ms50_15 = 1, Reserved2 = 2, CcittJ17 = 3 };

// Format flags: bits of an unsigned 16-bit set.
enum Mpeg1AudioFmtFlags : std::uint16_t {
  Mpeg1FlagCopyright = 1,
  Mpeg1FlagOriginal = 2,
  Mpeg1FlagCrcProtected = 4,
  Mpeg1FlagPrivate = 8,
};

// Names; the empty name for a value outside the table.
const std::wstring& Mpeg1AudioVersionToName(Mpeg1AudioVersion version);
const std::wstring& Mpeg1AudioLayerToName(Mpeg1AudioLayer layer);
const std::wstring& Mpeg1AudioModeToName(Mpeg1AudioMode mode);
const std::wstring& Mpeg1AudioEmphasisToName(Mpeg1AudioEmphasis emphasis);
const std::wstring& Mpeg1AudioFmtFlagToName(std::uint16_t flag);
// Exact, case-sensitive; 0 for any other text.
Mpeg1AudioVersion Mpeg1AudioVersionNameToValue(const std::wstring& name);
Mpeg1AudioLayer Mpeg1AudioLayerNameToValue(const std::wstring& name);
Mpeg1AudioMode Mpeg1AudioModeNameToValue(const std::wstring& name);
Mpeg1AudioEmphasis Mpeg1AudioEmphasisNameToValue(const std::wstring& name);
std::uint16_t Mpeg1AudioFmtFlagNameToValue(const std::wstring& name);

// Samples per channel in one frame: 384 for layer 1, 1152 for layer 2, for layer 3 576 below
// 32000 Hz and 1152 from there; 0 for any other layer.
std::uint32_t GetMpeg1AudioFrameSize(Mpeg1AudioLayer layer, std::uint32_t sampleRate);

struct Mpeg1AudioCodecParameters {
  std::uint32_t bitRate = 0;  // kilobits per second
  std::uint16_t paddingBytes = 0;
  std::uint16_t formatFlags = 0;
  Mpeg1AudioVersion version = Mpeg1AudioVersion::Undefined;
  Mpeg1AudioLayer layer = Mpeg1AudioLayer::Undefined;
  Mpeg1AudioMode mode = Mpeg1AudioMode::Stereo;
  Mpeg1AudioEmphasis emphasis = Mpeg1AudioEmphasis::None;

  void DefaultSetup() { *this = Mpeg1AudioCodecParameters{}; }
  // Writes "BitRate", "PaddingBytes", "Version", "Layer", "Mode", "Emphasis" and, with flags
  // set, "Flags" as the names of the set bits.
  void GetToJson(JSON::Value& value) const;
  // True only when "Layer" names this record's layer, which reading never changes; the other
  // members read as their defaults when missing or mistyped. "Flags" that is not an array of
  // known flag names, or a value that is not an object, makes the result false.
  bool SetFromJson(const JSON::Value& value);
  // "MPEG V1 Layer3 128Kbps Stereo no padding no emphasis".
  std::wstring GetDecriptionString() const;
};

// What the MP2 and MP3 records share: the MPEG-1 fields, their JSON form and description, and a
// clone of the record's own class. A new record has every field zero except its layer.
template <class Self, Mpeg1AudioLayer kLayer>
class Mpeg1CodecParametersRecord : public CodecParameters, public Mpeg1AudioCodecParameters {
 public:
  Mpeg1CodecParametersRecord() { layer = kLayer; }
  std::shared_ptr<CodecParameters> Clone() const override {
    return std::make_shared<Self>(static_cast<const Self&>(*this));
  }
  void GetToJson(JSON::Value& value) const override { Mpeg1AudioCodecParameters::GetToJson(value); }
  bool SetFromJson(const JSON::Value& value) override { return Mpeg1AudioCodecParameters::SetFromJson(value); }
  std::wstring GetCodecParamsDecriptionString() const override { return GetDecriptionString(); }
};

class Mp2AudioCodecParameters : public Mpeg1CodecParametersRecord<Mp2AudioCodecParameters, Mpeg1AudioLayer::MP2> {
 public:
  operator Mp2AudioCodecParameters*() override { return this; }
};

class Mp3AudioCodecParameters : public Mpeg1CodecParametersRecord<Mp3AudioCodecParameters, Mpeg1AudioLayer::MP3> {
 public:
  operator Mp3AudioCodecParameters*() override { return this; }
};

}  // namespace media
