// The trunks of the real console against the demo intercom: after login the model holds the
// demo's trunks; a trunk edited through its object reaches the server as the whole configuration
// and the server's notification comes back into its row; a refused creation leaves the rows as
// they were with the server's error in the error list.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"
#include "ui/QmlBridge.h"
#include "ui/settings/TrunksModel.h"

namespace {

using namespace TolVoder;

TEST(TrunksEndToEnd, TheDemoTrunksLoadAndAnEditComesBackFromTheServer) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Ui::TrunksModel& model = h.Gui().Trunks();
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 2; }));
  const int row = model.getTrunkObject(0)->id() == "trunk-ob" ? 0 : 1;
  EXPECT_EQ(model.data(model.index(row, 2)).toString(), "OB van");
  EXPECT_EQ(model.data(model.index(row, 5)).toString(), "Proxy");

  Ui::TrunkStateObject* object = model.getObject(model.getTrunkObjectPtrById("trunk-ob"));
  ASSERT_NE(object, nullptr);
  object->dataObj()->setTitle("OB van 2");
  object->dataObj()->sideY()->setBServerIpAddr0("172.16.1.11");
  ASSERT_TRUE(object->modified());
  ASSERT_NE(object->applyChanges(false), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return model.data(model.index(row, 2)).toString() == "OB van 2"; }));
  EXPECT_FALSE(object->modified());
  EXPECT_EQ(object->dataObj()->sideY()->bServerIpAddr0(), "172.16.1.11");
  bool sent = false;
  for (const auto& request : h.demo.Rest().Requests()) {
    if (request.method != "PUT" || request.path != "/api/trunk") continue;
    sent = true;
    // The whole configuration, the untouched side's addresses included.
    EXPECT_NE(request.body.find("10.0.30.40"), std::string::npos);
    EXPECT_NE(request.body.find("\"Comment\""), std::string::npos);
  }
  EXPECT_TRUE(sent);

  // A creation under an existing identifier: the server refuses, the rows stay.
  QSignalSpy errors(&h.Gui().Bridge(), &Ui::QmlBridge::newErrorAdded);
  Ui::TrunkData copy;
  copy.uniqueId = "trunk-ob";
  copy.title = "Clash";
  model.createTrunk(copy);
  ASSERT_TRUE(test::PumpUntil([&] { return !errors.isEmpty(); }));
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(row, 2)).toString(), "OB van 2");
}

}  // namespace
