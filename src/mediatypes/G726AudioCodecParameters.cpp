/*
 * Holds the G.726 names and bit rates and the rules that tie rate, packing and frame length
 * together. The name tables serve both the JSON form and the description, and the rate table turns
 * the stored type into bit/s. Frame checks derive the bits per code from the current rate and
 * packing, so these have to be set before the frame length. Reading JSON bypasses that check, so a
 * caller that needs whole bytes has to ask IsValidFrameSize afterwards.
 */
#include "mediatypes/G726AudioCodecParameters.h"

#include <stdexcept>

#include "base/Bimap.h"
#include "base/EnumConvert.h"
#include "base/json/JsonValue.h"
#include "mediatypes/AudioCodecType.h"

namespace g726 {

namespace {

// A local static is built on first use, so the table is ready even when called while other globals
// are being initialised.
const cmn::EnumConvert<BitrateType>& BitrateNames() {
  static const cmn::EnumConvert<BitrateType> names({{BitrateType::Kbit16, L"16Kbit_s"},
                                                    {BitrateType::Kbit24, L"24Kbit_s"},
                                                    {BitrateType::Kbit32, L"32Kbit_s"},
                                                    {BitrateType::Kbit40, L"40Kbit_s"}});
  return names;
}

const cmn::EnumConvert<PackingType>& PackingNames() {
  static const cmn::EnumConvert<PackingType> names(
      {{PackingType::Undefined, L"Undefined"}, {PackingType::Left, L"Left (MSB)"}, {PackingType::Right, L"Right"}});
  return names;
}

// The names go into JSON exactly as spelled here, "Alow" included; text stored under a changed
// name would read as Undefined.
const cmn::EnumConvert<EncodingType>& EncodingNames() {
  static const cmn::EnumConvert<EncodingType> names({{EncodingType::Undefined, L"Undefined"},
                                                     {EncodingType::Linear, L"Linear"},
                                                     {EncodingType::Ulaw, L"Ulaw"},
                                                     {EncodingType::Alow, L"Alow"}});
  return names;
}

// Exactly the four rows; 0 for anything else in either direction.
const cmn::Bimap<BitrateType, std::uint32_t>& BitrateTypeConv() {
  // BitrateType{} is 0, which matches no enumerator, so it can stand for an unknown rate without
  // clashing with a row.
  static const cmn::Bimap<BitrateType, std::uint32_t> conv({{BitrateType::Kbit16, 16000},
                                                            {BitrateType::Kbit24, 24000},
                                                            {BitrateType::Kbit32, 32000},
                                                            {BitrateType::Kbit40, 40000}},
                                                           BitrateType{}, 0u);
  return conv;
}

}  // namespace

const std::wstring& BitrateTypeToStr(BitrateType value) { return BitrateNames().ToStr(value); }
const std::wstring& PackingTypeToStr(PackingType value) { return PackingNames().ToStr(value); }
const std::wstring& EncodingTypeToStr(EncodingType value) { return EncodingNames().ToStr(value); }

// The fallback 0 is no enumerator for a bit rate, but is Undefined for packing and encoding.
BitrateType StrToBitrateType(const std::wstring& name) { return BitrateNames().ToType(name, BitrateType{}); }
PackingType StrToPackingType(const std::wstring& name) { return PackingNames().ToType(name, PackingType{}); }
EncodingType StrToEncodingType(const std::wstring& name) { return EncodingNames().ToType(name, EncodingType{}); }

std::uint32_t BitrateOfType(BitrateType type) { return BitrateTypeConv().Forward(type); }
BitrateType TypeOfBitrate(std::uint32_t bitrate) { return BitrateTypeConv().Backward(bitrate); }

}  // namespace g726

