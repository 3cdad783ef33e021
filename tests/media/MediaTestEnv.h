// What the media tests share: the process environment of tests/support with every debug-log
// record captured, blocks with sentinels around the stated range, and the six sample
// types with the codec types that hold them.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "dsp/DspTestSupport.h"
#include "media/AudioBuffer.h"
#include "support/TestEnvironment.h"

namespace mediatest {

// Texts of the log records written since the last ClearLog that contain `part`.
using test::ClearLog;
using test::LogTextsWith;

using dsptest::ForEachPair;
using dsptest::ForEachType;
using dsptest::kSentinel;
using media::AudioCodecType;
using media::SampleCounter;

template <class T>
constexpr std::uint32_t kBits = dsp::SampleTraits<T>::kBits;
template <class T>
constexpr bool kFloat = dsp::SampleTraits<T>::kIsFloat;

// The little-endian PCM type whose samples are T.
template <class T>
AudioCodecType CodecFor(bool planar) {
  if constexpr (std::is_same_v<T, unsigned char>)
    return planar ? AudioCodecType::PCM8FixedUP : AudioCodecType::PCM8FixedU;
  if constexpr (std::is_same_v<T, short>) return planar ? AudioCodecType::PCM16FixedP : AudioCodecType::PCM16Fixed;
  if constexpr (std::is_same_v<T, Sample24>) return planar ? AudioCodecType::PCM24FixedP : AudioCodecType::PCM24Fixed;
  if constexpr (std::is_same_v<T, int>) return planar ? AudioCodecType::PCM32FixedP : AudioCodecType::PCM32Fixed;
  if constexpr (std::is_same_v<T, float>) return planar ? AudioCodecType::PCM32FloatP : AudioCodecType::PCM32Float;
  if constexpr (std::is_same_v<T, double>) return planar ? AudioCodecType::PCM64FloatP : AudioCodecType::PCM64Float;
}

inline media::AudioFormat Format(AudioCodecType type, std::uint32_t channels, std::uint32_t rate = 48000) {
  return media::AudioFormat(type, rate, channels);
}

// Index of sample (frame f, channel c) in a block of `frames` frames.
inline std::size_t At(bool planar, std::size_t frames, std::uint32_t channels, std::size_t f, std::uint32_t c) {
  return planar ? c * frames + f : f * channels + c;
}

template <class T>
T Read(const void* base, std::size_t index) {
  T v;
  std::memcpy(&v, static_cast<const unsigned char*>(base) + index * sizeof(T), sizeof(T));
  return v;
}

template <class T>
bool SameSample(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A buffer of the codec type holding `frames` frames of varied samples.
template <class T>
media::AudioBufferPtr FilledBuffer(bool planar, std::uint32_t channels, std::int64_t frames, std::uint32_t seed) {
  auto buffer = media::AudioBuffer::Allocate(Format(CodecFor<T>(planar), channels), SampleCounter(frames));
  const auto samples = dsptest::Samples<T>(static_cast<std::size_t>(frames) * channels, seed);
  if (buffer && !samples.empty()) std::memcpy(buffer->GetMemoryPtr(), samples.data(), samples.size() * sizeof(T));
  return buffer;
}

// Every byte of the block outside [first, first + count) elements still holds the sentinel.
template <class T>
::testing::AssertionResult SentinelsOutside(const std::vector<T>& block, std::size_t first, std::size_t count) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(block.data());
  for (std::size_t i = 0; i < block.size() * sizeof(T); ++i) {
    const std::size_t element = i / sizeof(T);
    if (element >= first && element < first + count) continue;
    if (bytes[i] != kSentinel) return ::testing::AssertionFailure() << "byte " << i << " was written";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace mediatest
