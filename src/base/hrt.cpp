#include "base/hrt.h"

#include "base/muldiv.h"

#include <time.h>

namespace hrt {

std::uint64_t GetClock() {
  timespec ts{};
  if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) return 0;
  return static_cast<std::uint64_t>(ts.tv_sec) * kClockFreq + static_cast<std::uint64_t>(ts.tv_nsec);
}

std::uint64_t GetClockThreshold(std::uint64_t value, std::uint64_t resolution) {
  return GetClock() + GetClockTicksByResolution(value, resolution);
}

std::uint64_t GetClockThresholdBySeconds(std::uint64_t s) { return GetClock() + GetClockTicksBySeconds(s); }

std::uint64_t GetClockThresholdByMillisecs(std::uint64_t ms) { return GetClock() + GetClockTicksByMillisecs(ms); }

std::uint32_t GetClockHash32() {
  const std::uint64_t t = GetClock();
  return static_cast<std::uint32_t>(t) ^ static_cast<std::uint32_t>(t >> 32);
}

std::uint16_t GetClockHash16() {
  const std::uint32_t h = GetClockHash32();
  return static_cast<std::uint16_t>(h ^ (h >> 16));
}

std::uint8_t GetClockHash8() {
  const std::uint16_t h = GetClockHash16();
  return static_cast<std::uint8_t>(h ^ (h >> 8));
}

}  // namespace hrt

std::uint64_t HRT_Get(unsigned int* freq) {
  if (freq != nullptr) *freq = HRT_Freq();
  return hrt::GetClock();
}

unsigned int HRT_Freq() { return static_cast<unsigned int>(hrt::kClockFreq); }

std::uint64_t HRT_GetInFreq(int freq) {
  return static_cast<std::uint64_t>(
      MulDiv64(static_cast<std::int64_t>(hrt::GetClock()), freq, static_cast<std::int64_t>(hrt::kClockFreq)));
}

std::uint64_t HRT_GetNs100() { return hrt::GetClock() / 100; }

double HRT_GetSec() { return static_cast<double>(hrt::GetClock()) * 1e-9; }

std::uint64_t HRT_GetMillisec() { return hrt::GetMillisecsByClockTicks(hrt::GetClock()); }

std::uint64_t HRT_GetMicrosec() { return hrt::GetMicrosecsByClockTicks(hrt::GetClock()); }

void SleepMicrosec(std::uint64_t us) {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(us / 1000000);
  ts.tv_nsec = static_cast<long>(us % 1000000 * 1000);
  nanosleep(&ts, nullptr);
}
