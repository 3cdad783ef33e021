/*
 * One process-wide atomic holds the level: the first query fills it by detection unless
 * SetSimdLevel stored a choice earlier, and later queries just read it.
 */
#include "dsp/SimdLevel.h"

#include <atomic>

#include "dsp/detail/Kernels.h"

namespace dsp {

namespace {

// -1 until first asked; then the level in use.
std::atomic<int> g_level{-1};

}  // namespace

SimdLevel DetectSimdLevel() {
#if defined(__x86_64__) || defined(__i386__)
  if (__builtin_cpu_supports("avx2")) return SimdLevel::Avx2;
#endif
  return SimdLevel::Baseline;
}

SimdLevel GetSimdLevel() { return detail::UseAvx2() ? SimdLevel::Avx2 : SimdLevel::Baseline; }

bool SetSimdLevel(SimdLevel level) {
  if (static_cast<int>(level) > static_cast<int>(DetectSimdLevel())) return false;
  // Relaxed order is enough, since no other data is published through this value.
  g_level.store(static_cast<int>(level), std::memory_order_relaxed);
  return true;
}

namespace detail {

bool UseAvx2() {
  int level = g_level.load(std::memory_order_relaxed);
  if (level < 0) {
    // A level set meanwhile by SetSimdLevel stays.
    const int detected = static_cast<int>(DetectSimdLevel());
    // Stores only if the value is still -1. The reload is needed because a successful exchange
    // leaves level at -1.
    g_level.compare_exchange_strong(level, detected, std::memory_order_relaxed);
    level = g_level.load(std::memory_order_relaxed);
  }
  return level == static_cast<int>(SimdLevel::Avx2);
}

}  // namespace detail

}  // namespace dsp
