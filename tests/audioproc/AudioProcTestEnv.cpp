/*
 * Registers a googletest global environment that sets up the process environment in a temporary
 * folder and captures its log before the first test, then takes both down after the last. The free
 * functions read and change that one captured log through the global pointer, so they work only
 * between SetUp and TearDown.
 */
#include "AudioProcTestEnv.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/TempDir.h"
#include "core/EnvTestSupport.h"
#include "core/Environment.h"
#include "net/TestLog.h"

namespace audioproctest {

namespace {

// The process environment in a temporary folder, with every record of its log captured.
class ProgramEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    m_dir = std::make_unique<test::TempDir>();
    ASSERT_TRUE(m_dir->ok());
    ASSERT_TRUE(test::InitTestEnvironment(m_dir->path()));
    m_log = std::make_unique<test::TestLog>();
  }
  void TearDown() override {
    // Taken down in the reverse of SetUp: log capture first, the folder last.
    m_log.reset();
    ::Environment::Finalize();
    m_dir.reset();
  }

  std::unique_ptr<test::TempDir> m_dir;
  std::unique_ptr<test::TestLog> m_log;
};

ProgramEnvironment* const g_environment =
    static_cast<ProgramEnvironment*>(::testing::AddGlobalTestEnvironment(new ProgramEnvironment));

}  // namespace

std::vector<std::wstring> LogTextsWith(const std::wstring& part) {
  std::vector<std::wstring> texts;
  for (const std::wstring& text : g_environment->m_log->Texts()) {
    if (text.find(part) != std::wstring::npos) texts.push_back(text);
  }
  return texts;
}

void ClearLog() { g_environment->m_log->ClearRecords(); }

void SetLogLevel(int level) { g_environment->m_log->SetLogLevel(level); }

}  // namespace audioproctest
