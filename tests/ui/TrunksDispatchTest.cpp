// The trunks through the GUI controller: the list of the initial load fills the model, the
// server's trunk notifications (as JSON) reach it through the dispatch in order, and a session
// reset empties it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ParsedNotify.h"
#include "UiTestSupport.h"
#include "base/json/JsonValue.h"
#include "rest/RecordNotifications.h"
#include "rest/RestClientEvents.h"
#include "ui/settings/TrunksModel.h"

namespace {

using namespace TolVoder;
namespace Ev = TolvaneCommon::Event;

using test::Parsed;

// Reads column 2 through the model's default role, the column where this test expects the trunk's
// title.
QString Title(const Ui::TrunksModel& model, int row) { return model.data(model.index(row, 2)).toString(); }

TEST(TrunksDispatch, ListNotificationsAndSessionReset) {
  // Declared before the harness so that it is destroyed after it: the GUI objects never outlive
  // the application.
  std::unique_ptr<QGuiApplication> app = test::MakeApp();
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  Ui::TrunksModel& model = h.Gui().Trunks();

  auto list = std::make_shared<std::vector<RestApi::TrunkState>>(2);
  (*list)[0].UniqueId = L"t1";
  (*list)[0].Title = L"One";
  (*list)[1].UniqueId = L"t2";
  (*list)[1].Title = L"Two";
  h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientDataReceived>(
      RestApi::RestClientRequestType::TrunkListRequest, Ev::RestClientDataReceivedResult(list), 1));
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 2; }));

  // One batch holds all four, so their order matters: t3 must be created before its change can
  // find a row.
  std::vector<std::unique_ptr<RestApi::Notify>> batch;
  batch.push_back(Parsed<RestApi::TrunkCreateNotify>(R"({"Info":{"Config":{"UniqueId":"t3","Title":"Three"}}})"));
  batch.push_back(Parsed<RestApi::TrunkChangeNotify>(R"({"Info":{"Config":{"UniqueId":"t1","Title":"First"}}})"));
  batch.push_back(Parsed<RestApi::TrunkDeleteNotify>(R"({"UniqueId":"t2"})"));
  batch.push_back(Parsed<RestApi::TrunkChangeNotify>(R"({"Info":{"Config":{"UniqueId":"t3","Title":"Third"}}})"));
  // The notifications are held by unique_ptr, so the batch is moved into the list and must not be
  // used afterwards.
  h.brain.brain->FireAsyncEvent(
      std::make_shared<Ev::RestClientNotificationsReceived>(std::make_shared<Ev::NotifyList>(std::move(batch))));
  // The row count alone would prove nothing: it is 2 before the batch and 2 after it (2 + 1 - 1).
  // Row 1 reads "Two" until t2 is deleted and t3 moves up, and "Third" comes from the last
  // notification.
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 2 && Title(model, 1) == "Third"; }));
  EXPECT_EQ(Title(model, 0), "First");
  // The later deletion and changes leave the created trunk, t3, as the one to switch to.
  EXPECT_EQ(model.getSwitchToCreatedIdPtr(), model.getTrunkObjectPtrById("t3"));

  h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientSessionResetEvent>());
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 0; }));
}

}  // namespace
