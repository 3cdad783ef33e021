// The high-resolution clock: the monotonic clock in nanosecond ticks, with deadline arithmetic
// and unit conversions. Every timeout and duration inside the process is measured in its ticks.
#pragma once

#include <cstdint>

namespace hrt {

inline constexpr std::uint64_t kClockFreq = 1000000000;

// Current monotonic ticks; 0 when the clock cannot be read.
std::uint64_t GetClock();
constexpr std::uint64_t GetClockFreq() { return kClockFreq; }

// Ticks of `value` units of 1/resolution second. The product is formed in 128 bits, so large
// values do not wrap. resolution must not be 0.
constexpr std::uint64_t GetClockTicksByResolution(std::uint64_t value, std::uint64_t resolution) {
  return static_cast<std::uint64_t>(static_cast<unsigned __int128>(value) * kClockFreq / resolution);
}
constexpr std::uint64_t GetClockTicksBySeconds(std::uint64_t s) { return s * kClockFreq; }
constexpr std::uint64_t GetClockTicksByMillisecs(std::uint64_t ms) { return ms * 1000000; }
constexpr std::uint64_t GetClockTicksByMicrosecs(std::uint64_t us) { return us * 1000; }

// Units of 1/resolution second in `ticks` (128-bit product).
constexpr std::uint64_t GetUnitsByClockTicks(std::uint64_t ticks, std::uint64_t resolution) {
  return static_cast<std::uint64_t>(static_cast<unsigned __int128>(ticks) * resolution / kClockFreq);
}
constexpr std::uint64_t GetSecondsByClockTicks(std::uint64_t t) { return t / kClockFreq; }
constexpr std::uint64_t GetMillisecsByClockTicks(std::uint64_t t) { return t / 1000000; }
constexpr std::uint64_t GetMicrosecsByClockTicks(std::uint64_t t) { return t / 1000; }

// Deadlines: now plus the interval (the interval alone when the clock cannot be read).
std::uint64_t GetClockThreshold(std::uint64_t value, std::uint64_t resolution);
std::uint64_t GetClockThresholdBySeconds(std::uint64_t s);
std::uint64_t GetClockThresholdByMillisecs(std::uint64_t ms);

// The current ticks folded to fewer bits (low half XOR high half, repeatedly).
std::uint32_t GetClockHash32();
std::uint16_t GetClockHash16();
std::uint8_t GetClockHash8();

}  // namespace hrt

// Flat forms of the high-resolution clock.
std::uint64_t HRT_Get(unsigned int* freq = nullptr);
unsigned int HRT_Freq();
std::uint64_t HRT_GetInFreq(int freq);  // ticks rescaled to freq units per second
std::uint64_t HRT_GetNs100();
double HRT_GetSec();
std::uint64_t HRT_GetMillisec();
std::uint64_t HRT_GetMicrosec();

// One nanosleep; a signal ends it early and the rest is not slept.
void SleepMicrosec(std::uint64_t us);
