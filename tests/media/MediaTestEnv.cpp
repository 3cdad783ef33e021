#include "MediaTestEnv.h"

#include "net/TestLogEnvironment.h"

namespace mediatest {

namespace {

test::TestLogEnvironment* const g_environment = test::AddTestLogEnvironment();

}  // namespace

std::vector<std::wstring> LogTextsWith(const std::wstring& part) {
  return g_environment->TextsWith(part);
}

void ClearLog() { g_environment->Log().ClearRecords(); }

}  // namespace mediatest
