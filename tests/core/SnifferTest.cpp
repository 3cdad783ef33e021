// The console and callback sniffers, duration probes and the error-info route into the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "LogTestSupport.h"
#include "base/ErrInfo.h"
#include "base/TestTimeZone.h"
#include "core/DbgDuration.h"
#include "core/DbgLock.h"
#include "core/LogSniffers.h"
#include "core/ProgramLog.h"

namespace {

using test::TestClock;

// Collects the records of a log on the calling thread (the log writes directly).
struct Records {
  // The log is given the address of the sniffer member, and the sniffer's lambda holds this, so
  // the object must stay in place until the sniffer is removed.
  explicit Records(const std::shared_ptr<IDebugLog>& target)
      : log(target), sniffer([this](const IDebugLog::LogItem& r) { items.push_back(r); }) {
    id = log->AddCallbackSniffer(&sniffer);
  }
  ~Records() {
    // log is null when a test has dropped it early to let the log die; that test then removes the
    // sniffer itself.
    if (log) log->RemoveCallbackSniffer(id);
  }

  std::shared_ptr<IDebugLog> log;
  std::vector<IDebugLog::LogItem> items;
  LogToCallbackSniffer sniffer;
  std::uint64_t id = 0;
};

// Builds a log that writes no files and passes records on before LogRecord returns, so the tests
// can check results without a flush. Time comes from the test's clock.
std::shared_ptr<CDebugLog> DirectLog(const TestClock& clock) {
  IDebugLog::CreateParameters p;
  p.WriteToDisk = false;
  p.WriteDirect = true;
  p.LogName = L"app";
  p.Clock = clock.Source();
  return std::dynamic_pointer_cast<CDebugLog>(IDebugLog::Create(p, nullptr));
}

TEST(LogToConsoleSniffer, PrintsEachLineFollowedByALineFeed) {
  test::ScopedTimeZone zone(test::kUtc);
  TestClock clock;
  // 1714563912 s is 2024-05-01 11:45:12 UTC, and 345 is the milliseconds part; with the zone set
  // to UTC the expected line shows just that.
  clock.SetUtc(1714563912, 345);
  auto log = DirectLog(clock);
  LogToConsoleSniffer console;
  log->SetSniffer(&console);
  testing::internal::CaptureStdout();
  log->LogRecord(L"abc \u00e9");
  // A static switch shared by all console sniffers, so it is turned on again for whatever runs
  // later.
  LogToConsoleSniffer::LogToConsole = false;
  log->LogRecord(L"not shown");
  LogToConsoleSniffer::LogToConsole = true;
  const std::string out = testing::internal::GetCapturedStdout();
  // console is destroyed before log, being declared after it, so the log must let go of the
  // pointer first.
  log->SetSniffer(nullptr);
  char tid[16];
  std::snprintf(tid, sizeof tid, "%08x", static_cast<unsigned>(gettid()));
  EXPECT_EQ(out, std::string("2024/05/01 11:45:12.345 @ ") + tid + " @ abc \xC3\xA9\r\n\n");
}

TEST(LogToCallbackSniffer, EmptyFunctionThrowsAtTheFirstRecord) {
  // Construction accepts the empty function; the exception comes only when a record makes the
  // sniffer call it.
  LogToCallbackSniffer sniffer{std::function<void(const IDebugLog::LogItem&)>()};
  EXPECT_THROW(sniffer.OnLogRecord(IDebugLog::LogItem{}), std::bad_function_call);
}

TEST(LogToCallbackSniffer, SeesOnlyAcceptedRecordsUntilRemoved) {
  TestClock clock;
  auto log = DirectLog(clock);
  log->SetLogLevel(1);
  // The record filtered out by its level does not use up the limit: a, b and c are the three that
  // count.
  log->SetEntriesPerMinLimit(3);
  std::vector<std::wstring> seen;
  LogToCallbackSniffer sniffer([&](const IDebugLog::LogItem& r) { seen.push_back(r.text); });
  const auto id = log->AddCallbackSniffer(&sniffer);
  log->LogRecord(L"a");
  log->LogRecord(L"filtered", 2);
  log->LogRecord(L"b", 1);
  log->LogRecord(L"c");  // reaches the cap: an empty record follows
  log->LogRecord(L"capped");
  log->RemoveCallbackSniffer(id);
  // A new minute lifts the cap, so the last record is missing from seen because of the removal and
  // not because of the limit.
  clock.AdvanceMs(60000);
  log->LogRecord(L"after removal");
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"a", L"b", L"c", L""}));
}

