// The encodings an audio format can name: 22 PCM sample layouts and the compressed codecs, with
// their fixed names. Messages and stored records carry the names, so they sit below the media
// library, which builds on them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace media {

enum class AudioCodecType : std::int32_t {
  Undefined = 0,
  PCM8FixedU = 1,
  PCM8FixedUP = 2,
  PCM16Fixed = 3,
  PCM16FixedM = 4,
  PCM16FixedP = 5,
  PCM16FixedPM = 6,
  PCM24Fixed = 7,
  PCM24FixedM = 8,
  PCM24FixedP = 9,
  PCM24FixedPM = 10,
  PCM32Fixed = 11,
  PCM32FixedM = 12,
  PCM32FixedP = 13,
  PCM32FixedPM = 14,
  PCM32Float = 15,
  PCM32FloatM = 16,
  PCM32FloatP = 17,
  PCM32FloatPM = 18,
  PCM64Float = 19,
  PCM64FloatM = 20,
  PCM64FloatP = 21,
  PCM64FloatPM = 22,
  MP2 = 23,
  MP3 = 24,
  AAC = 25,
  AC3 = 26,
  OPUS = 27,
  CompressedPCM = 28,
  G726 = 29,
  AC_OTHER = 30,
};

// The type's name; the empty text for a number outside the enumeration.
const std::wstring& AudioCodecTypeToName(AudioCodecType type);
// Exact, case-sensitive; Undefined for every other text.
AudioCodecType AudioCodecNameToType(std::wstring_view name);

bool IsValidAudioType(AudioCodecType type);       // 1 to 30
bool IsPcmAudioType(AudioCodecType type);         // 1 to 22
bool IsCompressedAudioType(AudioCodecType type);  // 23 to 30

}  // namespace media
