// The check of a fuzz target: a property that does not hold stops the program with the failed
// condition and the input's place in the source; libFuzzer then keeps the input, and the seed
// driver's test fails.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond) \
  do { \
    if (!(cond)) { \
      std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort(); \
    } \
  } while (false)
