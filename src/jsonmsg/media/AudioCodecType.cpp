/*
 * Converts codec types to names and back through one shared table, and sorts types into PCM and
 * compressed by their number alone. Both name functions read CodecNames, so a name given out by
 * one is accepted by the other. The range checks never look at the table: they rely on the
 * enumeration being numbered without gaps, PCM layouts first.
 */
#include "jsonmsg/media/AudioCodecType.h"

#include "base/EnumConvert.h"

namespace media {

namespace {

// Built on the first call and shared from then on; initialisation of a local static is
// thread-safe, so callers need no lock.
const cmn::EnumConvert<AudioCodecType>& CodecNames() {
  using C = AudioCodecType;
  static const cmn::EnumConvert<AudioCodecType> t({
      {C::Undefined, L"Undefined"},       {C::PCM8FixedU, L"PCM8FixedU"},
      {C::PCM8FixedUP, L"PCM8FixedUP"},   {C::PCM16Fixed, L"PCM16Fixed"},
      {C::PCM16FixedM, L"PCM16FixedM"},   {C::PCM16FixedP, L"PCM16FixedP"},
      {C::PCM16FixedPM, L"PCM16FixedPM"}, {C::PCM24Fixed, L"PCM24Fixed"},
      {C::PCM24FixedM, L"PCM24FixedM"},   {C::PCM24FixedP, L"PCM24FixedP"},
      {C::PCM24FixedPM, L"PCM24FixedPM"}, {C::PCM32Fixed, L"PCM32Fixed"},
      {C::PCM32FixedM, L"PCM32FixedM"},   {C::PCM32FixedP, L"PCM32FixedP"},
      {C::PCM32FixedPM, L"PCM32FixedPM"}, {C::PCM32Float, L"PCM32Float"},
      {C::PCM32FloatM, L"PCM32FloatM"},   {C::PCM32FloatP, L"PCM32FloatP"},
      {C::PCM32FloatPM, L"PCM32FloatPM"}, {C::PCM64Float, L"PCM64Float"},
      {C::PCM64FloatM, L"PCM64FloatM"},   {C::PCM64FloatP, L"PCM64FloatP"},
      {C::PCM64FloatPM, L"PCM64FloatPM"}, {C::MP2, L"MP2"},
      {C::MP3, L"MP3"},                   {C::AAC, L"AAC"},
      {C::AC3, L"AC3"},                   {C::OPUS, L"OPUS"},
      {C::CompressedPCM, L"CompressedPCM"}, {C::G726, L"G726"},
      {C::AC_OTHER, L"AC_OTHER"},
  });
  return t;
}

std::int32_t Num(AudioCodecType type) { return static_cast<std::int32_t>(type); }

}  // namespace

const std::wstring& AudioCodecTypeToName(AudioCodecType type) { return CodecNames().ToStr(type); }

AudioCodecType AudioCodecNameToType(std::wstring_view name) {
  return CodecNames().ToType(name, AudioCodecType::Undefined);
}

// The bounds are literal: a codec numbered 31 would need this limit raised as well as a table
// entry.
bool IsValidAudioType(AudioCodecType type) { return Num(type) >= 1 && Num(type) <= 30; }

// 22 is PCM64FloatPM and 23 is MP2, so the two ranges meet without overlap, and Undefined (0) is
// in neither.
bool IsPcmAudioType(AudioCodecType type) { return Num(type) >= 1 && Num(type) <= 22; }

bool IsCompressedAudioType(AudioCodecType type) { return Num(type) >= 23 && Num(type) <= 30; }

}  // namespace media
