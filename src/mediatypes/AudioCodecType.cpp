/*
 * Converts audio codec types to and from their names, finds the PCM type for a sample layout or a
 * WAVE header, and computes PCM byte counts. Both name functions share one table, while the layout
 * search and the size arithmetic use kPcmFormatTable, where the row number is the enumerator's
 * value. A search without a match gives Undefined.
 */
#include "mediatypes/AudioCodecType.h"

#include "base/EnumConvert.h"
#include "mediatypes/AudioFormat.h"
#include "mediatypes/RiffAudioFileInfo.h"

namespace media {

namespace {

// Inclusive end of the PCM rows, equal to PCM64FloatPM; it has to move together with the table and
// the enumeration.
constexpr std::uint32_t kLastPcm = 22;

// Constant once built: made on first use, read lock-free from any thread after that.
const cmn::EnumConvert<AudioCodecType>& CodecTypeNames() {
  using T = AudioCodecType;
  static const cmn::EnumConvert<AudioCodecType> names({
      {T::Undefined, L"Undefined"},
      {T::PCM8FixedU, L"PCM8FixedU"},
      {T::PCM8FixedUP, L"PCM8FixedUP"},
      {T::PCM16Fixed, L"PCM16Fixed"},
      {T::PCM16FixedM, L"PCM16FixedM"},
      {T::PCM16FixedP, L"PCM16FixedP"},
      {T::PCM16FixedPM, L"PCM16FixedPM"},
      {T::PCM24Fixed, L"PCM24Fixed"},
      {T::PCM24FixedM, L"PCM24FixedM"},
      {T::PCM24FixedP, L"PCM24FixedP"},
      {T::PCM24FixedPM, L"PCM24FixedPM"},
      {T::PCM32Fixed, L"PCM32Fixed"},
      {T::PCM32FixedM, L"PCM32FixedM"},
      {T::PCM32FixedP, L"PCM32FixedP"},
      {T::PCM32FixedPM, L"PCM32FixedPM"},
      {T::PCM32Float, L"PCM32Float"},
      {T::PCM32FloatM, L"PCM32FloatM"},
      {T::PCM32FloatP, L"PCM32FloatP"},
      {T::PCM32FloatPM, L"PCM32FloatPM"},
      {T::PCM64Float, L"PCM64Float"},
      {T::PCM64FloatM, L"PCM64FloatM"},
      {T::PCM64FloatP, L"PCM64FloatP"},
      {T::PCM64FloatPM, L"PCM64FloatPM"},
      {T::MP2, L"MP2"},
      {T::MP3, L"MP3"},
      {T::AAC, L"AAC"},
      {T::AC3, L"AC3"},
      {T::OPUS, L"OPUS"},
      {T::CompressedPCM, L"CompressedPCM"},
      {T::G726, L"G726"},
      {T::AC_OTHER, L"AC_OTHER"},
  });
  return names;
}

}  // namespace

const std::wstring& AudioCodecTypeToName(AudioCodecType type) { return CodecTypeNames().ToStr(type); }

AudioCodecType AudioCodecNameToType(const std::wstring& name) {
  return CodecTypeNames().ToType(name, AudioCodecType::Undefined);
}

AudioCodecType GetPcmCodecType(const PcmFormatInfo& info) {
  // Row 0 stands for non-PCM types and is skipped. All five fields must agree: {16, 2, false,
  // true, false} stops at row 5, PCM16FixedP, while 24 bits in 4 bytes matches nothing.
  for (std::uint32_t t = 1; t <= kLastPcm; ++t) {
    if (detail::kPcmFormatTable[t] == info) return static_cast<AudioCodecType>(t);
  }
  return AudioCodecType::Undefined;
}

AudioCodecType GetCodecTypeForRiff(const RIFF::AudioFileInfo& info) {
  switch (info.GetAudioType()) {
    case 1: {
      // The planar and byte-order flags keep their false defaults, so only interleaved
      // little-endian rows can match. 16 fixed bits give 2 bytes and PCM16Fixed; 12 bits also give
      // 2 bytes but fail the whole-byte test below.
      PcmFormatInfo wanted;
      wanted.bitsPerSample = info.GetBitsPerSample();
      wanted.bytesPerSample = (wanted.bitsPerSample + 7) / 8;
      wanted.isFloat = info.isFloatPcm();
      // Only whole-byte widths have a row, so rows matching bits and float match bytes too.
      return wanted.bitsPerSample % 8 == 0 ? GetPcmCodecType(wanted) : AudioCodecType::Undefined;
    }
    case 2: return AudioCodecType::MP2;
    case 3: return AudioCodecType::MP3;
    default: return AudioCodecType::Undefined;
  }
}

AudioCodecType SelectPcmFloatCodecType(AudioCodecType type) {
  // A 32-bit float has 24 significant bits, enough for samples up to 24 bits; PCM32Fixed needs the
  // 64-bit type. Planar and big-endian types take the default as well.
  switch (type) {
    case AudioCodecType::PCM8FixedU:
    case AudioCodecType::PCM16Fixed:
    case AudioCodecType::PCM24Fixed:
    case AudioCodecType::PCM32Float: return AudioCodecType::PCM32Float;
    default: return AudioCodecType::PCM64Float;
  }
}

std::uint64_t ByteSizeFromMilliseconds(const AudioFormat& format, std::uint64_t milliseconds) {
  const AudioCodecType type = format.GetCodecType();
  if (!IsPcmAudioType(type)) return 0;
  const unsigned __int128 perMillisecond = static_cast<unsigned __int128>(format.GetSampleFrequency()) *
                                           format.GetNumberOfChannels() * GetPcmFormatInfo(type).bytesPerSample;
  unsigned __int128 product = 0;
  if (__builtin_mul_overflow(perMillisecond, milliseconds, &product)) return 0;
  // Dividing last keeps the fraction until the end: 44100 Hz, 2 channels and 2 bytes for 1 ms give
  // 176400 / 1000 = 176, which is not a multiple of the 4-byte frame.
  const unsigned __int128 bytes = product / 1000;
  return bytes > UINT64_MAX ? 0 : static_cast<std::uint64_t>(bytes);
}

std::uint64_t CheckDataSizeForPcmFormat(const AudioFormat& format, std::uint64_t dataSize) {
  const std::uint64_t frame =
      static_cast<std::uint64_t>(format.GetNumberOfChannels()) * GetPcmFormatInfo(format.GetCodecType()).bytesPerSample;
  // A non-PCM type has 0 bytes per sample, and the test keeps that 0 out of the remainder. With
  // 4-byte frames, 1923 bytes leave 3.
  return frame == 0 ? dataSize : dataSize % frame;
}

}  // namespace media
