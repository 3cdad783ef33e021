// Failures the tests inject into the socket calls of the engine: the test program defines
// sendto and bind itself and forwards to the C library unless a failure is armed.
#pragma once

#include <atomic>
#include <cstdint>

namespace test::hooks {

// sendto on this descriptor fails with EAGAIN while the count is above 0 (each failure takes
// one; a negative count fails for ever).
extern std::atomic<int> sendtoFd;
extern std::atomic<int> sendtoEagainCount;
// bind to this port (host order) fails with EADDRNOTAVAIL while set.
extern std::atomic<int> bindRefusedPort;
// Calls of bind to that port so far.
extern std::atomic<int> bindRefusals;
// Calls of bind to this port (host order), whatever their result.
extern std::atomic<int> bindCountedPort;
extern std::atomic<int> bindCalls;

}  // namespace test::hooks
