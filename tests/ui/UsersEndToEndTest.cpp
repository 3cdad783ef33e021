// The user accounts of the real console against the demo intercom: after login the model holds
// the demo's accounts, the blocked one's cell in the interface language; unlocking it reaches the
// server and its notification comes back into the row; a creation under a taken name is refused
// by the server and leaves the rows as they were, with the server's error in the error list.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"
#include "ui/QmlBridge.h"
#include "ui/settings/UsersModel.h"

namespace {

using namespace TolVoder;

TEST(UsersEndToEnd, TheDemoAccountsLoadAndAnUnlockComesBackFromTheServer) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Ui::UsersModel& model = h.Gui().Users();
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 6; }));
  const int night = model.findRowById("u-night");
  ASSERT_NE(night, -1);
  EXPECT_EQ(model.data(model.index(night, 2)).toString(), "blocked");
  // The cell shows a word of the interface language; the role keeps the key the page compares.
  h.Gui().Bridge().setUiLanguage(static_cast<int>(TolvaneCommon::Ui::UiLanguage::ru_RU));
  EXPECT_EQ(model.data(model.index(night, 2)).toString(), QString::fromUtf8("заблокирован"));
  EXPECT_EQ(model.data(model.index(night, 2), static_cast<int>(Ui::UsersModelRole::UserBloked)).toString(), "blocked");
  h.Gui().Bridge().setUiLanguage(static_cast<int>(TolvaneCommon::Ui::UiLanguage::en_US));
  EXPECT_TRUE(model.canBeRemoved(model.findRowById("u-admin")));  // two administrators

  model.unlockUser("u-night");
  ASSERT_TRUE(test::PumpUntil([&] { return model.data(model.index(night, 2)).toString() == "unblocked"; }));

  QSignalSpy errors(&h.Gui().Bridge(), &Ui::QmlBridge::newErrorAdded);
  model.createUser("operator", 1, "another-pass", {});
  const bool refused = test::PumpUntil([&] { return !errors.isEmpty() || model.rowCount() != 6; });
  ASSERT_TRUE(refused);
  EXPECT_EQ(model.rowCount(), 6);
  EXPECT_FALSE(errors.isEmpty());
}

}  // namespace
