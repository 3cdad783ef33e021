// Only the PCMs of the tests' own ALSA configuration exist (no card, no "default"): the test
// program points ALSA at it before main runs, so before any test opens a device.
#include <cstdlib>

namespace {

const bool g_alsaTestConfig = ::setenv("ALSA_CONFIG_PATH", ALSA_TEST_CONFIG, 1) == 0;

}  // namespace
