// The mail servers of the real console against the demo intercom: after login the sorted view
// holds the demo's servers and default; a change with a typed password reaches the server only
// scrambled and comes back into the row; removing the default clears it.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"
#include "intercom/PanelRecords.h"
#include "ui/settings/MailServersModel.h"

namespace {

using namespace TolVoder;

TEST(MailServersEndToEnd, TheDemoServersLoadAndAChangeComesBackFromTheServer) {
  TolvaneCommon::SetEncKey(TolvaneCommon::EncryptKey("end-to-end-mail-key", "0123456789"));
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Ui::MailServersSortModel& view = h.Gui().SortedMailServers();
  ASSERT_TRUE(test::PumpUntil([&] { return view.rowCount() == 2 && view.getDefaultMailServerGUID() == "mail-1"; }));
  EXPECT_EQ(view.get(0).value("mailSrvUserAssignedName").toString(), "Local relay");
  EXPECT_EQ(view.get(1).value("mailSrvPort").toInt(), 587);
  EXPECT_FALSE(view.canBeRemoved(view.findRowById("mail-1")));

  view.changeMailServer("mail-2", "Backup relay", "10.0.1.25", "relay", 2525, "typed-secret", "", true);
  ASSERT_TRUE(test::PumpUntil([&] { return view.findRowByName("Backup relay") != -1; }));
  EXPECT_EQ(view.get(view.findRowById("mail-2")).value("mailSrvPort").toInt(), 2525);
  bool sent = false;
  for (const auto& request : h.demo.Rest().Requests()) {
    if (request.method != "PUT" || request.path != "/api/mail_server") continue;
    sent = true;
    EXPECT_EQ(request.body.find("typed-secret"), std::string::npos);
  }
  EXPECT_TRUE(sent);

  QSignalSpy defaults(&view, &Ui::MailServersSortModel::defaultChanged);
  view.deleteMailServer("mail-1");
  ASSERT_TRUE(test::PumpUntil([&] { return view.rowCount() == 1 && !defaults.isEmpty(); }));
  EXPECT_EQ(view.getDefaultMailServerGUID(), "");
  EXPECT_TRUE(view.canBeRemoved(0));
  TolvaneCommon::SetEncKey({});
}

}  // namespace
