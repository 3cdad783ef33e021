// The user accounts through the GUI controller: the list of the initial load fills the model in
// the server's order, the user notifications (as JSON) reach it through the dispatch in order,
// a deletion of an unknown user is warned of, and a session reset empties it.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <vector>

#include "ParsedNotify.h"
#include "UiTestSupport.h"
#include "base/json/JsonValue.h"
#include "rest/RecordNotifications.h"
#include "rest/RestClientEvents.h"
#include "ui/settings/UsersModel.h"

namespace {

using namespace TolVoder;
namespace Ev = TolvaneCommon::Event;

using test::Parsed;

TEST(UsersDispatch, ListNotificationsAndSessionReset) {
  std::unique_ptr<QGuiApplication> app = test::MakeApp();
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  Ui::UsersModel& model = h.Gui().Users();

  auto list = std::make_shared<std::vector<RestApi::User>>(2);
  (*list)[0].Id = L"u1";
  (*list)[0].Name = L"one";
  (*list)[1].Id = L"u2";
  (*list)[1].Name = L"two";
  h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientDataReceived>(
      RestApi::RestClientRequestType::UsersListRequest, Ev::RestClientDataReceivedResult(list), 1));
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 2; }));

  std::vector<std::unique_ptr<RestApi::Notify>> batch;
  batch.push_back(Parsed<RestApi::UserCreateNotify>(R"({"Info":{"Id":"u3","Name":"three","Role":"Voder"}})"));
  batch.push_back(Parsed<RestApi::UserChangeNotify>(R"({"Info":{"Id":"u1","Blocked":true}})"));
  batch.push_back(Parsed<RestApi::UserDeleteNotify>(R"({"UserId":"u2"})"));
  h.brain.brain->FireAsyncEvent(
      std::make_shared<Ev::RestClientNotificationsReceived>(std::make_shared<Ev::NotifyList>(std::move(batch))));
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 2 && model.findRowById("u3") == 1; }));
  EXPECT_TRUE(model.getUser(0).blocked);
  EXPECT_EQ(model.getUser(0).name, "one");
  EXPECT_FALSE(model.canBeRemoved(1));  // the only administrator

  // A deletion of a user not held: one warning, nothing else changes.
  QSignalSpy errors(&h.Bridge(), &Ui::QmlBridge::newErrorAdded);
  std::vector<std::unique_ptr<RestApi::Notify>> stray;
  stray.push_back(Parsed<RestApi::UserDeleteNotify>(R"({"UserId":"u-none"})"));
  h.brain.brain->FireAsyncEvent(
      std::make_shared<Ev::RestClientNotificationsReceived>(std::make_shared<Ev::NotifyList>(std::move(stray))));
  ASSERT_TRUE(
      test::PumpUntil([&] { return test::ErrorsHolding(errors, "Unknown user deleted, ignoring: u-none") == 1; }));
  EXPECT_EQ(model.rowCount(), 2);

  h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientSessionResetEvent>());
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 0; }));
}

}  // namespace
