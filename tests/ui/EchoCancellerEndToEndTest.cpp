// The echo-canceller table of the real console against the demo intercom: after login it holds
// the demo's pairs with their abonents' titles; a switch sent from the table reaches the server
// and the change comes back into the row, which is selected again; a refusal of the server
// leaves the table as it was, with the server's error in the error list.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"
#include "ui/data/UiEnums.h"
#include "ui/settings/InterchannelEchoCancellerConfigModel.h"

namespace {

using namespace TolVoder;
using Role = Ui::InterchannelEchoCancellerConfigRole;

TEST(EchoCancellerEndToEnd, TheDemoPairsLoadAndASwitchComesBackFromTheServer) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Ui::InterchannelEchoCancellerConfigModel& model = h.Gui().EchoCancellerConfig();
  const auto enabled = [&](int row) { return model.data(model.index(row, 0), static_cast<int>(Role::Enabled)); };
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 3; }));
  EXPECT_EQ(model.get(0).value("abonentId").toString(), "KP412-01.01");
  EXPECT_FALSE(model.get(0).value("abonentTitle").toString().isEmpty());
  EXPECT_EQ(enabled(2), QVariant(false));

  QSignalSpy selected(&model, &Ui::InterchannelEchoCancellerConfigModel::selectChangedRow);
  model.activateEchoCanceller(2, true);
  ASSERT_TRUE(test::PumpUntil([&] { return enabled(2) == QVariant(true); }));
  ASSERT_TRUE(test::PumpUntil([&] { return selected.count() >= 1; }));
  EXPECT_EQ(selected.last()[0].toInt(), 2);
  EXPECT_EQ(h.demo.Rest().Count("PUT", "/api/echo_canceller_config"), 1u);

  // A refusal: the row keeps the server's value and the error list tells why.
  const std::string refusal = R"({"Title":"Locked","Status":409,"Detail":"Echo canceller busy"})";
  h.demo.Rest().AddScript({sim::Script::Status, "", "PUT", "/api/echo_canceller_config", 409, refusal, 1, 0, "", 1});
  QSignalSpy errors(&h.Bridge(), &Ui::QmlBridge::requestFailed);
  model.activateEchoCanceller(2, false);
  ASSERT_TRUE(test::PumpUntil([&] { return errors.count() == 1; }));
  EXPECT_EQ(errors[0][2].toString(), "Echo canceller busy");
  EXPECT_EQ(enabled(2), QVariant(true));
  // The next edit is built on the server's list, not on the refused one.
  model.set(0, "KP412-01.01", true, "SIP-11.01", false, 41, true);
  ASSERT_TRUE(test::PumpUntil([&] { return model.get(0).value("echoDelayMs").toInt() == 41; }));
  EXPECT_EQ(enabled(2), QVariant(true));
}

}  // namespace
