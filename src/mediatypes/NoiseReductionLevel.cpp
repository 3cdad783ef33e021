#include "mediatypes/NoiseReductionLevel.h"

namespace Media::AudioProcessing {

const cmn::EnumConvert<NoiseReductionLevel> NOISE_REDUCTION_LEVEL_CONV({
    {NoiseReductionLevel::Low, L"Low"},
    {NoiseReductionLevel::Moderate, L"Moderate"},
    {NoiseReductionLevel::High, L"High"},
    {NoiseReductionLevel::VeryHigh, L"VeryHigh"},
});

const std::wstring& NoiseReductionLevel2Str(NoiseReductionLevel level) {
  return NOISE_REDUCTION_LEVEL_CONV.ToStr(level);
}

NoiseReductionLevel Str2NoiseReductionLevel(std::wstring_view text) {
  return NOISE_REDUCTION_LEVEL_CONV.ToType(text, NoiseReductionLevel::Low);
}

std::optional<NoiseReductionLevel> StrOpt2NoiseReductionLevelOpt(const std::optional<std::wstring>& text) {
  if (!text) return std::nullopt;
  return NOISE_REDUCTION_LEVEL_CONV.Find(*text);
}

}  // namespace Media::AudioProcessing
