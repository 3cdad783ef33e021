#include "MediaTestEnv.h"

#include <cstdlib>
#include <memory>

#include "base/TempDir.h"
#include "core/EnvTestSupport.h"
#include "core/Environment.h"
#include "core/TestLog.h"

namespace mediatest {

namespace {

// The process environment in a temporary folder, with every record of its log captured.
class ProgramEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Only the PCMs of the tests' own ALSA configuration exist (no card, no "default").
    ::setenv("ALSA_CONFIG_PATH", ALSA_TEST_CONFIG, 1);
    m_dir = std::make_unique<test::TempDir>();
    ASSERT_TRUE(m_dir->ok());
    ASSERT_TRUE(test::InitTestEnvironment(m_dir->path()));
    m_log = std::make_unique<test::TestLog>();
  }
  // The environment stays to the end: the media library's static workers still log as the
  // program ends, and an environment made again would write in its default place (/var/log).
  // The folder goes with the program's statics.
  void TearDown() override {
    m_log.reset();
    static std::unique_ptr<test::TempDir> kept;
    kept = std::move(m_dir);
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

}  // namespace mediatest
