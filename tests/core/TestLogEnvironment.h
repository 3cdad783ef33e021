// A test program's process environment in a temporary folder, with every record of its debug
// log captured for the tests to look at. One per test program, registered before main runs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/TempDir.h"
#include "core/EnvTestSupport.h"
#include "core/Environment.h"
#include "core/TestLog.h"

namespace test {

class TestLogEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    m_dir = std::make_unique<TempDir>();
    ASSERT_TRUE(m_dir->ok());
    ASSERT_TRUE(InitTestEnvironment(m_dir->path()));
    m_log = std::make_unique<TestLog>();
  }
  void TearDown() override {
    m_log.reset();
    ::Environment::Finalize();
    m_dir.reset();
  }

  TestLog& Log() { return *m_log; }
  // Texts of the records since the last ClearRecords that contain `part`.
  std::vector<std::wstring> TextsWith(const std::wstring& part) {
    std::vector<std::wstring> texts;
    for (const std::wstring& text : m_log->Texts()) {
      if (text.find(part) != std::wstring::npos) texts.push_back(text);
    }
    return texts;
  }

 private:
  std::unique_ptr<TempDir> m_dir;
  std::unique_ptr<TestLog> m_log;
};

inline TestLogEnvironment* AddTestLogEnvironment() {
  return static_cast<TestLogEnvironment*>(::testing::AddGlobalTestEnvironment(new TestLogEnvironment));
}

}  // namespace test
