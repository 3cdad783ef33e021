// The wall clock of the metrics, and the replaceable time source of the metrics whose answers
// depend on elapsed time (tests drive those by hand).
#pragma once

#include <cstdint>
#include <functional>

namespace metrics {

// Nanoseconds since the Unix epoch, system clock.
std::int64_t NowNs() noexcept;

// Gives the current time in nanoseconds since the Unix epoch.
using TimeSource = std::function<std::int64_t()>;

}  // namespace metrics
