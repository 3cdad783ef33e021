// Audio codec types: the 22 PCM sample layouts and the compressed codecs, their fixed names,
// the predicates that classify them, the PCM format table and the mapping from a WAVE header.
#pragma once

#include <cstdint>
#include <string>

namespace RIFF {
class AudioFileInfo;
}

namespace media {

class AudioFormat;

// Suffixes of the PCM names: U unsigned (8-bit only), M most significant byte first,
// P planar (one block per channel); without M least significant byte first, without P
// interleaved.
enum class AudioCodecType : std::uint32_t {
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

// One PCM layout. Signedness follows from the width: 8-bit samples are unsigned (128 is
// silence), wider fixed samples are signed. 24-bit samples take exactly 3 bytes.
struct PcmFormatInfo {
  std::uint32_t bitsPerSample = 0;
  std::uint32_t bytesPerSample = 0;
  bool isFloat = false;
  bool isPlanar = false;
  bool isMsbFirst = false;

  friend bool operator==(const PcmFormatInfo&, const PcmFormatInfo&) = default;
};

namespace detail {

// Rows 1 to 22 in codec-type order; row 0 answers every type that is not PCM.
inline constexpr PcmFormatInfo kPcmFormatTable[23] = {
    {0, 0, false, false, false}, {8, 1, false, false, false}, {8, 1, false, true, false}, {16, 2, false, false, false},
    {16, 2, false, false, true}, {16, 2, false, true, false}, {16, 2, false, true, true}, {24, 3, false, false, false},
    {24, 3, false, false, true}, {24, 3, false, true, false}, {24, 3, false, true, true}, {32, 4, false, false, false},
    {32, 4, false, false, true}, {32, 4, false, true, false}, {32, 4, false, true, true}, {32, 4, true, false, false},
    {32, 4, true, false, true},  {32, 4, true, true, false},  {32, 4, true, true, true},  {64, 8, true, false, false},
    {64, 8, true, false, true},  {64, 8, true, true, false},  {64, 8, true, true, true},
};

constexpr std::uint32_t Value(AudioCodecType type) { return static_cast<std::uint32_t>(type); }

}  // namespace detail

constexpr bool IsValidAudioType(AudioCodecType type) { return detail::Value(type) - 1 < 30; }       // 1 to 30
constexpr bool IsPcmAudioType(AudioCodecType type) { return detail::Value(type) - 1 < 22; }         // 1 to 22
constexpr bool IsPcmFixedAudioType(AudioCodecType type) { return detail::Value(type) - 1 < 14; }    // 1 to 14
constexpr bool IsPcmFloatAudioType(AudioCodecType type) { return detail::Value(type) - 15 < 8; }    // 15 to 22
constexpr bool IsCompressedAudioType(AudioCodecType type) { return detail::Value(type) - 23 < 8; }  // 23 to 30
constexpr bool IsPcmPlanarAudioType(AudioCodecType type) {
  return IsPcmAudioType(type) && detail::kPcmFormatTable[detail::Value(type)].isPlanar;
}
constexpr bool IsPcmInterleavedAudioType(AudioCodecType type) {
  return IsPcmAudioType(type) && !detail::kPcmFormatTable[detail::Value(type)].isPlanar;
}

// The table row of a PCM type; the all-zero row of Undefined for every other value. The table
// is constant data.
constexpr const PcmFormatInfo& GetPcmFormatInfo(AudioCodecType type) {
  return detail::kPcmFormatTable[IsPcmAudioType(type) ? detail::Value(type) : 0];
}

// The name; the empty name for a value outside the enumeration. The names are constant: built
// on first use, read-only after that.
const std::wstring& AudioCodecTypeToName(AudioCodecType type);
// Exact, case-sensitive; Undefined for any other text.
AudioCodecType AudioCodecNameToType(const std::wstring& name);

// The first PCM type whose row equals the record; Undefined when none does.
AudioCodecType GetPcmCodecType(const PcmFormatInfo& info);
// The codec type of a WAVE file's audio data: MP2 or MP3 for MPEG data, the little-endian
// interleaved PCM type of its bits and float flag, Undefined for anything else.
AudioCodecType GetCodecTypeForRiff(const RIFF::AudioFileInfo& info);
// The floating-point layout that holds a type's samples: 32-bit float for 8-, 16- and 24-bit
// interleaved PCM and for itself, 64-bit float for everything else.
AudioCodecType SelectPcmFloatCodecType(AudioCodecType type);

// rate x channels x milliseconds x bytes per sample / 1000, rounded down (not to whole frames);
// 0 for a type that is not PCM or a product beyond 64 bits.
std::uint64_t ByteSizeFromMilliseconds(const AudioFormat& format, std::uint64_t milliseconds);
// The bytes beyond whole frames: 0 when the size holds whole frames. Callers pass a valid PCM
// format; a frame size of 0 gives the size itself.
std::uint64_t CheckDataSizeForPcmFormat(const AudioFormat& format, std::uint64_t dataSize);

}  // namespace media
