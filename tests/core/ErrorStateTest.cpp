#include "core/stats/ErrorState.h"

#include "StatTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using stattest::ManualClock;

constexpr std::int64_t kMinuteStart = 1714571100;

void Fail(ErrorState& state) {
  ErrInfo err = ERR_INFO();
  err.StrError(L"send failed");
  state.SetState(err);
}

void Succeed(ErrorState& state) {
  ErrInfo ok = ERR_INFO();
  EXPECT_TRUE(state.SetState(ok).IsOk());
}

TEST(ErrorStateTest, FirstErrorOneReminderAMinuteAndRecovery) {
  stattest::ScopedMemoryLog log;
  ManualClock clock;
  clock.SetSeconds(kMinuteStart + 5);
  ErrorState state(L"Sock", clock.Source());
  Succeed(state);
  EXPECT_TRUE(log->Texts().empty());

  {
    ErrInfo first = ERR_INFO();
    first.StrError(L"send failed");
    ErrInfo& same = state.SetState(first);
    EXPECT_EQ(&same, &first);
    EXPECT_FALSE(first.IsSilent());
    EXPECT_NE(first.GetErrorText().find(L"ErrState: Ok->Error, Info='Sock', ErrCount = 1"), std::wstring::npos);
  }  // released: logged with its note

  Fail(state);
  clock.AdvanceSeconds(50);
  Fail(state);
  EXPECT_EQ(log->Texts().size(), 1u);
  EXPECT_FALSE(state.IsOk());

  clock.AdvanceSeconds(10);  // the next minute
  Fail(state);
  Fail(state);
  const auto texts = log->Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[1].find(L"send failed"), std::wstring::npos);
  EXPECT_NE(texts[1].find(L"ErrState: Error->Error, Info='Sock', ErrCount = 4"), std::wstring::npos) << texts[1];

  state.SetInfoStr(L"Socket 7");
  Succeed(state);
  Succeed(state);
  EXPECT_TRUE(state.IsOk());
  const auto all = log->Texts();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NE(all[2].find(L"ErrState: Error->OK, Info='Socket 7', ErrCount = 5"), std::wstring::npos) << all[2];
  EXPECT_NE(all[2].find(L"SetState"), std::wstring::npos);
  EXPECT_NE(all[2].find(L"Statistics:524"), std::wstring::npos);

  // A new run starts with the first-error note again.
  ErrInfo again = ERR_INFO();
  again.StrError(L"send failed");
  state.SetState(again);
  EXPECT_NE(again.GetErrorText().find(L"Ok->Error, Info='Socket 7', ErrCount = 1"), std::wstring::npos);
  again.Silent();
}

TEST(ErrorStateTest, CountsErrorsFromSeveralThreads) {
  stattest::ScopedMemoryLog log;
  ErrorState state(L"Shared");
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&state] {
      for (int k = 0; k < 1000; ++k) {
        ErrInfo err = ERR_INFO();
        err.StrError(L"x");
        state.SetState(err).Silent();
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(state.GetErrorCount(), 4000u);
}

}  // namespace
