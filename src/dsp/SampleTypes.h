// The six sample types, the run-time sample format (bits, isFloat) that names them, block
// layouts, and the one place where a run-time format is turned into a type.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "dsp/Sample24.h"

namespace dsp {

template <class T>
concept SampleType = std::same_as<T, double> || std::same_as<T, float> || std::same_as<T, int> ||
    std::same_as<T, Sample24> || std::same_as<T, short> || std::same_as<T, unsigned char>;

template <SampleType T>
struct SampleTraits;
template <>
struct SampleTraits<double> {
  static constexpr std::uint32_t kBits = 64;
  static constexpr bool kIsFloat = true;
};
template <>
struct SampleTraits<float> {
  static constexpr std::uint32_t kBits = 32;
  static constexpr bool kIsFloat = true;
};
template <>
struct SampleTraits<int> {
  static constexpr std::uint32_t kBits = 32;
  static constexpr bool kIsFloat = false;
};
template <>
struct SampleTraits<Sample24> {
  static constexpr std::uint32_t kBits = 24;
  static constexpr bool kIsFloat = false;
};
template <>
struct SampleTraits<short> {
  static constexpr std::uint32_t kBits = 16;
  static constexpr bool kIsFloat = false;
};
template <>
struct SampleTraits<unsigned char> {
  static constexpr std::uint32_t kBits = 8;
  static constexpr bool kIsFloat = false;
};

// Layout of a multi-channel block: planar is one run per channel, the runs one after another;
// interleaved is frame after frame, channels in order inside each frame. Other values are
// representable and make the operations that take a placement copy nothing.
enum class AudioChannelPlacement : std::uint32_t { Planar = 0, Interleaved = 1 };

enum class SampleKind : std::uint8_t { Unknown, Double, Float, Int, S24, Short, UChar };

// The floating flag is looked at first: (32, true) is float, (32, false) int; every pair not in
// the table of six is Unknown.
constexpr SampleKind ResolveSampleFormat(std::uint32_t bits, bool isFloat) {
  if (isFloat) return bits == 32 ? SampleKind::Float : bits == 64 ? SampleKind::Double : SampleKind::Unknown;
  switch (bits) {
    case 8: return SampleKind::UChar;
    case 16: return SampleKind::Short;
    case 24: return SampleKind::S24;
    case 32: return SampleKind::Int;
    default: return SampleKind::Unknown;
  }
}

// Calls f(std::type_identity<T>{}) for the type a run-time format names and returns its
// result, or `unknown` without calling f. Formats are resolved once per call this way, outside
// every sample loop.
template <class R, class F>
R VisitSampleFormat(std::uint32_t bits, bool isFloat, R unknown, F&& f) {
  switch (ResolveSampleFormat(bits, isFloat)) {
    case SampleKind::Double: return f(std::type_identity<double>{});
    case SampleKind::Float: return f(std::type_identity<float>{});
    case SampleKind::Int: return f(std::type_identity<int>{});
    case SampleKind::S24: return f(std::type_identity<Sample24>{});
    case SampleKind::Short: return f(std::type_identity<short>{});
    case SampleKind::UChar: return f(std::type_identity<unsigned char>{});
    case SampleKind::Unknown: break;
  }
  return unknown;
}

// Calls f(std::type_identity<T>{}) and answers true, or false without calling f.
template <class F>
bool ForSampleFormat(std::uint32_t bits, bool isFloat, F&& f) {
  return VisitSampleFormat(bits, isFloat, false, [&](auto tag) {
    f(tag);
    return true;
  });
}

// The same, handing f the untyped pointer cast to the type the format names.
template <class R, class F>
R WithTypedSource(const void* src, std::uint32_t bits, bool isFloat, R unknown, F&& f) {
  return VisitSampleFormat(bits, isFloat, unknown,
                           [&](auto tag) { return f(static_cast<const typename decltype(tag)::type*>(src)); });
}
template <class R, class F>
R WithTypedDest(void* dst, std::uint32_t bits, bool isFloat, R unknown, F&& f) {
  return VisitSampleFormat(bits, isFloat, unknown,
                           [&](auto tag) { return f(static_cast<typename decltype(tag)::type*>(dst)); });
}
}  // namespace dsp
