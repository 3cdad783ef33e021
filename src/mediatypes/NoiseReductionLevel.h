// The strength of the audio processors' noise suppression, with its fixed names. The processor
// settings, the REST abonent record (by name) and the interface's level choice share it, so it
// sits below all of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/EnumConvert.h"

namespace Media::AudioProcessing {

enum class NoiseReductionLevel : std::uint32_t {
  Low = 0,
  Moderate = 1,
  High = 2,
  VeryHigh = 3,
};

extern const cmn::EnumConvert<NoiseReductionLevel> NOISE_REDUCTION_LEVEL_CONV;

// The name; the empty text for a value outside the table.
const std::wstring& NoiseReductionLevel2Str(NoiseReductionLevel level);
// Exact names; Low for any other text.
NoiseReductionLevel Str2NoiseReductionLevel(std::wstring_view text);
// Empty for an absent text and for a text that names no level.
std::optional<NoiseReductionLevel> StrOpt2NoiseReductionLevelOpt(const std::optional<std::wstring>& text);

}  // namespace Media::AudioProcessing
