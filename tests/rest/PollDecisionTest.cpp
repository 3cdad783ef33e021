// The server poller's decision from the four slots' answers, on a clock the test moves.
#include <gtest/gtest.h>

#include "rest/ServerPoller.h"

namespace {

using Redundancy::ServicesControl;
using TolvaneCommon::PollDecision;

std::optional<RestApi::ReduState> Answer(ServicesControl state) {
  RestApi::ReduState answer;
  answer.ServerState = state;
  return answer;
}

constexpr auto Active = Redundancy::ServicesControlActive;
constexpr auto Standby = Redundancy::ServicesControlStandby;

class Decision : public ::testing::Test {
 protected:
  std::optional<TolvaneCommon::RestPollState> Set(unsigned slot, std::optional<RestApi::ReduState> answer) {
    return m_decision.Update(slot, std::move(answer), m_now);
  }
  void Advance(std::chrono::milliseconds ms) { m_now += ms; }

  PollDecision m_decision;
  PollDecision::Clock::time_point m_now = PollDecision::Clock::now();
};

TEST_F(Decision, NetworkRulePicksTheActiveNetworkElseNetworkOne) {
  EXPECT_EQ(m_decision.UrlIdx(Redundancy::RedundancyRoleA), 0u);
  auto report = Set(1, Answer(Standby));  // only network 2 answers
  ASSERT_TRUE(report);
  EXPECT_EQ(report->A.NetworkIdx, 1u);
  EXPECT_EQ(report->B.NetworkIdx, 0u);
  EXPECT_EQ(report->B.ServerState, Redundancy::ServicesControlInactive);
  Set(0, Answer(Standby));  // both answer, neither Active: network 1
  EXPECT_EQ(m_decision.UrlIdx(Redundancy::RedundancyRoleA), 0u);
  report = Set(1, Answer(Active));
  ASSERT_TRUE(report);
  EXPECT_EQ(report->A.NetworkIdx, 1u);
  EXPECT_EQ(report->GetCurrentServer(), Redundancy::RedundancyRoleA);
  report = Set(0, Answer(Active));  // Active on both: network 1
  ASSERT_TRUE(report);
  EXPECT_EQ(report->A.NetworkIdx, 0u);
  EXPECT_FALSE(Set(0, Answer(Active)));  // the same again: nothing to report
}

TEST_F(Decision, CurrentServerFollowsTheActiveOneAndBothActiveMeansA) {
  Set(0, Answer(Active));
  Set(2, Answer(Standby));
  EXPECT_EQ(m_decision.CurrentServer(), 0u);
  auto report = Set(2, Answer(Active));
  ASSERT_TRUE(report);
  EXPECT_EQ(report->GetCurrentServer(), Redundancy::RedundancyRoleA);
  Set(0, Answer(Standby));
  EXPECT_EQ(m_decision.CurrentServer(), 1u);
  EXPECT_EQ(m_decision.ActiveUrlIdx(), 2u);
  EXPECT_EQ(m_decision.Reported().GetCurrentServer(), Redundancy::RedundancyRoleB);
}

TEST_F(Decision, ALossIsHeldBackForOneSecondWithWhatComesMeanwhile) {
  Set(0, Answer(Active));
  Set(2, Answer(Standby));
  EXPECT_FALSE(Set(0, std::nullopt));  // A gone: no Active server, grace starts
  EXPECT_EQ(m_decision.ActiveUrlIdx(), 0u);
  Advance(std::chrono::milliseconds(999));
  EXPECT_FALSE(Set(3, Answer(Standby)));  // a change inside the second is held back too
  Advance(std::chrono::milliseconds(1));
  auto report = Set(2, Answer(Standby));
  ASSERT_TRUE(report);
  EXPECT_EQ(report->A.ServerState, Redundancy::ServicesControlInactive);
  EXPECT_EQ(report->GetCurrentServerState(), Redundancy::ServicesControlInactive);
  EXPECT_EQ(m_decision.CurrentServer(), 0u);  // kept without an Active server
}

TEST_F(Decision, ASwitchToTheOtherServerIsReportedAtOnce) {
  Set(0, Answer(Active));
  Set(2, Answer(Standby));
  ASSERT_TRUE(Set(2, Answer(Active)));  // both Active: A stays current
  EXPECT_EQ(m_decision.CurrentServer(), 0u);
  auto report = Set(0, std::nullopt);  // A gone while B is Active: no grace
  ASSERT_TRUE(report);
  EXPECT_EQ(report->GetCurrentServer(), Redundancy::RedundancyRoleB);
  EXPECT_EQ(m_decision.CurrentServer(), 1u);
  m_decision.Reset();
  EXPECT_EQ(m_decision.Reported(), TolvaneCommon::RestPollState{});
  EXPECT_FALSE(m_decision.HasAnswer(2));
}

TEST(RestPollState, TextForms) {
  TolvaneCommon::RestPollState state;
  state.B.ServerState = Redundancy::ServicesControlActive;
  state.B.NetworkIdx = 1;
  EXPECT_EQ(state.ToString(), L"current: B (state: Active, network: 1) , other: A (state: Inactive, network: 0)");
  EXPECT_EQ(TolvaneCommon::GetServerAndNetwork(3), "(Server B, network 2) ");
  EXPECT_EQ(TolvaneCommon::GetServerAndNetwork(4), "");
}

}  // namespace
