/*
 * Adds the shared log environment during static initialisation and returns it on request.
 */
#include "RtpTestSupport.h"

namespace rtptest {

namespace {

test::TestLogEnvironment* const g_environment = test::AddTestLogEnvironment();

}  // namespace

test::TestLogEnvironment& Environment() { return *g_environment; }

}  // namespace rtptest
