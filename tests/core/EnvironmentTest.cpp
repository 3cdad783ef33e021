// The process environment: creation with a working folder, the services it owns, the route of
// unhandled errors into its log, its lifetime under accessors and Finalize. Each test runs in a
// forked child, since the environment is process-wide.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "EnvTestSupport.h"
#include "base/ErrInfo.h"
#include "base/ErrLogTarget.h"
#include "core/ProgramLog.h"
#include "core/Signals.h"
#include "core/StackTraceLogger.h"
#include "core/UsageCounterManager.h"

namespace {

void RunChild(const std::function<void()>& body) {
  test::ChildProcess child(body);
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.Wait()) << child.Describe();
  EXPECT_TRUE(child.ExitedWith(0)) << child.Describe();
}

TEST(EnvironmentTest, FirstInitMakesTheServicesWithItsWorkingFolderAndLaterInitsChangeNothing) {
  test::TempDir dir;
  test::TempDir other;
  RunChild([&] {
    const std::string working = dir.path();
    test::WriteEnvironmentLogSettings(working);
    CHILD_EXPECT(os::sighancol.load() == nullptr);

    const std::wstring path = text::UTF8_UTF16(working);
    CHILD_EXPECT(Environment::InitWithWorkingPath(path.c_str()));
    const std::wstring otherPath = text::UTF8_UTF16(other.path());
    CHILD_EXPECT(!Environment::InitWithWorkingPath(otherPath.c_str()));
    CHILD_EXPECT(!Environment::InitWithWorkingPath(nullptr));

    Environment env;
    CHILD_EXPECT(env.operator->() == Environment::Get());
    CHILD_EXPECT(env->GetWorkingPath() == path);
    CHILD_EXPECT(env->DebugLog() != nullptr);
    CHILD_EXPECT(env->StackTraceLogger() != nullptr);
    CHILD_EXPECT(env->UsageCounterManager() != nullptr);
    CHILD_EXPECT(os::sighancol.load() != nullptr);
    env->DebugLog()->LogRecord(L"hello from the environment");
    test::FlushEnvironmentLog();
    CHILD_EXPECT(test::ReadEnvironmentLogs(working).find("hello from the environment") != std::string::npos);
    CHILD_EXPECT(test::FileNames(other.path()).empty());
    Environment::Finalize();
  });
}

TEST(EnvironmentTest, UnhandledErrorsReachTheLogUntilTheEnvironmentEnds) {
  test::TempDir dir;
  RunChild([&] {
    CHILD_EXPECT(test::InitTestEnvironment(dir.path()));
    CHILD_EXPECT(cmn::GetErrLogTarget() != nullptr);
    CHILD_EXPECT(Core::GetProgramLog() == Environment()->DebugLog());
    {
      ErrInfo err = ERR_INFO();
      err.StrError("disk on fire");
    }
    Environment::Finalize();
    CHILD_EXPECT(cmn::GetErrLogTarget() == nullptr);
    CHILD_EXPECT(Core::GetProgramLog() == nullptr);
    CHILD_EXPECT(os::sighancol.load() == nullptr);
    {
      ErrInfo late = ERR_INFO();
      late.StrError("after the end");
    }
    const std::string logText = test::ReadEnvironmentLogs(dir.path());
    CHILD_EXPECT(logText.find("disk on fire") != std::string::npos);
    CHILD_EXPECT(logText.find("after the end") == std::string::npos);
  });
}

TEST(EnvironmentTest, LivesUntilFinalizeAndTheLastAccessorThenStartsAfresh) {
  test::TempDir first;
  test::TempDir second;
  RunChild([&] {
    CHILD_EXPECT(test::InitTestEnvironment(first.path()));
    std::weak_ptr<IDebugLog> firstLog;
    std::weak_ptr<cmn::IUsageCounterManager> firstManager;
    {
      Environment accessor;
      firstLog = accessor->DebugLog();
      firstManager = accessor->UsageCounterManager();
      Environment::Finalize();
      // The accessor still holds it.
      CHILD_EXPECT(!firstLog.expired());
      CHILD_EXPECT(Environment::Existing() != nullptr);
      Environment copy = accessor;
      CHILD_EXPECT(copy->GetWorkingPath() == text::UTF8_UTF16(first.path()));
    }
    CHILD_EXPECT(Environment::Existing() == nullptr);
    CHILD_EXPECT(firstLog.expired());
    CHILD_EXPECT(firstManager.expired());
    CHILD_EXPECT(test::ReadEnvironmentLogs(first.path()).find("<<< END LOG >>>") != std::string::npos);

    // As at program start: the next Init makes a new environment with its own log.
    CHILD_EXPECT(test::InitTestEnvironment(second.path()));
    CHILD_EXPECT(Environment::Get()->GetWorkingPath() == text::UTF8_UTF16(second.path()));
    Environment::Get()->DebugLog()->LogRecord(L"second life");
    Environment::Finalize();
    CHILD_EXPECT(test::ReadEnvironmentLogs(second.path()).find("second life") != std::string::npos);
  });
}

TEST(EnvironmentTest, ConcurrentFirstUsesMakeOneEnvironment) {
  test::TempDir dir;
  RunChild([&] {
    test::WriteEnvironmentLogSettings(dir.path());
    const std::wstring path = text::UTF8_UTF16(dir.path());
    constexpr int kThreads = 8;
    std::barrier start(kThreads);
    std::atomic<int> made{0};
    std::vector<IEnvironment*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&, i] {
        Environment accessor;
        start.arrive_and_wait();
        if (Environment::InitWithWorkingPath(path.c_str())) ++made;
        seen[i] = accessor.operator->();
      });
    }
    for (auto& t : threads) t.join();
    CHILD_EXPECT(made.load() == 1);
    for (IEnvironment* e : seen) CHILD_EXPECT(e == seen.front());
    Environment::Finalize();
    CHILD_EXPECT(Environment::Existing() == nullptr);
  });
}

}  // namespace
