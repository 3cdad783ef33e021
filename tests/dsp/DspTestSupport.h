// Helpers for the dsp tests: every sample type and pair at run time, varied sample blocks,
// sentinel-filled destinations and both vector paths.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "dsp/SampleRule.h"
#include "dsp/SimdLevel.h"

namespace dsptest {

using dsp::SampleTraits;
using dsp::SampleType;

template <class F>
void ForEachType(F&& f) {
  f(std::type_identity<double>{});
  f(std::type_identity<float>{});
  f(std::type_identity<int>{});
  f(std::type_identity<Sample24>{});
  f(std::type_identity<short>{});
  f(std::type_identity<unsigned char>{});
}

// f(type_identity<D>, type_identity<S>) for all 36 pairs.
template <class F>
void ForEachPair(F&& f) {
  ForEachType([&](auto d) { ForEachType([&](auto s) { f(d, s); }); });
}

template <SampleType T>
constexpr std::uint32_t kBits = SampleTraits<T>::kBits;
template <SampleType T>
constexpr bool kIsFloat = SampleTraits<T>::kIsFloat;

template <SampleType T>
std::string TypeName() {
  if constexpr (std::is_same_v<T, double>) return "double";
  if constexpr (std::is_same_v<T, float>) return "float";
  if constexpr (std::is_same_v<T, int>) return "int";
  if constexpr (std::is_same_v<T, Sample24>) return "Sample24";
  if constexpr (std::is_same_v<T, short>) return "short";
  if constexpr (std::is_same_v<T, unsigned char>) return "unsigned char";
}

template <SampleType D, SampleType S>
std::string PairName() {
  return TypeName<D>() + " from " + TypeName<S>();
}

class Rng {
 public:
  explicit Rng(std::uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
  std::uint32_t Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
  }
  double Unit() { return double(Next()) / 4294967296.0; }

 private:
  std::uint32_t m_state;
};

// Varied samples: any bit pattern for fixed types; for floating types values around full scale
// with the edges mixed in (limits, beyond them, infinities, NaN, tiny values, -0).
template <SampleType T>
std::vector<T> Samples(std::size_t n, std::uint32_t seed) {
  Rng rng(seed);
  std::vector<T> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    if constexpr (kIsFloat<T>) {
      constexpr double kEdges[] = {1.0,
                                   -1.0,
                                   0.5,
                                   -0.5,
                                   1e-9,
                                   -1e-9,
                                   2.0,
                                   -2.0,
                                   1e10,
                                   -1e10,
                                   HUGE_VAL,
                                   -HUGE_VAL,
                                   std::numeric_limits<double>::quiet_NaN(),
                                   -0.0,
                                   0.0,
                                   0.99999999,
                                   -0.99999999,
                                   1e40,
                                   32767.5 / 32768};
      const std::uint32_t r = rng.Next();
      if (r % 4 == 0) {
        out[i] = static_cast<T>(kEdges[(r >> 8) % std::size(kEdges)]);
      } else {
        out[i] = static_cast<T>(rng.Unit() * 2.4 - 1.2);
      }
    } else if constexpr (std::is_same_v<T, Sample24>) {
      out[i] = Sample24::From(static_cast<std::int32_t>(rng.Next()));
    } else {
      out[i] = static_cast<T>(rng.Next());
    }
  }
  return out;
}

template <SampleType T>
bool SameBytes(const T* a, const T* b, std::size_t n) {
  return n == 0 || std::memcmp(a, b, n * sizeof(T)) == 0;
}

constexpr unsigned char kSentinel = 0xA5;

// A block of exactly n samples whose bytes all hold the sentinel.
template <SampleType T>
std::vector<T> SentinelBlock(std::size_t n) {
  std::vector<T> v(n);
  if (n != 0) std::memset(v.data(), kSentinel, n * sizeof(T));
  return v;
}

template <SampleType T>
T SentinelSample() {
  T t;
  std::memset(&t, kSentinel, sizeof(T));
  return t;
}

// Runs f once per vector level this processor has, restoring the level afterwards.
template <class F>
void ForEachSimdLevel(F&& f) {
  const dsp::SimdLevel before = dsp::GetSimdLevel();
  for (int level = 0; level <= static_cast<int>(dsp::DetectSimdLevel()); ++level) {
    dsp::SetSimdLevel(static_cast<dsp::SimdLevel>(level));
    f(static_cast<dsp::SimdLevel>(level));
  }
  dsp::SetSimdLevel(before);
}

}  // namespace dsptest
