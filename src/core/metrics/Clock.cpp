/*
 * Reads the system clock, casting to nanoseconds because its tick varies by platform.
 */
#include "core/metrics/Clock.h"

#include <chrono>

namespace metrics {

std::int64_t NowNs() noexcept {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace metrics
