// The process environment of the intercom model tests: made once per test program in a fresh
// folder that keeps the log files, removed at the end.
#include <gtest/gtest.h>

#include <memory>

#include "base/TempDir.h"
#include "core/EnvTestSupport.h"

namespace {

class IntercomTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    m_dir = std::make_unique<test::TempDir>();
    test::InitTestEnvironment(m_dir->path());
  }
  void TearDown() override {
    test::FlushEnvironmentLog();
    ::Environment::Finalize();
    m_dir.reset();
  }

 private:
  std::unique_ptr<test::TempDir> m_dir;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new IntercomTestEnvironment);

}  // namespace
