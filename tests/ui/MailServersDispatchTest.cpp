// The mail servers through the GUI controller: the configuration read after login rebuilds the
// rows, the server's mail notifications (as JSON) reach the list through the dispatch, and a
// session reset empties it.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <vector>

#include "ParsedNotify.h"
#include "UiTestSupport.h"
#include "base/json/JsonValue.h"
#include "rest/MailConfigData.h"
#include "rest/RecordNotifications.h"
#include "rest/RestClientEvents.h"
#include "rest/SettingsNotifications.h"
#include "ui/settings/MailServersModel.h"

namespace {

using namespace TolVoder;
namespace Ev = TolvaneCommon::Event;

using test::Parsed;

// Each stage fires an asynchronous event and then pumps until the model shows its effect, so a
// stage starts from the rows the previous one left: m1 and m2 after the configuration, m1 and m3
// after the notifications, none after the reset.
TEST(MailServersDispatch, ConfigurationNotificationsAndSessionReset) {
  // Declared before the harness, so the application object is destroyed after it.
  std::unique_ptr<QGuiApplication> app = test::MakeApp();
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  Ui::MailServersModel& model = h.Gui().MailServers();

  auto config = std::make_shared<RestApi::MailConfigData>();
  JSON::Value value;
  ASSERT_TRUE(JSON::Value::Parse(
      std::string(
          R"({"MailServers":[{"Id":"m1","UserAssignedName":"One"},{"Id":"m2","UserAssignedName":"Two"}],"DefaultSrvId":"m2"})"),
      value));
  ASSERT_TRUE(config->FromJson(value));
  h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientDataReceived>(
      RestApi::RestClientRequestType::MailConfigRequest, Ev::RestClientDataReceivedResult(config), 1));
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 2 && model.getDefaultMailServerGUID() == "m2"; }));

  // One batch carries all four changes: m1, m2 becomes m1, m2, m3 with the create, then m1, m3
  // with the delete. The delete hits m2 while it is still the default; the last entry then names
  // m3.
  std::vector<std::unique_ptr<RestApi::Notify>> batch;
  batch.push_back(
      Parsed<RestApi::MailServerCreateNotify>(R"({"MailServer":{"Id":"m3","UserAssignedName":"Three","Port":465}})"));
  batch.push_back(Parsed<RestApi::MailServerChangeNotify>(R"({"MailServer":{"Id":"m1","Username":"ops"}})"));
  batch.push_back(Parsed<RestApi::MailServerDeleteNotify>(R"({"Id":"m2"})"));
  batch.push_back(Parsed<RestApi::MailConfigChangeNotify>(R"({"MailConfig":{"DefaultSrvId":"m3"}})"));
  h.brain.brain->FireAsyncEvent(
      std::make_shared<Ev::RestClientNotificationsReceived>(std::make_shared<Ev::NotifyList>(std::move(batch))));
  // The wait is on the effect of the batch's last entry, because the row count is 2 both before
  // and after the batch and could not show that it was handled.
  ASSERT_TRUE(test::PumpUntil([&] { return model.getDefaultMailServerGUID() == "m3"; }));
  ASSERT_EQ(model.rowCount(), 2);
  // With m2 gone, row 0 is m1 with its changed login and row 1 is the created m3.
  EXPECT_EQ(model.getMailServer(0).login, "ops");
  EXPECT_EQ(model.getMailServer(1).port, 465);
  EXPECT_EQ(h.Gui().SortedMailServers().findRowById("m3"), 1);

  h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientSessionResetEvent>());
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 0; }));
  EXPECT_EQ(model.getDefaultMailServerGUID(), "");
}

}  // namespace
