/*
 * Hands the tests one shared environment through a global GoogleTest object. The accessors
 * dereference what its SetUp creates and its TearDown resets, so call them only between the two,
 * not from static initialisers.
 */
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/TempDir.h"
#include "core/EnvTestSupport.h"
#include "core/Environment.h"

namespace test {

namespace {

class ProgramEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The folder comes first because the environment is initialised with its path; a failed ASSERT
    // returns at once and leaves m_log null.
    m_dir = std::make_unique<TempDir>();
    ASSERT_TRUE(m_dir->ok());
    ASSERT_TRUE(InitTestEnvironment(m_dir->path()));
    m_log = std::make_unique<TestLog>();
  }
  void TearDown() override {
    // Flushed while the capture still exists; the folder goes last, after the environment that was
    // given its path is finalized.
    FlushEnvironmentLog();
    m_log.reset();
    ::Environment::Finalize();
    m_dir.reset();
  }

  std::unique_ptr<TempDir> m_dir;
  std::unique_ptr<TestLog> m_log;
};

// Registered before main runs; GoogleTest owns it.
ProgramEnvironment* const g_environment =
    static_cast<ProgramEnvironment*>(::testing::AddGlobalTestEnvironment(new ProgramEnvironment));

}  // namespace

const std::string& EnvironmentFolder() { return g_environment->m_dir->path(); }

TestLog& EnvironmentLog() { return *g_environment->m_log; }

std::vector<IDebugLog::LogItem> LogRecords() { return EnvironmentLog().Items(); }

// Case-sensitive; an empty `part` matches every text, since find then returns 0.
std::vector<std::wstring> LogTextsWith(const std::wstring& part) {
  std::vector<std::wstring> texts;
  for (std::wstring& text : EnvironmentLog().Texts())
    if (text.find(part) != std::wstring::npos) texts.push_back(std::move(text));
  return texts;
}

void ClearLog() { EnvironmentLog().ClearRecords(); }

}  // namespace test
