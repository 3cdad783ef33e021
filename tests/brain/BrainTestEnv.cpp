/*
 * Gives the brain tests one process-wide environment in a temporary folder and access to its
 * captured log. The object is registered during static initialisation, and gtest runs SetUp before
 * the first test and TearDown after the last, so the helpers work only in between. They flush the
 * log before they read or clear the capture, so pending records are counted.
 */
#include "BrainTestEnv.h"

#include <memory>

#include "base/TempDir.h"
#include "base/utfconv.h"
#include "core/EnvTestSupport.h"
#include "core/Environment.h"

namespace braintest {

namespace {

class ProgramEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::make_unique<test::TempDir>();
    ASSERT_TRUE(dir_->ok());
    ASSERT_TRUE(test::InitTestEnvironment(dir_->path()));
    snifferId_ = ::Environment()->DebugLog()->AddCallbackSniffer(&capture_);
  }
  void TearDown() override {
    // Flushes while the sniffer is still attached; the folder goes last, after the environment
    // using it is finalised.
    test::FlushEnvironmentLog();
    ::Environment()->DebugLog()->RemoveCallbackSniffer(snifferId_);
    ::Environment::Finalize();
    dir_.reset();
  }

  std::unique_ptr<test::TempDir> dir_;
  LogCapture capture_;
  std::uint64_t snifferId_ = 0;
};

ProgramEnvironment* const g_environment =
    static_cast<ProgramEnvironment*>(::testing::AddGlobalTestEnvironment(new ProgramEnvironment));

}  // namespace

const std::string& WorkingFolder() { return g_environment->dir_->path(); }

std::vector<IDebugLog::LogItem> LogRecords() {
  test::FlushEnvironmentLog();
  return g_environment->capture_.Records();
}

std::vector<std::wstring> LogTextsWith(const std::wstring& part) {
  std::vector<std::wstring> texts;
  for (const IDebugLog::LogItem& r : LogRecords())
    if (r.text.find(part) != std::wstring::npos) texts.push_back(r.text);
  return texts;
}

void ClearLog() {
  test::FlushEnvironmentLog();
  g_environment->capture_.Clear();
}

}  // namespace braintest
