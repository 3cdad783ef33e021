// The REST client's request tasks: ids, per-kind order, refusal while busy, the exception path
// and requests that a stop discards.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

#include "RestTestSupport.h"
#include "core/TestLog.h"
#include "rest/RestClient.h"

namespace {

using RestApi::RestClientRequestType;
using TolvaneCommon::Event::RestClientRequestError;
using IdResult = RestApi::RestValueOrErrInfo<int>;

class RestTasks : public ::testing::Test {
 protected:
  void SetUp() override {
    m_log.SetLogLevel(5);
    m_log.SetLogEnabled(L"RestClient", true);
    m_client = std::make_unique<RestApi::RestClient>(m_sender);
  }
  void TearDown() override { m_client.reset(); }

  bool ErrorFor(int id) {
    return test::WaitUntil([&] {
      return !m_sender.Of<RestClientRequestError>([id](const RestClientRequestError& e) { return e.requestId == id; })
                  .empty();
    });
  }

  test::TestLog m_log;
  test::RecordingSender m_sender;
  std::unique_ptr<RestApi::RestClient> m_client;
};

TEST_F(RestTasks, IdsCountUpAcrossKindsAndAGivenIdLeavesTheCounter) {
  EXPECT_EQ(m_client->AddTask(
                RestClientRequestType::UsersListRequest, [](int) {}, false),
            0);
  EXPECT_EQ(m_client->AddTask(
                RestClientRequestType::DeviceListRequest, [](int) {}, false),
            1);
  EXPECT_EQ(m_client->AddTask(
                RestClientRequestType::DeviceListRequest, [](int) {}, false, 42),
            42);
  EXPECT_EQ(m_client->AddTask(
                static_cast<RestClientRequestType>(0), [](int) {}, false),
            -1);
  EXPECT_EQ(m_client->AddTask(
                static_cast<RestClientRequestType>(96), [](int) {}, false),
            -1);
  EXPECT_EQ(m_client->AddTask(
                RestClientRequestType::Logout, [](int) {}, false),
            2);
}

TEST_F(RestTasks, OneKindRunsInCallOrderWhileOtherKindsRunBeside) {
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::mutex mutex;
  std::vector<std::string> order;
  const auto note = [&](const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex);
    order.push_back(what);
  };
  const auto users = RestClientRequestType::UsersListRequest;
  m_client->AddTask(
      users,
      [&](int) {
        gate.wait();
        note("users 1");
      },
      false);
  m_client->AddTask(
      users, [&](int) { note("users 2"); }, false);
  EXPECT_EQ(m_client->AddTask(
                users, [&](int) { note("refused"); }, true),
            -1);
  EXPECT_TRUE(m_log.WaitFor(L"Request type: UsersListRequest, ID: -1: previous request is not done yet, returning"));
  auto other = m_client->CreateTask<IdResult>(
      RestClientRequestType::DeviceListRequest,
      [&](int id) {
        note("devices");
        return IdResult(id);
      },
      true, -1);
  EXPECT_EQ(other.second.get().GetValue(), other.first);  // while the users kind waits
  release.set_value();
  m_client->WaitForKind(users, "");
  EXPECT_EQ(order, (std::vector<std::string>{"devices", "users 1", "users 2"}));
  // Finished: the kind takes requests again.
  EXPECT_NE(m_client->AddTask(
                users, [](int) {}, true),
            -1);
}

// A failed request makes the session machine stop the work of a disconnected client, so each
// case has a client of its own.
TEST_F(RestTasks, AnExceptionBecomesALoggedErrorResultAndEvent10) {
  const auto kind = RestClientRequestType::GetPflParamsRequest;
  auto failing = m_client->CreateTask<RestApi::RestErrInfo>(
      kind, [](int) -> RestApi::RestErrInfo { throw std::runtime_error("x"); }, false, 7);
  const RestApi::RestErrInfo result = failing.second.get();
  EXPECT_EQ(result.GetErrorStr(), L"Request type: GetPflParamsRequest, ID: 7: unprocessed exception: x");
  EXPECT_TRUE(m_log.WaitFor(L"RestClient: Request type: GetPflParamsRequest, ID: 7: unprocessed exception: x"));
  EXPECT_TRUE(ErrorFor(7));
  EXPECT_NE(m_client->AddTask(
                kind, [](int) {}, true),
            -1);  // a failed request leaves its kind free

  RestApi::RestClient other(m_sender);
  auto odd = other.CreateTask<RestApi::RestValueOrErrInfo<std::shared_ptr<int>>>(
      kind, [](int) -> RestApi::RestValueOrErrInfo<std::shared_ptr<int>> { throw 5; }, false, 8);
  const auto value = odd.second.get();
  EXPECT_FALSE(value.IsOk());
  EXPECT_FALSE(value.HasValue());
  EXPECT_EQ(value.GetErrInfo().GetErrorStr(), L"Request type: GetPflParamsRequest, ID: 8: uncaught exception");

  RestApi::RestClient third(m_sender);
  third.AddTask(RestClientRequestType::Logout, std::function<void(int)>(), false, 9);
  EXPECT_TRUE(m_log.WaitFor(L"ID: 9: unprocessed exception: bad_function_call"));
  EXPECT_TRUE(ErrorFor(9));
}

TEST_F(RestTasks, ARequestThatFindsNoServerClientIsAnsweredWithEvent10) {
  const int id = m_client->GetPflParams();  // never configured: no HTTP client at all
  ASSERT_NE(id, -1);
  EXPECT_TRUE(ErrorFor(id));
}

TEST_F(RestTasks, RequestsThatAStopDiscardsStillGetEvent10) {
  const auto users = RestClientRequestType::UsersListRequest;
  std::promise<void> started;
  // The running request ends once the stop has cancelled the work.
  const int running = m_client->AddTask(
      users,
      [&](int) {
        const pplx::cancellation_token token = m_client->CurrentWorkToken();
        started.set_value();
        test::WaitUntil([&] { return token.is_canceled(); });
      },
      false);
  const int queued = m_client->AddTask(
      users, [](int) { ADD_FAILURE() << "a discarded request ran"; }, false);
  started.get_future().wait();
  m_client->Stop();
  EXPECT_TRUE(ErrorFor(queued));
  EXPECT_TRUE(
      m_sender.Of<RestClientRequestError>([&](const RestClientRequestError& e) { return e.requestId == running; })
          .empty());
  // Work goes on after a stop.
  auto later = m_client->CreateTask<IdResult>(
      users, [](int id) { return IdResult(id); }, true, -1);
  EXPECT_EQ(later.second.get().GetValue(), later.first);
}

}  // namespace
