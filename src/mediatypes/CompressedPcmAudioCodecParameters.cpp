/*
 * Reads, writes, compares and checks the compressed-PCM record and its noise gate. Reading fills
 * the main fields first and judges the value's type afterwards, so a refused value still resets
 * them. The validity check works on the record inside the given format, not on the object it is
 * called on.
 */
#include "mediatypes/CompressedPcmAudioCodecParameters.h"

#include "base/json/JsonValue.h"
#include "mediatypes/AudioFormat.h"

namespace media {

void NoiseGateParams::ToJson(JSON::Value& value) const {
  value[L"ThresholdDb"] = static_cast<double>(thresholdDb);
  value[L"DelayMs"] = static_cast<double>(delayMs);
}

bool NoiseGateParams::FromJson(const JSON::Value& value) {
  // The current values serve as defaults, so a gate object with only "DelayMs" leaves the
  // threshold alone.
  thresholdDb = value.TryGet<float>(L"ThresholdDb", thresholdDb);
  delayMs = value.TryGet<float>(L"DelayMs", delayMs);
  return true;
}

std::wstring CompressedPcmAudioCodecParametersData::GetDecriptionString() const {
  return L"Codec=" + AudioCodecTypeToName(pcmCodecType) + L", Frame=" + std::to_wstring(frameLengthMs) +
         L"ms, Buffer=" + std::to_wstring(maxEncodedLength);
}

void CompressedPcmAudioCodecParametersData::GetToJson(JSON::Value& value) const {
  value[L"PcmCodecType"] = AudioCodecTypeToName(pcmCodecType);
  value[L"FrameLengthMs"] = frameLengthMs;
  value[L"MaxEncodedLength"] = maxEncodedLength;
  JSON::Value& gate = value[L"NoiseGateParams"];
  gate.SetTypeObject();
  noiseGate.ToJson(gate);
}

bool CompressedPcmAudioCodecParametersData::SetFromJson(const JSON::Value& value) {
  pcmCodecType = AudioCodecNameToType(value.TryGet<std::wstring>(L"PcmCodecType", L"PCM16Fixed"));
  frameLengthMs = value.TryGet<unsigned int>(L"FrameLengthMs", 1u);
  maxEncodedLength = value.TryGet<unsigned int>(L"MaxEncodedLength", 1472u);
  // By now the three fields above hold their reading defaults; the noise gate is still untouched.
  if (value.Type() != JSON::Type_Object) return false;
  const JSON::Value* gate = value.Find(L"NoiseGateParams");
  return gate == nullptr || noiseGate.FromJson(*gate);
}

bool IsCompressedPcmSampleType(AudioCodecType type) {
  return type == AudioCodecType::PCM16Fixed || type == AudioCodecType::PCM24Fixed ||
         type == AudioCodecType::PCM32Fixed || type == AudioCodecType::PCM32Float;
}

bool CompressedPcmAudioCodecParameters::IsEqualTo(const CodecParameters& other) const {
  // The class test must come first: it makes the downcast on the right valid. The casts to the
  // data base then pick its field comparison.
  return CodecParameters::IsEqualTo(other) && static_cast<const CompressedPcmAudioCodecParametersData&>(*this) ==
                                                  static_cast<const CompressedPcmAudioCodecParametersData&>(
                                                      static_cast<const CompressedPcmAudioCodecParameters&>(other));
}

bool CompressedPcmAudioCodecParameters::IsValid(const AudioFormat& format) const {
  // This also rules out 0 channels, so the frame size below counts at least one sample.
  if (!format.IsValidAudioFormat() || format.GetCodecType() != AudioCodecType::CompressedPCM) return false;
  const std::uint32_t rate = format.GetSampleFrequency();
  if (rate != 16000 && rate != 48000) return false;
  const std::uint32_t channels = format.GetNumberOfChannels();
  if (channels > 255) return false;
  // The format's own record is the one checked.
  const CodecParametersPtr carried = format.GetCodecSpecificParameters();
  // The cast calls the record's virtual conversion, which gives null for a record of another
  // class; such a format is refused below.
  const auto* parameters = carried ? static_cast<CompressedPcmAudioCodecParameters*>(*carried) : nullptr;
  if (parameters == nullptr || !IsCompressedPcmSampleType(parameters->pcmCodecType)) return false;
  // One sample for each channel plus 2 bytes: stereo PCM16Fixed needs 2 * 2 + 2 = 6, so a maximum
  // of 5 is refused and 6 passes. Widening the channel count first makes the whole sum 64-bit.
  const std::uint64_t nativeFrame =
      std::uint64_t{channels} * GetPcmFormatInfo(parameters->pcmCodecType).bytesPerSample + 2;
  return parameters->maxEncodedLength >= nativeFrame;
}

}  // namespace media
