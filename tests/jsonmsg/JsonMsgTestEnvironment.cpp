// The process environment of the JSON transport tests: made once per test program in a fresh
// folder that keeps the log files (and the TLS test certificates), removed at the end.
#include <gtest/gtest.h>

#include <memory>

#include "base/TempDir.h"
#include "core/EnvTestSupport.h"

namespace {

class JsonMsgTestEnvironment : public ::testing::Environment {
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

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new JsonMsgTestEnvironment);

}  // namespace
