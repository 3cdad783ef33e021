// A check that cannot run on this machine skips on a developer's, and fails with the same reason
// in CI (`.ci/run` sets IC_CI), where it must run: a skip there would pass unseen.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace test {

inline bool InCi() {
  const char* ci = std::getenv("IC_CI");
  return ci != nullptr && *ci != '\0' && *ci != '0';
}

}  // namespace test

// Streams `why` into the skip or the failure and returns from the test.
#define IC_SKIP_OUTSIDE_CI(why) \
  do { \
    if (::test::InCi()) { \
      GTEST_FAIL() << why; \
    } \
    GTEST_SKIP() << why; \
  } while (0)
