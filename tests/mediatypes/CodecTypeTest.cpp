// Codec types: names both ways, the classifying predicates, the PCM table and its reverse
// look-up, the WAVE header mapping, the float layout choice and the two byte-size functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "mediatypes/AudioCodecType.h"
#include "mediatypes/AudioFormat.h"
#include "mediatypes/RiffAudioFileInfo.h"

namespace {

using media::AudioCodecType;
using media::PcmFormatInfo;

// Builds a codec type from its raw number, so the loops below can walk the values in order and
// also pass numbers that have no name, such as 31 or 0xFFFFFFFF.
AudioCodecType T(std::uint32_t v) { return static_cast<AudioCodecType>(v); }

// The index of a name is the numeric value of its codec type, from 0 for Undefined to 30 for
// AC_OTHER. The tests rely on that order: a name moved or inserted here shifts the expected result
// of each later value.
const wchar_t* const kNames[] = {L"Undefined",    L"PCM8FixedU",   L"PCM8FixedUP",  L"PCM16Fixed",    L"PCM16FixedM",
                                 L"PCM16FixedP",  L"PCM16FixedPM", L"PCM24Fixed",   L"PCM24FixedM",   L"PCM24FixedP",
                                 L"PCM24FixedPM", L"PCM32Fixed",   L"PCM32FixedM",  L"PCM32FixedP",   L"PCM32FixedPM",
                                 L"PCM32Float",   L"PCM32FloatM",  L"PCM32FloatP",  L"PCM32FloatPM",  L"PCM64Float",
                                 L"PCM64FloatM",  L"PCM64FloatP",  L"PCM64FloatPM", L"MP2",           L"MP3",
                                 L"AAC",          L"AC3",          L"OPUS",         L"CompressedPCM", L"G726",
                                 L"AC_OTHER"};

TEST(CodecType, NamesReadBackExactlyAndUnknownsGiveDefaults) {
  for (std::uint32_t v = 0; v <= 30; ++v) {
    EXPECT_EQ(media::AudioCodecTypeToName(T(v)), kNames[v]);
    EXPECT_EQ(media::AudioCodecNameToType(kNames[v]), T(v));
  }
  // 31 is the first number past the table; a type without a name gives an empty string, not
  // "Undefined".
  EXPECT_EQ(media::AudioCodecTypeToName(T(31)), L"");
  EXPECT_EQ(media::AudioCodecTypeToName(T(0xFFFFFFFF)), L"");
  // The look-up is an exact match: different case, a leading or trailing space, an empty text or
  // extra punctuation falls back to Undefined, with no trimming or folding.
  for (const wchar_t* text : {L"pcm16fixed", L"PCM16Fixed ", L"", L" MP3", L"G.726"}) {
    EXPECT_EQ(media::AudioCodecNameToType(text), AudioCodecType::Undefined) << text;
  }
}

TEST(CodecType, PredicatesClassifyEveryValue) {
  // These are the values whose name has a P after Fixed or Float, for example 2 (PCM8FixedUP), 6
  // (PCM16FixedPM) and 21 (PCM64FloatP). A new planar type must be added here too.
  const std::vector<std::uint32_t> planar = {2, 5, 6, 9, 10, 13, 14, 17, 18, 21, 22};
  // The range runs past 30 on purpose: 0 and 31 to 40 must fail all the predicates, so a check
  // written without an upper bound shows up here.
  for (std::uint32_t v = 0; v <= 40; ++v) {
    const bool pcm = v >= 1 && v <= 22;
    const bool isPlanar = std::find(planar.begin(), planar.end(), v) != planar.end();
    SCOPED_TRACE(v);
    EXPECT_EQ(media::IsValidAudioType(T(v)), v >= 1 && v <= 30);
    EXPECT_EQ(media::IsPcmAudioType(T(v)), pcm);
    EXPECT_EQ(media::IsPcmFixedAudioType(T(v)), v >= 1 && v <= 14);
    EXPECT_EQ(media::IsPcmFloatAudioType(T(v)), v >= 15 && v <= 22);
    EXPECT_EQ(media::IsPcmPlanarAudioType(T(v)), isPlanar);
    // Interleaved is not simply the opposite of planar. MP3 (24) is neither, because both answers
    // require a PCM type.
    EXPECT_EQ(media::IsPcmInterleavedAudioType(T(v)), pcm && !isPlanar);
    EXPECT_EQ(media::IsCompressedAudioType(T(v)), v >= 23 && v <= 30);
  }
}

TEST(CodecType, PcmTableRowsAndTheirReverseLookUp) {
  for (std::uint32_t v = 1; v <= 22; ++v) {
    const PcmFormatInfo& info = media::GetPcmFormatInfo(T(v));
    // The expected row is worked out from the name, so the table is checked against the naming
    // scheme instead of a second copy of its numbers.
    const std::wstring name = kNames[v];
    SCOPED_TRACE(v);
    // The two characters after "PCM" hold the width: "PCM24FixedP" gives "24", while the 8-bit
    // names give "8F", which is replaced by "8".
    EXPECT_EQ(info.bitsPerSample,
              static_cast<std::uint32_t>(std::stoi(name.substr(3, 2) == L"8F" ? L"8" : name.substr(3, 2))));
    EXPECT_EQ(info.bytesPerSample * 8, info.bitsPerSample);
    EXPECT_EQ(info.isFloat, name.find(L"Float") != std::wstring::npos);
    // Both words have five letters, so +5 skips either one: "PCM24FixedPM" leaves "PM" and
    // "PCM8FixedUP" leaves "UP". The P and M searches must use this suffix, since the "PCM" prefix
    // contains both letters.
    const std::wstring suffix = name.substr(name.find(info.isFloat ? L"Float" : L"Fixed") + 5);
    EXPECT_EQ(info.isPlanar, suffix.find(L'P') != std::wstring::npos);
    EXPECT_EQ(info.isMsbFirst, suffix.find(L'M') != std::wstring::npos);
    // The reverse look-up has to return the same type, which also means that no two of the 22 rows
    // may be equal.
    EXPECT_EQ(media::GetPcmCodecType(info), T(v));
  }
  // Undefined, compressed and unknown types share the default-constructed row, so callers get a
  // valid reference even for a type that is not PCM.
  for (std::uint32_t v : {0u, 23u, 24u, 30u, 1000u}) EXPECT_EQ(media::GetPcmFormatInfo(T(v)), PcmFormatInfo{});
  // A 16-bit float matches no row, so the reverse look-up answers Undefined instead of choosing
  // the nearest format.
  EXPECT_EQ(media::GetPcmCodecType({16, 2, true, false, false}), AudioCodecType::Undefined);
  EXPECT_EQ(media::GetPcmCodecType({24, 3, false, true, true}), AudioCodecType::PCM24FixedPM);
}

// A WAVE header image: format tag, bits, and for the extensible tag the sub-format code.
std::vector<unsigned char> Header(std::uint16_t tag, std::uint16_t bits, std::uint32_t subFormat = 0,
                                  std::uint16_t headLayer = 0) {
  // The 60 bytes are the 44 before the sub-format GUID plus its 16. Fields not set below stay
  // zero.
  std::vector<unsigned char> h(60, 0);
  // WAVE fields are little-endian, so the low byte goes first: tag 0xFFFE is stored as FE FF.
  h[20] = static_cast<unsigned char>(tag);
  h[21] = static_cast<unsigned char>(tag >> 8);
  h[34] = static_cast<unsigned char>(bits);
  h[35] = static_cast<unsigned char>(bits >> 8);
  // One byte is enough for the layer codes used here, 2 and 4; a value above 255 would lose its
  // high byte.
  h[38] = static_cast<unsigned char>(headLayer);
  if (tag == 0xFFFE) {
    const unsigned char guid[16] = {static_cast<unsigned char>(subFormat),
                                    0,
                                    0,
                                    0,
                                    0x00,
                                    0x00,
                                    0x10,
                                    0x00,
                                    0x80,
                                    0x00,
                                    0x00,
                                    0xAA,
                                    0x00,
                                    0x38,
                                    0x9B,
                                    0x71};
    // The copy fills bytes 44 to 59, exactly up to the end of the vector, so a larger offset or
    // GUID needs a longer header.
    std::memcpy(h.data() + 44, guid, 16);
  }
  return h;
}

TEST(CodecType, WaveHeadersMapToCodecTypes) {
  struct Case {
    std::vector<unsigned char> header;
    AudioCodecType expected;
  };
  // Tag 0xFFFE takes its meaning from the sub-format, so 1 and 3 behave like the plain tags 1 and
  // 3. Tag 80 needs the layer code to tell MP2 (2) from MP3 (4), while tag 85 is MP3 without one.
  const Case cases[] = {
      {Header(1, 8), AudioCodecType::PCM8FixedU},
      {Header(1, 16), AudioCodecType::PCM16Fixed},
      {Header(1, 24), AudioCodecType::PCM24Fixed},
      {Header(1, 32), AudioCodecType::PCM32Fixed},
      {Header(3, 32), AudioCodecType::PCM32Float},
      {Header(3, 64), AudioCodecType::PCM64Float},
      {Header(0xFFFE, 16, 1), AudioCodecType::PCM16Fixed},
      {Header(0xFFFE, 32, 3), AudioCodecType::PCM32Float},
      {Header(0xFFFE, 16, 2), AudioCodecType::Undefined},  // neither PCM nor float sub-format
      {Header(3, 24), AudioCodecType::Undefined},          // 24-bit float has no layout
      {Header(1, 12), AudioCodecType::Undefined},
      {Header(1, 64), AudioCodecType::Undefined},
      {Header(80, 0, 0, 2), AudioCodecType::MP2},
      {Header(80, 0, 0, 4), AudioCodecType::MP3},
      {Header(85, 0), AudioCodecType::MP3},
      {Header(2, 16), AudioCodecType::Undefined},
  };
  for (const Case& c : cases) {
    RIFF::AudioFileInfo info;
    info.SetHeaderImage(c.header.data(), c.header.size());
    EXPECT_EQ(media::GetCodecTypeForRiff(info), c.expected)
        << "tag " << (c.header[20] | c.header[21] << 8) << " bits " << int(c.header[34]);
  }
}

TEST(CodecType, FloatLayoutChoice) {
  for (std::uint32_t v = 0; v <= 31; ++v) {
    // The 32-bit results are for PCM8FixedU, PCM16Fixed, PCM24Fixed and PCM32Float. The rest give
    // PCM64Float, including PCM32Fixed (11), planar and MSB-first variants, compressed types,
    // Undefined and the unknown 31.
    const bool toFloat32 = v == 1 || v == 3 || v == 7 || v == 15;
    EXPECT_EQ(media::SelectPcmFloatCodecType(T(v)), toFloat32 ? AudioCodecType::PCM32Float : AudioCodecType::PCM64Float)
        << v;
  }
}

TEST(CodecType, ByteSizesFromDurationsAndFrameRemainders) {
  using media::AudioFormat;
  // 44100 * 2 channels * 3 bytes is 264600 bytes a second; 3 ms of that is 793.8, cut down to 793.
  // The result is not aligned to the 6-byte frame.
  EXPECT_EQ(media::ByteSizeFromMilliseconds(AudioFormat(AudioCodecType::PCM24Fixed, 44100, 2), 3), 793u);
  EXPECT_EQ(media::ByteSizeFromMilliseconds(AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), 10), 1920u);
  EXPECT_EQ(media::ByteSizeFromMilliseconds(AudioFormat(AudioCodecType::OPUS, 48000, 2), 10), 0u);
  // A product beyond 64 bits is no size at all rather than a wrapped one.
  EXPECT_EQ(media::ByteSizeFromMilliseconds(AudioFormat(AudioCodecType::PCM64Float, 4000000000u, 8), UINT64_MAX / 1000),
            0u);
  // The result is the number of bytes left over after whole frames, not a yes or no: a frame has 4
  // bytes here, and 1921 % 4 is 1. Below, 3 channels of 3 bytes make 9, which divides 90 evenly.
  EXPECT_EQ(media::CheckDataSizeForPcmFormat(AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), 1921), 1u);
  EXPECT_EQ(media::CheckDataSizeForPcmFormat(AudioFormat(AudioCodecType::PCM24FixedP, 48000, 3), 90), 0u);
}

}  // namespace