// The probe takes a plain function pointer, which cannot capture anything, so its time lives in a
// global.
std::uint64_t g_probeClock = 0;
std::uint64_t ProbeClock() { return g_probeClock; }

TEST(DbgDuration, WritesSlowScopesAtLevelZero) {
  TestClock clock;
  auto log = DirectLog(clock);
  log->SetLogLevel(0);
  Core::SetProgramLog(log);
  Records records(log);
  struct Case {
    std::uint64_t ns;
    const wchar_t* expected;  // null: no record
  };
  // The limit is 5 ms inclusive: 4999999 ns writes nothing, 5000000 ns does. Longer times stay in
  // milliseconds, so 6.2 s reads 6200 ms.
  const Case cases[] = {
      {4999999, nullptr},
      {5000000, L"DURATION: 5 ms : probe"},
      {6200000000, L"DURATION: 6200 ms : probe"},
  };
  for (const Case& c : cases) {
    records.items.clear();
    g_probeClock = 1000;
    {
      // The record is written when probe leaves its scope, so the clock has to move before the
      // closing brace.
      DbgDuration probe(L"probe", &ProbeClock);
      g_probeClock += c.ns;
    }
    if (c.expected == nullptr) {
      EXPECT_TRUE(records.items.empty()) << c.ns;
    } else {
      ASSERT_EQ(records.items.size(), 1u) << c.ns;
      EXPECT_EQ(records.items[0].text, c.expected);
      EXPECT_EQ(records.items[0].level, 0);
    }
  }
  log->SetLogLevel(-1);
  records.items.clear();
  {
    DbgDuration probe(L"probe", &ProbeClock);
    g_probeClock += 10000000;
  }
  EXPECT_TRUE(records.items.empty()) << "a level below 0 blocks it";
  // With no program log installed, a slow scope must still end without trouble.
  Core::SetProgramLog(nullptr);
  {
    DbgDuration probe(L"no log", &ProbeClock);
    g_probeClock += 10000000;
  }
  EXPECT_TRUE(DbgLockGuardImpl::IsLoggingOn());
}

TEST(ErrLogTarget, UnhandledErrorsBecomeRecordsWithoutALevel) {
  TestClock clock;
  auto log = DirectLog(clock);
  Records records(log);
  Core::InstallErrLogTarget(log);
  ASSERT_TRUE(cmn::GetErrLogTarget());
  EXPECT_EQ(cmn::GetErrLogTarget()->LineEnd(), log->LineEnd);
  {
    ErrInfo outer = ERR_INFO();
    ErrInfo inner = ERR_INFO();
    inner.StrError(L"disk gone");
    outer.StrError(L"cannot save");
    // Adding inner to outer makes both errors one report. Together with the silenced error below,
    // three infos end here but a single record is expected.
    outer += inner;
  }
  {
    ErrInfo handled = ERR_INFO();
    handled.StrError(L"silenced").Silent();
  }
  ASSERT_EQ(records.items.size(), 1u);
  const std::wstring& text = records.items[0].text;
  EXPECT_EQ(records.items[0].level, -1);
  EXPECT_NE(text.find(L"cannot save"), std::wstring::npos);
  EXPECT_NE(text.find(log->LineEnd + L"1>"), std::wstring::npos) << "nested lines start under the text";
  EXPECT_NE(text.find(L"disk gone"), std::wstring::npos);

  // The target never keeps the log alive; once it is gone the output is dropped.
  std::weak_ptr<IDebugLog> weak = log;
  // The order matters: Records gives up its share first, the sniffer is then removed through the
  // remaining pointer, and log.reset() drops the last one. Had the target kept a strong reference,
  // weak would not expire.
  records.log.reset();
  log->RemoveCallbackSniffer(records.id);
  log.reset();
  EXPECT_TRUE(weak.expired());
  {
    ErrInfo late = ERR_INFO();
    late.StrError(L"after the log");
  }
  // Without a log to ask, the target falls back to \r\n as its line end.
  EXPECT_EQ(cmn::GetErrLogTarget()->LineEnd(), L"\r\n");
  Core::InstallErrLogTarget(nullptr);
  EXPECT_FALSE(cmn::GetErrLogTarget());
}

}  // namespace
