// The process environment of the socket-engine, JSON transport and media value type tests:
// made once per test program in a fresh folder that keeps the log files, and finalized with the
// folder removed at the end.
#include <gtest/gtest.h>

#include <memory>

#include "base/TempDir.h"
#include "core/EnvTestSupport.h"

namespace {

class NetTestEnvironment : public ::testing::Environment {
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

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new NetTestEnvironment);

}  // namespace
