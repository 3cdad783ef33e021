// The interchannel echo-canceller list of the real console against the demo intercom: after
// login the table holds the demo's items; an added item goes out with the whole list, and the
// server's announcement reloads the table and selects the new row.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"
#include "ui/settings/InterchannelEchoCancellerConfigModel.h"

namespace {

using namespace TolVoder;

TEST(EchoCancellerEndToEnd, AnAddedItemGoesOutWithTheWholeListAndTheReloadSelectsIt) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Ui::InterchannelEchoCancellerConfigModel& model = h.Gui().EchoCancellerConfig();
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 3; }));
  EXPECT_EQ(model.get(1).value("refAbonentId").toString(), "KP404-08.04");

  QSignalSpy selected(&model, &Ui::InterchannelEchoCancellerConfigModel::selectChangedRow);
  model.set(-1, "KP404-08.02", false, "SIP-11.01", true, 25, true);
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 4 && !selected.isEmpty(); }));
  EXPECT_EQ(selected.last().at(0).toInt(), 3);
  const QVariantMap added = model.get(3);
  EXPECT_EQ(added.value("abonentId").toString(), "KP404-08.02");
  EXPECT_FALSE(added.value("abonentIn").toBool());
  EXPECT_EQ(added.value("echoDelayMs").toInt(), 25);

  int puts = 0;
  for (const auto& request : h.demo.Rest().Requests()) {
    if (request.method != "PUT" || request.path != "/api/echo_canceller_config") continue;
    ++puts;
    for (const char* id : {"KP412-01.01", "KP404-08.04", "SIP-11.02", "KP404-08.02"})
      EXPECT_NE(request.body.find(id), std::string::npos) << id;
  }
  EXPECT_EQ(puts, 1);
}

}  // namespace
