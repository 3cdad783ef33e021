#include "MediaTestEnv.h"

#include <memory>
#include <mutex>

#include "base/TempDir.h"
#include "core/EnvTestSupport.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace mediatest {

namespace {

class LogCapture : public IDebugLogCallbackSniffer {
 public:
  void OnLogRecord(const IDebugLog::LogItem& record) override {
    std::lock_guard lock(m_mutex);
    m_records.push_back(record.text);
  }
  std::vector<std::wstring> Texts() {
    std::lock_guard lock(m_mutex);
    return m_records;
  }
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_records.clear();
  }

 private:
  std::mutex m_mutex;
  std::vector<std::wstring> m_records;
};

class ProgramEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    m_dir = std::make_unique<test::TempDir>();
    ASSERT_TRUE(m_dir->ok());
    ASSERT_TRUE(test::InitTestEnvironment(m_dir->path()));
    m_snifferId = ::Environment()->DebugLog()->AddCallbackSniffer(&m_capture);
  }
  void TearDown() override {
    test::FlushEnvironmentLog();
    ::Environment()->DebugLog()->RemoveCallbackSniffer(static_cast<unsigned long>(m_snifferId));
    ::Environment::Finalize();
    m_dir.reset();
  }

  std::unique_ptr<test::TempDir> m_dir;
  LogCapture m_capture;
  std::uint64_t m_snifferId = 0;
};

ProgramEnvironment* const g_environment =
    static_cast<ProgramEnvironment*>(::testing::AddGlobalTestEnvironment(new ProgramEnvironment));

}  // namespace

std::vector<std::wstring> LogTextsWith(const std::wstring& part) {
  test::FlushEnvironmentLog();
  std::vector<std::wstring> texts;
  for (const std::wstring& text : g_environment->m_capture.Texts()) {
    if (text.find(part) != std::wstring::npos) texts.push_back(text);
  }
  return texts;
}

void ClearLog() {
  test::FlushEnvironmentLog();
  g_environment->m_capture.Clear();
}

}  // namespace mediatest
