// How long to wait before trying again something that keeps failing against a peer (a login, a
// link login): nothing after no failure, then a first delay that doubles with each further
// failure in a row, up to a ceiling.
#pragma once

#include <cstdint>

namespace Core {

constexpr std::uint32_t RetryDelayMs(unsigned failures, std::uint32_t firstMs, std::uint32_t mostMs) {
  if (failures == 0) return 0;
  std::uint32_t delay = firstMs;
  for (unsigned i = 1; i < failures && delay < mostMs; ++i) delay *= 2;
  return delay < mostMs ? delay : mostMs;
}

}  // namespace Core
