// The G.726 codec parameters an audio format of type G726 carries: bit rate, how the codes are
// packed into payload bytes, the interworking encoding of the samples and the frame length in
// samples; with the G.726 enumerations and their fixed names.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "mediatypes/CodecParameters.h"

namespace g726 {

enum class BitrateType : std::uint32_t { Kbit16 = 2, Kbit24 = 3, Kbit32 = 4, Kbit40 = 5 };
// Undefined packs nothing: one code per byte.
enum class PackingType : std::uint32_t { Undefined = 0, Left = 1, Right = 2 };
enum class EncodingType : std::uint32_t { Undefined = 0, Linear = 1, Ulaw = 2, Alow = 3 };

// Names; the empty name for a value outside the table.
const std::wstring& BitrateTypeToStr(BitrateType value);
const std::wstring& PackingTypeToStr(PackingType value);
const std::wstring& EncodingTypeToStr(EncodingType value);
// Exact, case-sensitive; the value 0 for any other text.
BitrateType StrToBitrateType(const std::wstring& name);
PackingType StrToPackingType(const std::wstring& name);
EncodingType StrToEncodingType(const std::wstring& name);

// The bit rate in bit/s of a bit-rate type and back; 0 for anything outside the four rows.
std::uint32_t BitrateOfType(BitrateType type);
BitrateType TypeOfBitrate(std::uint32_t bitrate);

}  // namespace g726

namespace media {

class G726AudioCodecParametersData {
 public:
  // Bit/s of the bit-rate type; 0 for an unknown type.
  std::uint32_t GetBitrate() const { return g726::BitrateOfType(m_bitrate); }
  g726::BitrateType GetBitrateType() const { return m_bitrate; }
  // 16000, 24000, 32000 or 40000; anything else throws std::invalid_argument "Invalid bitrate
  // value." and changes nothing. The frame length is not checked again.
  void SetBitrate(unsigned bitrate);
  void SetBitrate(g726::BitrateType type) { m_bitrate = type; }
  g726::PackingType GetPacking() const { return m_packing; }
  void SetPacking(g726::PackingType packing) { m_packing = packing; }
  g726::EncodingType GetEncoding() const { return m_encoding; }
  void SetEncoding(g726::EncodingType encoding) { m_encoding = encoding; }
  std::uint32_t GetFrameSizeSamples() const { return m_frameSizeSamples; }

  // Bits one code takes in a payload: the bits per sample of the rate (2 to 5), or 8 without
  // packing; 0 for an unknown rate.
  std::uint32_t GetPayloadBitsPerSample() const;
  // A known rate, and codes of that many samples fill whole bytes.
  bool IsValidFrameSize(unsigned samples) const;
  // Stores a valid frame length; false and unchanged otherwise.
  bool SetFrameSizeSamples(const unsigned& samples);
  void DefaultSetup() { *this = G726AudioCodecParametersData{}; }

  void GetToJson(JSON::Value& value) const;
  // Every field from its member or its reading default (a missing "FrameSizeSamples" is 0);
  // the frame length is not checked. Never throws; false when the value is not an object.
  bool SetFromJson(const JSON::Value& value);
  // "G726/24Kbps/Left (MSB)/Linear/Frame=342ms" (the frame at 8000 Hz).
  std::wstring GetDecriptionString() const;

  friend bool operator==(const G726AudioCodecParametersData&, const G726AudioCodecParametersData&) = default;

 private:
  g726::BitrateType m_bitrate = g726::BitrateType::Kbit24;
  g726::PackingType m_packing = g726::PackingType::Left;
  g726::EncodingType m_encoding = g726::EncodingType::Linear;
  std::uint32_t m_frameSizeSamples = 2736;  // 342 ms at 8000 Hz, 1026 bytes at 24 kbit/s
};

class G726AudioCodecParameters : public CodecParameters, public G726AudioCodecParametersData {
 public:
  G726AudioCodecParameters() = default;

  // Same class and all four fields equal.
  bool IsEqualTo(const CodecParameters& other) const override;
  std::shared_ptr<CodecParameters> Clone() const override { return std::make_shared<G726AudioCodecParameters>(*this); }
  void GetToJson(JSON::Value& value) const override { G726AudioCodecParametersData::GetToJson(value); }
  bool SetFromJson(const JSON::Value& value) override { return G726AudioCodecParametersData::SetFromJson(value); }
  std::wstring GetCodecParamsDecriptionString() const override { return GetDecriptionString(); }
  operator G726AudioCodecParameters*() override { return this; }

  std::optional<std::uint32_t> GetFrameLengthSamples() const override { return GetFrameSizeSamples(); }
};

}  // namespace media