namespace media {

void G726AudioCodecParametersData::SetBitrate(unsigned bitrate) {
  switch (bitrate) {
    case 16000:
    case 24000:
    case 32000:
    case 40000: break;
    default: throw std::invalid_argument("Invalid bitrate value.");
  }
  const g726::BitrateType type = g726::TypeOfBitrate(bitrate);
  // Keeps the switch and the table in step: a rate added above without a table row throws here,
  // before the stored type changes.
  if (type == g726::BitrateType{}) throw std::invalid_argument("Bitrate is not supported.");
  m_bitrate = type;
}

std::uint32_t G726AudioCodecParametersData::GetPayloadBitsPerSample() const {
  // G.726 codes 8000 samples a second, so 24000 bit/s gives 3 bits per sample.
  const std::uint32_t bits = GetBitrate() / 8000;
  // Tested before the packing, so an unknown rate gives 0 even where unpacked codes would take 8
  // bits.
  if (bits == 0) return 0;
  return m_packing == g726::PackingType::Undefined ? 8 : bits;
}

bool G726AudioCodecParametersData::IsValidFrameSize(unsigned samples) const {
  const std::uint32_t bits = GetPayloadBitsPerSample();
  // At 24 kbit/s packed, 2736 samples make 8208 bits, or 1026 bytes, and pass; 2737 make 8211 and
  // fail. The test for 0 bits is needed because a product of 0 would pass the remainder test. A
  // length of 0 passes at a known rate.
  return bits != 0 && (samples * bits) % 8 == 0;
}

bool G726AudioCodecParametersData::SetFrameSizeSamples(const unsigned& samples) {
  // The answer depends on the rate at this moment: 4 packed samples pass at 32 kbit/s (16 bits)
  // but fail at 24 kbit/s (12 bits).
  if (!IsValidFrameSize(samples)) return false;
  m_frameSizeSamples = samples;
  return true;
}

void G726AudioCodecParametersData::GetToJson(JSON::Value& value) const {
  value[L"Packing"] = g726::PackingTypeToStr(m_packing);
  value[L"Encoding"] = g726::EncodingTypeToStr(m_encoding);
  value[L"Bitrate"] = g726::BitrateTypeToStr(m_bitrate);
  value[L"FrameSizeSamples"] = m_frameSizeSamples;
}

bool G726AudioCodecParametersData::SetFromJson(const JSON::Value& value) {
  // Missing and unknown differ: without "Packing" the result is Left, while a text outside the
  // table gives Undefined and so 8 bits per code.
  m_packing = g726::StrToPackingType(value.TryGet<std::wstring>(L"Packing", L"Left (MSB)"));
  m_encoding = g726::StrToEncodingType(value.TryGet<std::wstring>(L"Encoding", L"Linear"));
  // Likewise a missing "Bitrate" means 24 kbit/s, but an unknown name leaves type 0, for which
  // GetBitrate returns 0 and no frame length is valid.
  m_bitrate = g726::StrToBitrateType(value.TryGet<std::wstring>(L"Bitrate", L"24Kbit_s"));
  m_frameSizeSamples = value.TryGet<unsigned int>(L"FrameSizeSamples", 0u);
  // Judged last, so a value that is not an object still resets all four fields to their reading
  // defaults.
  return value.Type() == JSON::Type_Object;
}

std::wstring G726AudioCodecParametersData::GetDecriptionString() const {
  // 8 samples last 1 ms at 8000 Hz. The division drops the remainder: 2736 and 2740 samples both
  // read 342ms.
  return AudioCodecTypeToName(AudioCodecType::G726) + L"/" + std::to_wstring(GetBitrate() / 1000) + L"Kbps/" +
         g726::PackingTypeToStr(m_packing) + L"/" + g726::EncodingTypeToStr(m_encoding) + L"/Frame=" +
         std::to_wstring(m_frameSizeSamples / 8) + L"ms";
}

bool G726AudioCodecParameters::IsEqualTo(const CodecParameters& other) const {
  // The class test guards the downcast; the comparison after it covers the four data fields.
  return CodecParameters::IsEqualTo(other) &&
         static_cast<const G726AudioCodecParametersData&>(*this) ==
             static_cast<const G726AudioCodecParametersData&>(static_cast<const G726AudioCodecParameters&>(other));
}

}  // namespace media
